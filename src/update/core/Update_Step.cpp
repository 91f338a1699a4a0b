/*
 * Runs one update for the dialog and the command line, in this order: the echo check, remembering
 * the request, the folder lock, the parameter file, finding and starting the updater, and turning
 * the start result into a TUpdate_Outcome. A failing step returns at once with its kind, text
 * index and detail, so no later step runs. Hooks supply logging, lock waiting, the updater
 * location and a monitor that can cancel both the check and the updater.
 */
#include "update/core/Update_Step.h"

#include "lang/core/Text_Table.h"
#include "shell/core/File_Lock.h"
#include "shell/core/Program.h"
#include "update/core/Reachability.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace quillon {

QString Updater_File_Name() {
#ifdef Q_OS_WIN
    return QStringLiteral("Ethernet_Update.exe");
#else
    return QStringLiteral("Ethernet_Update");
#endif
}

// The program folder is tried first. The second folder is besideFolder when given, otherwise this
// program's own folder, which needs a QCoreApplication instance. Only an existing executable file
// counts.
QString Find_Updater(const QString& dirProgram, const std::optional<QString>& besideFolder) {
    QStringList folders{dirProgram};
    if (besideFolder)
        folders.append(*besideFolder);
    else if (QCoreApplication::instance())
        folders.append(QCoreApplication::applicationDirPath());
    for (const QString& folder : folders) {
        const QFileInfo f(folder + QLatin1Char('/') + Updater_File_Name());
        if (f.isFile() && f.isExecutable()) return f.absoluteFilePath();
    }
    return {};
}

QString TUpdate_Outcome::Message() const {
    // The cancel text takes the detail through its %1, and trimmed drops the blanks left when the
    // detail is empty; other texts get the detail appended directly.
    if (text == Txt_Update_Cancelled) return T(text).arg(detail).trimmed();
    return detail.isEmpty() ? T(text) : T(text) + detail;
}

namespace {

// The updater's own last words: its last non-empty output line.
QString Last_Line(const QByteArray& output) {
    // Scans from the end, so trailing blank lines and the empty piece after a final newline are
    // passed over: "done\n\n" gives "done".
    const QStringList lines = QString::fromLocal8Bit(output).split(QLatin1Char('\n'));
    for (auto it = lines.crbegin(); it != lines.crend(); ++it)
        if (!it->trimmed().isEmpty()) return it->trimmed();
    return {};
}

} // namespace

void Remember_Update_Request(TProgram& program, const TUpdate_Request& request) {
    program.Device_IP_Address = request.ipAddress;
    program.Update_Option = request.option;
    program.Update_Read_Back = request.readBack;
}

TUpdate_Outcome Execute_Update(TProgram& program, const TUpdate_Request& request, IEcho_Client& echo,
                               IProgram_Starter& starter, const TUpdate_Step_Hooks& hooks) {
    using Kind = TUpdate_Outcome::TKind;
    auto log = [&](const QString& line) {
        if (hooks.log) hooks.log(line);
    };
    TUpdate_Outcome out;

    QString problem;
    const auto cancelled = [&] { return hooks.monitor && hooks.monitor->Cancelled(); };
    const bool answered = Send_Ping(echo, request.ipAddress, out.ping_res, {}, &problem, cancelled);
    // cancelled is asked again after the check, so a check that ended without an answer while the
    // monitor reports a cancel counts as Check_Cancelled, whatever the ping result.
    if (!answered && cancelled()) {
        out.kind = Kind::Check_Cancelled;
        return out;
    }
    if (!answered) {
        // Ping_Not_Answered means the device stayed silent (1036); Ping_None, left by an unusable
        // address or a failing send, gives 1037.
        out.text = Ping_Failure_Text(out.ping_res);
        out.kind = out.text == Txt_Device_Not_Found ? Kind::Device_Not_Found : Kind::Address_Unusable;
        return out;
    }
    log(QStringLiteral("check %1: the device answers").arg(request.ipAddress));
    out.checked = true;
    // The request is remembered after an answer and before the lock, so it is kept even when a
    // later step fails.
    Remember_Update_Request(program, request);

    TFile_Lock lock(program.Dir_Program + QLatin1Char('/') + Update_Lock_File_Name,
                    TFile_Lock::TInherit::Yes);
    // With lockWaiting set, Lock waits for the other update and the hook runs when waiting begins;
    // without it, a held lock fails at once.
    const bool locked = hooks.lockWaiting ? lock.Lock([&] {
        log(T(Txt_Update_Lock_Waiting));
        hooks.lockWaiting();
    })
                                          : lock.Try_Lock();
    if (!locked) {
        out.kind = lock.Busy() ? Kind::Busy : Kind::File_Failed;
        // A lock file that cannot be made beside the parameter file means that the parameter
        // file cannot be written either.
        out.text = lock.Busy() ? Txt_Update_Lock_Busy : Txt_Parameter_File_Failed;
        if (!lock.Busy()) out.detail = lock.Error();
        return out;
    }

    QString error;
    if (!Write_Update_Parameter_File(program.Dir_Program, request, &error)) {
        out.kind = Kind::File_Failed;
        out.text = Txt_Parameter_File_Failed;
        out.detail = error;
        return out;
    }
    const QString parameterFile = program.Dir_Program + QLatin1Char('/') + Update_File_Name;
    log(QStringLiteral("parameter file: %1").arg(parameterFile));

    const QString updater = Find_Updater(program.Dir_Program, hooks.updaterBeside);
    if (updater.isEmpty()) {
        out.kind = Kind::Updater_Missing;
        out.text = Txt_Updater_Not_Found;
        out.detail = Updater_File_Name();
        return out;
    }
    log(QStringLiteral("updater: %1").arg(updater));
    if (hooks.updaterStarting) hooks.updaterStarting();
    // The command line has no window to show, and a watching window shows the progress itself.
    const int tipo = hooks.log || hooks.monitor ? 1 : 0;
    // The updater is told which file to read; it inherits the lock and holds it until it ends,
    // also when the wait below ends first.
    const TStart_Result r =
        hooks.monitor
            ? starter.Start_Monitored(updater, {parameterFile}, tipo, program.Dir_Program, *hooks.monitor)
            : starter.Start(updater, {parameterFile}, tipo, program.Dir_Program);
    out.output = r.output;
    // Cancel is tested before start and finish, so a cancelled run reports Updater_Cancelled even
    // if it also failed. A crash or a non-zero exit code uses the updater's last line and falls
    // back to a generic reason.
    if (r.started && r.cancelled) {
        out.kind = Kind::Updater_Cancelled;
        out.text = Txt_Update_Cancelled;
        out.detail = Last_Line(r.output); // what the updater says the device holds now
    } else if (!r.started) {
        out.kind = Kind::Updater_Not_Started;
        out.text = Txt_Updater_Not_Started;
        out.detail = r.error;
    } else if (!r.finished) {
        out.kind = Kind::Still_Running;
        out.text = Txt_Updater_Still_Running;
    } else if (r.crashed || r.exitCode != 0) {
        out.kind = Kind::Failed;
        out.text = Txt_Update_Failed;
        out.detail = Last_Line(r.output);
        if (out.detail.isEmpty())
            out.detail = r.crashed ? QStringLiteral("the updater crashed")
                                   : QStringLiteral("exit code %1").arg(r.exitCode);
    } else {
        out.kind = Kind::Succeeded;
        out.text = Txt_Update_Succeeded;
    }
    // Only a success is logged here; the caller gets failures from the outcome.
    if (out.Ok()) log(out.Message());
    return out;
}

} // namespace quillon
