// Compiling a project whose OPC UA client section is close to its limit of 131,071 bytes,
// with a full parameter file and a hundred MQTT topics each way; then writing the bank files.
// The peak resident memory of the process is reported as the counter "peak_rss_kb".
#include "image/core/Device_Image.h"
#include "shell/core/Atomic_File.h"

#include "Bench_Support.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>

namespace {

using namespace quillon;

// Twenty servers of 120 read and 40 write variables give 3200 Variable elements, and 100 topics
// are written in each direction.
constexpr int Servers = 20;
constexpr int Read_Vars = 120;
constexpr int Write_Vars = 40;
constexpr int Topics = 100;

// Builds one Variable element from its running number n. A number divisible by 3 gets a String
// node whose NodeID is zero-padded to five digits; any other gets a Numeric NodeID of 1000 + n.
// Odd n is Int32 and even n is Float. A multiple of 5 is an Array of Length 4; the rest are
// Variable with Length 0. Position is (n*4) % 1500, so it wraps inside the 0..1499 range: n=400
// gives 1600 % 1500 = 100. For n=15 the result is String, Dev.Tag00015, Int32, an Array of 4, and
// Position 60.
QString Variable(int n, bool read) {
    // Every third identifier is a string of 12 characters; the rest are numeric.
    const bool text = n % 3 == 0;
    return QStringLiteral("<Variable Enable=\"1\" DisplayName=\"V%1\" NodeType=\"%2\" NodeID=\"%3\" "
                          "VarType=\"%4\" NameSpaceIndex=\"2\" VarArray=\"%5\" Start=\"0\" Length=\"%6\" "
                          "OnChange=\"%7\" OnCMD=\"0\" OnTimer=\"1\" Time=\"500\" Position=\"%8\" Swap=\"0\" "
                          "Swap_Word=\"0\" Swap_All=\"0\" Mnemonic=\"\"/>")
        .arg(n)
        .arg(text ? QStringLiteral("String") : QStringLiteral("Numeric"))
        .arg(text ? QStringLiteral("Dev.Tag%1").arg(n, 5, 10, QLatin1Char('0')) : QString::number(1000 + n))
        .arg(n % 2 ? QStringLiteral("Int32") : QStringLiteral("Float"))
        .arg(n % 5 == 0 ? QStringLiteral("Array") : QStringLiteral("Variable"))
        .arg(n % 5 == 0 ? 4 : 0)
        .arg(read ? 0 : 1)
        .arg((n * 4) % 1500);
}

// Builds the client section with n counted across all servers and both lists, so every DisplayName
// V0..V3199 is distinct. Server i holds read variables i*160 to i*160+119 and write variables
// i*160+120 to i*160+159. For server 1 that is 160..279 for reading and 280..319 for writing.
QByteArray Opc_Ua_Client() {
    QString s = QStringLiteral("<OPC_UA_Client><OPC_UA_Server_List>");
    int n = 0;
    for (int i = 0; i < Servers; ++i) {
        s += QStringLiteral("<OPC_UA_Server Enable=\"1\" ServerAddress=\"opc.tcp://10.0.0.%1:4840\" "
                            "Authorization=\"Anonymous\" UserName=\"\" Password=\"\" Certificate=\"\" "
                            "PrivateKey=\"\" SecurityType=\"None\" SecurityPolicy=\"None\" Mnemonic=\"\">"
                            "<OPC_UA_Variables><OPC_UA_Read_Var>")
                 .arg(i + 1);
        // Read variables pass read=true, which gives OnChange="0".
        for (int r = 0; r < Read_Vars; ++r) s += Variable(n++, true);
        s += QStringLiteral("</OPC_UA_Read_Var><OPC_UA_Write_Var>");
        // Write variables pass read=false, which gives OnChange="1".
        for (int w = 0; w < Write_Vars; ++w) s += Variable(n++, false);
        s += QStringLiteral("</OPC_UA_Write_Var></OPC_UA_Variables></OPC_UA_Server>");
    }
    // The closing tags are added before the one UTF-8 conversion of the whole text.
    return (s + QStringLiteral("</OPC_UA_Server_List></OPC_UA_Client>")).toUtf8();
}

// Each direction gets 100 rows of dimension 4 at positions i*4, that is 0, 4, ..., 396, so the
// blocks within a list follow one another without overlapping. The publish template uses &quot;
// because a literal double quote would end the attribute.
QByteArray Mqtt_Set_Topic() {
    QString pub, sub;
    for (int i = 0; i < Topics; ++i) {
        pub +=
            QStringLiteral("<row Topic=\"plant/line%1/value\" Retained=\"N\" QoS=\"1\" DataType=\"Int\" "
                           "Dimension=\"4\" Position=\"%2\" IPAddress=\"\" InputTemplate=\"\" "
                           "Template=\"{&quot;v&quot;:$VALUE$}\" OnChange=\"Y\" OnTimer=\"Y\" Time=\"1000\" "
                           "Mnemonic=\"Value %1\"/>")
                .arg(i)
                .arg(i * 4);
        sub += QStringLiteral(
                   "<row Topic=\"plant/cmd%1\" Retained=\"\" QoS=\"0\" DataType=\"Float\" Dimension=\"4\" "
                   "Position=\"%2\" IPAddress=\"\" Port=\"\" EthType=\"\" InputTemplate=\"\" "
                   "Template=\"$VALUE$\" Mnemonic=\"Command %1\"/>")
                   .arg(i)
                   .arg(i * 4);
    }
    // The two-argument arg() fills %1 and %2 in a single pass, placing the publish rows and then
    // the subscribe rows between their tags.
    return QStringLiteral("<MQTT_Set_Topic><MQTT_Publish>%1</MQTT_Publish><MQTT_Subscribe>%2</MQTT_Subscribe>"
                          "</MQTT_Set_Topic><!--SW_VERSION = 1.005-->")
        .arg(pub, sub)
        .toUtf8();
}

// A fixed parameter file that goes into the same folder as the other two.
QByteArray Par_Gen() {
    return QByteArrayLiteral(
        "<Par_Gen><OPC_UA_Client_IP1>192</OPC_UA_Client_IP1><OPC_UA_Client_IP2>168</OPC_UA_Client_IP2>"
        "<OPC_UA_Client_IP3>0</OPC_UA_Client_IP3><OPC_UA_Client_IP4>5</OPC_UA_Client_IP4>"
        "<Eth_Conn_Device_Name>gateway</Eth_Conn_Device_Name><MQTT_Server_URL>broker.local"
        "</MQTT_Server_URL><MQTT_Client_ID>gw-1</MQTT_Client_ID><NTP_Server_URL>pool.ntp.org"
        "</NTP_Server_URL><WiFi_SSID>plant</WiFi_SSID><WiFi_PWD>secret</WiFi_PWD>"
        "<GSM_GPRS_APN>internet</GSM_GPRS_APN></Par_Gen><!--SW_VERSION = 1.005-->");
}

// A temporary folder holding the three input files that Compile_Device_Image is given through
// dir.path(). QTemporaryDir removes the folder when the object is destroyed.
struct Bench_Project {
    QTemporaryDir dir;
    Bench_Project() {
        Write_File_Atomic(dir.filePath(QStringLiteral("ParGen.xml")), Par_Gen());
        Write_File_Atomic(dir.filePath(QStringLiteral("OPC_UA_Client.xml")), Opc_Ua_Client());
        Write_File_Atomic(dir.filePath(QStringLiteral("MQTT_Set_Topic.xml")), Mqtt_Set_Topic());
    }
};

// The files are written once, outside the timed loop, and each iteration compiles them again into
// the same banks object.
void Compile_Near_Limit(benchmark::State& state) {
    Bench_Project project;
    TImage_Banks banks;
    QString error;
    for (auto _ : state) {
        if (!Compile_Device_Image(project.dir.path(), banks, error)) {
            // After SkipWithError the loop is left at once; the counters below then show whatever
            // the banks hold.
            state.SkipWithError(qPrintable(error));
            break;
        }
        // Keeps the compiled bank observable, so the compile is not optimised away.
        benchmark::DoNotOptimize(banks.bank2.data());
    }
    // Set after the loop, these counters report the bank sizes from the last compile.
    state.counters["bank2_bytes"] = static_cast<double>(banks.bank2.size());
    state.counters["bank3_bytes"] = static_cast<double>(banks.bank3.size());
    // ru_maxrss only grows, so this is the peak of the whole process up to this point, including
    // earlier repetitions.
    state.counters["peak_rss_kb"] = static_cast<double>(bench::Peak_Rss_Kb());
}
// Nine repetitions, each with a fresh project; only the mean, median and standard deviation are
// reported.
BENCHMARK(Compile_Near_Limit)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Compiles once, untimed, so that only the writing of the bank files is measured.
void Save_Banks(benchmark::State& state) {
    Bench_Project project;
    TImage_Banks banks;
    QString error;
    if (!Compile_Device_Image(project.dir.path(), banks, error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    const QString bin = project.dir.filePath(QStringLiteral("bin"));
    // Every iteration writes the same banks into the same bin path inside the temporary folder.
    for (auto _ : state) benchmark::DoNotOptimize(Save_Bank_Files(bin, banks, error));
}
BENCHMARK(Save_Banks)->Unit(benchmark::kMillisecond);

} // namespace

// This file uses the library's own main, so no QApplication and no offscreen platform are set up
// here.
BENCHMARK_MAIN();
