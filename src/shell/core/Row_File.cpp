/*
 * Reads and writes XML files whose layout is given as data in a TRow_File_Format. Reading has two
 * stages: Parse_Row_Document collects each section's row attributes, then Rows_From_Document turns
 * them into grid rows, applying each column's missing-attribute rule and the section's row limit.
 * Read_Row_File chains the two. Write_Row_File first refuses a faulty format or any stored cell
 * XML cannot carry, and only then emits the root, the sections and one element per written row.
 * Failure_At builds the failures that name file, section and 1-based row.
 */
#include "shell/core/Row_File.h"

#include "shell/core/Shared_Texts.h"
#include "shell/core/Xml_Tree.h"

#include <QXmlStreamWriter>

namespace quillon {

namespace {

// A place text is attached only when the section defines one; its %1 is the 1-based row.
TFailure Failure_At(const TRow_File_Format& format, const TRow_Section& section, int sectionIndex, int row,
                    TMessage problem) {
    TFailure f;
    f.problem = std::move(problem);
    f.file = format.fileName;
    if (section.placeText >= 0) f.place = TMessage(section.placeText, {QString::number(row)});
    f.section = sectionIndex;
    f.row = row;
    return f;
}

} // namespace

// Counts rows until the first one whose key cell is absent or blank. With keys "A", "B", " ", "C"
// and keyColumn 1 the result is 2, so "C" is not in use even though it is filled.
qsizetype Used_Rows(const TRow_List& rows, int keyColumn) {
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QStringList& row = rows[r];
        if (keyColumn - 1 >= row.size() || row[keyColumn - 1].trimmed().isEmpty()) return r;
    }
    return rows.size();
}

// A writeAll section counts every row, blank keys included.
qsizetype Written_Rows(const TRow_List& rows, const TRow_Section& section) {
    return section.writeAll ? rows.size() : Used_Rows(rows, section.keyColumn);
}

QStringList Format_Problems(const TRow_File_Format& format) {
    QStringList problems;
    const QString file =
        format.fileName.size() > 0 ? QString(format.fileName) : QStringLiteral("(no file name)");
    if (format.root.size() == 0) problems << file + QStringLiteral(": the root element has no name");
    for (qsizetype s = 0; s < qsizetype(format.sections.size()); ++s) {
        const TRow_Section& section = format.sections[s];
        const QString where =
            file + QStringLiteral(", section ") + QString::number(s + 1) + QStringLiteral(": ");
        if (section.element.size() > 0 && section.element == format.root)
            problems << where + QStringLiteral("the section is named like the root");
        // Only a format with a single section may put its rows directly under the root.
        if (section.element.size() == 0 && format.sections.size() > 1)
            problems << where + QStringLiteral("rows directly under the root need the file's only section");
        if (section.rowElement.size() == 0) problems << where + QStringLiteral("a row element has no name");
        // The key column must be one of 1..columnCount, since Used_Rows indexes it as keyColumn -
        // 1.
        if (section.keyColumn < 1 || section.keyColumn > section.columnCount)
            problems << where + QStringLiteral("the key column is not a column of the section");
        if (section.maxRows < 1) problems << where + QStringLiteral("the grid has no rows");
        QStringList attributes;
        QList<int> columns;
        for (const TRow_Column& c : section.columns) {
            if (c.column < 1 || c.column > section.columnCount)
                problems << where + QStringLiteral("column %1 is not a column of the section").arg(c.column);
            // A column repeated three times is reported twice, once for each extra occurrence.
            if (columns.contains(c.column))
                problems << where + QStringLiteral("column %1 is described twice").arg(c.column);
            columns << c.column;
            // Unstored columns have no attribute and are left out of the duplicate check.
            if (c.attribute.size() > 0) {
                if (attributes.contains(QString(c.attribute)))
                    problems << where + QStringLiteral("attribute \"%1\" is stored twice").arg(c.attribute);
                attributes << QString(c.attribute);
            }
            // A conditional default needs another column, in range, to decide between def and
            // otherDef.
            if (c.missing == TIf_Missing::Use_Default_If &&
                (c.dependsOn < 1 || c.dependsOn > section.columnCount || c.dependsOn == c.column))
                problems << where + QStringLiteral("the default of column %1 depends on no other column")
                                        .arg(c.column);
        }
    }
    return problems;
}

std::optional<TFailure> Parse_Row_Document(const QByteArray& bytes, const TRow_File_Format& format,
                                           TRow_Document& document) {
    // The output is cleared first, so a failed parse leaves an empty document.
    document = TRow_Document{};
    TXml_Node root;
    if (auto failure = Read_Xml_Tree(bytes, format.fileName, root)) return failure;
    TRow_Document read;
    read.sections.resize(qsizetype(format.sections.size()));
    for (qsizetype s = 0; s < qsizetype(format.sections.size()); ++s) {
        // Rows directly under the root: the root is the section.
        const TXml_Node* section =
            format.sections[s].element.size() == 0 ? &root : root.Child(format.sections[s].element);
        // A section absent from the root stays not present, with no rows.
        if (!section) continue;
        read.sections[s].present = true;
        read.sections[s].rows.reserve(section->children.size());
        // Each child of the section is taken as a row whatever its name, and only its attributes
        // are kept.
        for (const TXml_Node& row : section->children) read.sections[s].rows.append(row.attributes);
    }
    document = std::move(read);
    return std::nullopt;
}

std::optional<TFailure> Rows_From_Document(const TRow_Document& document, const TRow_File_Format& format,
                                           QList<TRow_List>& sections, QList<int>* leftOut) {
    sections.clear();
    // leftOut gets one zero per format section before any section is read.
    if (leftOut) *leftOut = QList<int>(qsizetype(format.sections.size()), 0);
    QList<TRow_List> read(qsizetype(format.sections.size()));
    // Sections beyond either list are skipped, so their entries in `read` stay empty lists.
    for (qsizetype s = 0; s < qsizetype(format.sections.size()) && s < document.sections.size(); ++s) {
        const TRow_Section& section = format.sections[s];
        const QList<TXml_Attributes>& elements = document.sections[s].rows;
        qsizetype count = elements.size();
        // With maxRows 1024 and 1030 elements, Refuse fails at row 1025, while Keep_First loads
        // 1024 rows and records 6 as left out.
        if (count > section.maxRows) {
            if (section.tooMany == TIf_Too_Many::Refuse)
                return Failure_At(format, section, int(s), section.maxRows + 1,
                                  TMessage(Txt_Too_Many_Rows, {QString::number(section.maxRows)}));
            if (leftOut) (*leftOut)[s] = int(count - section.maxRows);
            count = section.maxRows;
        }
        TRow_List& rows = read[s];
        rows.reserve(count);
        for (qsizetype e = 0; e < count; ++e) {
            const TXml_Attributes& attributes = elements[e];
            const int row = int(rows.size()) + 1;
            // Every row starts with columnCount empty cells; grid columns with no description stay
            // empty.
            QStringList cells(section.columnCount);
            bool dependent = false;
            for (const TRow_Column& c : section.columns) {
                QString& cell = cells[c.column - 1];
                // An attribute that is present always wins, whatever the column's missing rule.
                if (c.attribute.size() > 0 && attributes.Has_Attribute(c.attribute)) {
                    cell = attributes.Value(c.attribute);
                } else if (c.attribute.size() > 0 && c.missing == TIf_Missing::Refuse) {
                    TFailure f = Failure_At(format, section, int(s), row, TMessage(Txt_Attribute_Missing));
                    f.attribute = c.attribute;
                    f.column = c.column;
                    return f;
                } else if (c.missing == TIf_Missing::Use_Default_If) {
                    dependent = true; // once every other cell of the row is known
                } else {
                    cell = c.def;
                }
            }
            // The conditional defaults run in a second pass, after every other cell is filled, so
            // the deciding column may be described later in the table. For example, the cell " yes
            // " with dependsValue "YES" gives def.
            if (dependent)
                for (const TRow_Column& c : section.columns) {
                    if (c.missing != TIf_Missing::Use_Default_If) continue;
                    if (c.attribute.size() > 0 && attributes.Has_Attribute(c.attribute)) continue;
                    const bool match =
                        cells.value(c.dependsOn - 1).trimmed().toUpper() == QString(c.dependsValue).toUpper();
                    cells[c.column - 1] = match ? QString(c.def) : QString(c.otherDef);
                }
            rows.append(std::move(cells));
        }
    }
    // `sections` is assigned only on success; a failure returns with it still cleared.
    sections = std::move(read);
    return std::nullopt;
}

std::optional<TFailure> Read_Row_File(const QByteArray& bytes, const TRow_File_Format& format,
                                      QList<TRow_List>& sections) {
    sections.clear();
    TRow_Document document;
    if (auto failure = Parse_Row_Document(bytes, format, document)) return failure;
    return Rows_From_Document(document, format, sections);
}

std::optional<TFailure> Write_Row_File(const TRow_File_Format& format, const QList<TRow_List>& sections,
                                       QByteArray& bytes) {
    // A format that cannot be written (an empty element name, a section named like the root)
    // is the program's fault: it is refused before any file is touched.
    if (const QStringList problems = Format_Problems(format); !problems.isEmpty()) {
        TFailure f;
        f.file = format.fileName;
        // All format problems go into one message, one per line.
        f.problem.Add_Literal(problems.join(QLatin1Char('\n')));
        return f;
    }
    // Everything is checked before anything is written.
    for (qsizetype s = 0; s < qsizetype(format.sections.size()) && s < sections.size(); ++s) {
        const TRow_Section& section = format.sections[s];
        const qsizetype used = Written_Rows(sections[s], section);
        for (qsizetype r = 0; r < used; ++r)
            for (const TRow_Column& c : section.columns) {
                // Unstored columns are never written and are skipped; a row shorter than the
                // column gives an empty value through value().
                if (c.attribute.size() == 0 || Xml_Can_Carry(sections[s][r].value(c.column - 1))) continue;
                TFailure f = Failure_At(format, section, int(s), int(r) + 1,
                                        TMessage(Txt_Cannot_Store, {c.attribute}));
                f.column = c.column;
                return f;
            }
    }

    // The bytes are cleared only after every check has passed, so a refused write leaves them
    // untouched.
    bytes.clear();
    QXmlStreamWriter xml(&bytes);
    // No writeStartDocument call is made, so the output has no XML declaration and no indentation.
    xml.setAutoFormatting(false);
    xml.writeStartElement(format.root);
    for (qsizetype s = 0; s < qsizetype(format.sections.size()); ++s) {
        const TRow_Section& section = format.sections[s];
        const bool underRoot = section.element.size() == 0;
        if (!underRoot) xml.writeStartElement(section.element);
        static const TRow_List none;
        // A section missing from `sections` is written as an empty element with no rows.
        const TRow_List& rows = s < sections.size() ? sections[s] : none;
        const qsizetype used = Written_Rows(rows, section);
        for (qsizetype r = 0; r < used; ++r) {
            xml.writeStartElement(section.rowElement);
            for (const TRow_Column& c : section.columns)
                if (c.attribute.size() > 0) xml.writeAttribute(c.attribute, rows[r].value(c.column - 1));
            xml.writeEndElement();
        }
        if (!underRoot) xml.writeEndElement();
    }
    xml.writeEndElement();
    // The version comment comes after the root is closed, so it stands at the top level.
    if (format.versionComment.size() > 0) xml.writeComment(format.versionComment);
    return std::nullopt;
}

} // namespace quillon
