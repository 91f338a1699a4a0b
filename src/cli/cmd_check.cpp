// check: loads each file of a project that exists the way its editor loads it and runs that
// editor's checks. Each failing file gives one line "<file name>: <message>" on stdout, each
// file that cannot be read one line "<file name>: <reason>" on stderr.
// Exit 0 when every file passes, 1 when a file fails its checks, 2 when a file cannot be read.
#include "cli/Commands.h"
#include "params/core/ParGen_Check.h"
#include "shell/core/Program.h"

#include <QDir>
#include <QFileInfo>

namespace quillon::cli {
namespace {

struct Check_Outcome {
    enum Result { Passed, Failed, Unreadable } result = Passed;
    QString message;
};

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
