#include "params/core/ParGen_Table.h"

#include "lang/core/TextTable.h"

namespace quillon::pargen {

namespace {

// clang-format off
constexpr TParGen_Param Params[Par_Count] = {
    {OPC_UA_Client_IP1, "OPC_UA_Client_IP1", "E_OPC_UA_Client_IP1", Kind::Octet, "192", Panel::OPC_UA_Client, 407, 408, List::None, 0, 0},
    {OPC_UA_Client_IP2, "OPC_UA_Client_IP2", "E_OPC_UA_Client_IP2", Kind::Octet, "168", Panel::OPC_UA_Client, 407, 409, List::None, 0, 0},
    {OPC_UA_Client_IP3, "OPC_UA_Client_IP3", "E_OPC_UA_Client_IP3", Kind::Octet, "0", Panel::OPC_UA_Client, 407, 410, List::None, 0, 0},
    {OPC_UA_Client_IP4, "OPC_UA_Client_IP4", "E_OPC_UA_Client_IP4", Kind::Octet, "5", Panel::OPC_UA_Client, 407, 411, List::None, 0, 0},
    {OPC_UA_Client_SM1, "OPC_UA_Client_SM1", "E_OPC_UA_Client_SM1", Kind::Octet, "255", Panel::OPC_UA_Client, 412, 413, List::None, 0, 0},
    {OPC_UA_Client_SM2, "OPC_UA_Client_SM2", "E_OPC_UA_Client_SM2", Kind::Octet, "255", Panel::OPC_UA_Client, 412, 414, List::None, 0, 0},
    {OPC_UA_Client_SM3, "OPC_UA_Client_SM3", "E_OPC_UA_Client_SM3", Kind::Octet, "255", Panel::OPC_UA_Client, 412, 415, List::None, 0, 0},
    {OPC_UA_Client_SM4, "OPC_UA_Client_SM4", "E_OPC_UA_Client_SM4", Kind::Octet, "0", Panel::OPC_UA_Client, 412, 416, List::None, 0, 0},
    {OPC_UA_Client_GAT1, "OPC_UA_Client_GAT1", "E_OPC_UA_Client_GAT1", Kind::Octet, "192", Panel::OPC_UA_Client, 0, 419, List::None, 0, 0},
    {OPC_UA_Client_GAT2, "OPC_UA_Client_GAT2", "E_OPC_UA_Client_GAT2", Kind::Octet, "168", Panel::OPC_UA_Client, 0, 420, List::None, 0, 0},
    {OPC_UA_Client_GAT3, "OPC_UA_Client_GAT3", "E_OPC_UA_Client_GAT3", Kind::Octet, "0", Panel::OPC_UA_Client, 0, 421, List::None, 0, 0},
    {OPC_UA_Client_GAT4, "OPC_UA_Client_GAT4", "E_OPC_UA_Client_GAT4", Kind::Octet, "1", Panel::OPC_UA_Client, 0, 422, List::None, 0, 0},
    {OPC_UA_Client_EN_GAT, "OPC_UA_Client_EN_GAT", "CB_OPC_UA_Client_En_GAT", Kind::Flag, "0", Panel::OPC_UA_Client, 417, 418, List::None, 0, 0},
    {Select_Device, "Select_Device", "CB_Select_Device_Device", Kind::Index, "0", Panel::Select_Device, 3301, 3302, List::Device_Type, 0, 0},
    {Eth_Conn_Device_Name, "Eth_Conn_Device_Name", "E_EthConn_Device_Name", Kind::Text, "", Panel::Ethernet_Connection, 3304, 3305, List::None, 31, 0},
    {Eth_Conn_DHCP_Cable, "Eth_Conn_DHCP_Cable", "CB_EthConn_En_DHCP_Cable", Kind::Flag, "0", Panel::Ethernet_Connection, 3306, 3307, List::None, 0, 0},
    {Eth_Conn_DHCP_WiFi, "Eth_Conn_DHCP_WiFi", "CB_EthConn_En_DHCP_WiFi", Kind::Flag, "0", Panel::Ethernet_Connection, 3308, 3309, List::None, 0, 0},
    {Eth_Conn_Enable_DNS, "Eth_Conn_Enable_DNS", "CB_EthConn_Enable_DNS", Kind::Flag, "0", Panel::Ethernet_Connection, 3310, 3311, List::None, 0, 0},
    {Eth_Conn_Primary_DNS1, "Eth_Conn_Primary_DNS1", "E_EthConn_Pri_DNS_IP1", Kind::Octet, "8", Panel::Ethernet_Connection, 3312, 3313, List::None, 0, 0},
    {Eth_Conn_Primary_DNS2, "Eth_Conn_Primary_DNS2", "E_EthConn_Pri_DNS_IP2", Kind::Octet, "8", Panel::Ethernet_Connection, 3312, 3314, List::None, 0, 0},
    {Eth_Conn_Primary_DNS3, "Eth_Conn_Primary_DNS3", "E_EthConn_Pri_DNS_IP3", Kind::Octet, "8", Panel::Ethernet_Connection, 3312, 3315, List::None, 0, 0},
    {Eth_Conn_Primary_DNS4, "Eth_Conn_Primary_DNS4", "E_EthConn_Pri_DNS_IP4", Kind::Octet, "8", Panel::Ethernet_Connection, 3312, 3316, List::None, 0, 0},
    {Eth_Conn_Secondary_DNS1, "Eth_Conn_Secondary_DNS1", "E_EthConn_Sec_DNS_IP1", Kind::Octet, "8", Panel::Ethernet_Connection, 3317, 3318, List::None, 0, 0},
    {Eth_Conn_Secondary_DNS2, "Eth_Conn_Secondary_DNS2", "E_EthConn_Sec_DNS_IP2", Kind::Octet, "8", Panel::Ethernet_Connection, 3317, 3319, List::None, 0, 0},
    {Eth_Conn_Secondary_DNS3, "Eth_Conn_Secondary_DNS3", "E_EthConn_Sec_DNS_IP3", Kind::Octet, "4", Panel::Ethernet_Connection, 3317, 3320, List::None, 0, 0},
    {Eth_Conn_Secondary_DNS4, "Eth_Conn_Secondary_DNS4", "E_EthConn_Sec_DNS_IP4", Kind::Octet, "4", Panel::Ethernet_Connection, 3317, 3321, List::None, 0, 0},
    {MQTT_Server_URL, "MQTT_Server_URL", "E_MQTT_Server", Kind::Text, "", Panel::MQTT, 578, 579, List::None, 0, 0},
    {MQTT_Server_Port, "MQTT_Server_Port", "E_MQTT_Server_Port", Kind::Text, "1883", Panel::MQTT, 580, 581, List::None, 0, 0},
    {MQTT_Client_ID, "MQTT_Client_ID", "E_MQTT_Client_ID", Kind::Text, "", Panel::MQTT, 582, 583, List::None, 0, 0},
    {MQTT_Keep_Alive, "MQTT_Keep_Alive", "E_MQTT_Keep_Alive", Kind::Text, "", Panel::MQTT, 584, 585, List::None, 0, 0},
    {MQTT_Clean_Session, "MQTT_Clean_Session", "CB_MQTT_Clean_Session", Kind::Flag, "0", Panel::MQTT, 586, 587, List::None, 0, 0},
    {MQTT_WillFlag, "MQTT_WillFlag", "CB_MQTT_WillFlag", Kind::Flag, "0", Panel::MQTT, 588, 589, List::None, 0, 0},
    {MQTT_Will_Topic_Name, "MQTT_Will_Topic_Name", "E_MQTT_Will_TopicName", Kind::Text, "", Panel::MQTT, 590, 591, List::None, 0, 0},
    {MQTT_Will_Message, "MQTT_Will_Message", "E_MQTT_Will_Message", Kind::Text, "", Panel::MQTT, 592, 593, List::None, 0, 0},
    {MQTT_Will_Retained, "MQTT_Will_Retained", "CB_MQTT_Will_Retained", Kind::Flag, "0", Panel::MQTT, 594, 595, List::None, 0, 0},
    {MQTT_Will_QoS, "MQTT_Will_QoS", "CB_MQTT_Will_QoS", Kind::Index, "0", Panel::MQTT, 596, 597, List::QoS, 0, 0},
    {MQTT_Username, "MQTT_Username", "E_MQTT_Username", Kind::Text, "", Panel::MQTT, 598, 599, List::None, 0, 0},
    {MQTT_Password, "MQTT_Password", "E_MQTT_Password", Kind::Text, "", Panel::MQTT, 600, 601, List::None, 0, Flag_Multi_Line},
    {MQTT_ASync_Send_Time, "MQTT_ASync_Send_Time", "E_MQTT_ASync_Send_Time", Kind::Text, "", Panel::MQTT, 602, 603, List::None, 0, 0},
    {Ethernet_IP1, "Ethernet_IP1", "E_Ethernet_IP1", Kind::Octet, "192", Panel::Ethernet, 605, 606, List::None, 0, 0},
    {Ethernet_IP2, "Ethernet_IP2", "E_Ethernet_IP2", Kind::Octet, "168", Panel::Ethernet, 605, 607, List::None, 0, 0},
    {Ethernet_IP3, "Ethernet_IP3", "E_Ethernet_IP3", Kind::Octet, "0", Panel::Ethernet, 605, 608, List::None, 0, 0},
    {Ethernet_IP4, "Ethernet_IP4", "E_Ethernet_IP4", Kind::Octet, "10", Panel::Ethernet, 605, 609, List::None, 0, 0},
    {Ethernet_SM1, "Ethernet_SM1", "E_Ethernet_SM1", Kind::Octet, "255", Panel::Ethernet, 610, 611, List::None, 0, 0},
    {Ethernet_SM2, "Ethernet_SM2", "E_Ethernet_SM2", Kind::Octet, "255", Panel::Ethernet, 610, 612, List::None, 0, 0},
    {Ethernet_SM3, "Ethernet_SM3", "E_Ethernet_SM3", Kind::Octet, "255", Panel::Ethernet, 610, 613, List::None, 0, 0},
    {Ethernet_SM4, "Ethernet_SM4", "E_Ethernet_SM4", Kind::Octet, "0", Panel::Ethernet, 610, 614, List::None, 0, 0},
    {Ethernet_GAT1, "Ethernet_GAT1", "E_Ethernet_GAT1", Kind::Octet, "192", Panel::Ethernet, 0, 617, List::None, 0, 0},
    {Ethernet_GAT2, "Ethernet_GAT2", "E_Ethernet_GAT2", Kind::Octet, "168", Panel::Ethernet, 0, 618, List::None, 0, 0},
    {Ethernet_GAT3, "Ethernet_GAT3", "E_Ethernet_GAT3", Kind::Octet, "0", Panel::Ethernet, 0, 619, List::None, 0, 0},
    {Ethernet_GAT4, "Ethernet_GAT4", "E_Ethernet_GAT4", Kind::Octet, "1", Panel::Ethernet, 0, 620, List::None, 0, 0},
    {Ethernet_EN_GAT, "Ethernet_EN_GAT", "CB_Ethernet_En_GAT", Kind::Flag, "0", Panel::Ethernet, 615, 616, List::None, 0, 0},
    {WiFi_Type, "WiFi_Type", "CB_WiFi2_Type", Kind::Index, "0", Panel::WiFi2, 3323, 3324, List::WiFi_Type, 0, 0},
    {WiFi_IP1, "WiFi_IP1", "E_WiFi2_IP1_IP1", Kind::Octet, "192", Panel::WiFi2, 3328, 3329, List::None, 0, 0},
    {WiFi_IP2, "WiFi_IP2", "E_WiFi2_IP1_IP2", Kind::Octet, "168", Panel::WiFi2, 3328, 3330, List::None, 0, 0},
    {WiFi_IP3, "WiFi_IP3", "E_WiFi2_IP1_IP3", Kind::Octet, "0", Panel::WiFi2, 3328, 3331, List::None, 0, 0},
    {WiFi_IP4, "WiFi_IP4", "E_WiFi2_IP1_IP4", Kind::Octet, "100", Panel::WiFi2, 3328, 3332, List::None, 0, 0},
    {WiFi_SM1, "WiFi_SM1", "E_WiFi2_IP1_SM1", Kind::Octet, "255", Panel::WiFi2, 3333, 3334, List::None, 0, 0},
    {WiFi_SM2, "WiFi_SM2", "E_WiFi2_IP1_SM2", Kind::Octet, "255", Panel::WiFi2, 3333, 3335, List::None, 0, 0},
    {WiFi_SM3, "WiFi_SM3", "E_WiFi2_IP1_SM3", Kind::Octet, "255", Panel::WiFi2, 3333, 3336, List::None, 0, 0},
    {WiFi_SM4, "WiFi_SM4", "E_WiFi2_IP1_SM4", Kind::Octet, "0", Panel::WiFi2, 3333, 3337, List::None, 0, 0},
    {WiFi_EN_Gateway, "WiFi_EN_Gateway", "CB_WiFi2_IP1_En_GAT", Kind::Int_Flag, "0", Panel::WiFi2, 3338, 3339, List::None, 0, 0},
    {WiFi_GAT1, "WiFi_GAT1", "E_WiFi2_IP1_GAT1", Kind::Octet, "192", Panel::WiFi2, 0, 3340, List::None, 0, 0},
    {WiFi_GAT2, "WiFi_GAT2", "E_WiFi2_IP1_GAT2", Kind::Octet, "168", Panel::WiFi2, 0, 3341, List::None, 0, 0},
    {WiFi_GAT3, "WiFi_GAT3", "E_WiFi2_IP1_GAT3", Kind::Octet, "0", Panel::WiFi2, 0, 3342, List::None, 0, 0},
    {WiFi_GAT4, "WiFi_GAT4", "E_WiFi2_IP1_GAT4", Kind::Octet, "1", Panel::WiFi2, 0, 3343, List::None, 0, 0},
    {WiFi_IP2_IP1, "WiFi_IP2_IP1", "E_WiFi2_IP2_IP1", Kind::Octet, "192", Panel::WiFi2, 3345, 3346, List::None, 0, 0},
    {WiFi_IP2_IP2, "WiFi_IP2_IP2", "E_WiFi2_IP2_IP2", Kind::Octet, "168", Panel::WiFi2, 3345, 3347, List::None, 0, 0},
    {WiFi_IP2_IP3, "WiFi_IP2_IP3", "E_WiFi2_IP2_IP3", Kind::Octet, "0", Panel::WiFi2, 3345, 3348, List::None, 0, 0},
    {WiFi_IP2_IP4, "WiFi_IP2_IP4", "E_WiFi2_IP2_IP4", Kind::Octet, "110", Panel::WiFi2, 3345, 3349, List::None, 0, 0},
    {WiFi_IP2_SM1, "WiFi_IP2_SM1", "E_WiFi2_IP2_SM1", Kind::Octet, "255", Panel::WiFi2, 3350, 3351, List::None, 0, 0},
    {WiFi_IP2_SM2, "WiFi_IP2_SM2", "E_WiFi2_IP2_SM2", Kind::Octet, "255", Panel::WiFi2, 3350, 3352, List::None, 0, 0},
    {WiFi_IP2_SM3, "WiFi_IP2_SM3", "E_WiFi2_IP2_SM3", Kind::Octet, "255", Panel::WiFi2, 3350, 3353, List::None, 0, 0},
    {WiFi_IP2_SM4, "WiFi_IP2_SM4", "E_WiFi2_IP2_SM4", Kind::Octet, "0", Panel::WiFi2, 3350, 3354, List::None, 0, 0},
    {WiFi_IP2_EN_Gateway, "WiFi_IP2_EN_Gateway", "CB_WiFi2_IP2_En_GAT", Kind::Int_Flag, "0", Panel::WiFi2, 3355, 3356, List::None, 0, 0},
    {WiFi_IP2_GAT1, "WiFi_IP2_GAT1", "E_WiFi2_IP2_GAT1", Kind::Octet, "192", Panel::WiFi2, 0, 3357, List::None, 0, 0},
    {WiFi_IP2_GAT2, "WiFi_IP2_GAT2", "E_WiFi2_IP2_GAT2", Kind::Octet, "168", Panel::WiFi2, 0, 3358, List::None, 0, 0},
    {WiFi_IP2_GAT3, "WiFi_IP2_GAT3", "E_WiFi2_IP2_GAT3", Kind::Octet, "0", Panel::WiFi2, 0, 3359, List::None, 0, 0},
    {WiFi_IP2_GAT4, "WiFi_IP2_GAT4", "E_WiFi2_IP2_GAT4", Kind::Octet, "1", Panel::WiFi2, 0, 3360, List::None, 0, 0},
    {WiFi_SSID, "WiFi_SSID", "E_WiFi2_SSID", Kind::Text, "", Panel::WiFi2, 3361, 3362, List::None, 32, 0},
    {WiFi_PWD, "WiFi_PWD", "E_WiFi2_Password", Kind::Text, "", Panel::WiFi2, 3363, 3364, List::None, 64, 0},
    {WiFi_Secure_Type, "WiFi_Secure_Type", "CB_WiFi2_Secure_Type", Kind::Index, "0", Panel::WiFi2, 3365, 3366, List::Secure_Type, 0, 0},
    {WiFi_EN_DHCP, "WiFi_EN_DHCP", "CB_WiFi2_En_DHCP", Kind::Int_Flag, "0", Panel::WiFi2, 3371, 3372, List::None, 0, 0},
    {WiFi_DHCP_First_IP1, "WiFi_DHCP_First_IP1", "E_WiFi2_DHCP_First_IP1", Kind::Octet, "192", Panel::WiFi2, 3373, 3374, List::None, 0, 0},
    {WiFi_DHCP_First_IP2, "WiFi_DHCP_First_IP2", "E_WiFi2_DHCP_First_IP2", Kind::Octet, "168", Panel::WiFi2, 3373, 3375, List::None, 0, 0},
    {WiFi_DHCP_First_IP3, "WiFi_DHCP_First_IP3", "E_WiFi2_DHCP_First_IP3", Kind::Octet, "0", Panel::WiFi2, 3373, 3376, List::None, 0, 0},
    {WiFi_DHCP_First_IP4, "WiFi_DHCP_First_IP4", "E_WiFi2_DHCP_First_IP4", Kind::Octet, "200", Panel::WiFi2, 3373, 3377, List::None, 0, 0},
    {WiFi_DHCP_SM1, "WiFi_DHCP_SM1", "E_WiFi2_DHCP_SM1", Kind::Octet, "255", Panel::WiFi2, 3378, 3379, List::None, 0, 0},
    {WiFi_DHCP_SM2, "WiFi_DHCP_SM2", "E_WiFi2_DHCP_SM2", Kind::Octet, "255", Panel::WiFi2, 3378, 3380, List::None, 0, 0},
    {WiFi_DHCP_SM3, "WiFi_DHCP_SM3", "E_WiFi2_DHCP_SM3", Kind::Octet, "255", Panel::WiFi2, 3378, 3381, List::None, 0, 0},
    {WiFi_DHCP_SM4, "WiFi_DHCP_SM4", "E_WiFi2_DHCP_SM4", Kind::Octet, "0", Panel::WiFi2, 3378, 3382, List::None, 0, 0},
    {WiFi_Lease_Time, "WiFi_Lease_Time", "E_WiFi2_Lease_Time", Kind::Text, "86400", Panel::WiFi2, 3383, 3384, List::None, 0, 0},
    {WiFi_Max_Client, "WiFi_Max_Client", "CB_WiFi2_Max_Client", Kind::Index, "0", Panel::WiFi2, 3385, 3386, List::Max_Client, 0, 0},
    {WiFi_Channel, "WiFi_Channel", "CB_WiFi2_Channel", Kind::Index, "1", Panel::WiFi2, 3387, 3388, List::Channel, 0, 0},
    {TLS_Enable, "TLS_Enable", "CB_TLS_Enable", Kind::Int_Flag, "0", Panel::TLS, 704, 705, List::None, 0, 0},
    {TLS_En_Server_Auth, "TLS_En_Server_Auth", "CB_TLS_En_Server_Auth", Kind::Int_Flag, "0", Panel::TLS, 706, 707, List::None, 0, 0},
    {TLS_Server_Auth_Certificate, "TLS_Server_Auth_Certificate", "E_TLS_Server_Cert", Kind::Text, "", Panel::TLS, 708, 709, List::None, 0, Flag_Multi_Line},
    {TLS_En_Client_Auth, "TLS_En_Client_Auth", "CB_TLS_En_Client_Auth", Kind::Int_Flag, "0", Panel::TLS, 710, 711, List::None, 0, 0},
    {TLS_Client_Auth_Certificate, "TLS_Client_Auth_Certificate", "E_TLS_Client_Cert", Kind::Text, "", Panel::TLS, 712, 713, List::None, 0, Flag_Multi_Line},
    {TLS_Client_Auth_Key, "TLS_Client_Auth_Key", "E_TLS_Client_Cert_Key", Kind::Text, "", Panel::TLS, 714, 715, List::None, 0, Flag_Multi_Line},
    {TLS_Client_Auth_Key_Password, "TLS_Client_Auth_Key_Password", "E_TLS_Client_Cert_Key_Pass", Kind::Text, "", Panel::TLS, 716, 717, List::None, 0, 0},
    {NTP_Server_URL, "NTP_Server_URL", "E_NTP_Server_URL", Kind::Text, Ntp_Default, Panel::NTP, 719, 720, List::None, 0, 0},
    {NTP_Poll_Time, "NTP_Poll_Time", "E_NTP_Poll_Time", Kind::Text, "1000", Panel::NTP, 721, 722, List::None, 0, 0},
    {GSM_GPRS_PIN, "GSM_GPRS_PIN", "E_GSM_GPRS_PIN", Kind::Text, "", Panel::GSM_GPRS, 3402, 3403, List::None, 8, Flag_Digits_Only},
    {GSM_GPRS_APN, "GSM_GPRS_APN", "E_GSM_GPRS_APN", Kind::Text, "", Panel::GSM_GPRS, 3404, 3405, List::None, 0, 0},
    {GSM_GPRS_AUTHTYPE, "GSM_GPRS_AUTHTYPE", "CB_GSM_GPRS_AuthType", Kind::Entry_Text, "None", Panel::GSM_GPRS, 3406, 3407, List::Auth_Type, 0, 0},
    {GSM_GPRS_USERNAME, "GSM_GPRS_USERNAME", "E_GSM_GPRS_UserName", Kind::Text, "", Panel::GSM_GPRS, 3408, 3409, List::None, 32, 0},
    {GSM_GPRS_PASSWORD, "GSM_GPRS_PASSWORD", "E_GSM_GPRS_Password", Kind::Text, "", Panel::GSM_GPRS, 3410, 3411, List::None, 32, 0},
};
// clang-format on

constexpr bool Table_In_Order() {
    for (int i = 0; i < Par_Count; ++i)
        if (Params[i].id != i) return false;
    return true;
}
static_assert(Table_In_Order(), "every descriptor sits at the index of its constant");

const char* const Device_Types[] = {"Only Ethernet Cable ", "Ethernet Cable + Wi-Fi",
                                    "Ethernet Cable + Mobile Connection"};
const char* const QoS_Values[] = {"0", "1", "2"};
const char* const Client_Counts[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
const char* const Auth_Types[] = {"None", "PAP", "CHAP", "PAP or CHAP"};

const TParGen_List Lists[] = {
    {{}, 0, 0},             // None
    {Device_Types, 0, 3},   // Device_Type
    {QoS_Values, 0, 3},     // QoS
    {{}, 3325, 2},          // WiFi_Type: "Access Point", "Station"
    {{}, 3367, 4},          // Secure_Type: "Unsecured", "WPA", "WPA2", "WEP"
    {Client_Counts, 0, 10}, // Max_Client
    {{}, 3389, 12},         // Channel: "Auto Search", "1" .. "11"
    {Auth_Types, 0, 4},     // Auth_Type
};

const TParGen_Panel Panels[Panel_Count] = {
    {Panel::OPC_UA_Client, "CP_OPC_UA_Client", 406},
    {Panel::Select_Device, "CP_Select_Device", 3300},
    {Panel::Ethernet_Connection, "CP_Ethernet_Connection", 3303},
    {Panel::MQTT, "CP_MQTT", 577},
    {Panel::Ethernet, "CP_Ethernet", 604},
    {Panel::WiFi2, "CP_WiFi2", 3322},
    {Panel::TLS, "CP_TLS", 703},
    {Panel::NTP, "CP_NTP", 718},
    {Panel::GSM_GPRS, "CP_GSM_GPRS", 3401},
};

const Panel Panels_In_Order[Panel_Count] = {Panel::Select_Device, Panel::Ethernet_Connection,
                                            Panel::OPC_UA_Client, Panel::MQTT,
                                            Panel::Ethernet,      Panel::TLS,
                                            Panel::NTP,           Panel::WiFi2,
                                            Panel::GSM_GPRS};

} // namespace

std::span<const TParGen_Param, Par_Count> ParGen_Params() {
    return std::span<const TParGen_Param, Par_Count>(Params);
}

const TParGen_Param& ParGen_Param(Par p) {
    return Params[p];
}

const TParGen_List& ParGen_List(List list) {
    return Lists[static_cast<int>(list)];
}

QStringList List_Entries(List list) {
    const TParGen_List& l = ParGen_List(list);
    QStringList entries;
    for (int i = 0; i < l.count; ++i)
        entries.append(l.fixed.empty() ? T(l.firstText + i) : QString::fromLatin1(l.fixed[i]));
    return entries;
}

Par Find_Element(const QString& element) {
    for (const TParGen_Param& p : Params)
        if (element == QLatin1String(p.element)) return p.id;
    return Par_Count;
}

Par Find_Control(const QString& control) {
    for (const TParGen_Param& p : Params)
        if (control == QLatin1String(p.control)) return p.id;
    return Par_Count;
}

const TParGen_Panel& ParGen_Panel(Panel panel) {
    return Panels[static_cast<int>(panel)];
}

std::span<const Panel> Panel_Order_KT313() {
    return Panels_In_Order;
}

} // namespace quillon::pargen
