#include "Shared_Server.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace quillon::test {

Opcua_Test_Server& Shared_Server() {
    static Opcua_Test_Server server;
    return server;
}

namespace {

class Server_Environment : public ::testing::Environment {
public:
    void SetUp() override {
        Shared_Server().start({QStringLiteral("--bench"), QString::number(Shared_Server_Bench_Variables)});
    }
    void TearDown() override { Shared_Server().stop(); }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new Server_Environment);

} // namespace
} // namespace quillon::test
