// The one OPC UA server of the test program, started before the first test.
#include "Shared_Server.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quillon::test {

const User_Certificate& Trusted_User() {
    static const User_Certificate user = Make_Certificate();
    return user;
}

Opcua_Test_Server& Shared_Server() {
    static Opcua_Test_Server server;
    return server;
}

namespace {

class Server_Environment : public ::testing::Environment {
public:
    void SetUp() override {
        const QString file = dir_.filePath(QStringLiteral("user.der"));
        QFile f(file);
        if (f.open(QIODevice::WriteOnly))
            f.write(Trusted_User().der.data(), static_cast<qint64>(Trusted_User().der.size()));
        f.close();
        Shared_Server().start({QStringLiteral("--bench"), QString::number(Shared_Server_Bench_Variables),
                               QStringLiteral("--user-cert"), file});
    }
    void TearDown() override { Shared_Server().stop(); }

private:
    QTemporaryDir dir_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new Server_Environment);

} // namespace

} // namespace quillon::test
