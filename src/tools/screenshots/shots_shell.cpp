// Screenshots of the main window and the project dialogs.
#include "Shots.h"

#include "shell/ui/TFQuilloneFirmWare.h"
#include "shell/ui/UNew_Project.h"
#include "shell/ui/UOpenConf.h"

#include <QDir>
#include <QLineEdit>

namespace quillon::shots {
namespace {

const Shot_Registration main_none("main_window_no_project", [](Shot_Env& env) -> QWidget* {
    env.program.Set_Project(QString());
    env.program.Save_Setting();
    return new TFQuilloneFirmWare(env.program, env.platform);
});

const Shot_Registration main_open("main_window_project_open", [](Shot_Env& env) -> QWidget* {
    env.program.Save_Setting();
    return new TFQuilloneFirmWare(env.program, env.platform);
});

const Shot_Registration new_project("new_project", [](Shot_Env& env) -> QWidget* {
    auto* d = new TFNew_Project(env.program, env.platform);
    d->show();
    d->E_New_Proj->setText(QStringLiteral("Plant_North"));
    return d;
});

const Shot_Registration open_conf("open_configuration", [](Shot_Env& env) -> QWidget* {
    for (const char* n : {"Boiler_Room", "line 2", "Packaging"})
        QDir(env.program.Dir_Projects).mkdir(QString::fromLatin1(n));
    return new TFOpenConf(env.program, env.platform);
});

} // namespace
} // namespace quillon::shots
