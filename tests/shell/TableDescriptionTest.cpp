// The table descriptions: rows directly under the root, every row written, a default that
// depends on another cell, rows beyond the grid, descriptions that cannot be written, and the
// rules as data, checked in order.
#include "lang/core/Text_Table.h"
#include "shell/core/Table_Csv.h"
#include "shell/core/Table_Description.h"

#include <gtest/gtest.h>

using namespace quillon;

namespace {

// Builds one column from the attribute it is stored under, its default text and what reading does
// when the attribute is absent. With the defaults, an absent attribute reads as an empty cell, as
// Kind and Count do in the first test.
TTable_Column Col(const char* attribute, const char* def = "",
                  TIf_Missing missing = TIf_Missing::Use_Default) {
    TTable_Column c;
    c.attribute = QLatin1String(attribute);
    c.def = QLatin1String(def);
    c.missing = missing;
    return c;
}

// Columns: 1 On (Y/N), 2 Key, 3 Kind, 4 Count, 5 Value (default "0" when On is "Y", else "-").
TTable_Description Description(const char* element = "", bool writeAll = false,
                               TIf_Too_Many tooMany = TIf_Too_Many::Refuse) {
    // An empty element puts the section's rows directly under the root, while a name such as List
    // nests them inside that element.
    TTable_Section s;
    s.element = QLatin1String(element);
    s.rowElement = QLatin1String("row");
    // Column numbers count from 1, as in the layout comment above: key column 2 is Key, and the
    // rules below name Kind as 3 and Count as 4.
    s.keyColumn = 2;
    // The grid holds four rows, so a file with seven rows keeps four and reports 7 - 4 = 3 left
    // out when Keep_First is chosen.
    s.rows = 4;
    s.writeAll = writeAll;
    s.tooMany = tooMany;
    // Value's default depends on column 1 (On): it is 0 when On holds Y and the other default -
    // otherwise. A Value that is present is kept as written.
    TTable_Column value = Col("Value", "0", TIf_Missing::Use_Default_If);
    value.dependsOn = 1;
    value.dependsValue = QLatin1String("Y");
    value.otherDef = QLatin1String("-");
    // Key is the one column whose absence is refused instead of defaulted.
    s.columns << Col("On", "Y") << Col("Key", "", TIf_Missing::Refuse) << Col("Kind") << Col("Count")
              << value;
    TTable_Description description;
    description.fileName = QStringLiteral("T.xml");
    description.root = QLatin1String("Root");
    description.versionComment = QLatin1String("SW_VERSION = 1.000");
    description.sections << s;
    // Finish runs once the fields are set. Every test that edits the description afterwards calls
    // it again before parsing, checking or writing.
    description.Finish();
    return description;
}

// Parses the bytes into one row list per section and expects success. The streamed detail is
// evaluated only when the expectation fails, so failure is dereferenced only when it holds a
// problem.
QList<TRow_List> Parse(const TTable_Description& description, const QByteArray& bytes,
                       QList<int>* leftOut = nullptr) {
    QList<TRow_List> rows;
    const auto failure = Parse_Table(description, bytes, rows, leftOut);
    EXPECT_FALSE(failure) << failure->Detail().toStdString();
    return rows;
}

} // namespace

TEST(Table_Description, Rows_Directly_Under_The_Root_Are_Read_And_Written_There) {
    const TTable_Description description = Description();
    const QList<TRow_List> rows =
        Parse(description, "<Root><row On='N' Key='a' Kind='k' Count='1' Value='v'/><row Key='b'/></Root>");
    ASSERT_EQ(rows.size(), 1);
    ASSERT_EQ(rows[0].size(), 2);
    EXPECT_EQ(rows[0][0], (QStringList{"N", "a", "k", "1", "v"}));
    QByteArray bytes;
    // The second row had only a key: On takes its default Y, which then gives Value 0, and the
    // empty columns are written as empty attributes. The version comment follows the root element.
    ASSERT_FALSE(Serialize_Table(description, rows, bytes));
    EXPECT_EQ(bytes, QByteArray("<Root><row On=\"N\" Key=\"a\" Kind=\"k\" Count=\"1\" Value=\"v\"/>"
                                "<row On=\"Y\" Key=\"b\" Kind=\"\" Count=\"\" Value=\"0\"/></Root>"
                                "<!--SW_VERSION = 1.000-->"));
    // An empty list writes the root alone.
    ASSERT_FALSE(Serialize_Table(description, {TRow_List{}}, bytes));
    EXPECT_EQ(bytes, QByteArray("<Root/><!--SW_VERSION = 1.000-->"));
}

TEST(Table_Description, A_Missing_Attribute_Takes_The_Default_The_Other_Cell_Chooses) {
    const TTable_Description description = Description();
    const QList<TRow_List> rows =
        Parse(description, "<Root><row On='Y' Key='a'/><row On='n' Key='b'/>"
                           "<row Key='c'/><row On=' y ' Key='d' Value='7'/></Root>");
    ASSERT_EQ(rows[0].size(), 4);
    EXPECT_EQ(rows[0][0][4], "0");
    // On is n, not Y, so Value takes the other default.
    EXPECT_EQ(rows[0][1][4], "-");
    EXPECT_EQ(rows[0][2][4], "0"); // On missing is "Y" first
    EXPECT_EQ(rows[0][3][4], "7"); // stored values stay as they are
}

TEST(Table_Description, Every_Row_Is_Written_Where_The_Section_Says_So) {
    const TTable_Description description = Description("List", true);
    // The second row's key is empty, which makes it the gap; the third row follows it.
    const TRow_List rows{{"Y", "a", "", "", ""}, {"Y", "", "", "", ""}, {"N", "c", "", "", ""}};
    QByteArray bytes;
    ASSERT_FALSE(Serialize_Table(description, {rows}, bytes));
    EXPECT_EQ(bytes.count("<row "), 3) << bytes.constData();
    // A named section nests its rows in its own element inside the root.
    EXPECT_TRUE(bytes.startsWith("<Root><List><row ")) << bytes.constData();
    // The list section of the same file without the flag stops at the gap.
    QByteArray listed;
    ASSERT_FALSE(Serialize_Table(Description("List"), {rows}, listed));
    EXPECT_EQ(listed.count("<row "), 1) << listed.constData();
}

TEST(Table_Description, Rows_Beyond_The_Grid_Are_Left_Out_And_Counted_Or_Refused) {
    QByteArray bytes = "<Root>";
    for (int i = 0; i < 7; ++i) bytes += "<row Key='k" + QByteArray::number(i) + "'/>";
    bytes += "</Root>";
    QList<int> leftOut;
    const QList<TRow_List> rows = Parse(Description("", false, TIf_Too_Many::Keep_First), bytes, &leftOut);
    EXPECT_EQ(rows[0].size(), 4);
    // Keep_First keeps the first four rows and records, per section, how many were dropped: 7 - 4
    // = 3.
    EXPECT_EQ(leftOut, QList<int>{3});
    // Load_Warnings turns the left-out count into one message naming it and the grid size of 4.
    const QList<TMessage> warnings = Load_Warnings(Description("", false, TIf_Too_Many::Keep_First), leftOut);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0].Text(), "the file holds 3 more rows than the table's 4; they were left out");
    QList<TRow_List> refused;
    // With the default Refuse, the same seven rows make Parse_Table return a failure.
    EXPECT_TRUE(Parse_Table(Description(), bytes, refused));
}

TEST(Table_Description, A_Description_That_Cannot_Be_Written_Is_Named_And_Writes_Nothing) {
    struct Case {
        const char* name;
        std::function<void(TTable_Description&)> spoil;
        const char* problem;
    };
    // Each case spoils one field of a valid description. Two copies of the section, both with
    // empty elements, sit directly under the root; column index 3 is Count renamed to Kind; key
    // column 9 lies past five columns; and 0 names no column because columns count from 1.
    const Case cases[] = {
        {"row element", [](TTable_Description& s) { s.sections[0].rowElement = QLatin1String(); },
         "a row element has no name"},
        {"root", [](TTable_Description& s) { s.root = QLatin1String(); }, "the root element has no name"},
        {"section like the root",
         [](TTable_Description& s) { s.sections[0].element = QLatin1String("Root"); }, "named like the root"},
        {"two sections under the root", [](TTable_Description& s) { s.sections << s.sections[0]; },
         "only section"},
        {"attribute twice",
         [](TTable_Description& s) { s.sections[0].columns[3].attribute = QLatin1String("Kind"); },
         "stored twice"},
        {"key", [](TTable_Description& s) { s.sections[0].keyColumn = 9; }, "key column"},
        {"dependent default", [](TTable_Description& s) { s.sections[0].columns[4].dependsOn = 0; },
         "depends on no other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTable_Description description = Description();
        c.spoil(description);
        description.Finish();
        const QStringList problems = Description_Problems(description);
        ASSERT_FALSE(problems.isEmpty());
        EXPECT_TRUE(problems.join('\n').contains(QLatin1String(c.problem)))
            << problems.join('\n').toStdString();
        // This marker would be overwritten by any write, even a partial one.
        QByteArray bytes = "untouched";
        // A description with problems makes Serialize_Table return a failure and leave the output
        // buffer as it was.
        EXPECT_TRUE(Serialize_Table(description, {TRow_List{{"Y", "a", "", "", ""}}}, bytes));
        EXPECT_EQ(bytes, QByteArray("untouched"));
    }
    // The unspoilt description has no problems, so each problem found above comes from its spoil
    // alone.
    EXPECT_TRUE(Description_Problems(Description()).isEmpty());
}

TEST(Table_Description, A_Rule_Naming_A_Missing_Column_Is_A_Problem) {
    // Each spoil breaks one field of the rule: column 6 lies past five columns, the condition
    // column 9 does too, and upToColumn and the message text are set to -1.
    for (auto spoil : std::initializer_list<std::function<void(TTable_Rule&)>>{
             [](TTable_Rule& r) { r.column = 6; }, [](TTable_Rule& r) { r.whenColumn = 9; },
             [](TTable_Rule& r) { r.upToColumn = -1; }, [](TTable_Rule& r) { r.messageText = -1; }}) {
        TTable_Description description = Description();
        TTable_Rule rule;
        rule.column = 4;
        rule.messageText = 1945;
        spoil(rule);
        description.sections[0].rules << rule;
        description.Finish();
        EXPECT_FALSE(Description_Problems(description).isEmpty());
    }
}

namespace {

struct Rule_Case {
    const char* name;
    TTable_Rule rule;
    TRow_List rows; // columns as Description()
    int failingRow; // 0: passes
};

// Builds a rule on one column with bounds low and high and a shared message text. In the
// running-total case 4 + 6 = 10 still passes and adding 1 fails at row 3, so high is inclusive.
TTable_Rule Rule(TRule_Kind kind, int column, long long low = 0, long long high = 0) {
    TTable_Rule r;
    r.kind = kind;
    r.column = column;
    r.low = low;
    r.high = high;
    r.messageText = 1947;
    return r;
}
// Takes the rule by value, applies f to the copy and returns it, so a case can set extra fields
// inside its initializer.
template <typename F> TTable_Rule With(TTable_Rule r, F f) {
    f(r);
    return r;
}
// Builds a row of the five columns with Value left empty; no rule case checks Value.
QStringList Row(const char* on, const char* key, const char* kind, const char* count) {
    return {on, key, kind, count, ""};
}

class Table_Rules : public ::testing::TestWithParam<Rule_Case> {};

} // namespace

TEST_P(Table_Rules, Stop_At_The_First_Failing_Row) {
    TTable_Description description = Description();
    // Column 1 enables a row. The disabled-rows case expects rows whose On reads N, even as ' n '
    // with blanks and in lower case, to be skipped.
    description.sections[0].enableColumn = 1;
    description.sections[0].rowPrefixText = 1944;
    description.sections[0].rules << GetParam().rule;
    description.Finish();
    // The rule itself must be valid here, so a failure below comes from the rows alone.
    ASSERT_TRUE(Description_Problems(description).isEmpty())
        << Description_Problems(description).join('\n').toStdString();
    const auto failure = Check_Table(description, {GetParam().rows});
    if (GetParam().failingRow == 0) {
        EXPECT_FALSE(failure) << failure->problem.Text().toStdString();
        return;
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->row, GetParam().failingRow);
    EXPECT_EQ(failure->column, GetParam().rule.column);
    // The expected text is the same in every case, whatever the bounds. It comes from the rule's
    // message text after the row prefix with the failing row filled in, not from low and high.
    EXPECT_EQ(failure->problem.Text(),
              QStringLiteral("Error row %1!! Dimension must be between 1 and 8").arg(GetParam().failingRow));
}

// Column 4 is Count and 3 is Kind. The first case expects a leading blank, a plus sign and
// hexadecimal after $, x or 0x to be read, and 0x100 is 256, one past 255. 1 2 and an empty cell
// are no numbers. The blank key of row 2 ends the check before row 3's -1, and ' A' is expected to
// repeat 'a' once trimmed and compared without case.
INSTANTIATE_TEST_SUITE_P(
    Cases, Table_Rules,
    ::testing::Values(
        Rule_Case{"decimal_and_hex_forms",
                  Rule(TRule_Kind::Int_Range, 4, 0, 255),
                  {Row("Y", "a", "", " 255"), Row("Y", "b", "", "$FF"), Row("Y", "c", "", "xff"),
                   Row("Y", "d", "", "0xFF"), Row("Y", "e", "", "+1")},
                  0},
        Rule_Case{"out_of_range",
                  Rule(TRule_Kind::Int_Range, 4, 0, 255),
                  {Row("Y", "a", "", "1"), Row("Y", "b", "", "0x100")},
                  2},
        Rule_Case{"not_a_number", Rule(TRule_Kind::Int_Range, 4, 0, 255), {Row("Y", "a", "", "1 2")}, 1},
        Rule_Case{"empty_is_no_number", Rule(TRule_Kind::Int_Range, 4, 0, 255), {Row("Y", "a", "", "")}, 1},
        Rule_Case{"disabled_rows_are_skipped",
                  Rule(TRule_Kind::Int_Range, 4, 0, 255),
                  {Row("N", "a", "", "-1"), Row(" n ", "b", "", "x")},
                  0},
        Rule_Case{"rows_below_the_gap_are_not_checked",
                  Rule(TRule_Kind::Int_Range, 4, 0, 255),
                  {Row("Y", "a", "", "1"), Row("Y", " ", "", "1"), Row("Y", "c", "", "-1")},
                  0},
        Rule_Case{"only_when_another_cell_is_one_of",
                  With(Rule(TRule_Kind::Int_Range, 4, 0, 9),
                       [](TTable_Rule& r) {
                           // Only rows whose Kind is SMALL are checked, compared without case. Row
                           // 1 (big) passes with 99, while row 2 (Small) is checked and 99 exceeds
                           // 9.
                           r.whenColumn = 3;
                           r.whenValues = {"SMALL"};
                       }),
                  {Row("Y", "a", "big", "99"), Row("Y", "b", "Small", "99")},
                  2},
        Rule_Case{"only_when_another_cell_is_none_of",
                  With(Rule(TRule_Kind::Int_Range, 4, 0, 9),
                       [](TTable_Rule& r) {
                           // whenNot inverts the condition. Row 1's small is one of the values and
                           // is skipped, while row 2's empty Kind is none of them, so its 99
                           // fails.
                           r.whenColumn = 3;
                           r.whenValues = {"SMALL"};
                           r.whenNot = true;
                       }),
                  {Row("Y", "a", "small", "99"), Row("Y", "b", "", "99")},
                  2},
        Rule_Case{"up_to_the_count_in_another_cell",
                  With(Rule(TRule_Kind::Int_Range, 3, 0, 9),
                       [](TTable_Rule& r) {
                           // The case expects Kind to be checked only where Count is a number of
                           // at least 2. Row 1's 1 is below that and row 2's x is no number, while
                           // row 3's 2 reaches it, so its 99 fails.
                           r.upToColumn = 4;
                           r.ordinal = 2;
                       }),
                  {Row("Y", "a", "99", "1"), Row("Y", "b", "99", "x"), Row("Y", "c", "99", "2")},
                  3},
        Rule_Case{"pass_values",
                  With(Rule(TRule_Kind::Int_Range, 3, 0, 9),
                       [](TTable_Rule& r) {
                           // Listed values pass without a range check and are compared without
                           // case: empty and none pass, and 10 exceeds 9.
                           r.passValues = {"", "NONE"};
                       }),
                  {Row("Y", "a", "", ""), Row("Y", "b", "none", ""), Row("Y", "c", "10", "")},
                  3},
        Rule_Case{"one_of",
                  With(Rule(TRule_Kind::One_Of, 3),
                       [](TTable_Rule& r) {
                           // Entries match after trimming and without case, so ' int ' is Int;
                           // Bool is not listed.
                           r.items = {"Int", "Float"};
                       }),
                  {Row("Y", "a", " int ", ""), Row("Y", "b", "Bool", "")},
                  2},
        Rule_Case{"max_length",
                  With(Rule(TRule_Kind::Max_Length, 3), [](TTable_Rule& r) { r.maxLength = 3; }),
                  {Row("Y", "a", "abc", ""), Row("Y", "b", "abcd", "")},
                  2},
        Rule_Case{
            "allowed_chars",
            With(Rule(TRule_Kind::Allowed_Chars, 3), [](TTable_Rule& r) { r.allowedChars = "0123456789/"; }),
            {Row("Y", "a", "1/2", ""), Row("Y", "b", "1.2", "")},
            2},
        Rule_Case{"unique",
                  Rule(TRule_Kind::Unique, 2),
                  {Row("Y", "a", "", ""), Row("Y", "b", "", ""), Row("Y", " A", "", "")},
                  3},
        Rule_Case{"running_total",
                  Rule(TRule_Kind::Running_Total, 4, 0, 10),
                  {Row("Y", "a", "", "4"), Row("Y", "b", "", "6"), Row("Y", "c", "", "1")},
                  3},
        Rule_Case{
            "callback",
            With(Rule(TRule_Kind::Callback, 3),
                 [](TTable_Rule& r) { r.callback = [](const QStringList& row) { return row[2] != "bad"; }; }),
            {Row("Y", "a", "good", ""), Row("Y", "b", "bad", "")},
            2}),
    [](const ::testing::TestParamInfo<Rule_Case>& info) { return std::string(info.param.name); });

TEST(Table_Description, Rules_Are_Checked_In_Their_Order_Within_A_Row) {
    TTable_Description description = Description();
    description.sections[0].rowPrefixText = 1944;
    TTable_Rule first = Rule(TRule_Kind::Int_Range, 4, 0, 1);
    first.messageText = 1945;
    TTable_Rule second = Rule(TRule_Kind::One_Of, 3);
    second.items = {"x"};
    second.messageText = 1949;
    second.tail = "1499";
    second.tailText = 1950;
    description.sections[0].rules << first << second;
    description.Finish();
    // Count 5 breaks the first rule and Kind y breaks the second, yet only the first rule's
    // message is reported.
    auto failure = Check_Table(description, {{Row("Y", "a", "y", "5")}});
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->problem.Text(), "Error row 1!! CobID must be between 0 and 2047");
    // With Count 1 the first rule passes, so the second one fails, and its message is expected to
    // carry the tail string 1499.
    failure = Check_Table(description, {{Row("Y", "a", "y", "1")}});
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->problem.Text(), "Error row 1!! Byte1 must be between 0 and 1499 or None");
}

TEST(Table_Description, Counts_The_Filled_Rows_Below_The_Gap) {
    TTable_Description description = Description();
    description.sections[0].columns[0].grid.kind = TColumn_Kind::Check;
    description.sections[0].columns[0].resetValue = "Y";
    description.Finish();
    const TRow_List rows{Row("Y", "a", "", ""), Row("Y", "", "", ""), Row("N", "", "", ""),
                         Row("Y", "", "k", ""), Row("Y", "d", "", "")};
    // Row 2 has an empty key, so rows 3 to 5 lie below the gap; the count of those taken as filled
    // is expected to be 2.
    EXPECT_EQ(Rows_Below_Gap(description, {rows}), QList<int>{2});
    // A writeAll section has no gap, so no row lies below one.
    EXPECT_EQ(Rows_Below_Gap(Description("L", true), {rows}), QList<int>{0});
}

TEST(Table_Csv, Quotes_What_Needs_It_And_Reads_Spreadsheet_Variants) {
    const TTable_Description description = Description();
    const TRow_List rows{{"Y", "a,b", "say \"hi\"", "line 1\nline 2", "x"}, {"N", " lead", "", "", "-"}};
    // Section 0 is written as CSV: a header of attribute names, CRLF after each record, and fields
    // quoted only when they hold a comma, a quote (doubled) or a line break. A leading blank stays
    // unquoted.
    const QByteArray csv = Table_To_Csv(description, 0, rows);
    EXPECT_EQ(csv,
              QByteArray("On,Key,Kind,Count,Value\r\nY,\"a,b\",\"say \"\"hi\"\"\",\"line 1\nline 2\",x\r\n"
                         "N, lead,,,-\r\n"));
    TRow_List back;
    ASSERT_FALSE(Table_From_Csv(description, 0, csv, back));
    EXPECT_EQ(back, rows);
    // A byte order mark, line feeds alone, no line end at the end, columns in another order.
    ASSERT_FALSE(Table_From_Csv(description, 0, "\xEF\xBB\xBFKey,On\na,N\nb,Y", back));
    // Columns are matched by header name and absent ones take their defaults, so Value is - after
    // On N and 0 after On Y.
    EXPECT_EQ(back, (TRow_List{{"N", "a", "", "", "-"}, {"Y", "b", "", "", "0"}}));
}
