#pragma once
// The numbered text table: every caption, hint, list entry and message of the program.
// The built-in English table is a language file compiled into the program; a language
// file from the LANGUAGE folder overrides any of its entries.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quillon {

class TText_Table {
public:
    static constexpr int Builtin_Count = 3600;

    TText_Table();

    // Empties the table and fills it with the 3600 built-in texts.
    void Load_Default_Texts();
    // Applies a language file; false (table unchanged) when the file cannot be read.
    bool Load_Language_File(const QString& path);
    // Applies language-file text already in memory (decoding rules included).
    void Apply_Language_Bytes(const QByteArray& bytes);
    // The file of a language: `languageName` followed by ".lng" (the extension in any letter
    // case) among the files of `dirLanguage`; empty when there is none, and for every name
    // that holds a path separator or "..".
    static QString Language_File(const QString& dirLanguage, const QString& languageName);
    // Rebuilds the table for `languageName` from `dirLanguage`; falls back to English and
    // changes `languageName` when its file is missing.
    void Select_Language(const QString& dirLanguage, QString& languageName);

    int Lang_Text_Count() const { return static_cast<int>(m_texts.size()); }
    // Text N; an index outside the table gives an empty text.
    QString Text(int index) const;
    void Set_Text(int index, const QString& text);

    // The table written as a language file that reproduces it exactly when loaded.
    QByteArray To_Language_File() const;
    // One line of such a file: entry `index` with `text`, blanks at its ends protected.
    static QString Language_Line(int index, const QString& text);

    // Decodes language-file bytes: a byte-order mark selects UTF-8 or UTF-16, otherwise
    // UTF-8 when the bytes are valid UTF-8, else Windows-1252.
    static QString Decode(const QByteArray& bytes);
    // Applies one line by the language-file rules; false when the line was ignored.
    bool Apply_Line(const QString& line);

private:
    QStringList m_texts;
};

// The program-wide table.
TText_Table& Lang_Texts();

// Shorthand for Lang_Texts().text(index).
inline QString T(int index) {
    return Lang_Texts().Text(index);
}

} // namespace quillon
