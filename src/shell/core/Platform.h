#pragma once
// Small interfaces to the desktop: message boxes and the shell's "open". Windows call these,
// never QMessageBox or QDesktopServices directly, so that tests can script the answers.
#include <QString>

namespace quillon {

enum class TMsg_Icon { Error, Warning, Information, Confirmation };
enum class TMsg_Buttons { Ok, YesNo, YesNoCancel };
enum class TMsg_Answer { Ok, Yes, No, Cancel };

class IMessages {
public:
    virtual ~IMessages() = default;
    virtual TMsg_Answer Show(TMsg_Icon icon, TMsg_Buttons buttons, const QString& text) = 0;

    void Error(const QString& text) { Show(TMsg_Icon::Error, TMsg_Buttons::Ok, text); }
    void Warning(const QString& text) { Show(TMsg_Icon::Warning, TMsg_Buttons::Ok, text); }
    void Information(const QString& text) { Show(TMsg_Icon::Information, TMsg_Buttons::Ok, text); }
    // Yes/No question with the confirmation icon; true for Yes.
    bool Confirm(const QString& text) {
        return Show(TMsg_Icon::Confirmation, TMsg_Buttons::YesNo, text) == TMsg_Answer::Yes;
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
