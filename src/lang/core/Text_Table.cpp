/*
 * Holds the program's numbered texts. The table starts as Builtin_Count placeholder entries, the
 * built-in language bytes are applied over them, and a chosen language file is applied after that.
 * Bytes are decoded once and split into lines. Each line in the STR<index> = <text> form replaces
 * one entry, and lines of any other shape are ignored. Language_Line and To_Language_File write
 * the same form back, marking texts with blanks at their ends so that reading them again keeps
 * them.
 */
#include "lang/core/Text_Table.h"

#include "shell/core/Xml.h"

#include <QDir>
#include <QStringDecoder>

namespace quillon {

namespace detail {
extern const unsigned char builtinTexts[];
extern const std::size_t builtinTextsSize;
} // namespace detail

namespace {

// Marks a text whose blanks at either end must survive trimming: the text from the first pilcrow
// up to the next one is taken as it is.
const QChar Pilcrow(0x00B6);

// Windows-1252 for 0x80..0x9F; the undefined positions map to the C1 control of the same code.
const char16_t Cp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Every code point up to 0x20 counts as blank, so tabs and other control characters are trimmed as
// well.
bool Is_Trimmed(QChar c) {
    return c.unicode() <= 0x20;
}

// Removes blanks and control characters at both ends.
QString Trim_Controls(const QString& s) {
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && Is_Trimmed(s[b])) ++b;
    while (e > b && Is_Trimmed(s[e - 1])) --e;
    return s.mid(b, e - b);
}

} // namespace

TText_Table& Lang_Texts() {
    static TText_Table table;
    return table;
}

TText_Table::TText_Table() {
    Load_Default_Texts();
}

// Each entry starts as a single blank, so an index missing from the built-in bytes still gives a
// non-empty text; fromRawData wraps the built-in bytes without copying them.
void TText_Table::Load_Default_Texts() {
    m_texts.clear();
    m_texts.reserve(Builtin_Count);
    for (int i = 0; i < Builtin_Count; ++i) m_texts.append(QStringLiteral(" "));
    Apply_Language_Bytes(QByteArray::fromRawData(reinterpret_cast<const char*>(detail::builtinTexts),
                                                 static_cast<qsizetype>(detail::builtinTextsSize)));
}

QString TText_Table::Text(int index) const {
    if (index < 0 || index >= m_texts.size()) return {};
    return m_texts[index];
}

// An index outside the table is ignored, so the table never grows here.
void TText_Table::Set_Text(int index, const QString& text) {
    if (index >= 0 && index < m_texts.size()) m_texts[index] = text;
}

// Byte-order marks are checked first and cut off before decoding.
QString TText_Table::Decode(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder dec(QStringDecoder::Utf16LE);
        return dec(bytes.mid(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder dec(QStringDecoder::Utf16BE);
        return dec(bytes.mid(2));
    }
    // A stateless decoder judges the whole buffer at once. Any invalid sequence sends every byte
    // through the single-byte fallback instead, so a file is never decoded partly as UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8(bytes);
    if (!utf8.hasError()) return s;
    s.clear();
    s.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Bytes below 0x80 and from 0xA0 up become the code point of the same value; only
        // 0x80..0x9F go through the table.
        s.append(b >= 0x80 && b <= 0x9F ? QChar(Cp1252High[b - 0x80]) : QChar(b));
    }
    return s;
}

bool TText_Table::Apply_Line(const QString& raw) {
    const QString line = Trim_Controls(raw);
    if (!line.startsWith(QStringLiteral("STR"))) return false;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) return false;
    // The index runs from the fourth character up to the character before "=", which is
    // never part of it.
    const qsizetype indexLen = eq - 1 - 3;
    // Example: in "STR12 = Hello" the "=" is at position 6, so indexLen is 6 - 1 - 3 = 2 and the
    // index text is "12".
    if (indexLen <= 0) return false;
    // Decimal digits only: "STR0x10" or "STR$10" are no indexes of a language file.
    const QString digits = Trim_Controls(line.mid(3, indexLen));
    // At most nine digits keeps toInt within int range. An index at or beyond the table's size is
    // ignored, so a language file never grows the table.
    if (digits.isEmpty() || digits.size() > 9) return false;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    const int index = digits.toInt();
    if (index >= Lang_Text_Count()) return false;

    // An empty text, or one that is empty once the "/#/" comment is cut off, leaves the entry as
    // it was.
    QString text = Trim_Controls(line.mid(eq + 1));
    if (text.isEmpty()) return false;
    const qsizetype comment = text.indexOf(QStringLiteral("/#/"));
    if (comment >= 0) {
        text = Trim_Controls(text.left(comment));
        if (text.isEmpty()) return false;
    }
    // A protected text loses its opening pilcrow and everything from the closing one on. Without a
    // closing pilcrow the rest of the line is kept, and "¶¶" gives an empty text.
    if (text.startsWith(Pilcrow)) {
        text.remove(0, 1);
        const qsizetype end = text.indexOf(Pilcrow);
        if (end >= 0) text.truncate(end);
    }
    m_texts[index] = text;
    return true;
}

// Splits on either "\n" or "\r". The empty piece inside "\r\n" and blank lines are skipped. Lines
// are applied in order, so a later line for the same index wins.
void TText_Table::Apply_Language_Bytes(const QByteArray& bytes) {
    const QString content = Decode(bytes);
    qsizetype start = 0;
    const qsizetype n = content.size();
    while (start <= n) {
        qsizetype end = start;
        while (end < n && content[end] != QLatin1Char('\n') && content[end] != QLatin1Char('\r')) ++end;
        if (end > start) Apply_Line(content.mid(start, end - start));
        if (end >= n) break;
        start = end + 1;
    }
}

bool TText_Table::Load_Language_File(const QString& path) {
    // A language file is no XML, but it is read with the same limits: a regular file of
    // bounded size.
    QByteArray bytes;
    // When the file cannot be read the table is left unchanged.
    if (!xml::Read_File(path, bytes).ok) return false;
    Apply_Language_Bytes(bytes);
    return true;
}

QString TText_Table::Language_File(const QString& dirLanguage, const QString& languageName) {
    // A name is only ever a file of the folder: nothing that could lead out of it.
    if (languageName.isEmpty() || languageName.contains(QLatin1Char('/')) ||
        languageName.contains(QLatin1Char('\\')) || languageName.contains(QStringLiteral("..")))
        return {};
    const QString wanted = languageName + QStringLiteral(".lng");
    // Hidden files count too. The list is sorted by name, so when several files differ only in the
    // case of the extension, the first one in that order is taken.
    const QStringList files = QDir(dirLanguage).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    // The exact name first, then the extension in any letter case.
    if (files.contains(wanted)) return dirLanguage + QLatin1Char('/') + wanted;
    // Only the extension's case may differ; the name part must match exactly. For example,
    // "Italiano.LNG" is found for "Italiano", but "italiano.lng" is not.
    for (const QString& f : files)
        if (f.size() == wanted.size() && f.startsWith(languageName) &&
            f.endsWith(QStringLiteral(".lng"), Qt::CaseInsensitive))
            return dirLanguage + QLatin1Char('/') + f;
    return {};
}

// The defaults are reloaded first so that entries of the previous language do not carry over into
// one whose file lacks them. A file that exists but cannot be read leaves the built-in texts and
// keeps `languageName`. Only a missing file switches to English, and if English is missing too,
// the built-in table remains.
void TText_Table::Select_Language(const QString& dirLanguage, QString& languageName) {
    Load_Default_Texts();
    const QString path = Language_File(dirLanguage, languageName);
    if (!path.isEmpty()) {
        Load_Language_File(path);
        return;
    }
    languageName = QStringLiteral("English");
    const QString english = Language_File(dirLanguage, languageName);
    if (!english.isEmpty()) Load_Language_File(english);
}

QString TText_Table::Language_Line(int index, const QString& t) {
    // An empty text needs the pilcrows as well, because Apply_Line ignores a line whose text is
    // empty.
    const bool protect = t.isEmpty() || Is_Trimmed(t.front()) || Is_Trimmed(t.back());
    QString line = QStringLiteral("STR%1 = ").arg(index);
    if (protect)
        line += Pilcrow + t + Pilcrow;
    else
        line += t;
    return line;
}

// Writes every index in order as UTF-8 without a byte-order mark, which Decode reads back as UTF-8
// when the bytes are valid.
QByteArray TText_Table::To_Language_File() const {
    QString out;
    out.reserve(m_texts.size() * 40);
    for (int i = 0; i < m_texts.size(); ++i) out += Language_Line(i, m_texts[i]) + QLatin1Char('\n');
    return out.toUtf8();
}

} // namespace quillon
