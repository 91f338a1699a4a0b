#pragma once
// A whole XML document read into a light tree of elements (name, attributes, child elements),
// for project files whose structure nests deeper than one element per row. Read with the same
// limits as every project file: no document type declaration, no nesting beyond 32 levels.
#include "shell/core/Message.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

class QXmlStreamReader;

namespace quillon {

// The attributes of one element in document order. Values are kept as read, so that taking
// one out shares its text instead of copying it.
class TXml_Attributes {
public:
    bool Has_Attribute(QLatin1String name) const { return Find(name) != nullptr; }
    // The value, empty when the attribute is missing.
    QString Value(QLatin1String name) const {
        const QString* v = Find(name);
        return v ? *v : QString();
    }
    void Append(const QString& name, const QString& value) { m_items.emplace_back(name, value); }
    void Reserve(qsizetype n) { m_items.reserve(n); }
    qsizetype Size() const { return m_items.size(); }

private:
    const QString* Find(QLatin1String name) const {
        for (const auto& [n, v] : m_items)
            if (n == name) return &v;
        return nullptr;
    }
    QList<std::pair<QString, QString>> m_items;
};

struct TXml_Node {
    QString name;
    TXml_Attributes attributes;
    QList<TXml_Node> children;

    // First child element with exactly this name, or nullptr.
    const TXml_Node* Child(QLatin1String childName) const;
    bool Has(QLatin1String attribute) const { return attributes.Has_Attribute(attribute); }
    QString Value(QLatin1String attribute) const { return attributes.Value(attribute); }
};

// Reads the document; `root` is its first top-level node when that is an element, and stays
// an element without name otherwise (as when the document starts with a comment).
std::optional<TFailure> Read_Xml_Tree(const QByteArray& bytes, const QString& fileName, TXml_Node& root);

// Reads the document; `element` is its top-level element whatever precedes it, and
// `elementIsFirst` tells whether it is also the document's first node.
std::optional<TFailure> Read_Xml_Document(const QByteArray& bytes, const QString& fileName,
                                          TXml_Node& element, bool& elementIsFirst);

// Reads a project file within the limits of every XML read (regular files only, a size
// limit). A missing file leaves `bytes` null and is no failure; an empty one is refused; a file
// the system cannot read gives text 3515 with the system's reason; one beyond a limit, the
// limit's message.
std::optional<TFailure> Read_Project_File(const QString& path, const QString& fileName, QByteArray& bytes);

// Whether XML 1.0 can carry the text: tab, line feed, carriage return and the characters from
// U+0020 on, except lone surrogates and U+FFFE, U+FFFF.
bool Xml_Can_Carry(const QString& text);

// The refusal of a token that no project file holds (a document type declaration, nesting
// deeper than the limit of every XML read), or nothing; shared by every streaming reader of project files.
std::optional<TMessage> Xml_Token_Refusal(const QXmlStreamReader& xml, int depth);

// The message of a reader that stopped on an error.
TMessage Xml_Error_Message(const QXmlStreamReader& xml);

} // namespace quillon
