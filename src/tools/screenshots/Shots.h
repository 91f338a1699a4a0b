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

struct Shot_Env {
    Program& program;
    Platform& platform;
};

using Shot_Fn = std::function<QWidget*(Shot_Env&)>;

struct Shot_Registration {
    Shot_Registration(const char* name, Shot_Fn make);
};

} // namespace quillon::shots
