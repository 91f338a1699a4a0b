#include "params/core/ParGen_Table.h"

#include "lang/core/Text_Table.h"

namespace quillon::pargen {

namespace {

// clang-format off
constexpr TParGen_Param Params[Par_Count] = {
    {OPC_UA_Client_IP1, "OPC_UA_Client_IP1", "E_OPC_UA_Client_IP1", TKind::Octet, "192", TPanel::OPC_UA_Client, 407, 408, TList::None, 0, 0},
    {OPC_UA_Client_IP2, "OPC_UA_Client_IP2", "E_OPC_UA_Client_IP2", TKind::Octet, "168", TPanel::OPC_UA_Client, 407, 409, TList::None, 0, 0},
    {OPC_UA_Client_IP3, "OPC_UA_Client_IP3", "E_OPC_UA_Client_IP3", TKind::Octet, "0", TPanel::OPC_UA_Client, 407, 410, TList::None, 0, 0},
    {OPC_UA_Client_IP4, "OPC_UA_Client_IP4", "E_OPC_UA_Client_IP4", TKind::Octet, "5", TPanel::OPC_UA_Client, 407, 411, TList::None, 0, 0},
    {OPC_UA_Client_SM1, "OPC_UA_Client_SM1", "E_OPC_UA_Client_SM1", TKind::Octet, "255", TPanel::OPC_UA_Client, 412, 413, TList::None, 0, 0},
    {OPC_UA_Client_SM2, "OPC_UA_Client_SM2", "E_OPC_UA_Client_SM2", TKind::Octet, "255", TPanel::OPC_UA_Client, 412, 414, TList::None, 0, 0},
    {OPC_UA_Client_SM3, "OPC_UA_Client_SM3", "E_OPC_UA_Client_SM3", TKind::Octet, "255", TPanel::OPC_UA_Client, 412, 415, TList::None, 0, 0},
    {OPC_UA_Client_SM4, "OPC_UA_Client_SM4", "E_OPC_UA_Client_SM4", TKind::Octet, "0", TPanel::OPC_UA_Client, 412, 416, TList::None, 0, 0},
    {OPC_UA_Client_GAT1, "OPC_UA_Client_GAT1", "E_OPC_UA_Client_GAT1", TKind::Octet, "192", TPanel::OPC_UA_Client, 0, 419, TList::None, 0, 0},
    {OPC_UA_Client_GAT2, "OPC_UA_Client_GAT2", "E_OPC_UA_Client_GAT2", TKind::Octet, "168", TPanel::OPC_UA_Client, 0, 420, TList::None, 0, 0},
    {OPC_UA_Client_GAT3, "OPC_UA_Client_GAT3", "E_OPC_UA_Client_GAT3", TKind::Octet, "0", TPanel::OPC_UA_Client, 0, 421, TList::None, 0, 0},
    {OPC_UA_Client_GAT4, "OPC_UA_Client_GAT4", "E_OPC_UA_Client_GAT4", TKind::Octet, "1", TPanel::OPC_UA_Client, 0, 422, TList::None, 0, 0},
    {OPC_UA_Client_EN_GAT, "OPC_UA_Client_EN_GAT", "CB_OPC_UA_Client_En_GAT", TKind::Flag, "0", TPanel::OPC_UA_Client, 417, 418, TList::None, 0, 0},
    {Select_Device, "Select_Device", "CB_Select_Device_Device", TKind::Index, "0", TPanel::Select_Device, 3301, 3302, TList::Device_Type, 0, 0},
    {Eth_Conn_Device_Name, "Eth_Conn_Device_Name", "E_EthConn_Device_Name", TKind::Text, "", TPanel::Ethernet_Connection, 3304, 3305, TList::None, 31, 0},
    {Eth_Conn_DHCP_Cable, "Eth_Conn_DHCP_Cable", "CB_EthConn_En_DHCP_Cable", TKind::Flag, "0", TPanel::Ethernet_Connection, 3306, 3307, TList::None, 0, 0},
    {Eth_Conn_DHCP_WiFi, "Eth_Conn_DHCP_WiFi", "CB_EthConn_En_DHCP_WiFi", TKind::Flag, "0", TPanel::Ethernet_Connection, 3308, 3309, TList::None, 0, 0},
    {Eth_Conn_Enable_DNS, "Eth_Conn_Enable_DNS", "CB_EthConn_Enable_DNS", TKind::Flag, "0", TPanel::Ethernet_Connection, 3310, 3311, TList::None, 0, 0},
    {Eth_Conn_Primary_DNS1, "Eth_Conn_Primary_DNS1", "E_EthConn_Pri_DNS_IP1", TKind::Octet, "8", TPanel::Ethernet_Connection, 3312, 3313, TList::None, 0, 0},
    {Eth_Conn_Primary_DNS2, "Eth_Conn_Primary_DNS2", "E_EthConn_Pri_DNS_IP2", TKind::Octet, "8", TPanel::Ethernet_Connection, 3312, 3314, TList::None, 0, 0},
    {Eth_Conn_Primary_DNS3, "Eth_Conn_Primary_DNS3", "E_EthConn_Pri_DNS_IP3", TKind::Octet, "8", TPanel::Ethernet_Connection, 3312, 3315, TList::None, 0, 0},
    {Eth_Conn_Primary_DNS4, "Eth_Conn_Primary_DNS4", "E_EthConn_Pri_DNS_IP4", TKind::Octet, "8", TPanel::Ethernet_Connection, 3312, 3316, TList::None, 0, 0},
    {Eth_Conn_Secondary_DNS1, "Eth_Conn_Secondary_DNS1", "E_EthConn_Sec_DNS_IP1", TKind::Octet, "8", TPanel::Ethernet_Connection, 3317, 3318, TList::None, 0, 0},
    {Eth_Conn_Secondary_DNS2, "Eth_Conn_Secondary_DNS2", "E_EthConn_Sec_DNS_IP2", TKind::Octet, "8", TPanel::Ethernet_Connection, 3317, 3319, TList::None, 0, 0},
    {Eth_Conn_Secondary_DNS3, "Eth_Conn_Secondary_DNS3", "E_EthConn_Sec_DNS_IP3", TKind::Octet, "4", TPanel::Ethernet_Connection, 3317, 3320, TList::None, 0, 0},
    {Eth_Conn_Secondary_DNS4, "Eth_Conn_Secondary_DNS4", "E_EthConn_Sec_DNS_IP4", TKind::Octet, "4", TPanel::Ethernet_Connection, 3317, 3321, TList::None, 0, 0},
    {MQTT_Server_URL, "MQTT_Server_URL", "E_MQTT_Server", TKind::Text, "", TPanel::MQTT, 578, 579, TList::None, 0, 0},
    {MQTT_Server_Port, "MQTT_Server_Port", "E_MQTT_Server_Port", TKind::Text, "1883", TPanel::MQTT, 580, 581, TList::None, 0, 0},
    {MQTT_Client_ID, "MQTT_Client_ID", "E_MQTT_Client_ID", TKind::Text, "", TPanel::MQTT, 582, 583, TList::None, 0, 0},
    {MQTT_Keep_Alive, "MQTT_Keep_Alive", "E_MQTT_Keep_Alive", TKind::Text, "", TPanel::MQTT, 584, 585, TList::None, 0, 0},
    {MQTT_Clean_Session, "MQTT_Clean_Session", "CB_MQTT_Clean_Session", TKind::Flag, "0", TPanel::MQTT, 586, 587, TList::None, 0, 0},
    {MQTT_WillFlag, "MQTT_WillFlag", "CB_MQTT_WillFlag", TKind::Flag, "0", TPanel::MQTT, 588, 589, TList::None, 0, 0},
    {MQTT_Will_Topic_Name, "MQTT_Will_Topic_Name", "E_MQTT_Will_TopicName", TKind::Text, "", TPanel::MQTT, 590, 591, TList::None, 0, 0},
    {MQTT_Will_Message, "MQTT_Will_Message", "E_MQTT_Will_Message", TKind::Text, "", TPanel::MQTT, 592, 593, TList::None, 0, 0},
    {MQTT_Will_Retained, "MQTT_Will_Retained", "CB_MQTT_Will_Retained", TKind::Flag, "0", TPanel::MQTT, 594, 595, TList::None, 0, 0},
    {MQTT_Will_QoS, "MQTT_Will_QoS", "CB_MQTT_Will_QoS", TKind::Index, "0", TPanel::MQTT, 596, 597, TList::QoS, 0, 0},
    {MQTT_Username, "MQTT_Username", "E_MQTT_Username", TKind::Text, "", TPanel::MQTT, 598, 599, TList::None, 0, 0},
    {MQTT_Password, "MQTT_Password", "E_MQTT_Password", TKind::Text, "", TPanel::MQTT, 600, 601, TList::None, 0, Flag_Multi_Line},
    {MQTT_ASync_Send_Time, "MQTT_ASync_Send_Time", "E_MQTT_ASync_Send_Time", TKind::Text, "", TPanel::MQTT, 602, 603, TList::None, 0, 0},
    {Ethernet_IP1, "Ethernet_IP1", "E_Ethernet_IP1", TKind::Octet, "192", TPanel::Ethernet, 605, 606, TList::None, 0, 0},
    {Ethernet_IP2, "Ethernet_IP2", "E_Ethernet_IP2", TKind::Octet, "168", TPanel::Ethernet, 605, 607, TList::None, 0, 0},
    {Ethernet_IP3, "Ethernet_IP3", "E_Ethernet_IP3", TKind::Octet, "0", TPanel::Ethernet, 605, 608, TList::None, 0, 0},
    {Ethernet_IP4, "Ethernet_IP4", "E_Ethernet_IP4", TKind::Octet, "10", TPanel::Ethernet, 605, 609, TList::None, 0, 0},
    {Ethernet_SM1, "Ethernet_SM1", "E_Ethernet_SM1", TKind::Octet, "255", TPanel::Ethernet, 610, 611, TList::None, 0, 0},
    {Ethernet_SM2, "Ethernet_SM2", "E_Ethernet_SM2", TKind::Octet, "255", TPanel::Ethernet, 610, 612, TList::None, 0, 0},
    {Ethernet_SM3, "Ethernet_SM3", "E_Ethernet_SM3", TKind::Octet, "255", TPanel::Ethernet, 610, 613, TList::None, 0, 0},
    {Ethernet_SM4, "Ethernet_SM4", "E_Ethernet_SM4", TKind::Octet, "0", TPanel::Ethernet, 610, 614, TList::None, 0, 0},
    {Ethernet_GAT1, "Ethernet_GAT1", "E_Ethernet_GAT1", TKind::Octet, "192", TPanel::Ethernet, 0, 617, TList::None, 0, 0},
    {Ethernet_GAT2, "Ethernet_GAT2", "E_Ethernet_GAT2", TKind::Octet, "168", TPanel::Ethernet, 0, 618, TList::None, 0, 0},
    {Ethernet_GAT3, "Ethernet_GAT3", "E_Ethernet_GAT3", TKind::Octet, "0", TPanel::Ethernet, 0, 619, TList::None, 0, 0},
    {Ethernet_GAT4, "Ethernet_GAT4", "E_Ethernet_GAT4", TKind::Octet, "1", TPanel::Ethernet, 0, 620, TList::None, 0, 0},
    {Ethernet_EN_GAT, "Ethernet_EN_GAT", "CB_Ethernet_En_GAT", TKind::Flag, "0", TPanel::Ethernet, 615, 616, TList::None, 0, 0},
    {WiFi_Type, "WiFi_Type", "CB_WiFi2_Type", TKind::Index, "0", TPanel::WiFi2, 3323, 3324, TList::WiFi_Type, 0, 0},
    {WiFi_IP1, "WiFi_IP1", "E_WiFi2_IP1_IP1", TKind::Octet, "192", TPanel::WiFi2, 3328, 3329, TList::None, 0, 0},
    {WiFi_IP2, "WiFi_IP2", "E_WiFi2_IP1_IP2", TKind::Octet, "168", TPanel::WiFi2, 3328, 3330, TList::None, 0, 0},
    {WiFi_IP3, "WiFi_IP3", "E_WiFi2_IP1_IP3", TKind::Octet, "0", TPanel::WiFi2, 3328, 3331, TList::None, 0, 0},
    {WiFi_IP4, "WiFi_IP4", "E_WiFi2_IP1_IP4", TKind::Octet, "100", TPanel::WiFi2, 3328, 3332, TList::None, 0, 0},
    {WiFi_SM1, "WiFi_SM1", "E_WiFi2_IP1_SM1", TKind::Octet, "255", TPanel::WiFi2, 3333, 3334, TList::None, 0, 0},
    {WiFi_SM2, "WiFi_SM2", "E_WiFi2_IP1_SM2", TKind::Octet, "255", TPanel::WiFi2, 3333, 3335, TList::None, 0, 0},
    {WiFi_SM3, "WiFi_SM3", "E_WiFi2_IP1_SM3", TKind::Octet, "255", TPanel::WiFi2, 3333, 3336, TList::None, 0, 0},
    {WiFi_SM4, "WiFi_SM4", "E_WiFi2_IP1_SM4", TKind::Octet, "0", TPanel::WiFi2, 3333, 3337, TList::None, 0, 0},
    {WiFi_EN_Gateway, "WiFi_EN_Gateway", "CB_WiFi2_IP1_En_GAT", TKind::Int_Flag, "0", TPanel::WiFi2, 3338, 3339, TList::None, 0, 0},
    {WiFi_GAT1, "WiFi_GAT1", "E_WiFi2_IP1_GAT1", TKind::Octet, "192", TPanel::WiFi2, 0, 3340, TList::None, 0, 0},
    {WiFi_GAT2, "WiFi_GAT2", "E_WiFi2_IP1_GAT2", TKind::Octet, "168", TPanel::WiFi2, 0, 3341, TList::None, 0, 0},
    {WiFi_GAT3, "WiFi_GAT3", "E_WiFi2_IP1_GAT3", TKind::Octet, "0", TPanel::WiFi2, 0, 3342, TList::None, 0, 0},
    {WiFi_GAT4, "WiFi_GAT4", "E_WiFi2_IP1_GAT4", TKind::Octet, "1", TPanel::WiFi2, 0, 3343, TList::None, 0, 0},
    {WiFi_IP2_IP1, "WiFi_IP2_IP1", "E_WiFi2_IP2_IP1", TKind::Octet, "192", TPanel::WiFi2, 3345, 3346, TList::None, 0, 0},
    {WiFi_IP2_IP2, "WiFi_IP2_IP2", "E_WiFi2_IP2_IP2", TKind::Octet, "168", TPanel::WiFi2, 3345, 3347, TList::None, 0, 0},
    {WiFi_IP2_IP3, "WiFi_IP2_IP3", "E_WiFi2_IP2_IP3", TKind::Octet, "0", TPanel::WiFi2, 3345, 3348, TList::None, 0, 0},
    {WiFi_IP2_IP4, "WiFi_IP2_IP4", "E_WiFi2_IP2_IP4", TKind::Octet, "110", TPanel::WiFi2, 3345, 3349, TList::None, 0, 0},
    {WiFi_IP2_SM1, "WiFi_IP2_SM1", "E_WiFi2_IP2_SM1", TKind::Octet, "255", TPanel::WiFi2, 3350, 3351, TList::None, 0, 0},
    {WiFi_IP2_SM2, "WiFi_IP2_SM2", "E_WiFi2_IP2_SM2", TKind::Octet, "255", TPanel::WiFi2, 3350, 3352, TList::None, 0, 0},
    {WiFi_IP2_SM3, "WiFi_IP2_SM3", "E_WiFi2_IP2_SM3", TKind::Octet, "255", TPanel::WiFi2, 3350, 3353, TList::None, 0, 0},
    {WiFi_IP2_SM4, "WiFi_IP2_SM4", "E_WiFi2_IP2_SM4", TKind::Octet, "0", TPanel::WiFi2, 3350, 3354, TList::None, 0, 0},
    {WiFi_IP2_EN_Gateway, "WiFi_IP2_EN_Gateway", "CB_WiFi2_IP2_En_GAT", TKind::Int_Flag, "0", TPanel::WiFi2, 3355, 3356, TList::None, 0, 0},
    {WiFi_IP2_GAT1, "WiFi_IP2_GAT1", "E_WiFi2_IP2_GAT1", TKind::Octet, "192", TPanel::WiFi2, 0, 3357, TList::None, 0, 0},
    {WiFi_IP2_GAT2, "WiFi_IP2_GAT2", "E_WiFi2_IP2_GAT2", TKind::Octet, "168", TPanel::WiFi2, 0, 3358, TList::None, 0, 0},
    {WiFi_IP2_GAT3, "WiFi_IP2_GAT3", "E_WiFi2_IP2_GAT3", TKind::Octet, "0", TPanel::WiFi2, 0, 3359, TList::None, 0, 0},
    {WiFi_IP2_GAT4, "WiFi_IP2_GAT4", "E_WiFi2_IP2_GAT4", TKind::Octet, "1", TPanel::WiFi2, 0, 3360, TList::None, 0, 0},
    {WiFi_SSID, "WiFi_SSID", "E_WiFi2_SSID", TKind::Text, "", TPanel::WiFi2, 3361, 3362, TList::None, 32, 0},
    {WiFi_PWD, "WiFi_PWD", "E_WiFi2_Password", TKind::Text, "", TPanel::WiFi2, 3363, 3364, TList::None, 64, 0},
    {WiFi_Secure_Type, "WiFi_Secure_Type", "CB_WiFi2_Secure_Type", TKind::Index, "0", TPanel::WiFi2, 3365, 3366, TList::Secure_Type, 0, 0},
    {WiFi_EN_DHCP, "WiFi_EN_DHCP", "CB_WiFi2_En_DHCP", TKind::Int_Flag, "0", TPanel::WiFi2, 3371, 3372, TList::None, 0, 0},
    {WiFi_DHCP_First_IP1, "WiFi_DHCP_First_IP1", "E_WiFi2_DHCP_First_IP1", TKind::Octet, "192", TPanel::WiFi2, 3373, 3374, TList::None, 0, 0},
    {WiFi_DHCP_First_IP2, "WiFi_DHCP_First_IP2", "E_WiFi2_DHCP_First_IP2", TKind::Octet, "168", TPanel::WiFi2, 3373, 3375, TList::None, 0, 0},
    {WiFi_DHCP_First_IP3, "WiFi_DHCP_First_IP3", "E_WiFi2_DHCP_First_IP3", TKind::Octet, "0", TPanel::WiFi2, 3373, 3376, TList::None, 0, 0},
    {WiFi_DHCP_First_IP4, "WiFi_DHCP_First_IP4", "E_WiFi2_DHCP_First_IP4", TKind::Octet, "200", TPanel::WiFi2, 3373, 3377, TList::None, 0, 0},
    {WiFi_DHCP_SM1, "WiFi_DHCP_SM1", "E_WiFi2_DHCP_SM1", TKind::Octet, "255", TPanel::WiFi2, 3378, 3379, TList::None, 0, 0},
    {WiFi_DHCP_SM2, "WiFi_DHCP_SM2", "E_WiFi2_DHCP_SM2", TKind::Octet, "255", TPanel::WiFi2, 3378, 3380, TList::None, 0, 0},
    {WiFi_DHCP_SM3, "WiFi_DHCP_SM3", "E_WiFi2_DHCP_SM3", TKind::Octet, "255", TPanel::WiFi2, 3378, 3381, TList::None, 0, 0},
    {WiFi_DHCP_SM4, "WiFi_DHCP_SM4", "E_WiFi2_DHCP_SM4", TKind::Octet, "0", TPanel::WiFi2, 3378, 3382, TList::None, 0, 0},
    {WiFi_Lease_Time, "WiFi_Lease_Time", "E_WiFi2_Lease_Time", TKind::Text, "86400", TPanel::WiFi2, 3383, 3384, TList::None, 0, 0},
    {WiFi_Max_Client, "WiFi_Max_Client", "CB_WiFi2_Max_Client", TKind::Index, "0", TPanel::WiFi2, 3385, 3386, TList::Max_Client, 0, 0},
    {WiFi_Channel, "WiFi_Channel", "CB_WiFi2_Channel", TKind::Index, "1", TPanel::WiFi2, 3387, 3388, TList::Channel, 0, 0},
    {TLS_Enable, "TLS_Enable", "CB_TLS_Enable", TKind::Int_Flag, "0", TPanel::TLS, 704, 705, TList::None, 0, 0},
    {TLS_En_Server_Auth, "TLS_En_Server_Auth", "CB_TLS_En_Server_Auth", TKind::Int_Flag, "0", TPanel::TLS, 706, 707, TList::None, 0, 0},
    {TLS_Server_Auth_Certificate, "TLS_Server_Auth_Certificate", "E_TLS_Server_Cert", TKind::Text, "", TPanel::TLS, 708, 709, TList::None, 0, Flag_Multi_Line},
    {TLS_En_Client_Auth, "TLS_En_Client_Auth", "CB_TLS_En_Client_Auth", TKind::Int_Flag, "0", TPanel::TLS, 710, 711, TList::None, 0, 0},
    {TLS_Client_Auth_Certificate, "TLS_Client_Auth_Certificate", "E_TLS_Client_Cert", TKind::Text, "", TPanel::TLS, 712, 713, TList::None, 0, Flag_Multi_Line},
    {TLS_Client_Auth_Key, "TLS_Client_Auth_Key", "E_TLS_Client_Cert_Key", TKind::Text, "", TPanel::TLS, 714, 715, TList::None, 0, Flag_Multi_Line},
    {TLS_Client_Auth_Key_Password, "TLS_Client_Auth_Key_Password", "E_TLS_Client_Cert_Key_Pass", TKind::Text, "", TPanel::TLS, 716, 717, TList::None, 0, 0},
    {NTP_Server_URL, "NTP_Server_URL", "E_NTP_Server_URL", TKind::Text, Ntp_Default, TPanel::NTP, 719, 720, TList::None, 0, 0},
    {NTP_Poll_Time, "NTP_Poll_Time", "E_NTP_Poll_Time", TKind::Text, "1000", TPanel::NTP, 721, 722, TList::None, 0, 0},
    {GSM_GPRS_PIN, "GSM_GPRS_PIN", "E_GSM_GPRS_PIN", TKind::Text, "", TPanel::GSM_GPRS, 3402, 3403, TList::None, 8, Flag_Digits_Only},
    {GSM_GPRS_APN, "GSM_GPRS_APN", "E_GSM_GPRS_APN", TKind::Text, "", TPanel::GSM_GPRS, 3404, 3405, TList::None, 0, 0},
    {GSM_GPRS_AUTHTYPE, "GSM_GPRS_AUTHTYPE", "CB_GSM_GPRS_AuthType", TKind::Entry_Text, "None", TPanel::GSM_GPRS, 3406, 3407, TList::Auth_Type, 0, 0},
    {GSM_GPRS_USERNAME, "GSM_GPRS_USERNAME", "E_GSM_GPRS_UserName", TKind::Text, "", TPanel::GSM_GPRS, 3408, 3409, TList::None, 32, 0},
    {GSM_GPRS_PASSWORD, "GSM_GPRS_PASSWORD", "E_GSM_GPRS_Password", TKind::Text, "", TPanel::GSM_GPRS, 3410, 3411, TList::None, 32, 0},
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
    {TPanel::OPC_UA_Client, "CP_OPC_UA_Client", 406},
    {TPanel::Select_Device, "CP_Select_Device", 3300},
    {TPanel::Ethernet_Connection, "CP_Ethernet_Connection", 3303},
    {TPanel::MQTT, "CP_MQTT", 577},
    {TPanel::Ethernet, "CP_Ethernet", 604},
    {TPanel::WiFi2, "CP_WiFi2", 3322},
    {TPanel::TLS, "CP_TLS", 703},
    {TPanel::NTP, "CP_NTP", 718},
    {TPanel::GSM_GPRS, "CP_GSM_GPRS", 3401},
};

const TPanel Panels_In_Order[Panel_Count] = {TPanel::Select_Device, TPanel::Ethernet_Connection,
                                             TPanel::OPC_UA_Client, TPanel::MQTT,
                                             TPanel::Ethernet,      TPanel::TLS,
                                             TPanel::NTP,           TPanel::WiFi2,
                                             TPanel::GSM_GPRS};

} // namespace

std::span<const TParGen_Param, Par_Count> ParGen_Params() {
    return std::span<const TParGen_Param, Par_Count>(Params);
}

const TParGen_Param& ParGen_Param(TPar p) {
    return Params[p];
}

const TParGen_List& ParGen_List(TList list) {
    return Lists[static_cast<int>(list)];
}

QStringList List_Entries(TList list) {
    const TParGen_List& l = ParGen_List(list);
    QStringList entries;
    for (int i = 0; i < l.count; ++i)
        entries.append(l.fixed.empty() ? T(l.firstText + i) : QString::fromLatin1(l.fixed[i]));
    return entries;
}

TPar Find_Element(const QString& element) {
    for (const TParGen_Param& p : Params)
        if (element == QLatin1String(p.element)) return p.id;
    return Par_Count;
}

TPar Find_Control(const QString& control) {
    for (const TParGen_Param& p : Params)
        if (control == QLatin1String(p.control)) return p.id;
    return Par_Count;
}

const TParGen_Panel& ParGen_Panel(TPanel panel) {
    return Panels[static_cast<int>(panel)];
}

std::span<const TPanel> Panel_Order_KT313() {
    return Panels_In_Order;
}

} // namespace quillon::pargen
