#pragma once
// The node-opcua server of the scan tests and the benchmark, on a random loopback address and
// a port the system picks, with its own PKI folder.
#include <QString>
#include <QTemporaryDir>

#include <memory>

class QProcess;

namespace quillon::test {

class Opcua_Test_Server {
public:
    // Starts `node server.js` from the build's server folder with `extraArgs`; waits until it
    // listens (at most timeoutMs). On failure url() is empty and error() says why.
    bool start(const QStringList& extraArgs = {}, int timeoutMs = 60000);
    void stop();
    ~Opcua_Test_Server();

    const QString& url() const { return url_; }
    const QString& host() const { return host_; }
    const QString& error() const { return error_; }

private:
    std::unique_ptr<QProcess> process_;
    std::unique_ptr<QTemporaryDir> dir_;
    QString host_;
    QString url_;
    QString error_;
};

// A random loopback address 127.x.y.z, other than 127.0.0.1.
QString Random_Loopback();

} // namespace quillon::test
