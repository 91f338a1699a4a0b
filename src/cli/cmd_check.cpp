// check: loads each file of a project that exists the way its editor loads it and runs that
// editor's checks. Each failing file gives one line "<file name>: <message>" on stdout, each
// file that cannot be read one line "<file name>: <reason>" on stderr, and each likely mistake
// that the editor only warns about a line "warning: <file name>: <text>" on stderr.
// Exit 0 when every file passes, 1 when a file fails its checks, 2 when a file cannot be read.
#include "cli/Commands.h"
#include "mqtt/core/MQTT_Topics.h"
#include "opcua/core/OPC_UA_Client_Config.h"
#include "params/core/ParGen_Check.h"
#include "shell/core/Program.h"

#include <QDir>
#include <QFileInfo>

namespace quillon::cli {
namespace {

struct Check_Outcome {
    enum Result { Passed, Failed, Unreadable } result = Passed;
    QString message;
    QStringList warnings; // likely mistakes that do not fail the file
};

QStringList Texts(const QList<TMessage>& messages) {
    QStringList texts;
    for (const TMessage& m : messages) texts << m.Text();
    return texts;
}

// A file that cannot be loaded is refused like a failing check: its content is what is wrong.
Check_Outcome Load_Failure(const TFailure& failure) {
    const bool unreadable = !failure.problem.parts.isEmpty() && failure.problem.parts.front().index == 3515;
    TFailure shown = failure;
    shown.file.clear(); // the line starts with the file name already
    return {unreadable ? Check_Outcome::Unreadable : Check_Outcome::Failed, shown.Detail(), {}};
}

Check_Outcome Check_OPC_UA_Client(const QString& path) {
    TOPC_UA_Server_List servers;
    if (const auto failure = opcua::Load_Config(path, servers)) return Load_Failure(*failure);
    if (const auto failure = opcua::Controllo_Dati(servers))
        return {Check_Outcome::Failed, failure->message, {}};
    return {Check_Outcome::Passed, {}, Texts(opcua::Position_Warnings(servers))};
}

Check_Outcome Check_MQTT_Set_Topic(const QString& path) {
    mqtt::TTopics topics;
    if (const auto failure = mqtt::Load_Topics(path, topics)) return Load_Failure(*failure);
    if (const auto failure = mqtt::Controllo_Dati(topics))
        return {Check_Outcome::Failed, failure->problem.Text(), {}};
    return {Check_Outcome::Passed, {}, Texts(mqtt::Position_Warnings(topics))};
}

Check_Outcome Check_ParGen(const QString& path) {
    const pargen::TFile_Check c = pargen::Check_ParGen_File(path);
    switch (c.result) {
    case pargen::TFile_Check::Passed:
        return {};
    case pargen::TFile_Check::Failed:
        return {Check_Outcome::Failed, c.message};
    case pargen::TFile_Check::Unreadable:
        return {Check_Outcome::Unreadable, c.message};
    }
    return {};
}

// One entry per project file that an editor validates, in the order of the workflow steps.
struct Checked_File {
    const char* fileName;
    Check_Outcome (*check)(const QString& path);
};
const Checked_File Checked_Files[] = {
    {"ParGen.xml", &Check_ParGen},
    {"OPC_UA_Client.xml", &Check_OPC_UA_Client},
    {"MQTT_Set_Topic.xml", &Check_MQTT_Set_Topic},
};

int run(Context& ctx) {
    if (ctx.args.size() != 1) return Usage(ctx, "check");
    Program program;
    Start_Program_State(program, ctx.home); // messages in the chosen language
    const QFileInfo dir(ctx.args[0]);
    if (!dir.isDir()) {
        ctx.err << ctx.args[0] << ": not a project folder" << Qt::endl;
        return Exit_Usage;
    }
    bool failed = false;
    bool unreadable = false;
    for (const Checked_File& f : Checked_Files) {
        const QString path = QDir(dir.absoluteFilePath()).filePath(QString::fromLatin1(f.fileName));
        if (!QFileInfo::exists(path)) continue;
        const Check_Outcome outcome = f.check(path);
        for (const QString& w : outcome.warnings)
            ctx.err << "warning: " << f.fileName << ": " << w << Qt::endl;
        if (outcome.result == Check_Outcome::Failed) {
            failed = true;
            ctx.out << f.fileName << ": " << outcome.message << Qt::endl;
        } else if (outcome.result == Check_Outcome::Unreadable) {
            unreadable = true;
            ctx.err << f.fileName << ": " << outcome.message << Qt::endl;
        }
    }
    if (unreadable) return Exit_Usage;
    return failed ? Exit_Refused : Exit_Done;
}

const Command_Registration reg({"check", "check PROJECT_DIR", &run});

} // namespace
} // namespace quillon::cli
