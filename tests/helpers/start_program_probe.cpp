// start_program_probe WAIT_MS PROGRAM [ARGS...]: starts PROGRAM the way the configurator starts
// the updater, waits at most WAIT_MS, prints "finished" or "still running" and ends at once,
// with everything torn down as at the end of the configurator. The tests look whether the
// program outlives it.
#include "shell/core/Start_Program.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) return 2;
    const quillon::TStart_Result r = quillon::Start_Program(args[1], args.mid(2), 1, {}, args[0].toInt());
    std::puts(!r.started ? "not started" : r.finished ? "finished" : "still running");
    return 0;
}
