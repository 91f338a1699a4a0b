/*
 * Runs quillon-cli in a fresh temporary home for each test and checks its texts, new and usage
 * paths by exit code, output and the directories it leaves behind. texts prints every index of the
 * text table as "STRn = text", taking what the chosen language file sets and built-in texts for
 * the rest, and that output fed back through TText_Table gives the same texts as loading the file
 * itself. new creates PROJECTS/<name>/bin, refuses empty, taken, colon-bearing and parent-relative
 * names with the dialog's messages, and creates a home that does not exist yet. Calls the program
 * cannot parse exit with 2.
 */
#include "lang/core/Text_Table.h"
#include "support/TestUtil.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;

TEST(Cli_Texts, PrintsEveryIndexAndReloadsExactly) {
    QTemporaryDir home;
    QDir(home.path()).mkdir(QStringLiteral("LANGUAGE"));
    // The file sets only STR0 and STR13. The bytes around "Opzioni" have to come back unchanged in
    // the printed line.
    Write_All(home.filePath(QStringLiteral("LANGUAGE/Italiano.lng")),
              "STR0 = Inizio\nSTR13 = \xC2\xB6 Opzioni \xC2\xB6\n");
    const auto r = Run_Program(QStringLiteral("quillon-cli"),
                               {QStringLiteral("--home"), home.path(), QStringLiteral("texts"),
                                QStringLiteral("--language"), QStringLiteral("Italiano")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QList<QByteArray> lines = r.out.split('\n');
    // split gives 3600 text lines plus one empty piece after the final newline.
    ASSERT_EQ(lines.size(), 3601); // 3600 lines and the final newline
    EXPECT_EQ(lines[0], QByteArray("STR0 = Inizio"));
    EXPECT_EQ(lines[13], QByteArray("STR13 = \xC2\xB6 Opzioni \xC2\xB6"));
    // STR9 is not in the Italian file, so its built-in text is printed instead.
    EXPECT_EQ(lines[9], QByteArray("STR9 = \xC2\xB6None Configuration Opened \xC2\xB6"));
    EXPECT_EQ(lines[1959], QByteArray("STR1959 = \xC2\xB6 \xC2\xB6")); // a filler
    EXPECT_EQ(lines[3599].left(10), QByteArray("STR3599 = "));

    TText_Table expected;
    expected.Load_Language_File(home.filePath(QStringLiteral("LANGUAGE/Italiano.lng")));
    TText_Table reloaded;
    // Every text is first set to "junk", so any index that Apply_Language_Bytes fails to set from
    // the output shows up in the loop below.
    for (int i = 0; i < reloaded.Lang_Text_Count(); ++i) reloaded.Set_Text(i, QStringLiteral("junk"));
    reloaded.Apply_Language_Bytes(r.out);
    // ASSERT stops at the first index that differs and names it through the streamed i.
    for (int i = 0; i < 3600; ++i) ASSERT_EQ(reloaded.Text(i), expected.Text(i)) << i;
}

TEST(Cli_Texts, MissingLanguageFallsBackToEnglish) {
    QTemporaryDir home;
    const auto r = Run_Program(QStringLiteral("quillon-cli"),
                               {QStringLiteral("--home"), home.path(), QStringLiteral("texts"),
                                QStringLiteral("--language"), QStringLiteral("Klingon")});
    ASSERT_EQ(r.exitCode, 0);
    // An unknown language name still exits with 0 and prints the built-in table, starting with
    // "STR0 = Begin".
    EXPECT_TRUE(r.out.startsWith("STR0 = Begin\n"));
}

namespace {
struct New_Case {
    const char* name;
    int exitCode;
    const char* err;
};
} // namespace

class Cli_New : public ::testing::TestWithParam<New_Case> {};

TEST_P(Cli_New, FollowsTheDialogRules) {
    QTemporaryDir home;
    // Makes the "Taken" case hit a directory that already exists.
    QDir().mkpath(home.filePath(QStringLiteral("PROJECTS/Taken")));
    const auto r = Run_Program(
        QStringLiteral("quillon-cli"),
        {QStringLiteral("--home"), home.path(), QStringLiteral("new"), QString::fromUtf8(GetParam().name)});
    EXPECT_EQ(r.exitCode, GetParam().exitCode) << GetParam().name;
    // Standard error is trimmed before the comparison, so only the message text counts, not the
    // line end.
    EXPECT_EQ(QString::fromUtf8(r.err).trimmed(), QString::fromUtf8(GetParam().err));
    if (GetParam().exitCode == 0) {
        EXPECT_TRUE(
            QDir(home.filePath(QStringLiteral("PROJECTS/%1/bin").arg(QString::fromUtf8(GetParam().name))))
                .exists());
    }
    // Checked for every case: "../outside" must not create a directory next to PROJECTS inside the
    // home.
    EXPECT_FALSE(QDir(home.filePath(QStringLiteral("outside"))).exists());
}

INSTANTIATE_TEST_SUITE_P(
    Names, Cli_New,
    ::testing::Values(New_Case{"Plant", 0, ""}, New_Case{"", 1, "Error! Name Project is not valid"},
                      New_Case{"Taken", 1,
                               "Error! Name project is not valid because directory already exists"},
                      New_Case{"a:b", 1, "Error! Name project is not valid"},
                      New_Case{"../outside", 1, "Error! Name project is not valid"}));

TEST(Cli_New, HomeThatDoesNotExistYetIsCreated) {
    QTemporaryDir dir;
    // The path is two levels under a directory that exists, so new has to create both levels as
    // well as PROJECTS/Demo/bin.
    const QString home = dir.filePath(QStringLiteral("fresh/home"));
    const auto r =
        Run_Program(QStringLiteral("quillon-cli"),
                    {QStringLiteral("--home"), home, QStringLiteral("new"), QStringLiteral("Demo")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QDir(home + QStringLiteral("/PROJECTS/Demo/bin")).exists());
}

// Exit code 2 covers no arguments, an unknown subcommand, new without a name, --home without a
// path and an unknown texts option.
TEST(Cli_Usage, BadCallsExitWithTwo) {
    EXPECT_EQ(Run_Program(QStringLiteral("quillon-cli"), {}).exitCode, 2);
    EXPECT_EQ(Run_Program(QStringLiteral("quillon-cli"), {QStringLiteral("frobnicate")}).exitCode, 2);
    EXPECT_EQ(Run_Program(QStringLiteral("quillon-cli"), {QStringLiteral("new")}).exitCode, 2);
    EXPECT_EQ(Run_Program(QStringLiteral("quillon-cli"), {QStringLiteral("--home")}).exitCode, 2);
    EXPECT_EQ(Run_Program(QStringLiteral("quillon-cli"), {QStringLiteral("texts"), QStringLiteral("--bogus")})
                  .exitCode,
              2);
}
