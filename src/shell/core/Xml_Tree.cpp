/*
 * Turns project-file bytes into a TXml_Node tree with expat, under the same refusals as the DOM
 * path: no DTD or entity declarations and at most Max_Depth levels. TTree_Builder receives expat's
 * callbacks and appends each element under the innermost open one. It interns attribute names and
 * short values, so repeated rows share strings. Read_Project_File reads the bytes first and tells
 * a missing file apart from an empty, unreadable or refused one. The QXmlStreamReader helpers give
 * other streaming readers the same refusal and error messages.
 */
#include "shell/core/Xml_Tree.h"

#include "shell/core/Shared_Texts.h"
#include "shell/core/Xml.h"

#include <QXmlStreamReader>

#include <expat.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace quillon {

namespace {} // namespace

const TXml_Node* TXml_Node::Child(QLatin1String childName) const {
    // The scan runs in document order, so with duplicate names the first child wins.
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
            // A high surrogate at the end of the text, or one followed by anything but a low
            // surrogate, fails; a valid pair is stepped over as a whole.
            if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate()) return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            // A low surrogate that reaches this point has no high surrogate before it.
            return false;
        }
    }
    return true;
}

std::optional<TFailure> Read_Project_File(const QString& path, const QString& fileName, QByteArray& bytes) {
    bytes = QByteArray();
    const xml::TParse_Result read = xml::Read_File(path, bytes);
    // A missing file is no failure and leaves bytes null, so the caller can tell it apart from an
    // empty file by isNull.
    if (read.problem == xml::TProblem::Missing) return std::nullopt;
    TFailure f;
    f.file = fileName;
    if (read.ok && !bytes.isEmpty()) return std::nullopt;
    if (read.ok) {
        // A file that is there but holds nothing is no missing file: it is refused, like a
        // malformed one, rather than taken for "no servers" or "no topics".
        f.problem = TMessage(Txt_File_Empty);
        bytes = QByteArray();
        return f;
    }
    // Only unreadable files are wrapped in the cannot-read text; refused files already carry the
    // complete message from Read_File and are added literally.
    if (read.problem == xml::TProblem::Unreadable)
        f.problem = TMessage(Txt_Cannot_Read, {read.error});
    else
        f.problem.Add_Literal(read.error);
    // Bytes are nulled on every failure, so a caller never works on partial content.
    bytes = QByteArray();
    return f;
}

std::optional<TMessage> Xml_Token_Refusal(const QXmlStreamReader& xml, int depth) {
    if (xml.tokenType() == QXmlStreamReader::DTD) return TMessage(xml::Txt_Has_DTD);
    // The caller passes the depth that includes the element just started, so with Max_Depth 32 a
    // depth of 33 is refused.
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
    // When anything precedes the top-level element, root becomes a nameless empty node rather than
    // that element.
    if (!first) root = TXml_Node{};
    return failure;
}

namespace {

// Builds the tree from expat's callbacks. Attribute names repeat on every row, and so do most
// short values (flags, types, defaults): each is made a QString once and shared from then on,
// which saves most of the allocations and most of the memory of a large file.
struct TTree_Builder {
    XML_Parser parser = nullptr;
    TXml_Node document;
    QList<TXml_Node*> open; // the elements being read, innermost last
    bool firstNodeSeen = false;
    bool rootIsElement = false;
    std::optional<TMessage> refusal;

    struct TName {
        std::string utf8;
        QString text;
        std::string lastValue; // the last short value of this attribute, and its text
        QString lastText;
    };
    std::vector<TName> names;
    // Take rows with the attributes id, type and value. After value matches at index 2, next is 3,
    // and the next row's id is found at (3+0)%3 = 0 on the first compare.
    std::size_t next = 0; // where the next name is likely to be: rows repeat their attribute order

    TName& Find_Name(const char* utf8) {
        for (std::size_t i = 0, n = names.size(); i < n; ++i) {
            const std::size_t at = (next + i) % n;
            if (std::strcmp(names[at].utf8.c_str(), utf8) == 0) {
                next = at + 1;
                return names[at];
            }
        }
        // A new name goes at the end, and next points past it, which the modulo wraps to 0 on the
        // next lookup.
        names.push_back(TName{utf8, QString::fromUtf8(utf8), {}, {}});
        next = names.size();
        return names.back();
    }

    // Values short enough to compare cheaply are taken from the last one of the attribute.
    static QString Value(TName& name, const char* utf8) {
        const std::size_t size = std::strlen(utf8);
        // Values longer than 15 bytes are converted each time and are not cached.
        if (size > 15) return QString::fromUtf8(utf8, qsizetype(size));
        // Only the attribute's most recent value is kept. A value repeated on consecutive rows
        // shares one QString, while values that alternate are converted each time.
        if (name.lastValue.size() != size || std::memcmp(name.lastValue.data(), utf8, size) != 0) {
            name.lastValue.assign(utf8, size);
            name.lastText = QString::fromUtf8(utf8, qsizetype(size));
        }
        return name.lastText;
    }

    void Refuse(TMessage message) {
        // The first refusal wins. Stopping with XML_FALSE cannot be resumed, so XML_Parse then
        // returns an error.
        if (!refusal) refusal = std::move(message);
        XML_StopParser(parser, XML_FALSE);
    }

    static void Start(void* user, const XML_Char* name, const XML_Char** atts) {
        auto& b = *static_cast<TTree_Builder*>(user);
        // open holds the current ancestors, so the new element would sit at level open.size()+1,
        // and the 33rd level is refused.
        if (b.open.size() + 1 > xml::Max_Depth)
            return b.Refuse(TMessage(xml::Txt_Nested_Too_Deep, {QString::number(xml::Max_Depth)}));
        if (b.open.isEmpty()) {
            // Only a top-level element can be the root, and it counts as first only when no
            // comment, instruction or declaration came before it.
            b.rootIsElement = !b.firstNodeSeen;
            b.firstNodeSeen = true;
        }
        // Pointers in open stay valid because only the innermost open element's children list
        // grows, and none of those children is in open while a sibling is added.
        TXml_Node& parent = b.open.isEmpty() ? b.document : *b.open.last();
        TXml_Node& node = parent.children.emplace_back();
        node.name = b.Find_Name(name).text;
        qsizetype count = 0;
        while (atts[2 * count]) ++count;
        node.attributes.Reserve(count);
        for (const XML_Char** a = atts; *a; a += 2) {
            TName& n = b.Find_Name(a[0]);
            node.attributes.Append(n.text, Value(n, a[1]));
        }
        b.open.append(&node);
    }
    static void End(void* user, const XML_Char*) {
        auto& b = *static_cast<TTree_Builder*>(user);
        b.open.removeLast();
    }
    static void Other_Node(void* user) {
        auto& b = *static_cast<TTree_Builder*>(user);
        // Comments and instructions matter only at top level, where they mean that a later element
        // is not the document's first node.
        if (b.open.isEmpty()) b.firstNodeSeen = true;
    }
    static void Comment(void* user, const XML_Char*) { Other_Node(user); }
    static void Instruction(void* user, const XML_Char*, const XML_Char*) { Other_Node(user); }
    static void Declaration(void* user, const XML_Char*, const XML_Char*, int) {
        static_cast<TTree_Builder*>(user)->firstNodeSeen = true; // the declaration comes first
    }
    static void Doctype(void* user, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        static_cast<TTree_Builder*>(user)->Refuse(TMessage(xml::Txt_Has_DTD));
    }
    static void Entity(void* user, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                       const XML_Char*, const XML_Char*, const XML_Char*) {
        static_cast<TTree_Builder*>(user)->Refuse(TMessage(xml::Txt_Has_DTD));
    }
};

} // namespace

std::optional<TFailure> Read_Xml_Document(const QByteArray& bytes, const QString& fileName,
                                          TXml_Node& element, bool& elementIsFirst) {
    // The outputs are reset first, so a failure leaves an empty element and false.
    element = TXml_Node{};
    elementIsFirst = false;
    const auto fail = [&fileName](TMessage problem) {
        TFailure f;
        f.problem = std::move(problem);
        f.file = fileName;
        return f;
    };
    // expat reads about twice as fast as the stream reader, which counts for the largest
    // project files (tens of thousands of variables).
    const std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> parser(
        XML_ParserCreate(nullptr), &XML_ParserFree);
    if (!parser) return fail(TMessage(Txt_Cannot_Read, {QStringLiteral("out of memory")}));
    TTree_Builder b;
    b.parser = parser.get();
    XML_SetUserData(b.parser, &b);
    XML_SetElementHandler(b.parser, &TTree_Builder::Start, &TTree_Builder::End);
    XML_SetCommentHandler(b.parser, &TTree_Builder::Comment);
    XML_SetProcessingInstructionHandler(b.parser, &TTree_Builder::Instruction);
    XML_SetXmlDeclHandler(b.parser, &TTree_Builder::Declaration);
    XML_SetStartDoctypeDeclHandler(b.parser, &TTree_Builder::Doctype);
    XML_SetEntityDeclHandler(b.parser, &TTree_Builder::Entity);
    // Parameter entities are never parsed, so no external DTD subset is read.
    XML_SetParamEntityParsing(b.parser, XML_PARAM_ENTITY_PARSING_NEVER);
    const bool parsed =
        XML_Parse(b.parser, bytes.constData(), static_cast<int>(qMin(bytes.size(), qsizetype(INT_MAX))),
                  XML_TRUE) == XML_STATUS_OK;
    // The refusal is checked before the parse status because stopping the parser makes XML_Parse
    // fail as well, and the refusal is the more useful message.
    if (b.refusal) return fail(*b.refusal);
    if (!parsed)
        return fail(TMessage(Txt_Not_Well_Formed,
                             {QStringLiteral("line %1, column %2: %3")
                                  .arg(XML_GetCurrentLineNumber(b.parser))
                                  .arg(XML_GetCurrentColumnNumber(b.parser) + 1)
                                  .arg(QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(b.parser))))}));
    // Only Start adds children to document, so its first child is the top-level element even when
    // comments precede it. An empty document leaves a nameless element.
    if (!b.document.children.isEmpty()) element = std::move(b.document.children.first());
    elementIsFirst = b.rootIsElement && !b.document.children.isEmpty();
    return std::nullopt;
}

} // namespace quillon
