/*
 * Converts one section's rows to and from CSV text. Export writes a header of the stored attribute
 * names and one quoted-as-needed line per written row. Import parses the text into records and
 * checks the header, the row count and each record's field count. It then builds a row document
 * holding only this section and reads it with Rows_From_Document, the same reader the file uses,
 * so absent attributes take the file's defaults. Every refusal goes through Csv_Failure, which
 * turns the CSV's line numbers into grid row numbers.
 */
#include "shell/core/Table_Csv.h"

#include "shell/core/Shared_Texts.h"
#include "shell/core/Xml_Tree.h"

namespace quillon {

namespace {

// Only a field holding a comma, quote, CR or LF is quoted, and its quotes are doubled; for example
// a"b becomes "a""b" and plain text is returned unchanged.
QString Quoted(const QString& field) {
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) &&
        !field.contains(QLatin1Char('\n')) && !field.contains(QLatin1Char('\r')))
        return field;
    QString q = field;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// The records of a CSV text: fields split at commas outside quotes, records at line ends
// (CRLF or LF) outside quotes; a doubled quote inside quotes is one quote. `openLine` receives
// the line of a quoted field that does not end.
QList<QStringList> Parse_Csv(const QString& text, int& openLine) {
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    // Marks that the current record has begun. A last line without a line end still becomes a
    // record, while a trailing line end adds no empty record.
    bool any = false;
    int line = 1;
    int quoteLine = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes is one quote; the second one is skipped.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    // After the closing quote the field is no longer empty, so further characters
                    // up to the comma, quotes included, are added to it as plain text.
                    quoted = false;
                }
            } else {
                // Line ends inside a quoted field are counted, so quoteLine and any later open
                // quote report the text's real line.
                if (c == QLatin1Char('\n')) ++line;
                field += c;
            }
            continue;
        }
        // A quote opens quoting only at the start of a field; anywhere else it is an ordinary
        // character.
        if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
            quoteLine = line;
            any = true;
        } else if (c == QLatin1Char(',')) {
            record << field;
            field.clear();
            any = true;
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            continue;
        } else if (c == QLatin1Char('\n')) {
            // An empty line still gives a record, holding one empty field, which the header's
            // field count then refuses.
            record << field;
            records << record;
            record.clear();
            field.clear();
            any = false;
            ++line;
        } else {
            field += c;
            any = true;
        }
    }
    // An unclosed quote gives no records at all, only the line where the quote opened.
    if (quoted) {
        openLine = quoteLine;
        return {};
    }
    // Closes the last record when the text does not end with a line end; "a,b" gives one record of
    // two fields.
    if (any || !field.isEmpty()) {
        record << field;
        records << record;
    }
    return records;
}

TFailure Csv_Failure(const TTable_Description& description, TMessage problem, int line = 0,
                     const QString& column = {}) {
    TFailure f;
    f.file = description.fileName;
    f.problem = std::move(problem);
    if (line > 0 && !column.isEmpty()) f.place = TMessage(Txt_Csv_Place, {QString::number(line), column});
    f.row = line > 1 ? line - 1 : 0;
    return f;
}

} // namespace

// Columns without an attribute are not stored and are left out. `columns` keeps their 1-based
// numbers so each row's cell is found at c - 1, and a short row gives empty fields. Every line,
// the header included, ends with CRLF.
QByteArray Table_To_Csv(const TTable_Description& description, int section, const TRow_List& rows) {
    const TTable_Section& s = description.sections[section];
    QStringList header;
    QList<int> columns;
    for (int c = 1; c <= s.Column_Count(); ++c)
        if (s.columns[c - 1].attribute.size() > 0) {
            header << QString(s.columns[c - 1].attribute);
            columns << c;
        }
    QString text = header.join(QLatin1Char(',')) + QLatin1String("\r\n");
    const qsizetype count = Written_Rows(rows, description.Format().sections[size_t(section)]);
    for (qsizetype r = 0; r < count; ++r) {
        QStringList fields;
        for (int c : columns) fields << Quoted(rows[r].value(c - 1));
        text += fields.join(QLatin1Char(',')) + QLatin1String("\r\n");
    }
    return text.toUtf8();
}

std::optional<TFailure> Table_From_Csv(const TTable_Description& description, int section,
                                       const QByteArray& csv, TRow_List& rows) {
    rows.clear();
    const TTable_Section& s = description.sections[section];
    int openLine = 0;
    QString text = QString::fromUtf8(csv);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1); // a spreadsheet's byte order mark
    const QList<QStringList> records = Parse_Csv(text, openLine);
    if (openLine > 0)
        return Csv_Failure(description, TMessage(Txt_Csv_Open_Quote, {QString::number(openLine)}));
    if (records.isEmpty()) return Csv_Failure(description, TMessage(Txt_Csv_Field_Count, {"1", "0", "1"}), 1);
    const QStringList& header = records[0];
    for (qsizetype h = 0; h < header.size(); ++h) {
        bool known = false;
        // A header field must be a column's stored attribute and occur once; indexOf finds the
        // first occurrence, so a duplicate is refused at its second place.
        for (const TTable_Column& c : s.columns) known |= c.attribute.size() > 0 && header[h] == c.attribute;
        if (!known || header.indexOf(header[h]) != h)
            return Csv_Failure(description,
                               TMessage(Txt_Csv_Unknown_Column, {QString::number(h + 1), header[h]}), 1,
                               header[h]);
    }
    const qsizetype count = records.size() - 1;
    if (count > s.rows)
        return Csv_Failure(description,
                           TMessage(Txt_Csv_Too_Many_Rows, {QString::number(count), QString::number(s.rows)}),
                           int(s.rows) + 2);
    TRow_Document document;
    document.sections.resize(description.sections.size());
    document.sections[section].present = true;
    for (qsizetype r = 1; r < records.size(); ++r) {
        const QStringList& record = records[r];
        // r + 1 is the record's number counting the header as 1, which is its line when no quoted
        // field spans lines.
        if (record.size() != header.size())
            return Csv_Failure(
                description,
                TMessage(Txt_Csv_Field_Count, {QString::number(r + 1), QString::number(record.size()),
                                               QString::number(header.size())}),
                int(r) + 1);
        TXml_Attributes attributes;
        attributes.Reserve(header.size());
        for (qsizetype h = 0; h < header.size(); ++h) {
            // A value that Xml_Can_Carry refuses is refused here, naming its column.
            if (!Xml_Can_Carry(record[h]))
                return Csv_Failure(description, TMessage(Txt_Cannot_Store, {header[h]}), int(r) + 1,
                                   header[h]);
            attributes.Append(header[h], record[h]);
        }
        document.sections[section].rows.append(attributes);
    }
    QList<TRow_List> read;
    if (auto failure = Rows_From_Document(document, description.Format(), read)) {
        // The reader counts rows from 1; the CSV's lines start with the header.
        TFailure f = Csv_Failure(description, failure->problem, failure->row + 1, failure->attribute);
        return f;
    }
    // A row without key ends the list: the lines after it would be lost on saving.
    const TRow_List& list = read[section];
    const qsizetype used = Used_Rows(list, s.keyColumn);
    if (!s.writeAll && used < list.size()) {
        const QString key = s.columns[s.keyColumn - 1].attribute;
        return Csv_Failure(description, TMessage(Txt_Csv_Empty_Key, {key}), int(used) + 2, key);
    }
    // `rows` is changed only here; every refusal leaves it empty, as it was cleared on entry.
    rows = list;
    return std::nullopt;
}

} // namespace quillon
