#pragma once
// Ethernet_Update.xml: the parameter file handed to the updater. The program writes it into
// its own folder before every update; the updater reads it back.
#include <QByteArray>
#include <QList>
#include <QString>

namespace quillon {

inline const QString Update_File_Name = QStringLiteral("Ethernet_Update.xml");
// The firmware image of the variant, in the MASTER folder.
QString Firmware_File_Name();

// The three update options (index of CB_Update_Options) and their texts.
enum : int { Option_Firmware_And_Configuration = 0, Option_Firmware = 1, Option_Configuration = 2 };
inline constexpr int Update_Option_Texts[3] = {1015, 1016, 1017};

// What the dialog knows when it writes the file.
struct TUpdate_Request {
    QString ipAddress; // the four edit texts joined with "."
    int option = Option_Firmware_And_Configuration;
    bool readBack = true;
    QString dirMaster;  // firmware folder
    QString dirProject; // project folder, bank files in its bin sub-folder
};

// The document, without declaration and without whitespace between elements.
QByteArray Compile_XML_Parameter_New_Boot(const TUpdate_Request& request);
// Writes it as `dirProgram`/Ethernet_Update.xml, replacing the old file.
bool Write_Update_Parameter_File(const QString& dirProgram, const TUpdate_Request& request, QString* error);

// One operation as the updater reads it.
struct TUpdate_Operation {
    QString fileName;
    quint32 startAddress = 0;
    QString ipAddress; // Ope_IP_Address, empty for the file's device address
    quint16 port = 0;
    quint16 portSec = 0;
    quint8 memoryType = 0;
    quint8 bankType = 0;
    bool eraseMemory = false;
    bool readBack = false;
    bool writeCss = false;
    quint32 cssAddress = 0;
    quint8 cssCommand = 0;
    bool goToBootBefore = false;
    bool goToAppBefore = false;
    bool writeInternalData = false;
    bool protectionEnabled = false;
    bool goToAppAfter = false;
};

struct TUpdate_Parameters {
    QString version;
    QString title;
    QString ipAddress;
    quint16 applicationPort = 0;
    quint16 bootPort = 0;
    quint16 bootPortSec = 0;
    QList<TUpdate_Operation> operations;
};

// Reads the document. False with the reason when a needed value is missing or unusable.
bool Read_Update_Parameters(const QByteArray& bytes, TUpdate_Parameters& params, QString* error);

} // namespace quillon
