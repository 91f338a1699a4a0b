#pragma once
// Screenshot table: each window's file adds its shots with a static Shot_Registration.
// A shot gets a scratch program folder with an open project and returns the widget to grab
// (shown, laid out, not executed modally); the runner saves it as <name>.png.
#include "shell/core/Platform.h"
#include "shell/core/Program.h"

#include <QString>
#include <functional>

class QWidget;

namespace quillon::shots {

struct TShot_Env {
    TProgram& program;
    TPlatform& platform;
};

using Shot_Fn = std::function<QWidget*(TShot_Env&)>;

struct TShot_Registration {
    TShot_Registration(const char* name, Shot_Fn make);
};

} // namespace quillon::shots
