/*
 * Reads XML files and bytes into a QDomDocument under fixed limits, and offers small helpers that
 * find, add and serialise nodes. Load calls Read_File, which checks the path and size both before
 * and after reading, and then Parse. Parse runs a streaming pre-pass for size, depth and DTDs
 * before it hands the bytes to the DOM parser. Each failure comes back as a TParse_Result whose
 * problem tells missing, unreadable, refused and malformed input apart, and the output document or
 * byte array is left empty.
 */
#include "shell/core/Xml.h"

#include "lang/core/Text_Table.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace quillon::xml {

namespace {

// One linear pass before the document model sees the bytes: the model takes time that grows
// with the square of the nesting depth, and it would quietly resolve or drop entities.
// Syntax errors are left to the model, whose messages the users know.
TParse_Result Within_Limits(const QByteArray& bytes) {
    if (bytes.size() > Max_File_Size)
        return {false, T(Txt_File_Too_Large).arg(Max_File_Size), TProblem::Refused};
    QXmlStreamReader reader(bytes);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // Depth counts the open elements, so the root is level 1 and the 33rd nested level is
            // the first one refused.
            if (++depth > Max_Depth) return {false, T(Txt_Nested_Too_Deep).arg(Max_Depth), TProblem::Refused};
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            // Entity references that the stream reader reports are refused together with DTDs.
            return {false, T(Txt_Has_DTD), TProblem::Refused};
        // A syntax error shows up as Invalid and ends the loop, so it passes here and the DOM
        // parser reports it.
        default:
            break;
        }
    }
    return {true, {}, TProblem::None};
}

} // namespace

TParse_Result Parse(const QByteArray& bytes, QDomDocument& doc) {
    // The output is reset first, and parsing goes into a local document, so a refused or malformed
    // input never leaves an earlier or partial document in place.
    doc = QDomDocument();
    if (TParse_Result limits = Within_Limits(bytes); !limits.ok) return limits;
    QString message;
    int line = 0;
    int column = 0;
    QDomDocument parsed;
    // Namespace processing is off, so element names are compared as written, prefix included.
    if (!parsed.setContent(bytes, false, &message, &line, &column))
        return {false, QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(message),
                TProblem::Not_Well_Formed};
    doc = parsed;
    return {true, {}, TProblem::None};
}

TParse_Result Read_File(const QString& path, QByteArray& bytes, qint64 limit) {
    bytes.clear();
    const QFileInfo info(path);
    if (!info.exists()) {
        QFile f(path);
        (void)f.open(QIODevice::ReadOnly); // for the system's own words
        return {false, f.errorString(), TProblem::Missing};
    }
    if (!info.isFile()) return {false, T(Txt_Not_Regular_File), TProblem::Refused};
    // This check comes before opening, so a file that is already too large is never read.
    if (info.size() > limit) return {false, T(Txt_File_Too_Large).arg(limit), TProblem::Refused};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {false, f.errorString(), TProblem::Unreadable};
    // The file may have grown since it was looked at: read one byte more than the limit.
    bytes = f.read(limit + 1);
    if (f.error() != QFileDevice::NoError) {
        bytes.clear();
        return {false, f.errorString(), TProblem::Unreadable};
    }
    // With a limit of 100 and a file that has grown to 150 bytes, read returns 101 bytes, which is
    // over the limit and refused.
    if (bytes.size() > limit) {
        bytes.clear();
        return {false, T(Txt_File_Too_Large).arg(limit), TProblem::Refused};
    }
    return {true, {}, TProblem::None};
}

TParse_Result Load(const QString& path, QDomDocument& doc) {
    doc = QDomDocument();
    QByteArray bytes;
    if (TParse_Result read = Read_File(path, bytes); !read.ok) return read;
    return Parse(bytes, doc);
}

QDomNode Root(const QDomDocument& doc) {
    return doc.firstChild();
}

QDomElement Child(const QDomNode& parent, const QString& name) {
    if (parent.isNull()) return {};
    for (QDomNode n = parent.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.isElement() && n.nodeName() == name) return n.toElement();
    return {};
}

QList<QDomElement> Child_Elements(const QDomNode& parent) {
    QList<QDomElement> list;
    for (QDomNode n = parent.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.isElement()) list.append(n.toElement());
    return list;
}

QString Child_Text(const QDomNode& parent, const QString& name, const QString& def) {
    const QDomElement e = Child(parent, name);
    return e.isNull() ? def : e.text();
}

QDomElement Path(const QDomNode& from, const QString& slashPath) {
    QDomNode node = from;
    // "a/b" finds the first child named a of from and then that child's first child named b. An
    // empty path looks for a child named "" and so returns null.
    for (const QString& part : slashPath.split(QLatin1Char('/'))) {
        node = Child(node, part);
        if (node.isNull()) return {};
    }
    return node.toElement();
}

QDomDocument New_Document() {
    QDomDocument doc;
    // Parsing a throwaway root and removing it leaves a non-null document with no children, so the
    // first element added becomes the root.
    doc.setContent(QByteArrayLiteral("<r/>"));
    doc.removeChild(doc.documentElement());
    return doc;
}

QDomElement Add_Element(QDomDocument& doc, QDomNode parent, const QString& name) {
    QDomElement e = doc.createElement(name);
    parent.appendChild(e);
    return e;
}

QDomElement Add_Text(QDomDocument& doc, QDomNode parent, const QString& name, const QString& text) {
    QDomElement e = Add_Element(doc, parent, name);
    // An empty text adds no text node, so the element serialises as <name/>.
    if (!text.isEmpty()) e.appendChild(doc.createTextNode(text));
    return e;
}

void Add_Version_Comment(QDomDocument& doc, const QString& version) {
    // The comment is appended at document level, so it comes after the root only when the root was
    // added first.
    doc.appendChild(doc.createComment(QStringLiteral("SW_VERSION = ") + version));
}

QByteArray Serialize(const QDomDocument& doc) {
    // An indent of -1 writes no line breaks or indentation between elements.
    return doc.toByteArray(-1);
}

} // namespace quillon::xml
