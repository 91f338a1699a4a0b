/*
 * Describes the byte layout of the three image banks as compile-time tables of TField_Desc, one
 * table per record kind. Each table has an enum whose members index it. Bank writers use a table's
 * offsets and sizes through TBank_Writer, and each entry's name and kind describe the field for
 * display. Every table is checked at compile time by Layout_Is_Packed, so an enum member, offset
 * or size that drifts from its neighbours stops compilation. Bank 1 is one fixed 2048-byte block,
 * while banks 2 and 3 begin with a fixed header whose address fields point at further tables and
 * texts.
 */
#pragma once
// Byte layouts of the three image banks, each described once as a table of fields. The
// writers place values through these tables; the bank reader lists them.
#include <array>
#include <cstdint>
#include <span>

namespace quillon::image {

// Load addresses in the gateway's memory.
inline constexpr std::uint32_t Par_Gen_Load_Address = 0x07000;
// These are the same values as the load addresses of bank1.bin to bank3.bin in Bank_Files.
inline constexpr std::uint32_t OPC_UA_Section_Address = 0xA0000;
inline constexpr std::uint32_t MQTT_Section_Address = 0xC0000;

// Size of each bank's memory area in the gateway, and the largest section a writer may
// produce in it.
inline constexpr int Bank_Capacity = 0x20000;
// 0x20000 is 131072 bytes, so a section may be at most 131071 bytes long; Section_Fits compares a
// section's length against this.
inline constexpr int Section_Limit = Bank_Capacity - 1;

// The kind tells how a field's bytes are meant to be produced and read. TBank_Writer itself only
// stores integers or raw bytes, through Set, Set_Part and Set_Bytes.
enum class TField_Kind : std::uint8_t {
    U8,
    U16,
    U32,
    I32,
    IPv4,         // four octets in text order
    Text,         // one byte per character, zero-padded to the field's width
    Fixed,        // bytes with a fixed content that this variant never writes
    Reserved,     // zero bytes
    Checksum,     // sum of the bytes before the checksum's own field
    Address,      // absolute address of a table
    Text_Address, // absolute address of a zero-terminated text
    Tag,          // four characters identifying a structure
    String_Ref,   // 12 bytes: text address, length in bytes, text address again
    Identifier,   // 16 bytes, content selected by the record's identifier type
};

// Offsets count from the start of the record, not the bank: TBank_Writer places a field at record
// + offset.
struct TField_Desc {
    int id; // position in its table, checked below
    const char* name;
    int offset;
    int size;
    TField_Kind kind;
    // Entries that give no default get zero.
    std::uint32_t def = 0; // bank 1: content after Init_Par_Gen_Block (IPv4: Ip(a,b,c,d); Fixed: fill byte)
};

// An IPv4 default as a number whose bytes, most significant first, are the octets.
constexpr std::uint32_t Ip(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // Example: Ip(192, 168, 2, 205) is 0xC0A802CD. An argument above 255 would spill into the next
    // octet, since nothing masks it.
    return (a << 24) | (b << 16) | (c << 8) | d;
}

// True when the fields follow each other without gap or overlap from offset 0, fill exactly
// `size` bytes and carry their own index as id.
template <std::size_t N> constexpr bool Layout_Is_Packed(const std::array<TField_Desc, N>& fields, int size) {
    int next = 0;
    for (std::size_t i = 0; i < N; ++i) {
        // Fails on an id out of order, a gap, an overlap or a zero-sized field. Example: a 4-byte
        // field at 0 followed by one at 6 fails, because next is 4.
        if (fields[i].id != static_cast<int>(i) || fields[i].offset != next || fields[i].size <= 0)
            return false;
        next += fields[i].size;
    }
    // The sizes must add up to the record size exactly, so a gap after the last field also fails.
    return next == size;
}

// ---- Bank 1: TPar_Gen_Block ------------------------------------------------------------

inline constexpr int Par_Gen_Block_Size = 2048;

// Members must stay in the same order as Par_Gen_Fields, since each entry's id is checked against
// its index. PG_Count sizes the table.
enum PG : int {
    PG_Fixed_000,
    PG_Fixed_004,
    PG_Reserved_008,
    PG_Fixed_00C,
    PG_Reserved_010,
    PG_OPC_UA_Client_IP,
    PG_OPC_UA_Client_SM,
    PG_OPC_UA_Client_GAT,
    PG_Fixed_034,
    PG_Fixed_036,
    PG_Fixed_038,
    PG_Reserved_03A,
    PG_Ethernet_IP,
    PG_Ethernet_SM,
    PG_Ethernet_GAT,
    PG_Reserved_190,
    PG_Fixed_1B4,
    PG_Reserved_1BC,
    PG_GSM_Text,
    PG_Reserved_414,
    PG_WiFi_SSID,
    PG_WiFi_PWD,
    PG_Reserved_4DC,
    PG_Connection_Flags,
    PG_WiFi_EN_DHCP,
    PG_WiFi_Secure_Type,
    PG_WiFi_DHCP_First_IP,
    PG_WiFi_DHCP_SM,
    PG_WiFi_Lease_Time,
    PG_WiFi_Max_Client,
    PG_WiFi_Type,
    PG_WiFi_Channel,
    PG_WiFi_Auto_Channel,
    PG_WiFi_IP,
    PG_WiFi_SM,
    PG_WiFi_GAT,
    PG_WiFi_IP2_IP,
    PG_WiFi_IP2_SM,
    PG_WiFi_IP2_GAT,
    PG_Device_Name,
    PG_Reserved_534,
    PG_Secondary_DNS,
    PG_Reserved_540,
    PG_Primary_DNS,
    PG_MQTT_Section_Address,
    PG_Reserved_594,
    PG_OPC_UA_Section_Address,
    PG_Reserved_628,
    PG_Checksum,
    PG_Count
};

// Names with a hex suffix carry their own offset. Example of the packing: reserved_03A starts at
// 0x03A (58) and spans 330 bytes, ending at 388, which is 0x184, where ethernet_ip begins.
inline constexpr std::array<TField_Desc, PG_Count> Par_Gen_Fields{{
    {PG_Fixed_000, "fixed_000", 0x000, 4, TField_Kind::U32, 250000},
    {PG_Fixed_004, "fixed_004", 0x004, 4, TField_Kind::U32, 250000},
    {PG_Reserved_008, "reserved_008", 0x008, 4, TField_Kind::Reserved},
    {PG_Fixed_00C, "fixed_00C", 0x00C, 4, TField_Kind::U32, 9600},
    {PG_Reserved_010, "reserved_010", 0x010, 24, TField_Kind::Reserved},
    {PG_OPC_UA_Client_IP, "opc_ua_client_ip", 0x028, 4, TField_Kind::IPv4, Ip(192, 168, 2, 205)},
    {PG_OPC_UA_Client_SM, "opc_ua_client_subnet_mask", 0x02C, 4, TField_Kind::IPv4, Ip(255, 255, 255, 0)},
    {PG_OPC_UA_Client_GAT, "opc_ua_client_gateway", 0x030, 4, TField_Kind::IPv4, Ip(255, 255, 255, 255)},
    {PG_Fixed_034, "fixed_034", 0x034, 2, TField_Kind::U16, 10000},
    {PG_Fixed_036, "fixed_036", 0x036, 2, TField_Kind::U16, 10001},
    {PG_Fixed_038, "fixed_038", 0x038, 2, TField_Kind::U16, 10001},
    {PG_Reserved_03A, "reserved_03A", 0x03A, 330, TField_Kind::Reserved},
    {PG_Ethernet_IP, "ethernet_ip", 0x184, 4, TField_Kind::IPv4},
    {PG_Ethernet_SM, "ethernet_subnet_mask", 0x188, 4, TField_Kind::IPv4},
    {PG_Ethernet_GAT, "ethernet_gateway", 0x18C, 4, TField_Kind::IPv4},
    {PG_Reserved_190, "reserved_190", 0x190, 36, TField_Kind::Reserved},
    {PG_Fixed_1B4, "fixed_1B4", 0x1B4, 8, TField_Kind::Fixed, 8},
    {PG_Reserved_1BC, "reserved_1BC", 0x1BC, 88, TField_Kind::Reserved},
    {PG_GSM_Text, "gsm_text", 0x214, 512, TField_Kind::Text},
    {PG_Reserved_414, "reserved_414", 0x414, 104, TField_Kind::Reserved},
    {PG_WiFi_SSID, "wifi_ssid", 0x47C, 32, TField_Kind::Text},
    {PG_WiFi_PWD, "wifi_password", 0x49C, 64, TField_Kind::Text},
    {PG_Reserved_4DC, "reserved_4DC", 0x4DC, 12, TField_Kind::Reserved},
    {PG_Connection_Flags, "connection_flags", 0x4E8, 2, TField_Kind::U16},
    {PG_WiFi_EN_DHCP, "wifi_ap_dhcp_enable", 0x4EA, 1, TField_Kind::U8},
    {PG_WiFi_Secure_Type, "wifi_ap_secure_type", 0x4EB, 1, TField_Kind::U8},
    {PG_WiFi_DHCP_First_IP, "wifi_ap_dhcp_first_ip", 0x4EC, 4, TField_Kind::IPv4},
    {PG_WiFi_DHCP_SM, "wifi_ap_dhcp_subnet_mask", 0x4F0, 4, TField_Kind::IPv4},
    {PG_WiFi_Lease_Time, "wifi_ap_lease_time", 0x4F4, 4, TField_Kind::U32},
    {PG_WiFi_Max_Client, "wifi_ap_max_clients", 0x4F8, 1, TField_Kind::U8},
    {PG_WiFi_Type, "wifi_type", 0x4F9, 1, TField_Kind::U8},
    {PG_WiFi_Channel, "wifi_ap_channel", 0x4FA, 1, TField_Kind::U8},
    {PG_WiFi_Auto_Channel, "wifi_ap_auto_channel", 0x4FB, 1, TField_Kind::U8},
    {PG_WiFi_IP, "wifi_ip", 0x4FC, 4, TField_Kind::IPv4},
    {PG_WiFi_SM, "wifi_subnet_mask", 0x500, 4, TField_Kind::IPv4},
    {PG_WiFi_GAT, "wifi_gateway", 0x504, 4, TField_Kind::IPv4},
    {PG_WiFi_IP2_IP, "wifi_ip2", 0x508, 4, TField_Kind::IPv4},
    {PG_WiFi_IP2_SM, "wifi_ip2_subnet_mask", 0x50C, 4, TField_Kind::IPv4},
    {PG_WiFi_IP2_GAT, "wifi_ip2_gateway", 0x510, 4, TField_Kind::IPv4},
    {PG_Device_Name, "device_name", 0x514, 32, TField_Kind::Text},
    {PG_Reserved_534, "reserved_534", 0x534, 8, TField_Kind::Reserved},
    {PG_Secondary_DNS, "secondary_dns", 0x53C, 4, TField_Kind::IPv4},
    {PG_Reserved_540, "reserved_540", 0x540, 76, TField_Kind::Reserved},
    {PG_Primary_DNS, "primary_dns", 0x58C, 4, TField_Kind::IPv4},
    {PG_MQTT_Section_Address, "mqtt_section_address", 0x590, 4, TField_Kind::Address},
    {PG_Reserved_594, "reserved_594", 0x594, 144, TField_Kind::Reserved},
    {PG_OPC_UA_Section_Address, "opc_ua_section_address", 0x624, 4, TField_Kind::Address},
    {PG_Reserved_628, "reserved_628", 0x628, 468, TField_Kind::Reserved},
    {PG_Checksum, "checksum", 0x7FC, 4, TField_Kind::Checksum},
}};
// reserved_628 starts at 0x628 (1576) and ends after 468 bytes at 0x7FC. The 4-byte checksum then
// brings the block to exactly 2048, and it sums bytes 0 to 0x7FB.
static_assert(Layout_Is_Packed(Par_Gen_Fields, Par_Gen_Block_Size));

// Bits of the connection flags.
inline constexpr std::uint16_t Conn_DHCP_Cable_Bit = 0x01;
// Both bits sit in the 16-bit connection_flags field; other bits of it get no name here.
inline constexpr std::uint16_t Conn_DHCP_WiFi_Bit = 0x02;

// ---- Bank 2: OPC UA client section -------------------------------------------------------

enum OH : int { OH_Server_Number, OH_NTP_Poll, OH_NTP_Address_Add, OH_OPC_UA_Server_Add, OH_Count };
// Four 4-byte fields: two plain numbers, the address of the NTP text and the address of the server
// table.
inline constexpr int OPC_UA_Header_Size = 16;
inline constexpr std::array<TField_Desc, OH_Count> OPC_UA_Header_Fields{{
    {OH_Server_Number, "server_number", 0, 4, TField_Kind::U32},
    {OH_NTP_Poll, "ntp_poll", 4, 4, TField_Kind::U32},
    {OH_NTP_Address_Add, "ntp_address_add", 8, 4, TField_Kind::Text_Address},
    {OH_OPC_UA_Server_Add, "opcua_server_add", 12, 4, TField_Kind::Address},
}};
static_assert(Layout_Is_Packed(OPC_UA_Header_Fields, OPC_UA_Header_Size));

// Members must stay in table order, as with PG.
enum OS : int {
    OS_Server_Address_Add,
    OS_User_Pass_Auth_Flag,
    OS_Username_Add,
    OS_Password_Add,
    OS_Cert_Add,
    OS_Priv_Key_Add,
    OS_Security_Type,
    OS_Security_Policy,
    OS_Num_Requests,
    OS_Requests_Add,
    OS_Count
};
// Ten 4-byte fields. Five are addresses of zero-terminated texts, and requests_add is the address
// of a table.
inline constexpr int OPC_UA_Server_Size = 40;
inline constexpr std::array<TField_Desc, OS_Count> OPC_UA_Server_Fields{{
    {OS_Server_Address_Add, "server_address_add", 0, 4, TField_Kind::Text_Address},
    {OS_User_Pass_Auth_Flag, "user_pass_auth_flag", 4, 4, TField_Kind::U32},
    {OS_Username_Add, "username_add", 8, 4, TField_Kind::Text_Address},
    {OS_Password_Add, "password_add", 12, 4, TField_Kind::Text_Address},
    {OS_Cert_Add, "cert_add", 16, 4, TField_Kind::Text_Address},
    {OS_Priv_Key_Add, "priv_key_add", 20, 4, TField_Kind::Text_Address},
    {OS_Security_Type, "security_type", 24, 4, TField_Kind::U32},
    {OS_Security_Policy, "security_policy", 28, 4, TField_Kind::U32},
    {OS_Num_Requests, "num_requests", 32, 4, TField_Kind::U32},
    {OS_Requests_Add, "requests_add", 36, 4, TField_Kind::Address},
}};
static_assert(Layout_Is_Packed(OPC_UA_Server_Fields, OPC_UA_Server_Size));

// Members must stay in table order, as with PG.
enum OV : int {
    OV_Namespace_Index,
    OV_Identifier_Type,
    OV_Identifier,
    OV_Position,
    OV_Time,
    OV_Atype,
    OV_Is_Read,
    OV_Options,
    OV_Spare,
    OV_Start,
    OV_Tot,
    OV_Count
};
// The 16-byte identifier field at offset 4 is read according to identifierType. The options byte
// at 30 holds the Option_ bits below.
inline constexpr int OPC_UA_Var_Size = 36;
inline constexpr std::array<TField_Desc, OV_Count> OPC_UA_Var_Fields{{
    {OV_Namespace_Index, "namespaceIndex", 0, 2, TField_Kind::U16},
    {OV_Identifier_Type, "identifierType", 2, 2, TField_Kind::U16},
    {OV_Identifier, "identifier", 4, 16, TField_Kind::Identifier},
    {OV_Position, "position", 20, 4, TField_Kind::U32},
    {OV_Time, "time", 24, 4, TField_Kind::U32},
    {OV_Atype, "Atype", 28, 1, TField_Kind::U8},
    {OV_Is_Read, "is_read", 29, 1, TField_Kind::U8},
    {OV_Options, "options", 30, 1, TField_Kind::U8},
    {OV_Spare, "spare", 31, 1, TField_Kind::U8},
    {OV_Start, "Start", 32, 2, TField_Kind::U16},
    {OV_Tot, "Tot", 34, 2, TField_Kind::U16},
}};
static_assert(Layout_Is_Packed(OPC_UA_Var_Fields, OPC_UA_Var_Size));

// Parts of the 16-byte identifier field, relative to its start.
inline constexpr int Identifier_Numeric = 0;     // 4 bytes
// These parts overlap within the same 16 bytes. A numeric identifier uses bytes 0 to 3, and a
// string or byte string keeps its length at 0 and its address at 4. A GUID fills all 16 bytes as 4
// + 2 + 2 + 8.
inline constexpr int Identifier_Text_Length = 0; // 4 bytes (string and byte string)
inline constexpr int Identifier_Text_Add = 4;    // 4 bytes (string and byte string)
inline constexpr int Identifier_Guid_Data1 = 0;  // 4 bytes
inline constexpr int Identifier_Guid_Data2 = 4;  // 2 bytes
inline constexpr int Identifier_Guid_Data3 = 6;  // 2 bytes
inline constexpr int Identifier_Guid_Data4 = 8;  // 8 bytes

// Bits of a variable's options.
inline constexpr std::uint8_t Option_On_Change = 0x01;
// The three trigger bits 0x01 to 0x04 and the three swap bits 0x10 to 0x40 share the one-byte
// options field.
inline constexpr std::uint8_t Option_On_Command = 0x02;
inline constexpr std::uint8_t Option_On_Timer = 0x04;
inline constexpr std::uint8_t Option_Swap_Bytes = 0x10;
inline constexpr std::uint8_t Option_Swap_Words = 0x20;
inline constexpr std::uint8_t Option_Swap_All = 0x40;

// The smallest bank 2: the header and the empty-text byte.
inline constexpr int OPC_UA_Section_Min_Size = OPC_UA_Header_Size + 1;

// ---- Bank 3: MQTT section ---------------------------------------------------------------

inline constexpr int MQTT_String_Ref_Size = 12;
// Offsets inside a 12-byte String_Ref: the text's address is stored at 0 and again at 8, with its
// length in bytes between them.
inline constexpr int MQTT_Ref_Address = 0;
inline constexpr int MQTT_Ref_Length = 4;
inline constexpr int MQTT_Ref_Address_Again = 8;

// Members must stay in table order, as with PG.
enum MH : int {
    MH_Mode,
    MH_Time_Poll,
    MH_Server_Address_Add,
    MH_Server_Port,
    MH_Connect_Struct_ID,
    MH_Connect_Struct_Version,
    MH_MQTT_Version,
    MH_Client_ID,
    MH_Keep_Alive_Interval,
    MH_Clean_Session,
    MH_Will_Flag,
    MH_Will_Struct_ID,
    MH_Will_Struct_Version,
    MH_Will_Topic_Name,
    MH_Will_Message,
    MH_Will_Retained,
    MH_Will_QoS,
    MH_Username,
    MH_Password,
    MH_Topic_Filter_Count,
    MH_Topic_Filters_Add,
    MH_Topic_Filter_QoS_Add,
    MH_Subscribe_Data_Add,
    MH_Publish_Topic_Count,
    MH_Publish_Data_Add,
    MH_TLS_Flag,
    MH_TLS_Server_Authentication,
    MH_TLS_Server_Cert_Add,
    MH_TLS_Server_Cert_Len,
    MH_TLS_Client_Authentication,
    MH_TLS_Client_Cert_Add,
    MH_TLS_Client_Cert_Len,
    MH_TLS_Client_Key_Add,
    MH_TLS_Client_Key_Len,
    MH_TLS_Client_Key_Password,
    MH_TLS_Client_Key_Add_Pass,
    MH_NTP_Server_Address_Add,
    MH_NTP_Server_Poll,
    MH_Empty_Text_Byte,
    MH_Count
};
// The fields are packed with no alignment. For example, MQTTVersion at 22 is one byte, so ClientID
// starts at the odd offset 23; Put_LE writes byte by byte and needs no alignment.
inline constexpr int MQTT_Fixed_Size = 174;
inline constexpr std::array<TField_Desc, MH_Count> MQTT_Fixed_Fields{{
    {MH_Mode, "Mode", 0, 4, TField_Kind::U32},
    {MH_Time_Poll, "Time_Poll", 4, 4, TField_Kind::U32},
    {MH_Server_Address_Add, "Server_Address_Add", 8, 4, TField_Kind::Text_Address},
    {MH_Server_Port, "Server_Port", 12, 2, TField_Kind::U16},
    {MH_Connect_Struct_ID, "Connect_Data.Struct_ID", 14, 4, TField_Kind::Tag},
    {MH_Connect_Struct_Version, "Connect_Data.Struct_Version", 18, 4, TField_Kind::I32},
    {MH_MQTT_Version, "Connect_Data.MQTTVersion", 22, 1, TField_Kind::U8},
    {MH_Client_ID, "Connect_Data.ClientID", 23, 12, TField_Kind::String_Ref},
    {MH_Keep_Alive_Interval, "Connect_Data.KeepAliveInterval", 35, 2, TField_Kind::U16},
    {MH_Clean_Session, "Connect_Data.CleanSession", 37, 1, TField_Kind::U8},
    {MH_Will_Flag, "Connect_Data.WillFlag", 38, 1, TField_Kind::U8},
    {MH_Will_Struct_ID, "Will.Struct_ID", 39, 4, TField_Kind::Tag},
    {MH_Will_Struct_Version, "Will.Struct_Version", 43, 4, TField_Kind::I32},
    {MH_Will_Topic_Name, "Will.TopicName", 47, 12, TField_Kind::String_Ref},
    {MH_Will_Message, "Will.WillMessage", 59, 12, TField_Kind::String_Ref},
    {MH_Will_Retained, "Will.Retained", 71, 1, TField_Kind::U8},
    {MH_Will_QoS, "Will.QoS", 72, 1, TField_Kind::U8},
    {MH_Username, "Connect_Data.Username", 73, 12, TField_Kind::String_Ref},
    {MH_Password, "Connect_Data.Password", 85, 12, TField_Kind::String_Ref},
    {MH_Topic_Filter_Count, "Topic_Filter_Count", 97, 4, TField_Kind::I32},
    {MH_Topic_Filters_Add, "Topic_Filters_Add", 101, 4, TField_Kind::Address},
    {MH_Topic_Filter_QoS_Add, "Topic_Filter_QoS_Add", 105, 4, TField_Kind::Address},
    {MH_Subscribe_Data_Add, "Subscribe_Data_Add", 109, 4, TField_Kind::Address},
    {MH_Publish_Topic_Count, "Publish_Topic_Count", 113, 4, TField_Kind::I32},
    {MH_Publish_Data_Add, "Publish_Data_Add", 117, 4, TField_Kind::Address},
    {MH_TLS_Flag, "TLS_Flag", 121, 4, TField_Kind::U32},
    {MH_TLS_Server_Authentication, "TLS_Server_Authentication", 125, 4, TField_Kind::U32},
    {MH_TLS_Server_Cert_Add, "TLS_Server_Cert_Add", 129, 4, TField_Kind::Text_Address},
    {MH_TLS_Server_Cert_Len, "TLS_Server_Cert_Len", 133, 4, TField_Kind::U32},
    {MH_TLS_Client_Authentication, "TLS_Client_Authentication", 137, 4, TField_Kind::U32},
    {MH_TLS_Client_Cert_Add, "TLS_Client_Cert_Add", 141, 4, TField_Kind::Text_Address},
    {MH_TLS_Client_Cert_Len, "TLS_Client_Cert_Len", 145, 4, TField_Kind::U32},
    {MH_TLS_Client_Key_Add, "TLS_Client_Key_Add", 149, 4, TField_Kind::Text_Address},
    {MH_TLS_Client_Key_Len, "TLS_Client_Key_Len", 153, 4, TField_Kind::U32},
    {MH_TLS_Client_Key_Password, "TLS_Client_Key_Password", 157, 4, TField_Kind::U32},
    {MH_TLS_Client_Key_Add_Pass, "TLS_Client_Key_Add_Pass", 161, 4, TField_Kind::Text_Address},
    {MH_NTP_Server_Address_Add, "NTP_Server_Address_Add", 165, 4, TField_Kind::Text_Address},
    {MH_NTP_Server_Poll, "NTP_Server_Poll", 169, 4, TField_Kind::U32},
    {MH_Empty_Text_Byte, "Empty_Text_Byte", 173, 1, TField_Kind::Reserved},
}};
// Bank 3's fixed part is 174 bytes, and its last byte at 173 is the empty-text byte.
// MQTT_Empty_Text_Offset repeats that offset by hand, so moving the field means updating both.
static_assert(Layout_Is_Packed(MQTT_Fixed_Fields, MQTT_Fixed_Size));

// Offset of the empty-text byte inside bank 3.
inline constexpr std::uint32_t MQTT_Empty_Text_Offset = 173;

// Members must stay in table order, as with PG.
enum MS : int {
    MS_Position,
    MS_Length,
    MS_Type_SubData,
    MS_Input_Template_Add,
    MS_Output_Template_Add,
    MS_IP_Address,
    MS_Port,
    MS_Proto,
    MS_Count
};
// Six 4-byte fields, then a 2-byte Port at 24 and a 1-byte Proto at 26, add up to 27.
inline constexpr int MQTT_Subscribe_Size = 27;
inline constexpr std::array<TField_Desc, MS_Count> MQTT_Subscribe_Fields{{
    {MS_Position, "Position", 0, 4, TField_Kind::U32},
    {MS_Length, "Length", 4, 4, TField_Kind::U32},
    {MS_Type_SubData, "Type_SubData", 8, 4, TField_Kind::U32},
    {MS_Input_Template_Add, "Input_Template_Add", 12, 4, TField_Kind::Text_Address},
    {MS_Output_Template_Add, "Output_Template_Add", 16, 4, TField_Kind::Text_Address},
    {MS_IP_Address, "IP_Address", 20, 4, TField_Kind::U32},
    {MS_Port, "Port", 24, 2, TField_Kind::U16},
    {MS_Proto, "Proto", 26, 1, TField_Kind::U8},
}};
static_assert(Layout_Is_Packed(MQTT_Subscribe_Fields, MQTT_Subscribe_Size));

// Members must stay in table order, as with PG.
enum MP : int {
    MP_Desc_Add,
    MP_Publish_Topic,
    MP_Retained,
    MP_QoS,
    MP_Input_Template_Add,
    MP_Output_Template_Add,
    MP_Source_IP_Address,
    MP_Position,
    MP_Length,
    MP_Type_Data,
    MP_Timer,
    MP_Options,
    MP_Count
};
// QoS is a 4-byte signed value at 17, right after the one-byte Retained. The 4-byte Options field
// at 45 takes the Publish_ bits.
inline constexpr int MQTT_Publish_Size = 49;
inline constexpr std::array<TField_Desc, MP_Count> MQTT_Publish_Fields{{
    {MP_Desc_Add, "Desc_Add", 0, 4, TField_Kind::Text_Address},
    {MP_Publish_Topic, "Publish_Topic", 4, 12, TField_Kind::String_Ref},
    {MP_Retained, "Retained", 16, 1, TField_Kind::U8},
    {MP_QoS, "QoS", 17, 4, TField_Kind::I32},
    {MP_Input_Template_Add, "Input_Template_Add", 21, 4, TField_Kind::Text_Address},
    {MP_Output_Template_Add, "Output_Template_Add", 25, 4, TField_Kind::Text_Address},
    {MP_Source_IP_Address, "Source_IP_Address", 29, 4, TField_Kind::U32},
    {MP_Position, "Position", 33, 4, TField_Kind::U32},
    {MP_Length, "Length", 37, 2, TField_Kind::U16},
    {MP_Type_Data, "Type_Data", 39, 2, TField_Kind::U16},
    {MP_Timer, "Timer", 41, 4, TField_Kind::U32},
    {MP_Options, "Options", 45, 4, TField_Kind::U32},
}};
static_assert(Layout_Is_Packed(MQTT_Publish_Fields, MQTT_Publish_Size));

// The subscribe topic references and QoS values: arrays of one field each.
inline constexpr int MQTT_QoS_Size = 4;
// Because these fields sit at offset 0 and span the element's whole width, the record position
// given to TBank_Writer is the element's own position.
inline constexpr TField_Desc MQTT_Topic_Filter_Field{0, "Topic", 0, MQTT_String_Ref_Size,
                                                     TField_Kind::String_Ref};
// Each subscribe QoS takes four bytes as a signed value, unlike the one-byte Will.QoS of the fixed
// part.
inline constexpr TField_Desc MQTT_QoS_Field{0, "QoS", 0, MQTT_QoS_Size, TField_Kind::I32};

// Bits of a publish entry's options.
inline constexpr std::uint32_t Publish_On_Change = 0x01;
// Both publish bits share the 32-bit Options field and have the same values as Option_On_Change
// and Option_On_Timer of bank 2.
inline constexpr std::uint32_t Publish_On_Timer = 0x04;

// Exactly four characters with no terminating zero, matching the 4-byte Tag field
// Connect_Data.Struct_ID.
inline constexpr char MQTT_Connect_Tag[4] = {'M', 'Q', 'T', 'C'};
// Four characters with no terminating zero, matching the 4-byte Tag field Will.Struct_ID.
inline constexpr char MQTT_Will_Tag[4] = {'M', 'Q', 'T', 'W'};
inline constexpr std::uint8_t MQTT_Protocol_Version = 4;

} // namespace quillon::image
