// build: compiles a project into its three bank files, as the update step does before the
// update dialog opens: first the checks of `check` (a refused project is not built), then the
// compiler. --no-check compiles whatever the checks say (every value converted as the image
// is specified), for comparing images. A variant whose image compiler this program has not got
// yet is refused.
#include "cli/Commands.h"
#include "image/core/Device_Image.h"
#include "image/core/Image_Texts.h"
#include "image/core/Project_Check.h"
#include "lang/core/Text_Table.h"
#include "shell/core/Program.h"
#include "variants/core/Variant.h"

#include <QDir>
#include <QFileInfo>

namespace quillon::cli {
namespace {

int Run(TContext& ctx) {
    QString project;
    QString out;
    bool noCheck = false;
    for (qsizetype i = 0; i < ctx.args.size(); ++i) {
        const QString& a = ctx.args[i];
        if (a == QLatin1String("--out")) {
            if (++i >= ctx.args.size() || !out.isEmpty()) return Usage(ctx, "build");
            out = ctx.args[i];
        } else if (a == QLatin1String("--no-check")) {
            noCheck = true;
        } else if (a.startsWith(QLatin1String("--")) || !project.isEmpty()) {
            return Usage(ctx, "build");
        } else {
            project = a;
        }
    }
    if (project.isEmpty()) return Usage(ctx, "build");
    if (!Current_Variant().imageCompiler) return No_Image_Compiler(ctx);

    TProgram program;
    Start_Program_State(program, ctx);
    const QFileInfo dir(project);
    if (!dir.isDir()) {
        ctx.err << T(image::Txt_Project_Missing).arg(QDir::toNativeSeparators(project)) << Qt::endl;
        return Exit_Refused;
    }
    if (!noCheck) {
        const QList<TProject_File_Check> failures = Check_Project(dir.absoluteFilePath());
        bool ioError = false;
        for (const TProject_File_Check& f : failures) ioError |= f.result == TProject_File_Check::Io_Error;
        if (!failures.isEmpty()) {
            ctx.err << T(image::Txt_Not_Built) << Qt::endl << Check_Report(failures) << Qt::endl;
            return ioError ? Exit_Usage : Exit_Refused;
        }
    }
    const QString binDir = out.isEmpty() ? QDir(dir.absoluteFilePath()).filePath(QStringLiteral("bin"))
                                         : QFileInfo(out).absoluteFilePath();
    TImage_Banks banks;
    QString error;
    if (!Compile_Device_Image(dir.absoluteFilePath(), banks, error)) {
        ctx.err << error << Qt::endl;
        return Exit_Refused;
    }
    if (!Save_Bank_Files(binDir, banks, error)) {
        ctx.err << error << Qt::endl;
        return Exit_Usage; // the disk refused
    }
    const std::array<const QByteArray*, 3> content{&banks.bank1, &banks.bank2, &banks.bank3};
    for (std::size_t i = 0; i < Bank_Files.size(); ++i)
        ctx.out << T(image::Txt_Bank_Written)
                       .arg(QDir::toNativeSeparators(
                           QDir(binDir).filePath(QString::fromLatin1(Bank_Files[i].fileName))))
                       .arg(content[i]->size())
                << Qt::endl;
    return Exit_Done;
}

const TCommand_Registration reg({"build", "build PROJECT_DIR [--out DIR] [--no-check]", &Run});

} // namespace
} // namespace quillon::cli
