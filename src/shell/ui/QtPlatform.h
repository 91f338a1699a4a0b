#pragma once
// The desktop implementations of the platform interfaces.
#include "shell/core/Platform.h"

class QWidget;

namespace quillon {

class QtMessages : public IMessages {
public:
    MsgAnswer show(MsgIcon icon, MsgButtons buttons, const QString& text) override;
};

class QtShellOpen : public IShellOpen {
public:
    bool open(const QString& target) override;
};

} // namespace quillon
