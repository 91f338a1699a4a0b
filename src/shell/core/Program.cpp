/*
 * Holds the program folders, the settings file and the paths of the open project's files. Loading
 * and saving settings both walk the same tables of pointers-to-member, so the element layout read
 * always matches the one written. Project_File_Table gives each TProject_Files member its file
 * name, and Set_Files applies it every time Set_Project changes the project. Set_Program_Folder
 * must run first, because the settings path and project paths are derived from Dir_Program and
 * Dir_Projects.
 */
#include "shell/core/Program.h"

#include "shell/core/Atomic_File.h"
#include "shell/core/Xml.h"

#include <QDir>
#include <QFileInfo>

namespace quillon {

// One entry per member of TProject_Files; the size 16 in the declaration must match.
const TProject_File_Entry Project_File_Table[16] = {
    {&TProject_Files::File_ParGen, "ParGen.xml"},
    {&TProject_Files::File_OPC_UA_Client, "OPC_UA_Client.xml"},
    {&TProject_Files::File_MQTT_Set_Topic, "MQTT_Set_Topic.xml"},
    {&TProject_Files::File_BACnet_Slave_SetAccess, "BACnet_Slave_SetAccess.xml"},
    {&TProject_Files::File_CAN_Rec_Frames, "CAN_Rec_Frames.xml"},
    {&TProject_Files::File_CAN_Send_Frames, "CAN_Send_Frames.xml"},
    {&TProject_Files::File_PDO_CANopen, "PDO_CANopen.xml"},
    {&TProject_Files::File_SDO_Client_CANopen, "SDO_Client_CANopen.xml"},
    {&TProject_Files::File_SDO_Server_CANopen, "SDO_Server_CANopen.xml"},
    {&TProject_Files::File_DMX_Default_Values, "DMX_Default_Values.xml"},
    {&TProject_Files::File_J1939_Rec_Frames, "J1939_Rec_Frames.xml"},
    {&TProject_Files::File_J1939_Send_Frames, "J1939_Send_Frames.xml"},
    {&TProject_Files::File_NMEA_Rec_Frames, "NMEA_Rec_Frames.xml"},
    {&TProject_Files::File_NMEA_Send_Frames, "NMEA_Send_Frames.xml"},
    {&TProject_Files::File_SNMP_Trap, "SNMP_Trap.xml"},
    {&TProject_Files::File_KNX_SetAccess, "KNX_SetAccess.xml"},
};

namespace {

// The settings that are plain texts, with their element paths and defaults.
struct TText_Setting {
    QString TProgram::*member;
    const char* group;
    const char* element;
    // A null default means an empty text; Project_Name uses it, so no project is remembered by
    // default.
    const QString* def;
};
// Each setting lives at group/element under the root, e.g. Device_IP_Address at
// lastipadd/ipaddress.
const TText_Setting Text_Settings[] = {
    {&TProgram::Project_Name, "lastproj", "projectname", nullptr},
    {&TProgram::Device_IP_Address, "lastipadd", "ipaddress", &Default_Device_IP},
    {&TProgram::Language_Name, "lastlang", "language", &Default_Language},
};

// The four flags, all under <lastinternet>.
struct TFlag_Setting {
    bool TProgram::*member;
    const char* element;
};
const TFlag_Setting Flag_Settings[] = {
    {&TProgram::Enable_Internet, "enable_internet"},
    {&TProgram::Enable_Update, "enable_update"},
    {&TProgram::Enable_Jump_Field_Tables, "enable_jump_field_tables"},
    {&TProgram::Double_Click_Auto_Size, "Double_Click_Auto_Size"},
};
const char* const Flags_Group = "lastinternet";

} // namespace

void TProgram::Set_Program_Folder(const QString& dir, bool create) {
    // A relative folder is resolved against the current directory and ".." steps are removed, so
    // the derived paths are absolute.
    Dir_Program = QDir::cleanPath(QDir(dir).absolutePath());
    Dir_Master = Dir_Program + QStringLiteral("/MASTER");
    Dir_Projects = Dir_Program + QStringLiteral("/PROJECTS");
    Dir_Language = Dir_Program + QStringLiteral("/LANGUAGE");
    if (!create) return;
    // A program folder named with --home may not exist yet.
    QDir().mkpath(Dir_Program);
    for (const QString* d : {&Dir_Master, &Dir_Projects, &Dir_Language}) QDir().mkdir(*d);
}

QString TProgram::Settings_Path() const {
    return Dir_Program + QLatin1Char('/') + Settings_File_Name;
}

void TProgram::Load_Settings(QString* problem) {
    // Defaults are set before any return, so a missing or malformed file leaves every setting at
    // its default and no project folder.
    for (const auto& s : Text_Settings) this->*s.member = s.def ? *s.def : QString();
    for (const auto& f : Flag_Settings) this->*f.member = false;
    Dir_Project.clear();

    const QString path = Settings_Path();
    // No file is not a fault: `problem` stays untouched.
    if (!QFileInfo::exists(path)) return;
    QDomDocument doc;
    const auto parsed = xml::Load(path, doc);
    if (!parsed.ok) {
        if (problem) *problem = parsed.error;
        return;
    }
    const QDomNode root = xml::Root(doc);
    for (const auto& s : Text_Settings) {
        const QDomElement e =
            xml::Path(root, QString::fromLatin1(s.group) + QLatin1Char('/') + QString::fromLatin1(s.element));
        // An absent element keeps the default, while a present but empty one sets an empty text.
        if (!e.isNull()) this->*s.member = e.text();
    }
    const QDomElement flags = xml::Child(root, QString::fromLatin1(Flags_Group));
    for (const auto& f : Flag_Settings)
        this->*f.member = xml::Child_Text(flags, QString::fromLatin1(f.element)) == QStringLiteral("1");
}

// The root is Conf_Settings with one group element per text setting, then lastinternet holding the
// four flags as "1" or "0", in the form Load_Settings reads back.
QByteArray TProgram::Settings_Xml(const TProgram& p) {
    QDomDocument doc = xml::New_Document();
    QDomElement root = xml::Add_Element(doc, doc, QStringLiteral("Conf_Settings"));
    for (const auto& s : Text_Settings) {
        QDomElement group = xml::Add_Element(doc, root, QString::fromLatin1(s.group));
        xml::Add_Text(doc, group, QString::fromLatin1(s.element), p.*s.member);
    }
    QDomElement flags = xml::Add_Element(doc, root, QString::fromLatin1(Flags_Group));
    for (const auto& f : Flag_Settings)
        xml::Add_Text(doc, flags, QString::fromLatin1(f.element),
                      p.*f.member ? QStringLiteral("1") : QStringLiteral("0"));
    return xml::Serialize(doc);
}

bool TProgram::Save_Setting(QString* error) const {
    return Write_File_Atomic(Settings_Path(), Settings_Xml(*this), error);
}

void TProgram::Reopen_Last_Project() {
    // A copy, since Set_Project assigns Project_Name from its argument.
    const QString name = Project_Name;
    // When the folder has gone, the project is closed and the name cleared, so the next save no
    // longer remembers it.
    if (!name.isEmpty() && QFileInfo(Dir_Projects + QLatin1Char('/') + name).isDir())
        Set_Project(name);
    else
        Set_Project(QString());
}

void TProgram::Set_Project(const QString& name) {
    Project_Name = name;
    // An empty Dir_Project is what Project_Open reports as no project.
    Dir_Project = name.isEmpty() ? QString() : Dir_Projects + QLatin1Char('/') + name;
    Set_Files();
}

void TProgram::Set_Files() {
    // Each path is the project folder plus the table's file name. For project "Plant", File_ParGen
    // becomes Dir_Projects + "/Plant/ParGen.xml".
    for (const auto& f : Project_File_Table)
        Files.*f.member = Dir_Project + QLatin1Char('/') + QString::fromLatin1(f.fileName);
}

} // namespace quillon
