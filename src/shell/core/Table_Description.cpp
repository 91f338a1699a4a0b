/*
 * Implements table descriptions: Finish builds the shared file format that Format() returns, so it
 * must run before anything reads, writes or checks a table. Parse_Table reads bytes through the
 * row-file reader, then applies each section's adjustRow and the columns' normalise forms.
 * Load_Table adds the file read and the project's row counts. Serialize_Table normalises a copy
 * before writing. Check_Table applies the sections' rules row by row and stops at the first
 * failure. Rows_Below_Gap and Load_Warnings report rows that a save or a load would not keep.
 */
#include "shell/core/Table_Description.h"

#include "shell/core/Convert.h"
#include "shell/core/Shared_Texts.h"
#include "shell/core/Xml_Tree.h"

#include <QFileInfo>
#include <QSet>

namespace quillon {

namespace {

// Columns are 1-based; a column the row lacks gives an empty key. Leading and trailing blanks are
// removed and letters upper-cased, so " y" matches "Y".
QString Key(const QStringList& row, int column) {
    return row.value(column - 1).trimmed().toUpper();
}

// Without whenNot the rule applies only when the cell is among whenValues; with it, only when the
// cell is not. A cell at upToColumn that is not an integer, or is below ordinal, also keeps the
// rule from applying. A cell in passValues is never checked.
bool Applies(const TTable_Rule& rule, const QStringList& row) {
    if (rule.whenColumn > 0 && rule.whenValues.contains(Key(row, rule.whenColumn)) == rule.whenNot)
        return false;
    if (rule.upToColumn > 0) {
        const std::optional<int> count = Str_To_Int(row.value(rule.upToColumn - 1));
        if (!count || *count < rule.ordinal) return false;
    }
    return !rule.passValues.contains(Key(row, rule.column));
}

// Whether the row passes the rule; `seen` and `total` carry what the rows before it hold.
bool Passes(const TTable_Rule& rule, const QStringList& row, QSet<QString>& seen, long long& total) {
    const QString cell = row.value(rule.column - 1);
    switch (rule.kind) {
    case TRule_Kind::Int_Range: {
        // A cell that is not an integer fails the range.
        const std::optional<int> n = Str_To_Int(cell);
        return n && *n >= rule.low && *n <= rule.high;
    }
    case TRule_Kind::One_Of:
        for (const QString& item : rule.items)
            if (item.compare(cell.trimmed(), Qt::CaseInsensitive) == 0) return true;
        return false;
    case TRule_Kind::Max_Length:
        // The length counts the cell untrimmed, blanks included.
        return cell.size() <= rule.maxLength;
    case TRule_Kind::Allowed_Chars:
        // An empty cell always passes.
        for (QChar c : cell)
            if (!rule.allowedChars.contains(c)) return false;
        return true;
    case TRule_Kind::Unique: {
        // `seen` belongs to one rule and lasts over the section's rows. The first row with a value
        // passes and records it, and any later row with the same trimmed, upper-cased value fails.
        const QString key = cell.trimmed().toUpper();
        if (seen.contains(key)) return false;
        seen.insert(key);
        return true;
    }
    case TRule_Kind::Running_Total: {
        // With `amount` the row's own number replaces the cell; no number fails the row. With high
        // 10 and rows of 4, 5 and 3, the totals 4, 9 and 12 fail the third row.
        const std::optional<long long> n =
            rule.amount ? rule.amount(row) : std::optional<long long>(Str_To_Int(cell));
        if (!n) return false;
        total += *n;
        return total <= rule.high;
    }
    case TRule_Kind::Callback:
        // A Callback rule without a callback passes every row; Description_Problems reports such a
        // rule.
        return !rule.callback || rule.callback(row);
    }
    return true;
}

// Each cell of a column with a stored form takes that form.
void Normalise(const TTable_Description& description, QList<TRow_List>& rows) {
    // Only sections present in both the description and `rows` are touched, and cells beyond a
    // row's length are left as they are.
    for (qsizetype s = 0; s < description.sections.size() && s < rows.size(); ++s) {
        const QList<TTable_Column>& columns = description.sections[s].columns;
        for (int c = 0; c < columns.size(); ++c) {
            if (!columns[c].normalise) continue;
            for (QStringList& row : rows[s])
                if (c < row.size()) row[c] = columns[c].normalise(row[c]);
        }
    }
}

bool Column_Valid(const TTable_Section& section, int column) {
    return column >= 1 && column <= section.Column_Count();
}

} // namespace

QList<TGrid_Column> TTable_Section::Grid_Columns() const {
    QList<TGrid_Column> list;
    list.reserve(columns.size());
    for (const TTable_Column& c : columns) list.append(c.grid);
    return list;
}

// A negative count gives the section's `rows` rows, and 0 gives an empty list.
TRow_List TTable_Section::Reset_Rows(int count) const {
    QStringList reset;
    for (const TTable_Column& c : columns) reset.append(c.resetValue);
    return TRow_List(count < 0 ? rows : count, reset);
}

int Section_Rows(const TTable_Section& section, const QString& dirProject) {
    return section.rowsFromProject ? section.rowsFromProject(dirProject) : section.rows;
}

// All column lists are built before any section is, so each section is given its finished list.
// The file name is stored as Latin-1 bytes inside the storage, because the format's QLatin1String
// only points at them and must not outlive them. The storage is shared, and calling Finish again
// replaces it.
void TTable_Description::Finish() {
    auto storage = std::make_shared<TStorage>();
    storage->columns.resize(sections.size());
    for (qsizetype s = 0; s < sections.size(); ++s) {
        const TTable_Section& section = sections[s];
        for (int c = 0; c < section.Column_Count(); ++c) {
            const TTable_Column& column = section.columns[c];
            storage->columns[s].push_back(TRow_Column{c + 1, column.attribute, column.missing, column.def,
                                                      column.dependsOn, column.dependsValue,
                                                      column.otherDef});
        }
    }
    for (qsizetype s = 0; s < sections.size(); ++s) {
        const TTable_Section& section = sections[s];
        storage->sections.push_back(TRow_Section{section.element, section.rowElement, section.Column_Count(),
                                                 section.keyColumn, section.rows, section.placeText,
                                                 storage->columns[s], section.writeAll, section.tooMany});
    }
    storage->fileName = fileName.toLatin1();
    storage->format =
        TRow_File_Format{QLatin1String(storage->fileName), root, versionComment, storage->sections};
    m_format = std::move(storage);
}

// The first section whose element matches is returned.
int TTable_Description::Find_Section(const QString& element) const {
    for (qsizetype s = 0; s < sections.size(); ++s)
        if (QString(sections[s].element) == element) return int(s);
    return -1;
}

// The format's own problems come first. A column number of 0 means unset for the check key, the
// enable column and a rule's conditions, but a rule's checked column must always be a column of
// the section.
QStringList Description_Problems(const TTable_Description& description) {
    QStringList problems = Format_Problems(description.Format());
    if (description.fileName.isEmpty()) problems << QStringLiteral("a description has no file name");
    for (qsizetype s = 0; s < description.sections.size(); ++s) {
        const TTable_Section& section = description.sections[s];
        const QString where = description.fileName + QStringLiteral(", section ") + QString::number(s + 1) +
                              QStringLiteral(": ");
        if (section.columns.isEmpty()) problems << where + QStringLiteral("no columns");
        if (section.checkKeyColumn != 0 && !Column_Valid(section, section.checkKeyColumn))
            problems << where + QStringLiteral("the check's key is not a column of the section");
        if (section.enableColumn != 0 && !Column_Valid(section, section.enableColumn))
            problems << where + QStringLiteral("the enable column is not a column of the section");
        for (qsizetype r = 0; r < section.rules.size(); ++r) {
            const TTable_Rule& rule = section.rules[r];
            const QString rule_at = where + QStringLiteral("rule %1 ").arg(r + 1);
            if (!Column_Valid(section, rule.column))
                problems << rule_at + QStringLiteral("checks a missing column");
            if (rule.whenColumn != 0 && !Column_Valid(section, rule.whenColumn))
                problems << rule_at + QStringLiteral("depends on a missing column");
            if (rule.upToColumn != 0 && !Column_Valid(section, rule.upToColumn))
                problems << rule_at + QStringLiteral("counts up to a missing column");
            if (rule.messageText < 0) problems << rule_at + QStringLiteral("has no message");
            if (rule.kind == TRule_Kind::Callback && !rule.callback)
                problems << rule_at + QStringLiteral("has no callback");
        }
    }
    return problems;
}

std::optional<TFailure> Parse_Table(const TTable_Description& description, const QByteArray& bytes,
                                    QList<TRow_List>& rows, QList<int>* leftOut) {
    rows.clear();
    TRow_Document document;
    if (auto failure = Parse_Row_Document(bytes, description.Format(), document)) return failure;
    for (qsizetype s = 0; s < description.sections.size() && s < document.sections.size(); ++s) {
        const TTable_Section& section = description.sections[s];
        // Only a required section whose element the file lacks is refused, and the first such
        // section found is the one named.
        if (!section.required || document.sections[s].present) continue;
        TFailure f;
        f.problem = TMessage(Txt_Element_Missing);
        f.file = description.fileName;
        f.place.Add_Literal(QLatin1Char('"') + QString(section.element) + QLatin1Char('"'));
        f.section = int(s);
        return f;
    }
    if (auto failure = Rows_From_Document(document, description.Format(), rows, leftOut)) return failure;
    for (qsizetype s = 0; s < description.sections.size() && s < rows.size(); ++s) {
        // adjustRow receives the raw attributes of the same row index, and only rows present both
        // in the document and in the read rows are adjusted.
        if (!description.sections[s].adjustRow || s >= document.sections.size()) continue;
        for (qsizetype r = 0; r < rows[s].size() && r < document.sections[s].rows.size(); ++r)
            description.sections[s].adjustRow(document.sections[s].rows[r], rows[s][r]);
    }
    // Normalising runs after adjustRow, so cells that adjustRow fills also take their stored form.
    Normalise(description, rows);
    return std::nullopt;
}

std::optional<TFailure> Load_Table(const TTable_Description& description, const QString& path,
                                   QList<TRow_List>& rows, QList<int>* leftOut) {
    rows.clear();
    // leftOut is zeroed per section before the read, so it is complete even when the file is
    // missing or a read fails.
    if (leftOut) *leftOut = QList<int>(description.sections.size(), 0);
    QByteArray bytes;
    if (auto failure = Read_Project_File(path, description.fileName, bytes)) return failure;
    // Null bytes stand for a missing file, which gives one empty list per section.
    if (bytes.isNull()) {
        rows = QList<TRow_List>(description.sections.size());
    } else if (auto failure = Parse_Table(description, bytes, rows, leftOut)) {
        return failure;
    }
    const QString dirProject = QFileInfo(path).absolutePath();
    for (qsizetype s = 0; s < description.sections.size() && s < rows.size(); ++s) {
        const TTable_Section& section = description.sections[s];
        if (!section.rowsFromProject) continue;
        const int count = Section_Rows(section, dirProject);
        TRow_List& list = rows[s];
        // Rows beyond the project's count are cut off and added to what the parse already left
        // out.
        if (list.size() > count) {
            if (leftOut && s < leftOut->size()) (*leftOut)[s] += int(list.size() - count);
            list.resize(count);
        }
        // A list written whole is filled with reset rows up to the count; for example, a count of
        // 8 and 5 rows read appends reset rows 6 to 8.
        if (section.writeAll) {
            const TRow_List reset = section.Reset_Rows(count);
            for (qsizetype r = list.size(); r < count; ++r) list.append(reset[r]);
        }
    }
    return std::nullopt;
}

std::optional<TFailure> Serialize_Table(const TTable_Description& description, const QList<TRow_List>& rows,
                                        QByteArray& bytes) {
    // The rows are copied only when some column has a stored form; otherwise they are written as
    // given.
    bool any = false;
    for (const TTable_Section& section : description.sections)
        for (const TTable_Column& c : section.columns) any |= bool(c.normalise);
    if (!any) return Write_Row_File(description.Format(), rows, bytes);
    QList<TRow_List> stored = rows;
    Normalise(description, stored);
    return Write_Row_File(description.Format(), stored, bytes);
}

std::optional<TFailure> Check_Table(const TTable_Description& description, const QList<TRow_List>& rows) {
    for (qsizetype s = 0; s < description.sections.size() && s < rows.size(); ++s) {
        const TTable_Section& section = description.sections[s];
        const TRow_List& list = rows[s];
        // A list written whole is checked whole: an empty key is a value like any other.
        const qsizetype used =
            section.writeAll
                ? list.size()
                : Used_Rows(list, section.checkKeyColumn > 0 ? section.checkKeyColumn : section.keyColumn);
        // Each rule has its own set of seen values and its own running total, kept for one
        // section.
        QList<QSet<QString>> seen(section.rules.size());
        QList<long long> totals(section.rules.size(), 0);
        for (qsizetype r = 0; r < used; ++r) {
            const QStringList& row = list[r];
            // A disabled row is skipped before any rule, so it adds nothing to a Unique set or a
            // running total.
            if (section.enableColumn > 0 && Key(row, section.enableColumn) != QLatin1String("Y")) continue;
            for (qsizetype i = 0; i < section.rules.size(); ++i) {
                const TTable_Rule& rule = section.rules[i];
                // Passes runs only for rules that apply, so seen values and totals come only from
                // the rows a rule selects.
                if (!Applies(rule, row) || Passes(rule, row, seen[i], totals[i])) continue;
                TFailure failure;
                if (section.rowPrefixText >= 0 && rule.rowPrefix)
                    failure.problem.Add(section.rowPrefixText).Add_Literal(QString::number(r + 1));
                failure.problem.Add(rule.messageText);
                if (!rule.tail.isEmpty()) failure.problem.Add_Literal(rule.tail);
                if (rule.tailText >= 0) failure.problem.Add(rule.tailText);
                failure.section = int(s);
                // The failure's row is 1-based, and its column is the cell the rule checks.
                failure.row = int(r) + 1;
                failure.column = rule.column;
                return failure;
            }
        }
    }
    return std::nullopt;
}

QList<int> Rows_Below_Gap(const TTable_Description& description, const QList<TRow_List>& rows) {
    QList<int> counts(description.sections.size(), 0);
    for (qsizetype s = 0; s < description.sections.size() && s < rows.size(); ++s) {
        const TTable_Section& section = description.sections[s];
        if (section.writeAll) continue;
        const TRow_List& list = rows[s];
        // Rows from the list's end onward are examined; a section written whole has no such rows
        // and keeps 0.
        for (qsizetype r = Used_Rows(list, section.keyColumn); r < list.size(); ++r) {
            // A row counts when it holds more than a fresh grid row: a check box alone does not.
            for (int c = 1; c <= section.Column_Count(); ++c) {
                const TTable_Column& column = section.columns[c - 1];
                const QString cell = list[r].value(c - 1).trimmed();
                // Check-box cells, empty cells and cells equal to their reset value do not count.
                // The break counts a row once, however many of its cells hold something.
                if (column.grid.kind == TColumn_Kind::Check || cell.isEmpty() ||
                    cell == column.resetValue.trimmed())
                    continue;
                ++counts[s];
                break;
            }
        }
    }
    return counts;
}

QList<TMessage> Load_Warnings(const TTable_Description& description, const QList<int>& leftOut,
                              const QString& dirProject) {
    QList<TMessage> warnings;
    // One warning per section that left rows out, naming the count and the grid's row count for
    // the project.
    for (qsizetype s = 0; s < description.sections.size() && s < leftOut.size(); ++s)
        if (leftOut[s] > 0)
            warnings.append(TMessage(Txt_Rows_Left_Out,
                                     {QString::number(leftOut[s]),
                                      QString::number(Section_Rows(description.sections[s], dirProject))}));
    return warnings;
}

// The kind keeps its default, Int_Range, so only the column, the bounds and the message are set.
TTable_Rule Range_Rule(int column, long long low, long long high, int message) {
    TTable_Rule r;
    r.column = column;
    r.low = low;
    r.high = high;
    r.messageText = message;
    return r;
}

// Leaving `passes` empty gives a rule that Passes lets through and Description_Problems reports.
TTable_Rule Callback_Rule(int column, int message, std::function<bool(const QStringList& row)> passes) {
    TTable_Rule r;
    r.kind = TRule_Kind::Callback;
    r.column = column;
    r.messageText = message;
    r.callback = std::move(passes);
    return r;
}

} // namespace quillon
