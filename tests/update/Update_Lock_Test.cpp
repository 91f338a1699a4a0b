// Updates that meet: two at once from one program folder, an updater that outlives the wait
// for it, and the user stopping the updater from the command line.
#include "Update_Test_Util.h"
#include "image/core/Device_Image.h"
#include "lang/core/Text_Table.h"
#include "shell/core/File_Lock.h"
#include "shell/core/Program.h"
#include "support/Scripted_Echo_Client.h"
#include "support/TestUtil.h"
#include "update/core/Update_Step.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

using namespace quillon;
using namespace quillon::test;
using Kind = TUpdate_Outcome::TKind;

namespace {

const char* const Project_Files[] = {"ParGen.xml", "OPC_UA_Client.xml", "MQTT_Set_Topic.xml"};

QString Shell() {
    return QStringLiteral("/bin/sh");
}

// Waits up to `ms` for `condition`, serving events meanwhile.
template <typename F> bool Eventually(F condition, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return true;
}

// An executable shell script.
void Write_Script(const QString& path, const QByteArray& body) {
    Write_All(path, "#!/bin/sh\n" + body);
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

class Update_Lock : public ::testing::Test {
protected:
    QTemporaryDir home;

    QString Project(const QString& name) const { return home.filePath(QStringLiteral("PROJECTS/") + name); }
    QString Lock_Path() const { return home.filePath(Update_Lock_File_Name); }

    void New_Project(const QString& name, bool withFiles) {
        const Run_Result r =
            Run_Program(QStringLiteral("quillon-cli"),
                        {QStringLiteral("--home"), home.path(), QStringLiteral("new"), name});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        if (!withFiles) return;
        for (const char* file : Project_Files)
            Write_All(Project(name) + QLatin1Char('/') + QLatin1String(file),
                      Read_All(QStringLiteral(QUILLON_TEST_DATA "/update/project/") + QLatin1String(file)));
    }

    QStringList Update_Args(const QString& project, const QString& ip) const {
        return {QStringLiteral("--home"), home.path(), QStringLiteral("update"),   Project(project),
                QStringLiteral("--ip"),   ip,          QStringLiteral("--option"), QStringLiteral("2")};
    }
};

} // namespace

// Two command-line updates from one program folder to two devices: each device gets its own
// project's banks. They used to share one parameter file that each updater read whenever it
// started, so a device could get the other project or nothing while both reported success.
TEST_F(Update_Lock, Parallel_Updates_From_One_Program_Folder_Each_Configure_Their_Device) {
    New_Project(QStringLiteral("A"), true);
    New_Project(QStringLiteral("B"), false);
    TImage_Banks a;
    TImage_Banks b;
    QString error;
    ASSERT_TRUE(Compile_Device_Image(Project(QStringLiteral("A")), a, error)) << error.toStdString();
    ASSERT_TRUE(Compile_Device_Image(Project(QStringLiteral("B")), b, error)) << error.toStdString();
    ASSERT_NE(a.bank1, b.bank1);
    for (int round = 0; round < 8; ++round) {
        const QString storeA = home.filePath(QStringLiteral("storeA%1").arg(round));
        const QString storeB = home.filePath(QStringLiteral("storeB%1").arg(round));
        Sim_Process simA({}, storeA);
        Sim_Process simB({}, storeB);
        ASSERT_TRUE(simA.ok() && simB.ok());
        QProcess first;
        QProcess second;
        first.start(Built_Program(QStringLiteral("quillon-cli")),
                    Update_Args(QStringLiteral("A"), simA.address()));
        second.start(Built_Program(QStringLiteral("quillon-cli")),
                     Update_Args(QStringLiteral("B"), simB.address()));
        ASSERT_TRUE(first.waitForFinished(120000) && second.waitForFinished(120000));
        EXPECT_EQ(first.exitCode(), 0) << first.readAll().toStdString();
        EXPECT_EQ(second.exitCode(), 0) << second.readAll().toStdString();
        for (const auto& [store, banks] : {std::pair{storeA, &a}, std::pair{storeB, &b}}) {
            EXPECT_EQ(Read_All(store + QStringLiteral("/0x07000.bin")), banks->bank1) << round;
            EXPECT_EQ(Read_All(store + QStringLiteral("/0xA0000.bin")), banks->bank2) << round;
            EXPECT_EQ(Read_All(store + QStringLiteral("/0xC0000.bin")), banks->bank3) << round;
        }
    }
}

// The window does not wait for another update: it refuses, and writes nothing.
TEST_F(Update_Lock, A_Second_Update_From_The_Window_Is_Refused_While_One_Runs) {
    Lang_Texts().Load_Default_Texts();
    TProgram program;
    program.Set_Program_Folder(home.path());
    New_Project(QStringLiteral("A"), false);
    TFile_Lock other(Lock_Path());
    ASSERT_TRUE(other.Try_Lock());
    Scripted_Echo_Client echo;
    echo.after = Scripted_Echo_Client::Answer::Reply;
    Scripted_Starter starter;
    TUpdate_Request request;
    request.ipAddress = QStringLiteral("127.0.0.1");
    request.dirMaster = program.Dir_Master;
    request.dirProject = Project(QStringLiteral("A"));
    const TUpdate_Outcome out = Execute_Update(program, request, echo, starter);
    EXPECT_EQ(out.kind, Kind::Busy);
    EXPECT_EQ(out.Message(), T(Txt_Update_Lock_Busy));
    EXPECT_TRUE(starter.calls.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(home.filePath(Update_File_Name)));
}

// The command line waits for the update before it, says so, and then does its own.
TEST_F(Update_Lock, A_Second_Command_Line_Update_Waits_For_The_First) {
    New_Project(QStringLiteral("A"), true);
    Sim_Process sim({}, home.filePath(QStringLiteral("store")));
    ASSERT_TRUE(sim.ok());
    auto other = std::make_unique<TFile_Lock>(Lock_Path());
    ASSERT_TRUE(other->Try_Lock());
    QProcess cli;
    cli.start(Built_Program(QStringLiteral("quillon-cli")), Update_Args(QStringLiteral("A"), sim.address()));
    QByteArray out;
    ASSERT_TRUE(Eventually([&] {
        cli.waitForReadyRead(50);
        out += cli.readAllStandardOutput();
        return out.contains(T(Txt_Update_Lock_Waiting).toUtf8());
    })) << out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(home.filePath(Update_File_Name))); // nothing written while waiting
    other.reset();
    ASSERT_TRUE(cli.waitForFinished(120000));
    out += cli.readAllStandardOutput();
    EXPECT_EQ(cli.exitCode(), 0) << out.toStdString() << cli.readAllStandardError().toStdString();
    EXPECT_TRUE(out.contains("Update of the Device completed successfully"));
}

// The lock passes to the updater: it is held until the updater ends, also when the wait for
// it ended before.
TEST_F(Update_Lock, The_Updater_Holds_The_Lock_Until_It_Ends) {
    Lang_Texts().Load_Default_Texts();
    TProgram program;
    program.Set_Program_Folder(home.path());
    New_Project(QStringLiteral("A"), false);
    const QString marker = home.filePath(QStringLiteral("ended"));
    Write_Script(home.filePath(Updater_File_Name()), "sleep 2\ntouch '" + marker.toUtf8() + "'\n");
    struct Short_Wait : IProgram_Starter {
        TStart_Result Start(const QString& p, const QStringList& a, int tipo, const QString& dir) override {
            return Start_Program(p, a, tipo, dir, 100);
        }
    } starter;
    Scripted_Echo_Client echo;
    echo.after = Scripted_Echo_Client::Answer::Reply;
    TUpdate_Request request;
    request.ipAddress = QStringLiteral("127.0.0.1");
    request.dirMaster = program.Dir_Master;
    request.dirProject = Project(QStringLiteral("A"));
    const TUpdate_Outcome out = Execute_Update(program, request, echo, starter);
    ASSERT_EQ(out.kind, Kind::Still_Running);
    TFile_Lock probe(Lock_Path());
    EXPECT_FALSE(probe.Try_Lock());
    EXPECT_TRUE(probe.Busy());
    ASSERT_TRUE(Eventually([&] { return QFileInfo::exists(marker); }));
    EXPECT_TRUE(Eventually([&] { return probe.Try_Lock(); }));
}

// The end of the wait never ends the updater, not even when the program that waited ends:
// an updater cut off mid-transfer leaves a device with new firmware and no banks.
TEST(Start_Program_Wait, A_Program_Outlives_The_Wait_And_The_Program_That_Started_It) {
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("ended"));
    const Run_Result r = Run_Program(QStringLiteral("start_program_probe"),
                                     {QStringLiteral("200"), Shell(), QStringLiteral("-c"),
                                      QStringLiteral("sleep 1; touch '%1'").arg(marker)});
    EXPECT_EQ(r.out.trimmed(), QByteArray("still running"));
    EXPECT_TRUE(Eventually([&] { return QFileInfo::exists(marker); }, 10000));
}

// The command line waits as long as the updater runs and passes its lines on; Ctrl+C stops
// the updater cleanly and says so.
TEST_F(Update_Lock, Ctrl_C_Stops_The_Updater_Cleanly) {
    New_Project(QStringLiteral("A"), false);
    const QString stopped = home.filePath(QStringLiteral("stopped"));
    Write_Script(home.filePath(Updater_File_Name()),
                 "trap 'touch \"" + stopped.toUtf8() +
                     "\"; exit 1' TERM\necho \"progress 10% of $1\"\nwhile :; do sleep 0.1; done\n");
    QProcess cli;
    cli.start(Built_Program(QStringLiteral("quillon-cli")),
              Update_Args(QStringLiteral("A"), QStringLiteral("127.0.0.1")));
    QByteArray out;
    ASSERT_TRUE(Eventually([&] {
        cli.waitForReadyRead(50);
        out += cli.readAllStandardOutput();
        return out.contains("progress 10%");
    })) << out.toStdString();
    EXPECT_TRUE(out.contains(home.filePath(Update_File_Name).toUtf8())) << "told which file to read";
    ::kill(static_cast<pid_t>(cli.processId()), SIGINT);
    ASSERT_TRUE(cli.waitForFinished(20000));
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cli.exitCode(), 1);
    const QByteArray err = cli.readAllStandardError();
    EXPECT_TRUE(err.contains(T(Txt_Update_Cancelled).arg(QString()).trimmed().toUtf8())) << err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(stopped));
}

// A failed update says so once, on the error output.
TEST_F(Update_Lock, A_Failure_Is_Reported_Once) {
    New_Project(QStringLiteral("A"), false);
    Write_Script(home.filePath(Updater_File_Name()), "echo 'update failed: no answer'\nexit 1\n");
    const Run_Result r = Run_Program(QStringLiteral("quillon-cli"),
                                     Update_Args(QStringLiteral("A"), QStringLiteral("127.0.0.1")));
    EXPECT_EQ(r.exitCode, 1);
    const QByteArray failed = T(Txt_Update_Failed).trimmed().toUtf8();
    EXPECT_EQ((r.out + r.err).count(failed), 1) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(failed));
}
