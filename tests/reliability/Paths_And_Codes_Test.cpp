// Paths and names from the command line and the files, builds that meet in one folder, what
// `check` refuses, and the exit codes of every command.
#include "image/core/Device_Image.h"
#include "lang/core/Text_Table.h"
#include "shell/core/File_Lock.h"
#include "shell/core/Program.h"
#include "shell/core/Project_Store.h"
#include "support/TestUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;

namespace {

// Every CLI run gets its own home and a 60 second limit.
Run_Result Cli(const QString& home, const QStringList& args) {
    return Run_Program(QStringLiteral("quillon-cli"), QStringList{QStringLiteral("--home"), home} + args,
                       60000);
}

// A project folder with one ParGen.xml value set.
QString Project_With(const QTemporaryDir& home, const QString& name, const QByteArray& parGen) {
    // An empty `parGen` writes no ParGen.xml, which leaves a project with only its bin folder. The
    // Exit_Codes "Good" setup relies on this.
    const QString dir = home.filePath(QStringLiteral("PROJECTS/") + name);
    QDir().mkpath(dir + QStringLiteral("/bin"));
    if (!parGen.isEmpty()) Write_All(dir + QStringLiteral("/ParGen.xml"), parGen);
    return dir;
}

// ---- Program folders, --home, language names ----

TEST(Paths, Commands_That_Only_Read_Create_No_Program_Folders) {
    // The home "fresh" does not exist beforehand. `check` of an empty project exits 0, `inspect`
    // of a missing file exits 1 and `texts` exits 0, and none of these creates the home. Only
    // `new` creates it, with its MASTER folder.
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("fresh"));
    const QString project = dir.filePath(QStringLiteral("P"));
    QDir().mkpath(project);
    EXPECT_EQ(Cli(home, {QStringLiteral("check"), project}).exitCode, 0);
    EXPECT_EQ(Cli(home, {QStringLiteral("inspect"), dir.filePath(QStringLiteral("none.bin"))}).exitCode, 1);
    EXPECT_EQ(Cli(home, {QStringLiteral("texts")}).exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(home)) << "check, inspect and texts leave the disk as it is";
    EXPECT_EQ(Cli(home, {QStringLiteral("new"), QStringLiteral("X")}).exitCode, 0);
    EXPECT_TRUE(QFileInfo(home + QStringLiteral("/MASTER")).isDir());
}

// An empty --home value is a usage error (code 2) and has to say why.
TEST(Paths, An_Empty_Home_Is_A_Usage_Error) {
    const Run_Result r = Run_Program(QStringLiteral("quillon-cli"),
                                     {QStringLiteral("--home"), QString(), QStringLiteral("texts")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_FALSE(r.err.isEmpty());
}

struct Language_Case {
    const char* name;     // as given with --language
    const char* fileName; // file created (in LANGUAGE unless it starts with "../")
    bool applied;
};

class Language_Names : public ::testing::TestWithParam<Language_Case> {};

// The file sets STR0 to "Loaded". `texts` prints the table from STR0, so its first line shows
// whether the file named by --language was loaded. A name with "../" places the file beside
// LANGUAGE instead of inside it.
TEST_P(Language_Names, Only_Files_Of_The_Language_Folder_Are_Loaded) {
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("LANGUAGE/sub"));
    Write_All(home.filePath(QStringLiteral("LANGUAGE/") + QString::fromUtf8(GetParam().fileName)),
              "STR0 = Loaded\n");
    const Run_Result r = Cli(home.path(), {QStringLiteral("texts"), QStringLiteral("--language"),
                                           QString::fromUtf8(GetParam().name)});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.startsWith("STR0 = Loaded\n"), GetParam().applied) << r.out.left(40).toStdString();
}

// The exact name loads with either case of extension, and a name in another case does not. Names
// that hold "/" or are or start with ".." load nothing, even though the matching file exists.
INSTANTIATE_TEST_SUITE_P(Cases, Language_Names,
                         ::testing::Values(Language_Case{"Deutsch", "Deutsch.lng", true},
                                           Language_Case{"Deutsch", "Deutsch.LNG", true},
                                           Language_Case{"Deutsch", "deutsch.lng", false},
                                           Language_Case{"../Evil", "../Evil.lng", false},
                                           Language_Case{"sub/Evil", "sub/Evil.lng", false},
                                           Language_Case{"..", "..lng", false}),
                         [](const auto& info) {
                             // The index is added so that each generated name differs, even where
                             // two cases share a file name shape.
                             return Case_Name(info.param.fileName) + "_" + std::to_string(info.index);
                         });

// Evil.lng sits one level above LANGUAGE, where "../Evil" would lead. `texts` must still start
// with the default STR0 text "Begin".
TEST(Paths, A_Language_Name_With_A_Path_In_The_Settings_Is_Not_Followed) {
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("LANGUAGE"));
    Write_All(home.filePath(QStringLiteral("Evil.lng")), "STR0 = Evil\n");
    Write_All(home.filePath(QStringLiteral("Quillon.xml")),
              "<Conf_Settings><lastlang><language>../Evil</language></lastlang></Conf_Settings>");
    const Run_Result r = Cli(home.path(), {QStringLiteral("texts")});
    EXPECT_TRUE(r.out.startsWith("STR0 = Begin\n"));
}

// Apply_Line accepts only decimal digits after STR. It returns false for the 0x, $ and + forms and
// stores STR16 at index 16.
TEST(Paths, Language_File_Indexes_Are_Decimal_Only) {
    TText_Table t;
    EXPECT_FALSE(t.Apply_Line(QStringLiteral("STR0x10 = hex")));
    EXPECT_FALSE(t.Apply_Line(QStringLiteral("STR$10 = hex")));
    EXPECT_FALSE(t.Apply_Line(QStringLiteral("STR+10 = sign")));
    EXPECT_TRUE(t.Apply_Line(QStringLiteral("STR16 = decimal")));
    EXPECT_EQ(t.Text(16), QStringLiteral("decimal"));
}

// ---- Project names ----

struct Name_Case {
    const char* name;
    int error;
};
class Project_Names : public ::testing::TestWithParam<Name_Case> {};

// With a folder "Plant" present, Create_Project must return the error index and set the message to
// that same text. Afterwards only "Plant" may exist, so a refused name creates nothing.
TEST_P(Project_Names, Are_Refused_With_Their_Message) {
    Lang_Texts().Load_Default_Texts();
    QTemporaryDir home;
    TProgram program;
    program.Set_Program_Folder(home.path());
    QDir(program.Dir_Projects).mkdir(QStringLiteral("Plant"));
    QString message;
    EXPECT_EQ(Create_Project(program, QString::fromUtf8(GetParam().name), &message), GetParam().error);
    EXPECT_EQ(message, T(GetParam().error));
    EXPECT_EQ(QDir(program.Dir_Projects).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"Plant"});
}

// The first four names carry bytes the name check refuses as not valid. "plant" and "PLANT" differ
// from the existing "Plant" only in case and are refused as existing, so names are compared
// without regard to case.
INSTANTIATE_TEST_SUITE_P(Cases, Project_Names,
                         ::testing::Values(Name_Case{"del\x7f", Txt_Name_Not_Valid},
                                           Name_Case{"c1\xc2\x85", Txt_Name_Not_Valid},
                                           Name_Case{"txt\xe2\x80\xaegpj", Txt_Name_Not_Valid},
                                           Name_Case{"iso\xe2\x81\xa6x", Txt_Name_Not_Valid},
                                           Name_Case{"plant", Txt_Name_Exists},
                                           Name_Case{"PLANT", Txt_Name_Exists}));

// Search_Open_Conf prefers an exact match: "alpha" gives 1 although "Alpha" comes first. Without
// an exact match it takes the first match in any case, so "ALPHA" gives 0.
TEST(Project_Store, The_Exact_Name_Is_Preselected_Before_One_In_Another_Case) {
    const QStringList list{QStringLiteral("Alpha"), QStringLiteral("alpha")};
    EXPECT_EQ(Search_Open_Conf(list, QStringLiteral("alpha")), 1);
    EXPECT_EQ(Search_Open_Conf(list, QStringLiteral("Alpha")), 0);
    EXPECT_EQ(Search_Open_Conf(list, QStringLiteral("ALPHA")), 0);
}

// A program folder where no project can be made says why, not that the name is wrong.
TEST(Project_Store, A_Folder_That_Cannot_Be_Made_Gives_The_Real_Cause) {
    // PROJECTS is a file, so no project folder can be made. The CLI must exit 2 and report that it
    // cannot be created, not that the name is invalid.
    QTemporaryDir home;
    Write_All(home.filePath(QStringLiteral("PROJECTS")), "a file where the folder belongs");
    const Run_Result r = Cli(home.path(), {QStringLiteral("new"), QStringLiteral("Plant")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_FALSE(r.err.contains("Name project is not valid")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("cannot be created")) << r.err.toStdString();
}

// ---- What check refuses is neither built nor sent ----

const QByteArray Bad_IP = "<Par_Gen><OPC_UA_Client_IP1>999</OPC_UA_Client_IP1></Par_Gen>";

TEST(Check_First, Build_And_Update_Refuse_What_Check_Refuses) {
    QTemporaryDir home;
    const QString project = Project_With(home, QStringLiteral("P"), Bad_IP);
    const Run_Result check = Cli(home.path(), {QStringLiteral("check"), project});
    ASSERT_EQ(check.exitCode, 1);
    const QByteArray why = check.out.trimmed();
    ASSERT_TRUE(why.startsWith("ParGen.xml: ")) << why.toStdString();

    const Run_Result build = Cli(home.path(), {QStringLiteral("build"), project});
    EXPECT_EQ(build.exitCode, 1);
    EXPECT_TRUE(build.err.contains(why)) << build.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(project + QStringLiteral("/bin/bank1.bin")));

    const Run_Result update = Cli(home.path(), {QStringLiteral("update"), project, QStringLiteral("--ip"),
                                                QStringLiteral("127.0.0.1")});
    EXPECT_EQ(update.exitCode, 1);
    EXPECT_TRUE(update.err.contains(why)) << update.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("Ethernet_Update.xml"))));

    // Experts compile anyway: 999 reaches the image as its low byte, 231.
    const Run_Result plain =
        Cli(home.path(), {QStringLiteral("build"), project, QStringLiteral("--no-check")});
    EXPECT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    TImage_Banks banks;
    QString error;
    // Compile_Device_Image builds the banks in memory, so the file from the --no-check build can
    // be compared byte for byte.
    ASSERT_TRUE(Compile_Device_Image(project, banks, error));
    EXPECT_EQ(Read_All(project + QStringLiteral("/bin/bank1.bin")), banks.bank1);
    // 999 is 3 × 256 + 231, so the value appears as the byte 0xE7. Either the four-byte form or
    // the lone byte is accepted.
    EXPECT_TRUE(banks.bank1.contains(QByteArray("\xE7\x00\x00\x00", 4)) || banks.bank1.contains('\xE7'));
}

// A project with no ParGen.xml, an unterminated OPC_UA_Client.xml and a MQTT_Set_Topic.xml holding
// only an empty root. `check` must exit 1 and name both files, so it reads past the first file it
// refuses.
TEST(Check_First, Check_Reads_Every_Project_File_Of_The_Variant) {
    QTemporaryDir home;
    const QString project = Project_With(home, QStringLiteral("P"), {});
    Write_All(project + QStringLiteral("/OPC_UA_Client.xml"), "<OPC_UA_Client><Server>");
    Write_All(project + QStringLiteral("/MQTT_Set_Topic.xml"), "<MQTT_Set_Topic/>");
    const Run_Result r = Cli(home.path(), {QStringLiteral("check"), project});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains("OPC_UA_Client.xml")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("MQTT_Set_Topic.xml")) << r.out.toStdString();
}

// ---- Builds into one folder ----

// A build waits while another holds the output folder: the three files change as one step.
TEST(Build_Folder, A_Build_Waits_While_Another_Holds_The_Folder) {
    // The lock on `out` is taken first, and the build runs as a separate process. It must not
    // finish within 1.5 seconds or write bank1.bin. Resetting the unique_ptr releases the lock
    // mid-test, and the build then ends with 0 and a 2048-byte bank1.bin.
    QTemporaryDir home;
    const QString project = Project_With(home, QStringLiteral("P"), {});
    const QString out = home.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    auto other = std::make_unique<TFile_Lock>(out);
    ASSERT_TRUE(other->Try_Lock());
    QProcess build;
    build.start(Built_Program(QStringLiteral("quillon-cli")),
                {QStringLiteral("--home"), home.path(), QStringLiteral("build"), project,
                 QStringLiteral("--out"), out});
    ASSERT_TRUE(build.waitForStarted());
    EXPECT_FALSE(build.waitForFinished(1500)) << "the build went on while the folder was held";
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/bank1.bin")));
    other.reset();
    ASSERT_TRUE(build.waitForFinished(30000));
    EXPECT_EQ(build.exitCode(), 0);
    EXPECT_EQ(QFileInfo(out + QStringLiteral("/bank1.bin")).size(), 2048);
}

// Two builds of different projects into one folder, many times: the folder always holds the
// three banks of one of them.
TEST(Build_Folder, Parallel_Builds_Never_Leave_A_Mixed_Set) {
    // Project B differs by its device name and two copied project files, and the test asserts that
    // this makes bank2 differ. Two builds into one folder run at once for 30 rounds. After each
    // round all three banks must equal A's set or B's set.
    QTemporaryDir home;
    const QString a = Project_With(home, QStringLiteral("A"), {});
    const QString b = Project_With(home, QStringLiteral("B"),
                                   "<Par_Gen><Eth_Conn_Device_Name>Other</Eth_Conn_Device_Name></Par_Gen>");
    Write_All(b + QStringLiteral("/MQTT_Set_Topic.xml"),
              Read_All(QStringLiteral(QUILLON_TEST_DATA "/update/project/MQTT_Set_Topic.xml")));
    Write_All(b + QStringLiteral("/OPC_UA_Client.xml"),
              Read_All(QStringLiteral(QUILLON_TEST_DATA "/update/project/OPC_UA_Client.xml")));
    TImage_Banks banksA;
    TImage_Banks banksB;
    QString error;
    ASSERT_TRUE(Compile_Device_Image(a, banksA, error) && Compile_Device_Image(b, banksB, error));
    ASSERT_NE(banksA.bank2, banksB.bank2);
    const QString out = home.filePath(QStringLiteral("out"));
    for (int round = 0; round < 30; ++round) {
        QProcess first;
        QProcess second;
        const QStringList common{QStringLiteral("--home"), home.path(), QStringLiteral("build")};
        first.start(Built_Program(QStringLiteral("quillon-cli")),
                    common + QStringList{a, QStringLiteral("--out"), out});
        second.start(Built_Program(QStringLiteral("quillon-cli")),
                     common + QStringList{b, QStringLiteral("--out"), out});
        ASSERT_TRUE(first.waitForFinished(30000) && second.waitForFinished(30000));
        // OR-ing the two exit codes gives 0 only when both builds succeed.
        ASSERT_EQ(first.exitCode() | second.exitCode(), 0);
        const TImage_Banks now{Read_All(out + QStringLiteral("/bank1.bin")),
                               Read_All(out + QStringLiteral("/bank2.bin")),
                               Read_All(out + QStringLiteral("/bank3.bin"))};
        const bool isA = now.bank1 == banksA.bank1 && now.bank2 == banksA.bank2 && now.bank3 == banksA.bank3;
        const bool isB = now.bank1 == banksB.bank1 && now.bank2 == banksB.bank2 && now.bank3 == banksB.bank3;
        ASSERT_TRUE(isA || isB) << "round " << round << ": a mixed set";
    }
}

// ---- Exit codes: 1 refused or invalid input, 2 usage or input/output error ----

enum class Setup { None, Missing_Folder, Malformed_ParGen, Good };
struct Code_Case {
    const char* name;
    Setup setup;
    QStringList args; // "@" stands for the project folder
    int code;
};

class Exit_Codes : public ::testing::TestWithParam<Code_Case> {};

// The path PROJECTS/P is used whether or not it was created, so Missing_Folder and None leave it
// absent. Each "@" argument is replaced by it. Any non-zero exit must print something on one of
// the streams.
TEST_P(Exit_Codes, Follow_The_Rule) {
    QTemporaryDir home;
    QString project = home.filePath(QStringLiteral("PROJECTS/P"));
    if (GetParam().setup == Setup::Malformed_ParGen) Project_With(home, QStringLiteral("P"), "<Par_Gen>");
    if (GetParam().setup == Setup::Good) Project_With(home, QStringLiteral("P"), {});
    QStringList args = GetParam().args;
    for (QString& a : args)
        if (a == QStringLiteral("@")) a = project;
    const Run_Result r = Cli(home.path(), args);
    EXPECT_EQ(r.exitCode, GetParam().code) << GetParam().name << "\n"
                                           << r.out.toStdString() << r.err.toStdString();
    if (r.exitCode != 0) {
        EXPECT_FALSE(r.err.isEmpty() && r.out.isEmpty()) << GetParam().name;
    }
}

// Code 1 means the input was refused or invalid, and code 2 means a usage or input/output error.
// --no-check does not let a malformed ParGen.xml through, and `update` without --ip is a usage
// error.
INSTANTIATE_TEST_SUITE_P(
    Table, Exit_Codes,
    ::testing::Values(
        Code_Case{"check missing folder", Setup::Missing_Folder, {"check", "@"}, 1},
        Code_Case{"build missing folder", Setup::Missing_Folder, {"build", "@"}, 1},
        Code_Case{"update missing folder", Setup::Missing_Folder, {"update", "@", "--ip", "127.0.0.1"}, 1},
        Code_Case{"check malformed", Setup::Malformed_ParGen, {"check", "@"}, 1},
        Code_Case{"build malformed", Setup::Malformed_ParGen, {"build", "@"}, 1},
        Code_Case{"build malformed no check", Setup::Malformed_ParGen, {"build", "@", "--no-check"}, 1},
        Code_Case{"update malformed", Setup::Malformed_ParGen, {"update", "@", "--ip", "127.0.0.1"}, 1},
        Code_Case{"inspect missing file", Setup::None, {"inspect", "/nonexistent/bank1.bin"}, 1},
        Code_Case{"new taken", Setup::Good, {"new", "P"}, 1},
        Code_Case{"check good", Setup::Good, {"check", "@"}, 0},
        Code_Case{"build good", Setup::Good, {"build", "@"}, 0},
        Code_Case{"check usage", Setup::None, {"check"}, 2},
        Code_Case{"build usage", Setup::None, {"build"}, 2},
        Code_Case{"update usage", Setup::Good, {"update", "@"}, 2},
        Code_Case{"update bad option", Setup::Good, {"update", "@", "--ip", "127.0.0.1", "--option", "7"}, 2},
        Code_Case{"inspect usage", Setup::None, {"inspect"}, 2},
        Code_Case{"new usage", Setup::None, {"new"}, 2},
        Code_Case{"texts usage", Setup::None, {"texts", "--bogus"}, 2},
        Code_Case{"unknown command", Setup::None, {"frobnicate"}, 2}),
    [](const auto& info) { return Case_Name(info.param.name); });

} // namespace
