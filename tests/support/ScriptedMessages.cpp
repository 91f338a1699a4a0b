#include "support/ScriptedMessages.h"

#include <QDialog>
#include <QTimer>

namespace quillon::test {

int Run_Modal(QDialog& dialog, const std::function<void()>& body) {
    QTimer::singleShot(0, &dialog, [&] {
        body();
        if (dialog.isVisible()) dialog.done(QDialog::Rejected);
    });
    return dialog.exec();
}

MsgAnswer ScriptedMessages::Show(MsgIcon icon, MsgButtons buttons, const QString& text) {
    shown.append({icon, buttons, text});
    if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    if (answers.empty()) return defaultAnswer;
    const MsgAnswer a = answers.front();
    answers.pop_front();
    return a;
}

QStringList ScriptedMessages::texts() const {
    QStringList t;
    for (const auto& m : shown) t.append(m.text);
    return t;
}

} // namespace quillon::test
