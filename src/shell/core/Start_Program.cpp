#include "shell/core/Start_Program.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

namespace quillon {

TStart_Result Start_Program(const QString& NomeSW, const QStringList& Parameter, int tipo,
                            const QString& workDir, int waitMs, TStart_Monitor* monitor) {
    TStart_Result result;
    if (!QFileInfo(NomeSW).isFile()) {
        result.error = QStringLiteral("%1 does not exist").arg(NomeSW);
        return result;
    }
    // Owned by the application, so that a program still running after the wait goes on
    // running; it is deleted once it ends.
    auto* process = new QProcess(QCoreApplication::instance());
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
    QObject::connect(process, &QProcess::readyRead, &loop, [&] {
        const QByteArray bytes = process->readAll();
        result.output += bytes;
        if (monitor) Q_EMIT monitor->Output(bytes);
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    // A cancel asks the program to end; one that does not is ended by force after the grace.
    QTimer force;
    force.setSingleShot(true);
    QObject::connect(&force, &QTimer::timeout, process, &QProcess::kill);
    if (monitor)
        QObject::connect(monitor, &TStart_Monitor::Cancel_Requested, &loop, [&] {
            result.cancelled = true;
            limit.stop(); // the wait ends when the program does
            process->terminate();
            force.start(TStart_Monitor::Cancel_Grace_Ms);
        });

    process->start(NomeSW, Parameter);
    limit.start(waitMs);
    if (!failedToStart && process->state() != QProcess::NotRunning) loop.exec();
    QObject::disconnect(process, nullptr, &loop, nullptr);
    if (monitor) QObject::disconnect(monitor, nullptr, &loop, nullptr);

    const QByteArray rest = process->readAll();
    result.output += rest;
    if (monitor && !rest.isEmpty()) Q_EMIT monitor->Output(rest);
    if (failedToStart ||
        (process->state() == QProcess::NotRunning && process->error() == QProcess::FailedToStart)) {
        result.error = process->errorString();
        process->deleteLater();
        return result;
    }
    result.started = true;
    if (process->state() != QProcess::NotRunning) {
        QObject::connect(process, &QProcess::readyRead, process, [process] { process->readAll(); });
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return result;
    }
    result.finished = true;
    result.crashed = process->exitStatus() != QProcess::NormalExit;
    result.exitCode = result.crashed ? -1 : process->exitCode();
    process->deleteLater();
    return result;
}

} // namespace quillon
