#include "shell/core/Xml.h"

#include "lang/core/TextTable.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace quillon::xml {

namespace {

// One linear pass before the document model sees the bytes: the model takes time that grows
// with the square of the nesting depth, and it would quietly resolve or drop entities.
// Syntax errors are left to the model, whose messages the users know.
ParseResult Within_Limits(const QByteArray& bytes) {
    if (bytes.size() > Max_File_Size)
        return {false, T(Txt_File_Too_Large).arg(Max_File_Size), Problem::Refused};
    QXmlStreamReader reader(bytes);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > Max_Depth) return {false, T(Txt_Nested_Too_Deep).arg(Max_Depth), Problem::Refused};
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return {false, T(Txt_Has_DTD), Problem::Refused};
        default:
            break;
        }
    }
    return {true, {}, Problem::None};
}

} // namespace

ParseResult parse(const QByteArray& bytes, QDomDocument& doc) {
    doc = QDomDocument();
    if (ParseResult limits = Within_Limits(bytes); !limits.ok) return limits;
    QString message;
    int line = 0;
    int column = 0;
    QDomDocument parsed;
    if (!parsed.setContent(bytes, false, &message, &line, &column))
        return {false, QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(message),
                Problem::Not_Well_Formed};
    doc = parsed;
    return {true, {}, Problem::None};
}

ParseResult readFile(const QString& path, QByteArray& bytes, qint64 limit) {
    bytes.clear();
    const QFileInfo info(path);
    if (!info.exists()) {
        QFile f(path);
        (void)f.open(QIODevice::ReadOnly); // for the system's own words
        return {false, f.errorString(), Problem::Missing};
    }
    if (!info.isFile()) return {false, T(Txt_Not_Regular_File), Problem::Refused};
    if (info.size() > limit) return {false, T(Txt_File_Too_Large).arg(limit), Problem::Refused};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {false, f.errorString(), Problem::Unreadable};
    // The file may have grown since it was looked at: read one byte more than the limit.
    bytes = f.read(limit + 1);
    if (f.error() != QFileDevice::NoError) {
        bytes.clear();
        return {false, f.errorString(), Problem::Unreadable};
    }
    if (bytes.size() > limit) {
        bytes.clear();
        return {false, T(Txt_File_Too_Large).arg(limit), Problem::Refused};
    }
    return {true, {}, Problem::None};
}

ParseResult load(const QString& path, QDomDocument& doc) {
    doc = QDomDocument();
    QByteArray bytes;
    if (ParseResult read = readFile(path, bytes); !read.ok) return read;
    return parse(bytes, doc);
}

QDomNode root(const QDomDocument& doc) {
    return doc.firstChild();
}

QDomElement child(const QDomNode& parent, const QString& name) {
    if (parent.isNull()) return {};
    for (QDomNode n = parent.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.isElement() && n.nodeName() == name) return n.toElement();
    return {};
}

QList<QDomElement> childElements(const QDomNode& parent) {
    QList<QDomElement> list;
    for (QDomNode n = parent.firstChild(); !n.isNull(); n = n.nextSibling())
        if (n.isElement()) list.append(n.toElement());
    return list;
}

QString childText(const QDomNode& parent, const QString& name, const QString& def) {
    const QDomElement e = child(parent, name);
    return e.isNull() ? def : e.text();
}

QDomElement path(const QDomNode& from, const QString& slashPath) {
    QDomNode node = from;
    for (const QString& part : slashPath.split(QLatin1Char('/'))) {
        node = child(node, part);
        if (node.isNull()) return {};
    }
    return node.toElement();
}

QDomDocument newDocument() {
    QDomDocument doc;
    doc.setContent(QByteArrayLiteral("<r/>"));
    doc.removeChild(doc.documentElement());
    return doc;
}

QDomElement addElement(QDomDocument& doc, QDomNode parent, const QString& name) {
    QDomElement e = doc.createElement(name);
    parent.appendChild(e);
    return e;
}

QDomElement addText(QDomDocument& doc, QDomNode parent, const QString& name, const QString& text) {
    QDomElement e = addElement(doc, parent, name);
    if (!text.isEmpty()) e.appendChild(doc.createTextNode(text));
    return e;
}

void addVersionComment(QDomDocument& doc, const QString& version) {
    doc.appendChild(doc.createComment(QStringLiteral("SW_VERSION = ") + version));
}

QByteArray serialize(const QDomDocument& doc) {
    return doc.toByteArray(-1);
}

} // namespace quillon::xml
