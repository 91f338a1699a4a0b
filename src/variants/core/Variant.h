#pragma once
// The product variants of the gateway family: one constant descriptor per variant with its
// identity, the names of its two protocol sides, the panels of its parameter window and the
// workflow steps of its main window. A build serves one variant (QUILLON_VARIANT); the
// programs may be started for another one (--variant), so that one build can check the
// projects of every variant. Nothing outside this table spells a variant's code.
#include <QString>
#include <QStringList>

#include <span>

namespace quillon {

// What a step button opens, in the order in which the main window tests its buttons.
enum class TStep_Editor : int {
    Par_Gen,              // communication parameters (ParGen.xml)
    OPC_UA_Client_Access, // OPC UA servers and variables (OPC_UA_Client.xml)
    BACnet_SetAccess,     // BACnet object access
    BACnet_EDE_File,      // BACnet EDE file generator
    CAN_Rec_Frames,       // CAN receive frames
    CAN_Send_Frames,      // CAN transmit frames
    J1939_Rec_Frames,     // J1939 receive frames
    J1939_Send_Frames,    // J1939 transmit frames
    NMEA_Rec_Frames,      // NMEA 2000 receive frames
    NMEA_Send_Frames,     // NMEA 2000 transmit frames
    PDO_CANopen,          // CANopen PDO access
    SDO_Client_CANopen,   // CANopen SDO client access
    SDO_Server_CANopen,   // CANopen SDO server access
    CANopen_EDS,          // CANopen EDS file generator
    DMX_Default,          // DMX default values
    SNMP_Trap,            // SNMP agent access
    SNMP_MIB,             // SNMP MIB file generator
    KNX_Access,           // KNX access
    MQTT_Set_Topic,       // MQTT topics (MQTT_Set_Topic.xml)
    PROFINET_XML,         // PROFINET GSDML file generator
    PROFIBUS_GSD,         // PROFIBUS GSD file generator
    Update_Device,        // image compiler and device update
};

// How the parameter window refreshes the variant's protocol panel.
enum class TPanel_Refresh : int {
    Height_Only,
    Address_Rows, // address rows and gateway check box follow the cable DHCP check box
    BACnet,       // BACnet/IP or MS/TP rows
    SNMP,         // address rows, plus the SNMP version 3 rows
    Own,          // a refresh of its own over all its panels
};

// One workflow step below step 1 (new or open a project, the same in every variant).
struct TVariant_Step {
    const char* button;         // object name of its button
    int captionText;            // caption of the button (text table index)
    int hintText;               // hint of the button
    const char* defaultCaption; // caption while the text table holds only a filler there
    const char* file;           // the project file it edits; nullptr for none
    TStep_Editor editor;
    bool available; // this program has its editor (or generator) for the variant
};

struct TVariant {
    const char* code;        // "KT3nn"
    const char* description; // SW_Desc
    const char* protocolNames[2];
    const char* protocolPanel; // object name of its protocol's parameter panel
    int protocolPanelText;     // caption text of that panel
    TPanel_Refresh refresh;
    std::span<const char* const> panelOrder; // the parameter window's panels, in order
    std::span<const TVariant_Step> steps;    // steps 2, 3, ... in order
    bool imageCompiler;                      // this program compiles its device image

    QString Code() const { return QString::fromLatin1(code); }
    QString SW_Code() const { return QStringLiteral("SW") + Code(); }
    QString SW_Desc() const { return QString::fromLatin1(description); }
    // The firmware image delivered in the MASTER folder.
    QString Firmware_File_Name() const { return QStringLiteral("Sim") + Code() + QStringLiteral(".sim"); }
    // The main window's caption without the project.
    QString Window_Title() const;
    // The two protocol sides that have an address of their own in Wi-Fi station mode.
    int Get_Protocol_Names(QString& name1, QString& name2) const;
    // The project files its steps edit, in step order.
    QStringList Project_Files() const;
    const TVariant_Step* Find_Step(const QString& button) const;
};

std::span<const TVariant> All_Variants();
// The program's version, the same for every variant.
inline const QString SW_Version = QStringLiteral("1.005");

// The variant of `code` (exact, upper case), or nullptr.
const TVariant* Find_Variant(const QString& code);
// "KT301, KT302, ..., KT316".
QString Variant_Codes();

// The variant of this build (QUILLON_VARIANT).
const TVariant& Build_Variant();
// The variant the program runs for: the build's unless Select_Variant chose another.
const TVariant& Current_Variant();
// Chooses the variant for the run; false (nothing changed) for an unknown code.
bool Select_Variant(const QString& code);

// The caption and hint of a step button from the text table.
QString Step_Caption(const TVariant_Step& step);
QString Step_Hint(const TVariant_Step& step);

// A text of the current variant, read where it is used, so that the identity the windows show
// follows the variant chosen at start.
class TVariant_Text {
public:
    enum TField { Variant_Code_Field, SW_Code_Field, SW_Desc_Field };
    constexpr explicit TVariant_Text(TField field) : m_field(field) {}
    operator const QString&() const;
    QString To_String() const { return *this; }

private:
    TField m_field;
};

inline constexpr TVariant_Text SW_Code{TVariant_Text::SW_Code_Field};
inline constexpr TVariant_Text SW_Desc{TVariant_Text::SW_Desc_Field};
inline constexpr TVariant_Text Variant_Code{TVariant_Text::Variant_Code_Field};

// Texts of the variant table and of what refuses a variant's missing parts.
enum TVariant_Text_Id : int {
    Txt_Step_Not_Available = 3470, // %1 step caption, %2 variant code
    Txt_Not_Yet_Supported = 3471,  // %1 variant code
    Txt_No_Image_Compiler = 3472,  // %1 variant code
    Txt_Unknown_Variant = 3473,    // %1 given code, %2 list of codes
    Txt_Variant_Option = 3474,     // %1 build's code, %2 list of codes
};

} // namespace quillon
