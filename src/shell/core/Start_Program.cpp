#include "shell/core/Start_Program.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QThread>
#include <QTimer>

namespace quillon {

namespace {

// Programs still running when their wait ended. They belong to no object: the application's
// end would otherwise destroy them, and a destroyed QProcess kills its program. Each leaves
// the list when it ends; those still running when this program ends are simply left. A wait
// may end on a worker thread, the programs end on the application's: the list is locked.
struct TReleased {
    QMutex mutex;
    QList<QProcess*> list;
};
TReleased& Released_Processes() {
    static auto* released = new TReleased;
    return *released;
}

void Release(QProcess* process) {
    process->setParent(nullptr);
    {
        TReleased& released = Released_Processes();
        QMutexLocker lock(&released.mutex);
        released.list.append(process);
    }
    QObject::connect(process, &QProcess::readyRead, process, [process] { process->readAll(); });
    QObject::connect(process, &QProcess::finished, process, [process] {
        TReleased& released = Released_Processes();
        {
            QMutexLocker lock(&released.mutex);
            released.list.removeAll(process);
        }
        process->deleteLater();
    });
    // A wait on a worker thread ends with the thread: the program is watched on to its end
    // by the application's thread (moved last, so that nothing of it runs there before).
    if (QCoreApplication* app = QCoreApplication::instance();
        app && QThread::currentThread() != app->thread())
        process->moveToThread(app->thread());
}

} // namespace

TStart_Result Start_Program(const QString& NomeSW, const QStringList& Parameter, int tipo,
                            const QString& workDir, int waitMs, TStart_Monitor* monitor) {
    TStart_Wait wait;
    wait.waitMs = waitMs;
    if (monitor) {
        wait.output = [monitor](const QByteArray& piece) { Q_EMIT monitor->Output(piece); };
        wait.cancel = [monitor] { return monitor->Cancelled(); };
        wait.cancelGraceMs = TStart_Monitor::Cancel_Grace_Ms;
        wait.monitor = monitor;
    }
    return Start_Program(NomeSW, Parameter, tipo, workDir, wait);
}

TStart_Result Start_Program(const QString& NomeSW, const QStringList& Parameter, int tipo,
                            const QString& workDir, const TStart_Wait& wait) {
    TStart_Result result;
    if (!QFileInfo(NomeSW).isFile()) {
        result.error = QStringLiteral("%1 does not exist").arg(NomeSW);
        return result;
    }
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::MergedChannels);
    if (!workDir.isEmpty()) process->setWorkingDirectory(workDir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (tipo != 0)
        env.insert(QString::fromLatin1(Start_Hidden_Variable), QStringLiteral("1"));
    else
        env.remove(QString::fromLatin1(Start_Hidden_Variable));
    process->setProcessEnvironment(env);

    QEventLoop loop;
    bool failedToStart = false;
    QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            failedToStart = true;
            loop.quit();
        }
    });
    const auto take = [&] {
        const QByteArray piece = process->readAll();
        if (piece.isEmpty()) return;
        result.output += piece;
        if (wait.output) wait.output(piece);
    };
    QObject::connect(process, &QProcess::readyRead, &loop, take);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Asked to stop: the program may end itself cleanly; one that does not is killed. The wait
    // now lasts until it has ended, so that its outcome is known.
    const auto stop = [&] {
        if (result.cancelled) return;
        result.cancelled = true;
        limit.stop();
        process->terminate();
        QTimer::singleShot(wait.cancelGraceMs, &loop, [process] { process->kill(); });
    };
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (wait.cancel && wait.cancel()) stop();
    });
    if (wait.monitor) QObject::connect(wait.monitor, &TStart_Monitor::Cancel_Asked, &loop, stop);

    process->start(NomeSW, Parameter);
    if (wait.waitMs >= 0) limit.start(wait.waitMs);
    if (wait.cancel) poll.start(100);
    if (!failedToStart && process->state() != QProcess::NotRunning) loop.exec();
    QObject::disconnect(process, nullptr, &loop, nullptr);
    if (wait.monitor) QObject::disconnect(wait.monitor, nullptr, &loop, nullptr);
    // Ctrl+C in a terminal reaches the program too and may end it before the next poll.
    if (!result.cancelled && wait.cancel && wait.cancel()) result.cancelled = true;

    take();
    if (failedToStart ||
        (process->state() == QProcess::NotRunning && process->error() == QProcess::FailedToStart)) {
        result.error = process->errorString();
        delete process;
        return result;
    }
    result.started = true;
    if (process->state() != QProcess::NotRunning) {
        Release(process);
        return result;
    }
    result.finished = true;
    result.crashed = process->exitStatus() != QProcess::NormalExit;
    result.exitCode = result.crashed ? -1 : process->exitCode();
    if (result.cancelled) result.crashed = false; // stopped on request, not a crash
    delete process;
    return result;
}

} // namespace quillon
