/*
 * Keeps one gateway per home folder with an exclusive flock on QuorvelGW.lock. The lock holds
 * while the descriptor is open, and the destructor's close releases it. The file carries the
 * holder's process id so that a refused start can name it.
 */
#include "gateway_core/HomeLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

HomeLock::HomeLock(const std::string &home)
    : m_path(home + "/QuorvelGW.lock")
{ }

HomeLock::~HomeLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool HomeLock::acquire()
{
    // O_CLOEXEC keeps programs the gateway starts from inheriting the descriptor, and with it the
    // lock.
    m_fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0640);
    if (m_fd < 0) {
        m_error = "cannot open " + m_path + ": " + std::strerror(errno);
        return false;
    }
    // LOCK_NB refuses a held lock at once instead of waiting, and EWOULDBLOCK tells that case from
    // other failures.
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        std::string holder;
        char buf[32] = {};
        // Reads at most 31 bytes of the holder's process id, and the loop below trims the trailing
        // newline.
        const ssize_t n = ::pread(m_fd, buf, sizeof buf - 1, 0);
        if (n > 0)
            holder.assign(buf, static_cast<std::size_t>(n));
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' '))
            holder.pop_back();
        ::close(m_fd);
        m_fd = -1;
        m_error = err == EWOULDBLOCK ? "another gateway already runs on this home folder"
                + (holder.empty() ? std::string() : " (process " + holder + ")") + "; lock "
                + m_path
                                     : "cannot lock " + m_path + ": " + std::strerror(err);
        return false;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Without the number the lock still holds; only a refused start's message is poorer.
    const bool written
        = ::ftruncate(m_fd, 0) == 0 && ::pwrite(m_fd, pid.data(), pid.size(), 0) >= 0;
    static_cast<void>(written);
    return true;
}
