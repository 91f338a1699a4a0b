#include "params/core/ParGen_Layout.h"

#include <algorithm>

namespace quillon::pargen {

namespace {

constexpr TPar None = Par_Count;

// clang-format off
constexpr TParGen_Row Rows[Row_Count] = {
    {R_Device_Type, TPanel::Select_Device, TRow_Kind::Input, Select_Device, None, 0, "L_Select_Device_Device"},
    {R_Device_Name, TPanel::Ethernet_Connection, TRow_Kind::Input, Eth_Conn_Device_Name, None, 0, "L_EthConn_Device_Name"},
    {R_DHCP_Cable, TPanel::Ethernet_Connection, TRow_Kind::Check, Eth_Conn_DHCP_Cable, None, 0, ""},
    {R_DHCP_WiFi, TPanel::Ethernet_Connection, TRow_Kind::Check, Eth_Conn_DHCP_WiFi, None, 0, ""},
    {R_Enable_DNS, TPanel::Ethernet_Connection, TRow_Kind::Check, Eth_Conn_Enable_DNS, None, 0, ""},
    {R_Primary_DNS, TPanel::Ethernet_Connection, TRow_Kind::Address, None, Eth_Conn_Primary_DNS1, 0, "L_EthConn_Pri_DNS_IP"},
    {R_Secondary_DNS, TPanel::Ethernet_Connection, TRow_Kind::Address, None, Eth_Conn_Secondary_DNS1, 0, "L_EthConn_Sec_DNS_IP"},
    {R_OPC_IP, TPanel::OPC_UA_Client, TRow_Kind::Address, None, OPC_UA_Client_IP1, 0, "L_OPC_UA_Client_IP"},
    {R_OPC_SM, TPanel::OPC_UA_Client, TRow_Kind::Address, None, OPC_UA_Client_SM1, 0, "L_OPC_UA_Client_SM"},
    {R_OPC_GAT, TPanel::OPC_UA_Client, TRow_Kind::Gateway, OPC_UA_Client_EN_GAT, OPC_UA_Client_GAT1, 0, ""},
    {R_MQTT_Server, TPanel::MQTT, TRow_Kind::Input, MQTT_Server_URL, None, 0, "L_MQTT_Server"},
    {R_MQTT_Port, TPanel::MQTT, TRow_Kind::Input, MQTT_Server_Port, None, 0, "L_MQTT_Server_Port"},
    {R_MQTT_Client_ID, TPanel::MQTT, TRow_Kind::Input, MQTT_Client_ID, None, 0, "L_MQTT_Client_ID"},
    {R_MQTT_Keep_Alive, TPanel::MQTT, TRow_Kind::Input, MQTT_Keep_Alive, None, 0, "L_MQTT_Keep_Alive"},
    {R_MQTT_Clean_Session, TPanel::MQTT, TRow_Kind::Check, MQTT_Clean_Session, None, 0, ""},
    {R_MQTT_Will_Flag, TPanel::MQTT, TRow_Kind::Check, MQTT_WillFlag, None, 0, ""},
    {R_MQTT_Will_Topic, TPanel::MQTT, TRow_Kind::Input, MQTT_Will_Topic_Name, None, 0, "L_MQTT_Will_TopicName"},
    {R_MQTT_Will_Message, TPanel::MQTT, TRow_Kind::Input, MQTT_Will_Message, None, 0, "L_MQTT_Will_Message"},
    {R_MQTT_Will_Retained, TPanel::MQTT, TRow_Kind::Check, MQTT_Will_Retained, None, 0, ""},
    {R_MQTT_Will_QoS, TPanel::MQTT, TRow_Kind::Input, MQTT_Will_QoS, None, 0, "L_MQTT_Will_QoS"},
    {R_MQTT_Username, TPanel::MQTT, TRow_Kind::Input, MQTT_Username, None, 0, "L_MQTT_Username"},
    {R_MQTT_Password, TPanel::MQTT, TRow_Kind::Input, MQTT_Password, None, 0, "L_MQTT_Password"},
    {R_MQTT_Send_Time, TPanel::MQTT, TRow_Kind::Input, MQTT_ASync_Send_Time, None, 0, "L_MQTT_ASync_Send_Time"},
    {R_ETH_IP, TPanel::Ethernet, TRow_Kind::Address, None, Ethernet_IP1, 0, "L_Ethernet_IP"},
    {R_ETH_SM, TPanel::Ethernet, TRow_Kind::Address, None, Ethernet_SM1, 0, "L_Ethernet_SM"},
    {R_ETH_GAT, TPanel::Ethernet, TRow_Kind::Gateway, Ethernet_EN_GAT, Ethernet_GAT1, 0, ""},
    {R_TLS_Enable, TPanel::TLS, TRow_Kind::Check, TLS_Enable, None, 0, ""},
    {R_TLS_Server_Auth, TPanel::TLS, TRow_Kind::Check, TLS_En_Server_Auth, None, 0, ""},
    {R_TLS_Server_Cert, TPanel::TLS, TRow_Kind::Input, TLS_Server_Auth_Certificate, None, 0, "L_TLS_Server_Cert"},
    {R_TLS_Client_Auth, TPanel::TLS, TRow_Kind::Check, TLS_En_Client_Auth, None, 0, ""},
    {R_TLS_Client_Cert, TPanel::TLS, TRow_Kind::Input, TLS_Client_Auth_Certificate, None, 0, "L_TLS_Client_Cert"},
    {R_TLS_Client_Key, TPanel::TLS, TRow_Kind::Input, TLS_Client_Auth_Key, None, 0, "L_TLS_Client_Cert_Key"},
    {R_TLS_Client_Key_Pass, TPanel::TLS, TRow_Kind::Input, TLS_Client_Auth_Key_Password, None, 0, "L_TLS_Client_Cert_Key_Pass"},
    {R_NTP_Server, TPanel::NTP, TRow_Kind::Input, NTP_Server_URL, None, 0, "L_NTP_Server_URL"},
    {R_NTP_Poll_Time, TPanel::NTP, TRow_Kind::Input, NTP_Poll_Time, None, 0, "L_NTP_Poll_Time"},
    {R_WiFi_Type, TPanel::WiFi2, TRow_Kind::Input, WiFi_Type, None, 0, "L_WiFi2_Type"},
    {R_WiFi_IP1_Title, TPanel::WiFi2, TRow_Kind::Title, None, None, 3327, "L_WiFi2_IP1"},
    {R_WiFi_IP1_IP, TPanel::WiFi2, TRow_Kind::Address, None, WiFi_IP1, 0, "L_WiFi2_IP1_IP"},
    {R_WiFi_IP1_SM, TPanel::WiFi2, TRow_Kind::Address, None, WiFi_SM1, 0, "L_WiFi2_IP1_SM"},
    {R_WiFi_IP1_GAT, TPanel::WiFi2, TRow_Kind::Gateway, WiFi_EN_Gateway, WiFi_GAT1, 0, ""},
    {R_WiFi_IP2_Title, TPanel::WiFi2, TRow_Kind::Title, None, None, 3344, "L_WiFi2_IP2"},
    {R_WiFi_IP2_IP, TPanel::WiFi2, TRow_Kind::Address, None, WiFi_IP2_IP1, 0, "L_WiFi2_IP2_IP"},
    {R_WiFi_IP2_SM, TPanel::WiFi2, TRow_Kind::Address, None, WiFi_IP2_SM1, 0, "L_WiFi2_IP2_SM"},
    {R_WiFi_IP2_GAT, TPanel::WiFi2, TRow_Kind::Gateway, WiFi_IP2_EN_Gateway, WiFi_IP2_GAT1, 0, ""},
    {R_WiFi_SSID, TPanel::WiFi2, TRow_Kind::Input, WiFi_SSID, None, 0, "L_WiFi2_SSID"},
    {R_WiFi_Secure_Type, TPanel::WiFi2, TRow_Kind::Input, WiFi_Secure_Type, None, 0, "L_WiFi2_Secure_Type"},
    {R_WiFi_Password, TPanel::WiFi2, TRow_Kind::Input, WiFi_PWD, None, 0, "L_WiFi2_Password"},
    {R_WiFi_En_DHCP, TPanel::WiFi2, TRow_Kind::Check, WiFi_EN_DHCP, None, 0, ""},
    {R_WiFi_DHCP_First, TPanel::WiFi2, TRow_Kind::Address, None, WiFi_DHCP_First_IP1, 0, "L_WiFi2_DHCP_First_IP"},
    {R_WiFi_DHCP_SM, TPanel::WiFi2, TRow_Kind::Address, None, WiFi_DHCP_SM1, 0, "L_WiFi2_DHCP_SM"},
    {R_WiFi_Lease_Time, TPanel::WiFi2, TRow_Kind::Input, WiFi_Lease_Time, None, 0, "L_WiFi2_Lease_Time"},
    {R_WiFi_Max_Client, TPanel::WiFi2, TRow_Kind::Input, WiFi_Max_Client, None, 0, "L_WiFi2_Max_Client"},
    {R_WiFi_Channel, TPanel::WiFi2, TRow_Kind::Input, WiFi_Channel, None, 0, "L_WiFi2_Channel"},
    {R_GSM_PIN, TPanel::GSM_GPRS, TRow_Kind::Input, GSM_GPRS_PIN, None, 0, "L_GSM_GPRS_PIN"},
    {R_GSM_APN, TPanel::GSM_GPRS, TRow_Kind::Input, GSM_GPRS_APN, None, 0, "L_GSM_GPRS_APN"},
    {R_GSM_Auth_Type, TPanel::GSM_GPRS, TRow_Kind::Input, GSM_GPRS_AUTHTYPE, None, 0, "L_GSM_GPRS_AuthType"},
    {R_GSM_Username, TPanel::GSM_GPRS, TRow_Kind::Input, GSM_GPRS_USERNAME, None, 0, "L_GSM_GPRS_UserName"},
    {R_GSM_Password, TPanel::GSM_GPRS, TRow_Kind::Input, GSM_GPRS_PASSWORD, None, 0, "L_GSM_GPRS_Password"},
};
// clang-format on

constexpr bool Rows_In_Order() {
    for (int i = 0; i < Row_Count; ++i)
        if (Rows[i].id != i) return false;
    return true;
}
static_assert(Rows_In_Order(), "every row sits at the index of its constant");

// Places rows of one panel and applies the height rule.
class TPanel_Refresh {
public:
    TPanel_Refresh(TParGen_Layout& layout, TPanel panel) : m_layout(layout), m_panel(panel) {}
    ~TPanel_Refresh() {
        int bottom = 0;
        for (const TParGen_Row& r : Rows) {
            const TRow_State& s = m_layout.rows[r.id];
            if (r.panel == m_panel && s.visible) bottom = std::max(bottom, Row_Bottom(r.kind, s.top));
        }
        m_layout.panels[static_cast<int>(m_panel)].height = bottom + Header_Height + Bottom_Margin;
    }
    TPanel_Refresh(const TPanel_Refresh&) = delete;
    TPanel_Refresh& operator=(const TPanel_Refresh&) = delete;

    // Shows the row with its label at `top`; returns the top of the next row.
    int Place(TRow r, int top) {
        m_layout.rows[r].visible = true;
        m_layout.rows[r].top = top;
        return top + Row_Step;
    }
    // Places rows one after the other from `top`; returns the top of the next free row.
    int Flow(std::initializer_list<TRow> rows, int top) {
        for (TRow r : rows) top = Place(r, top);
        return top;
    }
    void Hide(std::initializer_list<TRow> rows) {
        for (TRow r : rows) m_layout.rows[r].visible = false;
    }
    void Enable(std::initializer_list<TRow> rows, bool enabled) {
        for (TRow r : rows) m_layout.rows[r].enabled = enabled;
    }

private:
    TParGen_Layout& m_layout;
    TPanel m_panel;
};

void RePosition_Object_Select_Device(TParGen_Layout& layout) {
    TPanel_Refresh p(layout, TPanel::Select_Device);
    p.Place(R_Device_Type, First_Row);
}

void RePosition_Object_Ethernet_Connection(const TParGen_Values& v, TParGen_Layout& layout) {
    TPanel_Refresh p(layout, TPanel::Ethernet_Connection);
    p.Flow({R_Device_Name, R_DHCP_Cable, R_DHCP_WiFi, R_Enable_DNS, R_Primary_DNS, R_Secondary_DNS},
           First_Row);
    const int type = Selected(v, Select_Device);
    p.Enable({R_DHCP_WiFi}, type != Device_Ethernet_Only && type != Device_Ethernet_Mobile);
}

// The address panels of the cable interface follow DHCP for the cable connection.
void RePosition_Cable_Addresses(const TParGen_Values& v, TParGen_Layout& layout, TPanel panel,
                                std::initializer_list<TRow> rows) {
    TPanel_Refresh p(layout, panel);
    p.Flow(rows, First_Row);
    p.Enable(rows, !Checked(v, Eth_Conn_DHCP_Cable));
}

void RePosition_Object_MQTT(const TParGen_Values& v, TParGen_Layout& layout) {
    TPanel_Refresh p(layout, TPanel::MQTT);
    int next = p.Flow({R_MQTT_Server, R_MQTT_Port, R_MQTT_Client_ID, R_MQTT_Keep_Alive, R_MQTT_Clean_Session,
                       R_MQTT_Will_Flag},
                      First_Row);
    if (Checked(v, MQTT_WillFlag))
        next = p.Flow({R_MQTT_Will_Topic, R_MQTT_Will_Message, R_MQTT_Will_Retained, R_MQTT_Will_QoS}, next);
    else
        p.Hide({R_MQTT_Will_Topic, R_MQTT_Will_Message, R_MQTT_Will_Retained, R_MQTT_Will_QoS});
    next = p.Flow({R_MQTT_Username, R_MQTT_Password}, next);
    // The send time is kept in the file but never shown in this build.
    p.Place(R_MQTT_Send_Time, next);
    p.Hide({R_MQTT_Send_Time});
}

void RePosition_Object_TLS(const TParGen_Values& v, TParGen_Layout& layout) {
    TPanel_Refresh p(layout, TPanel::TLS);
    p.Place(R_TLS_Enable, First_Row);
    if (!Checked(v, TLS_Enable)) {
        p.Hide({R_TLS_Server_Auth, R_TLS_Server_Cert, R_TLS_Client_Auth, R_TLS_Client_Cert, R_TLS_Client_Key,
                R_TLS_Client_Key_Pass});
        return;
    }
    const int serverAuth = First_Row + Row_Step;
    int next = p.Place(R_TLS_Server_Auth, serverAuth);
    if (Checked(v, TLS_En_Server_Auth)) {
        p.Place(R_TLS_Server_Cert, next);
        next = next + Input_Dy + Row_Step; // 28 below the top of the certificate box
    } else {
        p.Hide({R_TLS_Server_Cert});
    }
    next = p.Place(R_TLS_Client_Auth, next);
    if (Checked(v, TLS_En_Client_Auth))
        p.Flow({R_TLS_Client_Cert, R_TLS_Client_Key, R_TLS_Client_Key_Pass}, next);
    else
        p.Hide({R_TLS_Client_Cert, R_TLS_Client_Key, R_TLS_Client_Key_Pass});
}

void RePosition_Object_NTP(TParGen_Layout& layout) {
    TPanel_Refresh p(layout, TPanel::NTP);
    p.Flow({R_NTP_Server, R_NTP_Poll_Time}, First_Row);
}

void RePosition_Object_WiFi2(const TParGen_Values& v, int protocolSides, TParGen_Layout& layout) {
    TPanel_Refresh p(layout, TPanel::WiFi2);
    const int t = First_Row;
    p.Place(R_WiFi_Type, t);
    const std::initializer_list<TRow> set1 = {R_WiFi_IP1_IP, R_WiFi_IP1_SM, R_WiFi_IP1_GAT};
    const std::initializer_list<TRow> set2 = {R_WiFi_IP2_IP, R_WiFi_IP2_SM, R_WiFi_IP2_GAT};
    const std::initializer_list<TRow> accessPoint = {R_WiFi_Secure_Type, R_WiFi_En_DHCP,    R_WiFi_DHCP_First,
                                                     R_WiFi_DHCP_SM,     R_WiFi_Lease_Time, R_WiFi_Max_Client,
                                                     R_WiFi_Channel};

    if (Selected(v, WiFi_Type) != 0) { // station
        const bool two = protocolSides == 2;
        const bool dhcp = Checked(v, Eth_Conn_DHCP_WiFi);
        int s = t + Row_Step;
        if (two)
            s = p.Place(R_WiFi_IP1_Title, s);
        else
            p.Hide({R_WiFi_IP1_Title});
        int next = p.Flow(set1, s);
        p.Enable(set1, !dhcp);
        if (two) {
            next = p.Flow({R_WiFi_IP2_Title, R_WiFi_IP2_IP, R_WiFi_IP2_SM, R_WiFi_IP2_GAT}, next);
            p.Enable(set2, !dhcp);
        } else {
            p.Hide({R_WiFi_IP2_Title, R_WiFi_IP2_IP, R_WiFi_IP2_SM, R_WiFi_IP2_GAT});
        }
        p.Flow({R_WiFi_SSID, R_WiFi_Password}, next);
        p.Hide(accessPoint);
        return;
    }

    // Access point: the first address set keeps the enabled state of the last station refresh.
    p.Hide({R_WiFi_IP1_Title, R_WiFi_IP2_Title, R_WiFi_IP2_IP, R_WiFi_IP2_SM, R_WiFi_IP2_GAT});
    int next =
        p.Flow({R_WiFi_IP1_IP, R_WiFi_IP1_SM, R_WiFi_IP1_GAT, R_WiFi_SSID, R_WiFi_Secure_Type}, t + Row_Step);
    if (Selected(v, WiFi_Secure_Type) >= 1)
        next = p.Place(R_WiFi_Password, next);
    else
        p.Hide({R_WiFi_Password});
    next = p.Place(R_WiFi_En_DHCP, next);
    if (Checked(v, WiFi_EN_DHCP))
        next = p.Flow({R_WiFi_DHCP_First, R_WiFi_DHCP_SM, R_WiFi_Lease_Time}, next);
    else
        p.Hide({R_WiFi_DHCP_First, R_WiFi_DHCP_SM, R_WiFi_Lease_Time});
    p.Flow({R_WiFi_Max_Client, R_WiFi_Channel}, next);
}

void RePosition_Object_GSM_GPRS(TParGen_Layout& layout) {
    TPanel_Refresh p(layout, TPanel::GSM_GPRS);
    p.Flow({R_GSM_PIN, R_GSM_APN, R_GSM_Auth_Type, R_GSM_Username, R_GSM_Password}, First_Row);
}

// The Wi-Fi and mobile panels open for their device type and close, disabled, otherwise.
// A position outside the list counts as the mobile connection.
void Apply_Device_Type(const TParGen_Values& v, TParGen_Layout& layout) {
    const int type = Selected(v, Select_Device);
    const bool wifi = type == Device_Ethernet_WiFi;
    const bool mobile = type != Device_Ethernet_Only && type != Device_Ethernet_WiFi;
    TPanel_State& w = layout.panels[static_cast<int>(TPanel::WiFi2)];
    TPanel_State& g = layout.panels[static_cast<int>(TPanel::GSM_GPRS)];
    w.enabled = wifi;
    w.expanded = wifi;
    g.enabled = mobile;
    g.expanded = mobile;
}

constexpr TPar Triggers[] = {Select_Device,      WiFi_Type,          WiFi_Secure_Type,   MQTT_WillFlag,
                             TLS_Enable,         TLS_En_Server_Auth, TLS_En_Client_Auth, Eth_Conn_DHCP_Cable,
                             Eth_Conn_DHCP_WiFi, WiFi_EN_DHCP};

// Each chain runs through the byte boxes from its first to its last parameter; parameters
// between them that are no byte (the gateway check boxes) are skipped.
struct TOctet_Chain {
    TPar first;
    TPar last;
};
constexpr TOctet_Chain Octet_Chains[] = {
    {OPC_UA_Client_IP1, OPC_UA_Client_GAT4}, {Eth_Conn_Primary_DNS1, Eth_Conn_Secondary_DNS4},
    {Ethernet_IP1, Ethernet_GAT4},           {WiFi_IP1, WiFi_GAT4},
    {WiFi_IP2_IP1, WiFi_IP2_GAT4},           {WiFi_DHCP_First_IP1, WiFi_DHCP_SM4},
};

} // namespace

std::span<const TPar> Refresh_Triggers() {
    return Triggers;
}

TPar Octet_Successor(TPar p) {
    if (p < 0 || p >= Par_Count || ParGen_Param(p).kind != TKind::Octet) return Par_Count;
    for (const TOctet_Chain& c : Octet_Chains) {
        if (p < c.first || p > c.last) continue;
        for (int n = p + 1; n <= c.last; ++n)
            if (ParGen_Param(static_cast<TPar>(n)).kind == TKind::Octet) return static_cast<TPar>(n);
        return Par_Count;
    }
    return Par_Count;
}

std::span<const TParGen_Row, Row_Count> ParGen_Rows() {
    return std::span<const TParGen_Row, Row_Count>(Rows);
}

const TParGen_Row& ParGen_Row(TRow r) {
    return Rows[r];
}

int Row_Bottom(TRow_Kind kind, int top) {
    switch (kind) {
    case TRow_Kind::Input:
    case TRow_Kind::Address:
        return std::max(top + Input_Dy + Input_Height, top + Label_Height);
    case TRow_Kind::Check:
        return top + Check_Height;
    case TRow_Kind::Gateway:
        return std::max(top + Check_Height, top + Gateway_Octet_Dy + Input_Height);
    case TRow_Kind::Title:
        return top + Label_Height;
    }
    return top;
}

void RePosition_Objects_KT313(const TParGen_Values& v, int protocolSides, TParGen_Layout& layout) {
    RePosition_Object_Select_Device(layout);
    RePosition_Object_Ethernet_Connection(v, layout);
    RePosition_Cable_Addresses(v, layout, TPanel::OPC_UA_Client, {R_OPC_IP, R_OPC_SM, R_OPC_GAT});
    RePosition_Object_MQTT(v, layout);
    RePosition_Cable_Addresses(v, layout, TPanel::Ethernet, {R_ETH_IP, R_ETH_SM, R_ETH_GAT});
    RePosition_Object_TLS(v, layout);
    RePosition_Object_NTP(layout);
    RePosition_Object_WiFi2(v, protocolSides, layout);
    RePosition_Object_GSM_GPRS(layout);
    Apply_Device_Type(v, layout);
}

TParGen_Layout Layout_For(const TParGen_Values& v, int protocolSides) {
    TParGen_Layout layout;
    RePosition_Objects_KT313(v, protocolSides, layout);
    return layout;
}

} // namespace quillon::pargen
