/*
 * Send_Request takes the next scripted answer, or `after` once the script is empty, records the
 * request and arms a reply. Poll_Reply then moves the private tick by the time waited, until
 * `answerMs` have passed for the answering kinds.
 */
#include "support/Scripted_Echo_Client.h"

#include <QThread>

namespace quillon::test {

bool Scripted_Echo_Client::Send_Request(quint32 address, const QByteArray& data, QString* error) {
    m_current = after;
    if (!script.empty()) {
        m_current = script.front();
        script.pop_front();
    }
    sent.append(data);
    addresses.append(address);
    if (m_current == Answer::Refuse) {
        if (error) *error = QStringLiteral("refused by script");
        m_pending = false;
        return false;
    }
    m_pending = true;
    m_elapsed = 0;
    return true;
}

TEcho_Poll Scripted_Echo_Client::Poll_Reply(int waitMs) {
    // With nothing armed, after a Refuse or a delivered reply, every poll reports Pending.
    if (!m_pending) return {TEcho_Status::Pending, 0, {}};
    waitMs = qMax(0, waitMs);
    switch (m_current) {
    case Answer::Reply:
    case Answer::Empty_Reply: {
        // With answerMs 2, a poll of 1 ms returns Pending with m_elapsed 1; the next poll needs
        // only 1 ms, moves the tick by 1 and answers.
        const int need = qMax(0, answerMs - m_elapsed);
        if (need > waitMs) {
            tick += waitMs;
            m_elapsed += waitMs;
            return {TEcho_Status::Pending, 0, {}};
        }
        tick += need;
        m_pending = false;
        // A Reply reports the size of the last data sent and an Empty_Reply reports 0.
        return {TEcho_Status::Answered, m_current == Answer::Reply ? int(sent.back().size()) : 0, {}};
    }
    default:
        if (realTime) QThread::msleep(qMax(1, waitMs));
        // At least 1 ms is added, so a check polling with a zero wait still sees time pass.
        tick += qMax(1, waitMs);
        return {TEcho_Status::Pending, 0, {}};
    }
}

} // namespace quillon::test
