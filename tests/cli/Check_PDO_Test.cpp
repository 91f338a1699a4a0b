// quillon-cli --variant KT307 check over PDO_CANopen.xml: the window's message on the first
// failure, a line naming the file when a section is missing, and warnings (never a failure)
// for reserved and shared COB-IDs.
#include "support/TestUtil.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;

namespace {

// Row builds one PDO row with the given COB-ID. timeAttribute names the per-direction time column
// (TimeOut for Receive_PDO, Send_Time for Transmit_PDO) and is set to 0. Extra attributes go just
// before Mnemonic and must end with a space, as in "On_Change='Y' ".
QByteArray Row(const char* cobId, const char* timeAttribute, const char* extra = "") {
    return QByteArray("<row COB-ID='") + cobId +
           "' Dimension='1' Address_B1='0' Address_B2='' Address_B3='' Address_B4='' Address_B5='' "
           "Address_B6='' Address_B7='' Address_B8='' " +
           timeAttribute + "='0' " + extra + "Mnemonic=''/>";
}

struct Pdo_Cli_Case {
    const char* name;
    QByteArray content;
    int exitCode;
    const char* out;
    const char* err; // whole standard error
};

// No fixture state: each test makes its own temporary home.
class Check_PDO : public ::testing::TestWithParam<Pdo_Cli_Case> {};

} // namespace

TEST_P(Check_PDO, Gives_The_Editors_Verdict_And_Its_Warnings) {
    const Pdo_Cli_Case& c = GetParam();
    QTemporaryDir home;
    const QString project = home.filePath(QStringLiteral("PROJECTS/P"));
    ASSERT_TRUE(QDir().mkpath(project));
    Write_All(project + QStringLiteral("/PDO_CANopen.xml"), c.content);
    // The project holds only PDO_CANopen.xml. KT307 also has the two SDO files, and they are
    // reported as unchecked whatever the project contains.
    const auto r = Run_Program(QStringLiteral("quillon-cli"),
                               {QStringLiteral("--home"), home.path(), QStringLiteral("--variant"),
                                QStringLiteral("KT307"), QStringLiteral("check"), project});
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
    EXPECT_EQ(r.out.toStdString(), c.out);
    // The SDO files have no check yet and are named every time.
    const QByteArray unchecked =
        "warning: SDO_Client_CANopen.xml: not yet supported for KT307: the file is not "
        "checked\nwarning: SDO_Server_CANopen.xml: not yet supported for KT307: the file "
        "is not checked\n";
    // The whole of standard error is compared. The case's own warnings come first, then the two
    // SDO lines, so a change in that order fails the test.
    EXPECT_EQ(r.err.toStdString(), (QByteArray(c.err) + unchecked).toStdString());
}

// timeout puts 65536, one past 65535, in row 1, and the Transmit_PDO element is empty.
// reserved_and_shared gives the receive row "0x701" and the transmit row "1793". Both are the same
// number (7 × 256 + 1), so the COB-IDs are compared by value whatever their notation. That case
// yields two heartbeat warnings and one sharing warning, yet exits with 0 and prints nothing on
// standard output.
INSTANTIATE_TEST_SUITE_P(
    Cases, Check_PDO,
    ::testing::Values(
        Pdo_Cli_Case{"passes",
                     "<PDO_CANopen><Receive_PDO>" + Row("0x181", "TimeOut") + "</Receive_PDO><Transmit_PDO>" +
                         Row("0x201", "Send_Time", "On_Change='Y' ") + "</Transmit_PDO></PDO_CANopen>",
                     0, "", ""},
        Pdo_Cli_Case{"timeout",
                     "<PDO_CANopen><Receive_PDO>" +
                         QByteArray(Row("1", "TimeOut")).replace("TimeOut='0'", "TimeOut='65536'") +
                         "</Receive_PDO><Transmit_PDO/></PDO_CANopen>",
                     1, "PDO_CANopen.xml: Error row 1!! [Receive PDO] TimeOut must be between 0 and 65535\n",
                     ""},
        Pdo_Cli_Case{"no_transmit_section", "<PDO_CANopen><Receive_PDO/></PDO_CANopen>", 1,
                     "PDO_CANopen.xml, \"Transmit_PDO\": the element is missing\n", ""},
        Pdo_Cli_Case{"reserved_and_shared",
                     "<PDO_CANopen><Receive_PDO>" + Row("0x701", "TimeOut") + "</Receive_PDO><Transmit_PDO>" +
                         Row("1793", "Send_Time", "On_Change='N' ") + "</Transmit_PDO></PDO_CANopen>",
                     0, "",
                     "warning: PDO_CANopen.xml: Receive PDO row 1: COB-ID 0x701 is the CANopen heartbeat "
                     "identifier; the PDO may disturb that service\n"
                     "warning: PDO_CANopen.xml: Transmit PDO row 1: COB-ID 1793 is the CANopen heartbeat "
                     "identifier; the PDO may disturb that service\n"
                     "warning: PDO_CANopen.xml: Transmit PDO row 1: COB-ID 1793 is used by Receive PDO row 1 "
                     "too\n"}),
    [](const ::testing::TestParamInfo<Pdo_Cli_Case>& info) { return std::string(info.param.name); });
