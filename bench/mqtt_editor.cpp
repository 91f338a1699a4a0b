// The MQTT topic editor with both grids full: opening it on the file, checking and storing it
// back, and the file alone (reading, checking, writing).
#include "mqtt/core/MQTT_Topics.h"
#include "mqtt/ui/UMQTT_Set_Topic.h"
#include "shell/core/Atomic_File.h"
#include "shell/core/Program.h"
#include "shell/core/Project_Store.h"

#include "Bench_Support.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace quillon;
using namespace quillon::mqtt;

// 1024 publish and 1024 subscribe topics, every one passing the checks.
TTopics Full_Topics() {
    // Each column index is a 1-based column constant minus 1. Cells that are not set stay as the
    // empty strings the sized QStringList starts with. Positions 0 to Grid_Rows-1 with dimension 1
    // leave no two rows of one list at the same position. Each publish template also embeds its
    // own row number.
    TTopics t;
    for (int r = 0; r < Grid_Rows; ++r) {
        QStringList p(Pub_Column_Count);
        p[Pub_Topic - 1] = QStringLiteral("plant/line%1/sensor/value").arg(r);
        p[Pub_Retained - 1] = QStringLiteral("N");
        p[Pub_QoS - 1] = QStringLiteral("1");
        p[Pub_Data_Type - 1] = QStringLiteral("Int");
        p[Pub_Dimension - 1] = QStringLiteral("1");
        p[Pub_Position - 1] = QString::number(r);
        p[Pub_Template - 1] = QStringLiteral("{\"sensor\":%1,\"value\":$VALUE$}").arg(r);
        p[Pub_On_Change - 1] = QStringLiteral("Y");
        p[Pub_On_Timer - 1] = QStringLiteral("Y");
        p[Pub_Time - 1] = QStringLiteral("1000");
        p[Pub_Mnemonic - 1] = QStringLiteral("sensor %1").arg(r);
        t.publish.append(p);
        QStringList s(Sub_Column_Count);
        s[Sub_Topic - 1] = QStringLiteral("plant/line%1/setpoint").arg(r);
        s[Sub_QoS - 1] = QStringLiteral("2");
        s[Sub_Data_Type - 1] = QStringLiteral("Int");
        s[Sub_Dimension - 1] = QStringLiteral("1");
        s[Sub_Position - 1] = QString::number(r);
        s[Sub_Template - 1] = QStringLiteral("$VALUE$");
        s[Sub_Mnemonic - 1] = QStringLiteral("setpoint %1").arg(r);
        t.subscribe.append(s);
    }
    return t;
}

// The order matters: the program folder is set to the temporary folder first, then the project is
// created, and only then is the topics file written to the path program.Files holds.
struct Fixture {
    QTemporaryDir home;
    TProgram program;
    bench::Silent_Messages messages;
    bench::No_Shell shell;
    TPlatform platform{messages, shell};
    Fixture() {
        program.Set_Program_Folder(home.path());
        Create_Project(program, QStringLiteral("Bench"));
        QByteArray bytes;
        Serialize_Topics(Full_Topics(), bytes);
        Write_File_Atomic(program.Files.File_MQTT_Set_Topic, bytes);
    }
};

// What a user waits for: the window loads the file and fills both grids, then OK checks the
// 2048 rows and writes the file again.
void Open_And_Store(benchmark::State& state) {
    // The window is built once; every iteration reloads the file that the previous OK wrote back.
    Fixture f;
    TFMQTT_Set_Topic w(f.program, f.platform);
    for (auto _ : state) {
        if (!w.FormShow()) state.SkipWithError("not loaded");
        w.Btn_OKClick();
    }
}
BENCHMARK(Open_And_Store)->Unit(benchmark::kMillisecond);

// The bytes are serialised once; each iteration parses them into a fresh, empty TTopics.
void Read_File(benchmark::State& state) {
    QByteArray bytes;
    Serialize_Topics(Full_Topics(), bytes);
    // The file size is reported alongside the time.
    state.counters["bytes"] = double(bytes.size());
    for (auto _ : state) {
        TTopics t;
        benchmark::DoNotOptimize(Parse_Topics(bytes, t));
    }
}
BENCHMARK(Read_File)->Unit(benchmark::kMillisecond);

// Both checks run on the same full topics inside one timed iteration.
void Check_Rows(benchmark::State& state) {
    const TTopics t = Full_Topics();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Controllo_Dati(t));
        benchmark::DoNotOptimize(Position_Warnings(t));
    }
}
BENCHMARK(Check_Rows)->Unit(benchmark::kMillisecond);

// A fresh byte array per iteration means each run serialises from empty.
void Write_File(benchmark::State& state) {
    const TTopics t = Full_Topics();
    for (auto _ : state) {
        QByteArray bytes;
        benchmark::DoNotOptimize(Serialize_Topics(t, bytes));
    }
}
BENCHMARK(Write_File)->Unit(benchmark::kMillisecond);

} // namespace

// The windows need the QApplication that this main sets up on the offscreen platform.
int main(int argc, char** argv) {
    return quillon::bench::Run_Window_Benchmarks(argc, argv);
}
