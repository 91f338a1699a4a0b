// The parameters of every variant: the arrangement from the variant table, the refresh rules
// of the protocol panels, the elements each variant's ParGen.xml holds, the values other parts
// read from it, and the checks of the protocol panels.
#include "lang/core/Text_Table.h"
#include "params/core/ParGen_Check.h"
#include "params/core/ParGen_Layout.h"
#include "params/core/ParGen_Readers.h"
#include "support/TestUtil.h"
#include "variants/core/Variant.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace quillon::pargen {
namespace {

using test::Read_All;
using test::Write_All;

// Looks a variant up by its code. A failed lookup is reported with the code in the message.
const TVariant& Variant(const char* code) {
    const TVariant* v = Find_Variant(QString::fromLatin1(code));
    EXPECT_NE(v, nullptr) << code;
    return *v;
}

// The same helper as in the layout test: defaults with only the named parameters overwritten.
TParGen_Values Values(std::initializer_list<std::pair<TPar, const char*>> changes) {
    TParGen_Values v = Default_Values(true);
    for (const auto& [p, text] : changes) v[p] = QString::fromUtf8(text);
    return v;
}

// ---- Arrangement ----------------------------------------------------------------------------

struct Arrangement_Case {
    // The variant code, as Find_Variant takes it.
    const char* code;
    const char* panel; // the protocol panel, No. 3
    // The text-table index of the protocol panel's caption. It must match both the panel's
    // captionText and the variant's protocolPanelText.
    int captionText;
    const char* caption; // its English caption
    // The refresh rule the variant table gives this variant.
    TPanel_Refresh rule;
};

class ParGenArrangement : public ::testing::TestWithParam<Arrangement_Case> {};

// Every variant except KT313 has exactly four panels: the shared Ethernet Connection and OPC UA
// Client panels, its own protocol panel third, and NTP last. Names must match both the descriptor
// and the variant's panelOrder strings, and captions must match through T. Shown(v, p) must be
// true for exactly those four panels.
TEST_P(ParGenArrangement, FourNumberedPanelsFromTheVariantTable) {
    const Arrangement_Case& c = GetParam();
    const TVariant& v = Variant(c.code);
    const auto order = Panel_Order(v);
    ASSERT_EQ(order.size(), 4u);
    const char* const names[] = {"CP_Ethernet_Connection", "CP_OPC_UA_Client", c.panel, "CP_NTP"};
    const char* const captions[] = {"Ethernet Connection", "OPC UA Client", c.caption,
                                    "NTP (Network Time Protocol)"};
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_STREQ(ParGen_Panel(order[i]).name, names[i]);
        EXPECT_STREQ(v.panelOrder[i], names[i]);
        EXPECT_EQ(T(ParGen_Panel(order[i]).captionText), QString::fromUtf8(captions[i]));
    }
    EXPECT_EQ(ParGen_Panel(order[2]).captionText, c.captionText);
    EXPECT_EQ(v.protocolPanelText, c.captionText);
    // Protocol_Panel gives the same panel that sits third in the order.
    EXPECT_EQ(Protocol_Panel(v), order[2]);
    EXPECT_EQ(v.refresh, c.rule);
    for (int p = 0; p < Panel_Count; ++p)
        EXPECT_EQ(Shown(v, static_cast<TPanel>(p)),
                  std::find(order.begin(), order.end(), static_cast<TPanel>(p)) != order.end());
}

// The cases are named after the variant code. KT313 is checked by the next test, since its
// arrangement differs.
INSTANTIATE_TEST_SUITE_P(
    Variants, ParGenArrangement,
    ::testing::Values(
        Arrangement_Case{"KT301", "CP_PROFIBUS", 797, "PROFIBUS", TPanel_Refresh::Height_Only},
        Arrangement_Case{"KT302", "CP_Serial", 424, "Serial", TPanel_Refresh::Height_Only},
        Arrangement_Case{"KT303", "CP_Modbus_Slave", 433, "Modbus Slave", TPanel_Refresh::Height_Only},
        Arrangement_Case{"KT304", "CP_Modbus_TCP_Slave", 446, "Modbus TCP Slave",
                         TPanel_Refresh::Address_Rows},
        Arrangement_Case{"KT305", "CP_BACnet_Slave", 465, "BACnet Slave", TPanel_Refresh::BACnet},
        Arrangement_Case{"KT306", "CP_CAN", 508, "CAN", TPanel_Refresh::Height_Only},
        Arrangement_Case{"KT307", "CP_CANopen", 511, "CANopen", TPanel_Refresh::Height_Only},
        Arrangement_Case{"KT308", "CP_DeviceNet_Slave", 523, "DeviceNet Slave", TPanel_Refresh::Height_Only},
        Arrangement_Case{"KT309", "CP_DMX", 532, "DMX", TPanel_Refresh::Height_Only},
        Arrangement_Case{"KT310", "CP_EtherNetIP", 537, "EtherNet/IP", TPanel_Refresh::Address_Rows},
        Arrangement_Case{"KT311", "CP_J1939", 563, "J1939", TPanel_Refresh::Height_Only},
        Arrangement_Case{"KT312", "CP_KNX", 572, "KNX", TPanel_Refresh::Height_Only},
        Arrangement_Case{"KT314", "CP_NMEA2000", 723, "NMEA 2000", TPanel_Refresh::Height_Only},
        Arrangement_Case{"KT315", "CP_PROFINET", 730, "PROFINET", TPanel_Refresh::Address_Rows},
        Arrangement_Case{"KT316", "CP_SNMP_Agent", 758, "SNMP Agent", TPanel_Refresh::SNMP}),
    [](const ::testing::TestParamInfo<Arrangement_Case>& info) { return std::string(info.param.code); });

// KT313 keeps its nine-panel order and has no protocol panel. RePosition_Objects with this variant
// must produce the same rows and heights as a direct call of RePosition_Objects_KT313, checked on
// the defaults and on a state with Station mode, the will rows and Wi-Fi switched on.
TEST(ParGenArrangement, KT313KeepsItsNinePanelsAndItsOwnRefresh) {
    const TVariant& v = Variant("KT313");
    EXPECT_EQ(v.refresh, TPanel_Refresh::Own);
    const auto order = Panel_Order(v);
    ASSERT_EQ(order.size(), 9u);
    EXPECT_TRUE(
        std::equal(order.begin(), order.end(), Panel_Order_KT313().begin(), Panel_Order_KT313().end()));
    // Protocol_Panel returns an optional panel, and it holds no value for KT313.
    EXPECT_FALSE(Protocol_Panel(v));
    // Its refresh is RePosition_Objects_KT313, whatever the values.
    for (const TParGen_Values& values :
         {Default_Values(true), Values({{WiFi_Type, "1"}, {MQTT_WillFlag, "1"}, {Select_Device, "1"}})}) {
        // Both refreshes start from freshly built layouts. Enabled state carried over from an
        // earlier refresh therefore cannot make a and b differ.
        TParGen_Layout a;
        TParGen_Layout b;
        RePosition_Objects(v, values, 2, a);
        RePosition_Objects_KT313(values, 2, b);
        for (int r = 0; r < Row_Count; ++r) {
            EXPECT_EQ(a.rows[r].visible, b.rows[r].visible) << r;
            EXPECT_EQ(a.rows[r].top, b.rows[r].top) << r;
            EXPECT_EQ(a.rows[r].enabled, b.rows[r].enabled) << r;
        }
        for (int p = 0; p < Panel_Count; ++p) EXPECT_EQ(a.panels[p].height, b.panels[p].height) << p;
    }
}

// Every parameter must have a row (Row_Count means none), and that row must lie in the parameter's
// own panel. For protocol parameters, each label and hint index that is not 0 must fall in one of
// the three listed ranges and resolve to text that is not blank.
TEST(ParGenArrangement, EveryParameterHasItsRowAndEveryTextItsEnglish) {
    for (const TParGen_Param& p : ParGen_Params()) {
        const TRow r = Row_Of(p.id);
        ASSERT_NE(r, Row_Count) << p.element;
        EXPECT_EQ(ParGen_Row(r).panel, p.panel) << p.element;
        if (p.panel < First_Protocol_Panel) continue;
        // The protocol panels' texts lie in the indexes kept for them.
        for (const int text : {p.labelText, p.hintText}) {
            if (text == 0) continue;
            EXPECT_TRUE((text >= 424 && text <= 576) || (text >= 621 && text <= 702) ||
                        (text >= 723 && text <= 805))
                << p.element << " " << text;
            EXPECT_FALSE(T(text).trimmed().isEmpty()) << p.element << " " << text;
        }
    }
}

// ---- Refresh rules -------------------------------------------------------------------------

// The shown rows of a panel with their tops.
std::map<TRow, int> Shown_Rows(const TParGen_Layout& l, TPanel panel) {
    // The same helper as Shown in the layout test. It has another name here because Shown(v,
    // panel) already names a variant's panel check.
    std::map<TRow, int> shown;
    for (const TParGen_Row& r : ParGen_Rows())
        if (r.panel == panel && l.Row(r.id).visible) shown[r.id] = l.Row(r.id).top;
    return shown;
}

// The variant whose layout is built, overrides of the default values, the panel under test, its
// expected shown rows with tops, and which of those rows must be disabled.
struct Refresh_Case {
    const char* name;
    const char* code;
    std::vector<std::pair<TPar, const char*>> values;
    TPanel panel;
    std::map<TRow, int> rows;   // every shown row of the panel, with its top
    std::vector<TRow> disabled; // rows of the panel that are disabled
};

class ParGenRefresh : public ::testing::TestWithParam<Refresh_Case> {};

// Layout_For takes the variant as a third argument. Every shown row of the panel must be enabled
// unless listed as disabled, and every row of a panel the variant does not show must be hidden.
TEST_P(ParGenRefresh, RowsShownPlacedAndEnabled) {
    const Refresh_Case& c = GetParam();
    TParGen_Values v = Default_Values(true);
    for (const auto& [p, text] : c.values) v[p] = QString::fromUtf8(text);
    const TParGen_Layout l = Layout_For(v, 2, Variant(c.code));
    EXPECT_EQ(Shown_Rows(l, c.panel), c.rows);
    for (const TParGen_Row& r : ParGen_Rows()) {
        if (r.panel != c.panel || !l.Row(r.id).visible) continue;
        const bool disabled = std::find(c.disabled.begin(), c.disabled.end(), r.id) != c.disabled.end();
        EXPECT_EQ(l.Row(r.id).enabled, !disabled) << r.id;
    }
    // The height rule, and nothing of the panels the variant does not show.
    int bottom = 0;
    // The expected height is derived from the expected rows, so a wrong row set or a wrong top
    // also shows up as a height mismatch.
    for (const auto& [row, top] : c.rows) bottom = std::max(bottom, Row_Bottom(ParGen_Row(row).kind, top));
    EXPECT_EQ(l.Panel(c.panel).height, bottom + Header_Height + 12);
    for (const TParGen_Row& r : ParGen_Rows()) {
        if (!Shown(Variant(c.code), r.panel)) {
            EXPECT_FALSE(l.Row(r.id).visible) << r.id;
        }
    }
}

// The three address rows that DHCP over cable disables in the Modbus TCP panel.
const std::vector<TRow> Modbus_TCP_Addresses{R_Modbus_TCP_IP, R_Modbus_TCP_SM, R_Modbus_TCP_GAT};

// Height-only variants never disable rows, even with DHCP on. Address-rows variants disable their
// IP, mask and gateway rows under DHCP over cable. BACnet type "0", or an out-of-list type such as
// "7", shows the IP rows; type "1" shows the serial rows, which DHCP does not touch. SNMP adds the
// user and security-level rows only with version 3 on. Level "1" then adds the authority rows and
// level "2" also adds the privacy rows. Shared panels of other variants follow the KT313 rules,
// but DHCP for Wi-Fi stays disabled.
INSTANTIATE_TEST_SUITE_P(
    Rules, ParGenRefresh,
    ::testing::Values(
        Refresh_Case{
            "Serial",
            "KT302",
            {},
            TPanel::Serial,
            {{R_Serial_Port, 12}, {R_Serial_Baud_Rate, 40}, {R_Serial_Parity, 68}, {R_Serial_Stop_Bits, 96}},
            {}},
        Refresh_Case{"CANopen",
                     "KT307",
                     {{Eth_Conn_DHCP_Cable, "1"}},
                     TPanel::CANopen,
                     {{R_CANopen_Device_ID, 12},
                      {R_CANopen_Baud_Rate, 40},
                      {R_CANopen_Operational, 68},
                      {R_CANopen_Network_Start, 96},
                      {R_CANopen_SDO_Timeout, 124}},
                     {}},
        Refresh_Case{"DMX", "KT309", {}, TPanel::DMX, {{R_DMX_Direction, 12}, {R_DMX_Num_Channels, 40}}, {}},
        Refresh_Case{"KNX", "KT312", {}, TPanel::KNX, {{R_KNX_Type, 12}, {R_KNX_Device_ID, 40}}, {}},
        Refresh_Case{"PROFIBUS",
                     "KT301",
                     {},
                     TPanel::PROFIBUS,
                     {{R_PROFIBUS_Device_ID, 12},
                      {R_PROFIBUS_Baud_Rate, 40},
                      {R_PROFIBUS_NB_IN, 68},
                      {R_PROFIBUS_NB_OUT, 96}},
                     {}},
        Refresh_Case{
            "ModbusTcpEnabled",
            "KT304",
            {},
            TPanel::Modbus_TCP_Slave,
            {{R_Modbus_TCP_IP, 12}, {R_Modbus_TCP_SM, 40}, {R_Modbus_TCP_GAT, 68}, {R_Modbus_TCP_Port, 96}},
            {}},
        Refresh_Case{
            "ModbusTcpDhcp",
            "KT304",
            {{Eth_Conn_DHCP_Cable, "1"}},
            TPanel::Modbus_TCP_Slave,
            {{R_Modbus_TCP_IP, 12}, {R_Modbus_TCP_SM, 40}, {R_Modbus_TCP_GAT, 68}, {R_Modbus_TCP_Port, 96}},
            Modbus_TCP_Addresses},
        Refresh_Case{"EtherNetIpDhcp",
                     "KT310",
                     {{Eth_Conn_DHCP_Cable, "1"}},
                     TPanel::EtherNetIP,
                     {{R_EtherNetIP_IP, 12},
                      {R_EtherNetIP_SM, 40},
                      {R_EtherNetIP_GAT, 68},
                      {R_EtherNetIP_Diag_Port, 96},
                      {R_EtherNetIP_NB_IN, 124},
                      {R_EtherNetIP_NB_OUT, 152}},
                     {R_EtherNetIP_IP, R_EtherNetIP_SM, R_EtherNetIP_GAT}},
        Refresh_Case{"ProfinetDhcp",
                     "KT315",
                     {{Eth_Conn_DHCP_Cable, "1"}},
                     TPanel::PROFINET,
                     {{R_PROFINET_IP, 12},
                      {R_PROFINET_SM, 40},
                      {R_PROFINET_GAT, 68},
                      {R_PROFINET_Diag, 96},
                      {R_PROFINET_Port, 124},
                      {R_PROFINET_NB_IN, 152},
                      {R_PROFINET_NB_OUT, 180},
                      {R_PROFINET_Name_Sta, 208}},
                     {R_PROFINET_IP, R_PROFINET_SM, R_PROFINET_GAT}},
        Refresh_Case{"BACnetIp",
                     "KT305",
                     {{BACnet_Type, "0"}},
                     TPanel::BACnet_Slave,
                     {{R_BACnet_Type, 12},
                      {R_BACnet_IP, 40},
                      {R_BACnet_SM, 68},
                      {R_BACnet_GAT, 96},
                      {R_BACnet_Port, 124},
                      {R_BACnet_Dev_Name, 152},
                      {R_BACnet_Dev_IDE, 180},
                      {R_BACnet_Desc_Chars_Limit, 208}},
                     {}},
        Refresh_Case{"BACnetIpDhcp",
                     "KT305",
                     {{Eth_Conn_DHCP_Cable, "1"}},
                     TPanel::BACnet_Slave,
                     {{R_BACnet_Type, 12},
                      {R_BACnet_IP, 40},
                      {R_BACnet_SM, 68},
                      {R_BACnet_GAT, 96},
                      {R_BACnet_Port, 124},
                      {R_BACnet_Dev_Name, 152},
                      {R_BACnet_Dev_IDE, 180},
                      {R_BACnet_Desc_Chars_Limit, 208}},
                     {R_BACnet_IP, R_BACnet_SM, R_BACnet_GAT}},
        Refresh_Case{"BACnetMstp",
                     "KT305",
                     {{BACnet_Type, "1"}, {Eth_Conn_DHCP_Cable, "1"}},
                     TPanel::BACnet_Slave,
                     {{R_BACnet_Type, 12},
                      {R_BACnet_Ser_Baud_Rate, 40},
                      {R_BACnet_Ser_Parity, 68},
                      {R_BACnet_Ser_Dev_Name, 96},
                      {R_BACnet_Ser_MAC, 124},
                      {R_BACnet_Ser_Max_Master, 152},
                      {R_BACnet_Ser_Max_Info_Frames, 180},
                      {R_BACnet_Ser_Dev_IDE, 208},
                      {R_BACnet_Ser_Network, 236},
                      {R_BACnet_Desc_Chars_Limit, 264}},
                     {}},
        Refresh_Case{"BACnetNoType",
                     "KT305",
                     {{BACnet_Type, "7"}},
                     TPanel::BACnet_Slave,
                     {{R_BACnet_Type, 12},
                      {R_BACnet_IP, 40},
                      {R_BACnet_SM, 68},
                      {R_BACnet_GAT, 96},
                      {R_BACnet_Port, 124},
                      {R_BACnet_Dev_Name, 152},
                      {R_BACnet_Dev_IDE, 180},
                      {R_BACnet_Desc_Chars_Limit, 208}},
                     {}},
        Refresh_Case{"SnmpV3Off",
                     "KT316",
                     {{SNMP_Security_Level, "2"}},
                     TPanel::SNMP_Agent,
                     {{R_SNMP_IP, 12},
                      {R_SNMP_SM, 40},
                      {R_SNMP_GAT, 68},
                      {R_SNMP_Station_Name, 96},
                      {R_SNMP_Contact, 124},
                      {R_SNMP_Location, 152},
                      {R_SNMP_V1, 180},
                      {R_SNMP_V2, 208},
                      {R_SNMP_V3, 236}},
                     {}},
        Refresh_Case{"SnmpNoAuthority",
                     "KT316",
                     {{SNMP_V3, "1"}, {Eth_Conn_DHCP_Cable, "1"}},
                     TPanel::SNMP_Agent,
                     {{R_SNMP_IP, 12},
                      {R_SNMP_SM, 40},
                      {R_SNMP_GAT, 68},
                      {R_SNMP_Station_Name, 96},
                      {R_SNMP_Contact, 124},
                      {R_SNMP_Location, 152},
                      {R_SNMP_V1, 180},
                      {R_SNMP_V2, 208},
                      {R_SNMP_V3, 236},
                      {R_SNMP_V3_User, 264},
                      {R_SNMP_Security_Level, 292}},
                     {R_SNMP_IP, R_SNMP_SM, R_SNMP_GAT}},
        Refresh_Case{"SnmpAuthority",
                     "KT316",
                     {{SNMP_V3, "1"}, {SNMP_Security_Level, "1"}},
                     TPanel::SNMP_Agent,
                     {{R_SNMP_IP, 12},
                      {R_SNMP_SM, 40},
                      {R_SNMP_GAT, 68},
                      {R_SNMP_Station_Name, 96},
                      {R_SNMP_Contact, 124},
                      {R_SNMP_Location, 152},
                      {R_SNMP_V1, 180},
                      {R_SNMP_V2, 208},
                      {R_SNMP_V3, 236},
                      {R_SNMP_V3_User, 264},
                      {R_SNMP_Security_Level, 292},
                      {R_SNMP_Auth_Pass, 320},
                      {R_SNMP_Auth_Mode, 348}},
                     {}},
        Refresh_Case{"SnmpPrivacy",
                     "KT316",
                     {{SNMP_V3, "1"}, {SNMP_Security_Level, "2"}},
                     TPanel::SNMP_Agent,
                     {{R_SNMP_IP, 12},
                      {R_SNMP_SM, 40},
                      {R_SNMP_GAT, 68},
                      {R_SNMP_Station_Name, 96},
                      {R_SNMP_Contact, 124},
                      {R_SNMP_Location, 152},
                      {R_SNMP_V1, 180},
                      {R_SNMP_V2, 208},
                      {R_SNMP_V3, 236},
                      {R_SNMP_V3_User, 264},
                      {R_SNMP_Security_Level, 292},
                      {R_SNMP_Auth_Pass, 320},
                      {R_SNMP_Auth_Mode, 348},
                      {R_SNMP_Priv_Pass, 376},
                      {R_SNMP_Priv_Mode, 404}},
                     {}},
        Refresh_Case{"OpcUaClientOfAnotherVariant",
                     "KT309",
                     {{Eth_Conn_DHCP_Cable, "1"}},
                     TPanel::OPC_UA_Client,
                     {{R_OPC_IP, 12}, {R_OPC_SM, 40}, {R_OPC_GAT, 68}},
                     {R_OPC_IP, R_OPC_SM, R_OPC_GAT}},
        Refresh_Case{
            "NtpOfAnotherVariant", "KT301", {}, TPanel::NTP, {{R_NTP_Server, 12}, {R_NTP_Poll_Time, 40}}, {}},
        // Without the device type of KT313, DHCP for Wi-Fi stays disabled.
        Refresh_Case{"EthernetConnectionOfAnotherVariant",
                     "KT315",
                     {},
                     TPanel::Ethernet_Connection,
                     {{R_Device_Name, 12},
                      {R_DHCP_Cable, 40},
                      {R_DHCP_WiFi, 68},
                      {R_Enable_DNS, 96},
                      {R_Primary_DNS, 124},
                      {R_Secondary_DNS, 152}},
                     {R_DHCP_WiFi}}),
    [](const ::testing::TestParamInfo<Refresh_Case>& info) { return std::string(info.param.name); });

// The variant triggers must each change some row's visibility or enabled state when changed from
// the base to the changed text. Tops are not compared here.
TEST(ParGenRefresh, TheVariantTriggersChangeTheLayout) {
    // A change of the BACnet type, of SNMP version 3 or of the security level runs the refresh
    // of those variants; the triggers of KT313 stay its own.
    const auto kt313 = Refresh_Triggers(Variant("KT313"));
    // KT313's triggers must equal the default trigger list, element by element.
    EXPECT_TRUE(std::equal(kt313.begin(), kt313.end(), Refresh_Triggers().begin(), Refresh_Triggers().end()));
    struct Trigger_Case {
        const char* code;
        TPar trigger;
        std::vector<std::pair<TPar, const char*>> base;
        const char* changed;
    };
    // The security-level case sets SNMP_V3 on in its base, because without version 3 the level
    // rows stay hidden and changing the level would change nothing.
    const Trigger_Case cases[] = {
        {"KT305", BACnet_Type, {}, "1"},
        {"KT316", SNMP_V3, {}, "1"},
        {"KT316", SNMP_Security_Level, {{SNMP_V3, "1"}}, "2"},
        {"KT304", Eth_Conn_DHCP_Cable, {}, "1"},
    };
    for (const Trigger_Case& c : cases) {
        const TVariant& v = Variant(c.code);
        const auto triggers = Refresh_Triggers(v);
        EXPECT_NE(std::find(triggers.begin(), triggers.end(), c.trigger), triggers.end()) << c.code;
        TParGen_Values before = Default_Values(true);
        for (const auto& [p, text] : c.base) before[p] = QString::fromUtf8(text);
        TParGen_Values after = before;
        after[c.trigger] = QString::fromLatin1(c.changed);
        const TParGen_Layout a = Layout_For(before, 2, v);
        const TParGen_Layout b = Layout_For(after, 2, v);
        bool differs = false;
        // The loop only notes whether some row's visibility or enabled state differs between the
        // two layouts.
        for (int r = 0; r < Row_Count; ++r)
            differs =
                differs || a.rows[r].visible != b.rows[r].visible || a.rows[r].enabled != b.rows[r].enabled;
        EXPECT_TRUE(differs) << c.code << " " << ParGen_Param(c.trigger).element;
    }
}

// ---- The file ------------------------------------------------------------------------------

QStringList Element_Names(const QByteArray& xml) {
    // Parses the XML and returns the tag names of the root's direct children in document order. A
    // parse failure is recorded but still returns the names found.
    QDomDocument doc;
    EXPECT_TRUE(doc.setContent(xml));
    QStringList names;
    for (QDomElement e = doc.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    return names;
}

// Runs once per variant, indexed into All_Variants. Each test gets its own temporary directory,
// which QTemporaryDir removes when the fixture is destroyed.
class ParGenVariantFile : public ::testing::TestWithParam<int> {
protected:
    const TVariant& variant() const { return All_Variants()[static_cast<std::size_t>(GetParam())]; }
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("ParGen.xml")); }
};

// The file must list every shared element in id order, then the protocol panel's elements in table
// order. Written(v, p) must agree with that list, but only for shared parameters or those of a
// shown panel. For KT301, the PROFINET lengths' element names appear in its file through the
// PROFIBUS entries, yet the hidden PROFINET panel makes them count as not written.
TEST_P(ParGenVariantFile, HoldsTheSharedElementsThenThoseOfItsProtocolPanel) {
    const TVariant& v = variant();
    QStringList expected;
    for (int p = 0; p < Common_Par_Count; ++p)
        expected << QString::fromLatin1(ParGen_Param(static_cast<TPar>(p)).element);
    if (const auto panel = Protocol_Panel(v))
        for (const TParGen_Param& p : ParGen_Params())
            if (p.panel == *panel) expected << QString::fromLatin1(p.element);
    EXPECT_EQ(Element_Names(ParGen_Xml(Default_Values(true), v)), expected);
    for (const TParGen_Param& p : ParGen_Params())
        EXPECT_EQ(Written(v, p.id), expected.contains(QString::fromLatin1(p.element)) &&
                                        (p.panel < First_Protocol_Panel || Shown(v, p.panel)))
            << p.element;
}

// A value of the parameter's kind that differs from its default and passes the checks.
QString Other_Value(const TParGen_Param& p) {
    // For Octet, gives "7", or "8" when the default is already "7". Flags are flipped. An Index
    // moves to the next entry and wraps at the list's count, so default 1 in a 12-entry list
    // becomes 2 and the last entry becomes 0. An Entry_Text takes the list's last entry. Text
    // falls through to "2".
    switch (p.kind) {
    case TKind::Octet:
        return QString::fromLatin1(p.def) == QLatin1String("7") ? QStringLiteral("8") : QStringLiteral("7");
    case TKind::Flag:
    case TKind::Int_Flag:
        return QString::fromLatin1(p.def) == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
    case TKind::Index:
        return QString::number((QString::fromLatin1(p.def).toInt() + 1) % ParGen_List(p.list).count);
    case TKind::Entry_Text:
        return List_Entries(p.list).last();
    case TKind::Text:
        break;
    }
    return QStringLiteral("2");
}

// Only protocol parameters get other values; the shared ones stay at their defaults. The file must
// load, give the same texts as Texts_Of, and turn back into the values for every written
// parameter.
TEST_P(ParGenVariantFile, EveryElementComesBackAsWritten) {
    const TVariant& v = variant();
    TParGen_Values values = Default_Values(true);
    for (const TPar p : Written_Params(v))
        if (ParGen_Param(p).panel >= First_Protocol_Panel) values[p] = Other_Value(ParGen_Param(p));
    QString message;
    ASSERT_TRUE(Save_ParGen(path(), values, v, &message)) << message.toStdString();
    const TParGen_Read read = Read_ParGen_File(path(), v);
    ASSERT_EQ(read.status, TLoad_Status::Loaded);
    EXPECT_TRUE(read.texts == Texts_Of(values, v));
    const TParGen_Values back = Values_From_Texts(read.texts);
    for (const TPar p : Written_Params(v)) EXPECT_EQ(back[p], values[p]) << ParGen_Param(p).element;
}

// Sixteen variants, one test each, named by variant code.
INSTANTIATE_TEST_SUITE_P(All, ParGenVariantFile, ::testing::Range(0, 16),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return All_Variants()[static_cast<std::size_t>(info.param)].Code().toStdString();
                         });

// The document holds DMX_Num_Channels twice and one NTP_Poll_Time. Every variant reads the shared
// NTP value. Only variants that show the DMX panel read a DMX value, and they read the first
// element's "5"; every other variant keeps "512". Writing the values read and reading them again
// must give the same values for every variant.
TEST(ParGenVariantFile, AVariantReadsOnlyTheElementsOfItsFile) {
    // What a variant does not write it does not read either, so that a file always reads back
    // the values it was written from.
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(QByteArray("<Par_Gen><DMX_Num_Channels>5</DMX_Num_Channels><DMX_Num_Channels>6"
                                          "</DMX_Num_Channels><NTP_Poll_Time>7</NTP_Poll_Time></Par_Gen>")));
    for (const TVariant& v : All_Variants()) {
        const TParGen_Values values = Values_From_Document(doc, v);
        EXPECT_EQ(values[NTP_Poll_Time], QStringLiteral("7")) << v.code;
        EXPECT_EQ(values[DMX_Num_Channels], QString::fromLatin1(Shown(v, TPanel::DMX) ? "5" : "512"))
            << v.code;
        QDomDocument written;
        ASSERT_TRUE(written.setContent(ParGen_Xml(values, v)));
        EXPECT_EQ(Values_From_Document(written, v), values) << v.code;
    }
}

// The file is compared byte for byte with a stored new-project file. Changing protocol values such
// as DMX or PROFINET lengths must leave KT313's output identical.
TEST(ParGenVariantFile, KT313WritesItsFileByteForByteAsBefore) {
    // A new project's file as the window of this build has always written it.
    const QByteArray expected = Read_All(QStringLiteral(QUILLON_TEST_DATA "/params/kt313_new_project.xml"));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(ParGen_Xml(Default_Values(true), Variant("KT313")), expected);
    // Protocol values never reach its file.
    TParGen_Values v = Default_Values(true);
    v[DMX_Num_Channels] = QStringLiteral("24");
    v[PROFINET_NB_IN] = QStringLiteral("100");
    EXPECT_EQ(ParGen_Xml(v, Variant("KT313")), expected);
}

// ---- What other parts read -----------------------------------------------------------------

class ParGenReaders : public ::testing::Test {
protected:
    // Every test writes and reads ParGen.xml in a fresh temporary directory.
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("ParGen.xml")); }
    // Saves the default values with the listed overrides for the given variant, reporting
    // Save_ParGen's message if it fails.
    void Save(const char* code, std::initializer_list<std::pair<TPar, const char*>> changes) {
        QString message;
        ASSERT_TRUE(Save_ParGen(path(), Values(changes), Variant(code), &message)) << message.toStdString();
    }
};

// A blank station name and a non-numeric length each fall back to their own default. A missing
// element also falls back, and so does a file that does not exist.
TEST_F(ParGenReaders, ProfinetLengthsAndStationName) {
    // The window's defaults are the reader's: a new KT315 project gives the lengths 1438 and
    // the name "SERIAL".
    Save("KT315", {});
    TProfinet_Params p = Read_Profinet_Params(path());
    EXPECT_EQ(p.nbIn, 1438);
    EXPECT_EQ(p.nbOut, 1438);
    EXPECT_EQ(p.stationName, QStringLiteral("SERIAL"));
    EXPECT_EQ(Default_Values(true)[PROFINET_NB_IN], QStringLiteral("1438"));
    Save("KT315", {{PROFINET_NB_IN, "100"}, {PROFINET_NB_OUT, "200"}, {PROFINET_NAME_STA, "gw-north"}});
    p = Read_Profinet_Params(path());
    EXPECT_EQ(p.nbIn, 100);
    EXPECT_EQ(p.nbOut, 200);
    EXPECT_EQ(p.stationName, QStringLiteral("gw-north"));
    // Missing elements and a blank name fall back one by one.
    Write_All(
        path(),
        "<Par_Gen><PROFINET_NB_OUT>x</PROFINET_NB_OUT><PROFINET_NAME_STA> </PROFINET_NAME_STA></Par_Gen>");
    p = Read_Profinet_Params(path());
    EXPECT_EQ(p.nbIn, 1438);
    EXPECT_EQ(p.nbOut, 1438);
    EXPECT_EQ(p.stationName, QStringLiteral("SERIAL"));
    EXPECT_EQ(Read_Profinet_Params(dir.filePath(QStringLiteral("none.xml"))).nbIn, 1438);
}

// Read_Profibus_Lengths returns an optional. It holds no value when the file does not exist, and
// gives 0 when the file exists but lacks the elements. The PROFINET reader falls back to 1438
// instead.
TEST_F(ParGenReaders, ProfibusLengthsUnderTheProfinetNames) {
    Save("KT301", {{PROFIBUS_NB_IN, "10"}, {PROFIBUS_NB_OUT, "32"}});
    const auto l = Read_Profibus_Lengths(path());
    ASSERT_TRUE(l);
    EXPECT_EQ(l->in, 10);
    EXPECT_EQ(l->out, 32);
    // The PROFIBUS window reads the same elements back into its own rows, the PROFINET window
    // into its, and KT313 reads nothing of them.
    EXPECT_EQ(Load_ParGen(path(), Variant("KT301")).values[PROFIBUS_NB_OUT], QStringLiteral("32"));
    EXPECT_EQ(Load_ParGen(path(), Variant("KT301")).values[PROFINET_NB_OUT], QStringLiteral("1438"));
    EXPECT_EQ(Load_ParGen(path(), Variant("KT315")).values[PROFINET_NB_OUT], QStringLiteral("32"));
    EXPECT_EQ(Load_ParGen(path(), Variant("KT315")).values[PROFIBUS_NB_OUT], QStringLiteral("244"));
    EXPECT_EQ(Load_ParGen(path(), Variant("KT313")).values[PROFIBUS_NB_OUT], QStringLiteral("244"));
    Save("KT301", {});
    EXPECT_EQ(Read_Profibus_Lengths(path())->in, 244);
    Write_All(path(), "<Par_Gen/>");
    EXPECT_EQ(Read_Profibus_Lengths(path())->out, 0);
    EXPECT_FALSE(Read_Profibus_Lengths(dir.filePath(QStringLiteral("none.xml"))));
}

// With the default BACnet type, the device instance comes from BACnet_DEV_IDE and long names are
// off. With type "1" and the description limit "1", it comes from BACnet_Ser_DEV_IDE and long
// names are on. A file holding only the limit text "01" gives an empty instance and no long names,
// and a missing file gives no limit.
TEST_F(ParGenReaders, BACnetDeviceInstanceAndDescriptionLimit) {
    Save("KT305", {{BACnet_DEV_IDE, "1234"}, {BACnet_Ser_DEV_IDE, "77"}});
    TEDE_Device_Params p = Read_EDE_Device_Params(path());
    EXPECT_EQ(p.deviceInstance, QStringLiteral("1234"));
    EXPECT_FALSE(p.longNames);
    EXPECT_FALSE(Read_BACnet_Desc_Limit(path()));
    Save("KT305", {{BACnet_Type, "1"},
                   {BACnet_DEV_IDE, "1234"},
                   {BACnet_Ser_DEV_IDE, "77"},
                   {BACnet_Desc_Chars_Limit, "1"}});
    p = Read_EDE_Device_Params(path());
    EXPECT_EQ(p.deviceInstance, QStringLiteral("77"));
    EXPECT_TRUE(p.longNames);
    EXPECT_TRUE(Read_BACnet_Desc_Limit(path()));
    EXPECT_TRUE(Read_All(path()).contains("<BACnet_Type>1</BACnet_Type>"));
    EXPECT_TRUE(Read_All(path()).contains("<BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>"));
    Write_All(path(), "<Par_Gen><BACnet_Desc_Chars_Limit>01</BACnet_Desc_Chars_Limit></Par_Gen>");
    p = Read_EDE_Device_Params(path());
    EXPECT_EQ(p.deviceInstance, QString());
    EXPECT_FALSE(p.longNames);
    EXPECT_FALSE(Read_BACnet_Desc_Limit(dir.filePath(QStringLiteral("none.xml"))));
}

// The channel count falls back to 512 for a non-numeric value and for a missing file.
TEST_F(ParGenReaders, DmxChannelCount) {
    Save("KT309", {});
    EXPECT_EQ(Read_DMX_Num_Channels(path()), 512);
    Save("KT309", {{DMX_Num_Channels, "24"}});
    EXPECT_EQ(Read_DMX_Num_Channels(path()), 24);
    Write_All(path(), "<Par_Gen><DMX_Num_Channels>many</DMX_Num_Channels></Par_Gen>");
    EXPECT_EQ(Read_DMX_Num_Channels(path()), 512);
    EXPECT_EQ(Read_DMX_Num_Channels(dir.filePath(QStringLiteral("none.xml"))), 512);
}

// ---- Checks --------------------------------------------------------------------------------

struct Check_Case {
    const char* name;
    const char* code;
    std::vector<std::pair<TPar, const char*>> values;
    TPar failing; // Par_Count: passes
    const char* message;
};

class ParGenVariantCheck : public ::testing::TestWithParam<Check_Case> {};

// Controllo_Dati returns an optional failure naming the first failing parameter. The message after
// EXPECT_FALSE is built only when the expectation fails, that is, only when a failure exists.
TEST_P(ParGenVariantCheck, FirstFailureNamesTheField) {
    const Check_Case& c = GetParam();
    TParGen_Values v = Default_Values(true);
    for (const auto& [p, text] : c.values) v[p] = QString::fromUtf8(text);
    const auto failure = Controllo_Dati(v, 2, Variant(c.code));
    if (c.failing == Par_Count) {
        EXPECT_FALSE(failure) << failure->Message().toStdString();
        return;
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->param, c.failing);
    EXPECT_EQ(failure->Message(), QString::fromUtf8(c.message));
}

// Only panels the variant shows are checked: KT313 ignores a bad DMX value, and KT309 ignores
// hidden shared panels. Shared panels are checked before the protocol panel. Gateway bytes are
// checked only with their enable flag set, the BACnet IP port is not checked in serial mode, and
// the privacy pass phrase only at security level "2". PROFIBUS lengths may be 0, while an SNMP
// station name of 64 characters exceeds the 63 that can be stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParGenVariantCheck,
    ::testing::Values(
        Check_Case{"DefaultsPassKT301", "KT301", {}, Par_Count, ""},
        Check_Case{"DefaultsPassKT305", "KT305", {}, Par_Count, ""},
        Check_Case{"DefaultsPassKT316", "KT316", {}, Par_Count, ""},
        Check_Case{"DmxChannels",
                   "KT309",
                   {{DMX_Num_Channels, "513"}},
                   DMX_Num_Channels,
                   "Error DMX!! Number of Channels must be between 1 and 512"},
        Check_Case{"DmxChannelsEmpty",
                   "KT309",
                   {{DMX_Num_Channels, ""}},
                   DMX_Num_Channels,
                   "Error DMX!! Number of Channels must be between 1 and 512"},
        Check_Case{"DmxChannelsOfAnotherVariant", "KT313", {{DMX_Num_Channels, "0"}}, Par_Count, ""},
        Check_Case{"ModbusId",
                   "KT303",
                   {{Modbus_Device_ID, "248"}},
                   Modbus_Device_ID,
                   "Error Modbus Slave!! Device ID must be between 1 and 247"},
        Check_Case{"ModbusTcpByte",
                   "KT304",
                   {{Modbus_TCP_SM3, "256"}},
                   Modbus_TCP_SM3,
                   "Error Modbus TCP Slave!! SubNet Mask 3 must be between 0 and 255"},
        Check_Case{"ModbusTcpGatewayOff", "KT304", {{Modbus_TCP_GAT1, "x"}}, Par_Count, ""},
        Check_Case{"ModbusTcpGatewayOn",
                   "KT304",
                   {{Modbus_TCP_EN_GAT, "1"}, {Modbus_TCP_GAT1, "x"}},
                   Modbus_TCP_GAT1,
                   "Error Modbus TCP Slave!! Gateway 1 must be between 0 and 255"},
        Check_Case{"ModbusTcpPort",
                   "KT304",
                   {{Modbus_TCP_Port, "0"}},
                   Modbus_TCP_Port,
                   "Error Modbus TCP Slave!! Port must be between 1 and 65535"},
        Check_Case{"SharedPanelsFirst",
                   "KT304",
                   {{Modbus_TCP_Port, "0"}, {OPC_UA_Client_IP1, "300"}},
                   OPC_UA_Client_IP1,
                   "Error OPC UA Client!! IP Address 1 must be between 0 and 255"},
        Check_Case{"HiddenPanelsOfTheSharedOnesUnchecked",
                   "KT309",
                   {{Ethernet_IP1, "300"}, {WiFi_IP1, "x"}, {MQTT_Server_Port, "0"}},
                   Par_Count,
                   ""},
        Check_Case{"BACnetIpIdentifier",
                   "KT305",
                   {{BACnet_DEV_IDE, "4194303"}},
                   BACnet_DEV_IDE,
                   "Error BACnet Slave!! Device Identifier must be between 0 and 4194302"},
        Check_Case{"BACnetIpPortWhileMstp", "KT305", {{BACnet_Type, "1"}, {BACnet_Port, "0"}}, Par_Count, ""},
        Check_Case{"BACnetMac",
                   "KT305",
                   {{BACnet_Type, "1"}, {BACnet_Ser_MAC, "128"}},
                   BACnet_Ser_MAC,
                   "Error BACnet Slave!! MAC Address must be between 0 and 127"},
        Check_Case{"BACnetMacAboveMaxMaster",
                   "KT305",
                   {{BACnet_Type, "1"}, {BACnet_Ser_MAC, "20"}, {BACnet_Ser_Max_Master, "10"}},
                   BACnet_Ser_MAC,
                   "Error BACnet Slave!! MAC Address must not be greater than Max Master"},
        Check_Case{"BACnetNetwork",
                   "KT305",
                   {{BACnet_Type, "1"}, {BACnet_Ser_Network, "65535"}},
                   BACnet_Ser_Network,
                   "Error BACnet Slave!! Network must be between 0 and 65534"},
        Check_Case{"CANopenDelayWhileOff", "KT307", {{CANopen_Network_Start_Delay, "x"}}, Par_Count, ""},
        Check_Case{"CANopenDelay",
                   "KT307",
                   {{CANopen_Network_Start, "1"}, {CANopen_Network_Start_Delay, "256"}},
                   CANopen_Network_Start_Delay,
                   "Error CANopen!! Network Start at Start-up. Delay (seconds) must be between 0 and 255"},
        Check_Case{"CANopenNode",
                   "KT307",
                   {{CANopen_Device_ID, "128"}},
                   CANopen_Device_ID,
                   "Error CANopen!! Device ID must be between 1 and 127"},
        Check_Case{"DeviceNetMac",
                   "KT308",
                   {{DeviceNet_Device_ID, "64"}},
                   DeviceNet_Device_ID,
                   "Error DeviceNet Slave!! Device ID must be between 0 and 63"},
        Check_Case{"DeviceNetBytes",
                   "KT308",
                   {{DeviceNet_NB_OUT, "1501"}},
                   DeviceNet_NB_OUT,
                   "Error DeviceNet Slave!! Bytes Out must be between 1 and 1500"},
        Check_Case{"EtherNetIpBytes",
                   "KT310",
                   {{EtherNetIP_NB_IN, "506"}},
                   EtherNetIP_NB_IN,
                   "Error EtherNet/IP!! Bytes In must be between 1 and 505"},
        Check_Case{"J1939Address",
                   "KT311",
                   {{J1939_Device_ID, "254"}},
                   J1939_Device_ID,
                   "Error J1939!! Device ID must be between 0 and 253"},
        Check_Case{"KnxDevice",
                   "KT312",
                   {{KNX_Device_ID, "0"}},
                   KNX_Device_ID,
                   "Error KNX!! Device ID must be between 1 and 255"},
        Check_Case{"NmeaTimeout",
                   "KT314",
                   {{NMEA_Timeout, "-1"}},
                   NMEA_Timeout,
                   "Error NMEA 2000!! Time-out (ms) must be between 0 and 65535"},
        Check_Case{"ProfinetBytes",
                   "KT315",
                   {{PROFINET_NB_OUT, "1441"}},
                   PROFINET_NB_OUT,
                   "Error PROFINET!! Bytes Out must be between 1 and 1440"},
        Check_Case{"ProfinetDiagnostic",
                   "KT315",
                   {{PROFINET_EN_DIAG, "1"}, {PROFINET_DIAG, "70000"}},
                   PROFINET_DIAG,
                   "Error PROFINET!! Diagnostic must be between 1 and 65535"},
        Check_Case{
            "ProfinetStation",
            "KT315",
            {{PROFINET_NAME_STA, "-gw"}},
            PROFINET_NAME_STA,
            "Error PROFINET!! Station Name must be 1 to 15 letters, digits, '-' or '.', with no '-' at the "
            "start or end of a part, and must be no IP address"},
        Check_Case{"ProfibusBytes",
                   "KT301",
                   {{PROFIBUS_NB_IN, "245"}},
                   PROFIBUS_NB_IN,
                   "Error PROFIBUS!! Bytes In must be between 0 and 244"},
        Check_Case{
            "ProfibusZeroBytes", "KT301", {{PROFIBUS_NB_IN, "0"}, {PROFIBUS_NB_OUT, "0"}}, Par_Count, ""},
        Check_Case{"ProfibusAddress",
                   "KT301",
                   {{PROFIBUS_Device_ID, "126"}},
                   PROFIBUS_Device_ID,
                   "Error PROFIBUS!! Device ID must be between 1 and 125"},
        Check_Case{"SnmpNoVersion",
                   "KT316",
                   {{SNMP_V1, "0"}, {SNMP_V2, "0"}},
                   SNMP_V1,
                   "Error SNMP Agent!! At least one SNMP version must be enabled"},
        Check_Case{"SnmpUser",
                   "KT316",
                   {{SNMP_V3, "1"}},
                   SNMP_V3_User,
                   "Error SNMP Agent!! User must be from 1 to 32 characters"},
        Check_Case{
            "SnmpAuthPass",
            "KT316",
            {{SNMP_V3, "1"}, {SNMP_V3_User, "ops"}, {SNMP_Security_Level, "1"}, {SNMP_Auth_Pass, "short"}},
            SNMP_Auth_Pass,
            "Error SNMP Agent!! Authority Pass Phrase must be from 8 to 64 characters"},
        Check_Case{"SnmpPrivPassUncheckedWithoutPrivacy",
                   "KT316",
                   {{SNMP_V3, "1"},
                    {SNMP_V3_User, "ops"},
                    {SNMP_Security_Level, "1"},
                    {SNMP_Auth_Pass, "long enough"}},
                   Par_Count,
                   ""},
        Check_Case{"SnmpPrivPass",
                   "KT316",
                   {{SNMP_V3, "1"},
                    {SNMP_V3_User, "ops"},
                    {SNMP_Security_Level, "2"},
                    {SNMP_Auth_Pass, "long enough"}},
                   SNMP_Priv_Pass,
                   "Error SNMP Agent!! Privacy Pass Phrase must be from 8 to 64 characters"},
        Check_Case{"SnmpAddressByte",
                   "KT316",
                   {{SNMP_IP4, "999"}},
                   SNMP_IP4,
                   "Error SNMP Agent!! IP Address 4 must be between 0 and 255"},
        Check_Case{"SnmpStationTooLong",
                   "KT316",
                   {{SNMP_Station_Name, "0123456789012345678901234567890123456789012345678901234567890123"}},
                   SNMP_Station_Name,
                   "Error!! Station Name holds 64 characters, but at most 63 can be stored"}),
    [](const ::testing::TestParamInfo<Check_Case>& info) { return std::string(info.param.name); });

// The refusal callback counts its calls and always fails. Controllo_Dati must ask it exactly once,
// and return its failure, for variants whose imageCompiler is set. For all other variants it must
// never ask and must pass the defaults.
TEST(ParGenVariantCheck, TheImageBuildRefusesOnlyWhereItsImageIsBuilt) {
    // A refusal of the image build never stops a variant whose image this program does not build.
    int asked = 0;
    const TBuild_Refusal refusal = [&](const TParGen_Values&) -> std::optional<TCheck_Failure> {
        ++asked;
        return TCheck_Failure{MQTT_Client_ID, {TMessage(3547)}, {}};
    };
    for (const TVariant& v : All_Variants()) {
        asked = 0;
        const auto failure = Controllo_Dati(Default_Values(true), 2, v, refusal);
        EXPECT_EQ(failure.has_value(), v.imageCompiler) << v.code;
        EXPECT_EQ(asked, v.imageCompiler ? 1 : 0) << v.code;
    }
}

// A station name and whether Is_Station_Name must accept it.
struct Station_Case {
    const char* name;
    bool valid;
};

class ParGenStationName : public ::testing::TestWithParam<Station_Case> {};

// Accepted names have 1 to 15 characters: letters, digits, '-' or '.'. No part may start or end
// with '-', and no part may be empty. Names shaped like an IP address, and the "port-001" style
// forms, are rejected, while "port-01" passes. Non-ASCII bytes are rejected too.
TEST_P(ParGenStationName, FollowsTheNameOfStationRules) {
    EXPECT_EQ(Is_Station_Name(QString::fromUtf8(GetParam().name)), GetParam().valid) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, ParGenStationName,
    ::testing::Values(Station_Case{"SERIAL", true}, Station_Case{"gw-north", true},
                      Station_Case{"plant.gw1", true}, Station_Case{"a", true},
                      Station_Case{"123456789012345", true}, Station_Case{"", false},
                      Station_Case{"1234567890123456", false}, Station_Case{"-gw", false},
                      Station_Case{"gw-", false}, Station_Case{"gw..north", false},
                      Station_Case{"gw_north", false}, Station_Case{"gw north", false},
                      Station_Case{"192.168.0.1", false}, Station_Case{"port-001", false},
                      Station_Case{"port-001-00001", false}, Station_Case{"port-01", true},
                      Station_Case{"gw\xc3\xa9", false}, Station_Case{".gw", false}));

} // namespace
} // namespace quillon::pargen
