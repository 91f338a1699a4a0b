// scan: browses an OPC UA server and lists its variables as the scan dialog would offer them.
#include "cli/Commands.h"
#include "lang/core/TextTable.h"
#include "opcua/core/OPC_UA_Search.h"
#include "opcua/core/UA_Scanner.h"
#include "shell/core/Program.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillon::cli {
namespace {

int run(Context& ctx) {
    bool json = false;
    ua::TConnect_Settings settings;
    bool haveUser = false;
    bool havePassword = false;
    for (qsizetype i = 0; i < ctx.args.size(); ++i) {
        const QString& a = ctx.args[i];
        if (a == QLatin1String("--json")) {
            json = true;
        } else if (a == QLatin1String("--user") || a == QLatin1String("--password")) {
            if (++i >= ctx.args.size()) return Usage(ctx, "scan");
            (a == QLatin1String("--user") ? settings.userName : settings.password) = ctx.args[i];
            (a == QLatin1String("--user") ? haveUser : havePassword) = true;
        } else if (a.startsWith(QLatin1String("--")) || !settings.url.isEmpty()) {
            return Usage(ctx, "scan");
        } else {
            settings.url = a;
        }
    }
    if (settings.url.isEmpty() || haveUser != havePassword) return Usage(ctx, "scan");
    settings.authorization = haveUser ? 1 : 0;

    Program program;
    Start_Program_State(program, ctx.home);
    ua::UA_Scanner scanner;
    QEventLoop loop;
    QObject::connect(&scanner, &ua::UA_Scanner::finished, &loop, &QEventLoop::quit);
    scanner.start(settings);
    if (scanner.running()) loop.exec();
    if (!scanner.error().isEmpty()) {
        ctx.err << scanner.error() << Qt::endl;
        return Exit_Refused;
    }

    QJsonArray rows;
    for (const ua::TScan_Variable& v : scanner.variables()) {
        const QString node = QString::fromStdString(v.node.toString());
        const QString type = Var_Type_To_Str(v.dataType);
        const QString access = Access_To_Str(v.accessLevel);
        const QString name = QString::fromStdString(v.displayName);
        const QString path = QString::fromStdString(v.path);
        if (json) {
            rows.append(QJsonObject{{"nodeId", node},
                                    {"namespaceIndex", v.node.ns},
                                    {"nodeType", Node_Type_To_Str(static_cast<int>(v.node.type))},
                                    {"identifier", Scan_Identifier_Text(v.node)},
                                    {"dataType", type},
                                    {"access", access},
                                    {"displayName", name},
                                    {"path", path}});
        } else {
            ctx.out << node << '\t' << type << '\t' << access << '\t' << name << '\t' << path << '\n';
        }
    }
    if (json) ctx.out << QJsonDocument(rows).toJson();
    return Exit_Done;
}

const Command_Registration reg({"scan", "scan URL [--user U --password P] [--json]", &run});

} // namespace
} // namespace quillon::cli
