// quillon: the configurator's desktop program.
#include "app/UQuilloneFirmWare.h"
#include "lang/core/Text_Table.h"
#include "lang/core/Version_Check.h"
#include "shell/core/Program.h"
#include "shell/core/Start_Program.h"
#include "shell/ui/Qt_Platform.h"
#include "update/core/Echo_Client.h"
#include "variants/core/Variant.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

namespace {

// The command line is read before the window system is reached, so that --version and --help
// answer on a machine without a display too.
struct TOptions {
    // Empty when --home is not given; main then falls back to the executable's folder.
    QString home;
    int exitCode = -1; // >= 0: nothing to start, end with this code
};

TOptions Read_Command_Line(int argc, char** argv) {
    using namespace quillon;
    QStringList args;
    // argv[0] stays in the list because QCommandLineParser::parse takes the first entry as the
    // program name and skips it.
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("%1 %2 configurator").arg(Build_Variant().SW_Code(), Build_Variant().SW_Desc()));
    const QCommandLineOption home(QStringLiteral("home"),
                                  QStringLiteral("Program folder (default: the executable's)."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption variant(QStringLiteral("variant"),
                                     T(Txt_Variant_Option).arg(Build_Variant().Code(), Variant_Codes()),
                                     QStringLiteral("CODE"));
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Print the version and exit."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Print this help and exit."));
    parser.addOptions({home, variant, version, help});
    TOptions o;
    QTextStream out(stdout), err(stderr);
    // Without an application object the parser cannot know the program's name.
    const QString usage =
        parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("quillon"));
    // The order of the branches decides which option wins: --help answers before --variant is
    // checked, and --variant is selected before --version prints, so "--variant X --version"
    // prints the code of X, while an unknown code ends with 2 even beside --version.
    if (!parser.parse(args)) {
        err << "quillon: " << parser.errorText() << "\n" << usage;
        o.exitCode = 2;
    } else if (parser.isSet(help)) {
        out << usage;
        o.exitCode = 0;
    } else if (parser.isSet(variant) && !Select_Variant(parser.value(variant))) {
        err << "quillon: " << T(Txt_Unknown_Variant).arg(parser.value(variant), Variant_Codes()) << "\n";
        o.exitCode = 2;
    } else if (parser.isSet(version)) {
        out << "quillon " << Current_Variant().SW_Code() << ' ' << SW_Version << "\n";
        o.exitCode = 0;
    } else if (parser.isSet(home) && parser.value(home).isEmpty()) {
        err << "quillon: --home needs a folder\n";
        o.exitCode = 2;
    } else if (parser.isSet(home)) {
        // A relative folder is resolved against the working directory the program was started in.
        o.home = QFileInfo(parser.value(home)).absoluteFilePath();
    }
    return o;
}

} // namespace

int main(int argc, char** argv) {
    const TOptions options = Read_Command_Line(argc, argv);
    if (options.exitCode >= 0) return options.exitCode;
    QApplication app(argc, argv);
    quillon::TProgram program;
    program.Set_Program_Folder(options.home.isEmpty() ? QApplication::applicationDirPath() : options.home);
    quillon::TQt_Messages messages;
    quillon::TQt_Shell_Open shell;
    quillon::TNetwork_Http_Get http;
    quillon::TIcmp_Echo_Client echo;
    quillon::TProgram_Starter starter;
    // The window keeps references to program and platform, so these locals are declared before it
    // and are destroyed after it when main returns.
    quillon::TPlatform platform{messages, shell, &http, &echo, &starter};
    quillon::TFQuilloneFirmWare window(program, platform);
    window.show();
    // exec runs the event loop until the last window closes, and its result becomes the process's
    // exit code.
    return app.exec();
}
