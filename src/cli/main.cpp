// quillon-cli: the configurator's logic without windows.
#include "cli/Commands.h"
#include "lang/core/Text_Table.h"
#include "variants/core/Variant.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace quillon::cli {

namespace {
// A function-local static, so registrations made by static objects in other files find the list
// already built, whatever order their initialisation runs in.
QList<TCommand>& Table() {
    static QList<TCommand> commands;
    return commands;
}
} // namespace

TCommand_Registration::TCommand_Registration(const TCommand& command) {
    Table().append(command);
}

// Sorts the list by name in byte order on every call before returning it, so help and dispatch
// both see the commands alphabetically.
const QList<TCommand>& All_Commands() {
    auto& t = Table();
    std::sort(t.begin(), t.end(),
              [](const TCommand& a, const TCommand& b) { return qstrcmp(a.name, b.name) < 0; });
    return t;
}

// Prints the usage line of the named command; a name that no command has prints nothing, and
// Exit_Usage is returned either way.
int Usage(TContext& ctx, const char* name) {
    for (const TCommand& c : All_Commands())
        if (qstrcmp(c.name, name) == 0)
            ctx.err << "usage: quillon-cli [--home DIR] [--variant CODE] " << c.usage << Qt::endl;
    return Exit_Usage;
}

} // namespace quillon::cli

int main(int argc, char** argv) {
    using namespace quillon::cli;
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    QString home = QCoreApplication::applicationDirPath();
    // The options before the command, in any order.
    while (!args.isEmpty()) {
        if (args.size() >= 2 && args[0] == QStringLiteral("--home") && !args[1].isEmpty()) {
            home = QFileInfo(args[1]).absoluteFilePath();
        } else if (args[0] == QStringLiteral("--home")) {
            err << "--home needs a folder" << Qt::endl;
            return Exit_Usage;
        } else if (args.size() >= 2 && args[0] == QStringLiteral("--variant")) {
            if (!quillon::Select_Variant(args[1])) {
                err << quillon::T(quillon::Txt_Unknown_Variant).arg(args[1], quillon::Variant_Codes())
                    << Qt::endl;
                return Exit_Usage;
            }
        } else if (args[0] == QStringLiteral("--variant")) {
            err << quillon::T(quillon::Txt_Unknown_Variant).arg(QString(), quillon::Variant_Codes())
                << Qt::endl;
            return Exit_Usage;
        } else {
            break;
        }
        args = args.mid(2);
    }
    // With no command at all, the overview goes to the error stream as a usage error; --help or
    // help prints it to standard output and succeeds.
    if (args.isEmpty() || args[0] == QStringLiteral("--help") || args[0] == QStringLiteral("help")) {
        QTextStream& s = args.isEmpty() ? err : out;
        s << "usage: quillon-cli [--home DIR] [--variant CODE] COMMAND ..." << Qt::endl;
        s << "  --variant CODE: "
          << quillon::T(quillon::Txt_Variant_Option)
                 .arg(quillon::Build_Variant().Code(), quillon::Variant_Codes())
          << Qt::endl;
        for (const TCommand& c : All_Commands()) s << "  " << c.usage << Qt::endl;
        return args.isEmpty() ? Exit_Usage : Exit_Done;
    }
    for (const TCommand& c : All_Commands()) {
        if (args[0] == QLatin1String(c.name)) {
            TContext ctx{home, args.mid(1), out, err};
            const int rc = c.run(ctx);
            // Both streams are flushed before main returns, since the command's output may still
            // sit in their buffers.
            out.flush();
            err.flush();
            return rc;
        }
    }
    err << "unknown command: " << args[0] << Qt::endl;
    return Exit_Usage;
}
