// quillon-cli --variant KT311|KT314 check over the J1939 and NMEA 2000 frame files: nothing on
// a pass, the window's message on the first failure (totals without the row prefix), a line
// naming the file for a file that cannot be loaded, and rows beyond the grid as a warning.
#include "support/TestUtil.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quillon {
namespace {

// Builds `count` identical self-closing lowercase row elements. For example, Rows(2, "A='1'")
// gives "<row A='1'/><row A='1'/>".
QByteArray Rows(int count, const QByteArray& attributes) {
    QByteArray rows;
    for (int i = 0; i < count; ++i) rows += "<row " + attributes + "/>";
    return rows;
}

// One check run. `name` becomes the test's name suffix, and `file` is written with `content` into
// an otherwise empty project.
struct Bus_Check_Case {
    const char* name;
    const char* variant;
    const char* file;
    QByteArray content;
    int exitCode;
    const char* out; // whole standard output
    const char* err; // a part of standard error, or empty for none
};

class Check_Bus_Frames : public ::testing::TestWithParam<Bus_Check_Case> {};

// Each case writes one frame file under a fresh temporary home and runs the check on that project.
// It then compares the exit code, the whole of standard output and the expected part of standard
// error.
TEST_P(Check_Bus_Frames, Gives_The_Editors_Verdict) {
    const Bus_Check_Case& c = GetParam();
    QTemporaryDir home;
    const QString project = home.filePath(QStringLiteral("PROJECTS/P"));
    ASSERT_TRUE(QDir().mkpath(project));
    test::Write_All(project + QLatin1Char('/') + QLatin1String(c.file), c.content);
    const auto r = test::Run_Program(QStringLiteral("quillon-cli"),
                                     {QStringLiteral("--home"), home.path(), QStringLiteral("--variant"),
                                      QString::fromLatin1(c.variant), QStringLiteral("check"), project});
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
    EXPECT_EQ(r.out.toStdString(), c.out);
    // Testing the first character means an empty `err` requires standard error to be wholly empty.
    if (*c.err)
        EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
    else
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

// Only the first failure is printed. In j1939_receive_pgn, row 1 passes and row 2 fails because
// 65536 is 0x10000, one over 0xFFFF.
INSTANTIATE_TEST_SUITE_P(
    Cases, Check_Bus_Frames,
    ::testing::Values(
        Bus_Check_Case{
            "j1939_receive_passes", "KT311", "J1939_Rec_Frames.xml",
            "<Receive_J1939><row DP='0' PGN='0xFEF1' SA='0'/></Receive_J1939><!--SW_VERSION = 1.001-->", 0,
            "", ""},
        Bus_Check_Case{
            "j1939_receive_pgn", "KT311", "J1939_Rec_Frames.xml",
            "<Receive_J1939><row DP='0' PGN='1' SA='0'/><row DP='0' PGN='65536' SA='0'/></Receive_J1939>", 1,
            "J1939_Rec_Frames.xml: Error in row 2!! PGN must be between 0x0000 and 0xFFFF\n", ""},
        Bus_Check_Case{"j1939_receive_total", "KT311", "J1939_Rec_Frames.xml",
                       "<Receive_J1939>" + Rows(188, "DP='1' PGN='1' SA='1'") + "</Receive_J1939>", 1,
                       "J1939_Rec_Frames.xml: Error!! Too many bytes of data, the max number is 1500\n", ""},
        Bus_Check_Case{
            "j1939_receive_request_time", "KT311", "J1939_Rec_Frames.xml",
            "<Receive_J1939><row DP='0' PGN='1' SA='0' OnRequest='Y' OnReq_Time='1'/></Receive_J1939>", 1,
            "J1939_Rec_Frames.xml: Error in row 1!! Time(ms) must be at least 2\n", ""},
        // An older file: the byte count is 8 when missing; the sending type sets On Timer.
        Bus_Check_Case{
            "j1939_transmit_older_file", "KT311", "J1939_Send_Frames.xml",
            "<Transmit_J1939><row Priority='3' DP='0' PGN='1' SA='0' T_Type='On Timer' SendTimer='0'/>"
            "</Transmit_J1939>",
            1, "J1939_Send_Frames.xml: Error in row 1!! Send Timer must be between 1 and 65535 ms\n", ""},
        Bus_Check_Case{
            "j1939_transmit_total", "KT311", "J1939_Send_Frames.xml",
            "<Transmit_J1939>" + Rows(65, "Priority='3' DP='0' PGN='1' SA='0'") + "</Transmit_J1939>", 1,
            "J1939_Send_Frames.xml: Error!! Too many bytes of data, the max number is 512\n", ""},
        Bus_Check_Case{
            "nmea_receive_fast_packet", "KT314", "NMEA_Rec_Frames.xml",
            "<Receive_NMEA_2000><row PGN='1' SA='0' FP='Y' TP_Start='200' TP_NByte='24'/>"
            "</Receive_NMEA_2000>",
            1,
            "NMEA_Rec_Frames.xml: Error in row 1!! Start Byte plus Number Bytes must be between 0 and 223\n",
            ""},
        Bus_Check_Case{"nmea_transmit_total", "KT314", "NMEA_Send_Frames.xml",
                       "<Receive_NMEA_2000><row Priority='1' PGN='1' SA='0' TP_NByte='300'/>"
                       "<row Priority='1' PGN='2' SA='0' TP_NByte='213'/></Receive_NMEA_2000>",
                       1, "NMEA_Send_Frames.xml: Error!! Too many bytes of data, the max number is 512\n",
                       ""},
        Bus_Check_Case{
            "nmea_transmit_passes", "KT314", "NMEA_Send_Frames.xml",
            "<Receive_NMEA_2000><row Priority='1' PGN='1' SA='0' TP_NByte='512'/></Receive_NMEA_2000>", 0, "",
            ""},
        Bus_Check_Case{
            "not_well_formed", "KT314", "NMEA_Rec_Frames.xml", "<Receive_NMEA_2000><row", 1,
            "NMEA_Rec_Frames.xml: the file is not well-formed XML (line 1, column 20: unclosed token)\n", ""},
        Bus_Check_Case{
            "more_rows_than_the_grid", "KT314", "NMEA_Rec_Frames.xml",
            "<Receive_NMEA_2000>" + Rows(63, "PGN='1' SA='0'") + "</Receive_NMEA_2000>", 0, "",
            "warning: NMEA_Rec_Frames.xml: the file holds 1 more rows than the table's 62; they were "
            "left out"}),
    [](const ::testing::TestParamInfo<Bus_Check_Case>& info) { return std::string(info.param.name); });

// An older J1939 transmit file goes out to a spreadsheet with the three sending flags, and comes
// back as a file that carries them.
TEST(Bus_Frames_Table, An_Older_J1939_Transmit_File_Exports_With_The_Three_Flags) {
    QTemporaryDir home;
    const QString project = home.filePath(QStringLiteral("PROJECTS/P"));
    ASSERT_TRUE(QDir().mkpath(project));
    const QString file = project + QStringLiteral("/J1939_Send_Frames.xml");
    const QString csv = home.filePath(QStringLiteral("rows.csv"));
    test::Write_All(file,
                    "<Transmit_J1939><row Priority='6' DP='0' PGN='0xFF00' SA='1' T_Type='On Data Change'/>"
                    "</Transmit_J1939>");
    // Runs the table command in export or import mode between the same project file and the CSV
    // file.
    const auto table = [&](const char* mode) {
        return test::Run_Program(QStringLiteral("quillon-cli"),
                                 {QStringLiteral("--home"), home.path(), QStringLiteral("--variant"),
                                  QStringLiteral("KT311"), QStringLiteral("table"), QString::fromLatin1(mode),
                                  project, QStringLiteral("J1939_Send_Frames.xml"), csv});
    };
    auto r = table("export");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Every column is filled: TP_NByte becomes 8, and T_Type 'On Data Change' becomes Y in
    // On_Data_Change and N in the two other flags. Lines end in CRLF, with empty SendTimer and
    // Mnemonic.
    EXPECT_EQ(test::Read_All(csv),
              QByteArray("Priority,DP,PGN,SA,TP_NByte,On_Request,On_Data_Change,On_Timer,"
                         "SendTimer,Mnemonic\r\n6,0,0xFF00,1,8,N,Y,N,,\r\n"));
    r = table("import");
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Importing rewrites the file with double-quoted attributes for every column and appends the
    // version comment.
    EXPECT_EQ(
        test::Read_All(file),
        QByteArray("<Transmit_J1939><row Priority=\"6\" DP=\"0\" PGN=\"0xFF00\" SA=\"1\" TP_NByte=\"8\" "
                   "On_Request=\"N\" On_Data_Change=\"Y\" On_Timer=\"N\" SendTimer=\"\" Mnemonic=\"\"/>"
                   "</Transmit_J1939><!--SW_VERSION = 1.001-->"));
}

} // namespace
} // namespace quillon
