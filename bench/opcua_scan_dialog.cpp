// The scan dialog with a list of 10 000 variables: showing the list, filtering it as the user
// types, ticking every row and collecting the ticked records.
#include "opcua/ui/UOPC_UA_Scan_Server.h"
#include "shell/core/Program.h"

#include "Bench_Support.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

using namespace quillon;

// The number of variables in the generated scan list.
constexpr int Variables = 10000;

// Groups the variables by 100 per line, so i=4217 lies under Line42 and is named Value 4217.
// dataType cycles through 0..14 and accessLevel through 0..3.
std::vector<ua::TScan_Variable> Big_Scan() {
    std::vector<ua::TScan_Variable> variables;
    for (int i = 0; i < Variables; ++i) {
        ua::TScan_Variable v;
        v.displayName = "Value " + std::to_string(i);
        v.path = "Objects/Plant/Line" + std::to_string(i / 100) + "/" + v.displayName;
        v.node = ua::TNode_Id{2,
                              ua::TId_Type::String,
                              0,
                              "Plant.Line" + std::to_string(i / 100) + ".Value" + std::to_string(i),
                              {}};
        v.dataType = i % 15;
        v.accessLevel = std::uint8_t(i % 4);
        variables.push_back(std::move(v));
    }
    return variables;
}

// The dialog is declared after platform, so it is built after the platform it is given. The list
// is handed over, shown and its events processed before any timing starts.
struct Fixture {
    TProgram program;
    bench::Silent_Messages messages;
    bench::No_Shell shell;
    TPlatform platform{messages, shell};
    TFOPC_UA_Scan_Server dialog{program, platform};
    Fixture() {
        dialog.Take_Variables(Big_Scan());
        dialog.show();
        QApplication::processEvents();
    }
};

void Show_List(benchmark::State& state) {
    Fixture f;
    const std::vector<ua::TScan_Variable> scan = Big_Scan();
    for (auto _ : state) {
        // Hands the same 10 000 variables over again; processing the events afterwards keeps the
        // painting inside the timed region.
        f.dialog.Take_Variables(scan);
        QApplication::processEvents(); // painted
    }
}
BENCHMARK(Show_List)->Unit(benchmark::kMillisecond);

// One key after the other, then the filter cleared again.
void Filter_As_Typed(benchmark::State& state) {
    Fixture f;
    // Fourteen characters, so each iteration makes fourteen setText calls, from "l" to the whole
    // text, and then one clear.
    const QString typed = QStringLiteral("line42.value42");
    for (auto _ : state) {
        for (int n = 1; n <= typed.size(); ++n) {
            f.dialog.E_Filter->setText(typed.left(n));
            QApplication::processEvents();
        }
        f.dialog.E_Filter->clear();
        QApplication::processEvents();
    }
    // Read after the final clear, so this counts the rows shown with the filter empty.
    state.counters["shown_at_end"] = f.dialog.Shown_Rows();
}
BENCHMARK(Filter_As_Typed)->Unit(benchmark::kMillisecond);

void Select_And_Clear_All(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        // Each iteration ticks every row and then unticks them all, with events processed after
        // each click.
        f.dialog.Btn_SelectAllRead->click();
        QApplication::processEvents();
        f.dialog.Btn_ClearAllRead->click();
        QApplication::processEvents();
    }
}
BENCHMARK(Select_And_Clear_All)->Unit(benchmark::kMillisecond);

void Collect_Ticked(benchmark::State& state) {
    Fixture f;
    // Rows are ticked once, untimed; only the collection is measured.
    f.dialog.Btn_SelectAllRead->click();
    for (auto _ : state) benchmark::DoNotOptimize(f.dialog.Ticked_Variables(false));
}
BENCHMARK(Collect_Ticked)->Unit(benchmark::kMillisecond);

} // namespace

// The dialog needs the QApplication that this main sets up on the offscreen platform.
int main(int argc, char** argv) {
    return quillon::bench::Run_Window_Benchmarks(argc, argv);
}
