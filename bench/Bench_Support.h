#pragma once
// What the benchmarks of windows share: platform stand-ins (every question is answered Yes,
// nothing is opened) and their main().
#include "shell/core/Platform.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace quillon::bench {

class Silent_Messages : public IMessages {
public:
    TMsg_Answer Show(TMsg_Icon, TMsg_Buttons, const QString&) override { return TMsg_Answer::Yes; }
};

class No_Shell : public IShellOpen {
public:
    bool Open(const QString&) override { return true; }
};

// The peak resident memory of the process so far, in kilobytes.
inline long Peak_Rss_Kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// main() of a benchmark of windows: an application on the offscreen platform, then the runs.
inline int Run_Window_Benchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace quillon::bench
