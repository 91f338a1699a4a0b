/*
 * Holds the static descriptions behind the parameter window: one descriptor per parameter, the
 * entry lists of its combo boxes and one entry per category panel. Each is indexed directly by its
 * enum constant, and lookups by XML element name, control objectName or panel objectName are
 * linear scans. From the variant table it builds once, on first use, each variant's panel
 * arrangement and the parameters it writes, and the panel queries read those cached vectors.
 * Compile-time checks keep the parameter and panel arrays in enum order, while the order of the
 * list array is kept by hand.
 */
#include "params/core/ParGen_Table.h"

#include "lang/core/Text_Table.h"
#include "variants/core/Variant.h"

#include <algorithm>
#include <vector>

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
    {Serial_Port, "Serial_Port", "CB_Serial_Port", TKind::Index, "0", TPanel::Serial, 425, 426, TList::Serial_Port, 0, 0},
    {Serial_Baud_Rate, "Serial_Baud_Rate", "CB_Serial_Baud_Rate", TKind::Index, "7", TPanel::Serial, 427, 428, TList::Serial_Baud, 0, 0},
    {Serial_Parity, "Serial_Parity", "CB_Serial_Parity", TKind::Index, "0", TPanel::Serial, 429, 430, TList::Parity, 0, 0},
    {Serial_Stop_Bits, "Serial_Stop_Bits", "CB_Serial_Stop_Bits", TKind::Index, "0", TPanel::Serial, 431, 432, TList::Stop_Bits, 0, 0},
    {Modbus_Port, "Modbus_Port", "CB_Modbus_Port", TKind::Index, "0", TPanel::Modbus_Slave, 434, 435, TList::Serial_Port, 0, 0},
    {Modbus_Baud_Rate, "Modbus_Baud_Rate", "CB_Modbus_Baud_Rate", TKind::Index, "7", TPanel::Modbus_Slave, 436, 437, TList::Serial_Baud, 0, 0},
    {Modbus_Parity, "Modbus_Parity", "CB_Modbus_Parity", TKind::Index, "0", TPanel::Modbus_Slave, 438, 439, TList::Parity, 0, 0},
    {Modbus_Stop_Bits, "Modbus_Stop_Bits", "CB_Modbus_Stop_Bits", TKind::Index, "0", TPanel::Modbus_Slave, 440, 441, TList::Stop_Bits, 0, 0},
    {Modbus_Device_ID, "Modbus_Device_ID", "E_Modbus_Device_ID", TKind::Text, "1", TPanel::Modbus_Slave, 442, 443, TList::None, 0, 0},
    {Modbus_Read_Input, "Modbus_Read_Input", "CB_Modbus_Read_Input", TKind::Flag, "0", TPanel::Modbus_Slave, 444, 445, TList::None, 0, 0},
    {Modbus_TCP_IP1, "Modbus_TCP_IP1", "E_Modbus_TCP_IP1", TKind::Octet, "192", TPanel::Modbus_TCP_Slave, 447, 448, TList::None, 0, 0},
    {Modbus_TCP_IP2, "Modbus_TCP_IP2", "E_Modbus_TCP_IP2", TKind::Octet, "168", TPanel::Modbus_TCP_Slave, 447, 449, TList::None, 0, 0},
    {Modbus_TCP_IP3, "Modbus_TCP_IP3", "E_Modbus_TCP_IP3", TKind::Octet, "0", TPanel::Modbus_TCP_Slave, 447, 450, TList::None, 0, 0},
    {Modbus_TCP_IP4, "Modbus_TCP_IP4", "E_Modbus_TCP_IP4", TKind::Octet, "10", TPanel::Modbus_TCP_Slave, 447, 451, TList::None, 0, 0},
    {Modbus_TCP_SM1, "Modbus_TCP_SM1", "E_Modbus_TCP_SM1", TKind::Octet, "255", TPanel::Modbus_TCP_Slave, 452, 453, TList::None, 0, 0},
    {Modbus_TCP_SM2, "Modbus_TCP_SM2", "E_Modbus_TCP_SM2", TKind::Octet, "255", TPanel::Modbus_TCP_Slave, 452, 454, TList::None, 0, 0},
    {Modbus_TCP_SM3, "Modbus_TCP_SM3", "E_Modbus_TCP_SM3", TKind::Octet, "255", TPanel::Modbus_TCP_Slave, 452, 455, TList::None, 0, 0},
    {Modbus_TCP_SM4, "Modbus_TCP_SM4", "E_Modbus_TCP_SM4", TKind::Octet, "0", TPanel::Modbus_TCP_Slave, 452, 456, TList::None, 0, 0},
    {Modbus_TCP_GAT1, "Modbus_TCP_GAT1", "E_Modbus_TCP_GAT1", TKind::Octet, "192", TPanel::Modbus_TCP_Slave, 0, 459, TList::None, 0, 0},
    {Modbus_TCP_GAT2, "Modbus_TCP_GAT2", "E_Modbus_TCP_GAT2", TKind::Octet, "168", TPanel::Modbus_TCP_Slave, 0, 460, TList::None, 0, 0},
    {Modbus_TCP_GAT3, "Modbus_TCP_GAT3", "E_Modbus_TCP_GAT3", TKind::Octet, "0", TPanel::Modbus_TCP_Slave, 0, 461, TList::None, 0, 0},
    {Modbus_TCP_GAT4, "Modbus_TCP_GAT4", "E_Modbus_TCP_GAT4", TKind::Octet, "1", TPanel::Modbus_TCP_Slave, 0, 462, TList::None, 0, 0},
    {Modbus_TCP_EN_GAT, "Modbus_TCP_EN_GAT", "CB_Modbus_TCP_En_GAT", TKind::Flag, "0", TPanel::Modbus_TCP_Slave, 457, 458, TList::None, 0, 0},
    {Modbus_TCP_Port, "Modbus_TCP_Port", "E_Modbus_TCP_Port", TKind::Text, "502", TPanel::Modbus_TCP_Slave, 463, 464, TList::None, 0, 0},
    {BACnet_Type, "BACnet_Type", "CB_BACnet_Type", TKind::Index, "0", TPanel::BACnet_Slave, 466, 467, TList::BACnet_Type, 0, 0},
    {BACnet_IP1, "BACnet_IP1", "E_BACnet_IP1", TKind::Octet, "192", TPanel::BACnet_Slave, 468, 469, TList::None, 0, 0},
    {BACnet_IP2, "BACnet_IP2", "E_BACnet_IP2", TKind::Octet, "168", TPanel::BACnet_Slave, 468, 470, TList::None, 0, 0},
    {BACnet_IP3, "BACnet_IP3", "E_BACnet_IP3", TKind::Octet, "0", TPanel::BACnet_Slave, 468, 471, TList::None, 0, 0},
    {BACnet_IP4, "BACnet_IP4", "E_BACnet_IP4", TKind::Octet, "10", TPanel::BACnet_Slave, 468, 472, TList::None, 0, 0},
    {BACnet_SM1, "BACnet_SM1", "E_BACnet_SM1", TKind::Octet, "255", TPanel::BACnet_Slave, 473, 474, TList::None, 0, 0},
    {BACnet_SM2, "BACnet_SM2", "E_BACnet_SM2", TKind::Octet, "255", TPanel::BACnet_Slave, 473, 475, TList::None, 0, 0},
    {BACnet_SM3, "BACnet_SM3", "E_BACnet_SM3", TKind::Octet, "255", TPanel::BACnet_Slave, 473, 476, TList::None, 0, 0},
    {BACnet_SM4, "BACnet_SM4", "E_BACnet_SM4", TKind::Octet, "0", TPanel::BACnet_Slave, 473, 477, TList::None, 0, 0},
    {BACnet_GAT1, "BACnet_GAT1", "E_BACnet_GAT1", TKind::Octet, "192", TPanel::BACnet_Slave, 0, 480, TList::None, 0, 0},
    {BACnet_GAT2, "BACnet_GAT2", "E_BACnet_GAT2", TKind::Octet, "168", TPanel::BACnet_Slave, 0, 481, TList::None, 0, 0},
    {BACnet_GAT3, "BACnet_GAT3", "E_BACnet_GAT3", TKind::Octet, "0", TPanel::BACnet_Slave, 0, 482, TList::None, 0, 0},
    {BACnet_GAT4, "BACnet_GAT4", "E_BACnet_GAT4", TKind::Octet, "1", TPanel::BACnet_Slave, 0, 483, TList::None, 0, 0},
    {BACnet_EN_GAT, "BACnet_EN_GAT", "CB_BACnet_En_GAT", TKind::Flag, "0", TPanel::BACnet_Slave, 478, 479, TList::None, 0, 0},
    {BACnet_Port, "BACnet_Port", "E_BACnet_Port", TKind::Text, "47808", TPanel::BACnet_Slave, 484, 485, TList::None, 0, 0},
    {BACnet_DEV_NAME, "BACnet_DEV_NAME", "E_BACnet_Dev_Name", TKind::Text, "", TPanel::BACnet_Slave, 486, 487, TList::None, 32, 0},
    {BACnet_DEV_IDE, "BACnet_DEV_IDE", "E_BACnet_Dev_IDE", TKind::Text, "1", TPanel::BACnet_Slave, 488, 489, TList::None, 0, 0},
    {BACnet_Ser_Baud_Rate, "BACnet_Ser_Baud_Rate", "CB_BACnet_Ser_Baud_Rate", TKind::Index, "2", TPanel::BACnet_Slave, 490, 491, TList::BACnet_Baud, 0, 0},
    {BACnet_Ser_Parity, "BACnet_Ser_Parity", "CB_BACnet_Ser_Parity", TKind::Index, "0", TPanel::BACnet_Slave, 492, 493, TList::Parity, 0, 0},
    {BACnet_Ser_DEV_NAME, "BACnet_Ser_DEV_NAME", "E_BACnet_Ser_Dev_Name", TKind::Text, "", TPanel::BACnet_Slave, 494, 495, TList::None, 32, 0},
    {BACnet_Ser_MAC, "BACnet_Ser_MAC", "E_BACnet_Ser_MAC", TKind::Text, "1", TPanel::BACnet_Slave, 496, 497, TList::None, 0, 0},
    {BACnet_Ser_Max_Master, "BACnet_Ser_Max_Master", "E_BACnet_Ser_Max_Master", TKind::Text, "127", TPanel::BACnet_Slave, 498, 499, TList::None, 0, 0},
    {BACnet_Ser_Max_Info_Frames, "BACnet_Ser_Max_Info_Frames", "E_BACnet_Ser_Max_Info_Frames", TKind::Text, "1", TPanel::BACnet_Slave, 500, 501, TList::None, 0, 0},
    {BACnet_Ser_DEV_IDE, "BACnet_Ser_DEV_IDE", "E_BACnet_Ser_Dev_IDE", TKind::Text, "1", TPanel::BACnet_Slave, 502, 503, TList::None, 0, 0},
    {BACnet_Ser_Network, "BACnet_Ser_Network", "E_BACnet_Ser_Network", TKind::Text, "1", TPanel::BACnet_Slave, 504, 505, TList::None, 0, 0},
    {BACnet_Desc_Chars_Limit, "BACnet_Desc_Chars_Limit", "CB_BACnet_Desc_Chars_Limit", TKind::Flag, "0", TPanel::BACnet_Slave, 506, 507, TList::None, 0, 0},
    {CAN_Baud_Rate, "CAN_Baud_Rate", "CB_CAN_Baud_Rate", TKind::Index, "9", TPanel::CAN, 509, 510, TList::CAN_Baud, 0, 0},
    {CANopen_Device_ID, "CANopen_Device_ID", "E_CANopen_Device_ID", TKind::Text, "1", TPanel::CANopen, 512, 513, TList::None, 0, 0},
    {CANopen_Baud_Rate, "CANopen_Baud_Rate", "CB_CANopen_Baud_Rate", TKind::Index, "9", TPanel::CANopen, 514, 515, TList::CAN_Baud, 0, 0},
    {CANopen_Operational, "CANopen_Operational", "CB_CANopen_Operational", TKind::Flag, "0", TPanel::CANopen, 516, 517, TList::None, 0, 0},
    {CANopen_Network_Start, "CANopen_Network_Start", "CB_CANopen_Network_Start", TKind::Flag, "0", TPanel::CANopen, 518, 519, TList::None, 0, 0},
    {CANopen_Network_Start_Delay, "CANopen_Network_Start_Delay", "E_CANopen_Network_Start_Delay", TKind::Text, "0", TPanel::CANopen, 0, 520, TList::None, 0, 0},
    {CANopen_SDO_Timeout, "CANopen_SDO_Timeout", "E_CANopen_SDO_Timeout", TKind::Text, "1", TPanel::CANopen, 521, 522, TList::None, 0, 0},
    {DeviceNet_Device_ID, "DeviceNet_Device_ID", "E_DeviceNet_Device_ID", TKind::Text, "1", TPanel::DeviceNet_Slave, 524, 525, TList::None, 0, 0},
    {DeviceNet_Baud_Rate, "DeviceNet_Baud_Rate", "CB_DeviceNet_Baud_Rate", TKind::Index, "2", TPanel::DeviceNet_Slave, 526, 527, TList::DeviceNet_Baud, 0, 0},
    {DeviceNet_NB_IN, "DeviceNet_NB_IN", "E_DeviceNet_NB_IN", TKind::Text, "455", TPanel::DeviceNet_Slave, 528, 529, TList::None, 0, 0},
    {DeviceNet_NB_OUT, "DeviceNet_NB_OUT", "E_DeviceNet_NB_OUT", TKind::Text, "455", TPanel::DeviceNet_Slave, 530, 531, TList::None, 0, 0},
    {DMX_Direction, "DMX_Direction", "CB_DMX_Direction", TKind::Index, "1", TPanel::DMX, 533, 534, TList::DMX_Direction, 0, 0},
    {DMX_Num_Channels, "DMX_Num_Channels", "E_DMX_Num_Channels", TKind::Text, "512", TPanel::DMX, 535, 536, TList::None, 0, 0},
    {EtherNetIP_IP1, "EtherNetIP_IP1", "E_EtherNetIP_IP1", TKind::Octet, "192", TPanel::EtherNetIP, 538, 539, TList::None, 0, 0},
    {EtherNetIP_IP2, "EtherNetIP_IP2", "E_EtherNetIP_IP2", TKind::Octet, "168", TPanel::EtherNetIP, 538, 540, TList::None, 0, 0},
    {EtherNetIP_IP3, "EtherNetIP_IP3", "E_EtherNetIP_IP3", TKind::Octet, "0", TPanel::EtherNetIP, 538, 541, TList::None, 0, 0},
    {EtherNetIP_IP4, "EtherNetIP_IP4", "E_EtherNetIP_IP4", TKind::Octet, "10", TPanel::EtherNetIP, 538, 542, TList::None, 0, 0},
    {EtherNetIP_SM1, "EtherNetIP_SM1", "E_EtherNetIP_SM1", TKind::Octet, "255", TPanel::EtherNetIP, 543, 544, TList::None, 0, 0},
    {EtherNetIP_SM2, "EtherNetIP_SM2", "E_EtherNetIP_SM2", TKind::Octet, "255", TPanel::EtherNetIP, 543, 545, TList::None, 0, 0},
    {EtherNetIP_SM3, "EtherNetIP_SM3", "E_EtherNetIP_SM3", TKind::Octet, "255", TPanel::EtherNetIP, 543, 546, TList::None, 0, 0},
    {EtherNetIP_SM4, "EtherNetIP_SM4", "E_EtherNetIP_SM4", TKind::Octet, "0", TPanel::EtherNetIP, 543, 547, TList::None, 0, 0},
    {EtherNetIP_GAT1, "EtherNetIP_GAT1", "E_EtherNetIP_GAT1", TKind::Octet, "192", TPanel::EtherNetIP, 0, 550, TList::None, 0, 0},
    {EtherNetIP_GAT2, "EtherNetIP_GAT2", "E_EtherNetIP_GAT2", TKind::Octet, "168", TPanel::EtherNetIP, 0, 551, TList::None, 0, 0},
    {EtherNetIP_GAT3, "EtherNetIP_GAT3", "E_EtherNetIP_GAT3", TKind::Octet, "0", TPanel::EtherNetIP, 0, 552, TList::None, 0, 0},
    {EtherNetIP_GAT4, "EtherNetIP_GAT4", "E_EtherNetIP_GAT4", TKind::Octet, "1", TPanel::EtherNetIP, 0, 553, TList::None, 0, 0},
    {EtherNetIP_EN_GAT, "EtherNetIP_EN_GAT", "CB_EtherNetIP_En_GAT", TKind::Flag, "0", TPanel::EtherNetIP, 548, 549, TList::None, 0, 0},
    {EtherNetIP_Diag_Port, "EtherNetIP_Diag_Port", "E_EtherNetIP_Diag_Port", TKind::Text, "2000", TPanel::EtherNetIP, 554, 555, TList::None, 0, 0},
    {EtherNetIP_NB_IN, "EtherNetIP_NB_IN", "E_EtherNetIP_NB_IN", TKind::Text, "496", TPanel::EtherNetIP, 556, 557, TList::None, 0, 0},
    {EtherNetIP_NB_OUT, "EtherNetIP_NB_OUT", "E_EtherNetIP_NB_OUT", TKind::Text, "496", TPanel::EtherNetIP, 558, 559, TList::None, 0, 0},
    {J1939_Baud_Rate, "J1939_Baud_Rate", "CB_J1939_Baud_Rate", TKind::Index, "9", TPanel::J1939, 564, 565, TList::CAN_Baud, 0, 0},
    {J1939_Timeout, "J1939_Timeout", "E_J1939_Timeout", TKind::Text, "0", TPanel::J1939, 566, 567, TList::None, 0, 0},
    {J1939_Peer_To_Peer, "J1939_Peer_To_Peer", "CB_J1939_Peer_To_Peer", TKind::Flag, "0", TPanel::J1939, 568, 569, TList::None, 0, 0},
    {J1939_Device_ID, "J1939_Device_ID", "E_J1939_Device_ID", TKind::Text, "1", TPanel::J1939, 570, 571, TList::None, 0, 0},
    {KNX_Type, "KNX_Type", "CB_KNX_Type", TKind::Index, "0", TPanel::KNX, 573, 574, TList::KNX_Type, 0, Flag_Disabled},
    {KNX_Device_ID, "KNX_Device_ID", "E_KNX_Device_ID", TKind::Text, "1", TPanel::KNX, 575, 576, TList::None, 0, 0},
    {NMEA_Baud_Rate, "NMEA_Baud_Rate", "CB_NMEA_Baud_Rate", TKind::Index, "9", TPanel::NMEA2000, 724, 725, TList::CAN_Baud, 0, 0},
    {NMEA_Timeout, "NMEA_Timeout", "E_NMEA_Timeout", TKind::Text, "0", TPanel::NMEA2000, 726, 727, TList::None, 0, 0},
    {NMEA_Peer_To_Peer, "NMEA_Peer_To_Peer", "CB_NMEA_Peer_To_Peer", TKind::Flag, "0", TPanel::NMEA2000, 728, 729, TList::None, 0, 0},
    {PROFINET_IP1, "PROFINET_IP1", "E_PROFINET_IP1", TKind::Octet, "192", TPanel::PROFINET, 731, 732, TList::None, 0, 0},
    {PROFINET_IP2, "PROFINET_IP2", "E_PROFINET_IP2", TKind::Octet, "168", TPanel::PROFINET, 731, 733, TList::None, 0, 0},
    {PROFINET_IP3, "PROFINET_IP3", "E_PROFINET_IP3", TKind::Octet, "0", TPanel::PROFINET, 731, 734, TList::None, 0, 0},
    {PROFINET_IP4, "PROFINET_IP4", "E_PROFINET_IP4", TKind::Octet, "10", TPanel::PROFINET, 731, 735, TList::None, 0, 0},
    {PROFINET_SM1, "PROFINET_SM1", "E_PROFINET_SM1", TKind::Octet, "255", TPanel::PROFINET, 736, 737, TList::None, 0, 0},
    {PROFINET_SM2, "PROFINET_SM2", "E_PROFINET_SM2", TKind::Octet, "255", TPanel::PROFINET, 736, 738, TList::None, 0, 0},
    {PROFINET_SM3, "PROFINET_SM3", "E_PROFINET_SM3", TKind::Octet, "255", TPanel::PROFINET, 736, 739, TList::None, 0, 0},
    {PROFINET_SM4, "PROFINET_SM4", "E_PROFINET_SM4", TKind::Octet, "0", TPanel::PROFINET, 736, 740, TList::None, 0, 0},
    {PROFINET_GAT1, "PROFINET_GAT1", "E_PROFINET_GAT1", TKind::Octet, "192", TPanel::PROFINET, 0, 743, TList::None, 0, 0},
    {PROFINET_GAT2, "PROFINET_GAT2", "E_PROFINET_GAT2", TKind::Octet, "168", TPanel::PROFINET, 0, 744, TList::None, 0, 0},
    {PROFINET_GAT3, "PROFINET_GAT3", "E_PROFINET_GAT3", TKind::Octet, "0", TPanel::PROFINET, 0, 745, TList::None, 0, 0},
    {PROFINET_GAT4, "PROFINET_GAT4", "E_PROFINET_GAT4", TKind::Octet, "1", TPanel::PROFINET, 0, 746, TList::None, 0, 0},
    {PROFINET_EN_GAT, "PROFINET_EN_GAT", "CB_PROFINET_En_GAT", TKind::Flag, "0", TPanel::PROFINET, 741, 742, TList::None, 0, 0},
    {PROFINET_EN_DIAG, "PROFINET_EN_DIAG", "CB_PROFINET_En_Diag", TKind::Flag, "0", TPanel::PROFINET, 747, 748, TList::None, 0, 0},
    {PROFINET_DIAG, "PROFINET_DIAG", "E_PROFINET_Diag", TKind::Text, "2000", TPanel::PROFINET, 0, 749, TList::None, 0, 0},
    {PROFINET_Port, "PROFINET_Port", "E_PROFINET_Port", TKind::Text, "502", TPanel::PROFINET, 750, 751, TList::None, 0, 0},
    {PROFINET_NB_IN, "PROFINET_NB_IN", "E_PROFINET_NB_IN", TKind::Text, "1438", TPanel::PROFINET, 752, 753, TList::None, 0, 0},
    {PROFINET_NB_OUT, "PROFINET_NB_OUT", "E_PROFINET_NB_OUT", TKind::Text, "1438", TPanel::PROFINET, 754, 755, TList::None, 0, 0},
    {PROFINET_NAME_STA, "PROFINET_NAME_STA", "E_PROFINET_Name_Sta", TKind::Text, "SERIAL", TPanel::PROFINET, 756, 757, TList::None, 15, 0},
    {SNMP_IP1, "SNMP_IP1", "E_SNMP_IP1", TKind::Octet, "192", TPanel::SNMP_Agent, 759, 760, TList::None, 0, 0},
    {SNMP_IP2, "SNMP_IP2", "E_SNMP_IP2", TKind::Octet, "168", TPanel::SNMP_Agent, 759, 761, TList::None, 0, 0},
    {SNMP_IP3, "SNMP_IP3", "E_SNMP_IP3", TKind::Octet, "0", TPanel::SNMP_Agent, 759, 762, TList::None, 0, 0},
    {SNMP_IP4, "SNMP_IP4", "E_SNMP_IP4", TKind::Octet, "10", TPanel::SNMP_Agent, 759, 763, TList::None, 0, 0},
    {SNMP_SM1, "SNMP_SM1", "E_SNMP_SM1", TKind::Octet, "255", TPanel::SNMP_Agent, 764, 765, TList::None, 0, 0},
    {SNMP_SM2, "SNMP_SM2", "E_SNMP_SM2", TKind::Octet, "255", TPanel::SNMP_Agent, 764, 766, TList::None, 0, 0},
    {SNMP_SM3, "SNMP_SM3", "E_SNMP_SM3", TKind::Octet, "255", TPanel::SNMP_Agent, 764, 767, TList::None, 0, 0},
    {SNMP_SM4, "SNMP_SM4", "E_SNMP_SM4", TKind::Octet, "0", TPanel::SNMP_Agent, 764, 768, TList::None, 0, 0},
    {SNMP_GAT1, "SNMP_GAT1", "E_SNMP_GAT1", TKind::Octet, "192", TPanel::SNMP_Agent, 0, 771, TList::None, 0, 0},
    {SNMP_GAT2, "SNMP_GAT2", "E_SNMP_GAT2", TKind::Octet, "168", TPanel::SNMP_Agent, 0, 772, TList::None, 0, 0},
    {SNMP_GAT3, "SNMP_GAT3", "E_SNMP_GAT3", TKind::Octet, "0", TPanel::SNMP_Agent, 0, 773, TList::None, 0, 0},
    {SNMP_GAT4, "SNMP_GAT4", "E_SNMP_GAT4", TKind::Octet, "1", TPanel::SNMP_Agent, 0, 774, TList::None, 0, 0},
    {SNMP_EN_GAT, "SNMP_EN_GAT", "CB_SNMP_En_GAT", TKind::Flag, "0", TPanel::SNMP_Agent, 769, 770, TList::None, 0, 0},
    {SNMP_Station_Name, "SNMP_Station_Name", "E_SNMP_Station_Name", TKind::Text, "", TPanel::SNMP_Agent, 775, 776, TList::None, 63, 0},
    {SNMP_Contact, "SNMP_Contact", "E_SNMP_Contact", TKind::Text, "", TPanel::SNMP_Agent, 777, 778, TList::None, 63, 0},
    {SNMP_Location, "SNMP_Location", "E_SNMP_Location", TKind::Text, "", TPanel::SNMP_Agent, 779, 780, TList::None, 63, 0},
    {SNMP_V1, "SNMP_V1", "CB_SNMP_V1", TKind::Flag, "1", TPanel::SNMP_Agent, 781, 782, TList::None, 0, 0},
    {SNMP_V2, "SNMP_V2", "CB_SNMP_V2", TKind::Flag, "1", TPanel::SNMP_Agent, 783, 784, TList::None, 0, 0},
    {SNMP_V3, "SNMP_V3", "CB_SNMP_V3", TKind::Flag, "0", TPanel::SNMP_Agent, 785, 786, TList::None, 0, 0},
    {SNMP_V3_User, "SNMP_V3_User", "E_SNMP_V3_User", TKind::Text, "", TPanel::SNMP_Agent, 787, 788, TList::None, 32, 0},
    {SNMP_Security_Level, "SNMP_Security_Level", "CB_SNMP_Security_Level", TKind::Index, "0", TPanel::SNMP_Agent, 789, 790, TList::SNMP_Security, 0, 0},
    {SNMP_Auth_Pass, "SNMP_Auth_Pass", "E_SNMP_Auth_Pass", TKind::Text, "", TPanel::SNMP_Agent, 791, 792, TList::None, 64, 0},
    {SNMP_Auth_Mode, "SNMP_Auth_Mode", "CB_SNMP_Auth_Mode", TKind::Index, "0", TPanel::SNMP_Agent, 793, 794, TList::SNMP_Auth_Mode, 0, 0},
    {SNMP_Priv_Pass, "SNMP_Priv_Pass", "E_SNMP_Priv_Pass", TKind::Text, "", TPanel::SNMP_Agent, 795, 796, TList::None, 64, 0},
    {SNMP_Priv_Mode, "SNMP_Priv_Mode", "CB_SNMP_Priv_Mode", TKind::Index, "0", TPanel::SNMP_Agent, 621, 622, TList::SNMP_Priv_Mode, 0, 0},
    {PROFIBUS_Device_ID, "PROFIBUS_Device_ID", "E_PROFIBUS_Device_ID", TKind::Text, "1", TPanel::PROFIBUS, 798, 799, TList::None, 0, 0},
    {PROFIBUS_Baud_Rate, "PROFIBUS_Baud_Rate", "CB_PROFIBUS_Baud_Rate", TKind::Index, "0", TPanel::PROFIBUS, 800, 801, TList::PROFIBUS_Baud, 0, 0},
    {PROFIBUS_NB_IN, "PROFINET_NB_IN", "E_PROFIBUS_NB_IN", TKind::Text, "244", TPanel::PROFIBUS, 802, 803, TList::None, 0, 0},
    {PROFIBUS_NB_OUT, "PROFINET_NB_OUT", "E_PROFIBUS_NB_OUT", TKind::Text, "244", TPanel::PROFIBUS, 804, 805, TList::None, 0, 0},
};
// clang-format on

constexpr bool Table_In_Order() {
    // Every slot is compared with its constant, and one row out of place makes the whole check
    // false. For example, swapping the first two rows puts id 1 at index 0.
    for (int i = 0; i < Par_Count; ++i)
        if (Params[i].id != i) return false;
    return true;
}
// The check runs at compile time. A row added, dropped or moved without the same change to TPar
// stops the build, instead of making ParGen_Param(p) return another parameter's descriptor.
static_assert(Table_In_Order(), "every descriptor sits at the index of its constant");

// Entry i is Select_Device index i, which matches the layout's Device_Ethernet_Only = 0,
// Device_Ethernet_WiFi = 1 and Device_Ethernet_Mobile = 2. Reordering these strings changes what
// each stored index shows.
const char* const Device_Types[] = {"Only Ethernet Cable ", "Ethernet Cable + Wi-Fi",
                                    "Ethernet Cable + Mobile Connection"};
// For MQTT_Will_QoS the index and the shown text coincide: index 2 shows "2".
const char* const QoS_Values[] = {"0", "1", "2"};
// WiFi_Max_Client stores an index, so its default "0" shows "1" and index 9 shows "10".
const char* const Client_Counts[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
// GSM_GPRS_AUTHTYPE is the only Entry_Text parameter in Params. Its default "None" is spelled
// exactly as entry 0, so the two must change together.
const char* const Auth_Types[] = {"None", "PAP", "CHAP", "PAP or CHAP"};
// Serial_Port and Modbus_Port share this list through TList::Serial_Port, and both default to
// index 0, RS232.
const char* const Serial_Ports[] = {"RS232", "RS485"};
// Serial_Baud_Rate and Modbus_Baud_Rate default to index 7, the last entry, "115200". Appending a
// rate keeps that default, but inserting one before it moves it to another rate.
const char* const Serial_Bauds[] = {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
// The Serial, Modbus and BACnet serial parity rows all use this list and all default to index 0,
// "NONE".
const char* const Parities[] = {"NONE", "ODD", "EVEN"};
// Serial_Stop_Bits and Modbus_Stop_Bits both default to index 0, the first entry.
const char* const Stop_Bits[] = {"1 Stop Bits", "2 Stop Bits"};
// The CAN, CANopen, J1939 and NMEA 2000 baud rows share this one list, and their default index 9
// is "1000K".
const char* const CAN_Bauds[] = {"10K",  "20K",  "50K",  "62.5K", "100K",
                                 "125K", "250K", "500K", "800K",  "1000K"};
// DeviceNet_Baud_Rate defaults to index 2, "500K".
const char* const DeviceNet_Bauds[] = {"125K", "250K", "500K"};
// DMX_Direction defaults to index 1, "OUT".
const char* const DMX_Directions[] = {"IN", "OUT"};
// KNX_Type defaults to index 0, "KNX TP".
const char* const KNX_Types[] = {"KNX TP", "KNXnet/IP"};
// Read_EDE_Device_Params tests for index 1, MS/TP, when it chooses BACnet_Ser_DEV_IDE, so these
// two entries must keep this order.
const char* const BACnet_Types[] = {"BACnet/IP", "BACnet MS/TP"};
// BACnet_Ser_Baud_Rate defaults to index 2, "38400".
const char* const BACnet_Bauds[] = {"9600", "19200", "38400", "57600", "76800", "115200"};
// SNMP_Security_Level defaults to index 0, the first level.
const char* const SNMP_Levels[] = {"NoAuthority NoPrivacy", "Authority NoPrivacy", "Authority Privacy"};
// SNMP_Auth_Mode and SNMP_Priv_Mode default to index 0 of their lists, "MD5" and "DES".
const char* const SNMP_Auth_Modes[] = {"MD5", "SHA"};
const char* const SNMP_Priv_Modes[] = {"DES", "AES"};
// This list has a single entry, so PROFIBUS_Baud_Rate's default index 0 is also its only choice.
const char* const PROFIBUS_Bauds[] = {"Auto Baudrate"};

// ParGen_List indexes this array by static_cast<int>(TList), so its rows must follow the TList
// enum. Unlike Params and Panels, nothing checks this order, so a list inserted out of place
// shifts every later one. A row either names a fixed array with a text number of 0, or has no
// array and a first text number from which `count` consecutive texts are read. With a fixed array,
// count must not exceed its length, because List_Entries reads fixed[i] for every i below count.
const TParGen_List Lists[] = {
    {{}, 0, 0},             // None
    {Device_Types, 0, 3},   // Device_Type
    {QoS_Values, 0, 3},     // QoS
    {{}, 3325, 2},          // WiFi_Type: "Access Point", "Station"
    {{}, 3367, 4},          // Secure_Type: "Unsecured", "WPA", "WPA2", "WEP"
    {Client_Counts, 0, 10}, // Max_Client
    {{}, 3389, 12},         // Channel: "Auto Search", "1" .. "11"
    {Auth_Types, 0, 4},     // Auth_Type
    {Serial_Ports, 0, 2},
    {Serial_Bauds, 0, 8},
    {Parities, 0, 3},
    {Stop_Bits, 0, 2},
    {CAN_Bauds, 0, 10},
    {DeviceNet_Bauds, 0, 3},
    {DMX_Directions, 0, 2},
    {KNX_Types, 0, 2},
    {BACnet_Types, 0, 2},
    {BACnet_Bauds, 0, 6},
    {SNMP_Levels, 0, 3},
    {SNMP_Auth_Modes, 0, 2},
    {SNMP_Priv_Modes, 0, 2},
    {PROFIBUS_Bauds, 0, 1},
};

// The second field of each entry is the objectName that Find_Panel matches and that the variant
// table's panelOrder names. Entries follow TPanel, which the check below enforces. The same enum
// order decides which panels fall before First_Protocol_Panel and are written in every variant.
constexpr TParGen_Panel Panels[Panel_Count] = {
    {TPanel::OPC_UA_Client, "CP_OPC_UA_Client", 406},
    {TPanel::Select_Device, "CP_Select_Device", 3300},
    {TPanel::Ethernet_Connection, "CP_Ethernet_Connection", 3303},
    {TPanel::MQTT, "CP_MQTT", 577},
    {TPanel::Ethernet, "CP_Ethernet", 604},
    {TPanel::WiFi2, "CP_WiFi2", 3322},
    {TPanel::TLS, "CP_TLS", 703},
    {TPanel::NTP, "CP_NTP", 718},
    {TPanel::GSM_GPRS, "CP_GSM_GPRS", 3401},
    {TPanel::Serial, "CP_Serial", 424},
    {TPanel::Modbus_Slave, "CP_Modbus_Slave", 433},
    {TPanel::Modbus_TCP_Slave, "CP_Modbus_TCP_Slave", 446},
    {TPanel::BACnet_Slave, "CP_BACnet_Slave", 465},
    {TPanel::CAN, "CP_CAN", 508},
    {TPanel::CANopen, "CP_CANopen", 511},
    {TPanel::DeviceNet_Slave, "CP_DeviceNet_Slave", 523},
    {TPanel::DMX, "CP_DMX", 532},
    {TPanel::EtherNetIP, "CP_EtherNetIP", 537},
    {TPanel::J1939, "CP_J1939", 563},
    {TPanel::KNX, "CP_KNX", 572},
    {TPanel::NMEA2000, "CP_NMEA2000", 723},
    {TPanel::PROFINET, "CP_PROFINET", 730},
    {TPanel::SNMP_Agent, "CP_SNMP_Agent", 758},
    {TPanel::PROFIBUS, "CP_PROFIBUS", 797},
};

// This is the same compile-time check for panels that Table_In_Order makes for parameters.
constexpr bool Panels_In_Table_Order() {
    for (int i = 0; i < Panel_Count; ++i)
        if (static_cast<int>(Panels[i].panel) != i) return false;
    return true;
}
// The check guards ParGen_Panel, which indexes Panels by the enum value without a search.
static_assert(Panels_In_Table_Order(), "every panel sits at the index of its constant");

// Each variant's arrangement and written parameters, made once from the variant table.
struct TVariant_Panels {
    // Panels in the variant's panelOrder sequence, with unknown names left out.
    std::vector<TPanel> order;
    // Parameters in Params order: every parameter of a panel before First_Protocol_Panel, plus
    // those of the protocol panels this variant lists.
    std::vector<TPar> written;
};

// Returns the cached entry of `variant`. The reference, and the spans taken from its vectors, stay
// valid for the rest of the program, because the cache is built once and never changed afterwards.
const TVariant_Panels& Variant_Panels(const TVariant& variant) {
    // A static local initialiser builds the cache on the first call, and C++ runs it only once,
    // even when callers arrive concurrently.
    static const std::vector<TVariant_Panels> all = [] {
        std::vector<TVariant_Panels> result;
        // The loop makes one result per variant in All_Variants order, so all[i] belongs to
        // variants[i] in the lookups below.
        for (const TVariant& v : All_Variants()) {
            TVariant_Panels vp;
            for (const char* name : v.panelOrder) {
                // Names are matched exactly against the panels' objectNames, and an unknown name
                // gives nullopt.
                const std::optional<TPanel> panel = Find_Panel(QString::fromLatin1(name));
                Q_ASSERT(panel); // the variant table names panels of this table
                // In a release build the assert does nothing, so an unknown name is skipped and
                // the variant lacks that panel.
                if (panel) vp.order.push_back(*panel);
            }
            // This is the test that Written applies to one parameter, run here once over all of
            // Params so the list keeps table order. A row of a panel before First_Protocol_Panel
            // is always kept, and a protocol row only when its panel is in vp.order.
            for (const TParGen_Param& p : Params)
                if (p.panel < First_Protocol_Panel ||
                    std::find(vp.order.begin(), vp.order.end(), p.panel) != vp.order.end())
                    vp.written.push_back(p.id);
            result.push_back(std::move(vp));
        }
        return result;
    }();
    // The variant is an entry of the table; a copy is found by its code.
    const auto variants = All_Variants();
    // The first search is by address, so a reference into the table itself finds its slot without
    // comparing strings.
    for (std::size_t i = 0; i < variants.size(); ++i)
        if (&variants[i] == &variant) return all[i];
    // The second search compares codes as C strings, so a copy of a table entry maps to the same
    // cached arrangement, and the first equal code wins.
    for (std::size_t i = 0; i < variants.size(); ++i)
        if (qstrcmp(variants[i].code, variant.code) == 0) return all[i];
    // For a variant found by neither search, a debug build stops here.
    Q_ASSERT(false); // every variant is one of the table
    // A release build falls back to the first variant's arrangement instead.
    return all.front();
}

} // namespace

// A fixed-extent view of all descriptors in TPar order, meant to be indexed with a TPar.
std::span<const TParGen_Param, Par_Count> ParGen_Params() {
    return std::span<const TParGen_Param, Par_Count>(Params);
}

// The array is indexed directly without a range check, so p must be a real parameter below
// Par_Count. Par_Count itself, the not-found value of Find_Element and Find_Control, must be
// tested for before calling.
const TParGen_Param& ParGen_Param(TPar p) {
    return Params[p];
}

// Lists is indexed directly the same way. Each TList constant reaches its own row only as long as
// Lists matches the enum.
const TParGen_List& ParGen_List(TList list) {
    return Lists[static_cast<int>(list)];
}

// Builds the shown entries in list order, from the fixed strings or from the text table.
QStringList List_Entries(TList list) {
    const TParGen_List& l = ParGen_List(list);
    QStringList entries;
    for (int i = 0; i < l.count; ++i)
        entries.append(l.fixed.empty() ? T(l.firstText + i) : QString::fromLatin1(l.fixed[i]));
    return entries;
}

// The match on the element name is exact and case-sensitive, and the first row in table order
// wins. PROFIBUS_NB_IN and PROFIBUS_NB_OUT carry the element names of PROFINET_NB_IN and
// PROFINET_NB_OUT, so those names resolve to the PROFINET parameters.
TPar Find_Element(const QString& element) {
    for (const TParGen_Param& p : Params)
        if (element == QLatin1String(p.element)) return p.id;
    // Par_Count is the not-found value and is no valid index for ParGen_Param.
    return Par_Count;
}

// Scans the control objectNames the same way, exact and in table order, and returns Par_Count when
// no row has that name.
TPar Find_Control(const QString& control) {
    for (const TParGen_Param& p : Params)
        if (control == QLatin1String(p.control)) return p.id;
    return Par_Count;
}

// Panels is indexed directly, which Panels_In_Table_Order makes valid.
const TParGen_Panel& ParGen_Panel(TPanel panel) {
    return Panels[static_cast<int>(panel)];
}

// A linear scan by objectName that returns nullopt, not a sentinel, when no panel has that name.
std::optional<TPanel> Find_Panel(const QString& name) {
    for (const TParGen_Panel& p : Panels)
        if (name == QLatin1String(p.name)) return p.panel;
    return std::nullopt;
}

// Returns a view into the cached vector in the variant's own order, not TPanel order. The view
// stays valid for the program's lifetime.
std::span<const TPanel> Panel_Order(const TVariant& variant) {
    return Variant_Panels(variant).order;
}

// Shown only tests membership in the variant's list, so a panel before First_Protocol_Panel that
// the variant does not list is not shown, even though Written still counts its parameters.
bool Shown(const TVariant& variant, TPanel panel) {
    const auto order = Panel_Order(variant);
    return std::find(order.begin(), order.end(), panel) != order.end();
}

// Returns the first panel at or after First_Protocol_Panel in the variant's order, so a variant
// that lists two protocol panels reports the earlier one. A variant with no protocol panel gives
// nothing.
std::optional<TPanel> Protocol_Panel(const TVariant& variant) {
    for (const TPanel p : Panel_Order(variant))
        if (p >= First_Protocol_Panel) return p;
    return std::nullopt;
}

// Applies to one parameter the rule that built Written_Params: a common panel is always written, a
// protocol panel only when shown. Out-of-range values, Par_Count included, give false instead of
// reading past Params.
bool Written(const TVariant& variant, TPar p) {
    return p >= 0 && p < Par_Count &&
           (Params[p].panel < First_Protocol_Panel || Shown(variant, Params[p].panel));
}

// Returns the same set as calling Written for every TPar, already in Params order.
std::span<const TPar> Written_Params(const TVariant& variant) {
    return Variant_Panels(variant).written;
}

// Requires the variant table to hold a variant with the code KT313, because the result of
// Find_Variant is dereferenced directly.
std::span<const TPanel> Panel_Order_KT313() {
    return Panel_Order(*Find_Variant(QStringLiteral("KT313")));
}

} // namespace quillon::pargen
