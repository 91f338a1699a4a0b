// The real ICMP echo client, against 127.0.0.1 only.
#include "update/core/Echo_Client.h"
#include "update/core/Reachability.h"

#include <QtEndian>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace quillon;

namespace {

constexpr quint32 Loopback = 0x7F000001u;

// Opens and closes an ICMP socket of the given type to learn whether this system allows it, so
// tests can skip instead of failing.
bool Can_Open(int type) {
    const int fd = ::socket(AF_INET, type, IPPROTO_ICMP);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// An echo reply as a raw socket sees it: IPv4 header, then the ICMP message.
QByteArray With_Ip_Header(const QByteArray& icmp) {
    // A 20-byte IPv4 header with only the first byte set: version 4 and a header length of five
    // 32-bit words.
    QByteArray ip(20, '\0');
    ip[0] = char(0x45);
    return ip + icmp;
}

// Builds a request with the given identifier, sequence and data, then replaces only the type byte,
// which gives an echo reply or another ICMP message with the same fields.
QByteArray Reply_Of(quint16 ident, quint16 seq, const QByteArray& data, quint8 type = icmp::Echo_Reply) {
    QByteArray p = icmp::Build_Echo_Request(ident, seq, data);
    p[0] = char(type);
    return p;
}

} // namespace

TEST(Icmp, Checksum_Of_A_Built_Request_Verifies_To_Zero) {
    const QByteArray p = icmp::Build_Echo_Request(0x1234, 7, QByteArray("127.0.0.1"));
    EXPECT_EQ(uchar(p[0]), 8);
    // Checksumming a packet that already holds its own checksum gives zero.
    EXPECT_EQ(icmp::Checksum(p), 0);
    // The identifier sits at bytes 4–5 and the sequence at 6–7, both big-endian, and the echo data
    // starts at byte 8.
    EXPECT_EQ(qFromBigEndian<quint16>(p.constData() + 4), 0x1234);
    EXPECT_EQ(qFromBigEndian<quint16>(p.constData() + 6), 7);
    EXPECT_EQ(p.mid(8), QByteArray("127.0.0.1"));
}

struct Match_Case {
    const char* name;
    QByteArray packet;
    bool raw;
    quint32 source;
    int expected;
};

class Match_Test : public ::testing::TestWithParam<Match_Case> {};

TEST_P(Match_Test, Only_The_Echo_Reply_To_The_Request_Counts) {
    const Match_Case& c = GetParam();
    EXPECT_EQ(
        icmp::Match_Echo_Reply(c.packet, c.raw, c.source, Loopback, true, 0x1234, 9, QByteArray("10.0.0.5")),
        c.expected)
        << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Packets, Match_Test,
    ::testing::Values(Match_Case{"reply", Reply_Of(0x1234, 9, "10.0.0.5"), false, Loopback, 8},
                      Match_Case{"reply behind an IP header", With_Ip_Header(Reply_Of(0x1234, 9, "10.0.0.5")),
                                 true, Loopback, 8},
                      Match_Case{"destination unreachable", Reply_Of(0x1234, 9, "10.0.0.5", 3), false,
                                 Loopback, -1},
                      Match_Case{"time exceeded", Reply_Of(0x1234, 9, "10.0.0.5", 11), false, Loopback, -1},
                      Match_Case{"our own request", Reply_Of(0x1234, 9, "10.0.0.5", 8), false, Loopback, -1},
                      Match_Case{"other identifier", Reply_Of(0x4321, 9, "10.0.0.5"), false, Loopback, -1},
                      Match_Case{"other sequence", Reply_Of(0x1234, 8, "10.0.0.5"), false, Loopback, -1},
                      Match_Case{"other data", Reply_Of(0x1234, 9, "10.0.0.6"), false, Loopback, -1},
                      Match_Case{"other host", Reply_Of(0x1234, 9, "10.0.0.5"), false, 0x7F000002u, -1},
                      Match_Case{"truncated", QByteArray("\0\0\0", 3), false, Loopback, -1},
                      Match_Case{"raw without header", QByteArray(10, '\0'), true, Loopback, -1}));

TEST(Icmp_Echo_Client, Loopback_Answers) {
    // Skips when neither socket kind may be opened, since then no ping can be sent.
    if (!Can_Open(SOCK_DGRAM) && !Can_Open(SOCK_RAW)) GTEST_SKIP() << "no ICMP socket on this system";
    TIcmp_Echo_Client client;
    int ping_res = 0;
    EXPECT_TRUE(Send_Ping(client, QStringLiteral("127.0.0.1"), ping_res));
    EXPECT_EQ(ping_res, Ping_Answered);
    // Once the client has used a socket, it no longer reports Automatic but the kind it chose.
    EXPECT_NE(client.Kind_In_Use(), TIcmp_Echo_Client::TSocket_Kind::Automatic);
}

class Socket_Kind_Test : public ::testing::TestWithParam<TIcmp_Echo_Client::TSocket_Kind> {};

TEST_P(Socket_Kind_Test, Each_Kind_Gets_The_Reply_With_Its_Data) {
    const auto kind = GetParam();
    if (!Can_Open(kind == TIcmp_Echo_Client::TSocket_Kind::Raw ? SOCK_RAW : SOCK_DGRAM))
        GTEST_SKIP() << "this kind of ICMP socket is not allowed here";
    TIcmp_Echo_Client client(kind);
    QString error;
    ASSERT_TRUE(client.Send_Request(Loopback, QByteArray("127.0.0.1"), &error)) << error.toStdString();
    TEcho_Poll poll;
    for (int i = 0; i < 200 && poll.status == TEcho_Status::Pending; ++i) poll = client.Poll_Reply(10);
    EXPECT_EQ(poll.status, TEcho_Status::Answered);
    EXPECT_EQ(poll.bytes, 9);
    EXPECT_EQ(client.Kind_In_Use(), kind);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Socket_Kind_Test,
                         ::testing::Values(TIcmp_Echo_Client::TSocket_Kind::Datagram,
                                           TIcmp_Echo_Client::TSocket_Kind::Raw));

TEST(Icmp_Echo_Client, No_Socket_At_All_Is_A_Failure_To_Send) {
    if (Can_Open(SOCK_DGRAM)) GTEST_SKIP() << "datagram ICMP sockets are allowed here";
    // Only the datagram kind, which this system refuses: the request cannot be sent.
    TIcmp_Echo_Client client(TIcmp_Echo_Client::TSocket_Kind::Datagram);
    QString error;
    EXPECT_FALSE(client.Send_Request(Loopback, QByteArray("x"), &error));
    EXPECT_FALSE(error.isEmpty());
    int ping_res = 0;
    EXPECT_FALSE(Send_Ping(client, QStringLiteral("127.0.0.1"), ping_res));
    // A failed send maps to text 1037, the same text as an unusable address.
    EXPECT_EQ(Ping_Failure_Text(ping_res), 1037);
}
