// The operation that long waits report to: its end, its cancel, and work on a worker thread.
#include "shell/core/Operation.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>

using namespace quillon;

namespace {

void Wait_For_End(TOperation& operation) {
    QEventLoop loop;
    QObject::connect(&operation, &TOperation::Finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit); // never hang on a fault
    if (!operation.Is_Finished()) loop.exec();
    QCoreApplication::processEvents(); // deliver what the worker queued before its end
}

} // namespace

TEST(Operation, Ends_Once_And_A_Cancel_After_The_End_Changes_Nothing) {
    TOperation operation;
    int ends = 0;
    int cancels = 0;
    QObject::connect(&operation, &TOperation::Finished, [&ends](bool) { ++ends; });
    QObject::connect(&operation, &TOperation::Cancel_Asked, [&cancels] { ++cancels; });
    operation.Finish(true, QStringLiteral("body"));
    operation.Finish(false, QStringLiteral("late"));
    operation.Cancel();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(cancels, 0);
    EXPECT_TRUE(operation.Ok());
    EXPECT_FALSE(operation.Cancel_Requested());
    EXPECT_EQ(operation.Result(), QStringLiteral("body"));
}

TEST(Operation, A_Cancel_Is_Asked_Once) {
    TOperation operation;
    int cancels = 0;
    QObject::connect(&operation, &TOperation::Cancel_Asked, [&cancels] { ++cancels; });
    operation.Cancel();
    operation.Cancel();
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(operation.Cancel_Requested());
    EXPECT_FALSE(operation.Is_Finished()); // the work decides when it has stopped
}

// Work on a worker thread reports progress and its end; the window's thread hears both in
// its own thread and keeps running meanwhile.
TEST(Operation, Worker_Reports_Progress_And_End_To_The_Calling_Thread) {
    TOperation operation;
    QList<qint64> progress;
    QList<QThread*> threads;
    QObject receiver;
    QObject::connect(&operation, &TOperation::Progress_Changed, &receiver, [&](qint64 done, qint64) {
        progress.append(done);
        threads.append(QThread::currentThread());
    });
    QObject::connect(&operation, &TOperation::Finished, &receiver,
                     [&](bool) { threads.append(QThread::currentThread()); });
    std::atomic<QThread*> workThread{nullptr};
    operation.Set_Text(QStringLiteral("counting"));
    operation.Run_In_Worker([&workThread](TOperation& op) {
        workThread = QThread::currentThread();
        for (int i = 1; i <= 3; ++i) op.Set_Progress(i, 3);
        op.Finish(true, QStringLiteral("3"));
        return true;
    });
    Wait_For_End(operation);
    EXPECT_TRUE(operation.Ok());
    EXPECT_EQ(operation.Result(), QStringLiteral("3"));
    EXPECT_EQ(progress, (QList<qint64>{1, 2, 3}));
    EXPECT_NE(workThread.load(), QThread::currentThread());
    for (QThread* t : threads) EXPECT_EQ(t, QThread::currentThread());
    EXPECT_EQ(operation.Text(), QStringLiteral("counting"));
}

// A cancel reaches work that looks for it; work that gives up reports no success.
TEST(Operation, Worker_Stops_On_Cancel) {
    TOperation operation;
    std::atomic<bool> started{false};
    operation.Run_In_Worker([&started](TOperation& op) {
        started = true;
        while (!op.Cancel_Requested()) QThread::msleep(1);
        return false;
    });
    while (!started) QThread::msleep(1);
    operation.Cancel();
    Wait_For_End(operation);
    EXPECT_TRUE(operation.Is_Finished());
    EXPECT_FALSE(operation.Ok());
}
