#pragma once
// A long operation as the windows see it: what it is doing, how far it has come, a way to
// cancel it, and its end. The work runs where it fits (on the signals of a socket, a process
// or a reply, or on a worker thread) and reports here; a window shows it in the progress
// dialog (shell/ui/TProgress_Dialog.h) instead of spinning an event loop of its own.
//
// Every member may be called from any thread; the signals reach a receiver in its own thread.
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

namespace quillon {

class TOperation : public QObject {
    Q_OBJECT
public:
    explicit TOperation(QObject* parent = nullptr) : QObject(parent) {}
    ~TOperation() override;

    // What the work is doing, for the user.
    void Set_Text(const QString& text);
    QString Text() const;
    // How far it has come; a total of 0 means the end is not known.
    void Set_Progress(qint64 done, qint64 total = 0);
    qint64 Done() const { return m_done.load(); }
    qint64 Total() const { return m_total.load(); }

    // Asks the work to stop. The work decides when it has stopped and then finishes.
    void Cancel();
    bool Cancel_Requested() const { return m_cancel.load(); }

    // Ends the operation once; later calls are ignored. `result` is what the work produced
    // (a body, a message).
    void Finish(bool ok, const QString& result = {});
    bool Is_Finished() const { return m_finished.load(); }
    bool Ok() const { return m_ok.load(); }
    QString Result() const;

    // Runs `work` on a thread of its own; the operation finishes with what it returns (the
    // work may also finish it itself). The operation must outlive the work: a window waits
    // for the end, also after a cancel.
    void Run_In_Worker(std::function<bool(TOperation&)> work);

Q_SIGNALS:
    void Text_Changed(const QString& text);
    void Progress_Changed(qint64 done, qint64 total);
    void Cancel_Asked();
    void Finished(bool ok);

private:
    mutable QMutex m_mutex;
    QString m_text;
    QString m_result;
    std::atomic<qint64> m_done{0};
    std::atomic<qint64> m_total{0};
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_ok{false};
    class QThread* m_worker = nullptr;
};

} // namespace quillon
