#include "shell/core/File_Lock.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quillon {

TFile_Lock::TFile_Lock(QString path, TInherit inherit) : m_path(std::move(path)), m_inherit(inherit) {}

TFile_Lock::~TFile_Lock() {
    Unlock();
}

bool TFile_Lock::Open() {
    if (m_fd >= 0) return true;
    // Without O_CLOEXEC when inherited: a program started meanwhile gets the descriptor, and
    // with it a share of the lock that lasts until it ends.
    const int inherit = m_inherit == TInherit::Yes ? 0 : O_CLOEXEC;
    const QByteArray native = QFile::encodeName(m_path);
    m_fd = ::open(native.constData(), O_RDWR | O_CREAT | inherit, 0666);
    if (m_fd < 0 && errno == EISDIR) m_fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | inherit);
    if (m_fd < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

bool TFile_Lock::Try_Lock() {
    m_busy = false;
    if (Locked()) return true;
    if (!Open()) return false;
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        m_locked = true;
        return true;
    }
    if (errno == EWOULDBLOCK) {
        m_busy = true;
    } else {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
    }
    ::close(m_fd);
    m_fd = -1;
    return false;
}

bool TFile_Lock::Lock(const std::function<void()>& waiting) {
    if (Try_Lock()) return true;
    if (!m_busy) return false;
    if (waiting) waiting();
    if (!Open()) return false;
    int r;
    do {
        r = ::flock(m_fd, LOCK_EX);
    } while (r != 0 && errno == EINTR);
    if (r != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        ::close(m_fd);
        m_fd = -1;
        return false;
    }
    m_busy = false;
    m_locked = true;
    return true;
}

void TFile_Lock::Unlock() {
    if (m_fd < 0) return;
    // Closing releases this process's share only: an inheriting program keeps the lock.
    ::close(m_fd);
    m_fd = -1;
    m_locked = false;
}

} // namespace quillon
