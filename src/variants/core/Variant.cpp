/*
 * Holds the constant table of product variants and the lookups over it. Each entry points into the
 * static step and panel arrays defined above it, so every pointer or reference a lookup returns
 * stays valid for the whole run. Build_Variant resolves QUILLON_VARIANT once. Select_Variant can
 * replace it for the run by setting the file-scope Chosen, which Current_Variant reads first.
 * TVariant_Text turns the current variant's code and descriptions into QString references that are
 * built once for all entries and picked on every read, so the identity the windows show follows
 * the variant chosen at start.
 */
#include "variants/core/Variant.h"

#include "lang/core/Text_Table.h"

#include <array>

#ifndef QUILLON_VARIANT
#error "QUILLON_VARIANT names the variant of the build"
#endif

namespace quillon {

namespace {

using E = TStep_Editor;

// Steps every variant shares: the parameter window and the OPC UA client side. The parameter
// window arranges the panels of every variant.
constexpr TVariant_Step Prm_Gen{"Btn_Prm_Gen", 20, 24, "Set Communication", "ParGen.xml", E::Par_Gen, true};
// Holds the same field values as Prm_Gen; only Steps_KT313 uses it.
constexpr TVariant_Step Prm_Gen_Own{"Btn_Prm_Gen", 20,         24,  "Set Communication",
                                    "ParGen.xml",  E::Par_Gen, true};
constexpr TVariant_Step OPC_UA{
    "Btn_OPC_UA_Client_Access", 21,  25, "OPC UA Client Access", "OPC_UA_Client.xml",
    E::OPC_UA_Client_Access,    true};
// The shared update step has available false, so the program offers no editor for it. Every
// variant except KT313 lists this one.
constexpr TVariant_Step Update{"Btn_CreateBin",  17,   26, "Update Device UDP", nullptr,
                               E::Update_Device, false};
// Differs from Update only in available being true; it pairs with KT313, the one entry whose
// imageCompiler is true.
constexpr TVariant_Step Update_Own{"Btn_CreateBin",  17,  26, "Update Device UDP", nullptr,
                                   E::Update_Device, true};

// The steps of the protocol sides. The frame editors of CAN, J1939 and NMEA 2000 share their
// buttons: a variant has only one of the three.
constexpr TVariant_Step BACnet_Access{
    "Btn_BACnet_SetAccess", 28, 29, "Set BACnet Access", "BACnet_Slave_SetAccess.xml", E::BACnet_SetAccess};
// Initializers that stop before the last field leave available value-initialized to false. Here
// that means BACnet_Access, BACnet_EDE, SDO_Client, SDO_Server, EDS, SNMP_Trap, SNMP_MIB, PROFINET
// and PROFIBUS.
constexpr TVariant_Step BACnet_EDE{"Btn_BACnet_EDE_File", 30,      31,
                                   "BACnet EDE File",     nullptr, E::BACnet_EDE_File};
constexpr TVariant_Step CAN_Rec{"Btn_CAN_Rec_Frame", 32,  33, "Receive Frames", "CAN_Rec_Frames.xml",
                                E::CAN_Rec_Frames,   true};
constexpr TVariant_Step CAN_Send{"Btn_CAN_Send_Frame", 34,  35, "Send Frames", "CAN_Send_Frames.xml",
                                 E::CAN_Send_Frames,   true};
// Reuses the CAN button names and text indices with another file and editor. This works because no
// steps array holds both sets, so Find_Step stays unambiguous within a variant.
constexpr TVariant_Step J1939_Rec{"Btn_CAN_Rec_Frame", 32,  33, "Receive Frames", "J1939_Rec_Frames.xml",
                                  E::J1939_Rec_Frames, true};
constexpr TVariant_Step J1939_Send{"Btn_CAN_Send_Frame", 34,  35, "Send Frames", "J1939_Send_Frames.xml",
                                   E::J1939_Send_Frames, true};
constexpr TVariant_Step NMEA_Rec{"Btn_CAN_Rec_Frame", 32,  33, "Receive Frames", "NMEA_Rec_Frames.xml",
                                 E::NMEA_Rec_Frames,  true};
constexpr TVariant_Step NMEA_Send{"Btn_CAN_Send_Frame", 34,  35, "Send Frames", "NMEA_Send_Frames.xml",
                                  E::NMEA_Send_Frames,  true};
constexpr TVariant_Step PDO{"Btn_PDO_CANopen", 36,  37, "Set PDO Access", "PDO_CANopen.xml",
                            E::PDO_CANopen,    true};
constexpr TVariant_Step SDO_Client{
    "Btn_SDO_Client_CANopen", 38, 39, "Set SDO Client", "SDO_Client_CANopen.xml", E::SDO_Client_CANopen};
constexpr TVariant_Step SDO_Server{
    "Btn_SDO_Server_CANopen", 40, 41, "Set SDO Server", "SDO_Server_CANopen.xml", E::SDO_Server_CANopen};
constexpr TVariant_Step EDS{"Btn_CANopen_EDS", 42, 43, "EDS File", nullptr, E::CANopen_EDS};
constexpr TVariant_Step DMX{"Btn_DMX_Default", 44,  45, "DMX Default Value", "DMX_Default_Values.xml",
                            E::DMX_Default,    true};
constexpr TVariant_Step SNMP_Trap{"Btn_SNMP_Trap", 46, 47, "Set SNMP Access", "SNMP_Trap.xml", E::SNMP_Trap};
constexpr TVariant_Step SNMP_MIB{"Btn_SNMP_MIB", 52, 53, "SNMP MIB", nullptr, E::SNMP_MIB};
constexpr TVariant_Step KNX{"Btn_KNX_Access", 48, 49, "KNX Access", "KNX_SetAccess.xml", E::KNX_Access, true};
constexpr TVariant_Step MQTT{"Btn_MQTT_Set_Topic", 54,  55, "MQTT Set Topic", "MQTT_Set_Topic.xml",
                             E::MQTT_Set_Topic,    true};
constexpr TVariant_Step PROFINET{"Btn_PROFINET_XML", 50, 51, "PROFINET XML", nullptr, E::PROFINET_XML};
constexpr TVariant_Step PROFIBUS{"Btn_PROFIBUS_GSD", 56, 57, "PROFIBUS GSD", nullptr, E::PROFIBUS_GSD};

// Every steps array starts with a parameter step and OPC_UA and ends with an update step.
// Steps_Plain is the list for KT302, KT303, KT304, KT308 and KT310, which have no protocol step of
// their own.
constexpr TVariant_Step Steps_Plain[] = {Prm_Gen, OPC_UA, Update};
constexpr TVariant_Step Steps_KT301[] = {Prm_Gen, OPC_UA, PROFIBUS, Update};
constexpr TVariant_Step Steps_KT305[] = {Prm_Gen, OPC_UA, BACnet_Access, BACnet_EDE, Update};
constexpr TVariant_Step Steps_KT306[] = {Prm_Gen, OPC_UA, CAN_Rec, CAN_Send, Update};
constexpr TVariant_Step Steps_KT307[] = {Prm_Gen, OPC_UA, PDO, SDO_Client, SDO_Server, EDS, Update};
constexpr TVariant_Step Steps_KT309[] = {Prm_Gen, OPC_UA, DMX, Update};
constexpr TVariant_Step Steps_KT311[] = {Prm_Gen, OPC_UA, J1939_Rec, J1939_Send, Update};
constexpr TVariant_Step Steps_KT312[] = {Prm_Gen, OPC_UA, KNX, Update};
// Only this list uses the Own versions of the first and last step, which makes its update step
// available.
constexpr TVariant_Step Steps_KT313[] = {Prm_Gen_Own, OPC_UA, MQTT, Update_Own};
constexpr TVariant_Step Steps_KT314[] = {Prm_Gen, OPC_UA, NMEA_Rec, NMEA_Send, Update};
constexpr TVariant_Step Steps_KT315[] = {Prm_Gen, OPC_UA, PROFINET, Update};
constexpr TVariant_Step Steps_KT316[] = {Prm_Gen, OPC_UA, SNMP_Trap, SNMP_MIB, Update};

// Panels of the parameter window: the variant with panels of its own lists them all; every
// other variant shows four, its protocol's third.
constexpr const char* Panels_KT313[] = {"CP_Select_Device", "CP_Ethernet_Connection",
                                        "CP_OPC_UA_Client", "CP_MQTT",
                                        "CP_Ethernet",      "CP_TLS",
                                        "CP_NTP",           "CP_WiFi2",
                                        "CP_GSM_GPRS"};
// Expands to a four-entry array with the protocol panel at index 2. The Variants entries read it
// back as PanelsXXX[2] for protocolPanel, so moving the panel argument changes that field too.
#define QUILLON_PANELS(name, panel)                                                                          \
    constexpr const char* name[] = {"CP_Ethernet_Connection", "CP_OPC_UA_Client", panel, "CP_NTP"};
QUILLON_PANELS(Panels_KT301, "CP_PROFIBUS")
QUILLON_PANELS(Panels_KT302, "CP_Serial")
QUILLON_PANELS(Panels_KT303, "CP_Modbus_Slave")
QUILLON_PANELS(Panels_KT304, "CP_Modbus_TCP_Slave")
QUILLON_PANELS(Panels_KT305, "CP_BACnet_Slave")
QUILLON_PANELS(Panels_KT306, "CP_CAN")
QUILLON_PANELS(Panels_KT307, "CP_CANopen")
QUILLON_PANELS(Panels_KT308, "CP_DeviceNet_Slave")
QUILLON_PANELS(Panels_KT309, "CP_DMX")
QUILLON_PANELS(Panels_KT310, "CP_EtherNetIP")
QUILLON_PANELS(Panels_KT311, "CP_J1939")
QUILLON_PANELS(Panels_KT312, "CP_KNX")
QUILLON_PANELS(Panels_KT314, "CP_NMEA2000")
QUILLON_PANELS(Panels_KT315, "CP_PROFINET")
QUILLON_PANELS(Panels_KT316, "CP_SNMP_Agent")
#undef QUILLON_PANELS

using R = TPanel_Refresh;
// The side name that every entry except KT313 shares.
const char* const OPC = "OPC UA Client";

// The entries are in code order, KT301 to KT316, and Variant_Codes lists them in this order. KT313
// sits at index 12, which Build_Variant uses as its fallback. The number after the protocol panel
// is a text table index for the panel caption.
const TVariant Variants[] = {
    {"KT301",
     "OPC UA Client / PROFIBUS Slave - Converter",
     {OPC, "PROFIBUS"},
     Panels_KT301[2],
     797,
     R::Height_Only,
     Panels_KT301,
     Steps_KT301,
     false},
    {"KT302",
     "OPC UA Client / Serial - Converter",
     {OPC, "Serial"},
     Panels_KT302[2],
     424,
     R::Height_Only,
     Panels_KT302,
     Steps_Plain,
     false},
    {"KT303",
     "OPC UA Client / Modbus Slave - Converter",
     {OPC, "Modbus Slave"},
     Panels_KT303[2],
     433,
     R::Height_Only,
     Panels_KT303,
     Steps_Plain,
     false},
    {"KT304",
     "OPC UA Client / Modbus TCP Slave - Converter",
     {OPC, "Modbus TCP Slave"},
     Panels_KT304[2],
     446,
     R::Address_Rows,
     Panels_KT304,
     Steps_Plain,
     false},
    {"KT305",
     "OPC UA Client / BACnet Slave - Converter",
     {OPC, "BACnet Slave"},
     Panels_KT305[2],
     465,
     R::BACnet,
     Panels_KT305,
     Steps_KT305,
     false},
    {"KT306",
     "OPC UA Client / CAN - Converter",
     {OPC, "CAN"},
     Panels_KT306[2],
     508,
     R::Height_Only,
     Panels_KT306,
     Steps_KT306,
     false},
    {"KT307",
     "OPC UA Client / CANopen - Converter",
     {OPC, "CANopen"},
     Panels_KT307[2],
     511,
     R::Height_Only,
     Panels_KT307,
     Steps_KT307,
     false},
    {"KT308",
     "OPC UA Client / DeviceNet Slave - Converter",
     {OPC, "DeviceNet Slave"},
     Panels_KT308[2],
     523,
     R::Height_Only,
     Panels_KT308,
     Steps_Plain,
     false},
    {"KT309",
     "OPC UA Client / DMX - Converter",
     {OPC, "DMX"},
     Panels_KT309[2],
     532,
     R::Height_Only,
     Panels_KT309,
     Steps_KT309,
     false},
    {"KT310",
     "OPC UA Client / EtherNet/IP - Converter",
     {OPC, "EtherNet/IP"},
     Panels_KT310[2],
     537,
     R::Address_Rows,
     Panels_KT310,
     Steps_Plain,
     false},
    {"KT311",
     "OPC UA Client / J1939 - Converter",
     {OPC, "J1939"},
     Panels_KT311[2],
     563,
     R::Height_Only,
     Panels_KT311,
     Steps_KT311,
     false},
    {"KT312",
     "OPC UA Client / KNX - Converter",
     {OPC, "KNX"},
     Panels_KT312[2],
     572,
     R::Height_Only,
     Panels_KT312,
     Steps_KT312,
     false},
    // The side names and the description are the device's own, as its firmware shows them.
    {"KT313",
     "OCP UA Client / MQTT - Converter",
     {"OCP UA Client", "MQTT"},
     "CP_MQTT",
     577,
     R::Own,
     Panels_KT313,
     Steps_KT313,
     true},
    {"KT314",
     "OPC UA Client / NMEA 2000 - Converter",
     {OPC, "NMEA 2000"},
     Panels_KT314[2],
     723,
     R::Height_Only,
     Panels_KT314,
     Steps_KT314,
     false},
    {"KT315",
     "OPC UA Client / PROFINET - Converter",
     {OPC, "PROFINET"},
     Panels_KT315[2],
     730,
     R::Address_Rows,
     Panels_KT315,
     Steps_KT315,
     false},
    {"KT316",
     "OPC UA Client / SNMP Agent - Converter",
     {OPC, "SNMP Agent"},
     Panels_KT316[2],
     758,
     R::SNMP,
     Panels_KT316,
     Steps_KT316,
     false},
};

// Stays null until Select_Variant succeeds. While it is null, Current_Variant falls back on
// Build_Variant.
const TVariant* Chosen = nullptr;

} // namespace

// Joins the fixed caption, SW_Code and the two side names with " / " and adds a trailing space.
// For KT313 the title ends in "SWKT313 - OCP UA Client / MQTT ", and the main window appends the
// project after that space.
QString TVariant::Window_Title() const {
    return QStringLiteral("Talvora - Configurator ") + SW_Code() + QStringLiteral(" - ") +
           QString::fromLatin1(protocolNames[0]) + QStringLiteral(" / ") +
           QString::fromLatin1(protocolNames[1]) + QLatin1Char(' ');
}

// Both names come straight from the table and the result is always 2.
int TVariant::Get_Protocol_Names(QString& name1, QString& name2) const {
    name1 = QString::fromLatin1(protocolNames[0]);
    name2 = QString::fromLatin1(protocolNames[1]);
    return 2;
}

// Skips steps without a file and keeps the first occurrence of each name, in step order. For KT313
// this gives ParGen.xml, OPC_UA_Client.xml and MST_Set_Topic.xml; Update_Own adds nothing because
// its file is nullptr.
QStringList TVariant::Project_Files() const {
    QStringList files;
    for (const TVariant_Step& s : steps)
        if (s.file && !files.contains(QLatin1String(s.file))) files << QString::fromLatin1(s.file);
    return files;
}

// Returns the first step whose button object name matches exactly, or nullptr. The pointer refers
// into a static array.
const TVariant_Step* TVariant::Find_Step(const QString& button) const {
    for (const TVariant_Step& s : steps)
        if (button == QLatin1String(s.button)) return &s;
    return nullptr;
}

std::span<const TVariant> All_Variants() {
    return Variants;
}

// The comparison is exact and case-sensitive, so "kt313" finds nothing.
const TVariant* Find_Variant(const QString& code) {
    for (const TVariant& v : Variants)
        if (code == QLatin1String(v.code)) return &v;
    return nullptr;
}

// With the table in its present order this gives "KT301, KT302, ..., KT316".
QString Variant_Codes() {
    QStringList codes;
    for (const TVariant& v : Variants) codes << v.Code();
    return codes.join(QStringLiteral(", "));
}

const TVariant& Build_Variant() {
    // The static local runs the lookup once, on the first call.
    static const TVariant* const build = Find_Variant(QStringLiteral(QUILLON_VARIANT));
    Q_ASSERT(build); // the build checks QUILLON_VARIANT against the table
    // When the lookup fails and Q_ASSERT is compiled out, Variants[12] (KT313) is returned so the
    // reference is never null.
    return build ? *build : Variants[12];
}

const TVariant& Current_Variant() {
    return Chosen ? *Chosen : Build_Variant();
}

// An unknown code returns false and leaves Chosen as it was, so an earlier selection stays.
bool Select_Variant(const QString& code) {
    const TVariant* v = Find_Variant(code);
    if (!v) return false;
    Chosen = v;
    return true;
}

// A text table entry that is empty or only whitespace falls back on the step's built-in default
// caption.
QString Step_Caption(const TVariant_Step& step) {
    const QString text = T(step.captionText);
    return text.trimmed().isEmpty() ? QString::fromLatin1(step.defaultCaption) : text;
}

// A blank hint becomes an empty QString rather than the whitespace the table holds.
QString Step_Hint(const TVariant_Step& step) {
    const QString text = T(step.hintText);
    return text.trimmed().isEmpty() ? QString() : text;
}

TVariant_Text::operator const QString&() const {
    // One set of texts per variant, made when first asked for.
    struct TTexts {
        QString code, swCode, swDesc;
    };
    // Built once, on the first conversion, with one slot per Variants entry. The result is
    // returned by reference, so the strings must outlive every caller.
    static const std::array<TTexts, std::size(Variants)> texts = [] {
        std::array<TTexts, std::size(Variants)> t;
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = {Variants[i].Code(), Variants[i].SW_Code(), Variants[i].SW_Desc()};
        return t;
    }();
    // The index is the pointer's offset into Variants. This holds because Chosen comes from
    // Find_Variant and Build_Variant returns either a Find_Variant result or Variants[12], so both
    // always point into this array.
    const TTexts& t = texts[static_cast<std::size_t>(&Current_Variant() - Variants)];
    switch (m_field) {
    case Variant_Code_Field:
        return t.code;
    case SW_Code_Field:
        return t.swCode;
    case SW_Desc_Field:
        // SW_Desc_Field and any value outside the enum both fall through to the description.
        break;
    }
    return t.swDesc;
}

} // namespace quillon
