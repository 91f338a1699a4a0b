// The reader and writer of every one-element-per-row project file, on a small format of its own.
#include "lang/core/Text_Table.h"
#include "shell/core/Row_File.h"
#include "shell/core/Xml.h"

#include <QDomDocument>
#include <gtest/gtest.h>

#include <array>

using namespace quillon;

namespace {

// Columns: 1 key (required), 2 flag (default "N"), 3 hidden text (stored), 4 hidden, not stored
// (loads as "0"), 5 note (required).
constexpr std::array<TRow_Column, 5> Columns{{
    {1, QLatin1String("Key"), TIf_Missing::Refuse, {}},
    {2, QLatin1String("Flag"), TIf_Missing::Use_Default, QLatin1String("N")},
    {3, QLatin1String("Hidden"), TIf_Missing::Use_Default, {}},
    {5, QLatin1String("Note"), TIf_Missing::Refuse, {}},
    {4, {}, TIf_Missing::Use_Default, QLatin1String("0")},
}};
// Both sections share one column set, so a fault found in either is reported with the same
// attribute names.
const std::array<TRow_Section, 2> Sections{{
    {QLatin1String("First"), QLatin1String("row"), 5, 1, 3, 3505, Columns},
    {QLatin1String("Second"), QLatin1String("row"), 5, 1, 3, 3506, Columns},
}};
// `Table.xml` is the name a failure reports as its file. The version text is written as a comment
// after the root element.
const TRow_File_Format Format{QLatin1String("Table.xml"), QLatin1String("Table"),
                              QLatin1String("SW_VERSION = 1.005"), Sections};

// Reads bytes that must load and reports the failure's detail if they do not.
QList<TRow_List> Read(const QByteArray& bytes) {
    QList<TRow_List> sections;
    const auto failure = Read_Row_File(bytes, Format, sections);
    EXPECT_FALSE(failure) << failure->Detail().toStdString();
    return sections;
}

// `sections` starts non-empty so the check that a refusal empties it means something. With no
// failure, an empty `TFailure` is returned and the caller's check on `problem` fails instead of
// reading nothing.
TFailure Refused(const QByteArray& bytes) {
    QList<TRow_List> sections{TRow_List{}};
    const auto failure = Read_Row_File(bytes, Format, sections);
    EXPECT_TRUE(sections.isEmpty()); // nothing partly loaded is handed out
    return failure.value_or(TFailure{});
}

} // namespace

TEST(Row_File, Round_Trip_Keeps_Every_Stored_Text_And_Writes_The_Rows_In_Use) {
    // The texts cover a slash, line breaks with and without CR, a tab, the XML special characters,
    // non-ASCII letters and repeated blanks. Column 4 is not stored, so its "ignored" must not
    // come back.
    const QStringList tricky{QStringLiteral("a/b"), QStringLiteral("Y"),
                             QStringLiteral("line 1\nline 2\r\n\tx"), QStringLiteral("ignored"),
                             QStringLiteral("<&\"'> ü €  two  blanks ")};
    const QList<TRow_List> in{
        {tricky, {QStringLiteral("k2"), QString(), QString(), QString(), QString()}, {QStringLiteral("  ")}},
        {}};
    QByteArray bytes;
    ASSERT_FALSE(Write_Row_File(Format, in, bytes));
    // Attributes come out in the order the columns are listed, named by each column's name.
    EXPECT_TRUE(bytes.startsWith("<Table><First><row Key=\"a/b\" Flag=\"Y\" Hidden=")) << bytes.constData();
    EXPECT_TRUE(bytes.endsWith("</First><Second/></Table><!--SW_VERSION = 1.005-->")) << bytes.constData();

    const QList<TRow_List> out = Read(bytes);
    ASSERT_EQ(out.size(), 2);
    ASSERT_EQ(out[0].size(), 2); // the blank key ends the list
    QStringList expected = tricky;
    expected[3] = QStringLiteral("0"); // not stored: its load value
    EXPECT_EQ(out[0][0], expected);
    // Flag was written as an empty attribute and reads back empty; "N" is used only when the
    // attribute is absent.
    EXPECT_EQ(out[0][1], (QStringList{"k2", "", "", "0", ""}));
    EXPECT_TRUE(out[1].isEmpty());

    // The DOM reader of the image compiler sees the same texts.
    QDomDocument doc;
    // The DOM reader returns the tab and line breaks unchanged. XML turns raw ones in an attribute
    // value into blanks, so they must have been written as character references.
    ASSERT_TRUE(xml::Parse(bytes, doc).ok);
    EXPECT_EQ(xml::Child(xml::Child(xml::Root(doc), QStringLiteral("First")), QStringLiteral("row"))
                  .attribute(QStringLiteral("Hidden")),
              tricky[2]);
}

TEST(Row_File, Reading_Finds_Sections_By_Name_And_Takes_Every_Child_As_A_Row) {
    // The root's name is not checked and unknown sections are skipped. Children of any tag name
    // count as rows, elements inside a row are ignored, and only the first First section is read.
    const QList<TRow_List> out =
        Read("<Anything><Other><row Key='x' Note=''/></Other>"
             "<Second><r Key='s1' Note='n'/><item Key='s2' Note='m' Flag='Y'/></Second>"
             "<First><row Key='f' Note=''><deeper/></row></First>"
             "<First><row Key='second First is ignored' Note=''/></First></Anything>");
    ASSERT_EQ(out.size(), 2);
    ASSERT_EQ(out[0].size(), 1);
    // The absent Flag takes "N", the absent Hidden takes its empty default, and the unstored
    // column loads as "0".
    EXPECT_EQ(out[0][0], (QStringList{"f", "N", "", "0", ""}));
    ASSERT_EQ(out[1].size(), 2);
    EXPECT_EQ(out[1][0], (QStringList{"s1", "N", "", "0", "n"}));
    EXPECT_EQ(out[1][1][1], QStringLiteral("Y"));
}

TEST(Row_File, A_Document_Whose_First_Node_Is_Not_An_Element_Has_No_Rows) {
    // As the compiler's reader sees it: the first top-level node is the root.
    for (const QByteArray& bytes :
         {QByteArray("<!--c--><Table><First><row Key='a' Note=''/></First></Table>"),
          QByteArray("<?xml version='1.0'?><Table><First><row Key='a' Note=''/></First></Table>")}) {
        const QList<TRow_List> out = Read(bytes);
        ASSERT_EQ(out.size(), 2);
        // Both documents are well formed, yet no rows load, because their first node is not the
        // Table element.
        EXPECT_TRUE(out[0].isEmpty()) << bytes.constData();
        QDomDocument doc;
        ASSERT_TRUE(xml::Parse(bytes, doc).ok);
        EXPECT_FALSE(xml::Root(doc).isElement()) << bytes.constData();
    }
}

// `text` is the message number of the problem's first part. `row` counts from 1 within its
// section, and 0 marks a fault in the document as a whole. `attribute` is empty when no attribute
// is at fault.
struct Refusal_Case {
    const char* name;
    QByteArray bytes;
    int text;
    int row;
    const char* attribute;
};

class Row_File_Refusal : public ::testing::TestWithParam<Refusal_Case> {};

TEST_P(Row_File_Refusal, Names_What_And_Where) {
    const Refusal_Case& c = GetParam();
    const TFailure f = Refused(c.bytes);
    ASSERT_FALSE(f.problem.Is_Empty());
    EXPECT_EQ(f.problem.parts.front().index, c.text) << f.Detail().toStdString();
    EXPECT_EQ(f.file, QStringLiteral("Table.xml"));
    EXPECT_EQ(f.row, c.row);
    EXPECT_EQ(f.attribute, QLatin1String(c.attribute));
}

// Forty nested elements under the root, enough for the reader to refuse the document for its
// depth.
const QByteArray Deep = QByteArray("<Table>") + QByteArray("<a>").repeated(40) +
                        QByteArray("</a>").repeated(40) + QByteArray("</Table>");

// The first case faults row 1 of Second, so row numbers start again in each section. A document
// type is refused with its own message, while an undeclared entity is refused the same way as a
// document that is not well formed.
INSTANTIATE_TEST_SUITE_P(
    Cases, Row_File_Refusal,
    ::testing::Values(
        Refusal_Case{"required_attribute_missing",
                     "<T><First><row Key='a' Note=''/></First><Second><row Key='b'/></Second></T>", 3509, 1,
                     "Note"},
        Refusal_Case{"required_key_missing", "<T><First><row Key='a' Note=''/><row Note=''/></First></T>",
                     3509, 2, "Key"},
        Refusal_Case{"more_rows_than_the_grid",
                     "<T><First><r Key='1' Note=''/><r Key='2' Note=''/><r Key='3' Note=''/>"
                     "<r Key='4' Note=''/></First></T>",
                     3587, 4, ""},
        Refusal_Case{"not_well_formed", "<T><First><row Key='a' Note=''></First></T>", 3514, 0, ""},
        Refusal_Case{"document_type", "<!DOCTYPE T [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><T/>", 3537, 0,
                     ""},
        Refusal_Case{"nested_too_deep", Deep, 3536, 0, ""},
        Refusal_Case{"undeclared_entity", "<T><First><row Key='&e;' Note=''/></First></T>", 3514, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Row_File, A_Cell_That_Xml_Cannot_Carry_Stops_The_Write) {
    // Preset bytes show that a failed write leaves its output untouched.
    QByteArray bytes("old");
    const QList<TRow_List> in{
        {{QStringLiteral("a"), QString(), QString(), QString(), QStringLiteral("bell\x07")}}, {}};
    const auto failure = Write_Row_File(Format, in, bytes);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->row, 1);
    EXPECT_EQ(failure->column, 5);
    // The detail joins the file name, the section's row text and the message naming the column.
    EXPECT_EQ(failure->Detail().toStdString(),
              "Table.xml, publish row 1: Error!! Note holds a character that cannot be stored in the file");
    EXPECT_EQ(bytes, QByteArray("old"));
    // A lone half of a surrogate pair is refused too; a whole pair is fine.
    QList<TRow_List> pair{{{QStringLiteral("a"), {}, {}, {}, QString::fromUtf16(u"\U0001F600")}}, {}};
    EXPECT_FALSE(Write_Row_File(Format, pair, bytes));
    pair[0][0][4] = QString(QChar(0xD800));
    EXPECT_TRUE(Write_Row_File(Format, pair, bytes));
}

TEST(Messages, Percent_D_Takes_The_Numbers_In_Order) {
    // Each "%d" takes the next number; once the numbers run out, the last "%d" stays. A number
    // with no "%d" left is dropped.
    EXPECT_EQ(Format_Percent_D(QStringLiteral("server %d, row %d: %d"), {2, 17}),
              QStringLiteral("server 2, row 17: %d"));
    EXPECT_EQ(Format_Percent_D(QStringLiteral("no number"), {1}), QStringLiteral("no number"));
    // Digits put in are not read again as part of a later "%d".
    EXPECT_EQ(Format_Percent_D(QStringLiteral("%d%d"), {5, 6}), QStringLiteral("56"));
}

TEST(Messages, Texts_Are_Looked_Up_When_Shown) {
    // The message keeps its number and arguments and looks its text up only when `Text()` is
    // called, so the new text set below shows at once.
    TMessage m(3505, {QStringLiteral("3")});
    m.Add_Literal(QStringLiteral("!"));
    EXPECT_EQ(m.Text(), QStringLiteral("publish row 3!"));
    const QString old = Lang_Texts().Text(3505);
    Lang_Texts().Set_Text(3505, QStringLiteral("Zeile %1"));
    EXPECT_EQ(m.Text(), QStringLiteral("Zeile 3!"));
    // `Lang_Texts()` is shared by every test, so the old text is put back.
    Lang_Texts().Set_Text(3505, old);
}

// Arguments go into their places in one pass: one that holds "%2" is shown as it is, and a
// translation may put the places in another order.
TEST(Messages, Arguments_Are_Put_In_Once_And_In_Their_Places) {
    const QString old = Lang_Texts().Text(3547);
    // "%1" gets "Line%2.Value", "%2" gets 40 and "%3" gets 31. The "%2" inside the first argument
    // is not replaced again.
    const TMessage m(3547, {QStringLiteral("Line%2.Value"), QStringLiteral("40"), QStringLiteral("31")});
    EXPECT_EQ(m.Text(),
              QStringLiteral("Error!! Line%2.Value holds 40 characters, but at most 31 can be stored"));
    Lang_Texts().Set_Text(3547, QStringLiteral("%3 < %2: %1 (%4, 100%)"));
    // "%4" has no argument and stays, and so does the lone "%" of "100%".
    EXPECT_EQ(m.Text(), QStringLiteral("31 < 40: Line%2.Value (%4, 100%)"));
    Lang_Texts().Set_Text(3547, old);
}

// A message with "%d" places keeps its numbers and fills them when shown, in the language of
// that moment.
TEST(Messages, Percent_D_Texts_Are_Filled_When_Shown) {
    const QString old = Lang_Texts().Text(1299);
    TMessage m;
    // The three numbers are kept with message 1299 and filled in only when the text is shown.
    m.Add_Percent_D(1299, {2, 7, 1499});
    Lang_Texts().Set_Text(1299, QStringLiteral("Server %d, Variable %d: Position fehlt (0..%d)"));
    EXPECT_EQ(m.Text(), QStringLiteral("Server 2, Variable 7: Position fehlt (0..1499)"));
    Lang_Texts().Set_Text(1299, old);
    // With the old text back, all three places are still filled.
    EXPECT_FALSE(m.Text().contains(QStringLiteral("%d")));
}
