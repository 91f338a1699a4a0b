// The CAN receive and transmit frame files: what a missing attribute loads as, the checks in
// their order with the editors' messages, the list's end at the first empty CobID, disabled
// rows, rows beyond the grid, and every registered description being sound.
#include "frames/core/CAN_Frames.h"
#include "image/core/Table_Registry.h"
#include "lang/core/Text_Table.h"

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::frames;

namespace {

// Parses bytes against a description and returns one row list per section. A parse failure becomes
// a non-fatal test failure, and whatever rows holds is still returned, so callers index rows[0]
// only after this expectation. leftOut is passed straight through to Parse_Table and stays nullptr
// when the caller does not need the count of rows that did not fit.
QList<TRow_List> Parse(const TTable_Description& description, const QByteArray& bytes,
                       QList<int>* leftOut = nullptr) {
    QList<TRow_List> rows;
    const auto failure = Parse_Table(description, bytes, rows, leftOut);
    // gtest streams the message only when the expectation fails, so failure is dereferenced only
    // when it actually holds a failure.
    EXPECT_FALSE(failure) << failure->Detail().toStdString();
    return rows;
}

// A receive row: Enable, CobID, Type, Dim, TimeOut, Byte1..Byte8, Mnemonic.
QStringList Rec(const char* enable, const char* cobId, const char* type, const char* dim, const char* timeOut,
                QStringList bytes = {}) {
    // Builds the fourteen receive columns in order. bytes.value(k) yields an empty string past the
    // end of the list, so a shorter byte list is padded. For example, {"0", "None"} gives Byte1
    // "0", Byte2 "None" and Byte3 to Byte8 empty, exactly as the serialization test expects.
    QStringList row{enable, cobId, type, dim, timeOut};
    for (int k = 0; k < 8; ++k) row << bytes.value(k);
    // Mnemonic is always left empty.
    row << QString();
    return row;
}
// A transmit row: Enable, CobID, Type, Dim, OnChange, OnCMD, OnTimer, Time, Byte1..Byte8, Mnemonic.
QStringList Send(const char* cobId, const char* type, const char* dim, const char* onTimer, const char* time,
                 QStringList bytes = {}) {
    // Enable is fixed at "Y" and OnChange and OnCMD at "N", so the cases vary only CobID, type,
    // dimension, OnTimer, Time and bytes. Eight fixed columns, eight byte columns and the mnemonic
    // make seventeen.
    QStringList row{"Y", cobId, type, dim, "N", "N", onTimer, time};
    for (int k = 0; k < 8; ++k) row << bytes.value(k);
    row << QString();
    return row;
}

// These are the CAN_Type texts as stored in the files; the serialized output carries them
// verbatim.
const char* const A11 = "2.0A (11 bits)";
const char* const B29 = "2.0B (29 bits)";

} // namespace

// Checks every registered table description rather than only the CAN ones, so a new entry with a
// missing text or an unsound layout fails here. Description_Problems is called a second time only
// to build the failure message.
TEST(Table_Registry, Every_Description_Is_Sound) {
    ASSERT_FALSE(Table_Entries().empty());
    for (const TTable_Entry& e : Table_Entries()) {
        const TTable_Description& description = e.description();
        EXPECT_TRUE(Description_Problems(description).isEmpty())
            << Description_Problems(description).join('\n').toStdString();
        // Every text the description shows is one of the table's.
        for (int t : {description.captionText, description.descriptionText})
            EXPECT_FALSE(T(t).isEmpty()) << description.fileName.toStdString() << " " << t;
        // A table without row operations shows only OK and Cancel, and never asks to delete.
        if (description.rowOperations) {
            EXPECT_FALSE(T(description.deleteQuestionText).isEmpty()) << description.fileName.toStdString();
        }
        // The button texts and their hints sit at consecutive text ids starting from
        // firstButtonText and firstButtonHintText: six with row operations, two without.
        for (int b = 0; b < (description.rowOperations ? 6 : 2); ++b) {
            EXPECT_FALSE(T(description.firstButtonText + b).isEmpty());
            EXPECT_FALSE(T(description.firstButtonHintText + b).isEmpty());
        }
        // Every column's grid title and hint, and every rule's message, must resolve to a
        // non-empty text.
        for (const TTable_Section& s : description.sections) {
            for (const TTable_Column& c : s.columns) {
                EXPECT_FALSE(T(c.grid.titleText).isEmpty()) << c.attribute.data();
                EXPECT_FALSE(T(c.grid.hintText).isEmpty()) << c.attribute.data();
            }
            for (const TTable_Rule& r : s.rules) EXPECT_FALSE(T(r.messageText).isEmpty());
        }
    }
}

// The double braces build a list of one section holding one row.
TEST(CAN_Frames, The_Files_Are_Rows_Under_Their_Roots_With_The_Version_Comment) {
    QByteArray bytes;
    ASSERT_FALSE(
        Serialize_Table(Receive_Description(), {{Rec("Y", "1", A11, "2", "0", {"0", "None"})}}, bytes));
    // The exact bytes fix the attribute order to the column order. Empty values are still written
    // as empty attributes, each row is self-closing, and the version comment follows the closing
    // root.
    EXPECT_EQ(
        bytes,
        QByteArray("<Receive_Frames><row Enable=\"Y\" COBID=\"1\" CAN_Type=\"2.0A (11 bits)\" Dim=\"2\" "
                   "TimeOut=\"0\" Byte1=\"0\" Byte2=\"None\" Byte3=\"\" Byte4=\"\" Byte5=\"\" Byte6=\"\" "
                   "Byte7=\"\" Byte8=\"\" Mnemonic=\"\"/></Receive_Frames><!--SW_VERSION = 1.000-->"));
    // Reusing bytes relies on Serialize_Table replacing its contents, since the result must begin
    // with the transmit root.
    ASSERT_FALSE(Serialize_Table(Transmit_Description(), {{Send("1", A11, "1", "Y", "5")}}, bytes));
    EXPECT_TRUE(bytes.startsWith("<Transmit_Frames><row Enable=\"Y\" COBID=\"1\" CAN_Type=\"2.0A (11 bits)\" "
                                 "Dim=\"1\" OnChange=\"N\" OnCMD=\"N\" OnTimer=\"Y\" Time=\"5\" Byte1=\"\""))
        << bytes.constData();
    EXPECT_TRUE(bytes.endsWith("Mnemonic=\"\"/></Transmit_Frames><!--SW_VERSION = 1.000-->"));
    // What was written reads back as it was.
    EXPECT_EQ(Parse(Transmit_Description(), bytes), (QList<TRow_List>{{Send("1", A11, "1", "Y", "5")}}));
}

namespace {

// One load expectation: name becomes the gtest case name, row is raw attribute text placed inside
// a single row element, and column is the 1-based column whose loaded value is compared.
struct Load_Case {
    const char* name;
    bool transmit;
    QByteArray row; // attributes of the one row
    int column;
    const char* expected;
};

// The fixture carries no state; each case is given entirely by its Load_Case.
class CAN_Load_Defaults : public ::testing::TestWithParam<Load_Case> {};

} // namespace

TEST_P(CAN_Load_Defaults, A_Missing_Attribute_Keeps_The_Editors_Default) {
    const Load_Case& c = GetParam();
    const TTable_Description& description = c.transmit ? Transmit_Description() : Receive_Description();
    const QByteArray root = c.transmit ? "Transmit_Frames" : "Receive_Frames";
    // The document has no version comment and uses single-quoted attributes, so loading must
    // accept both.
    const QList<TRow_List> rows = Parse(description, "<" + root + "><row " + c.row + "/></" + root + ">");
    // rows[0] is the only section; exactly one row element was written, so exactly one row must
    // load.
    ASSERT_EQ(rows[0].size(), 1);
    // Column constants are 1-based, hence the minus one.
    EXPECT_EQ(rows[0][0][c.column - 1], QString::fromUtf8(c.expected));
}

// A missing attribute loads differently per column. Receive Enable becomes "Y" and TimeOut "0",
// while Type, Dim and the bytes stay empty. Transmit Type becomes 2.0A and OnChange "Y". A missing
// Time stays empty unless OnTimer is "Y", in which case it becomes "0". A stored value such as
// OnChange='N' or Time='250' always wins over the default. Rec_Byte1 + 3 is Byte4.
INSTANTIATE_TEST_SUITE_P(
    Cases, CAN_Load_Defaults,
    ::testing::Values(Load_Case{"rec_enable", false, "COBID='1'", Rec_Enable, "Y"},
                      Load_Case{"rec_timeout", false, "COBID='1'", Rec_TimeOut, "0"},
                      Load_Case{"rec_type_stays_empty", false, "COBID='1'", Rec_Type, ""},
                      Load_Case{"rec_dim_stays_empty", false, "COBID='1'", Rec_Dimension, ""},
                      Load_Case{"rec_byte_stays_empty", false, "COBID='1'", Rec_Byte1 + 3, ""},
                      Load_Case{"rec_mnemonic", false, "COBID='1'", Rec_Mnemonic, ""},
                      Load_Case{"send_enable", true, "COBID='1'", Send_Enable, "Y"},
                      Load_Case{"send_type", true, "COBID='1'", Send_Type, "2.0A (11 bits)"},
                      Load_Case{"send_on_change", true, "COBID='1'", Send_OnChange, "Y"},
                      Load_Case{"send_on_cmd", true, "COBID='1'", Send_OnCMD, "N"},
                      Load_Case{"send_on_timer", true, "COBID='1'", Send_OnTimer, "N"},
                      Load_Case{"send_time_without_timer", true, "COBID='1'", Send_Time, ""},
                      Load_Case{"send_time_with_timer", true, "COBID='1' OnTimer='Y'", Send_Time, "0"},
                      Load_Case{"send_time_kept", true, "COBID='1' OnTimer='Y' Time='250'", Send_Time, "250"},
                      Load_Case{"send_stored_values_kept", true, "COBID='1' OnChange='N'", Send_OnChange,
                                "N"}),
    [](const ::testing::TestParamInfo<Load_Case>& info) { return std::string(info.param.name); });

namespace {

// rows is the content of the single section. An empty message means the table must pass. column is
// the 1-based column the failure points at and stays 0 for passing cases.
struct Check_Case {
    const char* name;
    bool transmit;
    TRow_List rows;
    const char* message; // empty: passes
    int column = 0;
};

class CAN_Checks : public ::testing::TestWithParam<Check_Case> {};

} // namespace

// Checks stop at the first problem. Within a row they run CobID, then Dimension, then TimeOut or
// Time, then the bytes, so a row with several bad fields reports the earliest; for example, CobID
// "-1" with dimension "0" reports CobID. Messages number rows from 1.
TEST_P(CAN_Checks, Give_The_Editors_Message_In_Order) {
    const Check_Case& c = GetParam();
    // The braces wrap the case's rows as a one-section table.
    const auto failure = Check_Table(c.transmit ? Transmit_Description() : Receive_Description(), {c.rows});
    // Only the first character is tested, so the empty string literal means no failure is
    // expected.
    if (!*c.message) {
        EXPECT_FALSE(failure) << failure->problem.Text().toStdString();
        return;
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->problem.Text().toStdString(), c.message);
    EXPECT_EQ(failure->column, c.column);
}

// CobID is 0 to 2047 for 2.0A and up to 0x1FFFFFFF for 2.0B or an empty type, in decimal, $ or 0x
// hex. Text like "1a" fails as out of range. Bytes must be empty, 0 to 1499, or None in any case,
// and only bytes within Dim are checked. Empty TimeOut and empty Dim fail. Enable and OnTimer are
// trimmed and case-insensitive. Time is checked only when OnTimer is set. Rows with Enable "N" are
// skipped, and so are rows below the first blank CobID.
INSTANTIATE_TEST_SUITE_P(
    Cases, CAN_Checks,
    ::testing::Values(Check_Case{"rec_passes",
                                 false,
                                 {Rec("Y", "2047", A11, "8", "100000000", {"0", "1499", "None", ""})},
                                 ""},
                      Check_Case{"rec_cobid_11",
                                 false,
                                 {Rec("Y", "1", A11, "1", "0"), Rec("Y", "2048", A11, "1", "0")},
                                 "Error row 2!! CobID must be between 0 and 2047",
                                 Rec_CobID},
                      Check_Case{"rec_cobid_hex_11", false, {Rec("Y", "$7FF", A11, "1", "0")}, ""},
                      Check_Case{"rec_cobid_29_passes", false, {Rec("Y", "0x1FFFFFFF", B29, "1", "0")}, ""},
                      Check_Case{"rec_cobid_29",
                                 false,
                                 {Rec("Y", "0x20000000", B29, "1", "0")},
                                 "Error row 1!! CobID must be between 0x00000000 and 0x1FFFFFFF",
                                 Rec_CobID},
                      Check_Case{"rec_empty_type_takes_29_bits", false, {Rec("Y", "4096", "", "1", "0")}, ""},
                      Check_Case{"rec_cobid_not_a_number",
                                 false,
                                 {Rec("Y", "1a", A11, "1", "0")},
                                 "Error row 1!! CobID must be between 0 and 2047",
                                 Rec_CobID},
                      Check_Case{"rec_cobid_before_dimension",
                                 false,
                                 {Rec("Y", "-1", A11, "0", "-1")},
                                 "Error row 1!! CobID must be between 0 and 2047",
                                 Rec_CobID},
                      Check_Case{"rec_dimension",
                                 false,
                                 {Rec("Y", "1", A11, "9", "0")},
                                 "Error row 1!! Dimension must be between 1 and 8",
                                 Rec_Dimension},
                      Check_Case{"rec_dimension_before_timeout",
                                 false,
                                 {Rec("Y", "1", A11, "0", "-1")},
                                 "Error row 1!! Dimension must be between 1 and 8",
                                 Rec_Dimension},
                      Check_Case{"rec_timeout",
                                 false,
                                 {Rec("Y", "1", A11, "1", "100000001")},
                                 "Error row 1!! TimeOut must be between 0 and 100000000 milliseconds",
                                 Rec_TimeOut},
                      Check_Case{"rec_timeout_empty",
                                 false,
                                 {Rec("Y", "1", A11, "1", "")},
                                 "Error row 1!! TimeOut must be between 0 and 100000000 milliseconds",
                                 Rec_TimeOut},
                      Check_Case{"rec_byte_beyond_dimension_unchecked",
                                 false,
                                 {Rec("Y", "1", A11, "2", "0", {"1", "2", "5000"})},
                                 ""},
                      Check_Case{"rec_byte2",
                                 false,
                                 {Rec("Y", "1", A11, "2", "0", {"1", "5000"})},
                                 "Error row 1!! Byte2 must be between 0 and 1499 or None",
                                 Rec_Byte1 + 1},
                      Check_Case{"rec_byte1",
                                 false,
                                 {Rec("Y", "1", A11, "1", "0", {"-1"})},
                                 "Error row 1!! Byte1 must be between 0 and 1499 or None",
                                 Rec_Byte1},
                      Check_Case{"rec_byte8",
                                 false,
                                 {Rec("Y", "1", A11, "8", "0", {"", "", "", "", "", "", "", "x"})},
                                 "Error row 1!! Byte8 must be between 0 and 1499 or None",
                                 Rec_Byte1 + 7},
                      Check_Case{"rec_disabled_row_skipped",
                                 false,
                                 {Rec("N", "99999", A11, "0", "x"), Rec(" y ", "5000", A11, "1", "0")},
                                 "Error row 2!! CobID must be between 0 and 2047",
                                 Rec_CobID},
                      Check_Case{"rec_rows_below_the_gap_unchecked",
                                 false,
                                 {Rec("Y", "1", A11, "1", "0"), Rec("Y", " ", A11, "1", "0"),
                                  Rec("Y", "5000", A11, "1", "0")},
                                 ""},
                      Check_Case{"send_passes", true, {Send("1", A11, "1", "Y", "100000000", {"1499"})}, ""},
                      Check_Case{"send_cobid_29",
                                 true,
                                 {Send("536870912", B29, "1", "N", "")},
                                 "Error row 1!! CobID must be between 0x00000000 and 0x1FFFFFFF",
                                 Send_CobID},
                      Check_Case{"send_dimension",
                                 true,
                                 {Send("1", A11, "", "N", "")},
                                 "Error row 1!! Dimension must be between 1 and 8",
                                 Send_Dimension},
                      Check_Case{"send_time_only_on_timer", true, {Send("1", A11, "1", "N", "x")}, ""},
                      Check_Case{"send_time",
                                 true,
                                 {Send("1", A11, "1", " y", "-5")},
                                 "Error row 1!! Time must be between 0 and 100000000 milliseconds",
                                 Send_Time},
                      Check_Case{"send_byte3",
                                 true,
                                 {Send("1", A11, "3", "N", "", {"None", "none", "1500"})},
                                 "Error row 1!! Byte3 must be between 0 and 1499 or None",
                                 Send_Byte1 + 2}),
    [](const ::testing::TestParamInfo<Check_Case>& info) { return std::string(info.param.name); });

// A CobID made only of spaces counts as empty. Serializing therefore writes only the first row and
// drops the rows below it, even the third row with a real CobID.
TEST(CAN_Frames, The_List_Ends_At_The_First_Empty_CobID_And_The_Rows_Below_Are_Counted) {
    const TRow_List rows{Rec("Y", "1", A11, "1", "0"), Rec("Y", "  ", A11, "1", "0"),
                         Rec("N", "3", A11, "1", "0")};
    QByteArray bytes;
    ASSERT_FALSE(Serialize_Table(Receive_Description(), {rows}, bytes));
    EXPECT_EQ(bytes.count("<row "), 1);
    // The written file must load back as that single row.
    EXPECT_EQ(Parse(Receive_Description(), bytes)[0].size(), 1);
    // The count is per section and starts at the blank-CobID row. Here that row and the disabled
    // row below it both hold values, giving 2.
    EXPECT_EQ(Rows_Below_Gap(Receive_Description(), {rows}),
              QList<int>{2}); // the row without key holds values too
    // A fresh grid below the list holds nothing that would be lost.
    EXPECT_EQ(Rows_Below_Gap(Receive_Description(), {Receive_Description().sections[0].Reset_Rows()}),
              QList<int>{0});
}

// Writes Frame_Rows + 3 rows with CobIDs numbered from 0.
TEST(CAN_Frames, A_File_With_More_Rows_Than_The_Grid_Loads_The_First_512) {
    QByteArray bytes = "<Receive_Frames>";
    for (int i = 0; i < Frame_Rows + 3; ++i) bytes += "<row COBID='" + QByteArray::number(i) + "'/>";
    bytes += "</Receive_Frames>";
    QList<int> leftOut;
    // Loading keeps rows in file order up to the grid size and reports the remainder per section
    // through leftOut, not as a parse failure.
    const QList<TRow_List> rows = Parse(Receive_Description(), bytes, &leftOut);
    EXPECT_EQ(rows[0].size(), Frame_Rows);
    // The last kept row is the 512th, whose CobID is "511"; rows 512 to 514 are the three left
    // out.
    EXPECT_EQ(rows[0].last()[Rec_CobID - 1], "511");
    EXPECT_EQ(leftOut, QList<int>{3});
}

// Runs the same expectations over both descriptions, since their grids share the reset layout.
TEST(CAN_Frames, The_Grid_Resets_To_Enabled_Empty_Rows_With_The_Byte_Lists) {
    for (const TTable_Description* description : {&Receive_Description(), &Transmit_Description()}) {
        const TTable_Section& s = description->sections[0];
        // Reset rows are what a fresh grid holds, and the same rows feed the below-gap count of
        // zero above.
        const TRow_List reset = s.Reset_Rows();
        ASSERT_EQ(reset.size(), 512);
        // Every column after Enable starts empty, checked on the first row; the last row confirms
        // Enable "Y" reaches the end of the grid.
        EXPECT_EQ(reset[511][0], "Y");
        for (int c = 2; c <= s.Column_Count(); ++c) EXPECT_TRUE(reset[0][c - 1].isEmpty());
        // Column_Count() - 2 is the zero-based index of Byte8, the column just before Mnemonic.
        const TGrid_Column& byte = s.columns[s.Column_Count() - 2].grid;
        // The byte list is "None" followed by 0 to 1499, giving 1501 items, the same range the
        // byte checks accept.
        ASSERT_EQ(byte.items.size(), 1501);
        EXPECT_EQ(byte.items.first(), "None");
        EXPECT_EQ(byte.items.last(), "1499");
        EXPECT_TRUE(s.insertPreset);
    }
}
