// Start-up to a shown main window, from an empty program folder and from one with a project.
#include "app/UQuilloneFirmWare.h"
#include "shell/core/Program.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Every message is answered with Ok and nothing is opened, so start-up warnings and links never
// block a timed pass.
class Quiet : public quillon::IMessages, public quillon::IShellOpen {
public:
    quillon::TMsg_Answer Show(quillon::TMsg_Icon, quillon::TMsg_Buttons, const QString&) override {
        return quillon::TMsg_Answer::Ok;
    }
    bool Open(const QString&) override { return false; }
};

void Start_Main_Window(benchmark::State& state, bool withProject) {
    // Each benchmark has its own temporary program folder. With a project, a first program
    // instance saves its settings there, so start-up finds the project named Plant.
    QTemporaryDir home;
    if (withProject) {
        QDir().mkpath(home.filePath(QStringLiteral("PROJECTS/Plant/bin")));
        quillon::TProgram p;
        p.Set_Program_Folder(home.path());
        p.Project_Name = QStringLiteral("Plant");
        p.Save_Setting();
    }
    Quiet quiet;
    quillon::TPlatform platform{quiet, quiet};
    for (auto _ : state) {
        // A fresh program and window are made on each pass, so the time covers construction,
        // start-up and showing; processEvents lets the show take effect before visibility is read.
        quillon::TProgram program;
        program.Set_Program_Folder(home.path());
        quillon::TFQuilloneFirmWare window(program, platform);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
    }
}

void BM_Startup_Empty_Home(benchmark::State& state) {
    Start_Main_Window(state, false);
}
void BM_Startup_Reopen_Project(benchmark::State& state) {
    Start_Main_Window(state, true);
}

BENCHMARK(BM_Startup_Empty_Home)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Startup_Reopen_Project)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is chosen unless the caller already set QT_QPA_PLATFORM, so the
    // benchmark runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
