// update: the device update without windows: build and save the banks, check the device,
// write Ethernet_Update.xml and run the updater, printing the outcome of each step.
#include "cli/Commands.h"
#include "image/core/Device_Image.h"
#include "shell/core/Program.h"
#include "update/core/Echo_Client.h"
#include "update/core/Update_Step.h"

#include <QDir>
#include <QFileInfo>

namespace quillon::cli {
namespace {

int run(Context& ctx) {
    QString projectDir;
    TUpdate_Request request;
    bool haveIp = false;
    for (qsizetype i = 0; i < ctx.args.size(); ++i) {
        const QString& a = ctx.args[i];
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

    Program program;
    Start_Program_State(program, ctx.home);
    const QFileInfo folder(projectDir);
    if (!folder.isDir()) {
        ctx.err << "no project folder: " << projectDir << Qt::endl;
        return Exit_Refused;
    }
    program.Project_Name = folder.fileName();
    program.Dir_Project = QDir::cleanPath(folder.absoluteFilePath());
    program.Set_Files();
    request.dirMaster = program.Dir_Master;
    request.dirProject = program.Dir_Project;

    TImage_Banks banks;
    QString error;
    if (!Compile_Device_Image(program.Dir_Project, banks, error)) {
        ctx.err << "build: " << error << Qt::endl;
        return Exit_Refused;
    }
    ctx.out << "build: bank1 " << banks.bank1.size() << " bytes, bank2 " << banks.bank2.size()
            << " bytes, bank3 " << banks.bank3.size() << " bytes" << Qt::endl;
    if (!Save_Bank_Files(program.Bin_Dir(), banks, error)) {
        ctx.err << "bank files: " << error << Qt::endl;
        return Exit_Refused;
    }
    ctx.out << "bank files: " << QDir::toNativeSeparators(program.Bin_Dir()) << Qt::endl;

    Icmp_Echo_Client echo;
    TProgram_Starter starter;
    TUpdate_Step_Hooks hooks;
    hooks.log = [&](const QString& line) { ctx.out << line << Qt::endl; };
    const TUpdate_Outcome outcome = Execute_Update(program, request, echo, starter, hooks);
    if (!outcome.output.isEmpty()) {
        ctx.out << "updater output:" << Qt::endl;
        for (const QString& line :
             QString::fromLocal8Bit(outcome.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            ctx.out << "  " << line << Qt::endl;
    }
    if (!outcome.Ok()) {
        ctx.err << outcome.Message() << Qt::endl;
        return Exit_Refused;
    }
    return Exit_Done;
}

const Command_Registration reg({"update", "update PROJECT_DIR --ip A.B.C.D [--option 0|1|2] [--no-read-back]",
                                &run});

} // namespace
} // namespace quillon::cli
