// The checks before ParGen.xml is written: conditions, ranges, order and messages.
#include "image/core/Par_Gen_Block.h"
#include "image/core/Project_Check.h"
#include "lang/core/Text_Table.h"
#include "params/core/ParGen_Check.h"
#include "support/TestUtil.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace quillon::pargen {
namespace {

using Edit = std::function<void(TParGen_Values&)>;

// Returns the text index of the first failing check, or 0 when Controllo_Dati finds nothing. Sides
// defaults to 2, as in the program's checks.
int First_Failure(const TParGen_Values& v, int sides = 2) {
    const auto f = Controllo_Dati(v, sides);
    return f ? f->Text_Index() : 0;
}

// One table row: a name, an edit applied to the defaults, and the expected first text index. The
// sides count goes to Controllo_Dati, and the station rows with 1 side skip the second address
// set.
struct Check_Case {
    const char* name;
    Edit edit;
    int text; // 0: passes
    int sides = 2;
};

// Lets gtest print a failing case by its name instead of by its bytes.
void PrintTo(const Check_Case& c, std::ostream* os) {
    *os << c.name;
}

class ParGenCheck : public ::testing::TestWithParam<Check_Case> {};

TEST_P(ParGenCheck, FirstFailureOrPass) {
    const Check_Case& c = GetParam();
    // Each case starts from the defaults built with true, which pass every check, as the
    // "defaults" row shows, so the edit alone decides the result.
    TParGen_Values v = Default_Values(true);
    c.edit(v);
    EXPECT_EQ(First_Failure(v, c.sides), c.text) << c.name;
}

// Overwrites the given parameters in place, reading each text as UTF-8.
void Set(TParGen_Values& v, std::initializer_list<std::pair<TPar, const char*>> changes) {
    for (const auto& [p, text] : changes) v[p] = QString::fromUtf8(text);
}

Edit With(std::initializer_list<std::pair<TPar, const char*>> changes) {
    // The changes are copied into a vector because an initializer_list's array dies with the full
    // expression that made it, while the returned lambda runs later, in the test.
    std::vector<std::pair<TPar, const char*>> copy(changes);
    return [copy](TParGen_Values& v) {
        for (const auto& [p, text] : copy) v[p] = QString::fromUtf8(text);
    };
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ParGenCheck,
    ::testing::Values(
        Check_Case{"defaults", With({}), 0},
        // broker port and keep-alive: empty keeps the device's default, else a whole number in range
        Check_Case{"port empty", With({{MQTT_Server_Port, " "}}), 0},
        Check_Case{"port 1 and 65535", With({{MQTT_Server_Port, "65535"}, {MQTT_Keep_Alive, "0"}}), 0},
        Check_Case{"port with letters", With({{MQTT_Server_Port, "88x3"}}), 3588},
        Check_Case{"port 0", With({{MQTT_Server_Port, "0"}}), 3588},
        Check_Case{"port 65536", With({{MQTT_Server_Port, "65536"}}), 3588},
        Check_Case{"keep-alive too large", With({{MQTT_Keep_Alive, "99999999"}}), 3588},
        Check_Case{"keep-alive 65535", With({{MQTT_Keep_Alive, "65535"}}), 0},
        // bytes: integers from 0 to 255, as the program converts them
        Check_Case{"empty byte", With({{OPC_UA_Client_IP1, ""}}), 806},
        Check_Case{"256", With({{OPC_UA_Client_IP1, "256"}}), 806},
        Check_Case{"255 and 0", With({{OPC_UA_Client_IP1, "255"}, {OPC_UA_Client_IP2, "0"}}), 0},
        Check_Case{"letters", With({{OPC_UA_Client_IP4, "1a"}}), 809},
        Check_Case{"negative", With({{OPC_UA_Client_SM3, "-1"}}), 812},
        Check_Case{"leading blank, sign, hex", With({{OPC_UA_Client_IP1, " 12"}, {OPC_UA_Client_IP2, "+5"},
                                                     {OPC_UA_Client_IP3, "$FF"}, {OPC_UA_Client_IP4, "0x10"}}), 0},
        Check_Case{"trailing blank", With({{OPC_UA_Client_IP3, "12 "}}), 808},
        Check_Case{"leading zeros", With({{OPC_UA_Client_IP1, "007"}}), 0},
        // gateways only while their check box is checked
        Check_Case{"OPC gateway off", With({{OPC_UA_Client_GAT1, "999"}}), 0},
        Check_Case{"OPC gateway on", With({{OPC_UA_Client_EN_GAT, "1"}, {OPC_UA_Client_GAT1, "999"}}), 814},
        Check_Case{"OPC gateway 4", With({{OPC_UA_Client_EN_GAT, "1"}, {OPC_UA_Client_GAT4, ""}}), 817},
        // DNS only while enabled
        Check_Case{"DNS off", With({{Eth_Conn_Primary_DNS1, "999"}}), 0},
        Check_Case{"DNS on primary", With({{Eth_Conn_Enable_DNS, "1"}, {Eth_Conn_Primary_DNS1, "999"}}), 3412},
        Check_Case{"DNS on secondary", With({{Eth_Conn_Enable_DNS, "1"}, {Eth_Conn_Secondary_DNS4, "x"}}), 3419},
        // the cable addresses are checked also while DHCP disables them
        Check_Case{"DHCP cable, OPC", With({{Eth_Conn_DHCP_Cable, "1"}, {OPC_UA_Client_IP2, "300"}}), 807},
        Check_Case{"DHCP cable, Ethernet", With({{Eth_Conn_DHCP_Cable, "1"}, {Ethernet_SM1, ""}}), 885},
        Check_Case{"Ethernet address", With({{Ethernet_IP4, "256"}}), 884},
        Check_Case{"Ethernet gateway off", With({{Ethernet_GAT2, "x"}}), 0},
        Check_Case{"Ethernet gateway on", With({{Ethernet_EN_GAT, "1"}, {Ethernet_GAT2, "x"}}), 890},
        // Wi-Fi access point, whatever the device type
        Check_Case{"AP, cable only", With({{Select_Device, "0"}, {WiFi_IP1, "x"}}), 3420},
        Check_Case{"AP, mobile", With({{Select_Device, "2"}, {WiFi_SM4, "x"}}), 3427},
        Check_Case{"AP gateway off", With({{WiFi_GAT2, "x"}}), 0},
        Check_Case{"AP gateway on", With({{WiFi_EN_Gateway, "1"}, {WiFi_GAT2, "x"}}), 3429},
        Check_Case{"AP gateway int flag", With({{WiFi_EN_Gateway, "01"}, {WiFi_GAT3, "x"}}), 3430},
        Check_Case{"AP second set not checked", With({{WiFi_IP2_IP1, "x"}}), 0},
        Check_Case{"AP DHCP off", With({{WiFi_DHCP_First_IP1, "x"}, {WiFi_Lease_Time, "0"}}), 0},
        Check_Case{"AP DHCP first", With({{WiFi_EN_DHCP, "1"}, {WiFi_DHCP_First_IP1, "x"}}), 3432},
        Check_Case{"AP DHCP mask", With({{WiFi_EN_DHCP, "1"}, {WiFi_DHCP_SM4, "x"}}), 3439},
        Check_Case{"AP lease 0", With({{WiFi_EN_DHCP, "1"}, {WiFi_Lease_Time, "0"}}), 3440},
        Check_Case{"AP lease 1", With({{WiFi_EN_DHCP, "1"}, {WiFi_Lease_Time, "1"}}), 0},
        Check_Case{"AP lease max", With({{WiFi_EN_DHCP, "1"}, {WiFi_Lease_Time, "99999999"}}), 0},
        Check_Case{"AP lease above", With({{WiFi_EN_DHCP, "1"}, {WiFi_Lease_Time, "100000000"}}), 3440},
        Check_Case{"AP lease empty", With({{WiFi_EN_DHCP, "1"}, {WiFi_Lease_Time, ""}}), 3440},
        // Wi-Fi station
        Check_Case{"station set 1", With({{WiFi_Type, "1"}, {WiFi_IP3, "x"}}), 3443},
        Check_Case{"station mask 1", With({{WiFi_Type, "1"}, {WiFi_SM1, "x"}}), 3445},
        Check_Case{"station gateway 1 off", With({{WiFi_Type, "1"}, {WiFi_GAT1, "x"}}), 0},
        Check_Case{"station gateway 1 on", With({{WiFi_Type, "1"}, {WiFi_EN_Gateway, "1"}, {WiFi_GAT1, "x"}}), 3449},
        Check_Case{"station set 2", With({{WiFi_Type, "1"}, {WiFi_IP2_IP2, "x"}}), 3454},
        Check_Case{"station mask 2", With({{WiFi_Type, "1"}, {WiFi_IP2_SM4, "x"}}), 3460},
        Check_Case{"station gateway 2 on", With({{WiFi_Type, "1"}, {WiFi_IP2_EN_Gateway, "1"}, {WiFi_IP2_GAT4, "x"}}), 3464},
        Check_Case{"station DHCP Wi-Fi", With({{WiFi_Type, "1"}, {Eth_Conn_DHCP_WiFi, "1"}, {WiFi_IP1, "x"}, {WiFi_IP2_IP1, "x"}}), 0},
        Check_Case{"station DHCP rows", With({{WiFi_Type, "1"}, {WiFi_EN_DHCP, "1"}, {WiFi_Lease_Time, "0"}}), 0},
        Check_Case{"station one side", With({{WiFi_Type, "1"}, {WiFi_IP2_IP1, "x"}}), 0, 1},
        Check_Case{"station one side, set 1", With({{WiFi_Type, "1"}, {WiFi_IP1, "x"}}), 3441, 1},
        Check_Case{"no Wi-Fi type selected is station", With({{WiFi_Type, "7"}, {WiFi_IP1, "x"}}), 3441},
        // NTP poll time
        Check_Case{"poll 0", With({{NTP_Poll_Time, "0"}}), 0},
        Check_Case{"poll max", With({{NTP_Poll_Time, "10000000"}}), 0},
        Check_Case{"poll above", With({{NTP_Poll_Time, "10000001"}}), 925},
        Check_Case{"poll negative", With({{NTP_Poll_Time, "-1"}}), 925},
        Check_Case{"poll empty", With({{NTP_Poll_Time, ""}}), 925},
        Check_Case{"poll hex", With({{NTP_Poll_Time, "$989680"}}), 0},
        // not checked at all
        Check_Case{"not checked", With({{MQTT_ASync_Send_Time, "x"},
                                        {Eth_Conn_Device_Name, ""}, {GSM_GPRS_PIN, "abc"}, {WiFi_SSID, ""}}), 0},
        // two faults: the first in the order wins
        Check_Case{"DNS before OPC", With({{Eth_Conn_Enable_DNS, "1"}, {Eth_Conn_Secondary_DNS1, "x"}, {OPC_UA_Client_IP1, "x"}}), 3416},
        Check_Case{"OPC before NTP", With({{NTP_Poll_Time, "x"}, {OPC_UA_Client_SM2, "x"}}), 811},
        Check_Case{"Ethernet before Wi-Fi", With({{WiFi_IP1, "x"}, {Ethernet_SM1, "x"}}), 885},
        Check_Case{"address before mask", With({{OPC_UA_Client_SM1, "x"}, {OPC_UA_Client_IP4, "x"}}), 809}),
    [](const ::testing::TestParamInfo<Check_Case>& info) {
        // Test names may hold only letters, digits and underscores, so every other character
        // becomes '_', for example "port 1 and 65535" becomes "port_1_and_65535". The cast avoids
        // passing a negative char to isalnum, which would be undefined.
        std::string s = info.param.name;
        for (char& c : s) if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return s;
    });
// clang-format on

// Every checked value made invalid at once, then repaired one by one: the failures come in
// the documented order, each with its own message.
std::vector<int> Failure_Sequence(TParGen_Values v) {
    // Records each first failure, then sets the failing value to "1". That value passes every kind
    // checked here (byte, port, lease and poll time), so the next call reaches the next failure.
    std::vector<int> seq;
    while (const auto f = Controllo_Dati(v, 2)) {
        seq.push_back(f->Text_Index());
        v[f->param] = QStringLiteral("1");
        // If a repair ever fails to clear its failure, the loop stops after 200 entries instead of
        // running forever.
        if (seq.size() > 200) break;
    }
    return seq;
}

// Both ends are included: Range(3412, 3419) gives eight indices.
std::vector<int> Range(int first, int last) {
    std::vector<int> r;
    for (int i = first; i <= last; ++i) r.push_back(i);
    return r;
}

// Sets every byte value to "x" and turns on each check box that gates a group. It also makes the
// lease time and poll time invalid, so every check fails once. WiFi_Type keeps its default, which
// is the access-point case.
TParGen_Values All_Invalid() {
    TParGen_Values v = Default_Values(true);
    for (const TParGen_Param& p : ParGen_Params())
        if (p.kind == TKind::Octet) v[p.id] = QStringLiteral("x");
    Set(v, {{Eth_Conn_Enable_DNS, "1"},
            {OPC_UA_Client_EN_GAT, "1"},
            {Ethernet_EN_GAT, "1"},
            {WiFi_EN_Gateway, "1"},
            {WiFi_IP2_EN_Gateway, "1"},
            {WiFi_EN_DHCP, "1"},
            {WiFi_Lease_Time, "0"},
            {NTP_Poll_Time, "x"}});
    return v;
}

TEST(ParGenCheckOrder, AccessPointMode) {
    std::vector<int> expected = Range(3412, 3419);
    // Expected order: DNS (8 bytes), OPC UA (12), Ethernet (12), the access point including its
    // DHCP range and lease (21), then the poll time. The second Wi-Fi set is not among them,
    // matching the "AP second set not checked" row.
    for (auto r : {Range(806, 817), Range(881, 892), Range(3420, 3440), std::vector<int>{925}})
        expected.insert(expected.end(), r.begin(), r.end());
    EXPECT_EQ(Failure_Sequence(All_Invalid()), expected);
}

TEST(ParGenCheckOrder, StationMode) {
    TParGen_Values v = All_Invalid();
    // WiFi_Type 1 selects the station. Its 24 messages, 3441 to 3464, replace the access point's
    // 21 in the same place in the order, and its DHCP values are not checked.
    v[WiFi_Type] = QStringLiteral("1");
    std::vector<int> expected = Range(3412, 3419);
    for (auto r : {Range(806, 817), Range(881, 892), Range(3441, 3464), std::vector<int>{925}})
        expected.insert(expected.end(), r.begin(), r.end());
    EXPECT_EQ(Failure_Sequence(v), expected);
}

TEST(ParGenCheckOrder, MessagesNameTheirByte) {
    TParGen_Values v = Default_Values(true);
    v[WiFi_Type] = QStringLiteral("1");
    v[WiFi_IP2_IP1] = QStringLiteral("x");
    // T turns a text index into the current text. Each message names the set and the byte it is
    // about.
    EXPECT_EQ(T(First_Failure(v)),
              QStringLiteral("Error WiFi - IP Address 2 !! IP Address 1 must be between 0 and 255"));
    v = Default_Values(true);
    v[WiFi_EN_DHCP] = QStringLiteral("1");
    v[WiFi_DHCP_SM1] = QStringLiteral("x");
    EXPECT_EQ(T(First_Failure(v)),
              QStringLiteral("Error WiFi!! DHCP SUBNET Mask 1 must be between 0 and 255"));
}

TEST(ParGenCheckOrder, ChecksChangeNothing) {
    TParGen_Values v = All_Invalid();
    const TParGen_Values before = v;
    // Controllo_Dati takes the values and reports; calling it with every value invalid must leave
    // them all as they were.
    Controllo_Dati(v);
    EXPECT_EQ(v, before);
}

TEST(ParGenCheckFile, MissingPassesFailingAndUnreadableAreTold) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ParGen.xml"));
    // A missing file passes, since there is nothing to write over.
    EXPECT_EQ(Check_ParGen_File(path, image::Par_Gen_Check_Refusal).result, TFile_Check::Passed);

    test::Write_All(path, "<Par_Gen><NTP_Poll_Time>10000001</NTP_Poll_Time></Par_Gen>");
    TFile_Check c = Check_ParGen_File(path, image::Par_Gen_Check_Refusal);
    EXPECT_EQ(c.result, TFile_Check::Failed);
    EXPECT_EQ(c.message.Text(),
              QStringLiteral("Error NTP!! Poll Time must be between 0 and 10000000 seconds"));

    // A file without elements has every default and passes.
    test::Write_All(path, "<Par_Gen/>");
    // An empty root loads every default, and the defaults pass.
    EXPECT_EQ(Check_ParGen_File(path, image::Par_Gen_Check_Refusal).result, TFile_Check::Passed);

    // A truncated document cannot be read. It is told apart from a failed check, and a reason is
    // still given.
    test::Write_All(path, "<Par_Gen><NTP_Poll_Time>");
    c = Check_ParGen_File(path, image::Par_Gen_Check_Refusal);
    EXPECT_EQ(c.result, TFile_Check::Unreadable);
    EXPECT_FALSE(c.message.Is_Empty());
}

TEST(ParGenCheckMessages, A_Broker_Port_Nobody_Chose_Is_Named_With_Its_Default) {
    TParGen_Values v = Default_Values(true);
    v[MQTT_Server_Port] = QStringLiteral("88x3");
    const auto f = Controllo_Dati(v, 2);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->param, MQTT_Server_Port);
    // The message for an invalid port names the device's default port taken from the shown text,
    // and the whole range.
    EXPECT_TRUE(f->Message().endsWith(
        QStringLiteral("must be empty (the device then uses 1883) or a whole number from 1 "
                       "to 65535")))
        << f->Message().toStdString();
}

TEST(ParGenCheckMessages, Are_Told_In_The_Language_Of_The_Moment_They_Are_Shown) {
    TParGen_Values v = Default_Values(true);
    v[MQTT_Server_Port] = QStringLiteral("88x3");
    const auto f = Controllo_Dati(v, 2);
    ASSERT_TRUE(f);
    // The language changes after the check: the message and the field's name follow.
    Lang_Texts().Set_Text(ParGen_Params()[MQTT_Server_Port].labelText, QStringLiteral(" Porta del broker "));
    Lang_Texts().Set_Text(f->Text_Index(), QStringLiteral("%1: vuota (%2) o da %3 a %4"));
    EXPECT_EQ(f->Message(), QStringLiteral("Porta del broker: vuota (1883) o da 1 a 65535"));
    // The text table is shared by all tests, so the defaults are restored for the ones that
    // follow.
    Lang_Texts().Load_Default_Texts();
}

TEST(ParGenCheckMessages, A_Failing_Project_File_Is_Told_In_The_Language_Of_The_Moment) {
    QTemporaryDir dir;
    test::Write_All(dir.filePath(QStringLiteral("ParGen.xml")),
                    "<Par_Gen><NTP_Poll_Time>10000001</NTP_Poll_Time></Par_Gen>");
    // Check_Project reports one entry per failing file in the folder.
    const QList<TProject_File_Check> failures = Check_Project(dir.path());
    ASSERT_EQ(failures.size(), 1);
    Lang_Texts().Set_Text(failures[0].message.First_Index(), QStringLiteral("Errore NTP"));
    // Line joins the file name and the message, and reads the texts only now, so the changed text
    // shows.
    EXPECT_EQ(failures[0].Line(), QStringLiteral("ParGen.xml: Errore NTP"));
    Lang_Texts().Load_Default_Texts();
}

} // namespace
} // namespace quillon::pargen
