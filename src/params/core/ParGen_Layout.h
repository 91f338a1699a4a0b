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

enum class TRow_Kind { Input, Check, Address, Gateway, Title };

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
    Row_Count
};

struct TParGen_Row {
    TRow id;
    TPanel panel;
    TRow_Kind kind;
    TPar param;        // the input or check box (Par_Count for address and title rows)
    TPar octet;        // first byte of the address (Par_Count when the row has none)
    int titleText;     // caption of a title row
    const char* label; // objectName of the row's label (empty for check-box rows)
};

std::span<const TParGen_Row, Row_Count> ParGen_Rows();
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

// A fresh layout computed from the values alone.
TParGen_Layout Layout_For(const TParGen_Values& v, int protocolSides);

} // namespace quillon::pargen
