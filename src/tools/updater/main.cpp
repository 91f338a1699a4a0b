// Ethernet_Update: performs the operations of Ethernet_Update.xml against the device. The
// file is taken from the working folder, or from the path given as the only argument.
// Progress goes to a window when one can be shown, otherwise to plain lines on the output.
// Exit code 0 when every operation succeeded, 1 when one failed, 2 for an unusable file,
// 3 when it was asked to end (SIGTERM): it stops between two operations and its last line
// says which areas the device holds new and which as before.
#include "shell/core/Start_Program.h"
#include "shell/core/Xml.h"
#include "update/core/Update_Params.h"
#include "update/core/Update_Transfer.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <csignal>
#include <cstdio>

using namespace quillon;

namespace {

enum : int { Exit_Ok = 0, Exit_Failed = 1, Exit_Bad_File = 2, Exit_Cancelled = 3 };

// A request to end (SIGTERM, as a watching program sends on cancel) ends the update between
// two operations, so that no area is left half written.
volatile std::sig_atomic_t Stop_Requested = 0;

void Request_Stop(int) {
    Stop_Requested = 1;
}

void Print(FILE* to, const QString& line) {
    std::fputs(line.toLocal8Bit().constData(), to);
    std::fputc('\n', to);
    std::fflush(to);
}

// A window can be shown unless the program was started hidden or there is no display.
bool Window_Wanted() {
    if (qEnvironmentVariable(Start_Hidden_Variable) == QStringLiteral("1")) return false;
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platform.startsWith(QStringLiteral("offscreen")) || platform.startsWith(QStringLiteral("minimal")))
        return false;
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
#endif
    return true;
}

bool Load(const QStringList& args, TUpdate_Parameters& params, QString* error) {
    const QString path = args.isEmpty() ? QDir::current().filePath(Update_File_Name) : args.front();
    QByteArray bytes;
    const xml::TParse_Result read = xml::Read_File(path, bytes);
    if (!read.ok) {
        *error = QStringLiteral("cannot read %1: %2").arg(QDir::toNativeSeparators(path), read.error);
        return false;
    }
    return Read_Update_Parameters(bytes, params, error);
}

int Run_Lines(const TUpdate_Parameters& params) {
    boot::TUpdate_Transfer transfer;
    transfer.log = [](const QString& line) { Print(stdout, line); };
    transfer.stop = [] { return Stop_Requested != 0; };
    int lastPercent = -1;
    transfer.progress = [&](qint64 done, qint64 total) {
        // Every percent, for a window that shows the progress.
        const int percent = total > 0 ? int(done * 100 / total) : 100;
        if (percent != lastPercent) Print(stdout, QStringLiteral("progress %1%").arg(percent));
        lastPercent = percent;
    };
    QString error;
    if (!transfer.Run(params, &error)) {
        if (transfer.Stopped()) {
            Print(stdout, error);
            return Exit_Cancelled;
        }
        Print(stderr, QStringLiteral("update failed: %1").arg(error));
        return Exit_Failed;
    }
    return Exit_Ok;
}

int Run_Window(QApplication& app, const TUpdate_Parameters& params) {
    QWidget window;
    window.setObjectName(QStringLiteral("FEthernet_Update"));
    window.setWindowTitle(params.title.isEmpty() ? QStringLiteral("Ethernet Update") : params.title);
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("Device %1").arg(params.ipAddress), &window);
    auto* bar = new QProgressBar(&window);
    auto* log = new QPlainTextEdit(&window);
    log->setReadOnly(true);
    layout->addWidget(label);
    layout->addWidget(bar);
    layout->addWidget(log);
    window.resize(520, 300);
    window.show();

    int code = Exit_Ok;
    boot::TUpdate_Transfer transfer;
    transfer.log = [&](const QString& line) {
        Print(stdout, line);
        log->appendPlainText(line);
    };
    transfer.progress = [&](qint64 done, qint64 total) {
        bar->setMaximum(int(qMax<qint64>(1, total)));
        bar->setValue(int(done));
    };
    transfer.idle = [] { QCoreApplication::processEvents(); };
    transfer.stop = [] { return Stop_Requested != 0; };
    QTimer::singleShot(0, &window, [&] {
        QString error;
        if (!transfer.Run(params, &error)) {
            code = Exit_Failed;
            log->appendPlainText(QStringLiteral("update failed: %1").arg(error));
            label->setText(QStringLiteral("Update failed"));
            Print(stderr, QStringLiteral("update failed: %1").arg(error));
        } else {
            label->setText(QStringLiteral("Update completed"));
        }
        // The outcome stays readable for a moment; the program that started us reports it too.
        QTimer::singleShot(code == Exit_Ok ? 1500 : 4000, &app, [&app, &code] { app.exit(code); });
    });
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    // The program that started us may end before we do (its wait is limited) and with it the
    // reader of our output: a write must then fail quietly, never end the transfer.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGTERM, Request_Stop);
    const bool windowed = Window_Wanted();
    if (!windowed) {
        QCoreApplication app(argc, argv);
        const QStringList args = app.arguments().mid(1);
        TUpdate_Parameters params;
        QString error;
        if (args.size() > 1 || !Load(args, params, &error)) {
            Print(stderr, QStringLiteral("update failed: %1")
                              .arg(args.size() > 1 ? QStringLiteral("usage: Ethernet_Update [PARAMETER_FILE]")
                                                   : error));
            return Exit_Bad_File;
        }
        return Run_Lines(params);
    }
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    TUpdate_Parameters params;
    QString error;
    if (args.size() > 1 || !Load(args, params, &error)) {
        Print(stderr,
              QStringLiteral("update failed: %1")
                  .arg(args.size() > 1 ? QStringLiteral("usage: Ethernet_Update [PARAMETER_FILE]") : error));
        return Exit_Bad_File;
    }
    return Run_Window(app, params);
}
