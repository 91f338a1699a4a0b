#include "image/core/Project_Check.h"

#include "image/core/Image_Layout.h"
#include "image/core/MQTT_Section.h"
#include "image/core/OPC_UA_Section.h"
#include "mqtt/core/MQTT_Set_Topic_File.h"
#include "opcua/core/OPC_UA_Client_File.h"
#include "params/core/ParGen_Check.h"

#include <QDir>
#include <QFileInfo>

namespace quillon {

namespace {

using Result = TProject_File_Check::Result;

TProject_File_Check Check_ParGen(const QString& path) {
    const pargen::TFile_Check c = pargen::Check_ParGen_File(path);
    switch (c.result) {
    case pargen::TFile_Check::Passed:
        return {};
    case pargen::TFile_Check::Failed:
    case pargen::TFile_Check::Unreadable:
        return {{}, Result::Failed, c.message};
    case pargen::TFile_Check::Io_Error:
        return {{}, Result::Io_Error, c.message};
    }
    return {};
}

// Until their editors' validations exist, the OPC UA and MQTT files are checked the way the
// image compiler reads them: every mandatory element and attribute present and numeric.
TProject_File_Check From_Image_Read(bool ok, const image::TImage_Error& error) {
    if (ok) return {};
    return {{}, Result::Failed, error.Detail()}; // "file, place, attribute: problem"
}

TProject_File_Check Check_OPC_UA_Client(const QString& path) {
    image::TOPC_UA_Main main;
    image::TImage_Error error;
    return From_Image_Read(image::Read_OPC_UA_Client(path, image::OPC_UA_Section_Address, main, error),
                           error);
}

TProject_File_Check Check_MQTT_Set_Topic(const QString& path) {
    image::TMQTT mqtt;
    image::Init_MQTT(mqtt);
    image::TImage_Error error;
    return From_Image_Read(image::Read_MQTT_Set_Topic(path, mqtt, error), error);
}

// One entry per project file of this variant, in the order of the workflow steps. An editor's
// own validation takes its place here when it exists.
struct Checked_File {
    const char* fileName;
    TProject_File_Check (*check)(const QString& path);
};
const Checked_File Checked_Files[] = {
    {"ParGen.xml", &Check_ParGen},
    {"OPC_UA_Client.xml", &Check_OPC_UA_Client},
    {"MQTT_Set_Topic.xml", &Check_MQTT_Set_Topic},
};

} // namespace

QList<TProject_File_Check> Check_Project(const QString& dirProject) {
    QList<TProject_File_Check> failures;
    for (const Checked_File& f : Checked_Files) {
        const QString path = QDir(dirProject).filePath(QString::fromLatin1(f.fileName));
        if (!QFileInfo::exists(path)) continue; // a missing file gives its defaults
        TProject_File_Check c = f.check(path);
        if (c.result == Result::Passed) continue;
        c.fileName = QString::fromLatin1(f.fileName);
        failures.append(c);
    }
    return failures;
}

QString TProject_File_Check::Line() const {
    // The compiler's messages name the file themselves.
    if (message.startsWith(fileName)) return message;
    return fileName + QStringLiteral(": ") + message;
}

QString Check_Report(const QList<TProject_File_Check>& failures) {
    QStringList lines;
    for (const TProject_File_Check& f : failures) lines << f.Line();
    return lines.join(QLatin1Char('\n'));
}

} // namespace quillon
