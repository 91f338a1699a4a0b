// Bank 1: the communication-parameter block read from ParGen.xml.
#include "Image_Test_Util.h"

#include "image/core/Image_Layout.h"
#include "image/core/Par_Gen_Block.h"
#include "params/core/ParGen_Table.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <cctype>

using namespace quillon;
using namespace quillon::test;

namespace {

// A literal with its embedded zero bytes (without the compiler's terminator).
template <std::size_t N> QByteArray Lit(const char (&s)[N]) {
    // Drops only the last array element, the literal's terminator, so zero bytes written inside
    // the literal stay in the QByteArray; built from a plain const char* the bytes would stop at
    // the first embedded zero.
    return QByteArray(s, N - 1);
}

// Four address octets as single bytes in the order given, which is how the bank lays out an
// address: Ip(192, 168, 0, 10) gives the bytes c0 a8 00 0a.
QByteArray Ip(int a, int b, int c, int d) {
    return Bytes().u8(a).u8(b).u8(c).u8(d);
}
// Patterns the cases compare against: all four octets zero, and all four 255.
const QByteArray Ip_Zero = Ip(0, 0, 0, 0);
const QByteArray Ip_Ones = Ip(255, 255, 255, 255);

// Every element of ParGen.xml present with an empty text.
Key_Values All_Keys_Empty() {
    Key_Values kv;
    // One entry per parameter in the ParGen table, each with empty text, so the file names every
    // element but gives no value; the first case expects the same defaults that a missing key
    // gives.
    for (const pargen::TParGen_Param& p : pargen::ParGen_Params()) kv.push_back({p.element, QString()});
    return kv;
}

// A fresh Project per call, so no case sees another case's files; only the bank1 bytes of the
// build are returned.
QByteArray Bank1(const Key_Values& keys) {
    Project p;
    p.write("ParGen.xml", Par_Gen_Xml(keys));
    return p.build().bank1;
}

// One expected run: the bank is compared only over bytes.size() bytes from offset, so a case
// checks just the fields it lists and ignores the rest.
struct Expect_Bytes {
    int offset;
    QByteArray bytes;
};

// name labels a failure and, after the filter below, becomes the test's name; keys go into
// ParGen.xml as they stand.
struct Par_Gen_Case {
    const char* name;
    Key_Values keys;
    std::vector<Expect_Bytes> expect;
};

class Par_Gen_Fields : public ::testing::TestWithParam<Par_Gen_Case> {};

TEST_P(Par_Gen_Fields, StoresTheField) {
    const Par_Gen_Case& c = GetParam();
    const QByteArray bank = Bank1(c.keys);
    // ASSERT rather than EXPECT, because with a bank of the wrong size the offset checks that
    // follow would compare the wrong bytes or read past the end.
    ASSERT_EQ(bank.size(), 2048);
    // Comparing hex with a space between bytes makes a failure print the exact byte that differs.
    for (const Expect_Bytes& e : c.expect)
        EXPECT_EQ(bank.mid(e.offset, e.bytes.size()).toHex(' '), e.bytes.toHex(' '))
            << c.name << " at offset 0x" << std::hex << e.offset;
}

// The GSM text when every GSM key is empty or missing: each label line ends in CR LF, AUTHTYPE
// falls back to 0, and two zero bytes follow. Other cases show how AUTHTYPE is converted: "PAP or
// CHAP" gives 3, "chap" gives 2 and an unknown text such as "MSCHAP" gives 0.
const QByteArray GSM_Defaults = Lit("PIN=\r\nAPN=\r\nAUTHTYPE=0\r\nUSERNAME=\r\nPASSWORD=\r\n\0\0");

// Worked examples from the cases: "007" reads as 7, "0x10" as 16 and "abc" keeps the default 10,
// so the OPC UA address becomes 10.7.16.10. A subnet octet of 300 keeps its low byte, 44. The DHCP
// address is stored as a sum with the first octet in the lowest byte, so a first octet of 256
// carries over into 00 01 00 00. A 40-character device name keeps 31 characters and a zero. Wi-Fi
// alone sets the connection flags to 2 and cable plus Wi-Fi to 3. Only the exact text "1" enables
// a gateway, and a DNS octet that is not given keeps its default.
INSTANTIATE_TEST_SUITE_P(
    Bank1, Par_Gen_Fields,
    ::testing::Values(
        Par_Gen_Case{"every key empty",
                     All_Keys_Empty(),
                     {{0x028, Ip(192, 168, 0, 10)},
                      {0x02C, Ip_Ones},
                      {0x030, Ip_Ones},
                      {0x184, Ip(192, 168, 0, 10)},
                      {0x188, Ip(255, 255, 255, 0)},
                      {0x18C, Ip_Ones},
                      {0x53C, Ip_Zero},
                      {0x58C, Ip_Zero},
                      {0x4E8, Bytes().u16(0)},
                      {0x4EA, Bytes().u8(0).u8(0)},
                      {0x4EC, Ip(192, 168, 0, 200)},
                      {0x4F0, Ip(255, 255, 255, 0)},
                      {0x4F4, Bytes().u32(86400)},
                      {0x4F8, Bytes().u8(10).u8(0).u8(1).u8(0)},
                      {0x4FC, Ip(192, 168, 0, 100)},
                      {0x500, Ip(255, 255, 255, 0)},
                      {0x504, Bytes().zeros(16)},
                      {0x514, Bytes().zeros(32)},
                      {0x214, GSM_Defaults},
                      {0x000, Bytes().u32(250000).u32(250000).zeros(4).u32(9600)},
                      {0x1B4, QByteArray(8, 8)}}},
        Par_Gen_Case{"no key at all", {}, {{0x028, Ip(192, 168, 0, 10)}, {0x214, GSM_Defaults}}},
        Par_Gen_Case{"gateway not enabled",
                     {{"OPC_UA_Client_EN_GAT", "0"},
                      {"OPC_UA_Client_GAT1", "10"},
                      {"OPC_UA_Client_GAT2", "0"},
                      {"OPC_UA_Client_GAT3", "0"},
                      {"OPC_UA_Client_GAT4", "1"}},
                     {{0x030, Ip_Ones}}},
        Par_Gen_Case{"gateway enabled",
                     {{"OPC_UA_Client_EN_GAT", "1"},
                      {"OPC_UA_Client_GAT1", "10"},
                      {"OPC_UA_Client_GAT2", "0"},
                      {"OPC_UA_Client_GAT3", "0"},
                      {"OPC_UA_Client_GAT4", "1"},
                      {"Ethernet_EN_GAT", "1"}},
                     {{0x030, Ip(10, 0, 0, 1)}, {0x18C, Ip(192, 168, 0, 1)}}},
        Par_Gen_Case{"gateway flag must be exactly 1",
                     {{"Ethernet_EN_GAT", "01"}, {"OPC_UA_Client_EN_GAT", "1 "}},
                     {{0x18C, Ip_Ones}, {0x030, Ip_Ones}}},
        Par_Gen_Case{"addresses as typed",
                     {{"OPC_UA_Client_IP1", "10"},
                      {"OPC_UA_Client_IP2", "007"},
                      {"OPC_UA_Client_IP3", "0x10"},
                      {"OPC_UA_Client_IP4", "abc"},
                      {"Ethernet_SM4", "300"}},
                     {{0x028, Ip(10, 7, 16, 10)}, {0x188, Ip(255, 255, 255, 300 & 0xFF)}}},
        Par_Gen_Case{
            "DNS disabled keeps zero",
            {{"Eth_Conn_Enable_DNS", "0"}, {"Eth_Conn_Primary_DNS1", "1"}, {"Eth_Conn_Secondary_DNS1", "1"}},
            {{0x58C, Ip_Zero}, {0x53C, Ip_Zero}}},
        Par_Gen_Case{"DNS enabled with defaults",
                     {{"Eth_Conn_Enable_DNS", "1"}},
                     {{0x58C, Ip(8, 8, 8, 8)}, {0x53C, Ip(8, 8, 4, 4)}}},
        Par_Gen_Case{"DNS enabled with values",
                     {{"Eth_Conn_Enable_DNS", "1"},
                      {"Eth_Conn_Primary_DNS1", "1"},
                      {"Eth_Conn_Primary_DNS2", "1"},
                      {"Eth_Conn_Primary_DNS3", "1"},
                      {"Eth_Conn_Primary_DNS4", "1"},
                      {"Eth_Conn_Secondary_DNS4", "9"}},
                     {{0x58C, Ip(1, 1, 1, 1)}, {0x53C, Ip(8, 8, 4, 9)}}},
        Par_Gen_Case{"connection flags",
                     {{"Eth_Conn_DHCP_Cable", "1"}, {"Eth_Conn_DHCP_WiFi", "1"}},
                     {{0x4E8, Bytes().u16(3)}}},
        Par_Gen_Case{
            "connection flag for Wi-Fi only", {{"Eth_Conn_DHCP_WiFi", "1"}}, {{0x4E8, Bytes().u16(2)}}},
        Par_Gen_Case{"device name of 40 characters",
                     {{"Eth_Conn_Device_Name", "0123456789012345678901234567890123456789"}},
                     {{0x514, Bytes().str("0123456789012345678901234567890").zeros(1)}}},
        Par_Gen_Case{"station: access-point fields zero, second set filled",
                     {{"WiFi_Type", "1"},
                      {"WiFi_Secure_Type", "2"},
                      {"WiFi_EN_DHCP", "1"},
                      {"WiFi_Channel", "5"},
                      {"WiFi_EN_Gateway", "1"},
                      {"WiFi_IP2_EN_Gateway", "1"},
                      {"WiFi_IP2_GAT4", "254"}},
                     {{0x4EA, Bytes().zeros(15)},
                      {0x4F9, Bytes().u8(1).u8(0).u8(0)},
                      {0x504, Ip(192, 168, 0, 1)},
                      {0x508, Ip(192, 168, 0, 110)},
                      {0x50C, Ip(255, 255, 255, 0)},
                      {0x510, Ip(192, 168, 0, 254)}}},
        Par_Gen_Case{"station without gateways", {{"WiFi_Type", "1"}}, {{0x504, Ip_Ones}, {0x510, Ip_Ones}}},
        Par_Gen_Case{"access point: gateway and second set zero",
                     {{"WiFi_Type", "0"},
                      {"WiFi_EN_Gateway", "1"},
                      {"WiFi_IP2_EN_Gateway", "1"},
                      {"WiFi_IP2_IP1", "10"}},
                     {{0x504, Bytes().zeros(16)}}},
        Par_Gen_Case{"other Wi-Fi type: neither set",
                     {{"WiFi_Type", "2"}},
                     {{0x4EA, Bytes().zeros(15)}, {0x504, Bytes().zeros(16)}}},
        Par_Gen_Case{"channel automatic, one client",
                     {{"WiFi_Channel", "0"}, {"WiFi_Max_Client", "0"}},
                     {{0x4F8, Bytes().u8(1).u8(0).u8(0).u8(1)}}},
        Par_Gen_Case{"access-point values",
                     {{"WiFi_Secure_Type", "3"},
                      {"WiFi_EN_DHCP", "1"},
                      {"WiFi_Lease_Time", "3600"},
                      {"WiFi_Max_Client", "4"},
                      {"WiFi_Channel", "11"},
                      {"WiFi_DHCP_First_IP1", "10"},
                      {"WiFi_DHCP_First_IP2", "1"},
                      {"WiFi_DHCP_First_IP3", "2"},
                      {"WiFi_DHCP_First_IP4", "3"}},
                     {{0x4EA, Bytes().u8(1).u8(3)},
                      {0x4EC, Ip(10, 1, 2, 3)},
                      {0x4F4, Bytes().u32(3600)},
                      {0x4F8, Bytes().u8(5).u8(0).u8(11).u8(0)}}},
        Par_Gen_Case{"DHCP address as a 32-bit sum",
                     {{"WiFi_DHCP_First_IP1", "256"},
                      {"WiFi_DHCP_First_IP2", "0"},
                      {"WiFi_DHCP_First_IP3", "0"},
                      {"WiFi_DHCP_First_IP4", "0"}},
                     {{0x4EC, Ip(0, 1, 0, 0)}}},
        Par_Gen_Case{"SSID and password",
                     {{"WiFi_SSID", "home"}, {"WiFi_PWD", "secret"}},
                     {{0x47C, Bytes().str("home").zeros(28)}, {0x49C, Bytes().str("secret").zeros(58)}}},
        Par_Gen_Case{"SSID of exactly 32 characters fills its field",
                     {{"WiFi_SSID", "abcdefghijklmnopqrstuvwxyz012345"}},
                     {{0x47C, Bytes().str("abcdefghijklmnopqrstuvwxyz012345").zeros(64)}}},
        Par_Gen_Case{"Latin-1 letters take one byte",
                     {{"WiFi_SSID", QString::fromUtf8("caf\xc3\xa9")}},
                     {{0x47C, Bytes().str("caf\xe9").zeros(28)}}},
        Par_Gen_Case{"GSM text",
                     {{"GSM_GPRS_PIN", "1234"},
                      {"GSM_GPRS_APN", "web"},
                      {"GSM_GPRS_AUTHTYPE", "PAP or CHAP"},
                      {"GSM_GPRS_USERNAME", "u"},
                      {"GSM_GPRS_PASSWORD", "p"}},
                     {{0x214, Lit("PIN=1234\r\nAPN=web\r\nAUTHTYPE=3\r\nUSERNAME=u\r\nPASSWORD=p\r\n\0\0")}}},
        Par_Gen_Case{"GSM authentication in lower case",
                     {{"GSM_GPRS_AUTHTYPE", "chap"}},
                     {{0x214, Lit("PIN=\r\nAPN=\r\nAUTHTYPE=2\r\n")}}},
        Par_Gen_Case{"GSM unknown authentication",
                     {{"GSM_GPRS_AUTHTYPE", "MSCHAP"}},
                     {{0x214, Lit("PIN=\r\nAPN=\r\nAUTHTYPE=0\r\n")}}},
        Par_Gen_Case{
            "section addresses", {}, {{0x590, Bytes().u32(0xC0000)}, {0x624, Bytes().u32(0xA0000)}}}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in a parameter name, so every other
        // character of the case name becomes '_': "every key empty" turns into every_key_empty.
        // The cast to unsigned char keeps isalnum defined for bytes above 127.
        std::string n;
        for (const char* c = info.param.name; *c; ++c)
            n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return n;
    });

// A comment before the root element: the test expects no value to be read at all, so even
// WiFi_Type 1 is ignored. The block keeps the access-point defaults, with 0 at 0x4F9, where the
// station case stores 1.
TEST(Par_Gen, FirstNodeCommentGivesEveryReadDefault) {
    Project p;
    p.write("ParGen.xml", "<!-- note --><Par_Gen><WiFi_Type>1</WiFi_Type></Par_Gen>");
    const QByteArray bank = p.build().bank1;
    // As if every key were missing: access point, OPC UA client address 192.168.0.10.
    EXPECT_EQ(bank.mid(0x028, 4), Ip(192, 168, 0, 10));
    EXPECT_EQ(bank.at(0x4F9), 0);
}

// The last four of the 2048 bytes hold the checksum, read back with U32_At.
TEST(Par_Gen, ChecksumIsTheSumOfTheFirst2044Bytes) {
    const QByteArray bank = Bank1({{"WiFi_SSID", "net"}, {"Eth_Conn_Device_Name", "gw"}});
    std::uint32_t sum = 0;
    // The cast to uint8_t makes each byte add as 0..255 rather than as a negative char; the sum is
    // unsigned 32-bit, so it cannot go negative.
    for (int i = 0; i < 2044; ++i) sum += static_cast<std::uint8_t>(bank.at(i));
    EXPECT_EQ(U32_At(bank, 2044), sum);
}

TEST(Par_Gen, InitGivesTheDefaultColumn) {
    image::TPar_Gen_Block block;
    // Filling with 0xEE first means each expectation can pass only if Init_Par_Gen_Block actually
    // wrote that byte.
    block.bytes.fill(0xEE);
    image::Init_Par_Gen_Block(block);
    EXPECT_EQ(block.Get(image::PG_Fixed_000), 250000u);
    EXPECT_EQ(block.Get(image::PG_Fixed_036), 10001u);
    // Init leaves the checksum at 0; the build computes it later from the other bytes.
    EXPECT_EQ(block.Get(image::PG_Checksum), 0u);
    // 0x1BB is the last of the eight bytes of value 8 that start at 0x1B4 in the "every key empty"
    // case, and the byte after it is 0.
    EXPECT_EQ(block.bytes[0x1BB], 8);
    EXPECT_EQ(block.bytes[0x1BC], 0);
    EXPECT_EQ(block.bytes[0x02B], 205);
}

struct Auth_Case {
    const char* text;
    const char* digit;
};
class GSM_Auth : public ::testing::TestWithParam<Auth_Case> {};
// The cases show that matching ignores case ("pap", "Pap Or Chap") but not surrounding blanks: "
// PAP" gives "0", as empty and unknown texts do.
TEST_P(GSM_Auth, Converts) {
    EXPECT_EQ(image::Str_To_GSM_Auth_Type(QString::fromLatin1(GetParam().text)),
              QString::fromLatin1(GetParam().digit));
}
INSTANTIATE_TEST_SUITE_P(Texts, GSM_Auth,
                         ::testing::Values(Auth_Case{"None", "0"}, Auth_Case{"PAP", "1"},
                                           Auth_Case{"CHAP", "2"}, Auth_Case{"PAP or CHAP", "3"},
                                           Auth_Case{"pap", "1"}, Auth_Case{"Pap Or Chap", "3"},
                                           Auth_Case{"", "0"}, Auth_Case{" PAP", "0"},
                                           Auth_Case{"other", "0"}));

// Texts that the block cannot hold unchanged stop the build and name the element.
struct Par_Gen_Stop_Case {
    // mustContain lists every piece the error text must include, typically the file, the element,
    // the length found and its limit, or the code point that was refused.
    const char* name;
    Key_Values keys;
    QStringList mustContain;
};
class Par_Gen_Stops : public ::testing::TestWithParam<Par_Gen_Stop_Case> {};

TEST_P(Par_Gen_Stops, NamesTheValue) {
    Project p;
    p.write("ParGen.xml", Par_Gen_Xml(GetParam().keys));
    const QString error = p.build_error();
    for (const QString& s : GetParam().mustContain) EXPECT_TRUE(error.contains(s)) << error.toStdString();
    // Besides the message, a stopped build must leave no bank1.bin in the project's bin folder.
    EXPECT_FALSE(QFileInfo::exists(p.file("bin/bank1.bin")));
}

// SSID and password lengths are limited to 32 and 64 characters, and any character above U+00FF is
// refused by its code point. The GSM case adds to its own 466 characters the 46 bytes of labels
// and line ends and one zero, 513 in all against 512, and the error names both the APN and
// GSM_GPRS_PASSWORD.
INSTANTIATE_TEST_SUITE_P(
    Bank1, Par_Gen_Stops,
    ::testing::Values(Par_Gen_Stop_Case{"SSID of 33 characters",
                                        {{"WiFi_SSID", "abcdefghijklmnopqrstuvwxyz0123456"}},
                                        {"ParGen.xml", "WiFi_SSID", "33", "32",
                                         "abcdefghijklmnopqrstuvwxyz0123456"}},
                      Par_Gen_Stop_Case{"password of 65 characters",
                                        {{"WiFi_PWD", QString(65, 'p')}},
                                        {"ParGen.xml", "WiFi_PWD", "65", "64"}},
                      Par_Gen_Stop_Case{"character above U+00FF in the SSID",
                                        {{"WiFi_SSID", QString::fromUtf8("caf\xe2\x82\xac")}},
                                        {"ParGen.xml", "WiFi_SSID", "U+20AC"}},
                      Par_Gen_Stop_Case{"character outside the basic plane in the device name",
                                        {{"Eth_Conn_Device_Name", QString::fromUtf8("gw\xf0\x9f\x98\x80")}},
                                        {"Eth_Conn_Device_Name", "U+1F600"}},
                      Par_Gen_Stop_Case{"character above U+00FF in the NTP server",
                                        {{"NTP_Server_URL", QString::fromUtf8("\xd0\xbf.example")}},
                                        {"NTP_Server_URL", "U+043F"}},
                      Par_Gen_Stop_Case{"character above U+00FF in the APN",
                                        {{"GSM_GPRS_APN", QString::fromUtf8("\xd0\xbf")}},
                                        {"GSM_GPRS_APN", "U+043F"}},
                      Par_Gen_Stop_Case{"GSM text longer than its field",
                                        {{"GSM_GPRS_APN", QString(466, 'a')}},
                                        {"ParGen.xml", "GSM_GPRS_APN", "GSM_GPRS_PASSWORD", "513", "512"}}),
    [](const auto& info) {
        // Same name filter as the field cases above.
        std::string n;
        for (const char* c = info.param.name; *c; ++c)
            n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return n;
    });

TEST(Par_Gen, GSMTextThatFillsTheFieldExactlyIsKept) {
    // 46 bytes of labels and line ends, one zero: an APN of 465 characters makes 512.
    const QByteArray bank = Bank1({{"GSM_GPRS_APN", QString(465, 'a')}});
    // Bytes 500 to 511 are the last 12 of the 512: "PASSWORD=\r\n" is 11 bytes plus a single
    // closing zero, so the full text is kept with no room to spare.
    EXPECT_EQ(bank.mid(0x214 + 500, 12), Lit("PASSWORD=\r\n\0"));
}

TEST(Par_Gen, NotWellFormedFileStopsTheBuild) {
    Project p;
    // The WiFi_SSID element is never closed, so the file is not well-formed XML.
    p.write("ParGen.xml", "<Par_Gen><WiFi_SSID>x</Par_Gen>");
    const QString error = p.build_error();
    EXPECT_TRUE(error.contains("ParGen.xml")) << error.toStdString();
}

} // namespace
