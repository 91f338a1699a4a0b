#pragma once
// XML conventions of every file the program reads and writes: the first top-level node is
// the root whatever it is, children are found by exact name, and documents are written
// without declaration and without whitespace between elements.
#include <QDomDocument>
#include <QList>
#include <QString>

namespace quillon::xml {

struct ParseResult {
    bool ok = false;
    QString error; // "line L, column C: message" when not well-formed
};

// Parses the bytes; a document that is not well-formed leaves `doc` empty.
ParseResult parse(const QByteArray& bytes, QDomDocument& doc);

// Reads and parses a file; a missing or unreadable file is reported as such.
ParseResult load(const QString& path, QDomDocument& doc);

// The document's first top-level node, which may be a comment or a declaration.
QDomNode root(const QDomDocument& doc);

// First child element with exactly this name (a null element when there is none or when
// `parent` is not an element).
QDomElement child(const QDomNode& parent, const QString& name);

// Every child element, in document order.
QList<QDomElement> childElements(const QDomNode& parent);

// Text of the named child element, or `def` when the child is missing.
QString childText(const QDomNode& parent, const QString& name, const QString& def = QString());

// Walks a path of child names ("lastinternet/enable_update"); null when any step is missing.
QDomElement path(const QDomNode& from, const QString& slashPath);

// A new, empty document ready for elements (a default-constructed QDomDocument is null and
// silently ignores every node added to it).
QDomDocument newDocument();

// Appends <name>text</name> to parent and returns it.
QDomElement addText(QDomDocument& doc, QDomNode parent, const QString& name, const QString& text);

// Appends an empty element and returns it.
QDomElement addElement(QDomDocument& doc, QDomNode parent, const QString& name);

// Appends the top-level comment "SW_VERSION = <version>" after the root.
void addVersionComment(QDomDocument& doc, const QString& version);

// Serialises without declaration and indentation, UTF-8.
QByteArray serialize(const QDomDocument& doc);

} // namespace quillon::xml
