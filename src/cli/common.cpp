/*
 * Shared helpers of the commands: starting the program state with each start-up problem printed as
 * a warning, and the refusal given when the selected variant has no image compiler.
 */
#include "cli/Commands.h"
#include "lang/core/Text_Table.h"
#include "shell/core/Program.h"
#include "shell/core/Start_Up.h"
#include "variants/core/Variant.h"

namespace quillon::cli {

void Start_Program_State(TProgram& program, TContext& ctx, bool createFolders) {
    for (const TMessage& problem : Start_Up(program, ctx.home, createFolders))
        ctx.err << "warning: " << problem.Text() << Qt::endl;
}

int No_Image_Compiler(TContext& ctx) {
    TProgram program;
    Start_Program_State(program, ctx); // the message in the chosen language
    ctx.err << T(Txt_No_Image_Compiler).arg(Current_Variant().Code()) << Qt::endl;
    return Exit_Refused;
}

} // namespace quillon::cli
