#pragma once
// Message boxes for tests: records what would have been shown and answers from a script.
#include "shell/core/Platform.h"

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

// The scripted message boxes and shell, held as the platform that a window is given.
struct Scripted_Platform {
    ScriptedMessages messages;
    ScriptedShell shell;
    TPlatform platform{messages, shell};
};

} // namespace quillon::test
