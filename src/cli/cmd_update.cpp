// update: the device update without windows: build and save the banks, check the device,
// write Ethernet_Update.xml and run the updater, printing the outcome of each step.
#include "cli/Commands.h"
#include "image/core/Device_Image.h"
#include "image/core/Image_Texts.h"
#include "image/core/Project_Check.h"
#include "lang/core/Text_Table.h"
#include "shell/core/Program.h"
#include "update/core/Echo_Client.h"
#include "update/core/Update_Step.h"
#include "variants/core/Variant.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>

namespace quillon::cli {
namespace {

// Only the SIGINT handler sets this flag and only the starter's cancel callback reads it;
// sig_atomic_t keeps the handler's write a single store.
volatile std::sig_atomic_t Interrupted = 0;

void On_Interrupt(int) {
    Interrupted = 1;
}

// The command line waits for the updater as long as it runs and passes its lines on as they
// come; Ctrl+C stops it (it may end cleanly first) instead of leaving it cut off.
class TCli_Starter : public IProgram_Starter {
public:
    explicit TCli_Starter(QTextStream& out) : m_out(out) {}
    // Installs On_Interrupt for SIGINT only while the updater runs and restores the previous
    // handler afterwards, so Ctrl+C keeps its usual effect outside the run.
    TStart_Result Start(const QString& NomeSW, const QStringList& Parameter, int tipo,
                        const QString& workDir) override {
        TStart_Wait wait;
        wait.waitMs = -1;
        // Pieces of output are appended to m_pending and cut at each newline, keeping the
        // unfinished tail: the pieces "ab\ncd" and then "e\n" give the lines ab and cde.
        wait.output = [this](const QByteArray& piece) {
            m_pending += piece;
            qsizetype nl;
            while ((nl = m_pending.indexOf('\n')) >= 0) {
                Line(m_pending.left(nl));
                m_pending.remove(0, nl + 1);
            }
        };
        wait.cancel = [] { return Interrupted != 0; };
        // Cleared before the handler is installed, so an interrupt from an earlier run does not
        // cancel this one at once.
        Interrupted = 0;
        struct sigaction action {};
        action.sa_handler = &On_Interrupt;
        sigemptyset(&action.sa_mask);
        struct sigaction old {};
        sigaction(SIGINT, &action, &old);
        const TStart_Result r = Start_Program(NomeSW, Parameter, tipo, workDir, wait);
        sigaction(SIGINT, &old, nullptr);
        // A last line without a newline is still printed, and the buffer is emptied for the next
        // start.
        if (!m_pending.isEmpty()) Line(m_pending);
        m_pending.clear();
        return r;
    }

private:
    void Line(const QByteArray& line) {
        // Each line is decoded in the local 8-bit encoding, trimmed and skipped when blank; the
        // rest is indented two spaces under the step lines.
        const QString text = QString::fromLocal8Bit(line).trimmed();
        if (!text.isEmpty()) m_out << "  " << text << Qt::endl;
    }
    QTextStream& m_out;
    QByteArray m_pending;
};

int Run(TContext& ctx) {
    QString projectDir;
    TUpdate_Request request;
    bool haveIp = false;
    for (qsizetype i = 0; i < ctx.args.size(); ++i) {
        const QString& a = ctx.args[i];
        // --ip and --option take a value only if one follows; given as the last argument, they
        // fall through to the usage error.
        if (a == QStringLiteral("--ip") && i + 1 < ctx.args.size()) {
            request.ipAddress = ctx.args[++i];
            haveIp = true;
        } else if (a == QStringLiteral("--option") && i + 1 < ctx.args.size()) {
            const QString v = ctx.args[++i];
            if (v != QStringLiteral("0") && v != QStringLiteral("1") && v != QStringLiteral("2"))
                return Usage(ctx, "update");
            request.option = v.toInt();
        } else if (a == QStringLiteral("--no-read-back")) {
            request.readBack = false;
        } else if (!a.startsWith(QStringLiteral("--")) && projectDir.isEmpty()) {
            projectDir = a;
        } else {
            return Usage(ctx, "update");
        }
    }
    if (projectDir.isEmpty() || !haveIp) return Usage(ctx, "update");
    if (!Current_Variant().imageCompiler) return No_Image_Compiler(ctx);

    TProgram program;
    Start_Program_State(program, ctx, true);
    const QFileInfo folder(projectDir);
    if (!folder.isDir()) {
        ctx.err << T(image::Txt_Project_Missing).arg(QDir::toNativeSeparators(projectDir)) << Qt::endl;
        return Exit_Refused;
    }
    // What `check` refuses is neither built nor sent.
    if (const QList<TProject_File_Check> failures = Check_Project(folder.absoluteFilePath());
        !failures.isEmpty()) {
        ctx.err << T(image::Txt_Not_Built) << Qt::endl << Check_Report(failures) << Qt::endl;
        return Exit_Refused;
    }
    // Name and cleaned absolute path are set before Set_Files is called, and only then does the
    // request copy the master and project folders.
    program.Project_Name = folder.fileName();
    program.Dir_Project = QDir::cleanPath(folder.absoluteFilePath());
    program.Set_Files();
    request.dirMaster = program.Dir_Master;
    request.dirProject = program.Dir_Project;

    TImage_Banks banks;
    QString error;
    if (!Compile_Device_Image(program.Dir_Project, banks, error)) {
        ctx.err << error << Qt::endl;
        return Exit_Refused;
    }
    ctx.out << "build: bank1 " << banks.bank1.size() << " bytes, bank2 " << banks.bank2.size()
            << " bytes, bank3 " << banks.bank3.size() << " bytes" << Qt::endl;
    // A failed build is refused, but a failure to save the bank files is an input/output error and
    // ends with Exit_Usage.
    if (!Save_Bank_Files(program.Bin_Dir(), banks, error, true)) {
        ctx.err << error << Qt::endl;
        return Exit_Usage;
    }
    ctx.out << "bank files: " << QDir::toNativeSeparators(program.Bin_Dir()) << Qt::endl;

    TIcmp_Echo_Client echo;
    TCli_Starter starter(ctx.out);
    TUpdate_Step_Hooks hooks;
    hooks.log = [&](const QString& line) { ctx.out << line << Qt::endl; };
    hooks.lockWaiting = [] {}; // the command line waits for an update before it (said in the log)
    const TUpdate_Outcome outcome = Execute_Update(program, request, echo, starter, hooks);
    using Kind = TUpdate_Outcome::TKind;
    if (!outcome.Ok()) {
        // Only a device that was not found or an address that cannot be used gets the address as a
        // prefix on the message.
        const bool check = outcome.kind == Kind::Device_Not_Found || outcome.kind == Kind::Address_Unusable;
        ctx.err << (check ? QStringLiteral("check %1: ").arg(request.ipAddress) : QString())
                << outcome.Message() << Qt::endl;
        return Exit_Refused;
    }
    return Exit_Done; // the success was the last line of the log
}

const TCommand_Registration reg({"update",
                                 "update PROJECT_DIR --ip A.B.C.D [--option 0|1|2] [--no-read-back]", &Run});

} // namespace
} // namespace quillon::cli
