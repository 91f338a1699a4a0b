// table: exchanges a list of a table file with spreadsheets as CSV. `export` writes the list's
// rows (a header of attribute names, one line per row up to the list's end); `import` replaces
// the list's rows with those of the CSV, runs the editor's check on the result and writes the
// file only when it passes. A CSV that does not fit the list, or a result the check refuses, is
// refused (exit 1) with its line and column or the check's message, and the file stays as it
// was. --section names the list by its element and may be left out where the file has one.
#include "cli/Commands.h"
#include "image/core/Image_Texts.h"
#include "image/core/Table_Registry.h"
#include "lang/core/Text_Table.h"
#include "shell/core/Atomic_File.h"
#include "shell/core/Program.h"
#include "shell/core/Shared_Texts.h"
#include "shell/core/Table_Csv.h"
#include "shell/core/Xml_Tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillon::cli {
namespace {

// The name a list goes by: its element, or the root for rows directly under it.
QString Section_Name(const TTable_Description& description, int s) {
    const QLatin1String element = description.sections[s].element;
    return element.size() > 0 ? QString(element) : QString(description.root);
}

int Refuse(TContext& ctx, const QString& line) {
    ctx.err << line << Qt::endl;
    return Exit_Refused;
}

int Run(TContext& ctx) {
    QStringList positional;
    QString sectionName;
    for (qsizetype i = 0; i < ctx.args.size(); ++i) {
        const QString& a = ctx.args[i];
        if (a == QLatin1String("--section")) {
            if (++i >= ctx.args.size() || !sectionName.isEmpty()) return Usage(ctx, "table");
            sectionName = ctx.args[i];
        } else if (a.startsWith(QLatin1String("--"))) {
            return Usage(ctx, "table");
        } else {
            positional << a;
        }
    }
    if (positional.size() != 4) return Usage(ctx, "table");
    const QString& mode = positional[0];
    if (mode != QLatin1String("export") && mode != QLatin1String("import")) return Usage(ctx, "table");
    const QString& fileName = positional[2];
    const QString& csvPath = positional[3];

    TProgram program;
    Start_Program_State(program, ctx);
    const QFileInfo dir(positional[1]);
    if (!dir.isDir())
        return Refuse(ctx, T(image::Txt_Project_Missing).arg(QDir::toNativeSeparators(positional[1])));

    const TTable_Description* description = Table_Description_For_File(fileName, Current_Variant());
    if (!description) {
        QStringList files;
        for (const TVariant_Step& step : Current_Variant().steps)
            if (step.file && Table_Description_For(step.editor)) files << QString::fromLatin1(step.file);
        return Refuse(
            ctx,
            T(Txt_Csv_No_Section).arg(Current_Variant().Code(), fileName, files.join(QLatin1String(", "))));
    }
    int section = -1;
    QStringList names;
    for (int s = 0; s < description->sections.size(); ++s) {
        names << Section_Name(*description, s);
        if (sectionName.isEmpty() ? description->sections.size() == 1 : names.last() == sectionName)
            section = s;
    }
    if (section < 0)
        return Refuse(ctx, T(Txt_Csv_No_Section).arg(fileName, sectionName, names.join(QLatin1String(", "))));

    const QString path = QDir(dir.absoluteFilePath()).filePath(fileName);
    QList<TRow_List> rows;
    if (const auto failure = Load_Table(*description, path, rows)) {
        ctx.err << failure->Detail() << Qt::endl;
        return failure->problem.First_Index() == Txt_Cannot_Read ? Exit_Usage : Exit_Refused;
    }
    QString error;
    if (mode == QLatin1String("export")) {
        if (!Write_File_Atomic(csvPath, Table_To_Csv(*description, section, rows[section]), &error)) {
            ctx.err << T(Txt_Cannot_Write).arg(QDir::toNativeSeparators(csvPath), error) << Qt::endl;
            return Exit_Usage;
        }
        return Exit_Done;
    }

    QByteArray csv;
    if (const auto failure = Read_Project_File(csvPath, QFileInfo(csvPath).fileName(), csv)) {
        ctx.err << failure->Detail() << Qt::endl;
        return Exit_Usage;
    }
    if (csv.isNull()) {
        ctx.err
            << T(Txt_File_Cannot_Be_Read).arg(QDir::toNativeSeparators(csvPath), QFile(csvPath).errorString())
            << Qt::endl;
        return Exit_Usage;
    }
    TRow_List imported;
    if (const auto failure = Table_From_Csv(*description, section, csv, imported))
        return Refuse(ctx, failure->Detail());
    rows[section] = imported;
    if (const auto failure = Check_Table(*description, rows))
        return Refuse(ctx, fileName + QStringLiteral(": ") + failure->problem.Text());
    QByteArray bytes;
    if (const auto failure = Serialize_Table(*description, rows, bytes))
        return Refuse(ctx, failure->Detail());
    if (!Write_File_Atomic(path, bytes, &error)) {
        ctx.err << T(Txt_Cannot_Write).arg(QDir::toNativeSeparators(path), error) << Qt::endl;
        return Exit_Usage;
    }
    return Exit_Done;
}

const TCommand_Registration reg({"table",
                                 "table export|import PROJECT_DIR FILE.xml FILE.csv [--section NAME]", &Run});

} // namespace
} // namespace quillon::cli
