// Loading, writing, checking and laying out the communication parameters.
#include "image/core/Par_Gen_Block.h"
#include "params/core/ParGen_Check.h"
#include "params/core/ParGen_Layout.h"
#include "shell/core/Xml.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quillon::pargen;

// Starts from Default_Values(true) and switches on Wi-Fi, TLS with client authentication (with a
// 1500-character certificate) and the MQTT will flag, so each benchmark works on a filled
// parameter set.
TParGen_Values Busy_Values() {
    TParGen_Values v = Default_Values(true);
    v[WiFi_Type] = QStringLiteral("1");
    v[TLS_Enable] = QStringLiteral("1");
    v[TLS_En_Client_Auth] = QStringLiteral("1");
    v[TLS_Client_Auth_Certificate] = QString(1500, QLatin1Char('A'));
    v[MQTT_WillFlag] = QStringLiteral("1");
    return v;
}

void Write_Document(benchmark::State& state) {
    const TParGen_Values v = Busy_Values();
    for (auto _ : state) benchmark::DoNotOptimize(ParGen_Xml(v));
}
BENCHMARK(Write_Document);

void Read_Document(benchmark::State& state) {
    // The document is written once outside the loop, so each pass times only parsing and reading
    // the values back.
    const QByteArray bytes = ParGen_Xml(Busy_Values());
    for (auto _ : state) {
        QDomDocument doc;
        quillon::xml::Parse(bytes, doc);
        benchmark::DoNotOptimize(Values_From_Document(doc));
    }
}
BENCHMARK(Read_Document);

void Check_Values(benchmark::State& state) {
    const TParGen_Values v = Busy_Values();
    for (auto _ : state)
        benchmark::DoNotOptimize(Controllo_Dati(v, 2, quillon::image::Par_Gen_Check_Refusal));
}
BENCHMARK(Check_Values);

void Refresh_Layout(benchmark::State& state) {
    const TParGen_Values v = Busy_Values();
    // One layout object is reused, so each pass times repositioning into an existing layout rather
    // than building a new one.
    TParGen_Layout layout;
    for (auto _ : state) {
        RePosition_Objects_KT313(v, 2, layout);
        benchmark::DoNotOptimize(layout);
    }
}
BENCHMARK(Refresh_Layout);

} // namespace

BENCHMARK_MAIN();
