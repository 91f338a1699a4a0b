#pragma once
// Platform stand-ins for the benchmarks of windows: every question is answered Yes, nothing is
// opened.
#include "shell/core/Platform.h"

namespace quillon::bench {

class Silent_Messages : public IMessages {
public:
    MsgAnswer show(MsgIcon, MsgButtons, const QString&) override { return MsgAnswer::Yes; }
};

class No_Shell : public IShellOpen {
public:
    bool open(const QString&) override { return true; }
};

} // namespace quillon::bench
