// The J1939 receive frame editor with its 512 rows filled: opening it on the file, checking
// the list (the byte totals included) and storing it back.
#include "frames/core/Bus_Frames.h"

#include "Table_Bench.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace quillon;
using namespace quillon::frames;

// 512 frames, every one passing the checks: transport protocol windows of 2 bytes each, within
// the 1500 bytes of the data array.
TRow_List Full_Frames() {
    TRow_List rows;
    for (int r = 0; r < J1939_Rows; ++r)
        rows.append({QString::number(r % 2), QStringLiteral("0x%1").arg(0xF000 + r, 0, 16),
                     QString::number(r % 240), QStringLiteral("Y"), QString::number(r * 3),
                     QStringLiteral("2"), QStringLiteral("N"), QStringLiteral("Y"), QStringLiteral("1000"),
                     QStringLiteral("frame %1, \"engine\"").arg(r)});
    return rows;
}

// What a user waits for: the window resets and loads its grid, then OK checks the 512 rows and
// writes the file again.
void Open_Check_And_Store(benchmark::State& state) {
    bench::Open_Check_Store(state, J1939_Receive_Description(), Full_Frames());
}
BENCHMARK(Open_Check_And_Store)->Unit(benchmark::kMillisecond);

// The check alone, as `quillon-cli check` runs it.
void Check(benchmark::State& state) {
    const QList<TRow_List> rows{Full_Frames()};
    for (auto _ : state) benchmark::DoNotOptimize(Check_Table(J1939_Receive_Description(), rows));
}
BENCHMARK(Check)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return quillon::bench::Run_Window_Benchmarks(argc, argv);
}
