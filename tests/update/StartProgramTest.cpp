#include "shell/core/Start_Program.h"
#include "shell/ui/Wait_Indicator.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quillon;

namespace {
const QString Shell = QStringLiteral("/bin/sh");
}

TEST(Start_Program, Reports_The_Exit_Code_And_Output) {
    const TStart_Result r =
        Start_Program(Shell, {QStringLiteral("-c"), QStringLiteral("echo out; echo err >&2; exit 3")}, 1);
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.finished);
    EXPECT_FALSE(r.crashed);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_TRUE(r.output.contains("out"));
    EXPECT_TRUE(r.output.contains("err"));
}

TEST(Start_Program, Runs_In_The_Given_Folder_And_Marks_A_Hidden_Start) {
    QTemporaryDir dir;
    const QString script = QStringLiteral("pwd; echo \"hidden=$QUILLON_START_HIDDEN\"");
    const TStart_Result hidden = Start_Program(Shell, {QStringLiteral("-c"), script}, 1, dir.path());
    EXPECT_TRUE(hidden.output.contains(QDir(dir.path()).canonicalPath().toLocal8Bit()));
    EXPECT_TRUE(hidden.output.contains("hidden=1"));
    const TStart_Result shown = Start_Program(Shell, {QStringLiteral("-c"), script}, 0, dir.path());
    EXPECT_TRUE(shown.output.contains("hidden=\n"));
}

TEST(Start_Program, A_Missing_Program_Is_Not_Started) {
    const TStart_Result r = Start_Program(QStringLiteral("/nonexistent/Ethernet_Update"), {}, 0);
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(r.finished);
    EXPECT_FALSE(r.error.isEmpty());
}

TEST(Start_Program, A_File_That_Cannot_Run_Is_Not_Started) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("not_a_program"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("just text");
    f.close();
    const TStart_Result r = Start_Program(path, {}, 0);
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(r.error.isEmpty());
}

TEST(Start_Program, A_Program_Still_Running_After_The_Wait_Is_Left_Running) {
    const TStart_Result r =
        Start_Program(Shell, {QStringLiteral("-c"), QStringLiteral("sleep 5")}, 1, {}, 200);
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.finished);
}

TEST(Start_Program, Windows_Keep_Being_Served_While_Waiting) {
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(5);
    const TStart_Result r = Start_Program(Shell, {QStringLiteral("-c"), QStringLiteral("sleep 0.3")}, 1);
    EXPECT_TRUE(r.finished);
    EXPECT_GT(ticks, 0);
}

TEST(Wait_Indicator, Is_Modal_While_Waiting_And_Gone_After) {
    QWidget parent;
    TWait_Indicator_Starter starter(&parent, QStringLiteral("Wait"));
    bool sawIndicator = false;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (auto* w = qobject_cast<TWait_Indicator*>(QApplication::activeModalWidget())) {
            sawIndicator = w->isVisible() && w->L_Wait->text() == QStringLiteral("Wait");
            w->close(); // the user cannot close it
        }
    });
    probe.start(5);
    const TStart_Result r =
        starter.Start(Shell, {QStringLiteral("-c"), QStringLiteral("sleep 0.3; exit 4")}, 1, {});
    probe.stop();
    EXPECT_TRUE(sawIndicator);
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
