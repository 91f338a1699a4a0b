// Lists the content of bank files field by field, so that a user can see what the
// device will get.
#include "cli/Commands.h"
#include "image/core/Bank_Listing.h"
#include "image/core/Image_Texts.h"
#include "lang/core/Text_Table.h"
#include "shell/core/Program.h"
#include "shell/core/Shared_Texts.h"
#include "shell/core/Xml.h"

#include <QDir>

namespace quillon::cli {
namespace {

// Options and file names may come in any order; a repeated --bank keeps its last value, and a bank
// of 0 means each file's bank is guessed.
int Run(TContext& ctx) {
    bool json = false;
    int bank = 0;
    QStringList files;
    for (qsizetype i = 0; i < ctx.args.size(); ++i) {
        const QString& a = ctx.args[i];
        if (a == QLatin1String("--json")) {
            json = true;
        } else if (a == QLatin1String("--bank")) {
            if (++i >= ctx.args.size()) return Usage(ctx, "inspect");
            bool ok = false;
            bank = ctx.args[i].toInt(&ok);
            // Only banks 1 to 3 are accepted; "--bank 4" or "--bank x" prints the usage and exits
            // 2.
            if (!ok || bank < 1 || bank > 3) return Usage(ctx, "inspect");
        } else if (a.startsWith(QLatin1String("--"))) {
            return Usage(ctx, "inspect");
        } else {
            files << a;
        }
    }
    if (files.isEmpty()) return Usage(ctx, "inspect");

    TProgram program;
    Start_Program_State(program, ctx);
    int rc = Exit_Done;
    QList<image::TBank_Report> reports;
    // A file that cannot be read or whose bank is unknown sets exit 1 but does not stop the other
    // files.
    for (const QString& path : files) {
        QByteArray bytes;
        const xml::TParse_Result read = xml::Read_File(path, bytes);
        if (!read.ok) {
            ctx.err << T(Txt_File_Cannot_Be_Read).arg(QDir::toNativeSeparators(path), read.error) << Qt::endl;
            rc = Exit_Refused;
            continue;
        }
        // With --bank 2 every file is read as bank 2; without it, Guess_Bank looks at path and
        // bytes and gives 0 when it cannot tell.
        const int which = bank != 0 ? bank : image::Guess_Bank(path, bytes);
        if (which == 0) {
            ctx.err << T(image::Txt_List_Unknown_Bank).arg(QDir::toNativeSeparators(path)) << Qt::endl;
            rc = Exit_Refused;
            continue;
        }
        image::TBank_Report report = image::Read_Bank_Fields(bytes, which, QDir::toNativeSeparators(path));
        if (!report.problems.isEmpty()) rc = Exit_Refused;
        // Text goes out file by file, while JSON is written once after the loop with every report
        // read, so files skipped above are not in it.
        if (!json) ctx.out << image::Bank_Listing_Text(report) << Qt::endl;
        reports << report;
    }
    if (json) ctx.out << image::Bank_Listing_Json(reports);
    return rc;
}

const TCommand_Registration reg({"inspect", "inspect [--json] [--bank 1|2|3] FILE...", &Run});

} // namespace
} // namespace quillon::cli
