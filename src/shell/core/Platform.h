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

class IHttp_Get;
class IEcho_Client;
class IProgram_Starter;

// The platform services handed to every window, in one place: the program's entry gives the
// real ones, tests scripted ones (all of them, inert until scripted). A window looks a service
// up each time it uses it, so that a test may exchange one while the window is open. Tools
// that only show windows (the screenshots, the benchmarks) may leave the services behind
// pointers unset: the windows then leave out what needs them (the version check, the update).
struct TPlatform {
    IMessages& messages;
    IShellOpen& shell;
    IHttp_Get* http = nullptr;           // the version check's download
    IEcho_Client* echo = nullptr;        // the reachability check before an update
    IProgram_Starter* starter = nullptr; // the external updater
};

} // namespace quillon
