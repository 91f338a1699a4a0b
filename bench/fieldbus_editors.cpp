// The KNX access editor with its 1024 rows filled and the DMX default values editor with 512
// channels: opening each on its file, checking and storing it back.
#include "fieldbus/core/DMX_Default_Values.h"
#include "fieldbus/core/KNX_Access.h"

#include "Table_Bench.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace quillon;
using namespace quillon::fieldbus;

// 1024 KNX rules, every one passing the checks.
TRow_List Full_Rules() {
    TRow_List rows;
    for (int r = 0; r < Knx_Rows; ++r)
        rows.append(QStringList{"Y", QStringLiteral("1.1.%1").arg(r % 256),
                                QStringLiteral("1/%1/%2").arg(r % 8).arg(r % 256), "Write", "Normal", "None",
                                "0.5", "N", "N", "N", "Y", "N", "", QString::number(r), "No", "1", "0",
                                QStringLiteral("rule %1, \"hall\"").arg(r)});
    return rows;
}

TRow_List Full_Channels() {
    TRow_List rows;
    for (int r = 0; r < Dmx_Universe; ++r)
        rows.append(QStringList{QString::number(r % 256), QStringLiteral("channel %1").arg(r + 1)});
    return rows;
}

// What a user waits for: the window resets and loads its grid, then OK checks the rows and
// writes the file again.
void Knx_1024_Rows(benchmark::State& state) {
    bench::Open_Check_Store(state, Knx_Description(), Full_Rules());
}
BENCHMARK(Knx_1024_Rows)->Unit(benchmark::kMillisecond);

void Dmx_512_Channels(benchmark::State& state) {
    bench::Open_Check_Store(state, Dmx_Default_Description(), Full_Channels());
}
BENCHMARK(Dmx_512_Channels)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return quillon::bench::Run_Window_Benchmarks(argc, argv);
}
