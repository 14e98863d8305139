/*
 * Runs a private dbus-daemon and a scripted systemd manager as child processes for the tests, and
 * talks to that manager over the private bus. The constructor writes a bus config into a fresh
 * /tmp directory and starts the daemon. It reads the daemon's address from a pipe and exports it
 * as DBUS_SYSTEM_BUS_ADDRESS, then starts the manager and waits for it to print READY. The
 * destructor stops both and removes the directory. Each scripting or query method opens a new
 * system-bus connection, makes one call on the manager's test interface, closes it, and throws
 * std::runtime_error on any failure.
 */
#include "StandInBus.h"

#include <systemd/sd-bus.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// One line from a pipe, waiting at most 'seconds' (generous: the machine may be busy).
std::string readLine(int fd, int seconds)
{
    // It reads one byte at a time, so nothing past the newline is taken from the pipe, and the
    // newline is not returned. The time left is recomputed on each turn, so EINTR and empty polls
    // shorten the wait instead of restarting it. End of file or a read error before a newline
    // throws.
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            throw std::runtime_error("no answer from a helper process");
        pollfd p { fd, POLLIN, 0 };
        const int r = ::poll(&p, 1, static_cast<int>(left.count()));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            continue;
        char c;
        const ssize_t n = ::read(fd, &c, 1);
        if (n <= 0)
            throw std::runtime_error("a helper process ended before it was ready");
        if (c == '\n')
            return line;
        line += c;
    }
}

// Forks, and in the child makes outFd appear as childOutFd before running args[0] by path with
// args as argv. Returns the child's pid. If execv fails, the child exits with 127.
pid_t spawn(const std::vector<std::string> &args, int outFd, int childOutFd)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        // Goes with the test process even when that one dies without cleaning up.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // When both numbers are equal, dup2 would change nothing, so the close-on-exec flag that
        // pipe2 set is cleared directly. Otherwise dup2 makes a copy without that flag.
        if (outFd == childOutFd)
            ::fcntl(outFd, F_SETFD, 0);
        else
            ::dup2(outFd, childOutFd);
        std::vector<char *> argv;
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

// Waiting after SIGTERM reaps the child so it does not stay a zombie. A pid of -1, never started,
// is skipped.
void stopProcess(pid_t pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

} // namespace

StandInBus::StandInBus()
{
    // mkdtemp fills in the Xs in place, so dir holds the created path afterwards.
    char dir[] = "/tmp/quorvel-bus-XXXXXX";
    if (!::mkdtemp(dir))
        throw std::runtime_error("mkdtemp failed");
    m_dir = dir;
    // The policy lets any user own any name and send to and receive from anyone, so the manager
    // can take the systemd name and the tests can call it.
    const std::string config = m_dir + "/bus.conf";
    std::ofstream(config)
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig>\n"
           "  <type>custom</type>\n"
           "  <listen>unix:path="
        << m_dir
        << "/bus</listen>\n"
           "  <auth>EXTERNAL</auth>\n"
           "  <policy context=\"default\">\n"
           "    <allow user=\"*\"/>\n"
           "    <allow own=\"*\"/>\n"
           "    <allow send_destination=\"*\"/>\n"
           "    <allow receive_sender=\"*\"/>\n"
           "  </policy>\n"
           "</busconfig>\n";

    // Both ends are close-on-exec, so the child keeps only the descriptor that spawn makes from
    // the write end.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    // The address arrives on descriptor 3 of the daemon.
    m_daemon = spawn({ "/usr/bin/dbus-daemon", "--config-file=" + config, "--nofork", "--nopidfile",
                         "--print-address=3" },
        fds[1], 3);
    ::close(fds[1]);
    // The parent's write end is closed first, so if the daemon exits without printing, read
    // returns 0 and readLine throws instead of waiting out 60 seconds.
    m_address = readLine(fds[0], 60);
    ::close(fds[0]);
    ::setenv("DBUS_SYSTEM_BUS_ADDRESS", m_address.c_str(), 1);

    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    // The manager gets the bus address as its argument, and its standard output (descriptor 1)
    // becomes the pipe it announces READY on.
    m_standIn = spawn({ QUORVEL_STANDIN_SYSTEMD, m_address }, fds[1], 1);
    ::close(fds[1]);
    const std::string ready = readLine(fds[0], 60);
    ::close(fds[0]);
    // Any first line other than READY is quoted in the exception.
    if (ready != "READY")
        throw std::runtime_error("the stand-in manager did not start: " + ready);
}

// The manager is stopped before the daemon it is connected to. Then the socket, the config and the
// directory are removed.
StandInBus::~StandInBus()
{
    stopProcess(m_standIn);
    stopProcess(m_daemon);
    ::unlink((m_dir + "/bus").c_str());
    ::unlink((m_dir + "/bus.conf").c_str());
    ::rmdir(m_dir.c_str());
}

// Sends the five strings in order to SetUnit on the test object and keeps no reply.
void StandInBus::setUnit(const std::string &name, const std::string &loadState,
    const std::string &states, const std::string &onStart, const std::string &onStop)
{
    sd_bus *bus = nullptr;
    if (sd_bus_open_system(&bus) < 0)
        throw std::runtime_error("cannot reach the private bus");
    sd_bus_error error = SD_BUS_ERROR_NULL;
    const int r = sd_bus_call_method(bus, "org.freedesktop.systemd1", "/org/quorvel/Test",
        "org.quorvel.Test", "SetUnit", &error, nullptr, "sssss", name.c_str(), loadState.c_str(),
        states.c_str(), onStart.c_str(), onStop.c_str());
    // The error and the connection are released before r is checked, so a failed call leaks
    // neither.
    sd_bus_error_free(&error);
    sd_bus_flush_close_unref(bus);
    if (r < 0)
        throw std::runtime_error("SetUnit failed");
}

// The reply's two unsigned counts come back as first = StartUnit calls and second = StopUnit
// calls. A failed call, or a reply of another shape, throws.
std::pair<unsigned, unsigned> StandInBus::calls(const std::string &name)
{
    sd_bus *bus = nullptr;
    if (sd_bus_open_system(&bus) < 0)
        throw std::runtime_error("cannot reach the private bus");
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message *reply = nullptr;
    int r = sd_bus_call_method(bus, "org.freedesktop.systemd1", "/org/quorvel/Test",
        "org.quorvel.Test", "Calls", &error, &reply, "s", name.c_str());
    unsigned starts = 0, stops = 0;
    if (r >= 0)
        r = sd_bus_message_read(reply, "uu", &starts, &stops);
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    sd_bus_flush_close_unref(bus);
    if (r < 0)
        throw std::runtime_error("Calls failed");
    return { starts, stops };
}

// refuse goes out as a D-Bus boolean, which sd-bus takes as an int, hence 1 or 0.
void StandInBus::setUnitFile(const std::string &name, const std::string &state, bool refuse)
{
    sd_bus *bus = nullptr;
    if (sd_bus_open_system(&bus) < 0)
        throw std::runtime_error("cannot reach the private bus");
    sd_bus_error error = SD_BUS_ERROR_NULL;
    const int r = sd_bus_call_method(bus, "org.freedesktop.systemd1", "/org/quorvel/Test",
        "org.quorvel.Test", "SetUnitFile", &error, nullptr, "ssb", name.c_str(), state.c_str(),
        refuse ? 1 : 0);
    sd_bus_error_free(&error);
    sd_bus_flush_close_unref(bus);
    if (r < 0)
        throw std::runtime_error("SetUnitFile failed");
}

// Like calls, but the reply's three counts are read straight into a FileCalls whose members start
// at 0.
StandInBus::FileCalls StandInBus::fileCalls(const std::string &name)
{
    sd_bus *bus = nullptr;
    if (sd_bus_open_system(&bus) < 0)
        throw std::runtime_error("cannot reach the private bus");
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message *reply = nullptr;
    int r = sd_bus_call_method(bus, "org.freedesktop.systemd1", "/org/quorvel/Test",
        "org.quorvel.Test", "FileCalls", &error, &reply, "s", name.c_str());
    FileCalls out;
    if (r >= 0)
        r = sd_bus_message_read(reply, "uuu", &out.enables, &out.disables, &out.reloads);
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    sd_bus_flush_close_unref(bus);
    if (r < 0)
        throw std::runtime_error("FileCalls failed");
    return out;
}
