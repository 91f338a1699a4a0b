#include "params/core/ParGen_Check.h"

#include "lang/core/Text_Table.h"
#include "params/core/ParGen_Layout.h"
#include "shell/core/Convert.h"
#include "shell/core/Text_Helpers.h"
#include "variants/core/Variant.h"

#include <QRegularExpression>

namespace quillon::pargen {

namespace {

// When a group of values is checked.
enum class TWhen {
    Always,
    DNS,          // "Enable DNS" checked
    OPC_Gateway,  // OPC UA client gateway checked
    ETH_Gateway,  // Ethernet gateway checked
    Station_Set1, // station mode, first address set shown and enabled
    Station_Gat1, // ... and its gateway checked
    Station_Set2, // station mode, second address set shown and enabled
    Station_Gat2, // ... and its gateway checked
    Access_Point, // access-point mode
    AP_Gateway,   // access-point mode with the gateway checked
    AP_DHCP,      // access-point mode with its DHCP server enabled
};

// `count` consecutive values from `first`, each an integer from `low` to `high`; value i
// fails with text `firstText` + i.
struct TCheck {
    TWhen when;
    TPar first;
    int count;
    int firstText;
    int low;
    int high;
};

constexpr int Byte_Max = 255;
constexpr TPar None_Par = Par_Count;

// clang-format off
constexpr TCheck Checks[] = {
    {TWhen::DNS,          Eth_Conn_Primary_DNS1,   4, 3412, 0, Byte_Max},
    {TWhen::DNS,          Eth_Conn_Secondary_DNS1, 4, 3416, 0, Byte_Max},
    {TWhen::Always,       OPC_UA_Client_IP1,       4, 806,  0, Byte_Max},
    {TWhen::Always,       OPC_UA_Client_SM1,       4, 810,  0, Byte_Max},
    {TWhen::OPC_Gateway,  OPC_UA_Client_GAT1,      4, 814,  0, Byte_Max},
    {TWhen::Always,       Ethernet_IP1,            4, 881,  0, Byte_Max},
    {TWhen::Always,       Ethernet_SM1,            4, 885,  0, Byte_Max},
    {TWhen::ETH_Gateway,  Ethernet_GAT1,           4, 889,  0, Byte_Max},
    {TWhen::Station_Set1, WiFi_IP1,                4, 3441, 0, Byte_Max},
    {TWhen::Station_Set1, WiFi_SM1,                4, 3445, 0, Byte_Max},
    {TWhen::Station_Gat1, WiFi_GAT1,               4, 3449, 0, Byte_Max},
    {TWhen::Station_Set2, WiFi_IP2_IP1,            4, 3453, 0, Byte_Max},
    {TWhen::Station_Set2, WiFi_IP2_SM1,            4, 3457, 0, Byte_Max},
    {TWhen::Station_Gat2, WiFi_IP2_GAT1,           4, 3461, 0, Byte_Max},
    {TWhen::Access_Point, WiFi_IP1,                4, 3420, 0, Byte_Max},
    {TWhen::Access_Point, WiFi_SM1,                4, 3424, 0, Byte_Max},
    {TWhen::AP_Gateway,   WiFi_GAT1,               4, 3428, 0, Byte_Max},
    {TWhen::AP_DHCP,      WiFi_DHCP_First_IP1,     4, 3432, 0, Byte_Max},
    {TWhen::AP_DHCP,      WiFi_DHCP_SM1,           4, 3436, 0, Byte_Max},
    {TWhen::AP_DHCP,      WiFi_Lease_Time,         1, 3440, 1, 99999999},
    {TWhen::Always,       NTP_Poll_Time,           1, 925,  0, 10000000},
};
// clang-format on

// Numbers the device takes as they are typed: empty keeps the device's default, anything else
// must be a whole number in range (the image would otherwise carry a value nobody chose).
struct TOptional_Number {
    TPar param;
    int def;
    int low;
    int high;
};
constexpr TOptional_Number Optional_Numbers[] = {
    {MQTT_Server_Port, 1883, 1, 65535},
    {MQTT_Keep_Alive, 0, 0, 65535},
};
constexpr int Txt_Optional_Number = 3588; // %1 field, %2 default, %3 and %4 the range

// The protocol panels of the other variants. A value is checked while its row is shown (the
// BACnet type and the SNMP security level choose rows), and, with a `gate`, while that check
// box is checked.
struct TProtocol_Check {
    TPar first;
    int count; // 4 for the bytes of an address
    int low;
    int high;
    TPar gate;
};

// The gateway's exchange memory holds 1500 bytes per direction; the protocols hold less.
constexpr int Port_Max = 65535;
constexpr int Profinet_Data_Max = 1440;  // IO data of one PROFINET frame
constexpr int Profibus_Data_Max = 244;   // DP data per direction
constexpr int EtherNetIP_Data_Max = 505; // a standard connection less sequence count and run/idle header
constexpr int Exchange_Memory = 1500;    // the gateway's array per direction
constexpr int BACnet_Instance_Max = 4194302;

// clang-format off
constexpr TProtocol_Check Protocol_Checks[] = {
    {Modbus_Device_ID,           1, 1, 247,                 None_Par},
    {Modbus_TCP_IP1,             4, 0, Byte_Max,            None_Par},
    {Modbus_TCP_SM1,             4, 0, Byte_Max,            None_Par},
    {Modbus_TCP_GAT1,            4, 0, Byte_Max,            Modbus_TCP_EN_GAT},
    {Modbus_TCP_Port,            1, 1, Port_Max,            None_Par},
    {BACnet_IP1,                 4, 0, Byte_Max,            None_Par},
    {BACnet_SM1,                 4, 0, Byte_Max,            None_Par},
    {BACnet_GAT1,                4, 0, Byte_Max,            BACnet_EN_GAT},
    {BACnet_Port,                1, 1, Port_Max,            None_Par},
    {BACnet_DEV_IDE,             1, 0, BACnet_Instance_Max, None_Par},
    {BACnet_Ser_MAC,             1, 0, 127,                 None_Par},
    {BACnet_Ser_Max_Master,      1, 1, 127,                 None_Par},
    {BACnet_Ser_Max_Info_Frames, 1, 1, 255,                 None_Par},
    {BACnet_Ser_DEV_IDE,         1, 0, BACnet_Instance_Max, None_Par},
    {BACnet_Ser_Network,         1, 0, 65534,               None_Par},
    {CANopen_Device_ID,          1, 1, 127,                 None_Par},
    {CANopen_Network_Start_Delay,1, 0, 255,                 CANopen_Network_Start},
    {CANopen_SDO_Timeout,        1, 1, 255,                 None_Par},
    {DeviceNet_Device_ID,        1, 0, 63,                  None_Par},
    {DeviceNet_NB_IN,            1, 1, Exchange_Memory,     None_Par},
    {DeviceNet_NB_OUT,           1, 1, Exchange_Memory,     None_Par},
    {DMX_Num_Channels,           1, 1, 512,                 None_Par},
    {EtherNetIP_IP1,             4, 0, Byte_Max,            None_Par},
    {EtherNetIP_SM1,             4, 0, Byte_Max,            None_Par},
    {EtherNetIP_GAT1,            4, 0, Byte_Max,            EtherNetIP_EN_GAT},
    {EtherNetIP_Diag_Port,       1, 1, Port_Max,            None_Par},
    {EtherNetIP_NB_IN,           1, 1, EtherNetIP_Data_Max, None_Par},
    {EtherNetIP_NB_OUT,          1, 1, EtherNetIP_Data_Max, None_Par},
    {J1939_Timeout,              1, 0, 65535,               None_Par},
    {J1939_Device_ID,            1, 0, 253,                 None_Par},
    {KNX_Device_ID,              1, 1, 255,                 None_Par},
    {NMEA_Timeout,               1, 0, 65535,               None_Par},
    {PROFINET_IP1,               4, 0, Byte_Max,            None_Par},
    {PROFINET_SM1,               4, 0, Byte_Max,            None_Par},
    {PROFINET_GAT1,              4, 0, Byte_Max,            PROFINET_EN_GAT},
    {PROFINET_DIAG,              1, 1, Port_Max,            PROFINET_EN_DIAG},
    {PROFINET_Port,              1, 1, Port_Max,            None_Par},
    {PROFINET_NB_IN,             1, 1, Profinet_Data_Max,   None_Par},
    {PROFINET_NB_OUT,            1, 1, Profinet_Data_Max,   None_Par},
    {SNMP_IP1,                   4, 0, Byte_Max,            None_Par},
    {SNMP_SM1,                   4, 0, Byte_Max,            None_Par},
    {SNMP_GAT1,                  4, 0, Byte_Max,            SNMP_EN_GAT},
    {PROFIBUS_Device_ID,         1, 1, 125,                 None_Par},
    {PROFIBUS_NB_IN,             1, 0, Profibus_Data_Max,   None_Par},
    {PROFIBUS_NB_OUT,            1, 0, Profibus_Data_Max,   None_Par},
};
// clang-format on
static_assert(Profinet_Data_Max <= Exchange_Memory && EtherNetIP_Data_Max <= Exchange_Memory);

// Texts that own lengths are counted in: the SNMP version 3 user and pass phrases.
struct TLength_Check {
    TPar param;
    int low;
    int high;
};
constexpr TLength_Check Length_Checks[] = {
    {SNMP_V3_User, 1, 32},
    {SNMP_Auth_Pass, 8, 64},
    {SNMP_Priv_Pass, 8, 64},
};

// The field a protocol message names: the panel's caption and the row's label.
TMessage Protocol_Message(int text, TPar p, QList<TText_Arg> more) {
    const TParGen_Param& param = ParGen_Param(p);
    const TParGen_Row& row = ParGen_Row(Row_Of(p));
    int label = param.labelText;
    if (row.kind == TRow_Kind::Gateway || row.kind == TRow_Kind::Check_Input)
        label = ParGen_Param(row.param).labelText; // the row's check box names it
    QList<TText_Arg> args{TText_Arg::Entry(ParGen_Panel(param.panel).captionText), TText_Arg::Entry(label)};
    args += more;
    return TMessage(text, args);
}

bool Row_Shown(const TParGen_Layout& layout, TPar p) {
    const TRow r = Row_Of(p);
    return r != Row_Count && layout.Row(r).visible;
}

std::optional<TCheck_Failure> Check_Protocol_Panel(const TParGen_Values& v, const TParGen_Layout& layout) {
    for (const TProtocol_Check& c : Protocol_Checks) {
        if (!Row_Shown(layout, c.first) || (c.gate != None_Par && !Checked(v, c.gate))) continue;
        for (int i = 0; i < c.count; ++i) {
            const TPar p = static_cast<TPar>(c.first + i);
            if (Int_In_Range(v[p], c.low, c.high)) continue;
            const TMessage m = c.count == 4
                                   ? Protocol_Message(Txt_Byte_Range, p, {QString::number(i + 1)})
                                   : Protocol_Message(Txt_Number_Range, p,
                                                      {QString::number(c.low), QString::number(c.high)});
            return TCheck_Failure{p, {m}, {}};
        }
    }
    if (Row_Shown(layout, BACnet_Ser_MAC) && Int_In_Range(v[BACnet_Ser_Max_Master], 1, 127) &&
        Str_To_Int_Def(v[BACnet_Ser_MAC], 0) > Str_To_Int_Def(v[BACnet_Ser_Max_Master], 0))
        return TCheck_Failure{
            BACnet_Ser_MAC,
            {Protocol_Message(Txt_Not_Above, BACnet_Ser_MAC,
                              {TText_Arg::Entry(ParGen_Param(BACnet_Ser_Max_Master).labelText)})},
            {}};
    if (Row_Shown(layout, PROFINET_NAME_STA) && !Is_Station_Name(v[PROFINET_NAME_STA]))
        return TCheck_Failure{
            PROFINET_NAME_STA, {Protocol_Message(Txt_Station_Name, PROFINET_NAME_STA, {})}, {}};
    if (Row_Shown(layout, SNMP_V1) && !Checked(v, SNMP_V1) && !Checked(v, SNMP_V2) && !Checked(v, SNMP_V3))
        return TCheck_Failure{SNMP_V1, {Protocol_Message(Txt_No_Version, SNMP_V1, {})}, {}};
    for (const TLength_Check& c : Length_Checks) {
        const qsizetype n = v[c.param].size();
        if (!Row_Shown(layout, c.param) || (n >= c.low && n <= c.high)) continue;
        return TCheck_Failure{
            c.param,
            {Protocol_Message(Txt_Length_Range, c.param, {QString::number(c.low), QString::number(c.high)})},
            {}};
    }
    return std::nullopt;
}

bool Applies(TWhen when, const TParGen_Values& v, const TParGen_Layout& layout) {
    const bool station = Selected(v, WiFi_Type) != 0;
    // In station mode a set is checked when its first byte box is shown and enabled.
    const auto shown = [&](TRow r) { return station && layout.Row(r).visible && layout.Row(r).enabled; };
    switch (when) {
    case TWhen::Always:
        return true;
    case TWhen::DNS:
        return Checked(v, Eth_Conn_Enable_DNS);
    case TWhen::OPC_Gateway:
        return Checked(v, OPC_UA_Client_EN_GAT);
    case TWhen::ETH_Gateway:
        return Checked(v, Ethernet_EN_GAT);
    case TWhen::Station_Set1:
        return shown(R_WiFi_IP1_IP);
    case TWhen::Station_Gat1:
        return shown(R_WiFi_IP1_IP) && Checked(v, WiFi_EN_Gateway);
    case TWhen::Station_Set2:
        return shown(R_WiFi_IP2_IP);
    case TWhen::Station_Gat2:
        return shown(R_WiFi_IP2_IP) && Checked(v, WiFi_IP2_EN_Gateway);
    case TWhen::Access_Point:
        return !station;
    case TWhen::AP_Gateway:
        return !station && Checked(v, WiFi_EN_Gateway);
    case TWhen::AP_DHCP:
        return !station && Checked(v, WiFi_EN_DHCP);
    }
    return false;
}

} // namespace

bool Is_Station_Name(const QString& name) {
    constexpr int Name_Max = 15;
    constexpr int Label_Max = 63;
    if (name.isEmpty() || name.size() > Name_Max) return false;
    const QString lower = name.toLower();
    const QStringList labels = lower.split(QLatin1Char('.'));
    bool allNumbers = labels.size() == 4;
    for (const QString& label : labels) {
        if (label.isEmpty() || label.size() > Label_Max) return false;
        if (label.front() == QLatin1Char('-') || label.back() == QLatin1Char('-')) return false;
        for (const QChar c : label) {
            const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-');
            if (!ok) return false;
            if (!c.isDigit()) allNumbers = false;
        }
    }
    if (allNumbers) return false; // reads as an IPv4 address
    // "port-NNN" and "port-NNN-NNNNN" name the ports of a device.
    static const QRegularExpression port(QStringLiteral("^port-[0-9]{3}(-[0-9]{5})?$"));
    return !port.match(labels.front()).hasMatch();
}

TMessage TCheck_Failure::As_Message() const {
    if (heading.Is_Empty()) return failure.Detail_Message();
    TMessage m = heading;
    m.Add_Literal(QStringLiteral("\n"));
    m.parts += failure.Detail_Message().parts;
    return m;
}

std::optional<TCheck_Failure> Controllo_Dati(const TParGen_Values& v, int protocolSides,
                                             const TBuild_Refusal& buildRefusal) {
    return Controllo_Dati(v, protocolSides, Current_Variant(), buildRefusal);
}

std::optional<TCheck_Failure> Controllo_Dati(const TParGen_Values& v, int protocolSides,
                                             const TVariant& variant, const TBuild_Refusal& buildRefusal) {
    // Only the panels the variant shows are checked: what the window cannot show, the user
    // could not mend.
    const TParGen_Layout layout = Layout_For(v, protocolSides, variant);
    const auto shown = [&](TPar p) { return Shown(variant, ParGen_Param(p).panel); };
    for (const TCheck& c : Checks) {
        if (!shown(c.first) || !Applies(c.when, v, layout)) continue;
        for (int i = 0; i < c.count; ++i) {
            const TPar p = static_cast<TPar>(c.first + i);
            if (!Int_In_Range(v[p], c.low, c.high)) return TCheck_Failure{p, {TMessage(c.firstText + i)}, {}};
        }
    }
    if (auto failure = Check_Protocol_Panel(v, layout)) return failure;
    for (const TOptional_Number& n : Optional_Numbers) {
        if (!shown(n.param) || v[n.param].trimmed().isEmpty() || Int_In_Range(v[n.param], n.low, n.high))
            continue;
        const TMessage problem(Txt_Optional_Number,
                               {TText_Arg::Entry(ParGen_Params()[n.param].labelText), QString::number(n.def),
                                QString::number(n.low), QString::number(n.high)});
        return TCheck_Failure{n.param, {problem}, {}};
    }
    // A box limits what is typed; a longer stored value is shown whole and refused here.
    for (const TParGen_Param& p : ParGen_Params()) {
        if (p.maxLength <= 0 || v[p.id].size() <= p.maxLength || !shown(p.id)) continue;
        const TMessage problem(
            Txt_Value_Too_Long,
            {TText_Arg::Entry(p.labelText), QString::number(v[p.id].size()), QString::number(p.maxLength)});
        return TCheck_Failure{p.id, {problem}, {}};
    }
    // The image build refuses only where this program builds the variant's image.
    return buildRefusal && variant.imageCompiler ? buildRefusal(v) : std::nullopt;
}

std::optional<TCheck_Failure> Controllo_Dati(const TParGen_Values& v, const TBuild_Refusal& buildRefusal) {
    QString name1;
    QString name2;
    return Controllo_Dati(v, Get_Protocol_Names(name1, name2), buildRefusal);
}

TFile_Check Check_ParGen_File(const QString& path, const TBuild_Refusal& buildRefusal) {
    TFile_Check result;
    const TParGen_Load loaded = Load_ParGen(path);
    if (loaded.status == TLoad_Status::Unreadable) {
        result.result = loaded.ioError ? TFile_Check::Io_Error : TFile_Check::Unreadable;
        result.message.Add_Literal(loaded.error);
        return result;
    }
    if (const auto failure = Controllo_Dati(loaded.values, buildRefusal)) {
        result.result = TFile_Check::Failed;
        result.message = failure->As_Message();
    }
    return result;
}

} // namespace quillon::pargen
