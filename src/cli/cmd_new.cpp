// new: creates a project with the rules and messages of the new-project dialog.
#include "cli/Commands.h"
#include "lang/core/TextTable.h"
#include "shell/core/ProjectStore.h"

namespace quillon::cli {
namespace {

int run(Context& ctx) {
    if (ctx.args.size() != 1) return Usage(ctx, "new");
    Program program;
    Start_Program_State(program, ctx.home);
    const int error = Create_Project(program, ctx.args[0]);
    if (error != 0) {
        ctx.err << T(error) << Qt::endl;
        return Exit_Refused;
    }
    ctx.out << program.Dir_Project << Qt::endl;
    return Exit_Done;
}

const Command_Registration reg({"new", "new NAME", &run});

} // namespace
} // namespace quillon::cli
