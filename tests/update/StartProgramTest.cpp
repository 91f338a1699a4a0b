/*
 * Tests Start_Program, which runs a program with arguments, a hidden flag, an optional working
 * folder, an optional wait in milliseconds and an optional monitor, and returns a TStart_Result.
 * That result tells whether the program started, finished or crashed, and whether it was
 * cancelled, along with its exit code, its output and any start error. The monitor lives on the
 * window thread: it receives the output as pieces and can cancel the program while another thread
 * waits for it. Every case runs a short shell script, so no real updater is needed.
 */
#include "shell/core/Operation.h"
#include "shell/core/Start_Program.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quillon;

namespace {
// Every test passes its script to this shell with -c.
const QString Shell = QStringLiteral("/bin/sh");
}

TEST(Start_Program, Reports_The_Exit_Code_And_Output) {
    // The script writes one line to each stream and exits with 3, so the result must show a normal
    // end with that code and both lines in output. That means standard error is gathered together
    // with standard output.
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
    // With the hidden flag set to 1, the child sees QUILLON_START_HIDDEN=1, and pwd shows which
    // folder it ran in.
    const TStart_Result hidden = Start_Program(Shell, {QStringLiteral("-c"), script}, 1, dir.path());
    // pwd prints the resolved path, so it is compared with the canonical form of the temporary
    // folder.
    EXPECT_TRUE(hidden.output.contains(QDir(dir.path()).canonicalPath().toLocal8Bit()));
    EXPECT_TRUE(hidden.output.contains("hidden=1"));
    const TStart_Result shown = Start_Program(Shell, {QStringLiteral("-c"), script}, 0, dir.path());
    // With 0 the variable is unset or empty, so echo prints "hidden=" followed directly by the
    // newline.
    EXPECT_TRUE(shown.output.contains("hidden=\n"));
}

TEST(Start_Program, A_Missing_Program_Is_Not_Started) {
    // A path that does not exist gives neither started nor finished, only a nonempty error.
    const TStart_Result r = Start_Program(QStringLiteral("/nonexistent/Ethernet_Update"), {}, 0);
    EXPECT_FALSE(r.started);
    EXPECT_FALSE(r.finished);
    EXPECT_FALSE(r.error.isEmpty());
}

TEST(Start_Program, A_File_That_Cannot_Run_Is_Not_Started) {
    QTemporaryDir dir;
    // QFile creates the file without execute permission, so starting it must fail with an error.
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
    // The fifth argument is the wait: 200 ms against a 5 s sleep ends the wait with started true
    // and finished false.
    const TStart_Result r =
        Start_Program(Shell, {QStringLiteral("-c"), QStringLiteral("sleep 5")}, 1, {}, 200);
    EXPECT_TRUE(r.started);
    EXPECT_FALSE(r.finished);
}

TEST(Start_Program, Windows_Keep_Being_Served_While_Waiting) {
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    // A 5 ms timer on this thread counts ticks; if Start_Program blocked the event loop during the
    // 0.3 s sleep, ticks would stay at 0.
    timer.start(5);
    const TStart_Result r = Start_Program(Shell, {QStringLiteral("-c"), QStringLiteral("sleep 0.3")}, 1);
    EXPECT_TRUE(r.finished);
    EXPECT_GT(ticks, 0);
}

TEST(Start_Program, A_Wait_On_A_Worker_Thread_Passes_The_Output_On_And_Hears_A_Cancel) {
    // A window's monitor lives on the window's thread; the program is waited for on a worker.
    TStart_Monitor monitor;
    QByteArray seen;
    bool allOnWindowThread = true;
    // The lambda runs in the monitor's context, so it checks that every output piece arrives on
    // the application thread; it cancels once "started" has been seen.
    QObject::connect(&monitor, &TStart_Monitor::Output, &monitor, [&](const QByteArray& piece) {
        allOnWindowThread = allOnWindowThread && QThread::currentThread() == qApp->thread();
        seen += piece;
        if (seen.contains("started")) monitor.Cancel(); // as Cancel in the window
    });
    TStart_Result result;
    TOperation operation;
    QSignalSpy finished(&operation, &TOperation::Finished);
    // The -1 wait lets only the cancel end the 20 s sleep; the worker's return value is whether
    // the program finished.
    operation.Run_In_Worker([&](TOperation&) {
        result =
            Start_Program(Shell, {QStringLiteral("-c"), QStringLiteral("echo started; sleep 20; echo late")},
                          1, {}, -1, &monitor);
        return result.finished;
    });
    // 15 s is less than the 20 s sleep, so Finished arrives in time only if Cancel stopped the
    // program.
    ASSERT_TRUE(finished.wait(15000));
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.cancelled);
    // A cancelled program still counts as finished, and the line printed after the sleep never
    // reaches the output.
    EXPECT_TRUE(result.finished);
    EXPECT_TRUE(result.output.contains("started"));
    EXPECT_FALSE(result.output.contains("late"));
    EXPECT_TRUE(allOnWindowThread);
}
