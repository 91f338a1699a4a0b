#include "support/ScriptedMessages.h"

namespace quillon::test {

MsgAnswer ScriptedMessages::show(MsgIcon icon, MsgButtons buttons, const QString& text) {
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
