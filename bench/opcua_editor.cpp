// The OPC UA client access editor with 16 servers of 1024 read and 1024 write variables:
// opening it on the file, switching servers, checking and storing it back; the file alone.
#include "opcua/core/OPC_UA_Client_Config.h"
#include "opcua/ui/UOPC_UA_Client_Access.h"
#include "shell/core/Atomic_File.h"
#include "shell/core/Program.h"
#include "shell/core/Project_Store.h"
#include "shell/ui/TGridView.h"

#include "Bench_Support.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace quillon;

// Returns 16 servers, each holding `variables` read entries and the same number of write entries.
// The same record v is appended to both lists, so the read and write lists of a server are
// identical. Positions run 0 to variables-1 with Len 0.
TOPC_UA_Server_List Full_Config(int variables = opcua::Grid_Rows) {
    TOPC_UA_Server_List servers;
    for (int s = 0; s < 16; ++s) {
        TOPC_UA_Server server;
        server.Enable = true;
        server.ServerAddress = QStringLiteral("opc.tcp://plc%1:4840").arg(s);
        server.Authorization = QStringLiteral("Anonymous");
        // The chained assignment sets both SecurityType and SecurityPolicy to None.
        server.SecurityType = server.SecurityPolicy = QStringLiteral("None");
        for (int i = 0; i < variables; ++i) {
            TOPC_UA_Variable v;
            v.Enable = s == 0; // positions of one server only: the others would overlap
            v.DispalyName = QStringLiteral("Line %1 value %2").arg(s).arg(i);
            v.Set_NodeType(QStringLiteral("String"));
            v.Set_NodeID(QStringLiteral("ns=2;Plant.Line%1.Value%2").arg(s).arg(i));
            v.Set_VarType(QStringLiteral("Boolean"));
            v.VarArray = QStringLiteral("Variable");
            v.Start = v.Len = QStringLiteral("0");
            v.Time = QStringLiteral("1000");
            v.Position = QString::number(i);
            // OnChange, OnCMD and OnTimer are all set to N.
            v.OnChange = v.OnCMD = v.OnTimer = QStringLiteral("N");
            server.Var_List_R.append(v);
            server.Var_List_W.append(v);
        }
        servers.append(server);
    }
    return servers;
}

// Keeps the serialised bytes, so Open can report their size and Read_File can parse them without a
// window.
struct Fixture {
    QTemporaryDir home;
    TProgram program;
    bench::Silent_Messages messages;
    bench::No_Shell shell;
    TPlatform platform{messages, shell};
    QByteArray bytes;
    Fixture() {
        program.Set_Program_Folder(home.path());
        Create_Project(program, QStringLiteral("Bench"));
        opcua::Serialize_Config(Full_Config(), bytes);
        Write_File_Atomic(program.Files.File_OPC_UA_Client, bytes);
    }
};

void Open(benchmark::State& state) {
    Fixture f;
    TFOPC_UA_Client_Access w(f.program, f.platform);
    state.counters["file_bytes"] = double(f.bytes.size());
    for (auto _ : state) {
        // Only FormShow is timed; Release_Records runs paused, so each iteration loads into
        // released records.
        if (!w.FormShow()) state.SkipWithError("not loaded");
        state.PauseTiming();
        w.Release_Records(); // as when the window closes
        state.ResumeTiming();
    }
}
BENCHMARK(Open)->Unit(benchmark::kMillisecond);

// The first FormShow runs before the loop and is not timed.
void Switch_Server(benchmark::State& state) {
    Fixture f;
    TFOPC_UA_Client_Access w(f.program, f.platform);
    w.FormShow();
    int server = 0;
    for (auto _ : state) {
        // The modulo wraps the index, so the calls go to servers 1, 2, ..., 15, 0, 1 and so on;
        // the first switch leaves server 0.
        server = (server + 1) % 16;
        w.Select_Server(server); // stores the grids, shows the next server's variables
    }
}
BENCHMARK(Switch_Server)->Unit(benchmark::kMillisecond);

void Check_And_Store(benchmark::State& state) {
    Fixture f;
    TFOPC_UA_Client_Access w(f.program, f.platform);
    for (auto _ : state) {
        // Loading runs paused, so only the check and the write of OK are timed. The file that OK
        // writes is the one the next FormShow loads.
        state.PauseTiming();
        w.FormShow();
        state.ResumeTiming();
        w.Btn_OKClick();
    }
}
BENCHMARK(Check_And_Store)->Unit(benchmark::kMillisecond);

// Parses the fixture's bytes into a fresh list each time, without any window.
void Read_File(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        TOPC_UA_Server_List servers;
        benchmark::DoNotOptimize(opcua::Parse_Config(f.bytes, servers));
    }
}
BENCHMARK(Read_File)->Unit(benchmark::kMillisecond);

// A project file of about 1 MB (16 servers of 110 read and 110 write variables): reading it
// into the records, with the peak memory of the process.
void Read_1MB_File(benchmark::State& state) {
    QByteArray bytes;
    // 16 servers of 110 read and 110 write entries give 3520 variable records.
    opcua::Serialize_Config(Full_Config(110), bytes);
    for (auto _ : state) {
        TOPC_UA_Server_List servers;
        benchmark::DoNotOptimize(opcua::Parse_Config(bytes, servers));
    }
    // Both counters are taken after the loop; peak_rss_kb covers the process so far, not this
    // benchmark alone.
    state.counters["file_bytes"] = double(bytes.size());
    state.counters["peak_rss_kb"] = double(bench::Peak_Rss_Kb());
}
BENCHMARK(Read_1MB_File)->Unit(benchmark::kMillisecond);

} // namespace

// The windows need the QApplication that this main sets up on the offscreen platform.
int main(int argc, char** argv) {
    return quillon::bench::Run_Window_Benchmarks(argc, argv);
}
