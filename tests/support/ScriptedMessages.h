#pragma once
// Message boxes for tests: records what would have been shown and answers from a script.
#include "shell/core/Platform.h"
#include "support/Scripted_Echo_Client.h"
#include "support/Scripted_Services.h"

#include <QStringList>
#include <deque>
#include <functional>

class QDialog;
class QWidget;

namespace quillon::test {

// Shows `dialog` modally, as the windows do, runs `body` inside it and returns the result; a
// dialog that `body` leaves open is closed with Rejected.
int Run_Modal(QDialog& dialog, const std::function<void()>& body);

// Runs `step` on the next modal dialog as soon as it is up (a failure when none comes up).
void When_Modal(std::function<void(QWidget*)> step);

struct Shown_Message {
    TMsg_Icon icon;
    TMsg_Buttons buttons;
    QString text;
};

class ScriptedMessages : public IMessages {
public:
    TMsg_Answer Show(TMsg_Icon icon, TMsg_Buttons buttons, const QString& text) override;

    // Answers given in order; when they run out, questions get `defaultAnswer` and OK boxes Ok.
    std::deque<TMsg_Answer> answers;
    TMsg_Answer defaultAnswer = TMsg_Answer::Yes;
    QList<Shown_Message> shown;

    QStringList texts() const;
    QString last() const { return shown.isEmpty() ? QString() : shown.back().text; }
    void clear() { shown.clear(); }
};

class ScriptedShell : public IShellOpen {
public:
    bool Open(const QString& target) override {
        opened.append(target);
        return result;
    }
    QStringList opened;
    bool result = true;
};

// The scripted services, held as the platform that a window is given: every service is
// there, as in the program, and does nothing harmful until a test scripts it (HTTP answers
// with an empty body, the device never answers the echo, the starter starts nothing). A test
// may put another service in its place.
struct Scripted_Platform {
    ScriptedMessages messages;
    ScriptedShell shell;
    Scripted_Http http;
    Scripted_Echo_Client echo;
    Scripted_Starter starter;
    TPlatform platform{messages, shell, &http, &echo, &starter};
};

} // namespace quillon::test
