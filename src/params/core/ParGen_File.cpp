/*
 * Reads the project's communication parameter file into one text per parameter, and writes values
 * back as that XML document. Loading runs Read_ParGen_File, which parses the file.
 * Texts_From_Document then takes, for the parameters the variant writes, the first root child of
 * each element name. Values_From_Texts turns each text into the control's form with Read_Value, or
 * uses the table default where there is no text. Saving first rejects any value that XML cannot
 * carry (Find_Unstorable), then ParGen_Xml builds the document in Written_Params order and
 * Write_File_Atomic stores it. Every overload without a variant uses Current_Variant.
 */
#include "params/core/ParGen_File.h"

#include "lang/core/Text_Table.h"
#include "shell/core/Atomic_File.h"
#include "shell/core/Convert.h"
#include "shell/core/Program.h"
#include "shell/core/Shared_Texts.h"
#include "shell/core/Xml.h"

#include "variants/core/Variant.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace quillon::pargen {

namespace {

// A multi-line box keeps every line break as a single "\n".
QString Normalise_Line_Breaks(QString text) {
    // "\r\n" must be replaced before a lone "\r", or each such break would turn into two: "a\r\nb"
    // would become "a\n\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The Unicode line separator and paragraph separator count as breaks as well.
    text.replace(QChar(0x2028), QLatin1Char('\n'));
    text.replace(QChar(0x2029), QLatin1Char('\n'));
    return text;
}

// These are the ranges of the XML 1.0 Char production: other control characters, the surrogate
// block, U+FFFE and U+FFFF are excluded.
bool Is_Xml_Char(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Walks UTF-16 units. A high surrogate directly followed by a low one is a valid pair above U+FFFF
// and is skipped as a whole. Any other surrogate fails, whether alone or in the wrong order. Every
// other unit is tested as a code point of its own, so U+0001 or U+FFFF makes the text unstorable.
// Empty text is storable.
bool Storable(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate() || !Is_Xml_Char(c.unicode())) return false;
    }
    return true;
}

// Empty text is not blank-only, so an empty value is written as plain text and not as a CDATA
// section. Only space, tab, "\n" and "\r" count as blanks: " \t" is blank-only, " x" is not.
bool Blank_Only(const QString& text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
            c != QLatin1Char('\r'))
            return false;
    return true;
}

// Caption of the row that holds `p`, for messages: "MQTT / Password".
QString Value_Name(const TParGen_Param& p) {
    // The hint is used only when the label text id is zero. Both captions are trimmed, so padding
    // in the texts does not reach the message.
    int label = p.labelText;
    if (label == 0) label = p.hintText; // gateway bytes: their hint names them
    return T(ParGen_Panel(p.panel).captionText).trimmed() + QStringLiteral(" / ") + T(label).trimmed();
}

} // namespace

TParGen_Values Default_Values(bool fileMissing) {
    TParGen_Values v;
    // Every parameter starts from its table default, taken as Latin-1 text.
    for (const TParGen_Param& p : ParGen_Params()) v[p.id] = QString::fromLatin1(p.def);
    // Load_ParGen passes true both for a missing file and for an unreadable one. A loaded file
    // that lacks the element keeps the table default through Values_From_Texts instead.
    if (fileMissing) v[MQTT_ASync_Send_Time] = QString::fromLatin1(Send_Time_Default_New_File);
    return v;
}

QString Read_Value(const TParGen_Param& p, const QString& text) {
    // Each case yields a text the matching control accepts. The return after the switch is reached
    // only by a kind value outside the enumerators.
    switch (p.kind) {
    case TKind::Octet:
        return text;
    case TKind::Text: {
        // Shown whole: a box's limit restricts typing, the check names a longer value.
        return (p.flags & Flag_Multi_Line) ? Normalise_Line_Breaks(text) : text;
    }
    case TKind::Flag:
        // Only the exact text "1" checks the box: "true", " 1" and "01" all read as "0".
        return text == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    case TKind::Int_Flag:
        // Unlike Flag, any text that Str_To_Int reads as the number 1 counts as checked.
        return Str_To_Int(text) == 1 ? QStringLiteral("1") : QStringLiteral("0");
    case TKind::Index: {
        // For a list of 3 entries, "2" stays "2" while "3" or "-5" becomes "-1", which Selected
        // then returns as no selection.
        const int n = Str_To_Int_Def(text, 0);
        return n >= 0 && n < ParGen_List(p.list).count ? QString::number(n) : QStringLiteral("-1");
    }
    case TKind::Entry_Text: {
        // A match ignoring case stores the entry's own spelling. With no match the first entry is
        // taken, and an empty list gives an empty text, because QList::value returns a default
        // value out of range.
        const QStringList entries = List_Entries(p.list);
        for (const QString& e : entries)
            if (e.compare(text, Qt::CaseInsensitive) == 0) return e;
        return entries.value(0);
    }
    }
    return text;
}

bool Checked(const TParGen_Values& v, TPar p) {
    // Going through Read_Value means a raw value still reads as the control would see it: "true"
    // in a flag is unchecked, and an out-of-range position is -1.
    return Read_Value(ParGen_Param(p), v[p]) == QLatin1String("1");
}

int Selected(const TParGen_Values& v, TPar p) {
    return Read_Value(ParGen_Param(p), v[p]).toInt();
}

TParGen_Texts Texts_From_Document(const QDomDocument& doc) {
    return Texts_From_Document(doc, Current_Variant());
}

TParGen_Texts Texts_From_Document(const QDomDocument& doc, const TVariant& variant) {
    // One pass over the root's children: the first element of each name counts.
    // An element may hold parameters of two panels that no variant shows together (the
    // data lengths of PROFINET and PROFIBUS).
    static const QHash<QString, QList<TPar>> byElement = [] {
        // Built once, on the first call. It maps each element name to every parameter stored under
        // it, in table order.
        QHash<QString, QList<TPar>> h;
        for (const TParGen_Param& p : ParGen_Params()) h[QString::fromLatin1(p.element)].append(p.id);
        return h;
    }();
    TParGen_Texts texts;
    QSet<QString> seen; // the first element of a name counts
    const QDomNode root = xml::Root(doc);
    // When the root is not an element, every text stays absent, and Values_From_Texts then gives
    // the defaults.
    if (root.isElement())
        for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            const auto found = byElement.constFind(e.tagName());
            // Only the first element of a name is used, even when a later duplicate holds a
            // different text.
            if (found == byElement.cend() || seen.contains(e.tagName())) continue;
            seen.insert(e.tagName());
            // QDomElement::text joins the text of all descendants and keeps surrounding spaces, so
            // "<X> 5 </X>" yields " 5 ".
            const QString text = e.text();
            for (const TPar p : *found)
                if (Written(variant, p)) texts[p] = text;
        }
    return texts;
}

TParGen_Values Values_From_Texts(const TParGen_Texts& texts) {
    TParGen_Values v;
    for (const TParGen_Param& p : ParGen_Params())
        v[p.id] = texts[p.id] ? Read_Value(p, *texts[p.id]) : QString::fromLatin1(p.def);
    return v;
}

TParGen_Values Values_From_Document(const QDomDocument& doc) {
    return Values_From_Document(doc, Current_Variant());
}

TParGen_Values Values_From_Document(const QDomDocument& doc, const TVariant& variant) {
    return Values_From_Texts(Texts_From_Document(doc, variant));
}

TParGen_Texts Texts_Of(const TParGen_Values& values) {
    return Texts_Of(values, Current_Variant());
}

TParGen_Texts Texts_Of(const TParGen_Values& values, const TVariant& variant) {
    TParGen_Texts texts;
    // Values are copied raw, not passed through Read_Value; unwritten parameters stay
    // std::nullopt, as Texts_From_Document leaves them.
    for (const TPar p : Written_Params(variant)) texts[p] = values[p];
    return texts;
}

TParGen_Read Read_ParGen_File(const QString& path) {
    return Read_ParGen_File(path, Current_Variant());
}

TParGen_Read Read_ParGen_File(const QString& path, const TVariant& variant) {
    TParGen_Read result;
    // A path that does not exist leaves the status at Missing and the parse result untouched.
    if (!QFileInfo::exists(path)) return result;
    QDomDocument doc;
    result.parse = xml::Load(path, doc);
    if (!result.parse.ok) {
        result.status = TLoad_Status::Unreadable;
        return result;
    }
    result.status = TLoad_Status::Loaded;
    result.texts = Texts_From_Document(doc, variant);
    return result;
}

TParGen_Load Load_ParGen(const QString& path) {
    return Load_ParGen(path, Current_Variant());
}

TParGen_Load Load_ParGen(const QString& path, const TVariant& variant) {
    TParGen_Load result;
    const TParGen_Read read = Read_ParGen_File(path, variant);
    result.status = read.status;
    switch (read.status) {
    case TLoad_Status::Missing:
        // A missing file and an unreadable one both get the new-file defaults, so the window still
        // opens with usable values.
        result.values = Default_Values(true);
        break;
    case TLoad_Status::Unreadable:
        result.error = read.parse.error;
        // Kept separate from the error text so the caller can tell a refused read from malformed
        // content.
        result.ioError = read.parse.problem == xml::TProblem::Unreadable;
        result.values = Default_Values(true);
        break;
    case TLoad_Status::Loaded:
        result.values = Values_From_Texts(read.texts);
        break;
    }
    return result;
}

QByteArray ParGen_Xml(const TParGen_Values& values) {
    return ParGen_Xml(values, Current_Variant());
}

QByteArray ParGen_Xml(const TParGen_Values& values, const TVariant& variant) {
    QDomDocument doc = xml::New_Document();
    QDomElement root = xml::Add_Element(doc, doc, QString::fromLatin1(Root_Element));
    xml::Add_Version_Comment(doc, SW_Version);
    for (const TPar id : Written_Params(variant)) {
        const TParGen_Param& p = ParGen_Param(id);
        const QString& text = values[p.id];
        if (Blank_Only(text)) {
            // A text of blanks only would be dropped by the reader as layout whitespace.
            QDomElement e = xml::Add_Element(doc, root, QString::fromLatin1(p.element));
            e.appendChild(doc.createCDATASection(text));
        } else {
            // Any value that is not blank-only, empty ones included, goes out as an ordinary text
            // node.
            xml::Add_Text(doc, root, QString::fromLatin1(p.element), text);
        }
    }
    return xml::Serialize(doc);
}

TPar Find_Unstorable(const TParGen_Values& values) {
    // Checks every parameter in table order, including ones the variant does not write, and
    // reports only the first offender. Par_Count means none, as it is one past the last id.
    for (const TParGen_Param& p : ParGen_Params())
        if (!Storable(values[p.id])) return p.id;
    return Par_Count;
}

bool Save_ParGen(const QString& path, const TParGen_Values& values, QString* message) {
    return Save_ParGen(path, values, Current_Variant(), message);
}

bool Save_ParGen(const QString& path, const TParGen_Values& values, const TVariant& variant,
                 QString* message) {
    // The check comes before any writing, so an unstorable value leaves the existing file as it
    // was.
    const TPar bad = Find_Unstorable(values);
    if (bad != Par_Count) {
        if (message) *message = T(Txt_Cannot_Store).arg(Value_Name(ParGen_Param(bad)));
        return false;
    }
    QString error;
    // On failure the message shows both the path and the writer's error text.
    if (Write_File_Atomic(path, ParGen_Xml(values, variant), &error)) return true;
    if (message) *message = T(Txt_Cannot_Write).arg(path, error);
    return false;
}

} // namespace quillon::pargen
