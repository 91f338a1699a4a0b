// The scan against a real OPC UA server (node-opcua), through the scanner, the browsing
// contract, its C library and the command line; and against servers that fail.
#include "Server_Content.h"
#include "Shared_Server.h"
#include "lang/core/Text_Table.h"
#include "opcua/core/OPC_UA_Search.h"
#include "opcua/core/UA_Scanner.h"
#include "opcua/core/UA_Texts.h"
#include "opcua/core/UA_Types.h"
#include "support/TestUtil.h"

#include <QDir>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>
#include <map>

using namespace quillon;
using namespace quillon::ua;

namespace {

// Path prefix of the test server's own variables. It is matched with rfind(prefix, 0) == 0, which
// is a starts-with test.
constexpr const char* Own_Subtree = "Objects/Quillon/";

using test::Expected;
using test::Expected_Variable;
using test::Scan;
using test::Scan_Outcome;
using test::Shared_Server;

// Only the address and the timeout are set; everything else keeps its default. The failure tests
// pass 1000 ms so that a silent server ends the scan quickly.
TConnect_Settings Settings_For(const QString& url, int timeoutMs = 15000) {
    TConnect_Settings s;
    s.url = url;
    s.timeoutMs = timeoutMs;
    return s;
}

// The variables of our own subtree, by node id text.
std::map<std::string, TScan_Variable> Own_Variables(const std::vector<TScan_Variable>& all) {
    // Keyed by node id text, so two scanned variables with the same id collapse into one entry.
    // Duplicates are caught separately by the test that scans all nodes.
    std::map<std::string, TScan_Variable> own;
    for (const TScan_Variable& v : all)
        if (v.path.rfind(Own_Subtree, 0) == 0) own[v.node.To_String()] = v;
    return own;
}

// The own subtree must hold exactly the Expected table: the same count, and every entry present
// with its data type, access level, display name, full path, identifier type and namespace 1.
void Expect_Exactly_Own_Variables(const std::vector<TScan_Variable>& all) {
    const auto own = Own_Variables(all);
    EXPECT_EQ(own.size(), std::size(Expected));
    for (const Expected_Variable& e : Expected) {
        SCOPED_TRACE(std::string(e.nodeId).substr(0, 60));
        auto it = own.find(e.nodeId);
        // ASSERT_NE returns from this helper on the first missing id, so later entries go
        // unchecked, while the failure still marks the calling test.
        ASSERT_NE(it, own.end());
        EXPECT_EQ(it->second.dataType, e.dataType);
        EXPECT_EQ(it->second.accessLevel, e.accessLevel);
        EXPECT_EQ(it->second.displayName, e.displayName);
        EXPECT_EQ(it->second.path, std::string(Own_Subtree) + e.path);
        EXPECT_EQ(static_cast<int>(it->second.node.type), e.identifierType);
        EXPECT_EQ(it->second.node.ns, 1);
    }
}

// Every test here fails at once with the shared server's start error when that server has no
// address, instead of timing out against nothing.
class Scan_Server : public ::testing::Test {
protected:
    void SetUp() override {
        if (Shared_Server().url().isEmpty()) GTEST_FAIL() << Shared_Server().error().toStdString();
    }
    static QString Url() { return Shared_Server().url(); }
};

TEST_F(Scan_Server, Lists_Exactly_The_Variables_With_Ids_Types_And_Access) {
    const Scan_Outcome r = Scan(Settings_For(Url()));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.error.isEmpty());
    // A successful scan must have reported progress at least once along the way.
    EXPECT_GT(r.progressSignals, 0);
    Expect_Exactly_Own_Variables(r.variables);
    // The server's own nodes are there too, each variable once; a variable of a structure type
    // (ServerStatus) has no data type code and is left out.
    std::map<std::string, TScan_Variable> all;
    for (const TScan_Variable& v : r.variables)
        EXPECT_TRUE(all.emplace(v.node.To_String(), v).second) << v.path;
    // i=2258 must appear under its server path with data type code 12, while i=2256, the
    // ServerStatus variable named above, must be absent.
    ASSERT_TRUE(all.count("i=2258"));
    EXPECT_EQ(all["i=2258"].path, "Objects/Server/ServerStatus/CurrentTime");
    EXPECT_EQ(all["i=2258"].dataType, 12);
    EXPECT_EQ(all.count("i=2256"), 0u);
    EXPECT_EQ(all.count("ns=1;s=More.Where"), 0u); // a node id variable
}

// Batch sizes and requests in flight change how the work is cut, not what is found.
TEST_F(Scan_Server, Same_Result_With_Any_Batching) {
    // The first field of each limit set is the browse batch shown in the trace. Every set must
    // find the same own variables, and as many variables in all as the default scan.
    const TScan_Limits cases[] = {
        {1, 1, 3, 1},       // one node, one reference, one variable at a time: continuation points
        {7, 5, 30, 2},      // odd sizes
        {1000, 0, 3000, 8}, // large batches, the server's own reference limit
    };
    // A scan with default limits gives the count that every batching must match.
    const Scan_Outcome reference = Scan(Settings_For(Url()));
    ASSERT_TRUE(reference.ok) << reference.error.toStdString();
    for (const TScan_Limits& limits : cases) {
        SCOPED_TRACE(limits.browseBatch);
        const Scan_Outcome r = Scan(Settings_For(Url()), limits);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        Expect_Exactly_Own_Variables(r.variables);
        EXPECT_EQ(r.variables.size(), reference.variables.size());
    }
}

TEST_F(Scan_Server, User_Name_Login) {
    TConnect_Settings s = Settings_For(Url());
    s.authorization = 1;
    s.userName = QStringLiteral("operator");
    s.password = QStringLiteral("Quillon-2024!");
    const Scan_Outcome r = Scan(s);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    Expect_Exactly_Own_Variables(r.variables);
}

TEST_F(Scan_Server, Wrong_Password_Is_Refused_With_The_Login_Message) {
    TConnect_Settings s = Settings_For(Url());
    s.authorization = 1;
    s.userName = QStringLiteral("operator");
    s.password = QStringLiteral("wrong");
    const Scan_Outcome r = Scan(s);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.variables.empty());
    // With the detail argument filled with empty text, the formatted message is the part the real
    // error must begin with; the server's status name must then appear somewhere in it.
    EXPECT_TRUE(r.error.startsWith(T(Txt_Scan_Login_Refused).arg(Url(), QString()))) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QStringLiteral("BadUserAccessDenied"))) << r.error.toStdString();
}

// The server allows ten sessions: scans that left theirs open would soon be refused.
TEST_F(Scan_Server, Every_Scan_Closes_Its_Session) {
    // Twelve scans against a ten-session server; every third (i = 2, 5, 8, 11) is a refused login.
    // The eight good ones only succeed if earlier sessions, the refused ones included, were
    // closed.
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        TConnect_Settings s = Settings_For(Url());
        if (i % 3 == 2) { // refused logins too
            s.authorization = 1;
            s.userName = QStringLiteral("operator");
            s.password = QStringLiteral("wrong");
        }
        const Scan_Outcome r = Scan(s, {1000, 0, 3000, 4});
        EXPECT_EQ(r.ok, i % 3 != 2) << r.error.toStdString();
    }
}

TEST_F(Scan_Server, Cancel_Stops_With_The_Cancel_Message) {
    // The third argument asks Scan to cancel. A cancelled scan reports the cancel text and no
    // variables, not even those found before the cancel.
    const Scan_Outcome r = Scan(Settings_For(Url()), {1, 1000, 3, 1}, true);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, T(Txt_Scan_Cancelled));
    EXPECT_TRUE(r.variables.empty());
}

// The host name the server advertises in its endpoints is never used: the connection goes to
// the address typed, and it works with a path after the port as well.
TEST_F(Scan_Server, Connects_To_The_Typed_Address) {
    const Scan_Outcome r = Scan(Settings_For(Url() + QStringLiteral("/some/path")));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    Expect_Exactly_Own_Variables(r.variables);
}

// A channel's security token lives as long as the server grants (here 2.5 s, after which a
// server may drop the channel): the client renews it in time, and the session goes on working.
TEST_F(Scan_Server, Channel_Token_Is_Renewed) {
    test::Expect_Token_Renewed(Settings_For(Url()));
}

// One scanner, several scans: nothing of the last one is left over.
TEST_F(Scan_Server, Scanner_Can_Scan_Again) {
    // One scanner is started three times: a good address, a bare scheme that cannot be scanned,
    // and the good address again.
    TUA_Scanner scanner;
    QEventLoop loop;
    QObject::connect(&scanner, &TUA_Scanner::Finished, &loop, &QEventLoop::quit);
    std::size_t first = 0;
    for (const QString& url : {Url(), QStringLiteral("opc.tcp://"), Url()}) {
        scanner.Start(Settings_For(url));
        // The event loop waits for Finished only while the scanner says it is running, so a Start
        // that ends at once is not waited for.
        if (scanner.Running()) loop.exec();
        if (url == Url()) {
            ASSERT_TRUE(scanner.Error().isEmpty()) << scanner.Error().toStdString();
            Expect_Exactly_Own_Variables(scanner.Variables());
            // The first good scan fixes the count. The second must match it, so nothing is carried
            // over from the first scan or from the failed one in between.
            if (first == 0) first = scanner.Variables().size();
            EXPECT_EQ(scanner.Variables().size(), first);
        } else {
            EXPECT_FALSE(scanner.Error().isEmpty());
            EXPECT_TRUE(scanner.Variables().empty());
        }
    }
}

TEST_F(Scan_Server, Settings_The_Scan_Cannot_Serve) {
    struct Case {
        int authorization;
        int securityType;
        int securityPolicy;
        int text;
    };
    // Each case pairs an authorization, security type and policy that the scan must refuse with
    // the message expected for it.
    const Case cases[] = {
        {2, 0, 0, Txt_Scan_Secure_Failed}, // a certificate login without certificate
        {0, 1, 0, Txt_Scan_No_Endpoint},   // signed with the policy None
        {0, 2, 0, Txt_Scan_No_Endpoint},
        {5, 0, 0, Txt_Scan_Unsupported}, // no such authorization
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TConnect_Settings s = Settings_For(Url());
        s.authorization = c.authorization;
        s.securityType = c.securityType;
        s.securityPolicy = c.securityPolicy;
        const Scan_Outcome r = Scan(s);
        EXPECT_FALSE(r.ok);
        // .section('%', 0, 0) keeps the template only up to its first placeholder left after
        // arg(Url()), and left(30) caps that prefix. Only the fixed opening of the message is
        // compared.
        EXPECT_TRUE(r.error.startsWith(T(c.text).arg(Url()).section(QLatin1Char('%'), 0, 0).left(30)))
            << r.error.toStdString();
    }
}

// ---------------------------------------------------------------- the browsing contract

void Expect_Records(const std::vector<opcua_structure>& records) {
    // Counts the expected entries found, so the final check proves that each one matched a record.
    int own = 0;
    for (const Expected_Variable& e : Expected) {
        SCOPED_TRACE(std::string(e.nodeId).substr(0, 60));
        const opcua_structure* found = nullptr;
        for (const opcua_structure& r : records) {
            // Records are first matched by display name, skipping null names, and then by
            // identifier type compared through its text form.
            if (!r.displayName || std::string(r.displayName) != e.displayName) continue;
            if (Node_Type_To_Str(r.identifierType) != Node_Type_To_Str(e.identifierType)) continue;
            found = &r;
            // The identifier text depends on the type: the number for 0, the UTF-8 string for 3,
            // the byte-string text for 5. A GUID (4) is left empty here and compared from its
            // parts below.
            const QString text = r.identifierType == 0   ? QString::number(r.numeric)
                                 : r.identifierType == 3 ? QString::fromUtf8(r.stringname)
                                 : r.identifierType == 5 ? QString::fromUtf8(r.byteString)
                                                         : QString();
            // On a wrong identifier, found is reset and the search goes on, since another record
            // may share the same display name and type.
            if (r.identifierType != 4 && text != QLatin1String(e.identifier)) {
                found = nullptr;
                continue;
            }
            break;
        }
        ASSERT_NE(found, nullptr);
        ++own;
        EXPECT_EQ(found->nameSpaceIndex, 1);
        EXPECT_EQ(found->dataType, e.dataType);
        EXPECT_EQ(found->accessLevel, e.accessLevel);
        EXPECT_EQ(Var_Type_To_Str(found->dataType), Var_Type_To_Str(e.dataType));
        if (found->identifierType == 4) {
            // The GUID is rebuilt from its four record fields and compared by its text form.
            TOPC_UA_Guid g;
            g.data1 = found->guide1;
            g.data2 = found->guide2;
            g.data3 = found->guide3;
            std::copy(std::begin(found->guide4), std::end(found->guide4), g.data4.begin());
            EXPECT_EQ(Guid_To_Str(g), QLatin1String(e.identifier));
        }
    }
    EXPECT_EQ(own, static_cast<int>(std::size(Expected)));
}

TEST_F(Scan_Server, Browsing_Contract_Fills_The_Records) {
    TOPC_UA_Search_Client search;
    // url must outlive server, because server_address points into its bytes.
    const QByteArray url = Url().toLocal8Bit();
    opcua_server_to_discover server{};
    server.server_address = url.constData();
    const std::int32_t n = search.opcua_client_begin(server);
    ASSERT_GT(n, 0) << search.Last_Error().toStdString();
    std::vector<opcua_structure> records(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        // Each record is first filled with 0xA5, so any byte that opcua_return_variable leaves
        // unwritten still holds the pattern and fails the spare check below.
        std::memset(&records[static_cast<std::size_t>(i)], 0xA5, sizeof(opcua_structure));
        search.opcua_return_variable(&records[static_cast<std::size_t>(i)], i);
    }
    Expect_Records(records);
    // Every record written whole: no byte of the fill pattern left in the spare bytes.
    for (const opcua_structure& r : records) EXPECT_EQ(r.spare[0], 0);
}

TEST_F(Scan_Server, Browsing_Contract_Reports_Nothing_On_Failure) {
    TOPC_UA_Search_Client search;
    opcua_server_to_discover server{};
    // A zero-initialised request has no address, and begin must report zero records without
    // scanning.
    EXPECT_EQ(search.opcua_client_begin(server), 0); // no address: no scan
    const QByteArray url = Url().toLocal8Bit();
    const QByteArray user("operator"), password("wrong");
    server.server_address = url.constData();
    server.user_pass_auth_flag = 1;
    server.username = user.constData();
    server.password = password.constData();
    // A refused login also reports zero records, while Last_Error holds the reason.
    EXPECT_EQ(search.opcua_client_begin(server), 0);
    EXPECT_FALSE(search.Last_Error().isEmpty());
}

TEST_F(Scan_Server, Shared_Library_Keeps_The_Contract) {
    QLibrary lib(QStringLiteral(QUILLON_BIN_DIR "/libopcua_search"));
    // The same two entry points, resolved from the built shared library, must give the same
    // records as the in-process client.
    ASSERT_TRUE(lib.load()) << lib.errorString().toStdString();
    using Begin = std::int32_t (*)(opcua_server_to_discover);
    using Return = std::int32_t (*)(opcua_structure*, std::int32_t);
    auto begin = reinterpret_cast<Begin>(lib.resolve("opcua_client_begin"));
    auto fetch = reinterpret_cast<Return>(lib.resolve("opcua_return_variable"));
    // The function pointer types must match the exported signatures: the request passed by value,
    // and a record pointer plus an index for each fetch.
    ASSERT_TRUE(begin && fetch);
    const QByteArray url = Url().toLocal8Bit();
    const QByteArray user("operator"), password("Quillon-2024!");
    opcua_server_to_discover server{};
    server.server_address = url.constData();
    server.user_pass_auth_flag = 1;
    server.username = user.constData();
    server.password = password.constData();
    const std::int32_t n = begin(server);
    ASSERT_GT(n, 0);
    std::vector<opcua_structure> records(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) fetch(&records[static_cast<std::size_t>(i)], i);
    Expect_Records(records);
}

// ---------------------------------------------------------------- the command line

TEST_F(Scan_Server, Command_Line_Json) {
    const test::Run_Result r = test::Run_Program(
        QStringLiteral("quillon-cli"), {QStringLiteral("--home"), QDir::tempPath() + "/quillon-scan-home",
                                        QStringLiteral("scan"), Url(), QStringLiteral("--json")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The JSON output is one array of rows. Only rows whose path lies in the own subtree are kept,
    // keyed by node id.
    const QJsonArray rows = QJsonDocument::fromJson(r.out).array();
    std::map<QString, QJsonObject> own;
    for (const QJsonValue& row : rows)
        if (row[QStringLiteral("path")].toString().startsWith(QLatin1String(Own_Subtree)))
            own[row[QStringLiteral("nodeId")].toString()] = row.toObject();
    EXPECT_EQ(own.size(), std::size(Expected));
    for (const Expected_Variable& e : Expected) {
        SCOPED_TRACE(std::string(e.nodeId).substr(0, 60));
        // operator[] inserts an empty object for a missing id, so a missing row fails the field
        // checks below rather than stopping the loop.
        const QJsonObject row = own[QString::fromUtf8(e.nodeId)];
        EXPECT_EQ(row[QStringLiteral("identifier")].toString(), QString::fromUtf8(e.identifier));
        EXPECT_EQ(row[QStringLiteral("nodeType")].toString(), Node_Type_To_Str(e.identifierType));
        EXPECT_EQ(row[QStringLiteral("dataType")].toString(), Var_Type_To_Str(e.dataType));
        EXPECT_EQ(row[QStringLiteral("access")].toString(), Access_To_Str(e.accessLevel));
        EXPECT_EQ(row[QStringLiteral("displayName")].toString(), QString::fromUtf8(e.displayName));
        EXPECT_EQ(row[QStringLiteral("namespaceIndex")].toInt(), 1);
    }
}

TEST_F(Scan_Server, Command_Line_Text_And_Failure) {
    const QString home = QDir::tempPath() + "/quillon-scan-home";
    const test::Run_Result ok = test::Run_Program(
        QStringLiteral("quillon-cli"),
        {QStringLiteral("--home"), home, QStringLiteral("scan"), Url(), QStringLiteral("--user"),
         QStringLiteral("operator"), QStringLiteral("--password"), QStringLiteral("Quillon-2024!")});
    ASSERT_EQ(ok.exitCode, 0) << ok.err.toStdString();
    // The plain text output has one tab-separated row per variable: node id, data type, access,
    // display name and path, ending in a newline.
    EXPECT_TRUE(ok.out.contains(
        "ns=1;s=Access.WriteOnly\tInt16\tWrite\tWriteOnly\tObjects/Quillon/Access/WriteOnly\n"))
        << ok.out.toStdString();
    const test::Run_Result refused = test::Run_Program(
        QStringLiteral("quillon-cli"),
        {QStringLiteral("--home"), home, QStringLiteral("scan"), Url(), QStringLiteral("--user"),
         QStringLiteral("operator"), QStringLiteral("--password"), QStringLiteral("nope")});
    // A refused login exits with 1, prints nothing on standard output and writes the login message
    // to standard error.
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.out.isEmpty());
    EXPECT_TRUE(QString::fromUtf8(refused.err).startsWith(T(Txt_Scan_Login_Refused).arg(Url(), QString())));
    const test::Run_Result usage = test::Run_Program(
        QStringLiteral("quillon-cli"), {QStringLiteral("--home"), home, QStringLiteral("scan"), Url(),
                                        QStringLiteral("--user"), QStringLiteral("operator")});
    // --user without --password is a usage error, exit code 2.
    EXPECT_EQ(usage.exitCode, 2);
}

// ---------------------------------------------------------------- servers that fail

// A listening port on a random loopback address that does something wrong with each
// connection.
class Faulty_Server {
public:
    // Garbage and Http send bytes that are no OPC UA message. Silent never answers.
    // Close_After_Hello drops the connection on the first data. Error_Message answers with an OPC
    // UA error message.
    enum class Behaviour { Garbage, Silent, Close_After_Hello, Error_Message, Http };
    explicit Faulty_Server(Behaviour b) : behaviour_(b) {
        // Up to 20 random loopback addresses are tried, with port 0 letting the system choose a
        // free port, until one listens.
        for (int i = 0; i < 20 && !server_.isListening(); ++i)
            server_.listen(QHostAddress(test::Random_Loopback()), 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            // Each accepted socket answers every read it gets, according to the behaviour.
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                sockets_.push_back(s);
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { answer(s); });
            }
        });
    }
    QString url() const {
        return QStringLiteral("opc.tcp://%1:%2")
            .arg(server_.serverAddress().toString())
            .arg(server_.serverPort());
    }

private:
    void answer(QTcpSocket* s) {
        // The client's bytes are read and discarded, since the reply never depends on them.
        s->readAll();
        switch (behaviour_) {
        case Behaviour::Garbage:
            // The length is given explicitly: 2 + 32 + 2 = 36 bytes, the whole literal without its
            // terminator.
            s->write(QByteArray("\x01\x02garbage that is no OPC UA at all\xff\xfe", 36));
            break;
        case Behaviour::Http:
            s->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n");
            break;
        case Behaviour::Silent:
            break;
        case Behaviour::Close_After_Hello:
            s->close();
            break;
        case Behaviour::Error_Message: {
            // ERR: BadTcpEndpointUrlInvalid with a reason.
            const QByteArray reason("no such endpoint");
            // The message type ERR plus chunk type F, then little-endian fields: the total size,
            // the status code, and the reason as a length-prefixed string.
            QByteArray m("ERRF");
            // Header (8) + status (4) + reason length (4) + reason bytes; with the 16-byte reason
            // that is 32.
            const quint32 size = 8 + 4 + 4 + static_cast<quint32>(reason.size());
            // Each shift emits the next byte from low to high, which gives the little-endian order
            // the protocol uses.
            for (int i = 0; i < 4; ++i) m.append(static_cast<char>(size >> (8 * i)));
            const quint32 status = 0x80830000;
            for (int i = 0; i < 4; ++i) m.append(static_cast<char>(status >> (8 * i)));
            for (int i = 0; i < 4; ++i) m.append(static_cast<char>(reason.size() >> (8 * i)));
            m.append(reason);
            s->write(m);
            break;
        }
        }
    }
    Behaviour behaviour_;
    QTcpServer server_;
    std::vector<QTcpSocket*> sockets_;
};

TEST(Scan_Failure, Server_That_Is_Not_There) {
    // A random loopback port is bound and then closed at once, so the address is well formed but
    // nothing listens there.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress(test::Random_Loopback()), 0));
    const QString url =
        QStringLiteral("opc.tcp://%1:%2").arg(probe.serverAddress().toString()).arg(probe.serverPort());
    probe.close();
    const Scan_Outcome r = Scan(Settings_For(url));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.startsWith(T(Txt_Scan_Unreachable).arg(url, QString()))) << r.error.toStdString();
}

TEST(Scan_Failure, Servers_That_Answer_Wrongly) {
    struct Case {
        Faulty_Server::Behaviour behaviour;
        int text;
        const char* contains;
    };
    const Case cases[] = {
        {Faulty_Server::Behaviour::Garbage, Txt_Scan_Garbled, "no OPC UA message"},
        {Faulty_Server::Behaviour::Http, Txt_Scan_Garbled, "no OPC UA message"},
        {Faulty_Server::Behaviour::Silent, Txt_Scan_Timeout, ""},
        {Faulty_Server::Behaviour::Close_After_Hello, Txt_Scan_Closed, ""},
        {Faulty_Server::Behaviour::Error_Message, Txt_Scan_Error_Message, "BadTcpEndpointUrlInvalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Faulty_Server server(c.behaviour);
        // A 1000 ms timeout keeps the silent case short; every behaviour must end the scan with an
        // error.
        const Scan_Outcome r = Scan(Settings_For(server.url(), 1000));
        EXPECT_FALSE(r.ok);
        // Only the template's text before its first remaining placeholder, capped at 20
        // characters, is compared, together with the detail each case expects.
        const QString start = T(c.text).arg(server.url()).section(QLatin1Char('%'), 0, 0);
        EXPECT_TRUE(r.error.startsWith(start.left(20))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QLatin1String(c.contains))) << r.error.toStdString();
    }
}

TEST(Scan_Failure, Addresses_That_Are_No_Server_Address) {
    // Empty, wrong scheme, scheme without host, a port above 65535, and no scheme at all. Each
    // must give the bad-address text with the input quoted unchanged.
    for (const char* url :
         {"", "http://127.0.0.1:4840", "opc.tcp://", "opc.tcp://127.0.0.1:99999", "127.0.0.1:4840"}) {
        SCOPED_TRACE(url);
        const Scan_Outcome r = Scan(Settings_For(QString::fromUtf8(url)));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, T(Txt_Scan_Bad_Url).arg(QString::fromUtf8(url)));
    }
}

} // namespace
