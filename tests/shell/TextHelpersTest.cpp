/*
 * Checks the text helpers against fixed inputs. Split_IP_Address accepts four dotted parts from 0
 * to 255, with blanks around the whole text or around parts, and hands back the parts trimmed.
 * Get_COM_Ports keeps a candidate that exists even while another descriptor holds it exclusively,
 * and drops one that does not exist. The number helpers read either decimal separator, and
 * Check_KNX_Address accepts or refuses addresses written with slashes, with dots or as a plain
 * number.
 */
#include "shell/core/Text_Helpers.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace quillon;

namespace {
struct Ip_Case {
    const char* text;
    bool valid;
};
} // namespace

class Split_Ip : public ::testing::TestWithParam<Ip_Case> {};

TEST_P(Split_Ip, Accepts) {
    QString a, b, c, d;
    EXPECT_EQ(Split_IP_Address(QString::fromLatin1(GetParam().text), a, b, c, d), GetParam().valid)
        << GetParam().text;
}

// Blanks around the whole text or around a part are accepted. Three or five parts, 256, letters,
// an empty part and a sign are refused.
INSTANTIATE_TEST_SUITE_P(Addresses, Split_Ip,
                         ::testing::Values(Ip_Case{" 192.168.2.205 ", true}, Ip_Case{"10. 0 .0.1", true},
                                           Ip_Case{"0.0.0.0", true}, Ip_Case{"255.255.255.255", true},
                                           Ip_Case{"192.168.2", false}, Ip_Case{"1.2.3.4.5", false},
                                           Ip_Case{"256.1.1.1", false}, Ip_Case{"a.b.c.d", false},
                                           Ip_Case{"1.2.3.", false}, Ip_Case{"-1.2.3.4", false},
                                           Ip_Case{"", false}, Ip_Case{"1..2.3", false}));

TEST(Split_IP_Address, GivesTrimmedParts) {
    QString a, b, c, d;
    ASSERT_TRUE(Split_IP_Address(QStringLiteral("10. 0 .7.1"), a, b, c, d));
    EXPECT_EQ((QStringList{a, b, c, d}), (QStringList{"10", "0", "7", "1"}));
    EXPECT_FALSE(Split_IP_Address(QStringLiteral("9.8"), a, b, c, d));
    EXPECT_EQ(a, QStringLiteral("9")); // found before the failure
}

TEST(Get_COM_Ports, ListsAPortThatAnotherProgramHoldsOpen) {
    // A pseudo terminal stands in for a serial port; its slave side is held open exclusively.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) GTEST_SKIP() << "this machine offers no pseudo terminals";
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const QString slave = QString::fromLatin1(ptsname(master));
    // The slave is opened before TIOCEXCL, which makes later opens of it fail for ordinary users,
    // so the port looks busy.
    const int holder = ::open(slave.toLatin1().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(ioctl(holder, TIOCEXCL), 0);
    // The existing but busy terminal is expected to be kept and the path that does not exist to be
    // dropped.
    const QStringList ports = Get_COM_Ports({slave, QStringLiteral("/dev/nonexistent-port")});
    EXPECT_EQ(ports, QStringList{slave});
    ::close(holder);
    ::close(master);
}

TEST(Get_Protocol_Names, NamesBothSidesOfThisVariant) {
    QString a, b;
    EXPECT_EQ(Get_Protocol_Names(a, b), 2);
    EXPECT_EQ(a, QStringLiteral("OCP UA Client"));
    EXPECT_EQ(b, QStringLiteral("MQTT"));
}

TEST(Other_Variant_Helpers, RealsDotsAndKnxAddresses) {
    double v = 0;
    // Either separator is read whichever one is passed: 1,5 with a dot and 2.25 with a comma.
    EXPECT_TRUE(Str_To_Real(QStringLiteral("1,5"), QLatin1Char('.'), v));
    EXPECT_DOUBLE_EQ(v, 1.5);
    EXPECT_TRUE(Str_To_Real(QStringLiteral("2.25"), QLatin1Char(','), v));
    EXPECT_DOUBLE_EQ(v, 2.25);
    EXPECT_FALSE(Str_To_Real(QStringLiteral("x"), QLatin1Char('.'), v));
    EXPECT_DOUBLE_EQ(v, 1.0);
    EXPECT_TRUE(Has_No_Dot(QStringLiteral("12")));
    EXPECT_FALSE(Has_No_Dot(QStringLiteral("1.2")));
    // A result of 0 accepts the address and 1 refuses it.
    EXPECT_EQ(Check_KNX_Address(QStringLiteral("31/7/255"), true, true), 0);
    EXPECT_EQ(Check_KNX_Address(QStringLiteral("31/2047"), true, false), 0);
    EXPECT_EQ(Check_KNX_Address(QStringLiteral("0/0/0"), true, true), 1);
    EXPECT_EQ(Check_KNX_Address(QStringLiteral("32/0/1"), true, true), 1);
    EXPECT_EQ(Check_KNX_Address(QStringLiteral("15.15.255"), false, false), 0);
    EXPECT_EQ(Check_KNX_Address(QStringLiteral("16.1.1"), false, false), 1);
    EXPECT_EQ(Check_KNX_Address(QStringLiteral("65535"), false, false), 0);
    EXPECT_EQ(Check_KNX_Address(QStringLiteral("0"), true, false), 1);
    // Either separator satisfies the check, so it holds whatever the machine returns.
    const QChar sep = Get_Decimal_Separator();
    EXPECT_TRUE(sep == QLatin1Char(',') || sep == QLatin1Char('.'));
}
