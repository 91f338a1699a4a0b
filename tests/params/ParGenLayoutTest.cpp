// The layout refresh of this build, computed from the values.
#include "params/core/ParGen_Layout.h"

#include <gtest/gtest.h>
#include <map>

namespace quillon::pargen {
namespace {

// Starts from Default_Values(true) and overwrites only the listed parameters with their UTF-8
// text. Each case therefore states just what differs from a new project's values.
TParGen_Values Values(std::initializer_list<std::pair<TPar, const char*>> changes) {
    TParGen_Values v = Default_Values(true);
    for (const auto& [p, text] : changes) v[p] = QString::fromUtf8(text);
    return v;
}

// The shown rows of a panel with their tops, in row order.
std::map<TRow, int> Shown(const TParGen_Layout& l, TPanel panel) {
    // The map is keyed and ordered by TRow, so comparing it with an expected map checks the set of
    // visible rows and their tops, whatever order ParGen_Rows lists them in. Hidden rows are left
    // out, so their top is never compared.
    std::map<TRow, int> shown;
    for (const TParGen_Row& r : ParGen_Rows())
        if (r.panel == panel && l.Row(r.id).visible) shown[r.id] = l.Row(r.id).top;
    return shown;
}

// Reads the panel height that Layout_For computed from the lowest shown row.
int Height(const TParGen_Layout& l, TPanel p) {
    return l.Panel(p).height;
}

// Layout_For gets the default values and 2 as its second argument. With 2, the Wi-Fi panel shows
// both address blocks (see WiFiStationWithTwoSides). Every row of these fixed panels starts 28
// below the one above it, from 12. The 24 and 12 added to each height are the header and bottom
// margin that HeightRuleFollowsTheLowestShownRow writes as Header_Height + 12.
TEST(ParGenLayout, FixedPanels) {
    const TParGen_Layout l = Layout_For(Default_Values(true), 2);
    EXPECT_EQ(Shown(l, TPanel::Select_Device), (std::map<TRow, int>{{R_Device_Type, 12}}));
    // one list row: list bottom 9 + 21, header 24, margin 12
    EXPECT_EQ(Height(l, TPanel::Select_Device), 30 + 24 + 12);
    EXPECT_EQ(Shown(l, TPanel::Ethernet_Connection), (std::map<TRow, int>{{R_Device_Name, 12},
                                                                          {R_DHCP_Cable, 40},
                                                                          {R_DHCP_WiFi, 68},
                                                                          {R_Enable_DNS, 96},
                                                                          {R_Primary_DNS, 124},
                                                                          {R_Secondary_DNS, 152}}));
    // The last row's edit box starts 3 above its top and is 21 tall, so it ends at 152 - 3 + 21 =
    // 170. With the header and margin this gives 206.
    EXPECT_EQ(Height(l, TPanel::Ethernet_Connection), 152 - 3 + 21 + 24 + 12);
    // Only the three address rows are shown here. The bytes of the gateway row sit 2 above its
    // check box, so that row ends at 68 - 2 + 21 = 87, and the panel height is 87 + 36 = 123.
    EXPECT_EQ(Shown(l, TPanel::OPC_UA_Client),
              (std::map<TRow, int>{{R_OPC_IP, 12}, {R_OPC_SM, 40}, {R_OPC_GAT, 68}}));
    // gateway row: bytes 2 above the check box
    EXPECT_EQ(Height(l, TPanel::OPC_UA_Client), 68 - 2 + 21 + 24 + 12);
    EXPECT_EQ(Shown(l, TPanel::Ethernet),
              (std::map<TRow, int>{{R_ETH_IP, 12}, {R_ETH_SM, 40}, {R_ETH_GAT, 68}}));
    // The two NTP rows follow the same 28-step spacing; no height is checked for this panel.
    EXPECT_EQ(Shown(l, TPanel::NTP), (std::map<TRow, int>{{R_NTP_Server, 12}, {R_NTP_Poll_Time, 40}}));
    EXPECT_EQ(Shown(l, TPanel::GSM_GPRS), (std::map<TRow, int>{{R_GSM_PIN, 12},
                                                               {R_GSM_APN, 40},
                                                               {R_GSM_Auth_Type, 68},
                                                               {R_GSM_Username, 96},
                                                               {R_GSM_Password, 124}}));
    // The password box is the lowest: it ends at 124 - 3 + 21 = 142, so the height is 142 + 36 =
    // 178.
    EXPECT_EQ(Height(l, TPanel::GSM_GPRS), 124 - 3 + 21 + 24 + 12);
}

// With MQTT_WillFlag at its default, the four will rows stay hidden. Setting it to "1" inserts
// them right below the Will Flag row, at 180 to 264. That pushes Username and Password down by 4 ×
// 28 = 112, from 180/208 to 292/320.
TEST(ParGenLayout, MqttWillRows) {
    TParGen_Layout off = Layout_For(Values({}), 2);
    EXPECT_EQ(Shown(off, TPanel::MQTT), (std::map<TRow, int>{{R_MQTT_Server, 12},
                                                             {R_MQTT_Port, 40},
                                                             {R_MQTT_Client_ID, 68},
                                                             {R_MQTT_Keep_Alive, 96},
                                                             {R_MQTT_Clean_Session, 124},
                                                             {R_MQTT_Will_Flag, 152},
                                                             {R_MQTT_Username, 180},
                                                             {R_MQTT_Password, 208}}));
    // The password edit at 208 ends at 226, giving 262 with header and margin.
    EXPECT_EQ(Height(off, TPanel::MQTT), 208 - 3 + 21 + 24 + 12);
    // Only the will flag differs from the defaults, so every difference between off and on comes
    // from that flag.
    TParGen_Layout on = Layout_For(Values({{MQTT_WillFlag, "1"}}), 2);
    EXPECT_EQ(Shown(on, TPanel::MQTT), (std::map<TRow, int>{{R_MQTT_Server, 12},
                                                            {R_MQTT_Port, 40},
                                                            {R_MQTT_Client_ID, 68},
                                                            {R_MQTT_Keep_Alive, 96},
                                                            {R_MQTT_Clean_Session, 124},
                                                            {R_MQTT_Will_Flag, 152},
                                                            {R_MQTT_Will_Topic, 180},
                                                            {R_MQTT_Will_Message, 208},
                                                            {R_MQTT_Will_Retained, 236},
                                                            {R_MQTT_Will_QoS, 264},
                                                            {R_MQTT_Username, 292},
                                                            {R_MQTT_Password, 320}}));
    // "Will Flag" off: Username sits where the will topic sits when it is on.
    EXPECT_EQ(off.Row(R_MQTT_Username).top, on.Row(R_MQTT_Will_Topic).top);
    // The send-time row belongs to the MQTT panel but is not shown in this build, even with every
    // will row visible.
    EXPECT_FALSE(on.Row(R_MQTT_Send_Time).visible);
}

// One TLS case: the texts for TLS_Enable, TLS_En_Server_Auth and TLS_En_Client_Auth, the expected
// rows with their tops, and the expected panel height.
struct Tls_Case {
    const char* enable;
    const char* server;
    const char* client;
    std::map<TRow, int> shown;
    int height;
};

class ParGenTls : public ::testing::TestWithParam<Tls_Case> {};

// All three TLS flags are set together, so each case fixes the whole TLS state on top of the
// defaults.
TEST_P(ParGenTls, RowsAndHeight) {
    const Tls_Case& c = GetParam();
    const TParGen_Layout l = Layout_For(
        Values({{TLS_Enable, c.enable}, {TLS_En_Server_Auth, c.server}, {TLS_En_Client_Auth, c.client}}), 2);
    EXPECT_EQ(Shown(l, TPanel::TLS), c.shown);
    EXPECT_EQ(Height(l, TPanel::TLS), c.height);
}

// When TLS is off, the other two flags do not matter: only the enable box shows, ending at 12 +
// 17. The certificate row under server authentication takes 25 rather than 28, so Client_Auth
// lands at 93, not 96. A panel ending in a check box adds 17 to its top (68 + 17 + 36 = 121); one
// ending in an edit uses -3 + 21 (152 - 3 + 21 + 36 = 206). The text "01" shows every row, so it
// counts as enabled here.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParGenTls,
    ::testing::Values(
        // off: the header and the single check box
        Tls_Case{"0", "1", "1", {{R_TLS_Enable, 12}}, 12 + 17 + 24 + 12},
        Tls_Case{"1",
                 "0",
                 "0",
                 {{R_TLS_Enable, 12}, {R_TLS_Server_Auth, 40}, {R_TLS_Client_Auth, 68}},
                 68 + 17 + 36},
        Tls_Case{
            "1",
            "1",
            "0",
            {{R_TLS_Enable, 12}, {R_TLS_Server_Auth, 40}, {R_TLS_Server_Cert, 68}, {R_TLS_Client_Auth, 93}},
            93 + 17 + 36},
        Tls_Case{"1",
                 "0",
                 "1",
                 {{R_TLS_Enable, 12},
                  {R_TLS_Server_Auth, 40},
                  {R_TLS_Client_Auth, 68},
                  {R_TLS_Client_Cert, 96},
                  {R_TLS_Client_Key, 124},
                  {R_TLS_Client_Key_Pass, 152}},
                 152 - 3 + 21 + 36},
        Tls_Case{"01",
                 "1",
                 "1",
                 {{R_TLS_Enable, 12},
                  {R_TLS_Server_Auth, 40},
                  {R_TLS_Server_Cert, 68},
                  {R_TLS_Client_Auth, 93},
                  {R_TLS_Client_Cert, 121},
                  {R_TLS_Client_Key, 149},
                  {R_TLS_Client_Key_Pass, 177}},
                 177 - 3 + 21 + 36}));

// Select_Device "1" and WiFi_Type "1" give the Station layout with two address blocks, each under
// its own title row. SSID and password follow the second block.
TEST(ParGenLayout, WiFiStationWithTwoSides) {
    const TParGen_Layout l = Layout_For(Values({{Select_Device, "1"}, {WiFi_Type, "1"}}), 2);
    EXPECT_EQ(Shown(l, TPanel::WiFi2), (std::map<TRow, int>{{R_WiFi_Type, 12},
                                                            {R_WiFi_IP1_Title, 40},
                                                            {R_WiFi_IP1_IP, 68},
                                                            {R_WiFi_IP1_SM, 96},
                                                            {R_WiFi_IP1_GAT, 124},
                                                            {R_WiFi_IP2_Title, 152},
                                                            {R_WiFi_IP2_IP, 180},
                                                            {R_WiFi_IP2_SM, 208},
                                                            {R_WiFi_IP2_GAT, 236},
                                                            {R_WiFi_SSID, 264},
                                                            {R_WiFi_Password, 292}}));
    // 292 - 3 + 21 = 310 for the password box, plus 36, gives 346.
    EXPECT_EQ(Height(l, TPanel::WiFi2), 292 - 3 + 21 + 24 + 12); // ends below the password box
}

// With 1 as the second argument, both title rows and the whole second address block are hidden.
// The first block moves up to 40, directly under the type row, and SSID and password move up to
// 124 and 152.
TEST(ParGenLayout, WiFiStationWithOneSide) {
    const TParGen_Layout l = Layout_For(Values({{WiFi_Type, "1"}}), 1);
    EXPECT_EQ(Shown(l, TPanel::WiFi2), (std::map<TRow, int>{{R_WiFi_Type, 12},
                                                            {R_WiFi_IP1_IP, 40},
                                                            {R_WiFi_IP1_SM, 68},
                                                            {R_WiFi_IP1_GAT, 96},
                                                            {R_WiFi_SSID, 124},
                                                            {R_WiFi_Password, 152}}));
}

// WiFi_Type stays at its default, so these cases cover the other Wi-Fi layout, whose rows differ
// from Station. Secure type "0" hides the password and DHCP "0" hides the DHCP rows, leaving nine
// rows 28 apart.
TEST(ParGenLayout, WiFiAccessPoint) {
    const TParGen_Layout plain = Layout_For(Values({{WiFi_Secure_Type, "0"}, {WiFi_EN_DHCP, "0"}}), 2);
    const std::map<TRow, int> rows{{R_WiFi_Type, 12},     {R_WiFi_IP1_IP, 40},      {R_WiFi_IP1_SM, 68},
                                   {R_WiFi_IP1_GAT, 96},  {R_WiFi_SSID, 124},       {R_WiFi_Secure_Type, 152},
                                   {R_WiFi_En_DHCP, 180}, {R_WiFi_Max_Client, 208}, {R_WiFi_Channel, 236}};
    EXPECT_EQ(Shown(plain, TPanel::WiFi2), rows);
    // The channel list at 236 ends at 254, so the height is 254 + 36 = 290.
    EXPECT_EQ(Height(plain, TPanel::WiFi2), 236 - 3 + 21 + 36);

    // WPA2 inserts the password below "Secure Type" and moves the rest down by 28.
    const TParGen_Layout wpa2 = Layout_For(Values({{WiFi_Secure_Type, "2"}}), 2);
    // Starts from the unsecured layout and applies the expected shift, so only the password row
    // and the three moved rows need stating.
    std::map<TRow, int> moved = rows;
    for (TRow r : {R_WiFi_En_DHCP, R_WiFi_Max_Client, R_WiFi_Channel}) moved[r] += 28;
    moved[R_WiFi_Password] = 180;
    EXPECT_EQ(Shown(wpa2, TPanel::WiFi2), moved);
    EXPECT_EQ(Height(wpa2, TPanel::WiFi2), Height(plain, TPanel::WiFi2) + 28);

    // No security selected counts as unsecured.
    EXPECT_FALSE(Layout_For(Values({{WiFi_Secure_Type, "9"}}), 2).Row(R_WiFi_Password).visible);

    // DHCP adds three rows right after En_DHCP, which has moved to 208: First at 236, SM at 264
    // and Lease_Time at 292. Max_Client and Channel go down a further 3 × 28 = 84, from 236/264 to
    // 320/348.
    const TParGen_Layout dhcp = Layout_For(Values({{WiFi_Secure_Type, "2"}, {WiFi_EN_DHCP, "1"}}), 2);
    std::map<TRow, int> withDhcp = moved;
    withDhcp[R_WiFi_DHCP_First] = 236;
    withDhcp[R_WiFi_DHCP_SM] = 264;
    withDhcp[R_WiFi_Lease_Time] = 292;
    withDhcp[R_WiFi_Max_Client] = 320;
    withDhcp[R_WiFi_Channel] = 348;
    EXPECT_EQ(Shown(dhcp, TPanel::WiFi2), withDhcp);
    // The channel list now ends at 348 - 3 + 21 = 366, so the height is 402.
    EXPECT_EQ(Height(dhcp, TPanel::WiFi2), 348 - 3 + 21 + 36);
}

// DHCP over cable disables the OPC UA Client and Ethernet address rows. It leaves the DNS rows and
// the Wi-Fi address rows enabled. The "<< r" prints the row id of any row that fails.
TEST(ParGenLayout, DhcpDisablesTheAddressRows) {
    const TParGen_Layout cable = Layout_For(Values({{Eth_Conn_DHCP_Cable, "1"}}), 2);
    for (TRow r : {R_OPC_IP, R_OPC_SM, R_OPC_GAT, R_ETH_IP, R_ETH_SM, R_ETH_GAT})
        EXPECT_FALSE(cable.Row(r).enabled) << r;
    for (TRow r : {R_Primary_DNS, R_Secondary_DNS, R_WiFi_IP1_IP}) EXPECT_TRUE(cable.Row(r).enabled) << r;
    // With the defaults, the same rows are all enabled, so the disabling above comes from
    // Eth_Conn_DHCP_Cable alone.
    const TParGen_Layout none = Layout_For(Values({}), 2);
    for (TRow r : {R_OPC_IP, R_OPC_SM, R_OPC_GAT, R_ETH_IP, R_ETH_SM, R_ETH_GAT})
        EXPECT_TRUE(none.Row(r).enabled) << r;
    // "Enable DNS" does not disable the DNS rows.
    EXPECT_TRUE(Layout_For(Values({{Eth_Conn_Enable_DNS, "0"}}), 2).Row(R_Primary_DNS).enabled);

    // In Station mode, DHCP over Wi-Fi disables both Wi-Fi address blocks, but the SSID row stays
    // enabled.
    const TParGen_Layout wifi = Layout_For(Values({{WiFi_Type, "1"}, {Eth_Conn_DHCP_WiFi, "1"}}), 2);
    for (TRow r :
         {R_WiFi_IP1_IP, R_WiFi_IP1_SM, R_WiFi_IP1_GAT, R_WiFi_IP2_IP, R_WiFi_IP2_SM, R_WiFi_IP2_GAT})
        EXPECT_FALSE(wifi.Row(r).enabled) << r;
    EXPECT_TRUE(wifi.Row(R_WiFi_SSID).enabled);
}

// RePosition_Objects_KT313 updates the Wi-Fi address rows' enabled state only in Station mode. A
// refresh in the other Wi-Fi mode keeps whatever the last Station refresh left. Trace: a Station
// refresh with DHCP disables the rows. A later non-Station refresh with DHCP off leaves them
// disabled. Only the next Station refresh without DHCP enables them again.
TEST(ParGenLayout, AccessPointKeepsTheEnabledStateOfTheLastStationRefresh) {
    // This test reuses one layout object across calls of RePosition_Objects_KT313, which writes
    // into it. What one call leaves in it is therefore visible to the next, unlike the separate
    // Layout_For calls elsewhere.
    TParGen_Layout l;
    RePosition_Objects_KT313(Values({{WiFi_Type, "0"}, {Eth_Conn_DHCP_WiFi, "1"}}), 2, l);
    EXPECT_TRUE(l.Row(R_WiFi_IP1_IP).enabled); // never refreshed in station mode
    RePosition_Objects_KT313(Values({{WiFi_Type, "1"}, {Eth_Conn_DHCP_WiFi, "1"}}), 2, l);
    RePosition_Objects_KT313(Values({{WiFi_Type, "0"}, {Eth_Conn_DHCP_WiFi, "0"}}), 2, l);
    EXPECT_FALSE(l.Row(R_WiFi_IP1_IP).enabled);
    EXPECT_FALSE(l.Row(R_WiFi_IP1_GAT).enabled);
    RePosition_Objects_KT313(Values({{WiFi_Type, "1"}, {Eth_Conn_DHCP_WiFi, "0"}}), 2, l);
    EXPECT_TRUE(l.Row(R_WiFi_IP1_IP).enabled);
}

// One device-type case: the Select_Device text, whether the Wi-Fi and mobile panels come out
// enabled and expanded, and whether the DHCP-for-Wi-Fi row is enabled.
struct Device_Case {
    const char* type;
    bool wifi;
    bool mobile;
    bool dhcpWifi;
};

class ParGenDeviceType : public ::testing::TestWithParam<Device_Case> {};

// Expanded is a std::optional<bool>. For the Wi-Fi and GSM panels it must hold the same value as
// enabled. For the panels listed in the loop it must hold no value at all.
TEST_P(ParGenDeviceType, OpensAndClosesTheWiFiAndMobilePanels) {
    const Device_Case& c = GetParam();
    const TParGen_Layout l = Layout_For(Values({{Select_Device, c.type}}), 2);
    EXPECT_EQ(l.Panel(TPanel::WiFi2).enabled, c.wifi);
    EXPECT_EQ(l.Panel(TPanel::WiFi2).expanded, std::optional<bool>(c.wifi));
    EXPECT_EQ(l.Panel(TPanel::GSM_GPRS).enabled, c.mobile);
    EXPECT_EQ(l.Panel(TPanel::GSM_GPRS).expanded, std::optional<bool>(c.mobile));
    EXPECT_EQ(l.Row(R_DHCP_WiFi).enabled, c.dhcpWifi);
    for (TPanel p : {TPanel::Select_Device, TPanel::MQTT, TPanel::TLS}) {
        EXPECT_TRUE(l.Panel(p).enabled);
        EXPECT_FALSE(l.Panel(p).expanded.has_value());
    }
}

// "0" closes both panels and "1" opens Wi-Fi. "2" opens the mobile panel, with DHCP for Wi-Fi
// disabled. "3" and "-1" also open the mobile panel but leave DHCP for Wi-Fi enabled. The
// non-numeric "x" gives the same result as "0".
INSTANTIATE_TEST_SUITE_P(Types, ParGenDeviceType,
                         ::testing::Values(Device_Case{"0", false, false, false},
                                           Device_Case{"1", true, false, true},
                                           Device_Case{"2", false, true, false},
                                           // no selection: the panels as for the mobile connection
                                           Device_Case{"3", false, true, true},
                                           Device_Case{"-1", false, true, true},
                                           Device_Case{"x", false, false, false}));

// Checks the height rule on every panel, not only the fixed cases above. The height is the lowest
// bottom that Row_Bottom gives for any shown row, plus Header_Height and 12. A panel with no shown
// row keeps bottom 0 and gets just Header_Height + 12. TLS_Enable takes the will value, so these
// four runs cover TLS on and off.
TEST(ParGenLayout, HeightRuleFollowsTheLowestShownRow) {
    for (const char* will : {"0", "1"})
        for (const char* type : {"0", "1"}) {
            const TParGen_Values v = Values({{MQTT_WillFlag, will}, {WiFi_Type, type}, {TLS_Enable, will}});
            const TParGen_Layout l = Layout_For(v, 2);
            // The loop casts the index to TPanel to match rows, so it relies on panels[p] and
            // TPanel value p naming the same panel for p from 0 to Panel_Count - 1.
            for (int p = 0; p < Panel_Count; ++p) {
                int bottom = 0;
                for (const TParGen_Row& r : ParGen_Rows())
                    if (static_cast<int>(r.panel) == p && l.Row(r.id).visible)
                        bottom = std::max(bottom, Row_Bottom(r.kind, l.Row(r.id).top));
                EXPECT_EQ(l.panels[p].height, bottom + Header_Height + 12);
            }
        }
}

// Each parameter is set to four probe texts, including an out-of-range "2" and a non-numeric "x",
// on two base states. The second base switches on Station mode, TLS and the Wi-Fi device type, so
// triggers that act only in those states are also reached.
TEST(ParGenLayout, OnlyTheTriggersChangeTheLayout) {
    // Changing a parameter that is no trigger never changes the layout; every trigger does
    // in some state.
    const QString probes[] = {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2"),
                              QStringLiteral("x")};
    const TParGen_Values bases[] = {Values({}),
                                    Values({{WiFi_Type, "1"}, {TLS_Enable, "1"}, {Select_Device, "1"}})};
    // Two layouts count as equal when every row's visibility and enabled state match, every
    // visible row has the same top, and every panel matches in height, enabled and expanded. Tops
    // of hidden rows are ignored because they are not shown.
    auto same = [](const TParGen_Layout& a, const TParGen_Layout& b) {
        for (int r = 0; r < Row_Count; ++r)
            if (a.rows[r].visible != b.rows[r].visible || a.rows[r].enabled != b.rows[r].enabled ||
                (a.rows[r].visible && a.rows[r].top != b.rows[r].top))
                return false;
        for (int p = 0; p < Panel_Count; ++p)
            if (a.panels[p].height != b.panels[p].height || a.panels[p].enabled != b.panels[p].enabled ||
                a.panels[p].expanded != b.panels[p].expanded)
                return false;
        return true;
    };
    // The parameters whose change RePosition_Objects_KT313 answers to.
    const auto triggers = Refresh_Triggers();
    for (const TParGen_Param& p : ParGen_Params()) {
        const bool trigger = std::find(triggers.begin(), triggers.end(), p.id) != triggers.end();
        bool changed = false;
        for (const TParGen_Values& base : bases) {
            const TParGen_Layout before = Layout_For(base, 2);
            for (const QString& probe : probes) {
                TParGen_Values v = base;
                v[p.id] = probe;
                // One probe changing the layout in either base is enough to mark the parameter as
                // a trigger. A non-trigger must leave every probe's layout equal to its base.
                if (!same(before, Layout_For(v, 2))) changed = true;
            }
        }
        // The element name identifies the parameter that failed.
        EXPECT_EQ(changed, trigger) << p.element;
    }
}

// A pair checked against Octet_Successor: the parameter after from, or Par_Count where there is
// none.
struct Successor_Case {
    TPar from;
    TPar to;
};

class ParGenChains : public ::testing::TestWithParam<Successor_Case> {};

TEST_P(ParGenChains, PointMovesOn) {
    // Octet_Successor returns the next byte of the same address or the first byte of the next
    // address in its group. It returns Par_Count after the group's last byte.
    EXPECT_EQ(Octet_Successor(GetParam().from), GetParam().to);
}

// Addresses chain within a group: IP4 goes on to SM1 and SM4 to GAT1, while each group's last
// gateway or DNS byte ends in Par_Count. Non-byte parameters, such as the MQTT server URL text and
// the Wi-Fi gateway flag, also give Par_Count.
INSTANTIATE_TEST_SUITE_P(
    Chains, ParGenChains,
    ::testing::Values(Successor_Case{OPC_UA_Client_IP1, OPC_UA_Client_IP2},
                      Successor_Case{OPC_UA_Client_IP4, OPC_UA_Client_SM1},
                      Successor_Case{OPC_UA_Client_SM4, OPC_UA_Client_GAT1},
                      Successor_Case{OPC_UA_Client_GAT4, Par_Count},
                      Successor_Case{Eth_Conn_Primary_DNS4, Eth_Conn_Secondary_DNS1},
                      Successor_Case{Eth_Conn_Secondary_DNS4, Par_Count},
                      Successor_Case{Ethernet_SM4, Ethernet_GAT1}, Successor_Case{Ethernet_GAT4, Par_Count},
                      Successor_Case{WiFi_SM4, WiFi_GAT1}, Successor_Case{WiFi_GAT4, Par_Count},
                      Successor_Case{WiFi_IP2_SM4, WiFi_IP2_GAT1}, Successor_Case{WiFi_IP2_GAT4, Par_Count},
                      Successor_Case{WiFi_DHCP_First_IP4, WiFi_DHCP_SM1},
                      Successor_Case{WiFi_DHCP_SM4, Par_Count}, Successor_Case{MQTT_Server_URL, Par_Count},
                      Successor_Case{WiFi_EN_Gateway, Par_Count}));

} // namespace
} // namespace quillon::pargen
