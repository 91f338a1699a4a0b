#pragma once
// Rows of the parameter window and where they stand. Each row is one line of a category
// panel: a label with its input, a check box, an address (label and four byte boxes), a
// gateway (check box and four byte boxes) or a title. The refresh of this build decides,
// from the parameter values, which rows are shown and enabled, where they sit, how high
// each panel is, and which panels the device type opens and closes.
#include "params/core/ParGen_File.h"

#include <array>
#include <optional>
#include <span>

namespace quillon::pargen {

// Geometry of the window, in pixels.
inline constexpr int Client_Width = 460;
inline constexpr int Client_Height = 700;
inline constexpr int Header_Height = 24;    // header of a category panel
inline constexpr int Row_Step = 28;         // distance of two rows
inline constexpr int First_Row = 12;        // top of the first row in a panel's client area
inline constexpr int Label_X = 14;          // left column: labels and check boxes
inline constexpr int Input_X = 191;         // right column: inputs
inline constexpr int Input_Dy = -3;         // an input box sits 3 pixels above its label
inline constexpr int Gateway_Octet_Dy = -2; // the bytes of a gateway row sit 2 pixels above its check box
inline constexpr int Bottom_Margin = 12;    // below the lowest control of a panel
inline constexpr int Input_Height = 21;
inline constexpr int Check_Height = 17;
inline constexpr int Label_Height = 13;

// Check_Input: a check box in the left column with an edit box of its own in the right one.
enum class TRow_Kind { Input, Check, Address, Gateway, Title, Check_Input };

// Every row, panel by panel in the numbered order of this build.
enum TRow : int {
    R_Device_Type,
    R_Device_Name,
    R_DHCP_Cable,
    R_DHCP_WiFi,
    R_Enable_DNS,
    R_Primary_DNS,
    R_Secondary_DNS,
    R_OPC_IP,
    R_OPC_SM,
    R_OPC_GAT,
    R_MQTT_Server,
    R_MQTT_Port,
    R_MQTT_Client_ID,
    R_MQTT_Keep_Alive,
    R_MQTT_Clean_Session,
    R_MQTT_Will_Flag,
    R_MQTT_Will_Topic,
    R_MQTT_Will_Message,
    R_MQTT_Will_Retained,
    R_MQTT_Will_QoS,
    R_MQTT_Username,
    R_MQTT_Password,
    R_MQTT_Send_Time,
    R_ETH_IP,
    R_ETH_SM,
    R_ETH_GAT,
    R_TLS_Enable,
    R_TLS_Server_Auth,
    R_TLS_Server_Cert,
    R_TLS_Client_Auth,
    R_TLS_Client_Cert,
    R_TLS_Client_Key,
    R_TLS_Client_Key_Pass,
    R_NTP_Server,
    R_NTP_Poll_Time,
    R_WiFi_Type,
    R_WiFi_IP1_Title,
    R_WiFi_IP1_IP,
    R_WiFi_IP1_SM,
    R_WiFi_IP1_GAT,
    R_WiFi_IP2_Title,
    R_WiFi_IP2_IP,
    R_WiFi_IP2_SM,
    R_WiFi_IP2_GAT,
    R_WiFi_SSID,
    R_WiFi_Secure_Type,
    R_WiFi_Password,
    R_WiFi_En_DHCP,
    R_WiFi_DHCP_First,
    R_WiFi_DHCP_SM,
    R_WiFi_Lease_Time,
    R_WiFi_Max_Client,
    R_WiFi_Channel,
    R_GSM_PIN,
    R_GSM_APN,
    R_GSM_Auth_Type,
    R_GSM_Username,
    R_GSM_Password,
    // The protocol panels of the other variants.
    R_Serial_Port,
    R_Serial_Baud_Rate,
    R_Serial_Parity,
    R_Serial_Stop_Bits,
    R_Modbus_Port,
    R_Modbus_Baud_Rate,
    R_Modbus_Parity,
    R_Modbus_Stop_Bits,
    R_Modbus_Device_ID,
    R_Modbus_Read_Input,
    R_Modbus_TCP_IP,
    R_Modbus_TCP_SM,
    R_Modbus_TCP_GAT,
    R_Modbus_TCP_Port,
    R_BACnet_Type,
    R_BACnet_IP,
    R_BACnet_SM,
    R_BACnet_GAT,
    R_BACnet_Port,
    R_BACnet_Dev_Name,
    R_BACnet_Dev_IDE,
    R_BACnet_Ser_Baud_Rate,
    R_BACnet_Ser_Parity,
    R_BACnet_Ser_Dev_Name,
    R_BACnet_Ser_MAC,
    R_BACnet_Ser_Max_Master,
    R_BACnet_Ser_Max_Info_Frames,
    R_BACnet_Ser_Dev_IDE,
    R_BACnet_Ser_Network,
    R_BACnet_Desc_Chars_Limit,
    R_CAN_Baud_Rate,
    R_CANopen_Device_ID,
    R_CANopen_Baud_Rate,
    R_CANopen_Operational,
    R_CANopen_Network_Start,
    R_CANopen_SDO_Timeout,
    R_DeviceNet_Device_ID,
    R_DeviceNet_Baud_Rate,
    R_DeviceNet_NB_IN,
    R_DeviceNet_NB_OUT,
    R_DMX_Direction,
    R_DMX_Num_Channels,
    R_EtherNetIP_IP,
    R_EtherNetIP_SM,
    R_EtherNetIP_GAT,
    R_EtherNetIP_Diag_Port,
    R_EtherNetIP_NB_IN,
    R_EtherNetIP_NB_OUT,
    R_J1939_Baud_Rate,
    R_J1939_Timeout,
    R_J1939_Peer_To_Peer,
    R_J1939_Device_ID,
    R_KNX_Type,
    R_KNX_Device_ID,
    R_NMEA_Baud_Rate,
    R_NMEA_Timeout,
    R_NMEA_Peer_To_Peer,
    R_PROFINET_IP,
    R_PROFINET_SM,
    R_PROFINET_GAT,
    R_PROFINET_Diag,
    R_PROFINET_Port,
    R_PROFINET_NB_IN,
    R_PROFINET_NB_OUT,
    R_PROFINET_Name_Sta,
    R_SNMP_IP,
    R_SNMP_SM,
    R_SNMP_GAT,
    R_SNMP_Station_Name,
    R_SNMP_Contact,
    R_SNMP_Location,
    R_SNMP_V1,
    R_SNMP_V2,
    R_SNMP_V3,
    R_SNMP_V3_User,
    R_SNMP_Security_Level,
    R_SNMP_Auth_Pass,
    R_SNMP_Auth_Mode,
    R_SNMP_Priv_Pass,
    R_SNMP_Priv_Mode,
    R_PROFIBUS_Device_ID,
    R_PROFIBUS_Baud_Rate,
    R_PROFIBUS_NB_IN,
    R_PROFIBUS_NB_OUT,
    Row_Count
};

struct TParGen_Row {
    TRow id;
    TPanel panel;
    TRow_Kind kind;
    TPar param;        // the input or check box (Par_Count for address and title rows)
    TPar octet;        // first byte of the address, or the edit of a Check_Input row (else Par_Count)
    int titleText;     // caption of a title row
    const char* label; // objectName of the row's label (empty for check-box rows)
};

std::span<const TParGen_Row, Row_Count> ParGen_Rows();
// The row that shows `p` (its input, check box or one of its address bytes); Row_Count when none.
TRow Row_Of(TPar p);
const TParGen_Row& ParGen_Row(TRow r);

// Bottom edge of the row's lowest control when its label sits at `top`.
int Row_Bottom(TRow_Kind kind, int top);

struct TRow_State {
    bool visible = true;
    bool enabled = true;
    int top = 0; // top of the label (of the check box for check rows) in the panel's client area
};

struct TPanel_State {
    int height = Header_Height; // expanded height by the height rule, header included
    bool enabled = true;
    std::optional<bool> expanded; // set when the device type opens or closes the panel
};

struct TParGen_Layout {
    std::array<TRow_State, Row_Count> rows;
    std::array<TPanel_State, Panel_Count> panels;

    const TRow_State& Row(TRow r) const { return rows[r]; }
    const TPanel_State& Panel(TPanel p) const { return panels[static_cast<int>(p)]; }
};

// Device types of Select_Device.
enum : int { Device_Ethernet_Only = 0, Device_Ethernet_WiFi = 1, Device_Ethernet_Mobile = 2 };

// The refresh of this build: every panel of the arrangement, then the device-type rule.
// `layout` carries the state of the previous refresh: the enabled state of the first Wi-Fi
// address set is left as it was while the Wi-Fi panel is in access-point mode.
// `protocolSides` is the number of protocol sides with their own Wi-Fi station address.
void RePosition_Objects_KT313(const TParGen_Values& v, int protocolSides, TParGen_Layout& layout);

// The parameters whose change runs the refresh: the lists of the device type, the Wi-Fi type
// and the Wi-Fi security, and the check boxes that show, hide or disable rows. Changes of
// other parameters leave the layout as it is.
std::span<const TPar> Refresh_Triggers();

// The byte box that a point typed into the box of `p` moves on to: the next byte of the same
// address chain (address, then mask, then gateway of one address set; primary then secondary
// DNS; first address then mask of the Wi-Fi DHCP server). Par_Count at the end of a chain
// and for parameters that are no byte.
TPar Octet_Successor(TPar p);

// A fresh layout computed from the values alone (KT313's arrangement, or the variant's).
TParGen_Layout Layout_For(const TParGen_Values& v, int protocolSides);
TParGen_Layout Layout_For(const TParGen_Values& v, int protocolSides, const TVariant& variant);

// The refresh of a variant, as the variant table names it: KT313's own, or the rules of the
// Ethernet Connection, OPC UA Client and NTP panels and the rule of its protocol panel.
// Rows of panels the variant does not show are hidden.
void RePosition_Objects(const TVariant& variant, const TParGen_Values& v, int protocolSides,
                        TParGen_Layout& layout);

// The parameters whose change runs the refresh in that variant's window.
std::span<const TPar> Refresh_Triggers(const TVariant& variant);

} // namespace quillon::pargen
