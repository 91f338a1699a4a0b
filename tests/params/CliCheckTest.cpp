// quillon-cli check: the editors' checks over a project folder.
#include "support/TestUtil.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace quillon {
namespace {

// Each test gets an empty temporary home that holds PROJECTS/P. The program runs with --home
// pointing there, then "check", then the test's arguments.
class CliCheck : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir().mkpath(project()));
    }
    QString project() const { return home.filePath(QStringLiteral("PROJECTS/P")); }
    test::Run_Result Check(const QStringList& args) {
        return test::Run_Program(QStringLiteral("quillon-cli"),
                                 QStringList{QStringLiteral("--home"), home.path(), QStringLiteral("check")} +
                                     args);
    }
    QTemporaryDir home;
};

TEST_F(CliCheck, ProjectWithoutFilesPasses) {
    const auto r = Check({project()});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.isEmpty());
}

// The file holds two faults: the DNS byte 999, with DNS enabled, and the poll time "x". Only one
// line is printed, the DNS message, since the check stops at the first failure.
TEST_F(CliCheck, FailingFileGivesOneLineWithItsMessage) {
    test::Write_All(project() + QStringLiteral("/ParGen.xml"),
                    "<Par_Gen><Eth_Conn_Enable_DNS>1</Eth_Conn_Enable_DNS><Eth_Conn_Primary_DNS2>999"
                    "</Eth_Conn_Primary_DNS2><NTP_Poll_Time>x</NTP_Poll_Time></Par_Gen>");
    const auto r = Check({project()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, QByteArray("ParGen.xml: Error Primary DNS!! DNS 2 must be between 0 and 255\n"));
}

TEST_F(CliCheck, PassingFilePasses) {
    test::Write_All(project() + QStringLiteral("/ParGen.xml"),
                    "<Par_Gen><NTP_Poll_Time>0</NTP_Poll_Time></Par_Gen>");
    const auto r = Check({project()});
    // On failure, the printed output shows what the program reported.
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
}

// A file that is no usable document is invalid input like a value that fails its check.
TEST_F(CliCheck, MalformedFileIsRefusedWithTheReason) {
    test::Write_All(project() + QStringLiteral("/ParGen.xml"), "<Par_Gen>");
    // The truncated document is refused with exit code 1, like a failing value. Its reason goes to
    // standard output after the file name, and nothing goes to standard error.
    const auto r = Check({project()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.startsWith("ParGen.xml: ")) << r.out.toStdString();
    EXPECT_TRUE(r.err.isEmpty());
}

TEST_F(CliCheck, FolderAndArgumentsAreChecked) {
    // A folder that does not exist gives 1. Passing no folder, or two folders, is a usage fault
    // and gives 2.
    EXPECT_EQ(Check({home.filePath(QStringLiteral("nothing"))}).exitCode, 1);
    EXPECT_EQ(Check({}).exitCode, 2);
    EXPECT_EQ(Check({project(), project()}).exitCode, 2);
}

} // namespace
} // namespace quillon
