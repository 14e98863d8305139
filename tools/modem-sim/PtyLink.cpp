#include "PtyLink.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace modemsim {

namespace {

[[noreturn]] void throwErrno(const std::string &what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

} // namespace

PtyLink::PtyLink(std::string linkPath)
    : m_linkPath(std::move(linkPath))
{ }

PtyLink::~PtyLink()
{
    close();
}

void PtyLink::open()
{
    close();
    int fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throwErrno("posix_openpt");
    char name[PATH_MAX];
    if (::grantpt(fd) != 0 || ::unlockpt(fd) != 0 || ::ptsname_r(fd, name, sizeof name) != 0) {
        int e = errno;
        ::close(fd);
        errno = e;
        throwErrno("pseudo-terminal set-up");
    }
    // Termios set on the master apply to the slave: raw bytes, no echo by the line
    // discipline, 8N1, so a client that does not configure the port still sees modem bytes.
    termios tio {};
    if (::tcgetattr(fd, &tio) == 0) {
        ::cfmakeraw(&tio);
        tio.c_cflag |= CLOCAL | CREAD;
        ::cfsetispeed(&tio, B115200);
        ::cfsetospeed(&tio, B115200);
        ::tcsetattr(fd, TCSANOW, &tio);
    }

    // Packet mode: the master learns when the other side flushes the port, which clients
    // do when they open it.
    int one = 1;
    ::ioctl(fd, TIOCPKT, &one);

    std::filesystem::path link(m_linkPath);
    std::error_code ec;
    if (link.has_parent_path())
        std::filesystem::create_directories(link.parent_path(), ec);
    // A link left by an earlier run is replaced; anything else (a file, a real device) is not.
    struct stat st
    {
    };
    if (::lstat(m_linkPath.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
        ::close(fd);
        errno = EEXIST;
        throwErrno(m_linkPath + " exists and is not a link");
    }
    std::string tmp = m_linkPath + ".tmp" + std::to_string(::getpid());
    ::unlink(tmp.c_str());
    if (::symlink(name, tmp.c_str()) != 0 || ::rename(tmp.c_str(), m_linkPath.c_str()) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        ::close(fd);
        errno = e;
        throwErrno("cannot create the link " + m_linkPath);
    }
    m_master = fd;
    m_slavePath = name;
}

void PtyLink::removeLink()
{
    char target[PATH_MAX];
    ssize_t n = ::readlink(m_linkPath.c_str(), target, sizeof target - 1);
    if (n > 0 && std::string(target, size_t(n)) == m_slavePath)
        ::unlink(m_linkPath.c_str());
}

void PtyLink::close()
{
    if (m_master < 0)
        return;
    removeLink();
    ::close(m_master);
    m_master = -1;
}

bool PtyLink::peerClosed() const
{
    if (m_master < 0)
        return true;
    pollfd p { m_master, POLLIN, 0 };
    if (::poll(&p, 1, 0) <= 0)
        return false;
    return (p.revents & POLLHUP) != 0 && (p.revents & POLLIN) == 0;
}

std::string PtyLink::read(bool &closed, bool &purged)
{
    closed = false;
    purged = false;
    std::string out;
    char buf[4097];
    for (;;) {
        // Each read gives one packet: a status byte, then the data when the status is 0.
        ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n > 0) {
            if (buf[0] == TIOCPKT_DATA) {
                out.append(buf + 1, size_t(n - 1));
                continue;
            }
            if (buf[0] & (TIOCPKT_FLUSHREAD | TIOCPKT_FLUSHWRITE)) {
                purged = true;
                break;
            }
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // EIO: the last holder of the slave side has closed it.
        if (n == 0 || (n < 0 && errno == EIO))
            closed = true;
        break;
    }
    return out;
}

size_t PtyLink::write(std::string_view bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(m_master, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break; // EAGAIN (nobody reads) or EIO (nobody holds the port): the rest waits
    }
    return done;
}

} // namespace modemsim
