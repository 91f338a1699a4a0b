#include "shell/core/Xml.h"

#include <QFile>

namespace quillon::xml {

ParseResult parse(const QByteArray& bytes, QDomDocument& doc) {
    doc = QDomDocument();
    QString message;
    int line = 0;
    int column = 0;
    QDomDocument parsed;
    if (!parsed.setContent(bytes, false, &message, &line, &column))
        return {false, QStringLiteral("line %1, column %2: %3").arg(line).arg(column).arg(message)};
    doc = parsed;
    return {true, {}};
}

ParseResult load(const QString& path, QDomDocument& doc) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        doc = QDomDocument();
        return {false, f.errorString()};
    }
    return parse(f.readAll(), doc);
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
