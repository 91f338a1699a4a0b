#pragma once
// The command table of quillon-cli. Each command lives in its own cmd_*.cpp file and adds
// itself with a static Command_Registration.
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace quillon::cli {

// Exit codes shared by every command.
enum TExit_Code : int { Exit_Done = 0, Exit_Refused = 1, Exit_Usage = 2 };

struct TContext {
    QString home;     // program folder (--home or the executable's folder)
    QStringList args; // arguments after the command name
    QTextStream& out;
    QTextStream& err;
};

using Command_Fn = int (*)(TContext&);

struct TCommand {
    const char* name;
    const char* usage; // one line, without the program name
    Command_Fn run;
};

struct TCommand_Registration {
    explicit TCommand_Registration(const TCommand& command);
};

const QList<TCommand>& All_Commands();

// Prints "usage: ..." for `name` on err and returns Exit_Usage.
int Usage(TContext& ctx, const char* name);

} // namespace quillon::cli

namespace quillon {
class TProgram;
}

namespace quillon::cli {

// Starts the program state as the window does (Start_Up); its warnings go to err, each on a
// line starting with "warning:". Only commands that write into the program folder create its
// folders (`createFolders`).
void Start_Program_State(TProgram& program, TContext& ctx, bool createFolders = false);

// Refuses a command that needs the image compiler of a variant that has none yet: the message
// on err, Exit_Refused.
int No_Image_Compiler(TContext& ctx);

} // namespace quillon::cli
