#pragma once
// The reachability check's echo client for tests.
#include "update/core/Echo_Client.h"

#include <QByteArray>
#include <QList>

#include <deque>

namespace quillon::test {

// Answers from a script, one entry per request, on a tick of its own that only moves when
// the check waits: an answered request takes `answerMs`, a silent one the whole wait. With
// `realTime` a silent request also takes its wait on the clock, so that a window has time to
// act while the check runs on its worker thread.
class Scripted_Echo_Client : public IEcho_Client {
public:
    enum class Answer { Reply, Silent, Empty_Reply, Refuse };
    std::deque<Answer> script;     // consumed one per request
    Answer after = Answer::Silent; // when the script has run out
    int answerMs = 2;
    bool realTime = false;
    QList<QByteArray> sent;   // echo data of each request
    QList<quint32> addresses; // target of each request
    qint64 tick = 1000;

    bool Send_Request(quint32 address, const QByteArray& data, QString* error) override;
    TEcho_Poll Poll_Reply(int waitMs) override;
    qint64 Tick_Ms() override { return tick; }

private:
    Answer m_current = Answer::Silent;
    bool m_pending = false;
    int m_elapsed = 0;
};

} // namespace quillon::test
