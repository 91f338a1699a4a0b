// new: creates a project with the rules and messages of the new-project dialog.
#include "cli/Commands.h"
#include "lang/core/Text_Table.h"
#include "shell/core/Project_Store.h"

namespace quillon::cli {
namespace {

int Run(TContext& ctx) {
    if (ctx.args.size() != 1) return Usage(ctx, "new");
    TProgram program;
    Start_Program_State(program, ctx, true);
    QString message;
    const int error = Create_Project(program, ctx.args[0], &message);
    if (error != 0) {
        ctx.err << message << Qt::endl;
        // The folder's fault is an input/output error; a name the rules refuse is invalid input.
        return error == Txt_Project_Folder_Failed ? Exit_Usage : Exit_Refused;
    }
    ctx.out << program.Dir_Project << Qt::endl;
    return Exit_Done;
}

const TCommand_Registration reg({"new", "new NAME", &Run});

} // namespace
} // namespace quillon::cli
