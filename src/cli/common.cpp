#include "cli/Commands.h"
#include "lang/core/TextTable.h"
#include "shell/core/Program.h"

namespace quillon::cli {

void Start_Program_State(Program& program, const QString& home, bool createFolders) {
    program.Set_Program_Folder(home, createFolders);
    program.Load_Settings();
    Lang_Texts().Select_Language(program.Dir_Language, program.Language_Name);
    program.Reopen_Last_Project();
}

} // namespace quillon::cli
