// scan: browses an OPC UA server and lists its variables as the scan dialog would offer them.
#include "cli/Commands.h"
#include "image/core/Image_Texts.h"
#include "lang/core/Text_Table.h"
#include "opcua/core/OPC_UA_Search.h"
#include "opcua/core/UA_Scanner.h"
#include "opcua/core/UA_Security.h"
#include "opcua/core/UA_Texts.h"
#include "shell/core/Program.h"
#include "shell/core/Shared_Texts.h"
#include "shell/core/Xml.h"

#include <QDir>

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillon::cli {
namespace {

// --trust-server: every server certificate is trusted and kept; what is odd about it is
// told on the error stream.
class TTrust_Told final : public ua::ITrust_Decision {
public:
    explicit TTrust_Told(QTextStream& err) : m_err(err) {}
    // Answers Always for every check, after reporting a changed certificate with the URL, the new
    // SHA-1 and the previous one, and then each of the check's warnings on a line of its own.
    ua::TTrust_Answer Decide(const ua::TServer_Check& check) override {
        if (check.Changed())
            m_err << T(ua::Txt_Trust_Changed)
                         .arg(check.url, QString::fromStdString(check.info.sha1), check.previousSha1)
                  << Qt::endl;
        for (const TMessage& w : check.warnings) m_err << w.Text() << Qt::endl;
        return ua::TTrust_Answer::Always;
    }

private:
    QTextStream& m_err;
};

// The policy by its OPC UA name or its text in the server records.
int Policy_Code(const QString& name) {
    // A name the OPC UA policy table knows wins; otherwise codes 0 to 5 are tried against their
    // record texts, and -1 marks a name neither matches, which Run refuses.
    if (const ua::TPolicy_Info* p = ua::Policy_By_Name(name.toStdString())) return p->code;
    for (int code = 0; code <= 5; ++code)
        if (Security_Policy_To_Str(code) == name) return code;
    return -1;
}

// Reads a whole file as UTF-8 text; on a read failure it prints the path with native separators
// and the reader's error, returns false and leaves text untouched.
bool Read_Text(TContext& ctx, const QString& path, QString& text) {
    QByteArray bytes;
    const xml::TParse_Result read = xml::Read_File(path, bytes);
    if (!read.ok) {
        ctx.err << T(Txt_File_Cannot_Be_Read).arg(QDir::toNativeSeparators(path), read.error) << Qt::endl;
        return false;
    }
    text = QString::fromUtf8(bytes);
    return true;
}

int Run(TContext& ctx) {
    bool json = false;
    ua::TConnect_Settings settings;
    ua::TScan_Limits limits;
    bool haveUser = false;
    bool havePassword = false;
    bool trustServer = false;
    QString security;
    QString policy;
    QString certFile;
    QString keyFile;
    for (qsizetype i = 0; i < ctx.args.size(); ++i) {
        const QString& a = ctx.args[i];
        if (a == QLatin1String("--json")) {
            json = true;
        } else if (a == QLatin1String("--trust-server")) {
            trustServer = true;
        } else if (a == QLatin1String("--max-nodes")) {
            bool ok = false;
            // The value is read only if one follows, so a missing value leaves ok false; a zero is
            // refused as well, so a given --max-nodes is at least 1.
            const uint n = ++i < ctx.args.size() ? ctx.args[i].toUInt(&ok) : 0;
            if (!ok || n == 0) return Usage(ctx, "scan");
            limits.maxNodes = n;
        } else if (a == QLatin1String("--user") || a == QLatin1String("--password")) {
            // Both options take the next argument and mark that they were given, so that the
            // pairing check below can refuse one without the other.
            if (++i >= ctx.args.size()) return Usage(ctx, "scan");
            (a == QLatin1String("--user") ? settings.userName : settings.password) = ctx.args[i];
            (a == QLatin1String("--user") ? haveUser : havePassword) = true;
        } else if (a == QLatin1String("--security") || a == QLatin1String("--policy") ||
                   a == QLatin1String("--cert") || a == QLatin1String("--key")) {
            if (++i >= ctx.args.size()) return Usage(ctx, "scan");
            QString& target = a == QLatin1String("--security") ? security
                              : a == QLatin1String("--policy") ? policy
                              : a == QLatin1String("--cert")   ? certFile
                                                               : keyFile;
            target = ctx.args[i];
        } else if (a.startsWith(QLatin1String("--")) || !settings.url.isEmpty()) {
            return Usage(ctx, "scan");
        } else {
            settings.url = a;
        }
    }
    if (settings.url.isEmpty() || haveUser != havePassword) return Usage(ctx, "scan");
    // --cert and --key come as a pair, like --user and --password, and a user login cannot be
    // combined with a certificate login.
    if (certFile.isEmpty() != keyFile.isEmpty() || (haveUser && !certFile.isEmpty()))
        return Usage(ctx, "scan");
    static const QStringList securities{QStringLiteral("none"), QStringLiteral("sign"),
                                        QStringLiteral("sign-encrypt")};
    // The security text maps to its index in the list: none 0, sign 1, sign-encrypt 2; an empty
    // text means 0, and any other text gives -1, which the next line refuses.
    settings.securityType = security.isEmpty() ? 0 : static_cast<int>(securities.indexOf(security));
    if (settings.securityType < 0) return Usage(ctx, "scan");
    if (!policy.isEmpty()) {
        settings.securityPolicy = Policy_Code(policy);
        // With security none, only policy code 0 is accepted, so a named policy needs --security
        // sign or sign-encrypt.
        if (settings.securityPolicy < 0 || (settings.securityType == 0 && settings.securityPolicy != 0))
            return Usage(ctx, "scan");
    } else if (settings.securityType != 0) {
        settings.securityPolicy = 3; // Basic256Sha256
    }
    // 1 is the user login, 2 the certificate login and 0 neither; the pairing checks above rule
    // out both being set.
    settings.authorization = haveUser ? 1 : certFile.isEmpty() ? 0 : 2;
    // The key is read only after the certificate; either failure has already been printed by
    // Read_Text and ends with Exit_Usage.
    if (!certFile.isEmpty() &&
        (!Read_Text(ctx, certFile, settings.certificate) || !Read_Text(ctx, keyFile, settings.privateKey)))
        return Exit_Usage;

    TProgram program;
    Start_Program_State(program, ctx);
    // The PKI folder lies under the program folder that Start_Program_State set up, so the state
    // must be started first.
    settings.pkiFolder = ua::Pki_Folder(program.Dir_Program);
    TTrust_Told told(ctx.err);
    if (trustServer) settings.trust = &told;
    ua::TUA_Scanner scanner;
    QEventLoop loop;
    // The quit connection is made before Start, and the loop runs only while the scanner is still
    // running, so a scan that ends inside Start does not leave the loop waiting.
    QObject::connect(&scanner, &ua::TUA_Scanner::Finished, &loop, &QEventLoop::quit);
    scanner.Start(settings, limits);
    if (scanner.Running()) loop.exec();
    if (!scanner.Error().isEmpty()) {
        ctx.err << scanner.Error() << Qt::endl;
        return Exit_Refused;
    }

    QJsonArray rows;
    for (const ua::TScan_Variable& v : scanner.Variables()) {
        const QString type = Var_Type_To_Str(v.dataType);
        const QString access = Access_To_Str(v.accessLevel);
        if (json) {
            // JSON escapes control characters itself; a string identifier that is no UTF-8
            // is given escaped (backslash, \xHH), and said so, instead of with lost bytes.
            const bool escaped = v.node.type == ua::TId_Type::String && !Is_Utf8(v.node.bytes);
            QJsonObject row{
                {"nodeId", escaped ? Escaped_Text(v.node.To_String(), false)
                                   : QString::fromStdString(v.node.To_String())},
                {"namespaceIndex", v.node.ns},
                {"nodeType", Node_Type_To_Str(static_cast<int>(v.node.type))},
                {"identifier", escaped ? Escaped_Text(v.node.bytes, false) : Scan_Identifier_Text(v.node)},
                {"dataType", type},
                {"access", access},
                {"displayName", QString::fromStdString(v.displayName)},
                {"path", QString::fromStdString(v.path)}};
            if (escaped) row.insert(QStringLiteral("identifierEscaped"), true);
            rows.append(row);
        } else {
            // One line per variable, whatever the server's texts hold: control characters
            // and bytes that are no UTF-8 are written escaped, never passed to the terminal.
            ctx.out << Escaped_Text(v.node.To_String(), true) << '\t' << type << '\t' << access << '\t'
                    << Escaped_Text(v.displayName, true) << '\t' << Escaped_Text(v.path, true) << '\n';
        }
    }
    // The array is written once after the loop, so a scan with no variables prints an empty array.
    if (json) ctx.out << QJsonDocument(rows).toJson();
    // A scan that a limit ended lists what it found and says where it stopped.
    if (!scanner.Warning().isEmpty()) ctx.err << scanner.Warning() << Qt::endl;
    return Exit_Done;
}

const TCommand_Registration
    reg({"scan",
         "scan URL [--user U --password P | --cert FILE --key FILE] [--security "
         "none|sign|sign-encrypt] [--policy NAME] [--trust-server] [--max-nodes N] [--json]\n"
         "      NAME: Basic256Sha256 (the default with security), Aes128_Sha256_RsaOaep,\n"
         "      Aes256_Sha256_RsaPss, Basic128Rsa15, Basic256, or the policy text of the\n"
         "      server records; --cert/--key: PEM files of a user certificate login;\n"
         "      --trust-server: trust the server certificate and keep it in PKI/trusted\n"
         "      (otherwise an unknown server certificate is refused); --max-nodes: nodes\n"
         "      visited at most (default 250000), after which the scan lists what it found",
         &Run});

} // namespace
} // namespace quillon::cli
