// The scan against servers that mean harm: answers of the wrong type, answers that decode to
// far more than they are, floods of chunks for requests nobody made, endless continuation
// points and trees, and a man in the middle who rewrites the logins the server offers. Each
// ends with its message, in bounded memory and in a bounded number of requests.
#include "Hostile_Server.h"
#include "Shared_Server.h"
#include "Test_Server.h"
#include "lang/core/Text_Table.h"
#include "opcua/core/OPC_UA_Search.h"
#include "opcua/core/UA_Pki.h"
#include "opcua/core/UA_Scanner.h"
#include "opcua/core/UA_Security.h"
#include "opcua/core/UA_Texts.h"
#include "opcua/core/UA_Types.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::ua;
using test::Hostile_Server;
using test::Scan;
using test::Scan_Outcome;

namespace {

// Namespace-1 id of the only variable Small_Tree offers; other scripts repeat it so that their
// answers name the same node again.
constexpr std::uint32_t Variable_Id = 1000;
// The password the login tests search for in the raw bytes the server or the proxy received.
constexpr const char* Secret = "Quillon-2024!";

// Every test connects with a 20 000 ms timeout and otherwise default settings.
TConnect_Settings Settings_For(const QString& url) {
    TConnect_Settings s;
    s.url = url;
    s.timeoutMs = 20000;
    return s;
}

TValue Response(const Type& type) {
    TValue r = Make(type);
    r[Header_Field][RSH_Timestamp].i = 1;
    return r;
}

// Builds a forward reference of type Numeric(0, 35) to node `id` in namespace 1. The browse name
// gets namespace 1 and isNull cleared so that it is encoded.
TValue Reference(std::uint32_t id, const std::string& name, TNode_Class nodeClass) {
    TValue ref = Make(ReferenceDescription);
    ref[REF_Type] = TValue::Node(TNode_Id::Numeric(0, 35));
    ref[REF_Forward].i = 1;
    ref[REF_Node].node = TNode_Id::Numeric(1, id);
    ref[REF_Browse_Name].s = name;
    ref[REF_Browse_Name].u = 1;
    ref[REF_Browse_Name].isNull = false;
    ref[REF_Class].i = nodeClass;
    return ref;
}

// An empty `continuation` leaves the continuation field as Make produced it; any other string is
// set as a ByteString.
TValue Browse_Result(std::vector<TValue> references, const std::string& continuation = {}) {
    TValue r = Make(BrowseResult);
    if (!continuation.empty()) r[BR_Continuation] = TValue::Text(TKind::ByteString, continuation);
    r[BR_References].isNull = false;
    r[BR_References].items = std::move(references);
    return r;
}

TValue Browse_Answer(const Type& type, std::vector<TValue> results) {
    TValue r = Response(type);
    r[BRR_Results].isNull = false;
    r[BRR_Results].items = std::move(results);
    return r;
}

// An ordinary small server: one variable below the Objects folder, a Double, read and write.
void Small_Tree(Hostile_Server& server, std::uint32_t id, const TValue& request) {
    if (request.type == &BrowseRequest) {
        std::vector<TValue> results;
        // One result per requested node, in request order: the Objects folder gets the variable,
        // and every other node gets an empty result.
        for (const TValue& d : request[BRQ_Nodes].items)
            results.push_back(d[BD_Node].node == TNode_Id::Numeric(0, id::Objects_Folder)
                                  ? Browse_Result({Reference(Variable_Id, "Temperature", Class_Variable)})
                                  : Browse_Result({}));
        server.Answer(id, Browse_Answer(BrowseResponse, std::move(results)));
    } else if (request.type == &BrowseNextRequest) {
        // Every continuation point gets an empty result and no new point.
        std::vector<TValue> results(request[BNQ_Continuation_Points].items.size(), Browse_Result({}));
        server.Answer(id, Browse_Answer(BrowseNextResponse, std::move(results)));
    } else if (request.type == &ReadRequest) {
        TValue r = Response(ReadResponse);
        r[RDR_Results].isNull = false;
        // One DataValue per requested attribute: a localized display name, a data type node
        // Numeric(0, 11), access level 3, and a default Byte for any other attribute.
        for (const TValue& read : request[RDQ_Nodes].items) {
            TValue inner = TValue::Scalar(TKind::Byte);
            if (read[RV_Attribute].u == Attr_Display_Name)
                inner = TValue::Text(TKind::LocalizedText, "Temperature");
            if (read[RV_Attribute].u == Attr_Data_Type) inner = TValue::Node(TNode_Id::Numeric(0, 11));
            if (read[RV_Attribute].u == Attr_Access_Level) inner.u = 3;
            // The value sits as the single item of a Variant, which sits as the single item of a
            // DataValue.
            TValue variant = TValue::Scalar(TKind::Variant);
            variant.items.push_back(inner);
            TValue dv = TValue::Scalar(TKind::DataValue);
            dv.items.push_back(variant);
            r[RDR_Results].items.push_back(dv);
        }
        server.Answer(id, r);
    }
}

// The start of a message body: the response's encoding id and a good header.
std::string Body_Start(const Type& type) {
    std::string body;
    TEncoder e(body);
    e.Node_Id(TNode_Id::Numeric(0, type.encodingId));
    TValue header = Make(ResponseHeader);
    header[RSH_Timestamp].i = 1;
    e.Structure(ResponseHeader, header);
    return body;
}

void Append_Int32(std::string& body, std::int32_t v) {
    TEncoder(body).Int32(v);
}

// How much more memory the process took at its peak than when the measure began, in MB;
// -1 where the system does not tell.
class Memory_Measure {
public:
    // Resets the peak first, so the starting figure is the current usage and not the peak left by
    // an earlier test.
    Memory_Measure() {
        test::Reset_Peak_Memory();
        m_start = test::Peak_Memory_Kb();
    }
    long Grown_Mb() const {
        const long peak = test::Peak_Memory_Kb();
        // Returns whole MB, rounded down; for example, a peak of 150 000 kB over a start of 50 000
        // kB gives 100 000 / 1024 = 97. It returns -1 if either reading was 0.
        return m_start > 0 && peak > 0 ? (peak - m_start) / 1024 : -1;
    }

private:
    long m_start = 0;
};

// ---------------------------------------------------------------- answers of the wrong type

TEST(Hostile_Server, An_Answer_Of_Another_Type_Ends_The_Scan_With_Its_Message) {
    struct Case {
        const char* what;
        const Type* request;
        const Type* answer;
    };
    const Case cases[] = {
        {"Browse answered by CloseSession", &BrowseRequest, &CloseSessionResponse},
        {"GetEndpoints answered by Browse", &GetEndpointsRequest, &BrowseResponse},
        {"CreateSession answered by CloseSession", &CreateSessionRequest, &CloseSessionResponse},
        {"ActivateSession answered by Read", &ActivateSessionRequest, &ReadResponse},
        {"Read answered by Browse", &ReadRequest, &BrowseResponse},
    };
    // Each case builds a new server whose script answers only the case's request with the wrong
    // type. Because of overrides, session requests also reach the script.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hostile_Server server([&c](Hostile_Server& s, std::uint32_t id, const TValue& request) {
            if (request.type == c.request)
                s.Answer(id, Response(*c.answer));
            else
                Small_Tree(s, id, request);
        });
        server.overrides = {c.request};
        const Scan_Outcome r = Scan(Settings_For(server.url()));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, T(Txt_Scan_Wrong_Answer)
                               .arg(server.url(), QString::fromLatin1(c.request->name),
                                    QString::fromLatin1(c.answer->name)));
        // The wrong answer ends the scan after one try; the request is not sent again.
        EXPECT_EQ(server.Count(*c.request), 1);
    }
}

TEST(Hostile_Server, The_Ordinary_Small_Server_Is_Scanned) {
    Hostile_Server server(Small_Tree);
    const Scan_Outcome r = Scan(Settings_For(server.url()));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(r.variables.size(), 1u);
    EXPECT_EQ(r.variables[0].path, "Objects/Temperature");
    EXPECT_EQ(r.variables[0].dataType, 10); // Double
    EXPECT_TRUE(r.warning.isEmpty()) << r.warning.toStdString();
}

// ---------------------------------------------------------------- decoded size

TEST(Hostile_Server, An_Answer_Decodes_Within_A_Small_Multiple_Of_Its_Size) {
    constexpr std::int32_t Count = 1'000'000;
    struct Case {
        const char* what;
        std::string body;
        bool ok;
    };
    // A million results of three bytes each: a DataValue with a Boolean.
    std::string smallValues = Body_Start(ReadResponse);
    // About 3 MB of results follow the count; this case expects the scan to fail with a "decodes
    // to more than" message.
    Append_Int32(smallValues, Count);
    for (std::int32_t i = 0; i < Count; ++i) smallValues += std::string("\x01\x01\x01", 3);
    Append_Int32(smallValues, -1);
    // Three results, the first an array of a million Booleans.
    std::string oneArray = Body_Start(ReadResponse);
    Append_Int32(oneArray, 3);
    oneArray += std::string("\x01\x81", 2);
    Append_Int32(oneArray, Count);
    // About 1 MB of array content; unlike the first case, this answer must be accepted.
    oneArray += std::string(static_cast<std::size_t>(Count), '\x01');
    oneArray += std::string("\x00\x00", 2);
    Append_Int32(oneArray, -1);
    const Case cases[] = {
        {"a million small values", smallValues, false},
        {"an array of a million Booleans", oneArray, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hostile_Server server([&c](Hostile_Server& s, std::uint32_t id, const TValue& request) {
            if (request.type == &ReadRequest)
                s.Answer_Body(id, c.body);
            else
                Small_Tree(s, id, request);
        });
        // The measure starts after the server exists, so only the scan's growth counts.
        const Memory_Measure memory;
        const Scan_Outcome r = Scan(Settings_For(server.url()));
        EXPECT_EQ(r.ok, c.ok) << r.error.toStdString();
        if (!c.ok) {
            // Compares only the first 20 characters of the garbled message built with an empty
            // detail; the detail is checked separately below.
            EXPECT_TRUE(r.error.startsWith(T(Txt_Scan_Garbled).arg(server.url(), QString()).left(20)));
            EXPECT_TRUE(r.error.contains(QLatin1String("decodes to more than"))) << r.error.toStdString();
        }
        const long grown = memory.Grown_Mb();
        // The memory check is skipped when Grown_Mb returns -1, as under a sanitizer or without
        // /proc.
        if (grown >= 0) {
            EXPECT_LT(grown, 100) << "MB for an answer of " << c.body.size() / 1000000 << " MB";
        }
    }
}

// ---------------------------------------------------------------- chunks nobody asked for

TEST(Hostile_Server, Chunks_For_Requests_Nobody_Made_Are_Not_Kept) {
    constexpr int Flood = 3000; // 60 KB each: 180 MB, more than any answer may hold
    Hostile_Server server([](Hostile_Server& s, std::uint32_t id, const TValue& request) {
        if (request.type != &BrowseRequest) {
            Small_Tree(s, id, request);
            return;
        }
        // The request is copied because the stream lambda runs long after this script call
        // returns.
        const TValue browse = request;
        s.Stream([n = 0, id, browse](Hostile_Server& s2) mutable {
            if (n < Flood) {
                // Request ids from 1 000 000 upward are each used once, so no chunk belongs to a
                // request the client made. All of them are 'C', so none completes.
                s2.Chunk(1'000'000u + static_cast<std::uint32_t>(n++), 'C', std::string(60'000, 'x'));
                return true;
            }
            // After the flood, the real Browse answer goes out and the stream ends.
            Small_Tree(s2, id, browse);
            return false;
        });
    });
    const Memory_Measure memory;
    const Scan_Outcome r = Scan(Settings_For(server.url()));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.variables.size(), 1u);
    const long grown = memory.Grown_Mb();
    if (grown >= 0) {
        // The flood totals about 180 MB, so growth under 64 MB shows the chunks were not all kept.
        EXPECT_LT(grown, 64);
    }
}

// ---------------------------------------------------------------- no end of its own

TEST(Hostile_Server, Continuation_Points_Without_New_Nodes_End_Their_Branch) {
    int rounds = 0;
    Hostile_Server server([&rounds](Hostile_Server& s, std::uint32_t id, const TValue& request) {
        // Every answer hands out another continuation point and repeats the one variable.
        const bool next = request.type == &BrowseNextRequest;
        if (request.type != &BrowseRequest && !next) {
            Small_Tree(s, id, request);
            return;
        }
        const std::size_t n =
            next ? request[BNQ_Continuation_Points].items.size() : request[BRQ_Nodes].items.size();
        std::vector<TValue> results;
        for (std::size_t i = 0; i < n; ++i)
            results.push_back(Browse_Result({Reference(Variable_Id, "Temperature", Class_Variable)},
                                            "cp" + std::to_string(++rounds)));
        s.Answer(id, Browse_Answer(next ? BrowseNextResponse : BrowseResponse, std::move(results)));
    });
    const Scan_Outcome r = Scan(Settings_For(server.url()));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.variables.size(), 1u);
    // Bounds the BrowseNext rounds to twice the scan's maxFruitless limit.
    EXPECT_LE(server.Count(BrowseNextRequest), 2 * TScan_Limits().maxFruitless);
    EXPECT_TRUE(r.warning.startsWith(T(Txt_Scan_Stopped_Early).arg(server.url(), QString()).left(20)));
    // The warning must name Objects as the first place where browsing stopped early.
    EXPECT_TRUE(r.warning.contains(QLatin1String("(the first at Objects)"))) << r.warning.toStdString();
}

TEST(Hostile_Server, An_Endless_Tree_Ends_At_The_Limits) {
    struct Case {
        const char* what;
        int children;        // new objects below every node
        std::uint32_t nodes; // the scan's limits
        std::size_t texts;
        std::size_t nameBytes; // of each object's browse name
        const char* says;
    };
    // In the third case each name is 5000 bytes against a 64 KiB text limit, so at most about 13
    // such names (65 536 / 5 000) fit before text runs out.
    const Case cases[] = {
        {"wide: new children everywhere", 3, 2000, 256u << 20, 6,
         "the limit of 2000 nodes was reached at Objects/"},
        {"deep: one child below each", 1, 250'000, 256u << 20, 6, "branches were not followed to their end"},
        {"long names: more text than is kept", 3, 250'000, 64u << 10, 5000,
         "branches were not followed to their end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        constexpr std::uint32_t First_Variable = 50'000'000; // variables have no children here
        // Ids count up from 2000 across all answers, so every answer brings nodes never seen
        // before.
        std::uint32_t next = 2000;
        Hostile_Server server([&c, &next](Hostile_Server& s, std::uint32_t id, const TValue& request) {
            if (request.type != &BrowseRequest) {
                Small_Tree(s, id, request);
                return;
            }
            std::vector<TValue> results;
            for (const TValue& d : request[BRQ_Nodes].items) {
                std::vector<TValue> refs;
                // Ids below First_Variable are objects and get `children` new objects plus one
                // variable; ids from First_Variable up are variables and get nothing.
                if (d[BD_Node].node.numeric < First_Variable) {
                    for (int k = 0; k < c.children; ++k)
                        refs.push_back(Reference(++next, std::string(c.nameBytes, 'F'), Class_Object));
                    // The variable's id is First_Variable plus the shared counter, which keeps it
                    // above the object range and distinct from every other id.
                    refs.push_back(Reference(First_Variable + ++next, "Value", Class_Variable));
                }
                results.push_back(Browse_Result(std::move(refs)));
            }
            s.Answer(id, Browse_Answer(BrowseResponse, std::move(results)));
        });
        TScan_Limits limits;
        limits.maxNodes = c.nodes;
        limits.maxTextBytes = c.texts;
        const Scan_Outcome r = Scan(Settings_For(server.url()), limits);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_FALSE(r.variables.empty());
        EXPECT_LE(r.variables.size(), c.nodes);
        EXPECT_TRUE(r.warning.contains(QLatin1String(c.says))) << r.warning.toStdString();
        // The scan must never send more Browse requests than its node limit.
        EXPECT_LE(server.Count(BrowseRequest), static_cast<int>(c.nodes));
    }
}

// ---------------------------------------------------------------- the password

TEST(Hostile_Server, A_Password_Never_Travels_Unencrypted) {
    // Both an explicit None policy and no policy at all must count as a plain-text password.
    for (const std::string& policy : {std::string(Policy_None_Uri), std::string()}) {
        SCOPED_TRACE(policy);
        Hostile_Server server(Small_Tree);
        server.userTokenPolicy = policy;
        TConnect_Settings s = Settings_For(server.url());
        s.authorization = 1;
        s.userName = QStringLiteral("operator");
        s.password = QString::fromLatin1(Secret);
        const Scan_Outcome r = Scan(s);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, T(Txt_Scan_Password_Plain).arg(server.url()));
        // The password must not appear anywhere in the bytes the client sent.
        EXPECT_EQ(server.Received().find(Secret), std::string::npos);
        // The client must stop before ActivateSession, the request that would carry the password.
        EXPECT_EQ(server.Count(ActivateSessionRequest), 0);
        // The session the server made is closed at once, not left to time out.
        EXPECT_TRUE(QTest::qWaitFor([&server] { return server.Count(CloseSessionRequest) == 1; }, 10000));
    }
}

TEST(Hostile_Server, Logins_Rewritten_Between_Client_And_Server_Are_Noticed) {
    if (test::Shared_Server().url().isEmpty()) GTEST_FAIL() << test::Shared_Server().error().toStdString();
    test::Token_Rewriting_Proxy proxy(test::Shared_Server().url());
    QTemporaryDir home;
    // Accepts any server certificate once, so the scan gets as far as the login.
    struct Trust_All final : ITrust_Decision {
        TTrust_Answer Decide(const TServer_Check&) override { return TTrust_Answer::Once; }
    } trust;
    TConnect_Settings s = Settings_For(proxy.url());
    s.securityType = 1; // signed, not encrypted: the password's own encryption is all it has
    s.securityPolicy = 3;
    s.authorization = 1;
    s.userName = QStringLiteral("operator");
    s.password = QString::fromLatin1(Secret);
    s.pkiFolder = Pki_Folder(home.path());
    s.trust = &trust;
    const Scan_Outcome r = Scan(s);
    // Checks that the proxy really changed a login, so the failure below cannot come from
    // something else.
    EXPECT_GT(proxy.Rewritten(), 0);
    EXPECT_FALSE(r.ok);
    // Only the first 40 characters are compared: the part of the message built from the proxy URL
    // with an empty detail.
    EXPECT_TRUE(r.error.startsWith(T(Txt_Scan_Endpoints_Differ).arg(proxy.url(), QString()).left(40)))
        << r.error.toStdString();
    // Even with the rewritten offer, the password must not reach the proxy.
    EXPECT_EQ(proxy.Received().find(Secret), std::string::npos);
}

} // namespace

namespace {

// quillon-cli run while this process's event loop serves the hostile server.
struct Cli_Result {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};
// Runs the CLI with a fresh --home directory and spins this thread's event loop, so the in-process
// server can answer while the test waits. It gives up after 60 s and kills a process that is still
// running.
Cli_Result Run_Cli(const QStringList& args) {
    QTemporaryDir home;
    QProcess p;
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    p.start(QStringLiteral(QUILLON_BIN_DIR "/quillon-cli"), QStringList{"--home", home.path()} + args);
    if (p.waitForStarted(10000)) loop.exec();
    if (p.state() != QProcess::NotRunning) p.kill();
    p.waitForFinished(5000);
    // A crash or a kill yields exit code -1.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// A server whose texts would forge rows and move the terminal: a line break, an escape
// sequence and a NUL in the display name, and a string node id that is no UTF-8.
void Forging_Tree(Hostile_Server& server, std::uint32_t id, const TValue& request) {
    if (request.type == &BrowseRequest) {
        std::vector<TValue> results;
        for (const TValue& d : request[BRQ_Nodes].items) {
            std::vector<TValue> refs;
            if (d[BD_Node].node == TNode_Id::Numeric(0, id::Objects_Folder)) {
                // The explicit length of 22 keeps the embedded characters. The node id is then
                // replaced with a string id, because Reference always builds numeric ids.
                TValue ref = Reference(0, std::string("Forged\nns=9;i=1\tDouble", 22), Class_Variable);
                ref[REF_Node].node = TNode_Id{1, TId_Type::String, 0, std::string("bad\xff\x1b[2J", 8), {}};
                refs.push_back(ref);
            }
            results.push_back(Browse_Result(std::move(refs)));
        }
        server.Answer(id, Browse_Answer(BrowseResponse, std::move(results)));
        return;
    }
    if (request.type == &ReadRequest) {
        TValue r = Response(ReadResponse);
        r[RDR_Results].isNull = false;
        for (const TValue& read : request[RDQ_Nodes].items) {
            TValue inner = TValue::Scalar(TKind::Byte);
            if (read[RV_Attribute].u == Attr_Display_Name)
                inner = TValue::Text(TKind::LocalizedText, std::string("Line\nbreak\x1b[31m\0end", 19));
            if (read[RV_Attribute].u == Attr_Data_Type) inner = TValue::Node(TNode_Id::Numeric(0, 11));
            if (read[RV_Attribute].u == Attr_Access_Level) inner.u = 1;
            TValue variant = TValue::Scalar(TKind::Variant);
            variant.items.push_back(inner);
            TValue dv = TValue::Scalar(TKind::DataValue);
            dv.items.push_back(variant);
            r[RDR_Results].items.push_back(dv);
        }
        server.Answer(id, r);
        return;
    }
    Small_Tree(server, id, request);
}

TEST(Hostile_Server, Text_Output_Escapes_What_Would_Forge_Rows_Or_Move_The_Terminal) {
    Hostile_Server server(Forging_Tree);
    const Cli_Result r = Run_Cli({"scan", server.url()});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QList<QByteArray> lines = r.out.split('\n');
    ASSERT_EQ(lines.size(), 2) << r.out.toStdString(); // one row and the end of the last line
    // Control characters and the invalid identifier byte come out as \xNN escapes, so the whole
    // row stays one line of tab-separated fields.
    EXPECT_EQ(lines[0], QByteArray("ns=1;s=bad\\xFF\\x1B[2J\tDouble\tRead\tLine\\x0Abreak\\x1B[31m\\x00end\t"
                                   "Objects/Forged\\x0Ans=9;i=1\\x09Double"));
    // No byte below 0x20 other than newline and tab reaches the text output.
    for (const char c : r.out) EXPECT_TRUE(c == '\n' || c == '\t' || static_cast<unsigned char>(c) >= 0x20);
    // The JSON keeps every character (escaped by JSON) and gives the bytes of the identifier.
    const Cli_Result json = Run_Cli({"scan", server.url(), "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonObject row = QJsonDocument::fromJson(json.out).array().at(0).toObject();
    // The identifier keeps \xFF as escaped text but the ESC as a real character, and
    // identifierEscaped flags it.
    EXPECT_EQ(row.value("identifier").toString(), QStringLiteral("bad\\xFF\x1b[2J"));
    EXPECT_TRUE(row.value("identifierEscaped").toBool());
    EXPECT_EQ(row.value("displayName").toString(), QString::fromUtf8("Line\nbreak\x1b[31m\0end", 19));
}

TEST(Hostile_Server, Scan_Limit_On_The_Command_Line_And_In_The_Library) {
    std::uint32_t next = 2000;
    Hostile_Server server([&next](Hostile_Server& s, std::uint32_t id, const TValue& request) {
        if (request.type != &BrowseRequest) {
            Small_Tree(s, id, request);
            return;
        }
        std::vector<TValue> results;
        for (std::size_t i = 0; i < request[BRQ_Nodes].items.size(); ++i)
            results.push_back(Browse_Result({Reference(++next, "Folder", Class_Object),
                                             Reference(++next, "Folder", Class_Object),
                                             Reference(Variable_Id, "Temperature", Class_Variable)}));
        s.Answer(id, Browse_Answer(BrowseResponse, std::move(results)));
    });
    // Each Browse result adds two new folders, so the tree never ends and only the limit of 50
    // stops the scan.
    const Cli_Result r = Run_Cli({"scan", server.url(), "--max-nodes", "50"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Exactly one variable row is printed; the limit is reported on stderr while the exit code
    // stays 0.
    EXPECT_EQ(r.out.count('\n'), 1) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains("the limit of 50 nodes was reached at Objects/Folder/"))
        << r.err.toStdString();
    // Zero, negative and non-numeric limits are usage errors with exit code 2.
    for (const char* bad : {"0", "-3", "many"})
        EXPECT_EQ(Run_Cli({"scan", server.url(), "--max-nodes", bad}).exitCode, 2) << bad;

    TOPC_UA_Search_Client search;
    search.limits.maxNodes = 50;
    const QByteArray url = server.url().toUtf8();
    opcua_server_to_discover record{};
    record.server_address = url.constData();
    // Through the library, status 1 follows a scan cut short with a warning that names the limit.
    EXPECT_EQ(search.opcua_client_begin(record), 1);
    EXPECT_EQ(search.opcua_client_status(), 1);
    EXPECT_TRUE(search.Last_Warning().contains(QLatin1String("50"))) << search.Last_Warning().toStdString();
    Hostile_Server small(Small_Tree);
    const QByteArray smallUrl = small.url().toUtf8();
    record.server_address = smallUrl.constData();
    EXPECT_EQ(search.opcua_client_begin(record), 1);
    // A complete scan of the small server gives status 0.
    EXPECT_EQ(search.opcua_client_status(), 0);
    const QByteArray nobody = "opc.tcp://nothing:0";
    record.server_address = nobody.constData();
    // An unreachable address makes begin return 0 and status -1.
    EXPECT_EQ(search.opcua_client_begin(record), 0);
    EXPECT_EQ(search.opcua_client_status(), -1);
}

TEST(Scan_Text, Escaped_Text_Reads_Back_To_Its_Bytes) {
    struct Case {
        std::string bytes;
        bool controls;
        const char* shown;
    };
    // Invalid UTF-8 (a lone lead byte, a surrogate, an overlong form) is escaped byte by byte even
    // with controls off, and a backslash is doubled so the text reads back unambiguously. With
    // controls on, the two-byte C1 character is escaped as its bytes.
    const Case cases[] = {
        {"Plain \xc3\xa4 text", true, "Plain \xc3\xa4 text"},
        {"a\\b", false, "a\\\\b"},
        {std::string("nul\0tab\tcr\r", 11), true, "nul\\x00tab\\x09cr\\x0D"},
        {"\x1b[2J\x7f", true, "\\x1B[2J\\x7F"},
        {"c1 \xc2\x85 next line", true, "c1 \\xC2\\x85 next line"},
        {"bad \xff \xc3 \xed\xa0\x80 \xe0\x80\x80", false, "bad \\xFF \\xC3 \\xED\\xA0\\x80 \\xE0\\x80\\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(Escaped_Text(c.bytes, c.controls), QString::fromUtf8(c.shown));
    }
    EXPECT_TRUE(Is_Utf8("Plain \xc3\xa4"));
    EXPECT_FALSE(Is_Utf8("bad \xff"));
    EXPECT_FALSE(Is_Utf8("\xed\xa0\x80")); // a surrogate
}

} // namespace
