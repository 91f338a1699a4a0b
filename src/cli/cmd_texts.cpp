// texts: prints the text table as a language file that reproduces it exactly.
#include "cli/Commands.h"
#include "lang/core/Text_Table.h"
#include "shell/core/Program.h"

#include <cstdio>

namespace quillon::cli {
namespace {

// Starts the program state and, for exactly the two arguments --language NAME, selects that
// language before the table is written out.
int Run(TContext& ctx) {
    TProgram program;
    Start_Program_State(program, ctx);
    if (!ctx.args.isEmpty()) {
        if (ctx.args.size() != 2 || ctx.args[0] != QStringLiteral("--language")) return Usage(ctx, "texts");
        program.Language_Name = ctx.args[1];
        Lang_Texts().Select_Language(program.Dir_Language, program.Language_Name);
    }
    const QByteArray bytes = Lang_Texts().To_Language_File();
    // Text already in the stream goes out before the raw bytes; a short fwrite ends with
    // Exit_Usage.
    ctx.out.flush();
    if (std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout) !=
        static_cast<size_t>(bytes.size()))
        return Exit_Usage;
    std::fflush(stdout);
    return Exit_Done;
}

const TCommand_Registration reg({"texts", "texts [--language NAME]", &Run});

} // namespace
} // namespace quillon::cli
