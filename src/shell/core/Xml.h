#pragma once
// XML conventions of every file the program reads and writes: the first top-level node is
// the root whatever it is, children are found by exact name, and documents are written
// without declaration and without whitespace between elements.
//
// Every read goes through `load` or `parse`, which hold the limits of what the program
// accepts: regular files only, at most Max_File_Size bytes, elements nested at most
// Max_Depth deep, no DTD and no entity declarations. No file the program writes comes near
// them; a document beyond them is refused with a message instead of taking minutes (deep
// nesting) or memory without end (devices, pipes).
#include <QDomDocument>
#include <QList>
#include <QString>

namespace quillon::xml {

inline constexpr int Max_Depth = 32;
inline constexpr qint64 Max_File_Size = qint64(64) * 1024 * 1024;

// Indexes of the messages of a refused read.
enum : int {
    Txt_File_Too_Large = 3535,  // %1 limit in bytes
    Txt_Nested_Too_Deep = 3536, // %1 limit in levels
    Txt_Has_DTD = 3537,
    Txt_Not_Regular_File = 3538,
};

enum class TProblem {
    None,
    Missing,         // the file does not exist
    Unreadable,      // the system refused to read it (`error` is the system's message)
    Refused,         // beyond a limit or not a regular file (`error` is the complete message)
    Not_Well_Formed, // `error` is "line L, column C: message"
};

struct TParse_Result {
    bool ok = false;
    QString error;
    TProblem problem = TProblem::None;
};

// Parses the bytes within the limits; a document that is refused or not well-formed leaves
// `doc` empty.
TParse_Result Parse(const QByteArray& bytes, QDomDocument& doc);

// Reads a file within the limits: a regular file (a link to one counts) of at most `limit`
// bytes. Nothing else is opened, so a pipe or a device never blocks or floods the reader.
TParse_Result Read_File(const QString& path, QByteArray& bytes, qint64 limit = Max_File_Size);

// Reads and parses a file; a missing or unreadable file is reported as such.
TParse_Result Load(const QString& path, QDomDocument& doc);

// The document's first top-level node, which may be a comment or a declaration.
QDomNode Root(const QDomDocument& doc);

// First child element with exactly this name (a null element when there is none or when
// `parent` is not an element).
QDomElement Child(const QDomNode& parent, const QString& name);

// Every child element, in document order.
QList<QDomElement> Child_Elements(const QDomNode& parent);

// Text of the named child element, or `def` when the child is missing.
QString Child_Text(const QDomNode& parent, const QString& name, const QString& def = QString());

// Walks a path of child names ("lastinternet/enable_update"); null when any step is missing.
QDomElement Path(const QDomNode& from, const QString& slashPath);

// A new, empty document ready for elements (a default-constructed QDomDocument is null and
// silently ignores every node added to it).
QDomDocument New_Document();

// Appends <name>text</name> to parent and returns it.
QDomElement Add_Text(QDomDocument& doc, QDomNode parent, const QString& name, const QString& text);

// Appends an empty element and returns it.
QDomElement Add_Element(QDomDocument& doc, QDomNode parent, const QString& name);

// Appends the top-level comment "SW_VERSION = <version>" after the root.
void Add_Version_Comment(QDomDocument& doc, const QString& version);

// Serialises without declaration and indentation, UTF-8.
QByteArray Serialize(const QDomDocument& doc);

} // namespace quillon::xml
