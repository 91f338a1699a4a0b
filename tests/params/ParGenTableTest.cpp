// The descriptor table of the communication parameters.
#include "lang/core/Text_Table.h"
#include "params/core/ParGen_Table.h"

#include <QSet>
#include <gtest/gtest.h>

namespace quillon::pargen {
namespace {

TEST(ParGenTable, HoldsTheParametersInFileOrderWithUniqueNames) {
    // The 108 of the shared panels first, then those of the fifteen protocol panels.
    const auto params = ParGen_Params();
    // ASSERT_EQ stops the test on a wrong size before the loop indexes the table up to Par_Count.
    ASSERT_EQ(params.size(), 108u + 136u);
    QSet<QString> elements;
    QSet<QString> controls;
    // Each id must equal its position in the table, and every control name must find its own id
    // back through Find_Control.
    for (int i = 0; i < Par_Count; ++i) {
        EXPECT_EQ(params[i].id, i);
        // The comparison holds only if all Common_Par_Count shared parameters come before any
        // parameter of a protocol panel. A single protocol parameter among the first entries fails
        // it.
        EXPECT_EQ(i < Common_Par_Count, params[i].panel < First_Protocol_Panel) << params[i].element;
        elements.insert(QString::fromLatin1(params[i].element));
        controls.insert(QString::fromLatin1(params[i].control));
        EXPECT_EQ(Find_Control(QString::fromLatin1(params[i].control)), i);
        // The PROFIBUS data lengths are stored under the PROFINET names, which its readers use.
        if (i == PROFIBUS_NB_IN || i == PROFIBUS_NB_OUT) continue;
        // Two entries share one element name, so Find_Element can return only one id for it. The
        // round trip is therefore checked only for the other entries.
        EXPECT_EQ(Find_Element(QString::fromLatin1(params[i].element)), i);
    }
    EXPECT_STREQ(ParGen_Param(PROFIBUS_NB_IN).element, "PROFINET_NB_IN");
    EXPECT_STREQ(ParGen_Param(PROFIBUS_NB_OUT).element, "PROFINET_NB_OUT");
    // All control names stay distinct. The element names number 242, because the two PROFIBUS
    // lengths reuse two PROFINET names.
    EXPECT_EQ(elements.size(), 108 + 136 - 2);
    EXPECT_EQ(controls.size(), 108 + 136);
    // Par_Count is the not-found result of both lookups. A lowercase copy of an existing name is
    // not found.
    EXPECT_EQ(Find_Element(QStringLiteral("opc_ua_client_ip1")), Par_Count); // exact names only
    EXPECT_EQ(Find_Control(QStringLiteral("E_Nothing")), Par_Count);
}

// One table spot check. The position counts from 1 and is turned into an id by subtracting 1.
struct Position_Case {
    int position;
    const char* element;
    const char* control;
    TKind kind;
    const char* def;
};

class ParGenPositions : public ::testing::TestWithParam<Position_Case> {};

TEST_P(ParGenPositions, ElementControlKindAndDefault) {
    const Position_Case& c = GetParam();
    // Position 1 maps to id 0, position 108 to id 107.
    const TParGen_Param& p = ParGen_Param(static_cast<TPar>(c.position - 1));
    EXPECT_STREQ(p.element, c.element);
    EXPECT_STREQ(p.control, c.control);
    EXPECT_EQ(p.kind, c.kind);
    EXPECT_STREQ(p.def, c.def);
}

// The cases cover each kind: Octet, Flag, Int_Flag, Index, Entry_Text and Text. Text parameters
// such as the device name have an empty default.
INSTANTIATE_TEST_SUITE_P(
    Table, ParGenPositions,
    ::testing::Values(
        Position_Case{1, "OPC_UA_Client_IP1", "E_OPC_UA_Client_IP1", TKind::Octet, "192"},
        Position_Case{4, "OPC_UA_Client_IP4", "E_OPC_UA_Client_IP4", TKind::Octet, "5"},
        Position_Case{12, "OPC_UA_Client_GAT4", "E_OPC_UA_Client_GAT4", TKind::Octet, "1"},
        Position_Case{13, "OPC_UA_Client_EN_GAT", "CB_OPC_UA_Client_En_GAT", TKind::Flag, "0"},
        Position_Case{14, "Select_Device", "CB_Select_Device_Device", TKind::Index, "0"},
        Position_Case{15, "Eth_Conn_Device_Name", "E_EthConn_Device_Name", TKind::Text, ""},
        Position_Case{22, "Eth_Conn_Primary_DNS4", "E_EthConn_Pri_DNS_IP4", TKind::Octet, "8"},
        Position_Case{25, "Eth_Conn_Secondary_DNS3", "E_EthConn_Sec_DNS_IP3", TKind::Octet, "4"},
        Position_Case{28, "MQTT_Server_Port", "E_MQTT_Server_Port", TKind::Text, "1883"},
        Position_Case{36, "MQTT_Will_QoS", "CB_MQTT_Will_QoS", TKind::Index, "0"},
        Position_Case{39, "MQTT_ASync_Send_Time", "E_MQTT_ASync_Send_Time", TKind::Text, ""},
        Position_Case{43, "Ethernet_IP4", "E_Ethernet_IP4", TKind::Octet, "10"},
        Position_Case{52, "Ethernet_EN_GAT", "CB_Ethernet_En_GAT", TKind::Flag, "0"},
        Position_Case{53, "WiFi_Type", "CB_WiFi2_Type", TKind::Index, "0"},
        Position_Case{57, "WiFi_IP4", "E_WiFi2_IP1_IP4", TKind::Octet, "100"},
        Position_Case{62, "WiFi_EN_Gateway", "CB_WiFi2_IP1_En_GAT", TKind::Int_Flag, "0"},
        Position_Case{70, "WiFi_IP2_IP4", "E_WiFi2_IP2_IP4", TKind::Octet, "110"},
        Position_Case{75, "WiFi_IP2_EN_Gateway", "CB_WiFi2_IP2_En_GAT", TKind::Int_Flag, "0"},
        Position_Case{81, "WiFi_PWD", "E_WiFi2_Password", TKind::Text, ""},
        Position_Case{83, "WiFi_EN_DHCP", "CB_WiFi2_En_DHCP", TKind::Int_Flag, "0"},
        Position_Case{87, "WiFi_DHCP_First_IP4", "E_WiFi2_DHCP_First_IP4", TKind::Octet, "200"},
        Position_Case{92, "WiFi_Lease_Time", "E_WiFi2_Lease_Time", TKind::Text, "86400"},
        Position_Case{93, "WiFi_Max_Client", "CB_WiFi2_Max_Client", TKind::Index, "0"},
        Position_Case{94, "WiFi_Channel", "CB_WiFi2_Channel", TKind::Index, "1"},
        Position_Case{95, "TLS_Enable", "CB_TLS_Enable", TKind::Int_Flag, "0"},
        Position_Case{101, "TLS_Client_Auth_Key_Password", "E_TLS_Client_Cert_Key_Pass", TKind::Text, ""},
        Position_Case{102, "NTP_Server_URL", "E_NTP_Server_URL", TKind::Text, "pool.ntp.org"},
        Position_Case{103, "NTP_Poll_Time", "E_NTP_Poll_Time", TKind::Text, "1000"},
        Position_Case{106, "GSM_GPRS_AUTHTYPE", "CB_GSM_GPRS_AuthType", TKind::Entry_Text, "None"},
        Position_Case{108, "GSM_GPRS_PASSWORD", "E_GSM_GPRS_Password", TKind::Text, ""}));

// Each Octet parameter's element and control end in the same digit, from 1 to 4. Stepping back
// digit - 1 ids must land on byte 1 of the same address, so an address's four bytes have
// consecutive ids. For example, Eth_Conn_Primary_DNS4 at position 22 leads back to Primary_DNS1 at
// position 19.
TEST(ParGenTable, EveryAddressIsFourBytesNamedOneToFour) {
    int octets = 0;
    for (const TParGen_Param& p : ParGen_Params()) {
        if (p.kind != TKind::Octet) continue;
        ++octets;
        const QString element = QString::fromLatin1(p.element);
        const QString control = QString::fromLatin1(p.control);
        EXPECT_EQ(element.back(), control.back()) << p.element;
        const int digit = element.back().digitValue();
        // These fatal checks stop the test before a digit outside 1 to 4 is used to step back to
        // an unrelated id.
        ASSERT_GE(digit, 1);
        ASSERT_LE(digit, 4);
        // The four bytes stand together, first byte first.
        const TPar first = static_cast<TPar>(p.id - (digit - 1));
        EXPECT_EQ(ParGen_Param(first).kind, TKind::Octet);
        EXPECT_EQ(QString::fromLatin1(ParGen_Param(first).element), element.chopped(1) + QLatin1Char('1'));
    }
    // 4 × 31 = 124 byte parameters in all.
    EXPECT_EQ(octets, 4 * (16 + 5 * 3)); // and three addresses in five protocol panels
}

// A labelText of 0 means the parameter has no caption. T looks each text up by its index, and a
// blank result fails.
TEST(ParGenTable, EveryCaptionAndHintHasItsText) {
    for (const TParGen_Param& p : ParGen_Params()) {
        if (p.labelText) {
            EXPECT_FALSE(T(p.labelText).trimmed().isEmpty()) << p.element;
        }
        if (p.id != WiFi_Type) { // its hint is a blank
            EXPECT_FALSE(T(p.hintText).trimmed().isEmpty()) << p.element;
        }
    }
    // Every panel of this build must have a caption that is not blank.
    for (const TPanel panel : Panel_Order_KT313())
        EXPECT_FALSE(T(ParGen_Panel(panel).captionText).trimmed().isEmpty());
}

// The entries are compared exactly, including the trailing space of the first device type.
TEST(ParGenTable, ListsHoldTheirEntries) {
    EXPECT_EQ(List_Entries(TList::Device_Type),
              QStringList({QStringLiteral("Only Ethernet Cable "), QStringLiteral("Ethernet Cable + Wi-Fi"),
                           QStringLiteral("Ethernet Cable + Mobile Connection")}));
    EXPECT_EQ(List_Entries(TList::QoS), QStringList({"0", "1", "2"}));
    EXPECT_EQ(List_Entries(TList::WiFi_Type), QStringList({"Access Point", "Station"}));
    EXPECT_EQ(List_Entries(TList::Secure_Type), QStringList({"Unsecured", "WPA", "WPA2", "WEP"}));
    EXPECT_EQ(List_Entries(TList::Max_Client),
              QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(List_Entries(TList::Channel),
              QStringList({"Auto Search", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    EXPECT_EQ(List_Entries(TList::Auth_Type), QStringList({"None", "PAP", "CHAP", "PAP or CHAP"}));
}

// The nine panel names of this build in their display order.
TEST(ParGenTable, ArrangementOfThisBuild) {
    const char* const expected[] = {"CP_Select_Device", "CP_Ethernet_Connection",
                                    "CP_OPC_UA_Client", "CP_MQTT",
                                    "CP_Ethernet",      "CP_TLS",
                                    "CP_NTP",           "CP_WiFi2",
                                    "CP_GSM_GPRS"};
    const auto order = Panel_Order_KT313();
    ASSERT_EQ(order.size(), 9u);
    // The size check above stops the test before expected is read past its nine names.
    for (size_t i = 0; i < order.size(); ++i) EXPECT_STREQ(ParGen_Panel(order[i]).name, expected[i]);
}

// Length limits for the free-text fields. Only the PIN is restricted to digits, and the MQTT
// password, the certificates and the client key take several lines.
TEST(ParGenTable, EditLimits) {
    EXPECT_EQ(ParGen_Param(Eth_Conn_Device_Name).maxLength, 31);
    EXPECT_EQ(ParGen_Param(GSM_GPRS_PIN).maxLength, 8);
    EXPECT_TRUE(ParGen_Param(GSM_GPRS_PIN).flags & Flag_Digits_Only);
    EXPECT_EQ(ParGen_Param(GSM_GPRS_USERNAME).maxLength, 32);
    EXPECT_EQ(ParGen_Param(GSM_GPRS_PASSWORD).maxLength, 32);
    EXPECT_EQ(ParGen_Param(WiFi_SSID).maxLength, 32);
    EXPECT_EQ(ParGen_Param(WiFi_PWD).maxLength, 64);
    for (const TPar p :
         {MQTT_Password, TLS_Server_Auth_Certificate, TLS_Client_Auth_Certificate, TLS_Client_Auth_Key})
        EXPECT_TRUE(ParGen_Param(p).flags & Flag_Multi_Line) << ParGen_Param(p).element;
}

} // namespace
} // namespace quillon::pargen
