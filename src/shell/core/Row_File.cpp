#include "shell/core/Row_File.h"

#include "shell/core/Shared_Texts.h"
#include "shell/core/Xml_Tree.h"

#include <QXmlStreamWriter>

namespace quillon {

namespace {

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

qsizetype Used_Rows(const TRow_List& rows, int keyColumn) {
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QStringList& row = rows[r];
        if (keyColumn - 1 >= row.size() || row[keyColumn - 1].trimmed().isEmpty()) return r;
    }
    return rows.size();
}

std::optional<TFailure> Parse_Row_Document(const QByteArray& bytes, const TRow_File_Format& format,
                                           TRow_Document& document) {
    document = TRow_Document{};
    TXml_Node root;
    if (auto failure = Read_Xml_Tree(bytes, format.fileName, root)) return failure;
    TRow_Document read;
    read.sections.resize(qsizetype(format.sections.size()));
    for (qsizetype s = 0; s < qsizetype(format.sections.size()); ++s) {
        const TXml_Node* section = root.Child(format.sections[s].element);
        if (!section) continue;
        read.sections[s].present = true;
        read.sections[s].rows.reserve(section->children.size());
        for (const TXml_Node& row : section->children) read.sections[s].rows.append(row.attributes);
    }
    document = std::move(read);
    return std::nullopt;
}

std::optional<TFailure> Rows_From_Document(const TRow_Document& document, const TRow_File_Format& format,
                                           QList<TRow_List>& sections) {
    sections.clear();
    QList<TRow_List> read(qsizetype(format.sections.size()));
    for (qsizetype s = 0; s < qsizetype(format.sections.size()) && s < document.sections.size(); ++s) {
        const TRow_Section& section = format.sections[s];
        const QList<TXml_Attributes>& elements = document.sections[s].rows;
        if (elements.size() > section.maxRows)
            return Failure_At(format, section, int(s), section.maxRows + 1,
                              TMessage(Txt_Too_Many_Rows, {QString::number(section.maxRows)}));
        TRow_List& rows = read[s];
        rows.reserve(elements.size());
        for (const TXml_Attributes& attributes : elements) {
            const int row = int(rows.size()) + 1;
            QStringList cells(section.columnCount);
            for (const TRow_Column& c : section.columns) {
                QString& cell = cells[c.column - 1];
                if (c.attribute.size() > 0 && attributes.Has_Attribute(c.attribute)) {
                    cell = attributes.Value(c.attribute);
                } else if (c.attribute.size() > 0 && c.missing == TIf_Missing::Refuse) {
                    TFailure f = Failure_At(format, section, int(s), row, TMessage(Txt_Attribute_Missing));
                    f.attribute = c.attribute;
                    f.column = c.column;
                    return f;
                } else {
                    cell = c.def;
                }
            }
            rows.append(std::move(cells));
        }
    }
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
    // Everything is checked before anything is written.
    for (qsizetype s = 0; s < qsizetype(format.sections.size()) && s < sections.size(); ++s) {
        const TRow_Section& section = format.sections[s];
        const qsizetype used = Used_Rows(sections[s], section.keyColumn);
        for (qsizetype r = 0; r < used; ++r)
            for (const TRow_Column& c : section.columns) {
                if (c.attribute.size() == 0 || Xml_Can_Carry(sections[s][r].value(c.column - 1))) continue;
                TFailure f = Failure_At(format, section, int(s), int(r) + 1,
                                        TMessage(Txt_Cannot_Store, {c.attribute}));
                f.column = c.column;
                return f;
            }
    }

    bytes.clear();
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(false);
    xml.writeStartElement(format.root);
    for (qsizetype s = 0; s < qsizetype(format.sections.size()); ++s) {
        const TRow_Section& section = format.sections[s];
        xml.writeStartElement(section.element);
        static const TRow_List none;
        const TRow_List& rows = s < sections.size() ? sections[s] : none;
        const qsizetype used = Used_Rows(rows, section.keyColumn);
        for (qsizetype r = 0; r < used; ++r) {
            xml.writeStartElement(section.rowElement);
            for (const TRow_Column& c : section.columns)
                if (c.attribute.size() > 0) xml.writeAttribute(c.attribute, rows[r].value(c.column - 1));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    if (format.versionComment.size() > 0) xml.writeComment(format.versionComment);
    return std::nullopt;
}

} // namespace quillon
