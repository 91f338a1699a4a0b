#pragma once
// Program-wide state: the build's identity, the program folders, the open project with the
// paths of its files, and the options kept in the settings file Quillon.xml.
#include "variants/core/Variant.h"

#include <QString>
#include <QStringList>

namespace quillon {

// SW_Code, SW_Desc and Variant_Code are those of the variant the program runs for; SW_Version
// is the program's (variants/core/Variant.h).

inline const QString Default_Device_IP = QStringLiteral("192.168.2.205");
inline const QString Default_Language = QStringLiteral("English");
inline const QString Settings_File_Name = QStringLiteral("Quillon.xml");

// Paths of every project file of every variant, derived from the open project.
struct TProject_Files {
    QString File_ParGen;
    QString File_OPC_UA_Client;
    QString File_MQTT_Set_Topic;
    QString File_BACnet_Slave_SetAccess;
    QString File_CAN_Rec_Frames;
    QString File_CAN_Send_Frames;
    QString File_PDO_CANopen;
    QString File_SDO_Client_CANopen;
    QString File_SDO_Server_CANopen;
    QString File_DMX_Default_Values;
    QString File_J1939_Rec_Frames;
    QString File_J1939_Send_Frames;
    QString File_NMEA_Rec_Frames;
    QString File_NMEA_Send_Frames;
    QString File_SNMP_Trap;
    QString File_KNX_SetAccess;
};

// File name of each member of TProject_Files, in declaration order.
struct TProject_File_Entry {
    QString TProject_Files::*member;
    const char* fileName;
};
extern const TProject_File_Entry Project_File_Table[16];

class TProgram {
public:
    QString Dir_Program;
    QString Dir_Master;
    QString Dir_Projects;
    QString Dir_Language;

    QString Project_Name;
    QString Dir_Project;
    TProject_Files Files;

    QString Device_IP_Address = Default_Device_IP;
    QString Language_Name = Default_Language;
    bool Enable_Internet = false;
    bool Enable_Update = false;
    bool Enable_Jump_Field_Tables = false;
    bool Double_Click_Auto_Size = false;

    int Update_Option = 0;
    bool Update_Read_Back = true;

    QStringList Copy_Buffer;

    // Sets Dir_Program and the three folders below it, creating those that are missing unless
    // `create` is false (commands that only read leave the disk as it is).
    void Set_Program_Folder(const QString& dir, bool create = true);

    QString Settings_Path() const;
    // Reads Quillon.xml. A missing file gives the defaults silently; a file that is not
    // well-formed gives the defaults and a description of the fault in `problem`.
    void Load_Settings(QString* problem = nullptr);
    // Writes Quillon.xml atomically.
    bool Save_Setting(QString* error = nullptr) const;
    static QByteArray Settings_Xml(const TProgram& p);

    // Reopens the remembered project when its folder still exists; otherwise no project.
    void Reopen_Last_Project();

    bool Project_Open() const { return !Dir_Project.isEmpty(); }
    void Set_Project(const QString& name); // empty name closes
    void Set_Files();
    QString Bin_Dir() const { return Dir_Project + QStringLiteral("/bin"); }
};

} // namespace quillon
