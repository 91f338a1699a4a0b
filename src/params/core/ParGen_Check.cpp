#include "params/core/ParGen_Check.h"

#include "lang/core/Text_Table.h"
#include "params/core/ParGen_Layout.h"
#include "shell/core/Convert.h"
#include "shell/core/Text_Helpers.h"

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

TMessage TCheck_Failure::As_Message() const {
    if (heading.Is_Empty()) return failure.Detail_Message();
    TMessage m = heading;
    m.Add_Literal(QStringLiteral("\n"));
    m.parts += failure.Detail_Message().parts;
    return m;
}

std::optional<TCheck_Failure> Controllo_Dati(const TParGen_Values& v, int protocolSides,
                                             const TBuild_Refusal& buildRefusal) {
    const TParGen_Layout layout = Layout_For(v, protocolSides);
    for (const TCheck& c : Checks) {
        if (!Applies(c.when, v, layout)) continue;
        for (int i = 0; i < c.count; ++i) {
            const TPar p = static_cast<TPar>(c.first + i);
            if (!Int_In_Range(v[p], c.low, c.high)) return TCheck_Failure{p, {TMessage(c.firstText + i)}, {}};
        }
    }
    for (const TOptional_Number& n : Optional_Numbers) {
        if (v[n.param].trimmed().isEmpty() || Int_In_Range(v[n.param], n.low, n.high)) continue;
        const TMessage problem(Txt_Optional_Number,
                               {TText_Arg::Entry(ParGen_Params()[n.param].labelText), QString::number(n.def),
                                QString::number(n.low), QString::number(n.high)});
        return TCheck_Failure{n.param, {problem}, {}};
    }
    // A box limits what is typed; a longer stored value is shown whole and refused here.
    for (const TParGen_Param& p : ParGen_Params()) {
        if (p.maxLength <= 0 || v[p.id].size() <= p.maxLength) continue;
        const TMessage problem(
            Txt_Value_Too_Long,
            {TText_Arg::Entry(p.labelText), QString::number(v[p.id].size()), QString::number(p.maxLength)});
        return TCheck_Failure{p.id, {problem}, {}};
    }
    return buildRefusal ? buildRefusal(v) : std::nullopt;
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
