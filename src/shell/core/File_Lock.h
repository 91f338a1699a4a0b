#pragma once
// An exclusive lock between processes, held on a lock file or on a folder itself. The system
// releases it when the last process holding it ends, so a crash never leaves a stale lock.
#include <QString>

#include <functional>

namespace quillon {

class TFile_Lock {
public:
    enum class TInherit {
        No,  // the lock ends with this object
        Yes, // programs started while it is held hold it too, until they end
    };

    explicit TFile_Lock(QString path, TInherit inherit = TInherit::No);
    ~TFile_Lock();
    TFile_Lock(const TFile_Lock&) = delete;
    TFile_Lock& operator=(const TFile_Lock&) = delete;

    // Takes the lock when it is free; false at once when another holds it (`busy()` then
    // tells) or when the lock file cannot be opened (`error()` says why).
    bool Try_Lock();
    // Takes the lock, waiting as long as another holds it. `waiting` is called once before
    // the wait begins.
    bool Lock(const std::function<void()>& waiting = {});
    void Unlock();

    bool Locked() const { return m_fd >= 0 && m_locked; }
    bool Busy() const { return m_busy; }
    const QString& Error() const { return m_error; }
    const QString& Path() const { return m_path; }

private:
    bool Open();

    QString m_path;
    TInherit m_inherit;
    int m_fd = -1;
    bool m_locked = false;
    bool m_busy = false;
    QString m_error;
};

} // namespace quillon
