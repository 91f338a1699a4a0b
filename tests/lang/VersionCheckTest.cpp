/*
 * Tests the version check. Conv_Version turns an answer such as "VER. 1.006" into 1006. An answer
 * is compared with this program's version through a scripted HTTP getter, and the network getter
 * is tried against a small local server. Every request goes through a TOperation: Get starts it,
 * its Finished signal ends the wait, and Version_Of reads the answer from it. The last tests cover
 * a cancel, and an operation destroyed before its request ends.
 */
#include "lang/core/Version_Check.h"

#include "shell/core/Operation.h"
#include "support/Scripted_Services.h"

#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quillon;
using quillon::test::Scripted_Http;

namespace {

// Runs a GET to its end.
TVersion_Answer Ask(IHttp_Get& http, const QString& url, TOperation& get) {
    QEventLoop loop;
    // Connected before Get, so a Finished emitted during the call is not missed.
    QObject::connect(&get, &TOperation::Finished, &loop, &QEventLoop::quit);
    http.Get(url, get);
    // A getter that finishes inside Get emits Finished before the loop runs, and exec would then
    // wait for a quit that already passed; checking Is_Finished skips the loop in that case.
    if (!get.Is_Finished()) loop.exec();
    return Version_Of(get);
}
TVersion_Answer Ask(IHttp_Get& http, const QString& url) {
    TOperation get;
    return Ask(http, url, get);
}

// A one-answer HTTP server on 127.0.0.1.
class Local_Http_Server {
public:
    explicit Local_Http_Server(QByteArray response) : m_response(std::move(response)) {
        // Port 0 lets the system choose a free port; base() reads it back for the URL.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            QTcpSocket* s = m_server.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                request += s->readAll();
                // Bytes build up in request until the blank line that ends the headers. Only then
                // is the fixed response sent and the connection closed, so a request split over
                // several reads is still answered once.
                if (!request.contains("\r\n\r\n")) return;
                s->write(m_response);
                s->disconnectFromHost();
            });
        });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    QByteArray request;

private:
    QTcpServer m_server;
    QByteArray m_response;
};

struct Version_Case {
    const char* text;
    int number;
};
struct Answer_Case {
    const char* answer;
    bool newer;
};

} // namespace

class Conv_Version_Test : public ::testing::TestWithParam<Version_Case> {};
TEST_P(Conv_Version_Test, ReadsTheNumber) {
    // The cases show that the "VER. " prefix with one blank is optional but "VER." without the
    // blank is refused, that exactly three digits follow the point, and that trailing text is
    // allowed; a refused text gives -1.
    EXPECT_EQ(Conv_Version(QString::fromLatin1(GetParam().text)), GetParam().number) << GetParam().text;
}
INSTANTIATE_TEST_SUITE_P(Texts, Conv_Version_Test,
                         ::testing::Values(Version_Case{"VER. 1.006", 1006}, Version_Case{"1.005", 1005},
                                           Version_Case{"VER.1.006", -1}, Version_Case{"VER. 1.0", -1},
                                           Version_Case{"", -1}, Version_Case{"VER. a.bcd", -1},
                                           Version_Case{"VER. 2.000 beta", 2000}));

class Check_Version_Test : public ::testing::TestWithParam<Answer_Case> {};
TEST_P(Check_Version_Test, ComparesWithThisProgram) {
    Scripted_Http http;
    http.answer = QString::fromLatin1(GetParam().answer);
    // 1.006 and 1.100 count as newer while 1.005 does not, so this program's version lies from
    // 1.005 up to below 1.006. Blanks around the answer and a trailing CR LF are accepted.
    EXPECT_EQ(Ask(http, Version_Service_Url()) == TVersion_Answer::Newer, GetParam().newer)
        << GetParam().answer;
    // Exactly one request, made to the service path that names this program.
    ASSERT_EQ(http.asked.size(), 1);
    EXPECT_TRUE(http.asked[0].endsWith(QStringLiteral("/home/download/GetversionSW.asp?nomesw=SWKT313")));
}
INSTANTIATE_TEST_SUITE_P(Answers, Check_Version_Test,
                         ::testing::Values(Answer_Case{"VER. 1.006", true}, Answer_Case{"VER. 1.005", false},
                                           Answer_Case{"VER. 1.004", false}, Answer_Case{"VER.1.006", false},
                                           Answer_Case{"ver. 0.000", false}, Answer_Case{"", false},
                                           Answer_Case{"  VER. 1.100 \r\n", true},
                                           Answer_Case{"<html>", false}));

TEST(Network_Http_Get, AsksTheServiceOverHttp) {
    Local_Http_Server server(
        "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: 10\r\n\r\nVER. 1.006");
    TNetwork_Http_Get http(10000);
    EXPECT_EQ(Ask(http, Version_Service_Url(server.base())), TVersion_Answer::Newer);
    // The local server recorded the raw request, so the request line and the Accept header can be
    // checked byte for byte.
    EXPECT_TRUE(server.request.startsWith("GET /home/download/GetversionSW.asp?nomesw=SWKT313 HTTP/1."));
    EXPECT_TRUE(
        server.request.contains("Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"));
}

TEST(Network_Http_Get, ErrorStatusOrNoServerGivesNothing) {
    // A 500 status with a valid-looking body: the body must be ignored, Ok() is false and Result
    // is empty.
    Local_Http_Server server("HTTP/1.0 500 Internal Server Error\r\nContent-Length: 10\r\n\r\nVER. 9.999");
    TNetwork_Http_Get http(10000);
    TOperation failed;
    EXPECT_EQ(Ask(http, Version_Service_Url(server.base()), failed), TVersion_Answer::Failed);
    EXPECT_FALSE(failed.Ok());
    EXPECT_EQ(failed.Result(), QString());
    // A port that was open and then closed refuses the connection, a second way to fail.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const quint16 port = closed.serverPort();
    closed.close();
    EXPECT_EQ(Ask(http, QStringLiteral("http://127.0.0.1:%1/x").arg(port)), TVersion_Answer::Failed);
}

// A service that takes the connection and never answers: a cancel ends the request at once,
// long before its time limit, and the answer counts as none.
TEST(Network_Http_Get, A_Cancel_Ends_A_Request_That_Gets_No_Answer) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    TNetwork_Http_Get http(60000);
    TOperation get;
    // The cancel comes after 100 ms. The 20 s guard finishes the operation only if the cancel did
    // not, and the Result check tells the two outcomes apart.
    QTimer::singleShot(100, &get, &TOperation::Cancel);
    QTimer guard; // the test never hangs on a fault
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &get, [&get] { get.Finish(false, QStringLiteral("guard")); });
    guard.start(20000);
    EXPECT_EQ(Ask(http, QStringLiteral("http://127.0.0.1:%1/v").arg(silent.serverPort()), get),
              TVersion_Answer::Failed);
    EXPECT_TRUE(get.Cancel_Requested());
    EXPECT_NE(get.Result(), QStringLiteral("guard"));
}

// An operation that goes away first takes its request along; nothing reaches it afterwards.
TEST(Network_Http_Get, A_Request_Outlived_By_Its_Operation_Is_Dropped) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    TNetwork_Http_Get http(60000);
    {
        TOperation get;
        // The operation is destroyed at the end of this block while its request is still waiting
        // on the silent server.
        http.Get(QStringLiteral("http://127.0.0.1:%1/v").arg(silent.serverPort()), get);
    }
    QEventLoop loop;
    // Keeps the event loop running for 200 ms, so that any event still pending for the dropped
    // request is delivered after the operation is gone.
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec(); // would crash here if the reply still talked to the operation
    SUCCEED();
}
