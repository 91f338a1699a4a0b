#pragma once
// The communication parameters of the gateway: one descriptor per parameter, in the order in
// which their elements stand in ParGen.xml. The table drives loading, saving, the controls of
// the parameter window and the checks; nothing else lists the parameters.
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <span>

namespace quillon {
struct TVariant;
}

namespace quillon::pargen {

// One constant per parameter, named after its element; its position in the file is the
// value plus 1.
enum TPar : int {
    OPC_UA_Client_IP1,            // 1
    OPC_UA_Client_IP2,            // 2
    OPC_UA_Client_IP3,            // 3
    OPC_UA_Client_IP4,            // 4
    OPC_UA_Client_SM1,            // 5
    OPC_UA_Client_SM2,            // 6
    OPC_UA_Client_SM3,            // 7
    OPC_UA_Client_SM4,            // 8
    OPC_UA_Client_GAT1,           // 9
    OPC_UA_Client_GAT2,           // 10
    OPC_UA_Client_GAT3,           // 11
    OPC_UA_Client_GAT4,           // 12
    OPC_UA_Client_EN_GAT,         // 13
    Select_Device,                // 14
    Eth_Conn_Device_Name,         // 15
    Eth_Conn_DHCP_Cable,          // 16
    Eth_Conn_DHCP_WiFi,           // 17
    Eth_Conn_Enable_DNS,          // 18
    Eth_Conn_Primary_DNS1,        // 19
    Eth_Conn_Primary_DNS2,        // 20
    Eth_Conn_Primary_DNS3,        // 21
    Eth_Conn_Primary_DNS4,        // 22
    Eth_Conn_Secondary_DNS1,      // 23
    Eth_Conn_Secondary_DNS2,      // 24
    Eth_Conn_Secondary_DNS3,      // 25
    Eth_Conn_Secondary_DNS4,      // 26
    MQTT_Server_URL,              // 27
    MQTT_Server_Port,             // 28
    MQTT_Client_ID,               // 29
    MQTT_Keep_Alive,              // 30
    MQTT_Clean_Session,           // 31
    MQTT_WillFlag,                // 32
    MQTT_Will_Topic_Name,         // 33
    MQTT_Will_Message,            // 34
    MQTT_Will_Retained,           // 35
    MQTT_Will_QoS,                // 36
    MQTT_Username,                // 37
    MQTT_Password,                // 38
    MQTT_ASync_Send_Time,         // 39
    Ethernet_IP1,                 // 40
    Ethernet_IP2,                 // 41
    Ethernet_IP3,                 // 42
    Ethernet_IP4,                 // 43
    Ethernet_SM1,                 // 44
    Ethernet_SM2,                 // 45
    Ethernet_SM3,                 // 46
    Ethernet_SM4,                 // 47
    Ethernet_GAT1,                // 48
    Ethernet_GAT2,                // 49
    Ethernet_GAT3,                // 50
    Ethernet_GAT4,                // 51
    Ethernet_EN_GAT,              // 52
    WiFi_Type,                    // 53
    WiFi_IP1,                     // 54
    WiFi_IP2,                     // 55
    WiFi_IP3,                     // 56
    WiFi_IP4,                     // 57
    WiFi_SM1,                     // 58
    WiFi_SM2,                     // 59
    WiFi_SM3,                     // 60
    WiFi_SM4,                     // 61
    WiFi_EN_Gateway,              // 62
    WiFi_GAT1,                    // 63
    WiFi_GAT2,                    // 64
    WiFi_GAT3,                    // 65
    WiFi_GAT4,                    // 66
    WiFi_IP2_IP1,                 // 67
    WiFi_IP2_IP2,                 // 68
    WiFi_IP2_IP3,                 // 69
    WiFi_IP2_IP4,                 // 70
    WiFi_IP2_SM1,                 // 71
    WiFi_IP2_SM2,                 // 72
    WiFi_IP2_SM3,                 // 73
    WiFi_IP2_SM4,                 // 74
    WiFi_IP2_EN_Gateway,          // 75
    WiFi_IP2_GAT1,                // 76
    WiFi_IP2_GAT2,                // 77
    WiFi_IP2_GAT3,                // 78
    WiFi_IP2_GAT4,                // 79
    WiFi_SSID,                    // 80
    WiFi_PWD,                     // 81
    WiFi_Secure_Type,             // 82
    WiFi_EN_DHCP,                 // 83
    WiFi_DHCP_First_IP1,          // 84
    WiFi_DHCP_First_IP2,          // 85
    WiFi_DHCP_First_IP3,          // 86
    WiFi_DHCP_First_IP4,          // 87
    WiFi_DHCP_SM1,                // 88
    WiFi_DHCP_SM2,                // 89
    WiFi_DHCP_SM3,                // 90
    WiFi_DHCP_SM4,                // 91
    WiFi_Lease_Time,              // 92
    WiFi_Max_Client,              // 93
    WiFi_Channel,                 // 94
    TLS_Enable,                   // 95
    TLS_En_Server_Auth,           // 96
    TLS_Server_Auth_Certificate,  // 97
    TLS_En_Client_Auth,           // 98
    TLS_Client_Auth_Certificate,  // 99
    TLS_Client_Auth_Key,          // 100
    TLS_Client_Auth_Key_Password, // 101
    NTP_Server_URL,               // 102
    NTP_Poll_Time,                // 103
    GSM_GPRS_PIN,                 // 104
    GSM_GPRS_APN,                 // 105
    GSM_GPRS_AUTHTYPE,            // 106
    GSM_GPRS_USERNAME,            // 107
    GSM_GPRS_PASSWORD,            // 108
    // The protocol panels of the other variants; a variant's file holds those of its own panel
    // after the 108 above.
    Serial_Port,
    Serial_Baud_Rate,
    Serial_Parity,
    Serial_Stop_Bits,
    Modbus_Port,
    Modbus_Baud_Rate,
    Modbus_Parity,
    Modbus_Stop_Bits,
    Modbus_Device_ID,
    Modbus_Read_Input,
    Modbus_TCP_IP1,
    Modbus_TCP_IP2,
    Modbus_TCP_IP3,
    Modbus_TCP_IP4,
    Modbus_TCP_SM1,
    Modbus_TCP_SM2,
    Modbus_TCP_SM3,
    Modbus_TCP_SM4,
    Modbus_TCP_GAT1,
    Modbus_TCP_GAT2,
    Modbus_TCP_GAT3,
    Modbus_TCP_GAT4,
    Modbus_TCP_EN_GAT,
    Modbus_TCP_Port,
    BACnet_Type,
    BACnet_IP1,
    BACnet_IP2,
    BACnet_IP3,
    BACnet_IP4,
    BACnet_SM1,
    BACnet_SM2,
    BACnet_SM3,
    BACnet_SM4,
    BACnet_GAT1,
    BACnet_GAT2,
    BACnet_GAT3,
    BACnet_GAT4,
    BACnet_EN_GAT,
    BACnet_Port,
    BACnet_DEV_NAME,
    BACnet_DEV_IDE,
    BACnet_Ser_Baud_Rate,
    BACnet_Ser_Parity,
    BACnet_Ser_DEV_NAME,
    BACnet_Ser_MAC,
    BACnet_Ser_Max_Master,
    BACnet_Ser_Max_Info_Frames,
    BACnet_Ser_DEV_IDE,
    BACnet_Ser_Network,
    BACnet_Desc_Chars_Limit,
    CAN_Baud_Rate,
    CANopen_Device_ID,
    CANopen_Baud_Rate,
    CANopen_Operational,
    CANopen_Network_Start,
    CANopen_Network_Start_Delay,
    CANopen_SDO_Timeout,
    DeviceNet_Device_ID,
    DeviceNet_Baud_Rate,
    DeviceNet_NB_IN,
    DeviceNet_NB_OUT,
    DMX_Direction,
    DMX_Num_Channels,
    EtherNetIP_IP1,
    EtherNetIP_IP2,
    EtherNetIP_IP3,
    EtherNetIP_IP4,
    EtherNetIP_SM1,
    EtherNetIP_SM2,
    EtherNetIP_SM3,
    EtherNetIP_SM4,
    EtherNetIP_GAT1,
    EtherNetIP_GAT2,
    EtherNetIP_GAT3,
    EtherNetIP_GAT4,
    EtherNetIP_EN_GAT,
    EtherNetIP_Diag_Port,
    EtherNetIP_NB_IN,
    EtherNetIP_NB_OUT,
    J1939_Baud_Rate,
    J1939_Timeout,
    J1939_Peer_To_Peer,
    J1939_Device_ID,
    KNX_Type,
    KNX_Device_ID,
    NMEA_Baud_Rate,
    NMEA_Timeout,
    NMEA_Peer_To_Peer,
    PROFINET_IP1,
    PROFINET_IP2,
    PROFINET_IP3,
    PROFINET_IP4,
    PROFINET_SM1,
    PROFINET_SM2,
    PROFINET_SM3,
    PROFINET_SM4,
    PROFINET_GAT1,
    PROFINET_GAT2,
    PROFINET_GAT3,
    PROFINET_GAT4,
    PROFINET_EN_GAT,
    PROFINET_EN_DIAG,
    PROFINET_DIAG,
    PROFINET_Port,
    PROFINET_NB_IN,
    PROFINET_NB_OUT,
    PROFINET_NAME_STA,
    SNMP_IP1,
    SNMP_IP2,
    SNMP_IP3,
    SNMP_IP4,
    SNMP_SM1,
    SNMP_SM2,
    SNMP_SM3,
    SNMP_SM4,
    SNMP_GAT1,
    SNMP_GAT2,
    SNMP_GAT3,
    SNMP_GAT4,
    SNMP_EN_GAT,
    SNMP_Station_Name,
    SNMP_Contact,
    SNMP_Location,
    SNMP_V1,
    SNMP_V2,
    SNMP_V3,
    SNMP_V3_User,
    SNMP_Security_Level,
    SNMP_Auth_Pass,
    SNMP_Auth_Mode,
    SNMP_Priv_Pass,
    SNMP_Priv_Mode,
    PROFIBUS_Device_ID,
    PROFIBUS_Baud_Rate,
    PROFIBUS_NB_IN,  // element PROFINET_NB_IN: the same lengths are read under one name
    PROFIBUS_NB_OUT, // element PROFINET_NB_OUT
    Par_Count
};
// The parameters of the panels that every variant's file holds, first in every file.
inline constexpr int Common_Par_Count = 108;
static_assert(GSM_GPRS_PASSWORD + 1 == Common_Par_Count);

// How a parameter is shown and how its text is written and read back.
enum class TKind {
    Octet,     // one byte of an IPv4 address: text as typed, read back as it is
    Text,      // edit box (or multi-line box): text as typed, read back as it is
    Flag,      // check box: "1" / "0"; checked only for exactly "1"
    Int_Flag,  // check box: "1" / "0"; checked when the text converts to the integer 1
    Index,     // fixed list: decimal position of the entry; read without range check
    Entry_Text // fixed list: text of the entry; matched ignoring case, else the first entry
};

// The category panels of this build, in file order of their parameters.
enum class TPanel {
    OPC_UA_Client,
    Select_Device,
    Ethernet_Connection,
    MQTT,
    Ethernet,
    WiFi2,
    TLS,
    NTP,
    GSM_GPRS,
    // The protocol panels of the other variants, one of them shown by each.
    Serial,
    Modbus_Slave,
    Modbus_TCP_Slave,
    BACnet_Slave,
    CAN,
    CANopen,
    DeviceNet_Slave,
    DMX,
    EtherNetIP,
    J1939,
    KNX,
    NMEA2000,
    PROFINET,
    SNMP_Agent,
    PROFIBUS
};
inline constexpr int Panel_Count = 24;
// Panels before this one hold the parameters that every variant's file holds.
inline constexpr TPanel First_Protocol_Panel = TPanel::Serial;

// The fixed lists of the window.
enum class TList {
    None,
    Device_Type,
    QoS,
    WiFi_Type,
    Secure_Type,
    Max_Client,
    Channel,
    Auth_Type,
    Serial_Port,
    Serial_Baud,
    Parity,
    Stop_Bits,
    CAN_Baud,
    DeviceNet_Baud,
    DMX_Direction,
    KNX_Type,
    BACnet_Type,
    BACnet_Baud,
    SNMP_Security,
    SNMP_Auth_Mode,
    SNMP_Priv_Mode,
    PROFIBUS_Baud
};

enum TParam_Flag : unsigned {
    Flag_Multi_Line = 1u,  // a multi-line text box
    Flag_Digits_Only = 2u, // the box accepts the digits 0 to 9 only
    Flag_Disabled = 4u,    // the control is always disabled (a choice the device does not offer yet)
};

struct TParGen_Param {
    TPar id;
    const char* element; // element name in ParGen.xml
    const char* control; // objectName of the control in the window
    TKind kind;
    const char* def; // text taken when the element is missing
    TPanel panel;
    int labelText;  // label or check-box caption (0: the row has no label of its own)
    int hintText;   // hint of the control
    TList list;     // entries of a list control
    int maxLength;  // longest text the box accepts, 0 for no limit
    unsigned flags; // Param_Flag bits
};

// Entries of a fixed list: either fixed texts or `count` texts of the text table from
// `firstText` on (those follow the language).
struct TParGen_List {
    std::span<const char* const> fixed;
    int firstText;
    int count;
};

// The public NTP server pool taken when NTP_Server_URL is missing.
inline constexpr const char* Ntp_Default = "pool.ntp.org";

// Text of E_MQTT_ASync_Send_Time when the whole file is missing.
inline constexpr const char* Send_Time_Default_New_File = "10";

// Name of the root element and the format version written after it.
inline constexpr const char* Root_Element = "Par_Gen";

std::span<const TParGen_Param, Par_Count> ParGen_Params();
const TParGen_Param& ParGen_Param(TPar p);
const TParGen_List& ParGen_List(TList list);

// The entries of a list as the window shows them (fixed texts or texts of the table).
QStringList List_Entries(TList list);

// Parameter by element name or by control name; Par_Count when unknown.
TPar Find_Element(const QString& element);
TPar Find_Control(const QString& control);

// The parameters whose elements stand in that variant's file (the 108 of the shared panels,
// then those of its protocol panel), in file order.
bool Written(const TVariant& variant, TPar p);
std::span<const TPar> Written_Params(const TVariant& variant);

// Each panel's object name and caption text.
struct TParGen_Panel {
    TPanel panel;
    const char* name; // CP_...
    int captionText;
};
const TParGen_Panel& ParGen_Panel(TPanel panel);

// A panel by its object name; nullopt when unknown.
std::optional<TPanel> Find_Panel(const QString& name);

// The panels a variant's parameter window shows in their numbered order (caption prefix
// "1. ", "2. " and so on), as the variant table lists them.
std::span<const TPanel> Panel_Order(const TVariant& variant);
bool Shown(const TVariant& variant, TPanel panel);
// The protocol panel of a variant that shows one of the other variants' panels.
std::optional<TPanel> Protocol_Panel(const TVariant& variant);

// KT313's entry of the arrangement: the nine panels of the OPC UA / MQTT gateway.
std::span<const TPanel> Panel_Order_KT313();

} // namespace quillon::pargen
