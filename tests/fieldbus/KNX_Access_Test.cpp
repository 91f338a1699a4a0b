// The KNX access file: what a missing attribute loads as (Priority normalised), what makes it
// unloadable, the checks in their order with the editor's messages (address forms, bit-mode
// byte counts), and the multiplication factor read with either separator and stored with ".".
#include "fieldbus/core/KNX_Access.h"

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::fieldbus;

namespace {

// Every attribute the file must hold, in file order, with a passing value.
const QByteArray Full_Row =
    "Enable='Y' Source_Address='1.1.20' Destination_Address='1/2/3' APCI='Write' "
    "Priority='Low' Format='None' MultiplicationFactor='' Extended='N' ReTest='N' "
    "On_Command='N' On_Change='Y' On_Timer='N' Poll_Time='' Position='0' Bit_Mode='No' "
    "Length='14' TimeOut='0' Mnemonic='m'";

// Tests the KNX access table: Parse_Table loading KNX_in_Write rows with defaults for some missing
// attributes and refusal for others, Serialize_Table writing the factor with ".", Check_Table's
// rules in their order, and Knx_Bytes_Used. File fixtures start from Full_Row, which Row edits one
// attribute at a time before File wraps it in the root and the section. Grid fixtures start from
// Passing, which With overwrites by the 1-based column constants. Check cases put Passing() in row
// 1 ahead of the case's row, so every message names row 2.
QByteArray File(const QByteArray& rows) {
    return "<BACnet_to_KNX><KNX_in_Write>" + rows + "</KNX_in_Write></BACnet_to_KNX>";
}

// `Full_Row` with one attribute left out or given another value.
QByteArray Row(const char* attribute, const char* value = nullptr) {
    QByteArray row = Full_Row;
    const QByteArray name = QByteArray(attribute) + "='";
    // The leading space anchors the match to a whole attribute name. Enable opens the row with no
    // space before it, so the fallback finds it at 0; the +1 skips the space.
    const qsizetype at = row.indexOf(" " + name) >= 0 ? row.indexOf(" " + name) + 1 : row.indexOf(name);
    EXPECT_GE(at, 0) << attribute;
    // end is one past the quote that closes the value, so Row("Priority") removes "Priority='Low'"
    // and leaves the spaces on both sides of it.
    const qsizetype end = row.indexOf('\'', at + name.size()) + 1;
    row.remove(at, end - at);
    // With no value the attribute stays out; with a value it returns at the same place, keeping
    // the file order.
    if (value) row.insert(at, name + value + "'");
    return "<row " + row + "/>";
}

// A passing row as the grid holds it, columns 1..18.
QStringList Passing() {
    // The 18 cells follow column order and match Full_Row's values, except that the Mnemonic is
    // empty.
    return {"Y", "1.1.20", "1/2/3", "Write", "Low", "None", "",   "N", "N",
            "N", "Y",      "N",     "",      "0",   "No",   "14", "0", ""};
}
QStringList With(std::initializer_list<std::pair<int, const char*>> cells) {
    QStringList row = Passing();
    // Column constants start at 1, hence column - 1.
    for (const auto& [column, value] : cells) row[column - 1] = QString::fromUtf8(value);
    return row;
}

struct Load_Case {
    const char* name;
    QByteArray file;
    int column;
    const char* expected; // null: the file cannot be loaded
};

class Knx_Load : public ::testing::TestWithParam<Load_Case> {};

} // namespace

TEST_P(Knx_Load, Keeps_Defaults_And_Refuses_What_Cannot_Be_Loaded) {
    const Load_Case& c = GetParam();
    QList<TRow_List> rows;
    const auto failure = Parse_Table(Knx_Description(), c.file, rows);
    // A null expected value only asks that loading fail.
    if (!c.expected) {
        EXPECT_TRUE(failure);
        return;
    }
    ASSERT_FALSE(failure) << failure->Detail().toStdString();
    // The single row loads onto page 0, and the column constant is 1-based as in With.
    ASSERT_EQ(rows[0].size(), 1);
    EXPECT_EQ(rows[0][0][c.column - 1].toStdString(), c.expected);
}

// A missing Priority, the unknown "High" and the wrongly cased "low" all load as "Normal", while
// "Urgent" is kept. "0,5" loads as "0.5", and the row element may have any name. Missing Enable,
// Priority, Format, MultiplicationFactor, On_Command, On_Timer and TimeOut take defaults. Every
// other attribute, and the section itself, must be present.
INSTANTIATE_TEST_SUITE_P(
    Cases, Knx_Load,
    ::testing::Values(
        Load_Case{"enable_default", File(Row("Enable")), Knx_Enable, "Y"},
        Load_Case{"priority_default", File(Row("Priority")), Knx_Priority, "Normal"},
        Load_Case{"priority_high_is_normal", File(Row("Priority", "High")), Knx_Priority, "Normal"},
        Load_Case{"priority_lower_case_is_normal", File(Row("Priority", "low")), Knx_Priority, "Normal"},
        Load_Case{"priority_kept", File(Row("Priority", "Urgent")), Knx_Priority, "Urgent"},
        Load_Case{"format_default", File(Row("Format")), Knx_Format, "None"},
        Load_Case{"factor_default", File(Row("MultiplicationFactor")), Knx_Mul_Factor, ""},
        Load_Case{"factor_comma_read_as_point", File(Row("MultiplicationFactor", "0,5")), Knx_Mul_Factor,
                  "0.5"},
        Load_Case{"on_command_default", File(Row("On_Command")), Knx_OnCMD, "N"},
        Load_Case{"on_timer_default", File(Row("On_Timer")), Knx_OnTimer, "N"},
        Load_Case{"timeout_default", File(Row("TimeOut")), Knx_TimeOut, "0"},
        Load_Case{"any_row_element_name", File("<x " + Full_Row + "/>"), Knx_Source, "1.1.20"},
        Load_Case{"no_source", File(Row("Source_Address")), 0, nullptr},
        Load_Case{"no_destination", File(Row("Destination_Address")), 0, nullptr},
        Load_Case{"no_apci", File(Row("APCI")), 0, nullptr},
        Load_Case{"no_extended", File(Row("Extended")), 0, nullptr},
        Load_Case{"no_retest", File(Row("ReTest")), 0, nullptr},
        Load_Case{"no_on_change", File(Row("On_Change")), 0, nullptr},
        Load_Case{"no_poll_time", File(Row("Poll_Time")), 0, nullptr},
        Load_Case{"no_position", File(Row("Position")), 0, nullptr},
        Load_Case{"no_bit_mode", File(Row("Bit_Mode")), 0, nullptr},
        Load_Case{"no_length", File(Row("Length")), 0, nullptr},
        Load_Case{"no_mnemonic", File(Row("Mnemonic")), 0, nullptr},
        Load_Case{"no_section", "<BACnet_to_KNX/>", 0, nullptr}),
    [](const ::testing::TestParamInfo<Load_Case>& info) { return std::string(info.param.name); });

TEST(Knx_File, Missing_Section_Names_The_Element) {
    QList<TRow_List> rows;
    const auto failure = Parse_Table(Knx_Description(), "<BACnet_to_KNX/>", rows);
    ASSERT_TRUE(failure);
    // The detail names the file as KNX_SetAccess.xml and names the missing section.
    EXPECT_EQ(failure->Detail().toStdString(), "KNX_SetAccess.xml, \"KNX_in_Write\": the element is missing");
}

TEST(Knx_File, Rows_Up_To_The_List_End_Are_Written_With_The_Factor_Point) {
    QByteArray bytes;
    // The grid's "2,5" is written as "2.5". Attributes follow Full_Row's order with double quotes,
    // and the version comment comes after the root.
    ASSERT_FALSE(Serialize_Table(Knx_Description(), {{With({{Knx_Mul_Factor, "2,5"}})}}, bytes));
    EXPECT_EQ(bytes,
              QByteArray("<BACnet_to_KNX><KNX_in_Write><row Enable=\"Y\" Source_Address=\"1.1.20\" "
                         "Destination_Address=\"1/2/3\" APCI=\"Write\" Priority=\"Low\" Format=\"None\" "
                         "MultiplicationFactor=\"2.5\" Extended=\"N\" ReTest=\"N\" On_Command=\"N\" "
                         "On_Change=\"Y\" On_Timer=\"N\" Poll_Time=\"\" Position=\"0\" Bit_Mode=\"No\" "
                         "Length=\"14\" TimeOut=\"0\" Mnemonic=\"\"/></KNX_in_Write></BACnet_to_KNX>"
                         "<!--SW_VERSION = 1.000-->"));
}

namespace {

struct Check_Case {
    const char* name;
    QStringList row;
    const char* message; // empty: passes
};

class Knx_Checks : public ::testing::TestWithParam<Check_Case> {};

} // namespace

TEST_P(Knx_Checks, Give_The_Editors_Message_In_Order) {
    const Check_Case& c = GetParam();
    // The Passing() row ahead of the case row must pass too, so any message concerns row 2, and
    // the test prepends "Error row 2" to the expected text.
    const auto failure = Check_Table(Knx_Description(), {{Passing(), c.row}});
    if (*c.message == '\0') {
        EXPECT_FALSE(failure) << failure->problem.Text().toStdString();
        return;
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->problem.Text().toStdString(), std::string("Error row 2") + c.message);
}

// Length counts bytes unless Bit_Mode is a bit number, and then it counts bits. The byte limit is
// 14, or 255 with Extended, and the bit limits are 112 = 14 * 8 and 2040 = 255 * 8. Position plus
// the bytes used must stay within 1500. 13 bits from bit 3 use 2 bytes, so 1499 + 2 fails, while 5
// bits use 1 byte and pass. In byte mode 1486 + 14 = 1500 passes and 1487 fails. Priority is
// case-sensitive here although loading normalises it, and the source rule is reported before the
// TimeOut rule.
INSTANTIATE_TEST_SUITE_P(
    Cases, Knx_Checks,
    ::testing::Values(
        Check_Case{"passes", Passing(), ""},
        Check_Case{"length_15", With({{Knx_Length, "15"}}),
                   "!! [KNX in Write] Length must be between 1 and 14"},
        Check_Case{"length_15_extended", With({{Knx_Length, "15"}, {Knx_Extended, "Y"}}), ""},
        Check_Case{"length_256_extended", With({{Knx_Length, "256"}, {Knx_Extended, "Y"}}),
                   "!! [KNX in Write] Length must be between 1 and 255"},
        Check_Case{"length_0", With({{Knx_Length, "0"}}),
                   "!! [KNX in Write] Length must be between 1 and 14"},
        Check_Case{"bits_112", With({{Knx_Bit_Mode, "0"}, {Knx_Length, "112"}}), ""},
        Check_Case{"bits_113", With({{Knx_Bit_Mode, "0"}, {Knx_Length, "113"}}),
                   "!! [KNX in Write] Length must be between 1 and 112"},
        Check_Case{"bits_2041_extended",
                   With({{Knx_Bit_Mode, "7"}, {Knx_Length, "2041"}, {Knx_Extended, "Y"}}),
                   "!! [KNX in Write] Length must be between 1 and 2040"},
        Check_Case{"bits_two_bytes_at_1499",
                   With({{Knx_Bit_Mode, "3"}, {Knx_Length, "13"}, {Knx_Position, "1499"}}),
                   "!! [KNX in Write] Position plus Length must be minor or equal to 1500"},
        Check_Case{"bits_one_byte_at_1499",
                   With({{Knx_Bit_Mode, "3"}, {Knx_Length, "5"}, {Knx_Position, "1499"}}), ""},
        Check_Case{"bytes_end_at_1500", With({{Knx_Position, "1486"}}), ""},
        Check_Case{"bytes_beyond_1500", With({{Knx_Position, "1487"}}),
                   "!! [KNX in Write] Position plus Length must be minor or equal to 1500"},
        Check_Case{"source_group_form", With({{Knx_Source, "1/1/20"}}),
                   "!! [KNX in Write] Source Address must be a valid KNX Address (Ex. 1.1.20)"},
        Check_Case{"source_area_16", With({{Knx_Source, "16.1.1"}}),
                   "!! [KNX in Write] Source Address must be a valid KNX Address (Ex. 1.1.20)"},
        Check_Case{"source_blanks_removed", With({{Knx_Source, " 1. 1 .20"}}), ""},
        Check_Case{"source_plain_number", With({{Knx_Source, "4660"}}), ""},
        Check_Case{"dest_two_level", With({{Knx_Destination, "31/2047"}}), ""},
        Check_Case{"dest_two_level_out", With({{Knx_Destination, "31/2048"}}),
                   "!! [KNX in Write] Destination Address must be a valid KNX Address (Ex. 230.240)"},
        Check_Case{"dest_three_level_middle_8", With({{Knx_Destination, "1/8/3"}}),
                   "!! [KNX in Write] Destination Address must be a valid KNX Address (Ex. 230.240)"},
        Check_Case{"dest_all_zero", With({{Knx_Destination, "0/0/0"}}),
                   "!! [KNX in Write] Destination Address must be a valid KNX Address (Ex. 230.240)"},
        Check_Case{"dest_physical", With({{Knx_Destination, "1.1.5"}}), ""},
        Check_Case{"dest_physical_bad", With({{Knx_Destination, "1.1"}}),
                   "!! [KNX in Write] Destination Address must be a valid KNX Address (Ex. 1.1.20)"},
        Check_Case{"apci_read_any_case", With({{Knx_APCI, "read"}}), ""},
        Check_Case{"apci_1023", With({{Knx_APCI, "1023"}}), ""},
        Check_Case{"apci_1024", With({{Knx_APCI, "1024"}}),
                   "!! [KNX in Write] APCI must be between 0 and 1023 or use the value Read or Write"},
        Check_Case{"priority_case_sensitive", With({{Knx_Priority, "normal"}}),
                   "!! [KNX in Write] Priority must be System or Urgent or Normal or Low"},
        Check_Case{"format_empty", With({{Knx_Format, " "}}), "!! [KNX in Write] Format is not correct"},
        Check_Case{"factor_point", With({{Knx_Mul_Factor, "0.25"}}), ""},
        Check_Case{"factor_comma", With({{Knx_Mul_Factor, "0,25"}}), ""},
        Check_Case{"factor_text", With({{Knx_Mul_Factor, "x"}}),
                   "!! [KNX in Write] Mul. Factor must be a valid Float"},
        Check_Case{"poll_time_on_timer", With({{Knx_OnTimer, "Y"}, {Knx_Poll_Time, "0"}}),
                   "!! [KNX in Write] Poll Time must be between 1 and 100000000"},
        Check_Case{"position_1500", With({{Knx_Position, "1500"}}),
                   "!! [KNX in Write] Position must be between 0 and 1499"},
        Check_Case{"bit_mode_8", With({{Knx_Bit_Mode, "8"}}),
                   "!! [KNX in Write] Bit Mode must be \"No\" or between 0 and 7"},
        Check_Case{"timeout", With({{Knx_TimeOut, "100000001"}}),
                   "!! [KNX in Write] TimeOut must be between 0 and 100000000 milliseconds"},
        Check_Case{"first_rule_wins", With({{Knx_Source, "x"}, {Knx_TimeOut, "-1"}}),
                   "!! [KNX in Write] Source Address must be a valid KNX Address (Ex. 1.1.20)"},
        Check_Case{"disabled_row_with_empty_cells",
                   QStringList{"N", "1.1.1", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""},
                   ""}),
    [](const ::testing::TestParamInfo<Check_Case>& info) { return std::string(info.param.name); });

// Knx_Bytes_Used counts the bytes a value spans. In bit mode it counts length bits from the given
// bit: 13 bits from bit 3 cover bits 3 to 15, two bytes, and 2 bits from bit 7 cross into a second
// byte. Outside bit mode the length itself is the byte count.
TEST(Knx_Lengths, Bytes_Used_By_Mode) {
    struct {
        int length, bit;
        bool bits;
        int used;
    } const cases[] = {
        {13, 3, true, 2}, {1, 7, true, 1}, {2, 7, true, 2}, {14, 0, false, 14}, {8, 0, true, 1}};
    // The length is streamed so that a failing case can be told apart from the others.
    for (const auto& c : cases) EXPECT_EQ(Knx_Bytes_Used(c.length, c.bit, c.bits), c.used) << c.length;
}
