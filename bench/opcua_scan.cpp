// Scan of an OPC UA server with a 10 000-variable subtree (browse from Objects plus the reads
// of DisplayName, DataType and AccessLevel), our scanner against node-opcua's own client doing
// the same browse and reads with the same batch sizes and requests in flight, in one run
// against one server (node-opcua, on a random loopback address).
//   bench_opcua_scan [RUNS]
// Prints the median of each and their ratio (ours / node-opcua; at most 1.0 is the target).
#include "../tests/opcua/Test_Server.h"
#include "opcua/core/UA_Scanner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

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
double Our_Scan(const QString& url, const ua::TScan_Limits& limits, std::size_t& variables) {
    ua::UA_Scanner scanner;
    ua::TConnect_Settings settings;
    settings.url = url;
    settings.timeoutMs = 60000;
    QEventLoop loop;
    QObject::connect(&scanner, &ua::UA_Scanner::finished, &loop, &QEventLoop::quit);
    QElapsedTimer t;
    t.start();
    scanner.start(settings, limits);
    if (scanner.running()) loop.exec();
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    if (!scanner.error().isEmpty()) {
        std::fprintf(stderr, "scan failed: %s\n", qPrintable(scanner.error()));
        return -1;
    }
    variables = scanner.variables().size();
    return ms;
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

    // Ours; the first run warms the server up and is not counted.
    std::vector<double> ours;
    std::size_t found = 0;
    for (int i = 0; i <= runs; ++i) {
        const double ms = Our_Scan(server.url(), limits, found);
        if (ms < 0) return 1;
        if (i > 0) ours.push_back(ms);
    }
    if (found < static_cast<std::size_t>(Bench_Variables)) {
        std::fprintf(stderr, "the scan found only %zu variables\n", found);
        return 1;
    }

    // node-opcua's client, one warm-up run too.
    QProcess node;
    node.setWorkingDirectory(QStringLiteral(QUILLON_OPCUA_SERVER_DIR));
    node.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    node.start(QStandardPaths::findExecutable(QStringLiteral("node")),
               {QStringLiteral("reference_client.js"), QStringLiteral("--url"), server.url(),
                QStringLiteral("--runs"), QString::number(runs + 1), QStringLiteral("--browse-batch"),
                QString::number(limits.browseBatch), QStringLiteral("--max-refs"),
                QString::number(limits.maxReferences), QStringLiteral("--read-batch"),
                QString::number(limits.readBatch), QStringLiteral("--in-flight"),
                QString::number(limits.maxInFlight)});
    if (!node.waitForFinished(600000) || node.exitCode() != 0) {
        std::fprintf(stderr, "the node-opcua client failed\n");
        return 1;
    }
    // node-opcua prints notices of its own; the result is the last line.
    QJsonObject result;
    for (const QByteArray& line : node.readAllStandardOutput().split('\n'))
        if (line.startsWith('{')) result = QJsonDocument::fromJson(line).object();
    std::vector<double> theirs;
    const QJsonArray times = result[QStringLiteral("ms")].toArray();
    for (qsizetype i = 1; i < times.size(); ++i) theirs.push_back(times[i].toDouble());
    const int theirCount = result[QStringLiteral("variables")].toInt();

    const double a = Median(ours);
    const double b = Median(theirs);
    std::printf(
        "ours:      %zu variables with a data type code (of all variables), median %.1f ms over %d runs\n",
        found, a, runs);
    std::printf("node-opcua: %d variables browsed and read, median %.1f ms over %zu runs\n", theirCount, b,
                theirs.size());
    std::printf("ratio ours / node-opcua: %.2f\n", b > 0 ? a / b : 0.0);
    server.stop();
    return 0;
}
