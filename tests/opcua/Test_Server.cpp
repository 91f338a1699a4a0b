/*
 * Runs a node-opcua server as a child node process for tests, with helpers for one scan and for
 * new user certificates. start() checks that node and the library are installed. It then launches
 * server.js on a random loopback host, with its PKI and logs in a new temporary folder, and polls
 * the log for the line naming the port to build url(). stop() closes the server's input and kills
 * it if it lingers; the destructor calls stop().
 */
#include "Test_Server.h"

#include "opcua/core/UA_Crypto.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

namespace quillon::test {

// bounded's upper limit is exclusive, so the octets fall in 1–254, 0–255 and 2–254. Because the
// second octet is never 0, the address is never 127.0.0.1.
QString Random_Loopback() {
    auto* rng = QRandomGenerator::global();
    return QStringLiteral("127.%1.%2.%3")
        .arg(rng->bounded(1, 255))
        .arg(rng->bounded(0, 256))
        .arg(rng->bounded(2, 255));
}

bool Opcua_Test_Server::start(const QStringList& extraArgs, int timeoutMs) {
    const QString folder = QStringLiteral(QUILLON_OPCUA_SERVER_DIR);
    if (!QFile::exists(folder + QStringLiteral("/node_modules/node-opcua/package.json"))) {
        error_ = QStringLiteral("node-opcua is not installed in %1: install nodejs and npm and build again "
                                "(the build runs npm ci there)")
                     .arg(folder);
        return false;
    }
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty()) {
        error_ = QStringLiteral("node is not installed (apt-get install nodejs)");
        return false;
    }
    // A new folder per start replaces the old one, so logs and PKI of an earlier run are not
    // reused.
    dir_ = std::make_unique<QTemporaryDir>();
    host_ = Random_Loopback();
    process_ = std::make_unique<QProcess>();
    process_->setWorkingDirectory(folder);
    const QString log = dir_->filePath(QStringLiteral("server.log"));
    process_->setStandardOutputFile(log);
    process_->setStandardErrorFile(dir_->filePath(QStringLiteral("server.err")));
    // Standard input stays a pipe: when this program ends, however it ends, the server sees
    // the end of its input and stops.
    process_->start(node, QStringList{QStringLiteral("server.js"), QStringLiteral("--host"), host_,
                                      QStringLiteral("--pki"), dir_->filePath(QStringLiteral("pki"))} +
                              extraArgs);
    if (!process_->waitForStarted(10000)) {
        error_ = QStringLiteral("node cannot be started: ") + process_->errorString();
        return false;
    }
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QFile f(log);
        if (f.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : f.readAll().split('\n')) {
                if (line.startsWith("LISTENING ")) {
                    url_ = QStringLiteral("opc.tcp://%1:%2")
                               .arg(host_, QString::fromLatin1(line.mid(10).trimmed()));
                    return true;
                }
            }
        }
        // A server that has exited will never listen, so polling stops at once. Otherwise
        // waitForFinished serves as a 200 ms pause between reads of the log.
        if (process_->state() == QProcess::NotRunning) break;
        process_->waitForFinished(200);
    }
    QFile err(dir_->filePath(QStringLiteral("server.err")));
    err.open(QIODevice::ReadOnly);
    // Only the last 2000 bytes of the error output are kept in error().
    error_ = QStringLiteral("the OPC UA test server did not start: ") +
             QString::fromUtf8(err.readAll().right(2000));
    stop();
    return false;
}

void Opcua_Test_Server::stop() {
    // Returns at once when the server was never started or was already stopped, because process_
    // is reset at the end.
    if (!process_) return;
    process_->closeWriteChannel();
    if (!process_->waitForFinished(10000)) {
        process_->kill();
        process_->waitForFinished(5000);
    }
    process_.reset();
}

Opcua_Test_Server::~Opcua_Test_Server() {
    stop();
}

Scan_Outcome Scan(const ua::TConnect_Settings& settings, const ua::TScan_Limits& limits, bool cancelEarly) {
    ua::TUA_Scanner scanner;
    Scan_Outcome out;
    QEventLoop loop;
    QObject::connect(&scanner, &ua::TUA_Scanner::Finished, &loop, [&](bool ok) {
        out.ok = ok;
        loop.quit();
    });
    QObject::connect(&scanner, &ua::TUA_Scanner::Progress, &loop, [&](int) {
        ++out.progressSignals;
        if (cancelEarly) scanner.Cancel();
    });
    scanner.Start(settings, limits);
    // Start may end the scan at once, with Finished already emitted. exec() runs only while the
    // scan still runs, or the loop would wait for a signal that never comes.
    if (scanner.Running()) loop.exec();
    out.error = scanner.Error();
    out.warning = scanner.Warning();
    out.variables = scanner.Variables();
    return out;
}

User_Certificate Make_Certificate(const std::string& applicationUri) {
    User_Certificate out;
    ua::TRsa_Key key;
    std::string error;
    // On failure all three fields of the result stay empty.
    if (!ua::Create_Application_Certificate("Quillon test user", applicationUri, "localhost", 30, out.der,
                                            key, error))
        return out;
    out.certificatePem = QString::fromStdString(ua::Certificate_To_Pem(out.der));
    out.privateKeyPem = QString::fromStdString(ua::Private_Key_To_Pem(key));
    return out;
}

} // namespace quillon::test
