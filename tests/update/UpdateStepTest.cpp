/*
 * Tests Execute_Update. It checks the device address through an echo client, writes the parameter
 * file into the program folder, stores the request in TProgram and starts the updater through a
 * program starter. The result becomes a TUpdate_Outcome with a kind, a text number and a detail.
 * The scripted echo client and starter stand in for the device and the process, and record what
 * they were asked. The checks show the order of steps: a failed check writes and stores nothing,
 * the file is written before the updater is looked for, and nothing starts after a failed write.
 */
#include "Update_Test_Util.h"
#include "lang/core/Text_Table.h"
#include "shell/core/Program.h"
#include "support/Scripted_Echo_Client.h"
#include "support/TestUtil.h"
#include "update/core/Update_Step.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::test;
using Answer = Scripted_Echo_Client::Answer;
using Kind = TUpdate_Outcome::TKind;

namespace {

class Update_Step_Fixture : public ::testing::Test {
protected:
    QTemporaryDir home;
    TProgram program;
    Scripted_Echo_Client echo;
    Scripted_Starter starter;
    TUpdate_Step_Hooks hooks;

    void SetUp() override {
        Lang_Texts().Load_Default_Texts();
        program.Set_Program_Folder(home.path());
        program.Device_IP_Address = QStringLiteral("192.168.2.205");
        program.Update_Option = 0;
        program.Update_Read_Back = true;
        echo.after = Answer::Reply;
        starter.result = Finished(0, "update completed: 4 operation(s)\n");
    }
    // Differs from the stored values in every field the step saves, so the tests can tell whether
    // it was saved.
    TUpdate_Request Request() const {
        TUpdate_Request r;
        r.ipAddress = QStringLiteral("127.0.0.1");
        r.option = Option_Configuration;
        r.readBack = false;
        r.dirMaster = program.Dir_Master;
        r.dirProject = home.filePath(QStringLiteral("PROJECTS/P"));
        return r;
    }
    // The parameter file lives in the program folder, not in the project.
    QString Parameter_File() const { return program.Dir_Program + QStringLiteral("/Ethernet_Update.xml"); }
};

} // namespace

TEST_F(Update_Step_Fixture, Success_Writes_The_File_Remembers_And_Starts_The_Updater) {
    const TUpdate_Outcome out = Execute_Update(program, Request(), echo, starter, hooks);
    EXPECT_EQ(out.kind, Kind::Succeeded);
    EXPECT_EQ(out.text, Txt_Update_Succeeded);
    EXPECT_EQ(Read_All(Parameter_File()), Compile_XML_Parameter_New_Boot(Request()));
    EXPECT_EQ(program.Device_IP_Address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(program.Update_Option, Option_Configuration);
    EXPECT_FALSE(program.Update_Read_Back);
    // Exactly one start: the updater, with the parameter file path as its only argument, tipo 0,
    // and the program folder as working folder.
    ASSERT_EQ(starter.calls.size(), 1);
    EXPECT_EQ(QFileInfo(starter.calls[0].program).fileName(), Updater_File_Name());
    EXPECT_EQ(starter.calls[0].parameter, QStringList{Parameter_File()}); // told which file to read
    EXPECT_EQ(starter.calls[0].tipo, 0);                                  // a normal window
    EXPECT_EQ(starter.calls[0].workDir, program.Dir_Program);
}

struct Silent_Case {
    Answer answer;
    Kind kind;
    int text;
};

// Echo answers that end the check: Silent gives Device_Not_Found with text 1036, and Refuse gives
// Address_Unusable with 1037. In both cases nothing is written, started or stored.
class Check_Failure_Test : public Update_Step_Fixture, public ::testing::WithParamInterface<Silent_Case> {};

TEST_P(Check_Failure_Test, Writes_Nothing_And_Remembers_Nothing) {
    echo.after = GetParam().answer;
    const TUpdate_Outcome out = Execute_Update(program, Request(), echo, starter, hooks);
    EXPECT_EQ(out.kind, GetParam().kind);
    EXPECT_EQ(out.text, GetParam().text);
    EXPECT_FALSE(QFileInfo::exists(Parameter_File()));
    EXPECT_TRUE(starter.calls.isEmpty());
    EXPECT_EQ(program.Device_IP_Address, QStringLiteral("192.168.2.205"));
    EXPECT_EQ(program.Update_Option, 0);
    EXPECT_TRUE(program.Update_Read_Back);
}

INSTANTIATE_TEST_SUITE_P(Checks, Check_Failure_Test,
                         ::testing::Values(Silent_Case{Answer::Silent, Kind::Device_Not_Found, 1036},
                                           Silent_Case{Answer::Refuse, Kind::Address_Unusable, 1037}));

TEST_F(Update_Step_Fixture, An_Unusable_Address_Is_Text_1037) {
    TUpdate_Request r = Request();
    // 192..2.205 does not parse, so it is refused with Address_Unusable before any echo is sent.
    r.ipAddress = QStringLiteral("192..2.205");
    const TUpdate_Outcome out = Execute_Update(program, r, echo, starter, hooks);
    EXPECT_EQ(out.kind, Kind::Address_Unusable);
    EXPECT_EQ(out.Message(), QStringLiteral("Error!!! Check the Ip Address"));
    EXPECT_TRUE(echo.sent.isEmpty());
}

// Each row gives the starter's result, the expected kind and text number, and a fragment that the
// detail must contain.
struct Updater_Case {
    const char* name;
    TStart_Result result;
    Kind kind;
    int text;
    const char* detail;
};

class Updater_Outcome_Test : public Update_Step_Fixture,
                             public ::testing::WithParamInterface<Updater_Case> {};

TEST_P(Updater_Outcome_Test, Is_Told_To_The_User) {
    starter.result = GetParam().result;
    const TUpdate_Outcome out = Execute_Update(program, Request(), echo, starter, hooks);
    EXPECT_EQ(out.kind, GetParam().kind) << GetParam().name;
    EXPECT_EQ(out.text, GetParam().text);
    // The message must begin with the wording of that text number.
    EXPECT_TRUE(out.Message().startsWith(T(GetParam().text)));
    EXPECT_TRUE(out.detail.contains(QString::fromLatin1(GetParam().detail))) << out.detail.toStdString();
    EXPECT_FALSE(out.Ok());
}

namespace {
// Started stays false, and only error is set.
TStart_Result Not_Started() {
    TStart_Result r;
    r.error = QStringLiteral("permission denied");
    return r;
}
// Started without finished, as when the wait ends before the program does.
TStart_Result Running() {
    TStart_Result r;
    r.started = true;
    return r;
}
// A finished run with exit code -1 that has crashed set.
TStart_Result Crashed() {
    TStart_Result r = Finished(-1);
    r.crashed = true;
    return r;
}
} // namespace

// Every failure shares text 3542; the detail is the updater's "update failed" line when it printed
// one, otherwise the exit code, otherwise the crash. A failed start gives 3544 with the start
// error, and a run still going gives 3543, where the empty fragment matches any detail.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, Updater_Outcome_Test,
    ::testing::Values(
        Updater_Case{"failed", Finished(1, "operation 1/3\nupdate failed: the device refused the area\n"),
                     Kind::Failed, 3542, "update failed: the device refused the area"},
        Updater_Case{"failed silently", Finished(5), Kind::Failed, 3542, "exit code 5"},
        Updater_Case{"crashed", Crashed(), Kind::Failed, 3542, "crashed"},
        Updater_Case{"not started", Not_Started(), Kind::Updater_Not_Started, 3544, "permission denied"},
        Updater_Case{"still running", Running(), Kind::Still_Running, 3543, ""}));

TEST_F(Update_Step_Fixture, A_Missing_Updater_Is_Reported) {
    QTemporaryDir empty;
    // The second place to look is an empty folder, and the program folder holds no updater either,
    // so the step reports Updater_Missing after the file is already written.
    hooks.updaterBeside = empty.path();
    const TUpdate_Outcome out = Execute_Update(program, Request(), echo, starter, hooks);
    EXPECT_EQ(out.kind, Kind::Updater_Missing);
    EXPECT_EQ(out.text, Txt_Updater_Not_Found);
    EXPECT_TRUE(starter.calls.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(Parameter_File())); // the file was written before
}

TEST_F(Update_Step_Fixture, The_Updater_In_The_Program_Folder_Comes_First) {
    const QString own = program.Dir_Program + QLatin1Char('/') + Updater_File_Name();
    Write_All(own, "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Find_Updater looks first in the given folder, then beside the built programs unless a second
    // folder is given; an empty result means neither holds the updater.
    EXPECT_EQ(Find_Updater(program.Dir_Program), QFileInfo(own).absoluteFilePath());
    QTemporaryDir empty;
    EXPECT_EQ(Find_Updater(empty.path()), QFileInfo(Built_Program(Updater_File_Name())).absoluteFilePath());
    EXPECT_TRUE(Find_Updater(empty.path(), empty.path()).isEmpty());
}

TEST_F(Update_Step_Fixture, An_Unwritable_Parameter_File_Stops_Before_The_Updater) {
    // A missing program folder makes the write fail, so the step stops with File_Failed and never
    // calls the starter.
    program.Dir_Program = home.filePath(QStringLiteral("no/such/folder"));
    const TUpdate_Outcome out = Execute_Update(program, Request(), echo, starter, hooks);
    EXPECT_EQ(out.kind, Kind::File_Failed);
    EXPECT_EQ(out.text, Txt_Parameter_File_Failed);
    EXPECT_TRUE(starter.calls.isEmpty());
}

TEST_F(Update_Step_Fixture, The_Command_Line_Starts_The_Updater_Hidden_And_Logs_Each_Step) {
    QStringList lines;
    // Only hooks.log differs from the success test, and with it the updater starts with tipo 1. At
    // least four lines are logged, the first about the device's answer.
    hooks.log = [&](const QString& l) { lines.append(l); };
    Execute_Update(program, Request(), echo, starter, hooks);
    ASSERT_EQ(starter.calls.size(), 1);
    EXPECT_EQ(starter.calls[0].tipo, 1);
    EXPECT_GE(lines.size(), 4);
    EXPECT_TRUE(lines.first().contains(QStringLiteral("answers")));
}
