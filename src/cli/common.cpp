#include "cli/Commands.h"
#include "lang/core/TextTable.h"
#include "shell/core/Program.h"
#include "variants/core/Variant.h"

namespace quillon::cli {

void Start_Program_State(Program& program, const QString& home, bool createFolders) {
    program.Set_Program_Folder(home, createFolders);
    program.Load_Settings();
    Lang_Texts().Select_Language(program.Dir_Language, program.Language_Name);
    program.Reopen_Last_Project();
}

int No_Image_Compiler(Context& ctx) {
    Program program;
    Start_Program_State(program, ctx.home); // the message in the chosen language
    ctx.err << T(TX_No_Image_Compiler).arg(Current_Variant().Code()) << Qt::endl;
    return Exit_Refused;
}

} // namespace quillon::cli
