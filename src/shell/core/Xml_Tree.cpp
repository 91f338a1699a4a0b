#include "shell/core/Xml_Tree.h"

#include "shell/core/Xml.h"

#include <QXmlStreamReader>

namespace quillon {

namespace {
enum : int { Txt_Not_Well_Formed = 3514, Txt_Cannot_Read = 3515 };
} // namespace

const TXml_Node* TXml_Node::Child(QLatin1String childName) const {
    for (const TXml_Node& c : children)
        if (c.name == childName) return &c;
    return nullptr;
}

bool Xml_Can_Carry(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == 0x9 || c == 0xA || c == 0xD) continue;
        if (c < 0x20 || c == 0xFFFE || c == 0xFFFF) return false;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate()) return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

std::optional<TFailure> Read_Project_File(const QString& path, const QString& fileName, QByteArray& bytes) {
    bytes = QByteArray();
    const xml::ParseResult read = xml::readFile(path, bytes);
    if (read.ok || read.problem == xml::Problem::Missing) return std::nullopt;
    TFailure f;
    f.file = fileName;
    if (read.problem == xml::Problem::Unreadable)
        f.problem = TMessage(Txt_Cannot_Read, {read.error});
    else
        f.problem.Add_Literal(read.error);
    bytes = QByteArray();
    return f;
}

std::optional<TMessage> Xml_Token_Refusal(const QXmlStreamReader& xml, int depth) {
    if (xml.tokenType() == QXmlStreamReader::DTD) return TMessage(xml::Txt_Has_DTD);
    if (xml.tokenType() == QXmlStreamReader::StartElement && depth > xml::Max_Depth)
        return TMessage(xml::Txt_Nested_Too_Deep, {QString::number(xml::Max_Depth)});
    return std::nullopt;
}

TMessage Xml_Error_Message(const QXmlStreamReader& xml) {
    return TMessage(Txt_Not_Well_Formed, {QStringLiteral("line %1, column %2: %3")
                                              .arg(xml.lineNumber())
                                              .arg(xml.columnNumber())
                                              .arg(xml.errorString())});
}

std::optional<TFailure> Read_Xml_Tree(const QByteArray& bytes, const QString& fileName, TXml_Node& root) {
    bool first = false;
    auto failure = Read_Xml_Document(bytes, fileName, root, first);
    if (!first) root = TXml_Node{};
    return failure;
}

std::optional<TFailure> Read_Xml_Document(const QByteArray& bytes, const QString& fileName,
                                          TXml_Node& element, bool& elementIsFirst) {
    element = TXml_Node{};
    elementIsFirst = false;
    const auto fail = [&fileName](TMessage problem) {
        TFailure f;
        f.problem = std::move(problem);
        f.file = fileName;
        return f;
    };
    QXmlStreamReader xml(bytes);
    QList<TXml_Node*> open; // the elements being read, innermost last
    TXml_Node document;
    bool firstNodeSeen = false;
    bool rootIsElement = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (auto refusal = Xml_Token_Refusal(xml, int(open.size()) + 1)) return fail(*refusal);
        switch (xml.tokenType()) {
        case QXmlStreamReader::StartDocument:
            if (!xml.documentVersion().isEmpty()) firstNodeSeen = true; // the declaration comes first
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            if (open.isEmpty()) firstNodeSeen = true;
            break;
        case QXmlStreamReader::StartElement: {
            if (open.isEmpty()) {
                rootIsElement = !firstNodeSeen;
                firstNodeSeen = true;
            }
            TXml_Node& parent = open.isEmpty() ? document : *open.last();
            parent.children.append(TXml_Node{xml.name().toString(), xml.attributes(), {}});
            open.append(&parent.children.last());
            break;
        }
        case QXmlStreamReader::EndElement:
            open.removeLast();
            break;
        default:
            break;
        }
    }
    if (xml.hasError()) return fail(Xml_Error_Message(xml));
    if (!document.children.isEmpty()) element = std::move(document.children.first());
    elementIsFirst = rootIsElement && !document.children.isEmpty();
    return std::nullopt;
}

} // namespace quillon
