// The CAN transmit frame editor with its 512 rows filled: opening it on the file, checking and
// storing it back; the CSV exchange of the list; undoing 512 row deletions.
#include "frames/core/CAN_Frames.h"
#include "shell/core/Table_Csv.h"

#include "Table_Bench.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace quillon;
using namespace quillon::frames;

// 512 frames, every one passing the checks.
TRow_List Full_Frames() {
    TRow_List rows;
    for (int r = 0; r < Frame_Rows; ++r) {
        QStringList row{QStringLiteral("Y"), QString::number(0x100 + r), QStringLiteral("2.0A (11 bits)"),
                        QStringLiteral("8"), QStringLiteral("Y"),        QStringLiteral("N"),
                        QStringLiteral("Y"), QStringLiteral("100")};
        for (int k = 0; k < 8; ++k) row << QString::number((r * 8 + k) % Data_Bytes);
        row << QStringLiteral("frame %1, \"engine\"").arg(r);
        rows.append(row);
    }
    return rows;
}

// What a user waits for: the window resets and loads its grid, then OK checks the 512 rows and
// writes the file again.
void Open_And_Store(benchmark::State& state) {
    bench::Open_Check_Store(state, Transmit_Description(), Full_Frames());
}
BENCHMARK(Open_And_Store)->Unit(benchmark::kMillisecond);

void Open(benchmark::State& state) {
    bench::TTable_Project f(Transmit_Description(), Full_Frames());
    TTable_Window w(f.program, f.platform, Transmit_Description(), [&f] { return f.file; });
    for (auto _ : state) w.FormShow();
}
BENCHMARK(Open)->Unit(benchmark::kMillisecond);

// Export of the list as CSV and import of it again, as `table export` and `table import` do.
void Csv_Round_Trip(benchmark::State& state) {
    const TTable_Description& description = Transmit_Description();
    const TRow_List rows = Full_Frames();
    for (auto _ : state) {
        const QByteArray csv = Table_To_Csv(description, 0, rows);
        TRow_List back;
        benchmark::DoNotOptimize(Table_From_Csv(description, 0, csv, back));
    }
}
BENCHMARK(Csv_Round_Trip)->Unit(benchmark::kMillisecond);

// 512 Delete Rows, then 512 undos back to the loaded grid.
void Undo_512_Deletions(benchmark::State& state) {
    TGrid grid(Transmit_Description().sections[0].Grid_Columns(), Frame_Rows + 1);
    const TRow_List rows = Full_Frames();
    for (auto _ : state) {
        state.PauseTiming();
        grid.Load_Rows(rows);
        for (int r = 0; r < Frame_Rows; ++r) Delete_Row(1, grid);
        state.ResumeTiming();
        while (grid.Undo()) {
        }
    }
}
BENCHMARK(Undo_512_Deletions)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return quillon::bench::Run_Window_Benchmarks(argc, argv);
}
