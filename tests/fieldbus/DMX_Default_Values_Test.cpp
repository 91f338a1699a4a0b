// The DMX default values: the channel count the project's parameters give (bounded to a DMX
// universe, with a note), what a missing attribute loads as, rows beyond the channels left out,
// every channel written, and the check with the editor's message.
#include "fieldbus/core/DMX_Default_Values.h"
#include "support/TestUtil.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::fieldbus;

namespace {

// Tests the DMX default-value table: Dmx_Channels and Dmx_Channel_Warnings deriving a channel
// count from the project's ParGen.xml, Load_Table reading exactly that many rows from
// DMX_Default_Values.xml and counting the surplus, Serialize_Table writing every row, and
// Check_Table's range check. Project gives each case a temporary folder holding only the files it
// asks for, and Rows builds the repeated Row elements used as file fixtures.
QByteArray Rows(int count, const QByteArray& attributes) {
    QByteArray rows;
    for (int i = 0; i < count; ++i) rows += "<Row " + attributes + "/>";
    return rows;
}

// A project folder with a ParGen.xml holding `parGen` (none when null) and the DMX file
// holding `dmx` (none when null).
struct Project {
    // A null parGen or a null dmx leaves that file out. The test uses isNull rather than isEmpty,
    // so a non-null empty QByteArray would still write an empty DMX file.
    Project(const char* parGen, const QByteArray& dmx = QByteArray()) {
        if (parGen) test::Write_All(dir.filePath(QStringLiteral("ParGen.xml")), parGen);
        if (!dmx.isNull()) test::Write_All(File(), dmx);
    }
    // Load_Table receives only this path, yet its row count follows the ParGen.xml written in the
    // same folder.
    QString File() const { return dir.filePath(QStringLiteral("DMX_Default_Values.xml")); }
    QTemporaryDir dir;
};

struct Count_Case {
    const char* name;
    const char* parGen; // null: no file
    int channels;
    const char* warning; // empty: none
};

class Dmx_Channel_Count : public ::testing::TestWithParam<Count_Case> {};

} // namespace

TEST_P(Dmx_Channel_Count, Comes_From_The_Parameters_Within_A_Universe) {
    const Count_Case& c = GetParam();
    Project p(c.parGen);
    // Missing files, missing elements and text that is no number give 512 with no warning. 0 and
    // -5 are raised to 1 and 600 is lowered to 512, each with one warning quoting the value read.
    EXPECT_EQ(Dmx_Channels(p.dir.path()), c.channels);
    const QList<TMessage> warnings = Dmx_Channel_Warnings(p.dir.path());
    if (*c.warning == '\0') {
        EXPECT_TRUE(warnings.isEmpty());
    } else {
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_EQ(warnings[0].Text().toStdString(), c.warning);
    }
    // The window and check load that many rows, each "0" and empty when there is no file.
    QList<TRow_List> rows;
    // No DMX file exists in these cases, so the successful load fills every row with defaults;
    // rows[0] is the table's only page.
    ASSERT_FALSE(Load_Table(Dmx_Default_Description(), p.File(), rows));
    ASSERT_EQ(rows[0].size(), c.channels);
    EXPECT_EQ(rows[0].last(), (QStringList{"0", ""}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Dmx_Channel_Count,
    ::testing::Values(
        Count_Case{"no_parameter_file", nullptr, 512, ""},
        Count_Case{"element_missing", "<ParGen><Other>3</Other></ParGen>", 512, ""},
        Count_Case{"not_a_number", "<ParGen><DMX_Num_Channels>abc</DMX_Num_Channels></ParGen>", 512, ""},
        Count_Case{"count_24", "<ParGen><DMX_Num_Channels>24</DMX_Num_Channels></ParGen>", 24, ""},
        Count_Case{"one", "<ParGen><DMX_Num_Channels>1</DMX_Num_Channels></ParGen>", 1, ""},
        Count_Case{"universe", "<ParGen><DMX_Num_Channels>512</DMX_Num_Channels></ParGen>", 512, ""},
        Count_Case{"zero", "<ParGen><DMX_Num_Channels>0</DMX_Num_Channels></ParGen>", 1,
                   "DMX_Num_Channels of ParGen.xml is 0: a DMX universe has 1 to 512 channels, the table "
                   "shows 1"},
        Count_Case{"negative", "<ParGen><DMX_Num_Channels>-5</DMX_Num_Channels></ParGen>", 1,
                   "DMX_Num_Channels of ParGen.xml is -5: a DMX universe has 1 to 512 channels, the table "
                   "shows 1"},
        Count_Case{"above_universe", "<ParGen><DMX_Num_Channels>600</DMX_Num_Channels></ParGen>", 512,
                   "DMX_Num_Channels of ParGen.xml is 600: a DMX universe has 1 to 512 channels, the table "
                   "shows 512"}),
    [](const ::testing::TestParamInfo<Count_Case>& info) { return std::string(info.param.name); });

namespace {

struct Load_Case {
    const char* name;
    int channels;
    QByteArray file;
    int channel; // a channel to look at
    QStringList expected;
    int leftOut;
};

class Dmx_Load : public ::testing::TestWithParam<Load_Case> {};

} // namespace

TEST_P(Dmx_Load, Reads_As_Many_Rows_As_Channels) {
    const Load_Case& c = GetParam();
    // The parameter file states the case's channel count, which sets how many rows the load keeps.
    const QByteArray parGen =
        "<ParGen><DMX_Num_Channels>" + QByteArray::number(c.channels) + "</DMX_Num_Channels></ParGen>";
    // parGen outlives the constructor call, so the pointer from constData stays valid while the
    // file is written.
    Project p(parGen.constData(), c.file);
    QList<TRow_List> rows;
    QList<int> leftOut;
    // leftOut receives, for each page, the number of rows found in the file beyond the channel
    // count.
    ASSERT_FALSE(Load_Table(Dmx_Default_Description(), p.File(), rows, &leftOut));
    ASSERT_EQ(rows[0].size(), c.channels);
    // Channels are numbered from 1, and rows from 0.
    EXPECT_EQ(rows[0][c.channel - 1], c.expected);
    EXPECT_EQ(leftOut, QList<int>{c.leftOut});
}

// 512 rows with 24 channels keep 24 rows and leave out 512 - 24 = 488. Ten rows with 100 channels
// keep all ten and fill channels 11 to 100 with "0" and an empty mnemonic, leaving none out. A row
// without Default_Value loads as "0", text is kept untrimmed, and neither the root nor the row
// element name is looked at.
INSTANTIATE_TEST_SUITE_P(
    Cases, Dmx_Load,
    ::testing::Values(
        Load_Case{"first_24_of_512",
                  24,
                  "<DMX_Default_Values>" + Rows(512, "Default_Value='7' Mnemonic='m'") +
                      "</DMX_Default_Values>",
                  24,
                  {"7", "m"},
                  488},
        Load_Case{"ten_rows_of_100_kept",
                  100,
                  "<DMX_Default_Values>" + Rows(10, "Default_Value='9'") + "</DMX_Default_Values>",
                  10,
                  {"9", ""},
                  0},
        Load_Case{"channels_after_the_file_show_0",
                  100,
                  "<DMX_Default_Values>" + Rows(10, "Default_Value='9'") + "</DMX_Default_Values>",
                  11,
                  {"0", ""},
                  0},
        Load_Case{"missing_value_is_0",
                  4,
                  "<DMX_Default_Values><Row Mnemonic='dim'/></DMX_Default_Values>",
                  1,
                  {"0", "dim"},
                  0},
        Load_Case{"text_kept_unchanged",
                  4,
                  "<DMX_Default_Values><Row Default_Value=' 12 ' Mnemonic='a b'/></DMX_Default_Values>",
                  1,
                  {" 12 ", "a b"},
                  0},
        Load_Case{"root_name_not_looked_at", 2, "<Other><X Default_Value='3'/></Other>", 1, {"3", ""}, 0}),
    [](const ::testing::TestParamInfo<Load_Case>& info) { return std::string(info.param.name); });

TEST(Dmx_File, Every_Channel_Is_Written_In_Order_With_The_Version_Comment) {
    QByteArray bytes;
    // The middle row is empty yet still written, so an empty value does not end the list in this
    // table; the version comment follows the root.
    ASSERT_FALSE(Serialize_Table(Dmx_Default_Description(), {{{"5", "a"}, {"", ""}, {"0", "c"}}}, bytes));
    EXPECT_EQ(bytes,
              QByteArray("<DMX_Default_Values><Row Default_Value=\"5\" Mnemonic=\"a\"/>"
                         "<Row Default_Value=\"\" Mnemonic=\"\"/><Row Default_Value=\"0\" Mnemonic=\"c\"/>"
                         "</DMX_Default_Values><!--SW_VERSION = 1.000-->"));
}

namespace {

struct Check_Case {
    const char* name;
    TRow_List rows;
    const char* message; // empty: passes
};

class Dmx_Checks : public ::testing::TestWithParam<Check_Case> {};

} // namespace

TEST_P(Dmx_Checks, Name_The_First_Channel_Out_Of_Range) {
    const Check_Case& c = GetParam();
    const auto failure = Check_Table(Dmx_Default_Description(), {c.rows});
    if (*c.message == '\0') {
        // The streamed text is built only on failure of the expectation, so failure holds a
        // problem whenever it is dereferenced.
        EXPECT_FALSE(failure) << failure->problem.Text().toStdString();
        return;
    }
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->problem.Text().toStdString(), c.message);
    // The failure also carries the column of the offending cell, here Dmx_Default_Value.
    EXPECT_EQ(failure->column, Dmx_Default_Value);
}

// 0 and 255 are inclusive bounds. Only the first out-of-range row is reported, so row 2's 999 wins
// over row 3's "x".
INSTANTIATE_TEST_SUITE_P(
    Cases, Dmx_Checks,
    ::testing::Values(
        Check_Case{"bounds_pass", {{"0", ""}, {"255", "x"}}, ""},
        Check_Case{
            "above", {{"0", ""}, {"256", ""}}, "Error row 2!! Default Value must be between 0 and 255"},
        Check_Case{"negative", {{"-1", ""}}, "Error row 1!! Default Value must be between 0 and 255"},
        Check_Case{"not_a_number",
                   {{"0", ""}, {"0", ""}, {"abc", ""}},
                   "Error row 3!! Default Value must be between 0 and 255"},
        // An empty value is no number: checked although it would end a list elsewhere.
        Check_Case{"empty_then_bad",
                   {{"", ""}, {"300", ""}},
                   "Error row 1!! Default Value must be between 0 and 255"},
        Check_Case{"first_failure_wins",
                   {{"1", ""}, {"999", ""}, {"x", ""}},
                   "Error row 2!! Default Value must be between 0 and 255"}),
    [](const ::testing::TestParamInfo<Check_Case>& info) { return std::string(info.param.name); });
