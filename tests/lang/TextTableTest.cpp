/*
 * Tests the text table: its built-in English entries 0 to 3599, the rules for language-file lines
 * of the form "STRn = text", the encodings a language file may use, choosing a language file from
 * a folder with fallback to English, and a printed table that reads back unchanged. Set_Text and
 * Apply_Language_Bytes change entries in place. Select_Language starts again from the English
 * texts each time, so an entry that a language file lacks shows the English one.
 */
#include "lang/core/Text_Table.h"
#include "support/TestUtil.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;

TEST(Builtin_Texts, HasEveryIndexWithTheKnownEntries) {
    TText_Table t;
    // 3600 entries; indexes outside 0 to 3599, such as 3600 and -1, give an empty string instead
    // of failing.
    ASSERT_EQ(t.Lang_Text_Count(), 3600);
    EXPECT_EQ(t.Text(0), QStringLiteral("Begin"));
    EXPECT_EQ(t.Text(9), QStringLiteral("None Configuration Opened "));
    EXPECT_EQ(t.Text(11), QStringLiteral("Opened Configuration of the Converter : "));
    EXPECT_EQ(t.Text(18), QStringLiteral("Error! Project not Valid"));
    EXPECT_EQ(t.Text(58), QStringLiteral(" "));
    EXPECT_EQ(t.Text(105), QStringLiteral("Error! Name project is not valid"));
    // Entries 316 to 318 are the pieces placed around two inserted language names.
    EXPECT_EQ(t.Text(316) + QStringLiteral("A") + t.Text(317) + QStringLiteral("B") + t.Text(318),
              QStringLiteral("Do you want to change the Language from A to B?"));
    EXPECT_EQ(t.Text(1036), QStringLiteral("Device Not Found!"));
    EXPECT_EQ(
        t.Text(1300),
        QStringLiteral("Error in Server Number %d in Read Variable %d!! Position must be between 0 and %d"));
    EXPECT_EQ(t.Text(3123), QStringLiteral("Are you sure to delete the Row number "));
    EXPECT_EQ(t.Text(1959), QStringLiteral(" ")); // a filler
    EXPECT_FALSE(t.Text(3599).isEmpty());
    EXPECT_EQ(t.Text(3600), QString());
    EXPECT_EQ(t.Text(-1), QString());
}

namespace {
struct Line_Case {
    const char* line; // UTF-8
    int index;
    const char* expected; // UTF-8: text of the entry afterwards
};
} // namespace

class Language_Line : public ::testing::TestWithParam<Line_Case> {};

TEST_P(Language_Line, FollowsTheLineRules) {
    TText_Table t;
    // Both indexes start as "orig", so a line that is rejected shows up as the entry left
    // unchanged.
    t.Set_Text(12, QStringLiteral("orig"));
    t.Set_Text(305, QStringLiteral("orig"));
    t.Apply_Language_Bytes(QByteArray(GetParam().line));
    EXPECT_EQ(t.Text(GetParam().index), QString::fromUtf8(GetParam().expected)) << GetParam().line;
}

// The cases show that only the first "=" splits the line, and that text from "/#/" on is dropped,
// with an empty remainder keeping the entry. The key must be upper-case STR at the line start
// after blanks. Text between two marker characters is taken as it stands, spaces included, and a
// single marker keeps what follows it. The later of two lines for the same index wins, with LF or
// CR LF between lines.
INSTANTIATE_TEST_SUITE_P(
    Rules, Language_Line,
    ::testing::Values(
        Line_Case{"STR12 = Hello", 12, "Hello"}, Line_Case{"STR12 = Hello = World", 12, "Hello = World"},
        Line_Case{"STR3600 = x", 12, "orig"}, Line_Case{"STR-1 = x", 12, "orig"},
        Line_Case{"str12 = x", 12, "orig"}, Line_Case{"STR12 =", 12, "orig"},
        Line_Case{"STR12 = /#/ note", 12, "orig"}, Line_Case{"STR12 = Hello /#/ note", 12, "Hello"},
        Line_Case{"STR305 = \xC2\xB6Page \xC2\xB6", 305, "Page "},
        Line_Case{"STR305 = \xC2\xB6 Page \xC2\xB6 tail", 305, " Page "},
        Line_Case{"STR305 = \xC2\xB6\xC2\xB6", 305, ""}, Line_Case{"STR305 = \xC2\xB6 open", 305, " open"},
        // The character before "=" never belongs to the index: "STR12= x" reads index 1.
        Line_Case{"STR12= x", 1, "x"}, Line_Case{"STR12 x", 12, "orig"}, Line_Case{"STRab = x", 12, "orig"},
        Line_Case{"  \tSTR12 = spaced\t ", 12, "spaced"}, Line_Case{"free text STR12 = x", 12, "orig"},
        Line_Case{"STR12 = first\nSTR12 = second", 12, "second"},
        Line_Case{"STR12 = a\r\nSTR305 = b", 305, "b"}));

// The same line in four byte forms: UTF-16LE with its byte-order mark, UTF-8 with and without a
// mark, and the single-byte form named cp1252. Each must give the same text.
TEST(Language_File, EncodingsAreRecognised) {
    const QString text = QStringLiteral("Stra\u00dfe \u20ac");
    const QString line = QStringLiteral("STR12 = ") + text;
    QByteArray utf16le("\xFF\xFE", 2);
    // Copies the QString's UTF-16 units as raw bytes, two per character.
    utf16le.append(reinterpret_cast<const char*>(line.utf16()), line.size() * 2);
    const QByteArray utf8bom = QByteArray("\xEF\xBB\xBF") + line.toUtf8();
    const QByteArray utf8 = line.toUtf8();
    const QByteArray cp1252("STR12 = Stra\xDF"
                            "e \x80");
    for (const QByteArray& bytes : {utf16le, utf8bom, utf8, cp1252}) {
        TText_Table t;
        t.Apply_Language_Bytes(bytes);
        EXPECT_EQ(t.Text(12), text) << bytes.toHex().toStdString();
    }
}

// After Deutsch replaces Italiano, entry 12 is English again, so nothing from the earlier language
// is kept. A missing file sets the name to "English", and an English.lng that exists is then
// applied over the built-in texts.
TEST(Select_Language, StartsFromEnglishEachTimeAndFallsBack) {
    QTemporaryDir dir;
    Write_All(dir.filePath(QStringLiteral("Italiano.lng")), "STR12 = Informazioni\nSTR0 = Inizio\n");
    Write_All(dir.filePath(QStringLiteral("Deutsch.lng")), "STR0 = Anfang\n");
    TText_Table t;
    QString name = QStringLiteral("Italiano");
    t.Select_Language(dir.path(), name);
    EXPECT_EQ(t.Text(12), QStringLiteral("Informazioni"));
    name = QStringLiteral("Deutsch");
    t.Select_Language(dir.path(), name);
    EXPECT_EQ(t.Text(0), QStringLiteral("Anfang"));
    EXPECT_EQ(t.Text(12), QStringLiteral("Information")); // English again
    name = QStringLiteral("Gone");
    t.Select_Language(dir.path(), name);
    EXPECT_EQ(name, QStringLiteral("English"));
    EXPECT_EQ(t.Text(0), QStringLiteral("Begin"));
    Write_All(dir.filePath(QStringLiteral("English.lng")), "STR0 = Start\n");
    name = QStringLiteral("Gone");
    t.Select_Language(dir.path(), name);
    EXPECT_EQ(t.Text(0), QStringLiteral("Start"));
}

TEST(Select_Language, UnreadableFileKeepsBuiltinTexts) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("Locked.lng")); // exists, cannot be read as a file
    TText_Table t;
    QString name = QStringLiteral("Locked");
    t.Select_Language(dir.path(), name);
    EXPECT_EQ(t.Text(0), QStringLiteral("Begin"));
}

TEST(Language_File, PrintedTableReproducesItselfExactly) {
    TText_Table t;
    t.Set_Text(12, QStringLiteral("  two leading"));
    t.Set_Text(13, QString());
    t.Set_Text(14, QStringLiteral("trail\t"));
    t.Set_Text(15, QStringLiteral("mid\u00b6dle"));
    TText_Table copy;
    // The copy is filled with junk first, so equality proves every entry came from the printed
    // file, including leading blanks, an empty text, a trailing tab and a marker character inside
    // a text.
    for (int i = 0; i < copy.Lang_Text_Count(); ++i) copy.Set_Text(i, QStringLiteral("junk"));
    copy.Apply_Language_Bytes(t.To_Language_File());
    for (int i = 0; i < t.Lang_Text_Count(); ++i) ASSERT_EQ(copy.Text(i), t.Text(i)) << i;
}
