// Scan of an OPC UA server with a 10 000-variable subtree (browse from Objects plus the reads
// of DisplayName, DataType and AccessLevel), our scanner against node-opcua's own client doing
// the same browse and reads with the same batch sizes and requests in flight, in one run
// against one server (node-opcua, on a random loopback address): first without security,
// then signed and encrypted with Basic256Sha256 (both clients with certificates of their own).
//   bench_opcua_scan [RUNS]
// Prints the median of each and their ratio (ours / node-opcua; at most 1.0 is the target).
// Meaningful in a Release build (cmake -DCMAKE_BUILD_TYPE=Release).
#include "../tests/opcua/Test_Server.h"
#include "opcua/core/UA_Pki.h"
#include "opcua/core/UA_Scanner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace quillon;

namespace {

constexpr int Bench_Variables = 10000;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One whole scan: connect, session, crawl, close. Milliseconds, or -1 on failure.
double Our_Scan(const QString& url, const ua::TScan_Limits& limits, bool secured, const QString& pki,
                std::size_t& variables) {
    ua::TUA_Scanner scanner;
    ua::TConnect_Settings settings;
    ua::TFixed_Trust trust(ua::TTrust_Answer::Always);
    settings.url = url;
    if (secured) {
        settings.securityType = 2;
        settings.securityPolicy = 3; // Basic256Sha256
        settings.pkiFolder = pki;
        settings.trust = &trust;
    }
    settings.timeoutMs = 60000;
    QEventLoop loop;
    QObject::connect(&scanner, &ua::TUA_Scanner::Finished, &loop, &QEventLoop::quit);
    QElapsedTimer t;
    t.start();
    scanner.Start(settings, limits);
    if (scanner.Running()) loop.exec();
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    if (!scanner.Error().isEmpty()) {
        std::fprintf(stderr, "scan failed: %s\n", qPrintable(scanner.Error()));
        return -1;
    }
    variables = scanner.Variables().size();
    return ms;
}

// Our scan and node-opcua's in turns, in one mode; prints the medians and the ratio.
bool Compare(const QString& url, int runs, const ua::TScan_Limits& limits, bool secured, const QString& pki) {
    // node-opcua's client runs in a process of its own that makes one run per line it reads,
    // so that the two take turns: the server keeps warming up (its JIT) for a long time and
    // would otherwise favour whichever client runs last.
    QProcess node;
    node.setWorkingDirectory(QStringLiteral(QUILLON_OPCUA_SERVER_DIR));
    node.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList args{QStringLiteral("reference_client.js"),
                     QStringLiteral("--serve"),
                     QStringLiteral("--url"),
                     url,
                     QStringLiteral("--browse-batch"),
                     QString::number(limits.browseBatch),
                     QStringLiteral("--max-refs"),
                     QString::number(limits.maxReferences),
                     QStringLiteral("--read-batch"),
                     QString::number(limits.readBatch),
                     QStringLiteral("--in-flight"),
                     QString::number(limits.maxInFlight)};
    if (secured)
        args << QStringLiteral("--security") << QStringLiteral("SignAndEncrypt") << QStringLiteral("--policy")
             << QStringLiteral("Basic256Sha256") << QStringLiteral("--pki") << pki + QStringLiteral("/node");
    node.start(QStandardPaths::findExecutable(QStringLiteral("node")), args);
    int theirCount = 0;
    // One run of node-opcua's client; milliseconds, or -1 on failure.
    auto their_scan = [&]() -> double {
        node.write("run\n");
        while (node.waitForReadyRead(600000)) {
            while (node.canReadLine()) {
                const QByteArray line = node.readLine().trimmed();
                if (!line.startsWith('{')) continue; // node-opcua prints notices of its own
                const QJsonObject result = QJsonDocument::fromJson(line).object();
                theirCount = result[QStringLiteral("variables")].toInt();
                return result[QStringLiteral("ms")].toArray().at(0).toDouble();
            }
        }
        return -1;
    };

    // Two rounds of each to warm up, then the measured rounds, taking turns.
    std::vector<double> ours;
    std::vector<double> theirs;
    std::size_t found = 0;
    for (int i = 0; i < runs + 2; ++i) {
        const double a = Our_Scan(url, limits, secured, pki + QStringLiteral("/ours"), found);
        const double b = their_scan();
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "a scan failed\n");
            return false;
        }
        if (i >= 2) {
            ours.push_back(a);
            theirs.push_back(b);
        }
    }
    node.write("quit\n");
    node.waitForFinished(10000);
    if (found < static_cast<std::size_t>(Bench_Variables)) {
        std::fprintf(stderr, "the scan found only %zu variables\n", found);
        return false;
    }

    const double a = Median(ours);
    const double b = Median(theirs);
    std::printf(
        "ours:      %zu variables with a data type code (of all variables), median %.1f ms over %d runs\n",
        found, a, runs);
    std::printf("node-opcua: %d variables browsed and read, median %.1f ms over %zu runs\n", theirCount, b,
                theirs.size());
    std::printf("ratio ours / node-opcua: %.2f\n", b > 0 ? a / b : 0.0);
#ifndef NDEBUG
    std::printf(
        "(a build without optimisation: our client's own work weighs here; measure a Release build)\n");
#endif
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const ua::TScan_Limits limits; // the scanner's defaults, given to both clients

    test::Opcua_Test_Server server;
    if (!server.start({QStringLiteral("--bench"), QString::number(Bench_Variables),
                       QStringLiteral("--max-sessions"), QStringLiteral("50")},
                      180000)) {
        std::fprintf(stderr, "%s\n", qPrintable(server.error()));
        return 1;
    }
    std::printf("server %s, %d variables below Objects/Bench\n", qPrintable(server.url()), Bench_Variables);
    std::printf(
        "batches: browse %u nodes, %u references per node, read %u attributes, %d requests in flight\n",
        limits.browseBatch, limits.maxReferences, limits.readBatch, limits.maxInFlight);

    QTemporaryDir pki;
    bool ok = true;
    for (const bool secured : {false, true}) {
        std::printf("\n%s\n", secured ? "SignAndEncrypt, Basic256Sha256:" : "without security:");
        ok = Compare(server.url(), runs, limits, secured, pki.path()) && ok;
    }
    server.stop();
    return ok ? 0 : 1;
}
