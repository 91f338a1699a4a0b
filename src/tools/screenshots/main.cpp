// Renders every registered window offscreen to <out dir>/<name>.png.
#include "Shots.h"

#include "lang/core/Text_Table.h"
#include "shell/core/Project_Store.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>

#include <map>

namespace quillon::shots {

namespace {
std::map<QString, Shot_Fn>& Table() {
    static std::map<QString, Shot_Fn> t;
    return t;
}

class TSilent_Messages : public IMessages {
public:
    TMsg_Answer Show(TMsg_Icon, TMsg_Buttons buttons, const QString&) override {
        return buttons == TMsg_Buttons::Ok ? TMsg_Answer::Ok : TMsg_Answer::Yes;
    }
};
class TNo_Shell : public IShellOpen {
public:
    bool Open(const QString&) override { return false; }
};
} // namespace

TShot_Registration::TShot_Registration(const char* name, Shot_Fn make) {
    Table()[QString::fromLatin1(name)] = std::move(make);
}

} // namespace quillon::shots

int main(int argc, char** argv) {
    using namespace quillon;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString out = args.value(0, QStringLiteral("screenshots"));
    const QString only = args.value(1);
    QDir().mkpath(out);
    QTextStream log(stdout);
    for (auto& [name, make] : shots::Table()) {
        if (!only.isEmpty() && !name.contains(only)) continue;
        QTemporaryDir home;
        TProgram program;
        program.Set_Program_Folder(home.path());
        Lang_Texts().Select_Language(program.Dir_Language, program.Language_Name);
        Create_Project(program, QStringLiteral("Demo"));
        shots::TSilent_Messages messages;
        shots::TNo_Shell shell;
        TPlatform platform{messages, shell};
        shots::TShot_Env env{program, platform};
        QWidget* w = make(env);
        if (!w) continue;
        w->show();
        QApplication::processEvents();
        const QString file = out + QLatin1Char('/') + name + QStringLiteral(".png");
        w->grab().save(file);
        log << file << Qt::endl;
        delete w;
    }
    return 0;
}
