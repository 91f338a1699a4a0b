#pragma once
// The node-opcua server of the scan tests and the benchmark, on a random loopback address and
// a port the system picks, with its own PKI folder.
#include "opcua/core/UA_Scanner.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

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

// The one server of the test program: it takes seconds to start, so it starts once before the
// first test and stops after the last. It accepts the certificate of Trusted_User() as a login.
Opcua_Test_Server& Shared_Server();

// A user certificate with its key, as PEM texts and DER.
struct User_Certificate {
    QString certificatePem;
    QString privateKeyPem;
    std::string der;
};
// A new certificate for `applicationUri`; each call makes another one.
User_Certificate Make_Certificate(const std::string& applicationUri = "urn:quillon:test:user");
const User_Certificate& Trusted_User();

// One scan with the scanner, run to its end. With `cancelEarly` it is cancelled at its first
// progress.
struct Scan_Outcome {
    bool ok = false;
    QString error;
    QString warning;
    std::vector<ua::TScan_Variable> variables;
    int progressSignals = 0;
};
Scan_Outcome Scan(const ua::TConnect_Settings& settings, const ua::TScan_Limits& limits = {},
                  bool cancelEarly = false);

} // namespace quillon::test
