/*
 * Works out, from the parameter values, which rows of the parameter window are shown, where each
 * sits, which are enabled and how tall each panel is, and whether the Wi-Fi and mobile panels are
 * open. The Rows table ties each row to its panel, its kind, its parameter and its first byte
 * parameter. Each panel refresh creates a TPanel_Refresh and places or hides rows from First_Row
 * downward, mostly in Row_Step steps; the object's destructor then sets the panel height from the
 * lowest visible row. RePosition_Objects either runs the variant's own fixed sequence, or
 * refreshes the shared panels plus the protocol panel by its rule. Both paths end by hiding the
 * panels outside the variant's order. The lookups for rows, byte successors and refresh triggers
 * read the same tables.
 */
#include "params/core/ParGen_Layout.h"

#include "variants/core/Variant.h"

#include <algorithm>
#include <vector>

namespace quillon::pargen {

namespace {

// Marks a row with no parameter or no byte parameter. Par_Count lies one past every real parameter
// id, so it never equals one.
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
    {R_Serial_Port, TPanel::Serial, TRow_Kind::Input, Serial_Port, None, 0, "L_Serial_Port"},
    {R_Serial_Baud_Rate, TPanel::Serial, TRow_Kind::Input, Serial_Baud_Rate, None, 0, "L_Serial_Baud_Rate"},
    {R_Serial_Parity, TPanel::Serial, TRow_Kind::Input, Serial_Parity, None, 0, "L_Serial_Parity"},
    {R_Serial_Stop_Bits, TPanel::Serial, TRow_Kind::Input, Serial_Stop_Bits, None, 0, "L_Serial_Stop_Bits"},
    {R_Modbus_Port, TPanel::Modbus_Slave, TRow_Kind::Input, Modbus_Port, None, 0, "L_Modbus_Port"},
    {R_Modbus_Baud_Rate, TPanel::Modbus_Slave, TRow_Kind::Input, Modbus_Baud_Rate, None, 0, "L_Modbus_Baud_Rate"},
    {R_Modbus_Parity, TPanel::Modbus_Slave, TRow_Kind::Input, Modbus_Parity, None, 0, "L_Modbus_Parity"},
    {R_Modbus_Stop_Bits, TPanel::Modbus_Slave, TRow_Kind::Input, Modbus_Stop_Bits, None, 0, "L_Modbus_Stop_Bits"},
    {R_Modbus_Device_ID, TPanel::Modbus_Slave, TRow_Kind::Input, Modbus_Device_ID, None, 0, "L_Modbus_Device_ID"},
    {R_Modbus_Read_Input, TPanel::Modbus_Slave, TRow_Kind::Check, Modbus_Read_Input, None, 0, ""},
    {R_Modbus_TCP_IP, TPanel::Modbus_TCP_Slave, TRow_Kind::Address, None, Modbus_TCP_IP1, 0, "L_Modbus_TCP_IP"},
    {R_Modbus_TCP_SM, TPanel::Modbus_TCP_Slave, TRow_Kind::Address, None, Modbus_TCP_SM1, 0, "L_Modbus_TCP_SM"},
    {R_Modbus_TCP_GAT, TPanel::Modbus_TCP_Slave, TRow_Kind::Gateway, Modbus_TCP_EN_GAT, Modbus_TCP_GAT1, 0, ""},
    {R_Modbus_TCP_Port, TPanel::Modbus_TCP_Slave, TRow_Kind::Input, Modbus_TCP_Port, None, 0, "L_Modbus_TCP_Port"},
    {R_BACnet_Type, TPanel::BACnet_Slave, TRow_Kind::Input, BACnet_Type, None, 0, "L_BACnet_Type"},
    {R_BACnet_IP, TPanel::BACnet_Slave, TRow_Kind::Address, None, BACnet_IP1, 0, "L_BACnet_IP"},
    {R_BACnet_SM, TPanel::BACnet_Slave, TRow_Kind::Address, None, BACnet_SM1, 0, "L_BACnet_SM"},
    {R_BACnet_GAT, TPanel::BACnet_Slave, TRow_Kind::Gateway, BACnet_EN_GAT, BACnet_GAT1, 0, ""},
    {R_BACnet_Port, TPanel::BACnet_Slave, TRow_Kind::Input, BACnet_Port, None, 0, "L_BACnet_Port"},
    {R_BACnet_Dev_Name, TPanel::BACnet_Slave, TRow_Kind::Input, BACnet_DEV_NAME, None, 0, "L_BACnet_Dev_Name"},
    {R_BACnet_Dev_IDE, TPanel::BACnet_Slave, TRow_Kind::Input, BACnet_DEV_IDE, None, 0, "L_BACnet_Dev_IDE"},
    {R_BACnet_Ser_Baud_Rate, TPanel::BACnet_Slave, TRow_Kind::Input, BACnet_Ser_Baud_Rate, None, 0, "L_BACnet_Ser_Baud_Rate"},
    {R_BACnet_Ser_Parity, TPanel::BACnet_Slave, TRow_Kind::Input, BACnet_Ser_Parity, None, 0, "L_BACnet_Ser_Parity"},
    {R_BACnet_Ser_Dev_Name, TPanel::BACnet_Slave, TRow_Kind::Input, BACnet_Ser_DEV_NAME, None, 0, "L_BACnet_Ser_Dev_Name"},
    {R_BACnet_Ser_MAC, TPanel::BACnet_Slave, TRow_Kind::Input, BACnet_Ser_MAC, None, 0, "L_BACnet_Ser_MAC"},
    {R_BACnet_Ser_Max_Master, TPanel::BACnet_Slave, TRow_Kind::Input, BACnet_Ser_Max_Master, None, 0, "L_BACnet_Ser_Max_Master"},
    {R_BACnet_Ser_Max_Info_Frames, TPanel::BACnet_Slave, TRow_Kind::Input, BACnet_Ser_Max_Info_Frames, None, 0, "L_BACnet_Ser_Max_Info_Frames"},
    {R_BACnet_Ser_Dev_IDE, TPanel::BACnet_Slave, TRow_Kind::Input, BACnet_Ser_DEV_IDE, None, 0, "L_BACnet_Ser_Dev_IDE"},
    {R_BACnet_Ser_Network, TPanel::BACnet_Slave, TRow_Kind::Input, BACnet_Ser_Network, None, 0, "L_BACnet_Ser_Network"},
    {R_BACnet_Desc_Chars_Limit, TPanel::BACnet_Slave, TRow_Kind::Check, BACnet_Desc_Chars_Limit, None, 0, ""},
    {R_CAN_Baud_Rate, TPanel::CAN, TRow_Kind::Input, CAN_Baud_Rate, None, 0, "L_CAN_Baud_Rate"},
    {R_CANopen_Device_ID, TPanel::CANopen, TRow_Kind::Input, CANopen_Device_ID, None, 0, "L_CANopen_Device_ID"},
    {R_CANopen_Baud_Rate, TPanel::CANopen, TRow_Kind::Input, CANopen_Baud_Rate, None, 0, "L_CANopen_Baud_Rate"},
    {R_CANopen_Operational, TPanel::CANopen, TRow_Kind::Check, CANopen_Operational, None, 0, ""},
    {R_CANopen_Network_Start, TPanel::CANopen, TRow_Kind::Check_Input, CANopen_Network_Start, CANopen_Network_Start_Delay, 0, ""},
    {R_CANopen_SDO_Timeout, TPanel::CANopen, TRow_Kind::Input, CANopen_SDO_Timeout, None, 0, "L_CANopen_SDO_Timeout"},
    {R_DeviceNet_Device_ID, TPanel::DeviceNet_Slave, TRow_Kind::Input, DeviceNet_Device_ID, None, 0, "L_DeviceNet_Device_ID"},
    {R_DeviceNet_Baud_Rate, TPanel::DeviceNet_Slave, TRow_Kind::Input, DeviceNet_Baud_Rate, None, 0, "L_DeviceNet_Baud_Rate"},
    {R_DeviceNet_NB_IN, TPanel::DeviceNet_Slave, TRow_Kind::Input, DeviceNet_NB_IN, None, 0, "L_DeviceNet_NB_IN"},
    {R_DeviceNet_NB_OUT, TPanel::DeviceNet_Slave, TRow_Kind::Input, DeviceNet_NB_OUT, None, 0, "L_DeviceNet_NB_OUT"},
    {R_DMX_Direction, TPanel::DMX, TRow_Kind::Input, DMX_Direction, None, 0, "L_DMX_Direction"},
    {R_DMX_Num_Channels, TPanel::DMX, TRow_Kind::Input, DMX_Num_Channels, None, 0, "L_DMX_Num_Channels"},
    {R_EtherNetIP_IP, TPanel::EtherNetIP, TRow_Kind::Address, None, EtherNetIP_IP1, 0, "L_EtherNetIP_IP"},
    {R_EtherNetIP_SM, TPanel::EtherNetIP, TRow_Kind::Address, None, EtherNetIP_SM1, 0, "L_EtherNetIP_SM"},
    {R_EtherNetIP_GAT, TPanel::EtherNetIP, TRow_Kind::Gateway, EtherNetIP_EN_GAT, EtherNetIP_GAT1, 0, ""},
    {R_EtherNetIP_Diag_Port, TPanel::EtherNetIP, TRow_Kind::Input, EtherNetIP_Diag_Port, None, 0, "L_EtherNetIP_Diag_Port"},
    {R_EtherNetIP_NB_IN, TPanel::EtherNetIP, TRow_Kind::Input, EtherNetIP_NB_IN, None, 0, "L_EtherNetIP_NB_IN"},
    {R_EtherNetIP_NB_OUT, TPanel::EtherNetIP, TRow_Kind::Input, EtherNetIP_NB_OUT, None, 0, "L_EtherNetIP_NB_OUT"},
    {R_J1939_Baud_Rate, TPanel::J1939, TRow_Kind::Input, J1939_Baud_Rate, None, 0, "L_J1939_Baud_Rate"},
    {R_J1939_Timeout, TPanel::J1939, TRow_Kind::Input, J1939_Timeout, None, 0, "L_J1939_Timeout"},
    {R_J1939_Peer_To_Peer, TPanel::J1939, TRow_Kind::Check, J1939_Peer_To_Peer, None, 0, ""},
    {R_J1939_Device_ID, TPanel::J1939, TRow_Kind::Input, J1939_Device_ID, None, 0, "L_J1939_Device_ID"},
    {R_KNX_Type, TPanel::KNX, TRow_Kind::Input, KNX_Type, None, 0, "L_KNX_Type"},
    {R_KNX_Device_ID, TPanel::KNX, TRow_Kind::Input, KNX_Device_ID, None, 0, "L_KNX_Device_ID"},
    {R_NMEA_Baud_Rate, TPanel::NMEA2000, TRow_Kind::Input, NMEA_Baud_Rate, None, 0, "L_NMEA_Baud_Rate"},
    {R_NMEA_Timeout, TPanel::NMEA2000, TRow_Kind::Input, NMEA_Timeout, None, 0, "L_NMEA_Timeout"},
    {R_NMEA_Peer_To_Peer, TPanel::NMEA2000, TRow_Kind::Check, NMEA_Peer_To_Peer, None, 0, ""},
    {R_PROFINET_IP, TPanel::PROFINET, TRow_Kind::Address, None, PROFINET_IP1, 0, "L_PROFINET_IP"},
    {R_PROFINET_SM, TPanel::PROFINET, TRow_Kind::Address, None, PROFINET_SM1, 0, "L_PROFINET_SM"},
    {R_PROFINET_GAT, TPanel::PROFINET, TRow_Kind::Gateway, PROFINET_EN_GAT, PROFINET_GAT1, 0, ""},
    {R_PROFINET_Diag, TPanel::PROFINET, TRow_Kind::Check_Input, PROFINET_EN_DIAG, PROFINET_DIAG, 0, ""},
    {R_PROFINET_Port, TPanel::PROFINET, TRow_Kind::Input, PROFINET_Port, None, 0, "L_PROFINET_Port"},
    {R_PROFINET_NB_IN, TPanel::PROFINET, TRow_Kind::Input, PROFINET_NB_IN, None, 0, "L_PROFINET_NB_IN"},
    {R_PROFINET_NB_OUT, TPanel::PROFINET, TRow_Kind::Input, PROFINET_NB_OUT, None, 0, "L_PROFINET_NB_OUT"},
    {R_PROFINET_Name_Sta, TPanel::PROFINET, TRow_Kind::Input, PROFINET_NAME_STA, None, 0, "L_PROFINET_Name_Sta"},
    {R_SNMP_IP, TPanel::SNMP_Agent, TRow_Kind::Address, None, SNMP_IP1, 0, "L_SNMP_IP"},
    {R_SNMP_SM, TPanel::SNMP_Agent, TRow_Kind::Address, None, SNMP_SM1, 0, "L_SNMP_SM"},
    {R_SNMP_GAT, TPanel::SNMP_Agent, TRow_Kind::Gateway, SNMP_EN_GAT, SNMP_GAT1, 0, ""},
    {R_SNMP_Station_Name, TPanel::SNMP_Agent, TRow_Kind::Input, SNMP_Station_Name, None, 0, "L_SNMP_Station_Name"},
    {R_SNMP_Contact, TPanel::SNMP_Agent, TRow_Kind::Input, SNMP_Contact, None, 0, "L_SNMP_Contact"},
    {R_SNMP_Location, TPanel::SNMP_Agent, TRow_Kind::Input, SNMP_Location, None, 0, "L_SNMP_Location"},
    {R_SNMP_V1, TPanel::SNMP_Agent, TRow_Kind::Check, SNMP_V1, None, 0, ""},
    {R_SNMP_V2, TPanel::SNMP_Agent, TRow_Kind::Check, SNMP_V2, None, 0, ""},
    {R_SNMP_V3, TPanel::SNMP_Agent, TRow_Kind::Check, SNMP_V3, None, 0, ""},
    {R_SNMP_V3_User, TPanel::SNMP_Agent, TRow_Kind::Input, SNMP_V3_User, None, 0, "L_SNMP_V3_User"},
    {R_SNMP_Security_Level, TPanel::SNMP_Agent, TRow_Kind::Input, SNMP_Security_Level, None, 0, "L_SNMP_Security_Level"},
    {R_SNMP_Auth_Pass, TPanel::SNMP_Agent, TRow_Kind::Input, SNMP_Auth_Pass, None, 0, "L_SNMP_Auth_Pass"},
    {R_SNMP_Auth_Mode, TPanel::SNMP_Agent, TRow_Kind::Input, SNMP_Auth_Mode, None, 0, "L_SNMP_Auth_Mode"},
    {R_SNMP_Priv_Pass, TPanel::SNMP_Agent, TRow_Kind::Input, SNMP_Priv_Pass, None, 0, "L_SNMP_Priv_Pass"},
    {R_SNMP_Priv_Mode, TPanel::SNMP_Agent, TRow_Kind::Input, SNMP_Priv_Mode, None, 0, "L_SNMP_Priv_Mode"},
    {R_PROFIBUS_Device_ID, TPanel::PROFIBUS, TRow_Kind::Input, PROFIBUS_Device_ID, None, 0, "L_PROFIBUS_Device_ID"},
    {R_PROFIBUS_Baud_Rate, TPanel::PROFIBUS, TRow_Kind::Input, PROFIBUS_Baud_Rate, None, 0, "L_PROFIBUS_Baud_Rate"},
    {R_PROFIBUS_NB_IN, TPanel::PROFIBUS, TRow_Kind::Input, PROFIBUS_NB_IN, None, 0, "L_PROFIBUS_NB_IN"},
    {R_PROFIBUS_NB_OUT, TPanel::PROFIBUS, TRow_Kind::Input, PROFIBUS_NB_OUT, None, 0, "L_PROFIBUS_NB_OUT"},
};
// clang-format on

constexpr bool Rows_In_Order() {
    // Checked at compile time against the whole Rows table.
    for (int i = 0; i < Row_Count; ++i)
        if (Rows[i].id != i) return false;
    return true;
}
// ParGen_Row, Is_Address_Row and the per-row state in layout.rows all index by row id. Reordering
// the table or the row constants without the other stops the build here.
static_assert(Rows_In_Order(), "every row sits at the index of its constant");

// Places rows of one panel and applies the height rule.
class TPanel_Refresh {
public:
    // The panel height is written in the destructor. A refresh must therefore do all its Place,
    // Flow, Hide and Enable calls while the object lives; each RePosition function declares it
    // first for that reason.
    TPanel_Refresh(TParGen_Layout& layout, TPanel panel) : m_layout(layout), m_panel(panel) {}
    // Scans the whole table. Every visible row of this panel counts, including rows this refresh
    // never touched, which keep their earlier state. The height is the lowest row bottom plus
    // Header_Height and Bottom_Margin, so a panel with no visible row gets just Header_Height +
    // Bottom_Margin.
    ~TPanel_Refresh() {
        int bottom = 0;
        for (const TParGen_Row& r : Rows) {
            const TRow_State& s = m_layout.rows[r.id];
            if (r.panel == m_panel && s.visible) bottom = std::max(bottom, Row_Bottom(r.kind, s.top));
        }
        m_layout.panels[static_cast<int>(m_panel)].height = bottom + Header_Height + Bottom_Margin;
    }
    // Copying is removed so that no second object can write the same panel's height again from a
    // copied reference.
    TPanel_Refresh(const TPanel_Refresh&) = delete;
    TPanel_Refresh& operator=(const TPanel_Refresh&) = delete;

    // Shows the row with its label at `top`; returns the top of the next row.
    int Place(TRow r, int top) {
        // The row's panel is not checked. The step is Row_Step for every kind; Row_Bottom only
        // feeds the height.
        m_layout.rows[r].visible = true;
        m_layout.rows[r].top = top;
        return top + Row_Step;
    }
    // Places rows one after the other from `top`; returns the top of the next free row.
    int Flow(std::initializer_list<TRow> rows, int top) {
        // Each row starts where the previous Place ended: three rows from First_Row end at
        // First_Row + 3 * Row_Step.
        for (TRow r : rows) top = Place(r, top);
        return top;
    }
    void Hide(std::initializer_list<TRow> rows) {
        // Top and enabled state are left as they were; a hidden row only drops out of the height.
        for (TRow r : rows) m_layout.rows[r].visible = false;
    }
    void Enable(std::initializer_list<TRow> rows, bool enabled) {
        // Visibility and position are not touched, so a hidden row can be enabled or disabled too.
        for (TRow r : rows) m_layout.rows[r].enabled = enabled;
    }

private:
    TParGen_Layout& m_layout;
    TPanel m_panel;
};

void RePosition_Object_Select_Device(TParGen_Layout& layout) {
    TPanel_Refresh p(layout, TPanel::Select_Device);
    // A single row, so this panel's height depends only on its bottom.
    p.Place(R_Device_Type, First_Row);
}

void RePosition_Object_Ethernet_Connection(const TParGen_Values& v, TParGen_Layout& layout) {
    TPanel_Refresh p(layout, TPanel::Ethernet_Connection);
    p.Flow({R_Device_Name, R_DHCP_Cable, R_DHCP_WiFi, R_Enable_DNS, R_Primary_DNS, R_Secondary_DNS},
           First_Row);
    const int type = Selected(v, Select_Device);
    // The Wi-Fi DHCP box is disabled only for Device_Ethernet_Only and Device_Ethernet_Mobile; any
    // other position, including -1, leaves it enabled.
    p.Enable({R_DHCP_WiFi}, type != Device_Ethernet_Only && type != Device_Ethernet_Mobile);
}

// The address panels of the cable interface follow DHCP for the cable connection.
void RePosition_Cable_Addresses(const TParGen_Values& v, TParGen_Layout& layout, TPanel panel,
                                std::initializer_list<TRow> rows) {
    TPanel_Refresh p(layout, panel);
    p.Flow(rows, First_Row);
    // All rows given are disabled together while DHCP for the cable is checked, the gateway row
    // and its check box included.
    p.Enable(rows, !Checked(v, Eth_Conn_DHCP_Cable));
}

void RePosition_Object_MQTT(const TParGen_Values& v, TParGen_Layout& layout) {
    TPanel_Refresh p(layout, TPanel::MQTT);
    int next = p.Flow({R_MQTT_Server, R_MQTT_Port, R_MQTT_Client_ID, R_MQTT_Keep_Alive, R_MQTT_Clean_Session,
                       R_MQTT_Will_Flag},
                      First_Row);
    // With the will flag unchecked, the four will rows are skipped and username and password move
    // up by four Row_Steps.
    if (Checked(v, MQTT_WillFlag))
        next = p.Flow({R_MQTT_Will_Topic, R_MQTT_Will_Message, R_MQTT_Will_Retained, R_MQTT_Will_QoS}, next);
    else
        p.Hide({R_MQTT_Will_Topic, R_MQTT_Will_Message, R_MQTT_Will_Retained, R_MQTT_Will_QoS});
    next = p.Flow({R_MQTT_Username, R_MQTT_Password}, next);
    // The send time is kept in the file but never shown in this build.
    p.Place(R_MQTT_Send_Time, next);
    // Placing the row first still gives it a top below the password; hiding it afterwards keeps it
    // out of the panel height.
    p.Hide({R_MQTT_Send_Time});
}

void RePosition_Object_TLS(const TParGen_Values& v, TParGen_Layout& layout) {
    TPanel_Refresh p(layout, TPanel::TLS);
    p.Place(R_TLS_Enable, First_Row);
    // With TLS off, only the enable row counts, so the panel shrinks to that row's bottom plus the
    // margins.
    if (!Checked(v, TLS_Enable)) {
        p.Hide({R_TLS_Server_Auth, R_TLS_Server_Cert, R_TLS_Client_Auth, R_TLS_Client_Cert, R_TLS_Client_Key,
                R_TLS_Client_Key_Pass});
        return;
    }
    // The row right after the enable row, where Place's return value would have put it.
    const int serverAuth = First_Row + Row_Step;
    int next = p.Place(R_TLS_Server_Auth, serverAuth);
    if (Checked(v, TLS_En_Server_Auth)) {
        p.Place(R_TLS_Server_Cert, next);
        // This is the one step here that is larger than Place's fixed step, so the next row clears
        // the certificate box.
        next = next + Input_Dy + Row_Step; // 28 below the top of the certificate box
    } else {
        p.Hide({R_TLS_Server_Cert});
    }
    next = p.Place(R_TLS_Client_Auth, next);
    // The client rows follow the client check box directly, with Flow's usual step.
    if (Checked(v, TLS_En_Client_Auth))
        p.Flow({R_TLS_Client_Cert, R_TLS_Client_Key, R_TLS_Client_Key_Pass}, next);
    else
        p.Hide({R_TLS_Client_Cert, R_TLS_Client_Key, R_TLS_Client_Key_Pass});
}

void RePosition_Object_NTP(TParGen_Layout& layout) {
    TPanel_Refresh p(layout, TPanel::NTP);
    p.Flow({R_NTP_Server, R_NTP_Poll_Time}, First_Row);
}

// protocolSides equal to 2 shows a second address set, each set under its own title row.
void RePosition_Object_WiFi2(const TParGen_Values& v, int protocolSides, TParGen_Layout& layout) {
    TPanel_Refresh p(layout, TPanel::WiFi2);
    const int t = First_Row;
    p.Place(R_WiFi_Type, t);
    const std::initializer_list<TRow> set1 = {R_WiFi_IP1_IP, R_WiFi_IP1_SM, R_WiFi_IP1_GAT};
    const std::initializer_list<TRow> set2 = {R_WiFi_IP2_IP, R_WiFi_IP2_SM, R_WiFi_IP2_GAT};
    const std::initializer_list<TRow> accessPoint = {R_WiFi_Secure_Type, R_WiFi_En_DHCP,    R_WiFi_DHCP_First,
                                                     R_WiFi_DHCP_SM,     R_WiFi_Lease_Time, R_WiFi_Max_Client,
                                                     R_WiFi_Channel};

    // Any position other than 0 takes the station layout, including -1 for a value outside the
    // list.
    if (Selected(v, WiFi_Type) != 0) { // station
        const bool two = protocolSides == 2;
        const bool dhcp = Checked(v, Eth_Conn_DHCP_WiFi);
        // The first row after the type row.
        int s = t + Row_Step;
        // With one set, the title is hidden and the first address rows move up into its place.
        if (two)
            s = p.Place(R_WiFi_IP1_Title, s);
        else
            p.Hide({R_WiFi_IP1_Title});
        int next = p.Flow(set1, s);
        // In station mode, both address sets follow the Wi-Fi DHCP check box, not the cable one.
        p.Enable(set1, !dhcp);
        if (two) {
            next = p.Flow({R_WiFi_IP2_Title, R_WiFi_IP2_IP, R_WiFi_IP2_SM, R_WiFi_IP2_GAT}, next);
            p.Enable(set2, !dhcp);
        } else {
            p.Hide({R_WiFi_IP2_Title, R_WiFi_IP2_IP, R_WiFi_IP2_SM, R_WiFi_IP2_GAT});
        }
        // The station layout always shows the password, right after the last address set.
        p.Flow({R_WiFi_SSID, R_WiFi_Password}, next);
        // The access-point rows are hidden together, so none of them count in the station height.
        p.Hide(accessPoint);
        return;
    }

    // Access point: the first address set keeps the enabled state of the last station refresh.
    p.Hide({R_WiFi_IP1_Title, R_WiFi_IP2_Title, R_WiFi_IP2_IP, R_WiFi_IP2_SM, R_WiFi_IP2_GAT});
    // The first address set is placed here without an Enable call, so its enabled flag is left as
    // it was.
    int next =
        p.Flow({R_WiFi_IP1_IP, R_WiFi_IP1_SM, R_WiFi_IP1_GAT, R_WiFi_SSID, R_WiFi_Secure_Type}, t + Row_Step);
    // The password row appears only for a security type at position 1 or above; 0 and -1 hide it.
    if (Selected(v, WiFi_Secure_Type) >= 1)
        next = p.Place(R_WiFi_Password, next);
    else
        p.Hide({R_WiFi_Password});
    next = p.Place(R_WiFi_En_DHCP, next);
    // The DHCP range and the lease time come in only with DHCP on, and max clients and channel
    // move down after them.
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
    // Device_Ethernet_Only closes both panels, Device_Ethernet_WiFi opens only Wi-Fi, and
    // Device_Ethernet_Mobile opens only the mobile panel. The rows inside stay placed either way.
    const bool mobile = type != Device_Ethernet_Only && type != Device_Ethernet_WiFi;
    TPanel_State& w = layout.panels[static_cast<int>(TPanel::WiFi2)];
    TPanel_State& g = layout.panels[static_cast<int>(TPanel::GSM_GPRS)];
    w.enabled = wifi;
    w.expanded = wifi;
    g.enabled = mobile;
    g.expanded = mobile;
}

// Panels that the arrangement does not show: their rows hidden, their height by the rule.
void Hide_Other_Panels(std::span<const TPanel> shown, TParGen_Layout& layout) {
    // Each panel is looked up in `shown` by linear search; a panel not found is refreshed with all
    // its rows hidden.
    for (int i = 0; i < Panel_Count; ++i) {
        const TPanel panel = static_cast<TPanel>(i);
        if (std::find(shown.begin(), shown.end(), panel) != shown.end()) continue;
        // With every row hidden, the destructor sets this panel's height to Header_Height +
        // Bottom_Margin.
        TPanel_Refresh p(layout, panel);
        for (const TParGen_Row& r : Rows)
            if (r.panel == panel) p.Hide({r.id});
    }
}

// The rows of a panel in table order.
std::vector<TRow> Panel_Rows(TPanel panel) {
    // Order follows the Rows table, which Flow_All relies on to stack the rows.
    std::vector<TRow> rows;
    for (const TParGen_Row& r : Rows)
        if (r.panel == panel) rows.push_back(r.id);
    return rows;
}

bool Is_Address_Row(TRow r) {
    // Gateway rows count as address rows, so their check box is enabled and disabled with the byte
    // boxes.
    return Rows[r].kind == TRow_Kind::Address || Rows[r].kind == TRow_Kind::Gateway;
}

// Every row in table order, one below the other.
int Flow_All(TPanel_Refresh& p, const std::vector<TRow>& rows, int top) {
    // The same stacking as Flow, for a row list built at run time.
    for (TRow r : rows) top = p.Place(r, top);
    return top;
}

// The address rows and their gateway check box follow DHCP for the cable connection.
void Enable_Address_Rows(TPanel_Refresh& p, const std::vector<TRow>& rows, const TParGen_Values& v) {
    for (TRow r : rows)
        if (Is_Address_Row(r)) p.Enable({r}, !Checked(v, Eth_Conn_DHCP_Cable));
}

// The values are unused; the parameter exists only so the function fits the pointer type in
// TRefresh_Rule.
void RePosition_Height_Only(const TParGen_Values&, TPanel panel, TParGen_Layout& layout) {
    TPanel_Refresh p(layout, panel);
    Flow_All(p, Panel_Rows(panel), First_Row);
}

void RePosition_Address_Rows(const TParGen_Values& v, TPanel panel, TParGen_Layout& layout) {
    TPanel_Refresh p(layout, panel);
    const std::vector<TRow> rows = Panel_Rows(panel);
    // Every row of the panel is shown, stacked from First_Row, before the address rows are enabled
    // or disabled.
    Flow_All(p, rows, First_Row);
    Enable_Address_Rows(p, rows, v);
}

// BACnet/IP shows its address rows, port, name and identifier; MS/TP the serial rows in their
// place. The description limit is always the last row.
void RePosition_BACnet(const TParGen_Values& v, TPanel panel, TParGen_Layout& layout) {
    TPanel_Refresh p(layout, panel);
    const std::vector<TRow> ip = {R_BACnet_IP,   R_BACnet_SM,       R_BACnet_GAT,
                                  R_BACnet_Port, R_BACnet_Dev_Name, R_BACnet_Dev_IDE};
    const std::vector<TRow> mstp = {
        R_BACnet_Ser_Baud_Rate,  R_BACnet_Ser_Parity,          R_BACnet_Ser_Dev_Name, R_BACnet_Ser_MAC,
        R_BACnet_Ser_Max_Master, R_BACnet_Ser_Max_Info_Frames, R_BACnet_Ser_Dev_IDE,  R_BACnet_Ser_Network};
    int next = p.Place(R_BACnet_Type, First_Row);
    // Position 1 means MS/TP. Position 0 and -1 both give the IP rows.
    const bool serial = Selected(v, BACnet_Type) == 1;
    for (TRow r : serial ? ip : mstp) p.Hide({r});
    // MS/TP puts the description-limit row at First_Row + 9 * Row_Step (type row plus eight serial
    // rows); IP puts it at First_Row + 7 * Row_Step.
    next = Flow_All(p, serial ? mstp : ip, next);
    // In MS/TP mode the hidden IP rows keep their last enabled state.
    if (!serial) Enable_Address_Rows(p, ip, v);
    p.Place(R_BACnet_Desc_Chars_Limit, next);
}

// The address rows as KT304; version 3 adds the user and the security level, whose level adds
// the authority rows and then the privacy rows.
void RePosition_SNMP(const TParGen_Values& v, TPanel panel, TParGen_Layout& layout) {
    TPanel_Refresh p(layout, panel);
    const std::vector<TRow> fixed = {R_SNMP_IP,           R_SNMP_SM,      R_SNMP_GAT,
                                     R_SNMP_Station_Name, R_SNMP_Contact, R_SNMP_Location,
                                     R_SNMP_V1,           R_SNMP_V2,      R_SNMP_V3};
    // The nine fixed rows end at First_Row + 9 * Row_Step, where the version 3 rows begin.
    int next = Flow_All(p, fixed, First_Row);
    Enable_Address_Rows(p, fixed, v);
    const bool v3 = Checked(v, SNMP_V3);
    // A level of -1 when version 3 is off means a stored security level can show no authentication
    // or privacy rows.
    const int level = v3 ? Selected(v, SNMP_Security_Level) : -1;
    if (v3)
        next = p.Flow({R_SNMP_V3_User, R_SNMP_Security_Level}, next);
    else
        p.Hide({R_SNMP_V3_User, R_SNMP_Security_Level});
    // Example: version 3 with level 2 flows user, level, authentication password and mode, then
    // privacy password and mode, six rows below the fixed ones.
    if (level == 1 || level == 2)
        next = p.Flow({R_SNMP_Auth_Pass, R_SNMP_Auth_Mode}, next);
    else
        p.Hide({R_SNMP_Auth_Pass, R_SNMP_Auth_Mode});
    if (level == 2)
        p.Flow({R_SNMP_Priv_Pass, R_SNMP_Priv_Mode}, next);
    else
        p.Hide({R_SNMP_Priv_Pass, R_SNMP_Priv_Mode});
}

// The refresh of a protocol panel by the variant's rule.
struct TRefresh_Rule {
    // Compared with the variant's refresh field to pick the function.
    quillon::TPanel_Refresh rule;
    // Places the protocol panel's rows and sets its height; called with the panel from
    // Protocol_Panel.
    void (*refresh)(const TParGen_Values&, TPanel, TParGen_Layout&);
};
// RePosition_Objects calls every entry whose rule matches, so a rule listed twice would refresh
// the panel twice; Own has no entry here.
constexpr TRefresh_Rule Refresh_Rules[] = {
    {quillon::TPanel_Refresh::Height_Only, RePosition_Height_Only},
    {quillon::TPanel_Refresh::Address_Rows, RePosition_Address_Rows},
    {quillon::TPanel_Refresh::BACnet, RePosition_BACnet},
    {quillon::TPanel_Refresh::SNMP, RePosition_SNMP},
};

// These are all the parameters the RePosition_Objects_KT313 path reads through Checked or
// Selected.
constexpr TPar Triggers[] = {Select_Device,      WiFi_Type,          WiFi_Secure_Type,   MQTT_WillFlag,
                             TLS_Enable,         TLS_En_Server_Auth, TLS_En_Client_Auth, Eth_Conn_DHCP_Cable,
                             Eth_Conn_DHCP_WiFi, WiFi_EN_DHCP};

// Each chain runs through the byte boxes from its first to its last parameter; parameters
// between them that are no byte (the gateway check boxes) are skipped.
struct TOctet_Chain {
    // First byte parameter of the chain, inclusive.
    TPar first;
    // Last byte parameter of the chain, inclusive.
    TPar last;
};
// One chain per panel's run of address rows. Octet_Successor uses the first chain whose range
// holds the parameter.
constexpr TOctet_Chain Octet_Chains[] = {
    {OPC_UA_Client_IP1, OPC_UA_Client_GAT4},
    {Eth_Conn_Primary_DNS1, Eth_Conn_Secondary_DNS4},
    {Ethernet_IP1, Ethernet_GAT4},
    {WiFi_IP1, WiFi_GAT4},
    {WiFi_IP2_IP1, WiFi_IP2_GAT4},
    {WiFi_DHCP_First_IP1, WiFi_DHCP_SM4},
    {Modbus_TCP_IP1, Modbus_TCP_GAT4},
    {BACnet_IP1, BACnet_GAT4},
    {EtherNetIP_IP1, EtherNetIP_GAT4},
    {PROFINET_IP1, PROFINET_GAT4},
    {SNMP_IP1, SNMP_GAT4},
};

// The triggers of every variant: KT313's, and those of the BACnet and SNMP panels.
constexpr TPar Variant_Triggers[] = {Select_Device,      WiFi_Type,           WiFi_Secure_Type,
                                     MQTT_WillFlag,      TLS_Enable,          TLS_En_Server_Auth,
                                     TLS_En_Client_Auth, Eth_Conn_DHCP_Cable, Eth_Conn_DHCP_WiFi,
                                     WiFi_EN_DHCP,       BACnet_Type,         SNMP_V3,
                                     SNMP_Security_Level};

} // namespace

std::span<const TPar> Refresh_Triggers() {
    // Without a variant, the list matches Layout_For without a variant, which always takes the
    // KT313 path.
    return Triggers;
}

std::span<const TPar> Refresh_Triggers(const TVariant& variant) {
    if (variant.refresh == quillon::TPanel_Refresh::Own) return Triggers;
    // Any other rule gets the wider list, which adds BACnet_Type, SNMP_V3 and SNMP_Security_Level,
    // the values RePosition_BACnet and RePosition_SNMP read.
    return Variant_Triggers;
}

TPar Octet_Successor(TPar p) {
    // Out-of-range ids and parameters that are not bytes have no successor.
    if (p < 0 || p >= Par_Count || ParGen_Param(p).kind != TKind::Octet) return Par_Count;
    for (const TOctet_Chain& c : Octet_Chains) {
        // A byte outside this chain's range moves on to the next chain; a byte inside it decides
        // the result here.
        if (p < c.first || p > c.last) continue;
        // Non-byte parameters between two bytes are stepped over; the last byte of a chain has no
        // successor and gives Par_Count.
        for (int n = p + 1; n <= c.last; ++n)
            if (ParGen_Param(static_cast<TPar>(n)).kind == TKind::Octet) return static_cast<TPar>(n);
        return Par_Count;
    }
    return Par_Count;
}

std::span<const TParGen_Row, Row_Count> ParGen_Rows() {
    // The fixed extent lets callers index the rows by id without a size check.
    return std::span<const TParGen_Row, Row_Count>(Rows);
}

TRow Row_Of(TPar p) {
    for (const TParGen_Row& r : Rows) {
        // A row's own parameter matches first, so a gateway row is also found by its check-box
        // parameter.
        if (r.param == p) return r.id;
        if (r.octet == None) continue;
        const bool bytes = r.kind == TRow_Kind::Address || r.kind == TRow_Kind::Gateway;
        // Address and Gateway rows cover four consecutive bytes: octet, octet + 1, octet + 2 and
        // octet + 3. A Check_Input row's second parameter matches only exactly.
        if (r.octet == p || (bytes && p > r.octet && p < r.octet + 4)) return r.id;
    }
    // Row_Count means the parameter has no row.
    return Row_Count;
}

const TParGen_Row& ParGen_Row(TRow r) {
    // `r` must be a valid row id below Row_Count; nothing is checked.
    return Rows[r];
}

int Row_Bottom(TRow_Kind kind, int top) {
    switch (kind) {
    case TRow_Kind::Input:
    case TRow_Kind::Address:
        // The lower of the box bottom and the label bottom, so a tall label still counts.
        return std::max(top + Input_Dy + Input_Height, top + Label_Height);
    case TRow_Kind::Check:
        return top + Check_Height;
    case TRow_Kind::Gateway:
        // The gateway byte boxes sit Gateway_Octet_Dy below the row top, beside the check box.
        return std::max(top + Check_Height, top + Gateway_Octet_Dy + Input_Height);
    case TRow_Kind::Title:
        return top + Label_Height;
    case TRow_Kind::Check_Input:
        return std::max(top + Check_Height, top + Input_Dy + Input_Height);
    }
    // Reached only by a kind outside the enumerators.
    return top;
}

void RePosition_Objects_KT313(const TParGen_Values& v, int protocolSides, TParGen_Layout& layout) {
    // Each panel is refreshed in turn, and device type state is applied after all the rows are
    // placed.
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
    // Runs last, so panels outside Panel_Order_KT313 end hidden and at their minimum height.
    Hide_Other_Panels(Panel_Order_KT313(), layout);
}

void RePosition_Objects(const TVariant& variant, const TParGen_Values& v, int protocolSides,
                        TParGen_Layout& layout) {
    // The Own rule takes the full fixed sequence and nothing below runs.
    if (variant.refresh == quillon::TPanel_Refresh::Own) {
        RePosition_Objects_KT313(v, protocolSides, layout);
        return;
    }
    // Otherwise the shared panels refreshed are the Ethernet connection, the OPC UA client and
    // NTP.
    RePosition_Object_Ethernet_Connection(v, layout);
    RePosition_Cable_Addresses(v, layout, TPanel::OPC_UA_Client, {R_OPC_IP, R_OPC_SM, R_OPC_GAT});
    // A variant with no protocol panel, or with a rule that has no entry, gets no protocol
    // refresh.
    if (const std::optional<TPanel> panel = Protocol_Panel(variant))
        for (const TRefresh_Rule& r : Refresh_Rules)
            if (r.rule == variant.refresh) r.refresh(v, *panel, layout);
    RePosition_Object_NTP(layout);
    // Panels outside the variant's order end hidden, so values of panels the variant lacks never
    // shape the layout.
    Hide_Other_Panels(Panel_Order(variant), layout);
}

TParGen_Layout Layout_For(const TParGen_Values& v, int protocolSides) {
    // Starts from a default-constructed layout, so any row field no refresh writes keeps its
    // default.
    TParGen_Layout layout;
    RePosition_Objects_KT313(v, protocolSides, layout);
    return layout;
}

TParGen_Layout Layout_For(const TParGen_Values& v, int protocolSides, const TVariant& variant) {
    // The same fresh start, laid out by the variant's own rule.
    TParGen_Layout layout;
    RePosition_Objects(variant, v, protocolSides, layout);
    return layout;
}

} // namespace quillon::pargen
