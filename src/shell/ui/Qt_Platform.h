#pragma once
// The desktop implementations of the platform interfaces.
#include "shell/core/Platform.h"

class QWidget;

namespace quillon {

class TQt_Messages : public IMessages {
public:
    TMsg_Answer Show(TMsg_Icon icon, TMsg_Buttons buttons, const QString& text) override;
};

class TQt_Shell_Open : public IShellOpen {
public:
    bool Open(const QString& target) override;
};

} // namespace quillon
