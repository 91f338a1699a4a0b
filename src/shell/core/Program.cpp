#include "shell/core/Program.h"

#include "shell/core/AtomicFile.h"
#include "shell/core/Xml.h"

#include <QDir>
#include <QFileInfo>

namespace quillon {

const Project_File_Entry Project_File_Table[16] = {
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
struct Text_Setting {
    QString Program::*member;
    const char* group;
    const char* element;
    const QString* def;
};
const Text_Setting Text_Settings[] = {
    {&Program::Project_Name, "lastproj", "projectname", nullptr},
    {&Program::Device_IP_Address, "lastipadd", "ipaddress", &Default_Device_IP},
    {&Program::Language_Name, "lastlang", "language", &Default_Language},
};

// The four flags, all under <lastinternet>.
struct Flag_Setting {
    bool Program::*member;
    const char* element;
};
const Flag_Setting Flag_Settings[] = {
    {&Program::Enable_Internet, "enable_internet"},
    {&Program::Enable_Update, "enable_update"},
    {&Program::Enable_Jump_Field_Tables, "enable_jump_field_tables"},
    {&Program::Double_Click_Auto_Size, "Double_Click_Auto_Size"},
};
const char* const Flags_Group = "lastinternet";

} // namespace

void Program::Set_Program_Folder(const QString& dir, bool create) {
    Dir_Program = QDir::cleanPath(QDir(dir).absolutePath());
    Dir_Master = Dir_Program + QStringLiteral("/MASTER");
    Dir_Projects = Dir_Program + QStringLiteral("/PROJECTS");
    Dir_Language = Dir_Program + QStringLiteral("/LANGUAGE");
    if (!create) return;
    // A program folder named with --home may not exist yet.
    QDir().mkpath(Dir_Program);
    for (const QString* d : {&Dir_Master, &Dir_Projects, &Dir_Language}) QDir().mkdir(*d);
}

QString Program::Settings_Path() const {
    return Dir_Program + QLatin1Char('/') + Settings_File_Name;
}

void Program::Load_Settings(QString* problem) {
    for (const auto& s : Text_Settings) this->*s.member = s.def ? *s.def : QString();
    for (const auto& f : Flag_Settings) this->*f.member = false;
    Dir_Project.clear();

    const QString path = Settings_Path();
    if (!QFileInfo::exists(path)) return;
    QDomDocument doc;
    const auto parsed = xml::load(path, doc);
    if (!parsed.ok) {
        if (problem) *problem = parsed.error;
        return;
    }
    const QDomNode root = xml::root(doc);
    for (const auto& s : Text_Settings) {
        const QDomElement e =
            xml::path(root, QString::fromLatin1(s.group) + QLatin1Char('/') + QString::fromLatin1(s.element));
        if (!e.isNull()) this->*s.member = e.text();
    }
    const QDomElement flags = xml::child(root, QString::fromLatin1(Flags_Group));
    for (const auto& f : Flag_Settings)
        this->*f.member = xml::childText(flags, QString::fromLatin1(f.element)) == QStringLiteral("1");
}

QByteArray Program::Settings_Xml(const Program& p) {
    QDomDocument doc = xml::newDocument();
    QDomElement root = xml::addElement(doc, doc, QStringLiteral("Conf_Settings"));
    for (const auto& s : Text_Settings) {
        QDomElement group = xml::addElement(doc, root, QString::fromLatin1(s.group));
        xml::addText(doc, group, QString::fromLatin1(s.element), p.*s.member);
    }
    QDomElement flags = xml::addElement(doc, root, QString::fromLatin1(Flags_Group));
    for (const auto& f : Flag_Settings)
        xml::addText(doc, flags, QString::fromLatin1(f.element),
                     p.*f.member ? QStringLiteral("1") : QStringLiteral("0"));
    return xml::serialize(doc);
}

bool Program::Save_Setting(QString* error) const {
    return Write_File_Atomic(Settings_Path(), Settings_Xml(*this), error);
}

void Program::Reopen_Last_Project() {
    const QString name = Project_Name;
    if (!name.isEmpty() && QFileInfo(Dir_Projects + QLatin1Char('/') + name).isDir())
        Set_Project(name);
    else
        Set_Project(QString());
}

void Program::Set_Project(const QString& name) {
    Project_Name = name;
    Dir_Project = name.isEmpty() ? QString() : Dir_Projects + QLatin1Char('/') + name;
    Set_Files();
}

void Program::Set_Files() {
    for (const auto& f : Project_File_Table)
        Files.*f.member = Dir_Project + QLatin1Char('/') + QString::fromLatin1(f.fileName);
}

} // namespace quillon
