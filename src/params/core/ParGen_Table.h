#pragma once
// The communication parameters of the gateway: one descriptor per parameter, in the order in
// which their elements stand in ParGen.xml. The table drives loading, saving, the controls of
// the parameter window and the checks; nothing else lists the parameters.
#include <QString>
#include <QStringList>

#include <array>
#include <span>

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
    Par_Count
};
static_assert(Par_Count == 108);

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
    GSM_GPRS
};
inline constexpr int Panel_Count = 9;

// The fixed lists of the window.
enum class TList { None, Device_Type, QoS, WiFi_Type, Secure_Type, Max_Client, Channel, Auth_Type };

enum TParam_Flag : unsigned {
    Flag_Multi_Line = 1u,  // a multi-line text box
    Flag_Digits_Only = 2u, // the box accepts the digits 0 to 9 only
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

// Each panel's object name and caption text.
struct TParGen_Panel {
    TPanel panel;
    const char* name; // CP_...
    int captionText;
};
const TParGen_Panel& ParGen_Panel(TPanel panel);

// The panels of this build in their numbered order: caption prefix "1. ", "2. " and so on.
std::span<const TPanel> Panel_Order_KT313();

} // namespace quillon::pargen
