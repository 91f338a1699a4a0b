/*
 * Tests parsing a device address of four decimal bytes, and the reachability check Send_Ping
 * against a scripted echo client with its own tick counter. Send_Ping sends the address text as
 * echo data to the parsed address, in tries bounded by Ping_Timeout_Ms within a window of
 * Ping_Window_Ms. It stops at the second answered request or when the window ends, and succeeds
 * only if the last request sent was answered. The Ping helper records how many requests were sent,
 * how many ticks passed and how often the idle callback ran.
 */
#include "update/core/Reachability.h"
#include "support/Scripted_Echo_Client.h"

#include <gtest/gtest.h>

using namespace quillon;
using test::Scripted_Echo_Client;
using Answer = Scripted_Echo_Client::Answer;

// A text and the host-order address it parses to, or nullopt when the text is refused.
struct Address_Case {
    const char* text;
    std::optional<quint32> address;
};

class Device_Address_Test : public ::testing::TestWithParam<Address_Case> {};

TEST_P(Device_Address_Test, Parses_Only_Four_Decimal_Bytes) {
    EXPECT_EQ(Parse_Device_Address(QString::fromLatin1(GetParam().text)), GetParam().address)
        << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Device_Address_Test,
    ::testing::Values(Address_Case{"127.0.0.1", 0x7F000001u}, Address_Case{"192.168.2.205", 0xC0A802CDu},
                      Address_Case{"010.0.0.1", 0x0A000001u}, // decimal, never octal
                      Address_Case{"255.255.255.255", 0xFFFFFFFFu}, Address_Case{"0.0.0.0", 0u},
                      Address_Case{"...", std::nullopt}, Address_Case{"1.2.3", std::nullopt},
                      Address_Case{"1.2.3.4.5", std::nullopt}, Address_Case{"256.1.1.1", std::nullopt},
                      Address_Case{"1.2.3.1000", std::nullopt}, Address_Case{"a.b.c.d", std::nullopt},
                      Address_Case{"1.2.3.", std::nullopt}, Address_Case{" 1.2.3.4", std::nullopt},
                      Address_Case{"1.2.3.-4", std::nullopt}, Address_Case{"localhost", std::nullopt},
                      Address_Case{"", std::nullopt}));

namespace {

// Outcome of one Send_Ping: result and ping_res as returned, requests sent, ticks elapsed on the
// scripted clock, and idle callback calls.
struct Ping_Run {
    bool result;
    int ping_res;
    qsizetype requests;
    qint64 elapsed;
    int idleCalls;
};

// ping_res starts at 77 by default, so a test can see whether Send_Ping wrote it. The lambda
// counts calls to the idle callback.
Ping_Run Ping(Scripted_Echo_Client& client, const QString& address = QStringLiteral("10.0.0.5"),
              int start = 77) {
    int ping_res = start;
    int idle = 0;
    const qint64 t0 = client.tick;
    const bool ok = Send_Ping(client, address, ping_res, [&] { ++idle; });
    return {ok, ping_res, client.sent.size(), client.tick - t0, idle};
}

} // namespace

TEST(Send_Ping, Device_That_Answers_At_Once_Needs_Two_Requests) {
    Scripted_Echo_Client client;
    client.after = Answer::Reply;
    const Ping_Run r = Ping(client);
    EXPECT_TRUE(r.result);
    EXPECT_EQ(r.ping_res, Ping_Answered);
    // The first answer does not end the check; a second request is sent and must be answered too.
    EXPECT_EQ(r.requests, 2);
    EXPECT_LT(r.elapsed, 1000);
}

TEST(Send_Ping, Echo_Data_Is_The_Address_Text_And_Target_Is_The_Address) {
    Scripted_Echo_Client client;
    client.after = Answer::Reply;
    Ping(client, QStringLiteral("127.0.0.1"));
    ASSERT_FALSE(client.sent.isEmpty());
    // The echo data is the address text, and the target is its parsed value.
    EXPECT_EQ(client.sent.front(), QByteArray("127.0.0.1"));
    EXPECT_EQ(client.addresses.front(), 0x7F000001u);
}

TEST(Send_Ping, Device_That_Never_Answers_Tries_For_The_Whole_Window) {
    Scripted_Echo_Client client;
    const Ping_Run r = Ping(client);
    EXPECT_FALSE(r.result);
    EXPECT_EQ(r.ping_res, Ping_Not_Answered);
    EXPECT_EQ(Ping_Failure_Text(r.ping_res), 1036);
    // Tries of 400 ms go on while no more than 5000 ms have passed: 13 of them.
    EXPECT_EQ(r.requests, 13);
    // The last try starts at 4800 and ends at 5200, so elapsed passes the window by at most one
    // timeout.
    EXPECT_GT(r.elapsed, Ping_Window_Ms);
    EXPECT_LE(r.elapsed, Ping_Window_Ms + Ping_Timeout_Ms);
    EXPECT_GT(r.idleCalls, 0); // the window is served between the waits
}

TEST(Send_Ping, Device_That_Answers_Only_The_Last_Try_Succeeds) {
    // Twelve silent tries take 4800 ms; the thirteenth is answered late in its 400 ms and
    // closes the window.
    Scripted_Echo_Client client;
    // 350 is within the thirteenth 400 ms try. A single answer succeeds here because the window
    // ends with the last request answered.
    client.answerMs = 350;
    client.script.assign(12, Answer::Silent);
    client.script.push_back(Answer::Reply);
    const Ping_Run r = Ping(client);
    EXPECT_TRUE(r.result);
    EXPECT_EQ(r.ping_res, Ping_Answered);
    EXPECT_EQ(r.requests, 13);
}

TEST(Send_Ping, Success_Needs_The_Last_Request_Answered) {
    // Answered first, silent for the rest of the window: not reachable.
    Scripted_Echo_Client client;
    client.script.push_back(Answer::Reply);
    const Ping_Run r = Ping(client);
    EXPECT_FALSE(r.result);
    EXPECT_EQ(r.ping_res, Ping_Not_Answered);
}

TEST(Send_Ping, Two_Answers_Need_Not_Be_In_A_Row) {
    Scripted_Echo_Client client;
    client.script = {Answer::Reply, Answer::Silent, Answer::Silent, Answer::Reply, Answer::Reply};
    const Ping_Run r = Ping(client);
    EXPECT_TRUE(r.result);
    // Answers to the first and fourth requests end the check after four requests, so the fifth
    // scripted reply is never used.
    EXPECT_EQ(r.requests, 4);
}

TEST(Send_Ping, A_Reply_Without_Data_Counts_As_Not_Answered) {
    Scripted_Echo_Client client;
    client.after = Answer::Empty_Reply;
    const Ping_Run r = Ping(client);
    EXPECT_FALSE(r.result);
    EXPECT_EQ(r.ping_res, Ping_Not_Answered);
}

TEST(Send_Ping, A_Slow_Reply_Within_The_Timeout_Counts) {
    Scripted_Echo_Client client;
    client.after = Answer::Reply;
    // 390 ms lies inside the 400 ms try, so each reply counts.
    client.answerMs = 390;
    EXPECT_TRUE(Ping(client).result);
}

TEST(Send_Ping, A_Reply_After_The_Timeout_Does_Not_Count) {
    Scripted_Echo_Client client;
    client.after = Answer::Reply;
    // 450 ms falls after each try's timeout, so every try looks silent.
    client.answerMs = 450;
    const Ping_Run r = Ping(client);
    EXPECT_FALSE(r.result);
    EXPECT_EQ(r.ping_res, Ping_Not_Answered);
}

TEST(Send_Ping, Unusable_Address_Sends_Nothing_And_Reports_1037) {
    // None of these texts parses, so no request is sent and ping_res is set to Ping_None.
    for (const char* text : {"", "...", "192.168.2.", "300.1.1.1", "a.b.c.d"}) {
        Scripted_Echo_Client client;
        client.after = Answer::Reply;
        const Ping_Run r = Ping(client, QString::fromLatin1(text));
        EXPECT_FALSE(r.result) << text;
        EXPECT_EQ(r.ping_res, Ping_None) << text;
        EXPECT_EQ(r.requests, 0) << text;
        EXPECT_EQ(Ping_Failure_Text(r.ping_res), 1037);
    }
}

TEST(Send_Ping, Client_That_Cannot_Send_Leaves_ping_res_As_It_Was) {
    Scripted_Echo_Client client;
    // Refuse makes the client fail to send.
    client.script = {Answer::Silent, Answer::Refuse};
    const Ping_Run r = Ping(client);
    EXPECT_FALSE(r.result);
    // The first try set it to 2, the refused second one leaves it so.
    EXPECT_EQ(r.ping_res, Ping_Not_Answered);

    Scripted_Echo_Client refusing;
    refusing.after = Answer::Refuse;
    // A refusal on the first try leaves the value Send_Ping set before sending, Ping_None, not the
    // 77 the helper started with.
    const Ping_Run first = Ping(refusing);
    EXPECT_FALSE(first.result);
    EXPECT_EQ(first.ping_res, Ping_None);
    EXPECT_EQ(Ping_Failure_Text(first.ping_res), 1037);
}
