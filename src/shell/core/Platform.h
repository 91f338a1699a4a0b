#pragma once
// Small interfaces to the desktop: message boxes and the shell's "open". Windows call these,
// never QMessageBox or QDesktopServices directly, so that tests can script the answers.
#include <QString>

namespace quillon {

enum class MsgIcon { Error, Warning, Information, Confirmation };
enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Yes, No, Cancel };

class IMessages {
public:
    virtual ~IMessages() = default;
    virtual MsgAnswer Show(MsgIcon icon, MsgButtons buttons, const QString& text) = 0;

    void Error(const QString& text) { Show(MsgIcon::Error, MsgButtons::Ok, text); }
    void Warning(const QString& text) { Show(MsgIcon::Warning, MsgButtons::Ok, text); }
    void Information(const QString& text) { Show(MsgIcon::Information, MsgButtons::Ok, text); }
    // Yes/No question with the confirmation icon; true for Yes.
    bool Confirm(const QString& text) {
        return Show(MsgIcon::Confirmation, MsgButtons::YesNo, text) == MsgAnswer::Yes;
    }
};

class IShellOpen {
public:
    virtual ~IShellOpen() = default;
    // Opens a URL or file with the desktop's default handler; false when nothing took it.
    virtual bool Open(const QString& target) = 0;
};

// The platform services handed to every window.
struct TPlatform {
    IMessages& messages;
    IShellOpen& shell;
};

} // namespace quillon
