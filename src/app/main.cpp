// quillon: the configurator's desktop program.
#include "shell/core/Program.h"
#include "shell/ui/QtPlatform.h"
#include "shell/ui/TFQuilloneFirmWare.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    quillon::Program program;
    QString home = QApplication::applicationDirPath();
    const QStringList args = app.arguments();
    const qsizetype h = args.indexOf(QStringLiteral("--home"));
    if (h >= 0) {
        if (h + 1 >= args.size()) {
            QTextStream(stderr) << "usage: quillon [--home DIR]" << Qt::endl;
            return 2;
        }
        home = QFileInfo(args[h + 1]).absoluteFilePath();
    }
    program.Set_Program_Folder(home);
    quillon::QtMessages messages;
    quillon::QtShellOpen shell;
    quillon::Platform platform{messages, shell};
    quillon::TFQuilloneFirmWare window(program, platform);
    window.show();
    return app.exec();
}
