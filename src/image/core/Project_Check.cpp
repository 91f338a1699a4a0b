#include "image/core/Project_Check.h"

#include "image/core/Image_Layout.h"
#include "image/core/Image_Texts.h"
#include "image/core/MQTT_Section.h"
#include "image/core/OPC_UA_Section.h"
#include "image/core/Par_Gen_Block.h"
#include "image/core/Table_Registry.h"
#include "lang/core/Text_Table.h"
#include "mqtt/core/MQTT_Topics.h"
#include "opcua/core/OPC_UA_Client_Config.h"
#include "params/core/ParGen_Check.h"
#include "shell/core/Shared_Texts.h"
#include "variants/core/Variant.h"

#include <QDir>
#include <QFileInfo>

namespace quillon {

namespace {

using Result = TProject_File_Check::TResult;

TProject_File_Check Check_ParGen(const QString& path) {
    const pargen::TFile_Check c = pargen::Check_ParGen_File(path, image::Par_Gen_Check_Refusal);
    switch (c.result) {
    case pargen::TFile_Check::Passed:
        return {};
    case pargen::TFile_Check::Failed:
    case pargen::TFile_Check::Unreadable:
        return {{}, Result::Failed, c.message, {}};
    case pargen::TFile_Check::Io_Error:
        return {{}, Result::Io_Error, c.message, {}};
    }
    return {};
}

// The compiler's own reading stops at what cannot reach a bank (a text with characters above
// U+00FF, a value that is no number): "file, place, attribute: problem".
TProject_File_Check From_Image_Read(bool ok, const image::TImage_Error& error) {
    if (ok) return {};
    return {{}, Result::Failed, error.Detail_Message(), {}};
}

// A file the editor cannot load: the system could not read it, or its content is refused.
TProject_File_Check Load_Failure(const TFailure& failure) {
    const bool io = failure.problem.First_Index() == Txt_Cannot_Read;
    return {{}, io ? Result::Io_Error : Result::Failed, failure.Detail_Message(), {}};
}

// The sections as the build starts them: what ParGen.xml beside the file puts into them (its
// own failures are its check's).
void Start_Sections(const QString& path, image::TOPC_UA_Main& opcua, image::TMQTT& mqtt) {
    image::TPar_Gen_Block block;
    image::Init_Par_Gen_Block(block);
    image::Init_MQTT(mqtt);
    image::TImage_Error ignored;
    image::Read_Par_Gen(QFileInfo(path).dir().filePath(QStringLiteral("ParGen.xml")), block, opcua, mqtt,
                        ignored);
}

TProject_File_Check Check_OPC_UA_Client(const QString& path) {
    TOPC_UA_Server_List servers;
    if (const auto failure = opcua::Load_Config(path, servers)) return Load_Failure(*failure);
    if (const auto failure = opcua::Controllo_Dati(servers))
        return {{}, Result::Failed, failure->problem, {}};
    image::TOPC_UA_Main main;
    image::TMQTT mqtt;
    Start_Sections(path, main, mqtt);
    image::TImage_Error error;
    // The build's size limit too: a project that passes here is not refused there for size.
    const bool read = image::Read_OPC_UA_Client(path, image::OPC_UA_Section_Address, main, error) &&
                      image::Section_Fits(image::Assign_OPC_UA_Addresses(main, image::OPC_UA_Section_Address),
                                          image::Txt_Bank2_Too_Big, QFileInfo(path).fileName(), error);
    TProject_File_Check c = From_Image_Read(read, error);
    c.warnings = opcua::Position_Warnings(servers);
    return c;
}

TProject_File_Check Check_MQTT_Set_Topic(const QString& path) {
    mqtt::TTopics topics;
    if (const auto failure = mqtt::Load_Topics(path, topics)) return Load_Failure(*failure);
    if (const auto failure = mqtt::Controllo_Dati(topics)) return {{}, Result::Failed, failure->problem, {}};
    image::TOPC_UA_Main opcua;
    image::TMQTT mqtt;
    Start_Sections(path, opcua, mqtt);
    image::TImage_Error error;
    const bool read = image::Read_MQTT_Set_Topic(path, mqtt, error) &&
                      image::Section_Fits(image::Assign_MQTT_Offsets(mqtt), image::Txt_Bank3_Too_Big,
                                          QFileInfo(path).fileName(), error);
    TProject_File_Check c = From_Image_Read(read, error);
    c.warnings = mqtt::Position_Warnings(topics);
    return c;
}

// A file of a table editor that is one description: loaded as the editor loads it (rows
// beyond the grid left out with a warning), then given the editor's check.
TProject_File_Check Check_Table_File(const TTable_Description& description, const QString& path) {
    QList<TRow_List> rows;
    QList<int> leftOut;
    if (const auto failure = Load_Table(description, path, rows, &leftOut)) return Load_Failure(*failure);
    TProject_File_Check c;
    const QString dirProject = QFileInfo(path).absolutePath();
    c.warnings = Load_Warnings(description, leftOut, dirProject);
    if (description.projectWarnings) c.warnings << description.projectWarnings(dirProject);
    if (description.rowWarnings) c.warnings << description.rowWarnings(rows);
    if (const auto failure = Check_Table(description, rows)) {
        c.result = Result::Failed;
        c.message = failure->problem;
    }
    return c;
}

// One entry per project file that can be checked. An editor's own validation takes its place
// here when it exists.
struct TChecked_File {
    const char* fileName;
    TProject_File_Check (*check)(const QString& path);
};
const TChecked_File Checked_Files[] = {
    {"ParGen.xml", &Check_ParGen},
    {"OPC_UA_Client.xml", &Check_OPC_UA_Client},
    {"MQTT_Set_Topic.xml", &Check_MQTT_Set_Topic},
};

const TChecked_File* Find_Check(const QString& fileName) {
    for (const TChecked_File& f : Checked_Files)
        if (fileName == QLatin1String(f.fileName)) return &f;
    return nullptr;
}

} // namespace

bool Can_Check(const QString& fileName) {
    if (Find_Check(fileName)) return true;
    for (const TTable_Entry& e : Table_Entries())
        if (e.description().fileName == fileName) return true;
    return false;
}

QList<TProject_File_Check> Check_Project(const QString& dirProject, QStringList* warnings,
                                         const TVariant* variant) {
    const TVariant& v = variant ? *variant : Current_Variant();
    QList<TProject_File_Check> failures;
    for (const QString& fileName : v.Project_Files()) {
        const TChecked_File* f = Find_Check(fileName);
        const TTable_Description* description = f ? nullptr : Table_Description_For_File(fileName, v);
        if (!f && !description) {
            // Named every time, whether the file is there or not: nothing passes unseen.
            if (warnings)
                *warnings << fileName + QStringLiteral(": ") + T(Txt_Not_Yet_Supported).arg(v.Code());
            continue;
        }
        const QString path = QDir(dirProject).filePath(fileName);
        if (!QFileInfo::exists(path)) continue; // a missing file gives its defaults
        TProject_File_Check c = f ? f->check(path) : Check_Table_File(*description, path);
        c.fileName = fileName;
        if (warnings)
            for (const TMessage& w : c.warnings) *warnings << c.fileName + QStringLiteral(": ") + w.Text();
        if (c.result == Result::Passed) continue;
        failures.append(c);
    }
    return failures;
}

QString TProject_File_Check::Line() const {
    // The compiler's messages name the file themselves.
    const QString text = message.Text();
    if (text.startsWith(fileName)) return text;
    return fileName + QStringLiteral(": ") + text;
}

QString Check_Report(const QList<TProject_File_Check>& failures) {
    QStringList lines;
    for (const TProject_File_Check& f : failures) lines << f.Line();
    return lines.join(QLatin1Char('\n'));
}

} // namespace quillon
