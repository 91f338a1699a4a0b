// check: loads each file of a project that exists the way its editor loads it and runs that
// editor's checks. Each failing file (a refused value, or no usable document) gives one line
// "<file name>: <message>" on stdout, each file the system cannot read one line
// "<file name>: <reason>" on stderr, each likely mistake that an editor only warns about a line
// "warning: <file name>: <text>" on stderr; so does each file of the variant that the checks do
// not know yet ("not yet supported"). Exit 0 when every file passes, 1 when a file fails its
// checks or the project folder does not exist, 2 when a file cannot be read.
#include "cli/Commands.h"
#include "image/core/Image_Texts.h"
#include "image/core/Project_Check.h"
#include "lang/core/Text_Table.h"
#include "shell/core/Program.h"

#include <QDir>
#include <QFileInfo>

namespace quillon::cli {
namespace {

int Run(TContext& ctx) {
    if (ctx.args.size() != 1) return Usage(ctx, "check");
    TProgram program;
    Start_Program_State(program, ctx); // messages in the chosen language
    const QFileInfo dir(ctx.args[0]);
    if (!dir.isDir()) {
        ctx.err << T(image::Txt_Project_Missing).arg(QDir::toNativeSeparators(ctx.args[0])) << Qt::endl;
        return Exit_Refused;
    }
    bool failed = false;
    bool unreadable = false;
    QStringList warnings;
    const QList<TProject_File_Check> failures = Check_Project(dir.absoluteFilePath(), &warnings);
    for (const QString& w : warnings) ctx.err << "warning: " << w << Qt::endl;
    for (const TProject_File_Check& f : failures) {
        if (f.result == TProject_File_Check::Io_Error) {
            unreadable = true;
            ctx.err << f.Line() << Qt::endl;
        } else {
            failed = true;
            ctx.out << f.Line() << Qt::endl;
        }
    }
    if (unreadable) return Exit_Usage;
    return failed ? Exit_Refused : Exit_Done;
}

const TCommand_Registration reg({"check", "check PROJECT_DIR", &Run});

} // namespace
} // namespace quillon::cli
