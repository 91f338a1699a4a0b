// The CANopen PDO file: every attribute and both sections needed, the checks of both pages in
// order with the editor's messages, rows after the first empty COB-ID left alone, and the
// warnings on reserved and shared COB-IDs.
#include "fieldbus/core/CANopen_PDO.h"

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::fieldbus;

namespace {

// Tests the CANopen PDO table: Parse_Table loading a file with a receive and a transmit section,
// Serialize_Table writing two pages back, Check_Table's first failing rule, and Pdo_Warnings on
// reserved and shared COB-IDs. Raw XML rows feed the load cases through File, and grid rows built
// by Rec and Send feed the checks and warnings. In every pair of pages passed in, the first is the
// receive page and the second the transmit page. Rec_Row holds every receive attribute once, and a
// load case drops one attribute by deleting its exact "Name='value' " text, trailing space
// included.
const QByteArray Rec_Row =
    "<row COB-ID='0x181' Dimension='2' Address_B1='0' Address_B2='1' Address_B3='' "
    "Address_B4='' Address_B5='' Address_B6='' Address_B7='' Address_B8='' TimeOut='0' "
    "Mnemonic='m'/>";
// The transmit row carries Send_Time and On_Change where the receive row carries TimeOut, and its
// "On_Change='Y' " keeps the spacing the deleting case searches for.
const QByteArray Send_Row =
    "<row COB-ID='0x201' Dimension='1' Address_B1='5' Address_B2='' Address_B3='' "
    "Address_B4='' Address_B5='' Address_B6='' Address_B7='' Address_B8='' Send_Time='100' "
    "On_Change='Y' Mnemonic=''/>";

// Empty strings give empty but present sections, which still load.
QByteArray File(const QByteArray& receive, const QByteArray& transmit) {
    return "<PDO_CANopen><Receive_PDO>" + receive + "</Receive_PDO><Transmit_PDO>" + transmit +
           "</Transmit_PDO></PDO_CANopen>";
}

// A receive row: COB-ID, Dimension, Add B1..B8, TimeOut, Mnemonic.
QStringList Rec(const char* cobId, const char* dim, QStringList bytes, const char* timeOut = "0") {
    QStringList row{cobId, dim};
    // QStringList::value returns an empty string past the list's end, so short byte lists are
    // padded: Rec("0x181", "1", {"0"}) gives B1 "0" and B2 to B8 empty, 12 cells in all.
    for (int k = 0; k < 8; ++k) row << bytes.value(k);
    return row << timeOut << QString();
}
// A transmit row: COB-ID, Dimension, Add B1..B8, Send Time, On Change, Mnemonic.
QStringList Send(const char* cobId, const char* dim, QStringList bytes, const char* time = "0") {
    QStringList row{cobId, dim};
    for (int k = 0; k < 8; ++k) row << bytes.value(k);
    // Thirteen cells: COB-ID, Dimension, the eight bytes, Send Time, On Change fixed at "N" and an
    // empty Mnemonic.
    return row << time << "N" << QString();
}

struct Load_Case {
    const char* name;
    QByteArray file;
    bool loads;
};

class Pdo_Load : public ::testing::TestWithParam<Load_Case> {};

} // namespace

TEST_P(Pdo_Load, Needs_Every_Attribute_And_Both_Sections) {
    QList<TRow_List> rows;
    // A null failure means the file loaded, and its Detail is printed when the outcome differs
    // from the case.
    const auto failure = Parse_Table(Pdo_Description(), GetParam().file, rows);
    EXPECT_EQ(!failure, GetParam().loads) << (failure ? failure->Detail().toStdString() : "");
}

// Empty sections load. A missing section, or any row lacking one attribute, refuses the whole
// file, even when the missing attribute is an empty one such as Address_B8.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pdo_Load,
    ::testing::Values(Load_Case{"both", File(Rec_Row, Send_Row), true},
                      Load_Case{"empty_sections", File("", ""), true},
                      Load_Case{"no_receive", "<PDO_CANopen><Transmit_PDO/></PDO_CANopen>", false},
                      Load_Case{"no_transmit", "<PDO_CANopen><Receive_PDO/></PDO_CANopen>", false},
                      Load_Case{"receive_without_timeout",
                                File(QByteArray(Rec_Row).replace("TimeOut='0' ", ""), ""), false},
                      Load_Case{"transmit_without_on_change",
                                File("", QByteArray(Send_Row).replace("On_Change='Y' ", "")), false},
                      Load_Case{"receive_without_b8",
                                File(QByteArray(Rec_Row).replace("Address_B8='' ", ""), ""), false}),
    [](const ::testing::TestParamInfo<Load_Case>& info) { return std::string(info.param.name); });

TEST(Pdo_File, Both_Sections_Are_Written_Up_To_Their_List_Ends) {
    QByteArray bytes;
    // Serialize_Table returns a failure that is null on success, and the empty transmit page is
    // written as a self-closed section.
    ASSERT_FALSE(Serialize_Table(Pdo_Description(), {{Rec("0x181", "1", {"0"})}, {}}, bytes));
    // Attributes come out in file order with double quotes and empty cells as empty values, and
    // the version comment follows the root element.
    EXPECT_EQ(bytes,
              QByteArray("<PDO_CANopen><Receive_PDO><row COB-ID=\"0x181\" Dimension=\"1\" Address_B1=\"0\" "
                         "Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" "
                         "Address_B7=\"\" Address_B8=\"\" TimeOut=\"0\" Mnemonic=\"\"/></Receive_PDO>"
                         "<Transmit_PDO/></PDO_CANopen><!--SW_VERSION = 1.000-->"));
}

namespace {

struct Check_Case {
    const char* name;
    TRow_List receive, transmit;
    const char* message; // empty: passes
};

class Pdo_Checks : public ::testing::TestWithParam<Check_Case> {};

} // namespace

TEST_P(Pdo_Checks, Give_The_Editors_Message_In_Order) {
    const Check_Case& c = GetParam();
    const auto failure = Check_Table(Pdo_Description(), {c.receive, c.transmit});
    if (*c.message == '\0') {
        // The streamed text is built only when the expectation fails, so failure is dereferenced
        // only when it holds a problem.
        EXPECT_FALSE(failure) << failure->problem.Text().toStdString();
        return;
    }
    // The assertion stops the test here rather than dereferencing a null failure below.
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->problem.Text().toStdString(), c.message);
}

// "0x181" is read as hexadecimal, and 2048 is one above 0x7FF. The "x" and "y" in B3 and B4 pass
// because Dimension 2 checks only B1 and B2. An empty B8 with Dimension 8 fails like a number out
// of range. The receive page is reported before the transmit page's COB-ID 5000. The row with an
// empty COB-ID ends the list, so the "9999" below it is never checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pdo_Checks,
    ::testing::Values(Check_Case{"hex_cob_id_passes", {Rec("0x181", "2", {"0", "1", "x", "y"})}, {}, ""},
                      Check_Case{"cob_id_2048",
                                 {Rec("2048", "1", {"0"})},
                                 {},
                                 "Error row 1!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF"},
                      Check_Case{"dimension_9",
                                 {Rec("1", "9", {"0"})},
                                 {},
                                 "Error row 1!! [Receive PDO] Dimension must be between 1 and 8"},
                      Check_Case{"receive_byte2",
                                 {Rec("1", "2", {"0", "1500"})},
                                 {},
                                 "Error row 1!! [Receive PDO] Address Byte2 must be between 0 and 1499"},
                      Check_Case{"timeout_65536",
                                 {Rec("1", "1", {"0"}, "65536")},
                                 {},
                                 "Error row 1!! [Receive PDO] TimeOut must be between 0 and 65535"},
                      Check_Case{"send_time_too_long",
                                 {},
                                 {Send("1", "1", {"0"}, "100000001")},
                                 "Error row 1!! [Transmit PDO] Send Time must be between 0 and 100000000"},
                      Check_Case{"send_time_0", {}, {Send("1", "1", {"0"}, "0")}, ""},
                      Check_Case{"transmit_byte8",
                                 {},
                                 {Send("1", "8", {"0", "0", "0", "0", "0", "0", "0", ""})},
                                 "Error row 1!! [Transmit PDO] Address Byte8 must be between 0 and 1499"},
                      Check_Case{"receive_checked_first",
                                 {Rec("1", "0", {})},
                                 {Send("5000", "1", {"0"})},
                                 "Error row 1!! [Receive PDO] Dimension must be between 1 and 8"},
                      Check_Case{"rows_below_the_gap_unchecked",
                                 {Rec("1", "1", {"0"}), Rec("", "", {}), Rec("9999", "", {})},
                                 {},
                                 ""}),
    [](const ::testing::TestParamInfo<Check_Case>& info) { return std::string(info.param.name); });

namespace {

struct Warning_Case {
    const char* name;
    TRow_List receive, transmit;
    QStringList warnings;
};

class Pdo_Warnings_Cases : public ::testing::TestWithParam<Warning_Case> {};

} // namespace

TEST_P(Pdo_Warnings_Cases, Name_Reserved_And_Shared_COB_IDs) {
    const Warning_Case& c = GetParam();
    QStringList texts;
    // The texts are compared as one list, so the count and order of the warnings both matter;
    // Pdo_Warnings takes the pages without a description.
    for (const TMessage& m : Pdo_Warnings({c.receive, c.transmit})) texts << m.Text();
    EXPECT_EQ(texts, c.warnings);
}

// 0x07F and 256 give no warning, while 0x080 and 255 do. Of the SDO rows only 0x5FF and 0x67F
// warn, and 0x701 warns while 0x780 does not. 385 is 0x181 in decimal, so COB-IDs are compared as
// numbers; the later row names the earlier one, and each warning quotes the COB-ID as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pdo_Warnings_Cases,
    ::testing::Values(
        Warning_Case{"none", {Rec("0x181", "1", {"0"})}, {Send("0x201", "1", {"0"})}, {}},
        Warning_Case{
            "nmt",
            {Rec("0", "1", {"0"})},
            {},
            {"Receive PDO row 1: COB-ID 0 is the CANopen NMT identifier; the PDO may disturb that service"}},
        Warning_Case{
            "sync_emcy_bounds",
            {Rec("0x07F", "1", {"0"}), Rec("0x080", "1", {"0"}), Rec("255", "1", {"0"}),
             Rec("256", "1", {"0"})},
            {},
            {"Receive PDO row 2: COB-ID 0x080 is the CANopen SYNC/EMCY identifier; the PDO may disturb "
             "that service",
             "Receive PDO row 3: COB-ID 255 is the CANopen SYNC/EMCY identifier; the PDO may disturb "
             "that service"}},
        Warning_Case{
            "sdo_channels",
            {},
            {Send("0x580", "1", {"0"}), Send("0x5FF", "1", {"0"}), Send("0x600", "1", {"0"}),
             Send("0x67F", "1", {"0"}), Send("0x680", "1", {"0"})},
            {"Transmit PDO row 2: COB-ID 0x5FF is the CANopen SDO identifier; the PDO may disturb that "
             "service",
             "Transmit PDO row 4: COB-ID 0x67F is the CANopen SDO identifier; the PDO may disturb that "
             "service"}},
        Warning_Case{
            "heartbeat",
            {Rec("0x701", "1", {"0"}), Rec("0x780", "1", {"0"})},
            {},
            {"Receive PDO row 1: COB-ID 0x701 is the CANopen heartbeat identifier; the PDO may disturb "
             "that service"}},
        Warning_Case{"shared_across_pages",
                     {Rec("0x181", "1", {"0"})},
                     {Send("385", "1", {"0"})},
                     {"Transmit PDO row 1: COB-ID 385 is used by Receive PDO row 1 too"}}),
    [](const ::testing::TestParamInfo<Warning_Case>& info) { return std::string(info.param.name); });
