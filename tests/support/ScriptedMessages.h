#pragma once
// Message boxes for tests: records what would have been shown and answers from a script.
#include "shell/core/Platform.h"

#include <QStringList>
#include <deque>
#include <functional>

class QDialog;

namespace quillon::test {

// Shows `dialog` modally, as the windows do, runs `body` inside it and returns the result; a
// dialog that `body` leaves open is closed with Rejected.
int Run_Modal(QDialog& dialog, const std::function<void()>& body);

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

} // namespace quillon::test
