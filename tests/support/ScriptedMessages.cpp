/*
 * Test doubles for modal dialogs and message boxes: Run_Modal and When_Modal queue their work so
 * it runs once a modal loop is up, and ScriptedMessages records each message and answers from a
 * queue.
 */
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace quillon::test {

int Run_Modal(QDialog& dialog, const std::function<void()>& body) {
    // A zero-delay timer fires only after exec() has started its loop, so `body` runs inside the
    // modal dialog; the Rejected close keeps exec() from blocking when `body` leaves it open.
    QTimer::singleShot(0, &dialog, [&] {
        body();
        if (dialog.isVisible()) dialog.done(QDialog::Rejected);
    });
    return dialog.exec();
}

void When_Modal(std::function<void(QWidget*)> step) {
    // `step` is captured by value because the lambda runs after this function has returned.
    QTimer::singleShot(0, [step] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        step(modal);
    });
}

TMsg_Answer ScriptedMessages::Show(TMsg_Icon icon, TMsg_Buttons buttons, const QString& text) {
    shown.append({icon, buttons, text});
    // OK boxes never take an answer from the queue, so the script holds answers for questions
    // only.
    if (buttons == TMsg_Buttons::Ok) return TMsg_Answer::Ok;
    if (answers.empty()) return defaultAnswer;
    const TMsg_Answer a = answers.front();
    answers.pop_front();
    return a;
}

QStringList ScriptedMessages::texts() const {
    QStringList t;
    for (const auto& m : shown) t.append(m.text);
    return t;
}

} // namespace quillon::test
