/*
 * Owns a serial device descriptor and a reading thread. open opens and locks the device, applies
 * the COMPortSettings through termios and starts readLoop, which passes bytes to the received
 * callback and reports the end of the link through failed. close wakes the thread through an
 * eventfd, joins it and only then releases the descriptors, so no callback runs after close
 * returns. write pushes bytes from the caller's thread and waits for room when the nonblocking
 * descriptor is full.
 */
#include "modem/TermiosLink.h"

#include "modem/OsError.h"

#include "SerialSpeed.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace modem {

namespace {

// 0 marks rates without a termios constant; applySettings turns it into a placeholder and
// configure sets the real rate afterwards.
speed_t speedFor(TBFBaudRate rate)
{
    switch (rate) {
    case br110:
        return B110;
    case br300:
        return B300;
    case br600:
        return B600;
    case br1200:
        return B1200;
    case br2400:
        return B2400;
    case br4800:
        return B4800;
    case br9600:
        return B9600;
    case br19200:
        return B19200;
    case br38400:
        return B38400;
    case br57600:
        return B57600;
    case br115200:
        return B115200;
    default:
        return 0; // 14400, 56000, 128000, 256000: no termios speed
    }
}

} // namespace

TermiosLink::TermiosLink(
    std::string devicePath, COMPortSettings settings, int readBuffer, int writeTimeOut)
    : m_path(std::move(devicePath))
    , m_settings(std::move(settings))
    , m_readBuffer(readBuffer > 0 ? readBuffer : 512)
    , m_writeTimeOut(writeTimeOut)
{ }

TermiosLink::~TermiosLink()
{
    close();
}

void TermiosLink::open(Callbacks callbacks)
{
    // Reopening first closes the previous descriptor and stops its thread.
    close();
    // O_NOCTTY keeps the device from becoming the controlling terminal; O_NONBLOCK makes reads and
    // writes return at once, and waiting is done with poll.
    m_fd = ::open(m_path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        throw OsError::fromErrno("Cannot open " + m_path);
    try {
        // Exclusive use: TIOCEXCL keeps other processes out (root excepted), the lock keeps out
        // every program that locks as well.
        if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0)
            throw OsError::fromErrno("Cannot lock " + m_path);
        if (::isatty(m_fd) && ::ioctl(m_fd, TIOCEXCL) != 0)
            throw OsError::fromErrno("Cannot open " + m_path + " exclusively");
        configure();
        m_stopFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (m_stopFd < 0)
            throw OsError::fromErrno("Cannot create the reading thread's wake-up");
    } catch (...) {
        ::close(m_fd);
        // At this point only the device descriptor exists; closing it also drops the flock taken
        // on it.
        m_fd = -1;
        throw;
    }
    // Callbacks are stored before the thread starts, so readLoop never sees them unset.
    m_callbacks = std::move(callbacks);
    m_reader = std::thread([this] { readLoop(); });
}

// Returns false when the rate must be set after tcsetattr; the speed written here is then only a
// B38400 placeholder. Example: br14400 gives 0 from speedFor, B38400 here and false.
bool TermiosLink::applySettings(termios &tio, const COMPortSettings &settings)
{
    ::cfmakeraw(&tio);
    // Rates without a termios constant are set through termios2 once the rest is in place.
    const speed_t speed = speedFor(settings.BaudRate);
    ::cfsetispeed(&tio, speed == 0 ? B38400 : speed);
    ::cfsetospeed(&tio, speed == 0 ? B38400 : speed);

    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    tio.c_cflag |= CLOCAL | CREAD;
    switch (settings.ByteSize) {
    case bs5:
        tio.c_cflag |= CS5;
        break;
    case bs6:
        tio.c_cflag |= CS6;
        break;
    case bs7:
        tio.c_cflag |= CS7;
        break;
    case bs8:
        tio.c_cflag |= CS8;
        break;
    default:
        throw OsError(EINVAL, "A byte size of 4 bits is not supported by a serial line.");
    }
    switch (settings.Parity) {
    case paOdd:
        tio.c_cflag |= PARENB | PARODD;
        break;
    case paEven:
        tio.c_cflag |= PARENB;
        break;
    case paMark:
        // Mark and space parity use CMSPAR: with PARODD the parity bit is always 1, without it
        // always 0.
        tio.c_cflag |= PARENB | CMSPAR | PARODD;
        break;
    case paSpace:
        tio.c_cflag |= PARENB | CMSPAR;
        break;
    default:
        break;
    }
    if (settings.StopBits != sb1)
        tio.c_cflag |= CSTOPB; // 1.5 stop bits exist only with 5-bit bytes; two is the nearest
    if (settings.HardwareHandshake == hhRTSCTS)
        tio.c_cflag |= CRTSCTS;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (settings.SoftwareHandshake == shXONXOFF)
        tio.c_iflag |= IXON | IXOFF;
    // VMIN 0 and VTIME 0 make read return at once with whatever is buffered; readLoop waits with
    // poll instead.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    return speed != 0;
}

void TermiosLink::configure()
{
    if (!::isatty(m_fd))
        return; // a plain file or pipe: nothing to set
    termios tio {};
    if (::tcgetattr(m_fd, &tio) != 0)
        throw OsError::fromErrno("Cannot read the settings of " + m_path);
    const bool standardSpeed = applySettings(tio, m_settings);
    if (::tcsetattr(m_fd, TCSANOW, &tio) != 0)
        throw OsError::fromErrno("Cannot set the settings of " + m_path);
    // The arbitrary rate is set only after tcsetattr, which would otherwise overwrite it with the
    // placeholder.
    if (!standardSpeed && !setArbitrarySerialSpeed(m_fd, baudRateValue(m_settings.BaudRate)))
        throw OsError::fromErrno("Cannot set " + std::to_string(baudRateValue(m_settings.BaudRate))
            + " baud on " + m_path);
    ::tcflush(m_fd, TCIOFLUSH);
}

void TermiosLink::readLoop()
{
    // Runs on m_reader until the stop eventfd is signalled or the link fails; a failure is
    // reported once through failed and ends the loop.
    std::vector<char> buffer(static_cast<std::size_t>(m_readBuffer));
    const auto fail = [this](int code, const std::string &text) {
        if (m_callbacks.failed)
            m_callbacks.failed(code, text);
    };
    for (;;) {
        pollfd fds[2] = { { m_fd, POLLIN, 0 }, { m_stopFd, POLLIN, 0 } };
        // Waits without a timeout on both the device and the stop eventfd; a stop signal ends the
        // loop even when data are waiting.
        const int n = ::poll(fds, 2, -1);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            fail(err, OsError::systemText(err));
            return;
        }
        if (fds[1].revents != 0)
            return;
        const short events = fds[0].revents;
        if (events & POLLNVAL) {
            fail(EBADF, OsError::systemText(EBADF));
            return;
        }
        if (!(events & (POLLIN | POLLHUP | POLLERR)))
            continue;
        // A hang-up or an error is read too: what is still buffered comes first.
        const ssize_t got = ::read(m_fd, buffer.data(), buffer.size());
        if (got > 0) {
            if (m_callbacks.received)
                m_callbacks.received(
                    std::string_view(buffer.data(), static_cast<std::size_t>(got)));
            continue;
        }
        // Example: an unplugged USB modem gives POLLHUP, and read returns 0 or EAGAIN; both lead
        // to the empty write, whose errno goes to failed, or EPIPE when that write succeeds.
        int err = got < 0 ? errno : 0;
        if (got < 0 && (err == EAGAIN || err == EINTR)) {
            if (!(events & (POLLHUP | POLLERR)))
                continue;
            err = 0;
        }
        if (err == 0) {
            // End of file or hang-up (a USB modem unplugged, the far end closed): a hung-up
            // terminal reads as end of file but refuses every write with the device's error, so
            // an empty write tells that error.
            if (::write(m_fd, buffer.data(), 0) < 0)
                err = errno;
        }
        if (err != 0)
            fail(err, OsError::systemText(err));
        else
            fail(EPIPE, "The device closed the link.");
        return;
    }
}

void TermiosLink::close() noexcept
{
    // Writing to the eventfd wakes poll in readLoop; joining before closing m_fd keeps the thread
    // from polling or reading a closed or reused descriptor, and clearing m_callbacks after the
    // join means no callback runs once close returns.
    if (m_reader.joinable()) {
        const std::uint64_t one = 1;
        [[maybe_unused]] ssize_t w = ::write(m_stopFd, &one, sizeof one);
        m_reader.join();
    }
    if (m_stopFd >= 0) {
        ::close(m_stopFd);
        m_stopFd = -1;
    }
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
        m_fd = -1;
    }
    m_callbacks = {};
}

void TermiosLink::write(std::string_view bytes)
{
    if (m_fd < 0)
        throw OsError(EBADF, "The link to " + m_path + " is not open.");
    // Loops over partial writes until every byte is out.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd fd { m_fd, POLLOUT, 0 };
            // On a full buffer waits for room up to m_writeTimeOut milliseconds, or without limit
            // when it is 0 or less; on a timeout part of the bytes may already have been written.
            const int r = ::poll(&fd, 1, m_writeTimeOut > 0 ? m_writeTimeOut : -1);
            if (r == 0)
                throw OsError(ETIMEDOUT, "Writing to " + m_path + " timed out.");
            if (r < 0 && errno != EINTR)
                throw OsError::fromErrno("Cannot write to " + m_path);
            continue;
        }
        throw OsError::fromErrno("Cannot write to " + m_path);
    }
}

} // namespace modem
