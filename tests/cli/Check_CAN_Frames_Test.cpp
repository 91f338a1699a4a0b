// quillon-cli --variant KT306 check over the CAN frame files: nothing on a pass, the window's
// message on the first failure, a line naming file, place and reason for a file that cannot be
// loaded, and rows beyond the grid as a warning.
#include "support/TestUtil.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quillon {
namespace {

// Builds `count` identical lowercase row elements with the given attributes.
QByteArray Rows(int count, const QByteArray& attributes) {
    QByteArray rows;
    for (int i = 0; i < count; ++i) rows += "<row " + attributes + "/>";
    return rows;
}

// One check run of KT306. `name` becomes the test's name suffix.
struct Can_Check_Case {
    const char* name;
    const char* file;
    QByteArray content;
    int exitCode;
    const char* out; // whole standard output
    const char* err; // a part of standard error, or empty for none
};

class Check_CAN_Frames : public ::testing::TestWithParam<Can_Check_Case> {};

// Writes one CAN frame file into a fresh project, runs the check, and compares the exit code, the
// whole of standard output and the expected part of standard error.
TEST_P(Check_CAN_Frames, Gives_The_Editors_Verdict) {
    const Can_Check_Case& c = GetParam();
    QTemporaryDir home;
    const QString project = home.filePath(QStringLiteral("PROJECTS/P"));
    ASSERT_TRUE(QDir().mkpath(project));
    test::Write_All(project + QLatin1Char('/') + QLatin1String(c.file), c.content);
    const auto r = test::Run_Program(QStringLiteral("quillon-cli"),
                                     {QStringLiteral("--home"), home.path(), QStringLiteral("--variant"),
                                      QStringLiteral("KT306"), QStringLiteral("check"), project});
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
    EXPECT_EQ(r.out.toStdString(), c.out);
    // An empty `err` demands that standard error be wholly empty.
    if (*c.err)
        EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
    else
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

// The messages here read "Error row", not "Error in row". In receive_cobid, row 2 fails because
// 2048 is one over the 11-bit maximum of 2047.
INSTANTIATE_TEST_SUITE_P(
    Cases, Check_CAN_Frames,
    ::testing::Values(
        Can_Check_Case{"receive_passes", "CAN_Rec_Frames.xml",
                       "<Receive_Frames><row COBID='1' CAN_Type='2.0A (11 bits)' Dim='1' Byte1='0'/>"
                       "</Receive_Frames><!--SW_VERSION = 1.000-->",
                       0, "", ""},
        Can_Check_Case{"receive_cobid", "CAN_Rec_Frames.xml",
                       "<Receive_Frames><row COBID='1' CAN_Type='2.0A (11 bits)' Dim='1'/>"
                       "<row COBID='2048' CAN_Type='2.0A (11 bits)' Dim='1'/></Receive_Frames>",
                       1, "CAN_Rec_Frames.xml: Error row 2!! CobID must be between 0 and 2047\n", ""},
        Can_Check_Case{
            "receive_disabled_row_passes", "CAN_Rec_Frames.xml",
            "<Receive_Frames><row Enable='N' COBID='99999' CAN_Type='2.0A (11 bits)'/></Receive_Frames>", 0,
            "", ""},
        Can_Check_Case{
            "transmit_byte", "CAN_Send_Frames.xml",
            "<Transmit_Frames><row COBID='1' Dim='2' Byte1='None' Byte2='1500'/></Transmit_Frames>", 1,
            "CAN_Send_Frames.xml: Error row 1!! Byte2 must be between 0 and 1499 or None\n", ""},
        Can_Check_Case{
            "transmit_time", "CAN_Send_Frames.xml",
            "<Transmit_Frames><row COBID='1' Dim='1' OnTimer='Y' Time='x'/></Transmit_Frames>", 1,
            "CAN_Send_Frames.xml: Error row 1!! Time must be between 0 and 100000000 milliseconds\n", ""},
        Can_Check_Case{
            "not_well_formed", "CAN_Send_Frames.xml", "<Transmit_Frames><row", 1,
            "CAN_Send_Frames.xml: the file is not well-formed XML (line 1, column 18: unclosed token)\n", ""},
        Can_Check_Case{
            "more_rows_than_the_grid", "CAN_Rec_Frames.xml",
            "<Receive_Frames>" + Rows(514, "COBID='1' CAN_Type='2.0A (11 bits)' Dim='1'") +
                "</Receive_Frames>",
            0, "",
            "warning: CAN_Rec_Frames.xml: the file holds 2 more rows than the table's 512; they were "
            "left out"}),
    [](const ::testing::TestParamInfo<Can_Check_Case>& info) { return std::string(info.param.name); });

} // namespace
} // namespace quillon
