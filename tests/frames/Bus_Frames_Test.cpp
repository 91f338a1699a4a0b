// The J1939 and NMEA 2000 frame files: what a missing attribute loads as (the older sending
// type, the byte count of a transmitted frame), the checks in their order with the editors'
// messages, the byte totals without the row prefix, and the different ends of the list for
// saving and for the check.
#include "frames/core/Bus_Frames.h"
#include "lang/core/Text_Table.h"

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::frames;

namespace {

// Parses into one row list per section, so rows[0] is the only section of these tables; leftOut,
// when given, receives per section how many file rows did not fit the grid, as in {2} below.
QList<TRow_List> Parse(const TTable_Description& description, const QByteArray& bytes,
                       QList<int>* leftOut = nullptr) {
    QList<TRow_List> rows;
    const auto failure = Parse_Table(description, bytes, rows, leftOut);
    // gtest builds the streamed text only when the expectation fails, so failure is dereferenced
    // only when it holds a value.
    EXPECT_FALSE(failure) << failure->Detail().toStdString();
    return rows;
}

// Lets the parameterised cases pick one of the four descriptions by value.
enum class TEditor { J1939_Rec, J1939_Send, NMEA_Rec, NMEA_Send };

// NMEA_Send breaks to the return after the switch, so every path returns a description: NMEA
// transmit for that case and for any other value.
const TTable_Description& Description(TEditor e) {
    switch (e) {
    case TEditor::J1939_Rec:
        return J1939_Receive_Description();
    case TEditor::J1939_Send:
        return J1939_Transmit_Description();
    case TEditor::NMEA_Rec:
        return NMEA_Receive_Description();
    case TEditor::NMEA_Send:
        break;
    }
    return NMEA_Transmit_Description();
}

// J1939 receive: DP, PGN, SA, TP, Start, NByte, Delete, OnRequest, Time, Mnemonic.
QStringList JRec(const char* pgn, const char* tp = "N", const char* start = "", const char* count = "",
                 const char* onRequest = "N", const char* time = "1000", const char* dp = "0",
                 const char* sa = "1") {
    // The arguments run in a different order from the columns: dp and sa come last so most cases
    // leave them at "0" and "1"; Delete is fixed at "N" and Mnemonic at "m".
    return {dp, pgn, sa, tp, start, count, "N", onRequest, time, "m"};
}
// J1939 transmit: Priority, DP, PGN, SA, NByte, On_Request, On_Data_Change, On_Timer, SendTimer, Mnemonic.
QStringList JSend(const char* priority, const char* pgn, const char* count = "8", const char* onTimer = "N",
                  const char* timer = "", const char* sa = "1", const char* dp = "1") {
    // Only On_Timer is a parameter; On_Request and On_Data_Change stay "N", and the count defaults
    // to a whole frame of 8.
    return {priority, dp, pgn, sa, count, "N", "N", onTimer, timer, "m"};
}
// NMEA receive: PGN, SA, TP, FP, Start, NByte, Delete, Mnemonic.
QStringList NRec(const char* pgn, const char* tp = "N", const char* fp = "N", const char* start = "",
                 const char* count = "", const char* sa = "1") {
    // Delete is fixed at "N", Mnemonic at "m", and sa comes last.
    return {pgn, sa, tp, fp, start, count, "N", "m"};
}
// NMEA transmit: Priority, PGN, SA, FP, NByte, On_Request, On_Data_Change, On_Timer, SendTimer, Mnemonic.
QStringList NSend(const char* priority, const char* pgn, const char* count = "8", const char* onTimer = "N",
                  const char* timer = "", const char* sa = "1") {
    // FP stays "N" and there is no DP column, unlike the J1939 transmit row.
    return {priority, pgn, sa, "N", count, "N", "N", onTimer, timer, "m"};
}

// Repeats one row to build long lists for the byte totals, e.g. Repeat(187, JRec("1")) for 187
// eight-byte frames.
TRow_List Repeat(int count, const QStringList& row) {
    return TRow_List(count, row);
}

} // namespace

namespace {

// One loading case: the file holds a single row with these attributes, and the cell at column must
// load as expected.
struct Load_Case {
    const char* name;
    TEditor editor;
    QByteArray row; // attributes of the one row
    // Counted from 1, as the column constants are; the test subtracts 1 to index the row.
    int column;
    const char* expected;
};

class Bus_Load_Defaults : public ::testing::TestWithParam<Load_Case> {};

} // namespace

TEST_P(Bus_Load_Defaults, A_Missing_Attribute_Keeps_The_Editors_Default) {
    const Load_Case& c = GetParam();
    // Reading does not look at the root's name.
    const QList<TRow_List> rows = Parse(Description(c.editor), "<Any><row " + c.row + "/></Any>");
    // The single stored row loads as a single row: parsing does not pad the list to the grid size.
    ASSERT_EQ(rows[0].size(), 1);
    EXPECT_EQ(rows[0][0][c.column - 1], QString::fromUtf8(c.expected));
}

// Among these, a missing count loads as 8 on J1939 transmit but stays empty on NMEA transmit and
// on receive, an empty TP_NByte behaves like a missing one, and the J1939 receive time falls back
// to 1000 unless OnReq_Time is stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, Bus_Load_Defaults,
    ::testing::Values(
        Load_Case{"j_rec_dp", TEditor::J1939_Rec, "PGN='1'", J1939_Rec_DP, ""},
        Load_Case{"j_rec_tp", TEditor::J1939_Rec, "PGN='1'", J1939_Rec_TP, "N"},
        Load_Case{"j_rec_start", TEditor::J1939_Rec, "PGN='1'", J1939_Rec_Start, ""},
        Load_Case{"j_rec_count", TEditor::J1939_Rec, "PGN='1'", J1939_Rec_NByte, ""},
        Load_Case{"j_rec_count_empty_stays", TEditor::J1939_Rec, "PGN='1' TP_NByte=''", J1939_Rec_NByte, ""},
        Load_Case{"j_rec_delete", TEditor::J1939_Rec, "PGN='1'", J1939_Rec_Delete, "N"},
        Load_Case{"j_rec_on_request", TEditor::J1939_Rec, "PGN='1'", J1939_Rec_OnRequest, "N"},
        Load_Case{"j_rec_time", TEditor::J1939_Rec, "PGN='1'", J1939_Rec_Time, "1000"},
        Load_Case{"j_rec_time_kept", TEditor::J1939_Rec, "PGN='1' OnReq_Time='5'", J1939_Rec_Time, "5"},
        Load_Case{"j_send_priority", TEditor::J1939_Send, "PGN='1'", J1939_Send_Priority, ""},
        Load_Case{"j_send_count_missing", TEditor::J1939_Send, "PGN='1'", J1939_Send_NByte, "8"},
        Load_Case{"j_send_count_empty", TEditor::J1939_Send, "PGN='1' TP_NByte=''", J1939_Send_NByte, "8"},
        Load_Case{"j_send_count_kept", TEditor::J1939_Send, "PGN='1' TP_NByte='20'", J1939_Send_NByte, "20"},
        Load_Case{"j_send_flags", TEditor::J1939_Send, "PGN='1'", J1939_Send_OnDataChange, "N"},
        Load_Case{"j_send_flag_kept", TEditor::J1939_Send, "PGN='1' On_Request='Y'", J1939_Send_OnRequest,
                  "Y"},
        Load_Case{"j_send_timer", TEditor::J1939_Send, "PGN='1'", J1939_Send_Timer, ""},
        Load_Case{"n_rec_fp", TEditor::NMEA_Rec, "PGN='1'", NMEA_Rec_FP, "N"},
        Load_Case{"n_rec_tp", TEditor::NMEA_Rec, "PGN='1'", NMEA_Rec_TP, "N"},
        Load_Case{"n_rec_count", TEditor::NMEA_Rec, "PGN='1'", NMEA_Rec_NByte, ""},
        Load_Case{"n_send_count_stays_empty", TEditor::NMEA_Send, "PGN='1'", NMEA_Send_NByte, ""},
        Load_Case{"n_send_fp", TEditor::NMEA_Send, "PGN='1'", NMEA_Send_FP, "N"},
        Load_Case{"n_send_on_timer", TEditor::NMEA_Send, "PGN='1'", NMEA_Send_OnTimer, "N"}),
    [](const ::testing::TestParamInfo<Load_Case>& info) { return std::string(info.param.name); });

namespace {

// One J1939 transmit row using the older T_Type attribute, with the flags it must load to.
struct Type_Case {
    const char* name;
    QByteArray attributes;
    const char* flags; // On_Request, On_Data_Change, On_Timer
};

class J1939_Sending_Type : public ::testing::TestWithParam<Type_Case> {};

} // namespace

TEST_P(J1939_Sending_Type, The_Older_Attribute_Sets_The_Three_Flags) {
    const Type_Case& c = GetParam();
    const QList<TRow_List> rows = Parse(
        J1939_Transmit_Description(), "<Transmit_J1939><row PGN='1' " + c.attributes + "/></Transmit_J1939>");
    ASSERT_EQ(rows[0].size(), 1);
    const QStringList& row = rows[0][0];
    // Joining the three flag cells in the order of c.flags gives a three-letter string such as
    // "NNY".
    EXPECT_EQ(row[J1939_Send_OnRequest - 1] + row[J1939_Send_OnDataChange - 1] + row[J1939_Send_OnTimer - 1],
              QString::fromLatin1(c.flags));
}

// T_Type is matched regardless of case; any other text tried, "On Request" and empty included,
// sets all three to "N"; when T_Type is present it wins over stored flags, and without it the
// stored flags load as they are.
INSTANTIATE_TEST_SUITE_P(
    Cases, J1939_Sending_Type,
    ::testing::Values(Type_Case{"on_timer", "T_Type='On Timer'", "NNY"},
                      Type_Case{"on_data_change_any_case", "T_Type='on data change'", "NYN"},
                      Type_Case{"other_text_sets_none", "T_Type='On Request'", "NNN"},
                      Type_Case{"empty_sets_none", "T_Type=''", "NNN"},
                      Type_Case{"overrides_the_flags", "T_Type='On Timer' On_Request='Y' On_Data_Change='Y'",
                                "NNY"},
                      Type_Case{"flags_without_it", "On_Request='Y' On_Data_Change='N' On_Timer='Y'", "YNY"}),
    [](const ::testing::TestParamInfo<Type_Case>& info) { return std::string(info.param.name); });

// Uppercase T_Type still maps; on saving T_Type is gone, the missing count becomes 8, other
// missing attributes are written empty, and J1939 files carry version 1.001.
TEST(J1939_Frames, An_Older_File_Is_Saved_With_The_Three_Flags) {
    const QList<TRow_List> rows =
        Parse(J1939_Transmit_Description(),
              "<Transmit_J1939><row Priority='3' PGN='1' T_Type='ON TIMER'/></Transmit_J1939>");
    QByteArray bytes;
    // A false result from Serialize_Table means it did not fail.
    ASSERT_FALSE(Serialize_Table(J1939_Transmit_Description(), rows, bytes));
    EXPECT_EQ(bytes,
              QByteArray("<Transmit_J1939><row Priority=\"3\" DP=\"\" PGN=\"1\" SA=\"\" TP_NByte=\"8\" "
                         "On_Request=\"N\" On_Data_Change=\"N\" On_Timer=\"Y\" SendTimer=\"\" "
                         "Mnemonic=\"\"/></Transmit_J1939><!--SW_VERSION = 1.001-->"));
}

// Each case serializes one row to exact bytes, then parses them back to the same row, so attribute
// names, their order and each file's root and version round-trip.
TEST(Bus_Frames, The_Files_Carry_Their_Roots_Attributes_And_Versions) {
    struct {
        TEditor editor;
        QStringList row;
        const char* start;
        const char* end;
    } const cases[] = {
        {TEditor::J1939_Rec, JRec("256", "Y", "0", "20"),
         "<Receive_J1939><row DP=\"0\" PGN=\"256\" SA=\"1\" TP=\"Y\" TP_Start=\"0\" TP_NByte=\"20\" "
         "Delete=\"N\" "
         "OnRequest=\"N\" OnReq_Time=\"1000\" Mnemonic=\"m\"/>",
         "</Receive_J1939><!--SW_VERSION = 1.001-->"},
        {TEditor::NMEA_Rec, NRec("130306", "N", "Y", "0", "10"),
         "<Receive_NMEA_2000><row PGN=\"130306\" SA=\"1\" TP=\"N\" FP=\"Y\" TP_Start=\"0\" TP_NByte=\"10\" "
         "Delete=\"N\" Mnemonic=\"m\"/>",
         "</Receive_NMEA_2000><!--SW_VERSION = 1.000-->"},
        // The transmit file carries the receive file's root.
        {TEditor::NMEA_Send, NSend("3", "127488"),
         "<Receive_NMEA_2000><row Priority=\"3\" PGN=\"127488\" SA=\"1\" FP=\"N\" TP_NByte=\"8\" "
         "On_Request=\"N\" "
         "On_Data_Change=\"N\" On_Timer=\"N\" SendTimer=\"\" Mnemonic=\"m\"/>",
         "</Receive_NMEA_2000><!--SW_VERSION = 1.000-->"},
    };
    for (const auto& c : cases) {
        QByteArray bytes;
        // {{c.row}} is one section holding one row.
        ASSERT_FALSE(Serialize_Table(Description(c.editor), {{c.row}}, bytes));
        EXPECT_EQ(bytes, QByteArray(c.start) + c.end);
        EXPECT_EQ(Parse(Description(c.editor), bytes), (QList<TRow_List>{{c.row}}));
    }
}

namespace {

// A check case; when a failure is expected, its text, its column counted from 1 and the row it
// names must all match.
struct Check_Case {
    const char* name;
    TEditor editor;
    TRow_List rows;
    const char* message; // empty: passes
    // Left at 0 by passing cases, where they are not read.
    int column = 0;
    int row = 0; // the row the failure names
};

class Bus_Checks : public ::testing::TestWithParam<Check_Case> {};

} // namespace

TEST_P(Bus_Checks, Give_The_Editors_Message_In_Order) {
    const Check_Case& c = GetParam();
    // {c.rows} wraps the rows as the table's only section.
    const auto failure = Check_Table(Description(c.editor), {c.rows});
    // The first character is the terminator, so the message is empty and the case must pass.
    if (!*c.message) {
        // Dereferenced only on a failing expectation, as in Parse.
        EXPECT_FALSE(failure) << failure->problem.Text().toStdString();
        return;
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->problem.Text().toStdString(), c.message);
    EXPECT_EQ(failure->column, c.column);
    // For total errors this is the row where the running sum first passes the limit, though the
    // message itself names no row.
    EXPECT_EQ(failure->row, c.row);
}

// J1939 receive: PGN is checked before Source Address, hex up to 0xFFFF is accepted, and a blank
// Data Page fails. With TP "Y" or "y", Start is 0 to 1785 and Start plus count at most 1785 (1780
// + 6 = 1786 fails, 1700 + 85 passes), and a negative count fails that sum. Without TP, Start and
// count are filled together, each 1 to 8, summing below 9 (3 + 6 fails, 3 + 5 passes). The byte
// total comes before the time, which counts only with OnRequest "Y" and must be 2 to 10000000;
// rows after an empty PGN are not checked.
INSTANTIATE_TEST_SUITE_P(
    J1939_Receive, Bus_Checks,
    ::testing::Values(
        Check_Case{"passes", TEditor::J1939_Rec, {JRec("0xFFFF"), JRec("0", "Y", "1785", "0")}, ""},
        Check_Case{"data_page_empty",
                   TEditor::J1939_Rec,
                   {JRec("1"), JRec("99999", "N", "", "", "N", "1000", " ")},
                   "Error in row 2!! Data Page must be 0 or 1",
                   J1939_Rec_DP,
                   2},
        Check_Case{"pgn",
                   TEditor::J1939_Rec,
                   {JRec("1"), JRec("0x10000")},
                   "Error in row 2!! PGN must be between 0x0000 and 0xFFFF",
                   J1939_Rec_PGN,
                   2},
        Check_Case{"pgn_before_source",
                   TEditor::J1939_Rec,
                   {JRec("x", "N", "", "", "N", "1000", "0", "240")},
                   "Error in row 1!! PGN must be between 0x0000 and 0xFFFF",
                   J1939_Rec_PGN,
                   1},
        Check_Case{"source",
                   TEditor::J1939_Rec,
                   {JRec("1", "N", "", "", "N", "1000", "0", "240")},
                   "Error in row 1!! Source Address must be between 0 and 239",
                   J1939_Rec_SA,
                   1},
        Check_Case{"tp_start",
                   TEditor::J1939_Rec,
                   {JRec("1", "Y", "1786", "0")},
                   "Error in row 1!! Start Byte must be between 0 and 1785",
                   J1939_Rec_Start,
                   1},
        Check_Case{"tp_start_empty",
                   TEditor::J1939_Rec,
                   {JRec("1", "y", "", "5")},
                   "Error in row 1!! Start Byte must be between 0 and 1785",
                   J1939_Rec_Start,
                   1},
        Check_Case{"tp_sum",
                   TEditor::J1939_Rec,
                   {JRec("1", "Y", "1780", "6")},
                   "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 1785",
                   J1939_Rec_NByte,
                   1},
        Check_Case{"tp_count_negative",
                   TEditor::J1939_Rec,
                   {JRec("1", "Y", "0", "-1")},
                   "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 1785",
                   J1939_Rec_NByte,
                   1},
        Check_Case{"tp_large_start_passes", TEditor::J1939_Rec, {JRec("1", "Y", "1700", "85")}, ""},
        Check_Case{"single_only_start",
                   TEditor::J1939_Rec,
                   {JRec("1", "N", "3", " ")},
                   "Error in row 1!! Start Byte and Number Bytes must be both compiled",
                   J1939_Rec_Start,
                   1},
        Check_Case{"single_only_count",
                   TEditor::J1939_Rec,
                   {JRec("1", "N", "", "3")},
                   "Error in row 1!! Start Byte and Number Bytes must be both compiled",
                   J1939_Rec_Start,
                   1},
        Check_Case{"single_start",
                   TEditor::J1939_Rec,
                   {JRec("1", "N", "0", "3")},
                   "Error in row 1!! The Start Byte must be between 1 and 8",
                   J1939_Rec_Start,
                   1},
        Check_Case{"single_count",
                   TEditor::J1939_Rec,
                   {JRec("1", "N", "1", "9")},
                   "Error in row 1!! The Number Bytes must be between 1 and 8",
                   J1939_Rec_NByte,
                   1},
        Check_Case{"single_sum",
                   TEditor::J1939_Rec,
                   {JRec("1", "N", "3", "6")},
                   "Error in row 1!! The Number Bytes plus Start Byte must be minor of 9",
                   J1939_Rec_NByte,
                   1},
        Check_Case{"single_sum_passes", TEditor::J1939_Rec, {JRec("1", "N", "3", "5")}, ""},
        // 187 frames of 8 bytes reserve 1496; one more exceeds 1500. The message has no row.
        Check_Case{"total_of_whole_frames", TEditor::J1939_Rec, Repeat(187, JRec("1")), ""},
        Check_Case{"total_exceeded", TEditor::J1939_Rec, Repeat(188, JRec("1")),
                   "Error!! Too many bytes of data, the max number is 1500", J1939_Rec_NByte, 188},
        // A window of a single frame reserves its count plus 8: 100 * (4 + 8) = 1200, then 300.
        Check_Case{"total_windows_count_plus_8", TEditor::J1939_Rec,
                   Repeat(100, JRec("1", "N", "1", "4")) + TRow_List{JRec("2", "Y", "0", "300")}, ""},
        Check_Case{"total_windows_exceeded", TEditor::J1939_Rec,
                   Repeat(100, JRec("1", "N", "1", "4")) + TRow_List{JRec("2", "Y", "0", "301")},
                   "Error!! Too many bytes of data, the max number is 1500", J1939_Rec_NByte, 101},
        Check_Case{"total_before_time",
                   TEditor::J1939_Rec,
                   {JRec("1", "Y", "0", "1501", "Y", "0")},
                   "Error!! Too many bytes of data, the max number is 1500",
                   J1939_Rec_NByte,
                   1},
        Check_Case{"time_above",
                   TEditor::J1939_Rec,
                   {JRec("1", "N", "", "", "Y", "10000001")},
                   "Error in row 1!! Time(ms) must be between 0 and 10000000",
                   J1939_Rec_Time,
                   1},
        Check_Case{"time_not_a_number",
                   TEditor::J1939_Rec,
                   {JRec("1", "N", "", "", "Y", "")},
                   "Error in row 1!! Time(ms) must be between 0 and 10000000",
                   J1939_Rec_Time,
                   1},
        Check_Case{"time_0",
                   TEditor::J1939_Rec,
                   {JRec("1", "N", "", "", "Y", "0")},
                   "Error in row 1!! Time(ms) must be at least 2",
                   J1939_Rec_Time,
                   1},
        Check_Case{"time_1",
                   TEditor::J1939_Rec,
                   {JRec("1", "N", "", "", "Y", "1")},
                   "Error in row 1!! Time(ms) must be at least 2",
                   J1939_Rec_Time,
                   1},
        Check_Case{"time_bounds_pass",
                   TEditor::J1939_Rec,
                   {JRec("1", "N", "", "", "Y", "2"), JRec("1", "N", "", "", "Y", "10000000")},
                   ""},
        Check_Case{"time_only_on_request", TEditor::J1939_Rec, {JRec("1", "N", "", "", "N", "0")}, ""},
        Check_Case{"list_ends_at_empty_pgn", TEditor::J1939_Rec, {JRec("1"), JRec(""), JRec("x")}, ""}),
    [](const ::testing::TestParamInfo<Check_Case>& info) { return std::string(info.param.name); });

// J1939 transmit: Priority 0 to 7, an empty one failing while its PGN is filled; Data Page 0 or 1;
// PGN up to 0x1FFFF, wider than on receive; Source Address up to 255; count 0 to 512. The total
// limit is 512: 64 rows of 8 reach it exactly, and one byte more fails at row 65. The timer, 1 to
// 65535, is checked only with On_Timer "Y", and a row after an empty PGN is skipped even with
// priority 9.
INSTANTIATE_TEST_SUITE_P(
    J1939_Transmit, Bus_Checks,
    ::testing::Values(
        Check_Case{"passes", TEditor::J1939_Send, {JSend("7", "0x1FFFF", "0", "Y", "65535", "255")}, ""},
        Check_Case{"priority",
                   TEditor::J1939_Send,
                   {JSend("8", "1")},
                   "Error in row 1!! Priority must be between 0 and 7",
                   J1939_Send_Priority,
                   1},
        // Checked up to the first empty PGN, so an empty priority fails the check.
        Check_Case{"priority_empty",
                   TEditor::J1939_Send,
                   {JSend("1", "1"), JSend("", "1")},
                   "Error in row 2!! Priority must be between 0 and 7",
                   J1939_Send_Priority,
                   2},
        Check_Case{"data_page",
                   TEditor::J1939_Send,
                   {JSend("1", "1", "8", "N", "", "1", "")},
                   "Error in row 1!! Data Page must be 0 or 1",
                   J1939_Send_DP,
                   1},
        Check_Case{"pgn",
                   TEditor::J1939_Send,
                   {JSend("1", "0x20000")},
                   "Error in row 1!! PGN must be between 0x00000 and 0x1FFFF",
                   J1939_Send_PGN,
                   1},
        Check_Case{"source",
                   TEditor::J1939_Send,
                   {JSend("1", "1", "8", "N", "", "256")},
                   "Error in row 1!! Source Address must be between 0 and 255",
                   J1939_Send_SA,
                   1},
        Check_Case{"count",
                   TEditor::J1939_Send,
                   {JSend("1", "1", "513")},
                   "Error in row 1!! Num Byte must be between 0 and 512",
                   J1939_Send_NByte,
                   1},
        Check_Case{"total_passes", TEditor::J1939_Send, Repeat(64, JSend("1", "1")), ""},
        Check_Case{"total", TEditor::J1939_Send,
                   Repeat(64, JSend("1", "1")) + TRow_List{JSend("1", "1", "1")},
                   "Error!! Too many bytes of data, the max number is 512", J1939_Send_NByte, 65},
        Check_Case{"timer",
                   TEditor::J1939_Send,
                   {JSend("1", "1", "8", "Y", "0")},
                   "Error in row 1!! Send Timer must be between 1 and 65535 ms",
                   J1939_Send_Timer,
                   1},
        Check_Case{"timer_only_on_timer", TEditor::J1939_Send, {JSend("1", "1", "8", "N", "0")}, ""},
        Check_Case{"check_ends_at_empty_pgn", TEditor::J1939_Send, {JSend("1", "1"), JSend("9", "")}, ""}),
    [](const ::testing::TestParamInfo<Check_Case>& info) { return std::string(info.param.name); });

// NMEA receive: PGN 131072 is 0x20000, one past the limit, and Source Address stops at 239. With
// FP alone, Start and Start plus count stay within 223 (200 + 23 passes, 200 + 24 fails); with TP
// set too, the TP limit of 1785 applies instead (1000 + 500 passes, 1000 + 786 fails). Single
// frames follow the J1939 rules. A single window reserves its count plus 8, so 42 rows of 4 take
// 42 * 12 = 504, and a 43rd of 1 needs 9 more, giving 513, past 512.
INSTANTIATE_TEST_SUITE_P(
    NMEA_Receive, Bus_Checks,
    ::testing::Values(
        Check_Case{"passes", TEditor::NMEA_Rec, {NRec("0x1FFFF", "N", "N", "", "", "239")}, ""},
        Check_Case{"pgn",
                   TEditor::NMEA_Rec,
                   {NRec("131072")},
                   "Error in row 1!! PGN must be between 0x00000 and 0x1FFFF",
                   NMEA_Rec_PGN,
                   1},
        Check_Case{"source",
                   TEditor::NMEA_Rec,
                   {NRec("1", "N", "N", "", "", "240")},
                   "Error in row 1!! Source Address must be between 0 and 239",
                   NMEA_Rec_SA,
                   1},
        Check_Case{
            "tp_and_fp_take_the_tp_limits", TEditor::NMEA_Rec, {NRec("1", "Y", "Y", "1000", "500")}, ""},
        Check_Case{"tp_sum",
                   TEditor::NMEA_Rec,
                   {NRec("1", "Y", "Y", "1000", "786")},
                   "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 1785",
                   NMEA_Rec_NByte,
                   1},
        Check_Case{"tp_start",
                   TEditor::NMEA_Rec,
                   {NRec("1", "Y", "N", "1786", "0")},
                   "Error in row 1!! Start Byte must be between 0 and 1785",
                   NMEA_Rec_Start,
                   1},
        Check_Case{"fp_passes", TEditor::NMEA_Rec, {NRec("1", "N", "Y", "200", "23")}, ""},
        Check_Case{"fp_sum",
                   TEditor::NMEA_Rec,
                   {NRec("1", "N", "Y", "200", "24")},
                   "Error in row 1!! Start Byte plus Number Bytes must be between 0 and 223",
                   NMEA_Rec_NByte,
                   1},
        Check_Case{"fp_start",
                   TEditor::NMEA_Rec,
                   {NRec("1", "N", "Y", "224", "0")},
                   "Error in row 1!! Start Byte must be between 0 and 223",
                   NMEA_Rec_Start,
                   1},
        Check_Case{"single_one_empty",
                   TEditor::NMEA_Rec,
                   {NRec("1", "N", "N", "", "2")},
                   "Error in row 1!! Start Byte and Number Bytes must be both compiled",
                   NMEA_Rec_Start,
                   1},
        Check_Case{"single_start",
                   TEditor::NMEA_Rec,
                   {NRec("1", "N", "N", "9", "1")},
                   "Error in row 1!! The Start Byte must be between 1 and 8",
                   NMEA_Rec_Start,
                   1},
        Check_Case{"single_count",
                   TEditor::NMEA_Rec,
                   {NRec("1", "N", "N", "1", "0")},
                   "Error in row 1!! The Number Bytes must be between 1 and 8",
                   NMEA_Rec_NByte,
                   1},
        Check_Case{"single_sum",
                   TEditor::NMEA_Rec,
                   {NRec("1", "N", "N", "4", "5")},
                   "Error in row 1!! The Number Bytes plus Start Byte must be minor of 9",
                   NMEA_Rec_NByte,
                   1},
        Check_Case{"total_passes", TEditor::NMEA_Rec, Repeat(62, NRec("1", "N", "Y", "0", "8")), ""},
        // 62 whole frames reserve 496; 16 more bytes pass, 17 do not.
        Check_Case{"total_to_the_limit", TEditor::NMEA_Rec,
                   Repeat(61, NRec("1")) + TRow_List{NRec("1", "N", "Y", "0", "24")}, ""},
        Check_Case{"total", TEditor::NMEA_Rec,
                   Repeat(61, NRec("1")) + TRow_List{NRec("1", "N", "Y", "0", "25")},
                   "Error!! Too many bytes of data, the max number is 512", NMEA_Rec_NByte, 62},
        Check_Case{"total_single_window", TEditor::NMEA_Rec,
                   Repeat(42, NRec("1", "N", "N", "1", "4")) + TRow_List{NRec("1", "N", "N", "1", "1")},
                   "Error!! Too many bytes of data, the max number is 512", NMEA_Rec_NByte, 43}),
    [](const ::testing::TestParamInfo<Check_Case>& info) { return std::string(info.param.name); });

// NMEA transmit: Priority below 0 fails, and an empty count fails too, though a missing count
// loads as empty here. The total is 512, so 500 + 13 = 513 fails on row 2. The timer range is 1 to
// 65535, so 65536 fails, while 512 bytes with timer 1 and Source Address 239 pass.
INSTANTIATE_TEST_SUITE_P(
    NMEA_Transmit, Bus_Checks,
    ::testing::Values(
        Check_Case{"passes", TEditor::NMEA_Send, {NSend("0", "0x1FFFF", "512", "Y", "1", "239")}, ""},
        Check_Case{"priority",
                   TEditor::NMEA_Send,
                   {NSend("-1", "1")},
                   "Error in row 1!! Priority must be between 0 and 7",
                   NMEA_Send_Priority,
                   1},
        Check_Case{"pgn",
                   TEditor::NMEA_Send,
                   {NSend("1", "0x20000")},
                   "Error in row 1!! PGN must be between 0x00000 and 0x1FFFF",
                   NMEA_Send_PGN,
                   1},
        Check_Case{"source",
                   TEditor::NMEA_Send,
                   {NSend("1", "1", "8", "N", "", "240")},
                   "Error in row 1!! Source Address must be between 0 and 239",
                   NMEA_Send_SA,
                   1},
        Check_Case{"count_empty",
                   TEditor::NMEA_Send,
                   {NSend("1", "1", "")},
                   "Error in row 1!! Num Byte must be between 0 and 512",
                   NMEA_Send_NByte,
                   1},
        Check_Case{"total",
                   TEditor::NMEA_Send,
                   {NSend("1", "1", "500"), NSend("1", "2", "13")},
                   "Error!! Too many bytes of data, the max number is 512",
                   NMEA_Send_NByte,
                   2},
        Check_Case{"timer",
                   TEditor::NMEA_Send,
                   {NSend("1", "1", "8", "Y", "65536")},
                   "Error in row 1!! Send Timer must be between 1 and 65535 ms",
                   NMEA_Send_Timer,
                   1}),
    [](const ::testing::TestParamInfo<Check_Case>& info) { return std::string(info.param.name); });

// Saving and checking end at different rows: the check runs until the first empty PGN, so an empty
// priority above it fails, while the saved list ends at the first empty priority.
TEST(Bus_Frames, Transmit_Files_End_At_An_Empty_Priority_And_Warn_Of_The_Rows_Below) {
    struct {
        TEditor editor;
        TRow_List rows;
    } const cases[] = {
        {TEditor::J1939_Send, {JSend("1", "1"), JSend("", "2"), JSend("3", "3")}},
        {TEditor::NMEA_Send, {NSend("1", "1"), NSend("", "2"), NSend("3", "3")}},
    };
    for (const auto& c : cases) {
        QByteArray bytes;
        ASSERT_FALSE(Serialize_Table(Description(c.editor), {c.rows}, bytes));
        // Only row 1 is written; row 3 is left out even though its priority is filled.
        EXPECT_EQ(bytes.count("<row "), 1);
        // The frame without priority and the one after it are dropped: the window asks first.
        EXPECT_EQ(Rows_Below_Gap(Description(c.editor), {c.rows}), QList<int>{2});
    }
}

// Each file holds two rows more than the grid; loading keeps exactly the grid's count and reports
// the 2 others as left out.
TEST(Bus_Frames, Files_With_More_Rows_Than_The_Grid_Load_What_Fits) {
    struct {
        TEditor editor;
        int rows;
    } const cases[] = {{TEditor::J1939_Rec, J1939_Rows}, {TEditor::NMEA_Send, NMEA_Rows}};
    for (const auto& c : cases) {
        QByteArray bytes = "<R>";
        // Each PGN is the row's index, so no stored row has an empty PGN.
        for (int i = 0; i < c.rows + 2; ++i) bytes += "<row PGN='" + QByteArray::number(i) + "'/>";
        bytes += "</R>";
        QList<int> leftOut;
        const QList<TRow_List> rows = Parse(Description(c.editor), bytes, &leftOut);
        EXPECT_EQ(rows[0].size(), c.rows);
        EXPECT_EQ(leftOut, QList<int>{2});
        // Reset_Rows yields the same count, so a loaded list and a reset grid are the same size.
        EXPECT_EQ(Description(c.editor).sections[0].Reset_Rows().size(), c.rows);
    }
}

// A reset row has every cell empty in all four tables, and none of them sets insertPreset.
TEST(Bus_Frames, The_Grids_Reset_To_Empty_Rows_Without_Preset) {
    for (TEditor e : {TEditor::J1939_Rec, TEditor::J1939_Send, TEditor::NMEA_Rec, TEditor::NMEA_Send}) {
        const TTable_Section& s = Description(e).sections[0];
        EXPECT_FALSE(s.insertPreset);
        const TRow_List reset = s.Reset_Rows();
        // Only the first reset row is inspected.
        for (const QString& cell : reset.first()) EXPECT_TRUE(cell.isEmpty());
    }
    // The J1939 receive Data Page column offers exactly "0" and "1" in its grid list.
    EXPECT_EQ(J1939_Receive_Description().sections[0].columns[J1939_Rec_DP - 1].grid.items,
              QStringList({"0", "1"}));
}
