// The one OPC UA server of the test program, started before the first test.
#include "Shared_Server.h"

#include "opcua/core/UA_Client.h"
#include "opcua/core/UA_Types.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace quillon::test {

// Built on the first call only, so the DER written for the shared server in SetUp and every later
// caller see the same certificate.
const User_Certificate& Trusted_User() {
    static const User_Certificate user = Make_Certificate();
    return user;
}

// Function-local static: constructed on first use and destroyed at program exit, when its
// destructor stops the server process if it still runs.
Opcua_Test_Server& Shared_Server() {
    static Opcua_Test_Server server;
    return server;
}

void Expect_Token_Renewed(ua::TConnect_Settings s) {
    using namespace ua;
    TUA_Client client;
    s.channelLifetimeMs = 2500; // the least the server grants
    QEventLoop loop;
    QString failure;
    // The loop ends on either outcome. The Failed connection also stays in place for the later
    // waits, so a dropped channel ends them early and its message reaches the assertions.
    QObject::connect(&client, &TUA_Client::Opened, &loop, &QEventLoop::quit);
    QObject::connect(&client, &TUA_Client::Failed, &loop, [&](const QString& m) {
        failure = m;
        loop.quit();
    });
    client.Open(s);
    loop.exec();
    ASSERT_TRUE(client.Is_Open()) << failure.toStdString();
    const std::uint32_t firstToken = client.Token_Id();
    QTimer::singleShot(4000, &loop, &QEventLoop::quit); // past the token's end
    loop.exec();
    // Still open 4 s after opening, past the 2.5 s lifetime, means the channel outlived its first
    // token. The differing id below shows that a new token was issued.
    ASSERT_TRUE(client.Is_Open()) << failure.toStdString();
    EXPECT_NE(client.Token_Id(), firstToken);
    // Reads the display name of a standard node, so the renewed channel must still carry a request
    // and its answer.
    TValue read = Make(ReadRequest);
    read[RDQ_Nodes].isNull = false;
    TValue id = Make(ReadValueId);
    id[RV_Node] = TValue::Node(TNode_Id::Numeric(0, 2258));
    id[RV_Attribute].u = Attr_Display_Name;
    read[RDQ_Nodes].items.push_back(id);
    std::string name;
    client.Send(read, [&](TValue&& response) {
        name = response[RDR_Results][0][0][0].s;
        loop.quit();
    });
    loop.exec();
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_EQ(name, "CurrentTime");
    // Waits for Closed so the client is shut before it goes out of scope.
    QObject::connect(&client, &TUA_Client::Closed, &loop, &QEventLoop::quit);
    client.Close();
    loop.exec();
}

namespace {

class Server_Environment : public ::testing::Environment {
public:
    // The certificate goes into this environment's temporary folder, which lives as long as the
    // environment, so the server can read the file for the whole run.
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

// Registered during static initialisation, so gtest runs SetUp before the first test and TearDown
// after the last. gtest owns the environment from here on.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new Server_Environment);

} // namespace

} // namespace quillon::test
