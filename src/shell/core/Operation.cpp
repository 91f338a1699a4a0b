/*
 * Implements the thread-shared state of a long operation. Texts are guarded by the mutex, numbers
 * and flags are atomics, and each signal is emitted after any lock is released.
 */
#include "shell/core/Operation.h"

#include <QThread>

namespace quillon {

TOperation::~TOperation() {
    if (m_worker) {
        m_worker->wait(); // never leave the work running on a dead operation
        delete m_worker;
    }
}

void TOperation::Set_Text(const QString& text) {
    {
        QMutexLocker lock(&m_mutex);
        m_text = text;
    }
    // Emitting outside the lock lets a directly connected receiver call Text() without blocking on
    // the same mutex.
    Q_EMIT Text_Changed(text);
}

QString TOperation::Text() const {
    QMutexLocker lock(&m_mutex);
    return m_text;
}

void TOperation::Set_Progress(qint64 done, qint64 total) {
    m_done = done;
    m_total = total;
    Q_EMIT Progress_Changed(done, total);
}

void TOperation::Cancel() {
    // exchange makes only the first Cancel emit Cancel_Asked; a Cancel after Finish is ignored.
    if (m_finished || m_cancel.exchange(true)) return;
    Q_EMIT Cancel_Asked();
}

void TOperation::Finish(bool ok, const QString& result) {
    {
        QMutexLocker lock(&m_mutex);
        // The flag is tested under the mutex, so concurrent calls cannot both finish; only the
        // first emits Finished.
        if (m_finished) return;
        m_result = result;
        m_ok = ok;
        m_finished = true;
    }
    Q_EMIT Finished(ok);
}

QString TOperation::Result() const {
    QMutexLocker lock(&m_mutex);
    return m_result;
}

void TOperation::Run_In_Worker(std::function<bool(TOperation&)> work) {
    Q_ASSERT(!m_worker);
    m_worker = QThread::create([this, work = std::move(work)] {
        const bool ok = work(*this);
        // If the work already called Finish, this call is ignored. Otherwise the operation ends
        // with whatever result is stored, which is empty because only Finish sets m_result.
        Finish(ok, Result());
    });
    m_worker->start();
}

} // namespace quillon
