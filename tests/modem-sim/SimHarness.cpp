/*
 * Provides the process and port tools used by the simulator tests. SimProcess spawns the simulator
 * with its standard output and standard error sent to files in a folder of its own, then treats
 * the appearance of the link symlink as the sign the simulator is ready. It talks to the
 * simulator's control socket through ControlClient and reads back the JSON-lines send record.
 * PtyPort opens the pseudo-terminal raw and non-blocking and collects incoming bytes in one
 * buffer, which only fill adds to; readUntil, readResult and readFor consume from that buffer, so
 * bytes left over by one read are seen by the next. runProgram runs a one-shot command and
 * captures its standard output through a pipe.
 */
#include "SimHarness.h"

#include "ControlClient.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

// Passed to posix_spawn so that children inherit the test's environment.
extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// Becomes zero or negative once the deadline has passed, and every caller treats that as expired.
long msLeft(Clock::time_point deadline)
{
    return long(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
}

} // namespace

SimProcess::SimProcess(const std::string &name)
{
    // Unix socket paths are short: keep the folder name small.
    m_dir = std::string(QUORVEL_TEST_TMP) + "/sim-" + name + "-" + std::to_string(::getpid());
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
}

SimProcess::~SimProcess()
{
    stop();
}

std::string SimProcess::program()
{
    return std::string(QUORVEL_STAGE_DIR) + "/quorvel-modem-sim";
}

bool SimProcess::waitForPath(const std::string &path, bool exists, int timeoutMs)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        std::error_code ec;
        // symlink_status makes a dangling link count as existing. Any error is swallowed into ec
        // and counts as not existing. The check runs again every 10 ms.
        if (std::filesystem::exists(std::filesystem::symlink_status(path, ec)) == exists)
            return true;
        if (msLeft(deadline) <= 0)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool SimProcess::start(const std::vector<std::string> &extra)
{
    // argv points into args, so args must stay alive until posix_spawn returns.
    std::vector<std::string> args { program(), "--link", link(), "--control", socket(), "--record",
        recordPath() };
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::string out = m_dir + "/stdout.txt";
    std::string err = m_dir + "/stderr.txt";
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // posix_spawn reports failure through its return value rather than through errno, which is why
    // strerror is given rc.
    int rc = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        m_error = std::string("cannot start the simulator: ") + std::strerror(rc);
        m_pid = -1;
        return false;
    }
    auto deadline = Clock::now() + std::chrono::seconds(15);
    // Polls for up to 15 s. If the child exits before its link appears, the text it wrote to
    // standard error becomes the error message.
    while (msLeft(deadline) > 0) {
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(link(), ec)))
            return true;
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            std::ifstream e(err);
            std::stringstream ss;
            ss << e.rdbuf();
            m_error = "the simulator ended at start: " + ss.str();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    m_error = "the link did not appear";
    return false;
}

bool SimProcess::running()
{
    if (m_pid < 0)
        return false;
    int status = 0;
    // WNOHANG returns 0 while the child is still alive. If it has ended, this call reaps it.
    return ::waitpid(m_pid, &status, WNOHANG) == 0;
}

int SimProcess::stop()
{
    if (m_pid < 0)
        return -1;
    ::kill(m_pid, SIGTERM);
    auto deadline = Clock::now() + std::chrono::seconds(15);
    int status = 0;
    for (;;) {
        pid_t r = ::waitpid(m_pid, &status, WNOHANG);
        if (r == m_pid)
            break;
        if (msLeft(deadline) <= 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
            m_pid = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    m_pid = -1;
    // A child ended by a signal also gives -1, so 0 means it exited normally with status 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

modemsim::Json SimProcess::control(const std::string &request)
{
    std::string answer, error;
    modemsim::ControlClient::send(socket(), request, answer, error);
    // An empty answer is replaced by {"ok":false,"error":"no answer: …"}, so callers can always
    // read ["ok"].
    if (answer.empty()) {
        modemsim::Json j { modemsim::Json::Object {} };
        j.set("ok", false);
        j.set("error", "no answer: " + error);
        return j;
    }
    return modemsim::Json::parse(answer);
}

std::vector<modemsim::Json> SimProcess::record() const
{
    std::vector<modemsim::Json> lines;
    // A record file that does not exist yields an empty vector. Each non-empty line is parsed as
    // one JSON value.
    std::ifstream in(recordPath());
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty())
            lines.push_back(modemsim::Json::parse(line));
    }
    return lines;
}

std::string SimProcess::stdoutText() const
{
    std::ifstream in(m_dir + "/stdout.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// ---- PtyPort

PtyPort::~PtyPort()
{
    close();
}

bool PtyPort::open(const std::string &path)
{
    // The old descriptor is closed first, so reopening a port does not leak it.
    close();
    // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal. O_NONBLOCK lets
    // every read go through poll with a deadline.
    m_fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    termios tio {};
    ::tcgetattr(m_fd, &tio);
    ::cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    ::tcsetattr(m_fd, TCSANOW, &tio);
    ::tcflush(m_fd, TCIOFLUSH);
    m_buffer.clear();
    m_hungUp = false;
    return true;
}

void PtyPort::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void PtyPort::write(const std::string &bytes)
{
    size_t done = 0;
    // Partial writes are continued until all bytes are out. EAGAIN or EINTR waits up to 100 ms for
    // room. Any other error drops the rest without a report.
    while (m_fd >= 0 && done < bytes.size()) {
        ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += size_t(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd p { m_fd, POLLOUT, 0 };
            ::poll(&p, 1, 100);
        } else {
            break;
        }
    }
}

bool PtyPort::fill(int timeoutMs)
{
    if (m_fd < 0 || m_hungUp)
        return false;
    pollfd p { m_fd, POLLIN, 0 };
    // Waits up to timeoutMs for input, then does one read of at most 4096 bytes.
    int r = ::poll(&p, 1, timeoutMs);
    if (r <= 0)
        return false;
    char buf[4096];
    ssize_t n = ::read(m_fd, buf, sizeof buf);
    if (n > 0) {
        m_buffer.append(buf, size_t(n));
        return true;
    }
    // End of file, or an error other than EAGAIN or EINTR (a pseudo-terminal whose other side has
    // closed gives EIO), marks the port as hung up. After that, fill always returns false without
    // reading.
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
        m_hungUp = true;
        return false;
    }
    return true;
}

std::string PtyPort::readUntil(const std::string &needle, int timeoutMs)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // The buffer is searched before reading, so text left behind by an earlier read still
        // counts.
        size_t at = m_buffer.find(needle);
        if (at != std::string::npos) {
            std::string out = m_buffer.substr(0, at + needle.size());
            m_buffer.erase(0, at + needle.size());
            return out;
        }
        long left = msLeft(deadline);
        // fill can return false early, for example after poll reports an event but the read gets
        // nothing. In that case the loop carries on unless the port hung up or the deadline
        // passed. On failure the buffer is kept.
        if (left <= 0 || (!fill(int(left)) && (m_hungUp || msLeft(deadline) <= 0)))
            return {};
    }
}

std::string PtyPort::exchange(const std::string &command, int timeoutMs)
{
    write(command + "\r");
    return readResult(timeoutMs);
}

std::string PtyPort::readResult(int timeoutMs)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // The final result codes of a verbose modem, and the message prompt.
        size_t end = std::string::npos;
        // The earliest terminator in the buffer wins. For "AT\r\r\nOK\r\n", "\r\nOK\r\n" is found
        // at 3, so end = 3 + 6 = 9 and the whole text is returned. With two replies buffered, only
        // the first is returned.
        for (const char *final : { "\r\nOK\r\n", "\r\nERROR\r\n", "\r\n> " }) {
            size_t at = m_buffer.find(final);
            if (at != std::string::npos)
                end = std::min(end, at + std::strlen(final));
        }
        for (const char *prefix : { "\r\n+CMS ERROR:", "\r\n+CME ERROR:" }) {
            size_t at = m_buffer.find(prefix);
            if (at != std::string::npos) {
                // The search starts at at + 2 to skip the CRLF at the start of the prefix, so the
                // end is the CRLF that closes the error line.
                size_t eol = m_buffer.find("\r\n", at + 2);
                if (eol != std::string::npos)
                    end = std::min(end, eol + 2);
            }
        }
        if (end != std::string::npos) {
            std::string out = m_buffer.substr(0, end);
            m_buffer.erase(0, end);
            return out;
        }
        long left = msLeft(deadline);
        if (left <= 0 || (!fill(int(left)) && (m_hungUp || msLeft(deadline) <= 0)))
            return {};
    }
}

std::string PtyPort::readFor(int ms)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    // Always waits the full time unless the port hangs up. It then returns everything buffered,
    // including leftovers from earlier reads, and empties the buffer.
    while (msLeft(deadline) > 0) {
        if (!fill(int(msLeft(deadline))) && m_hungUp)
            break;
    }
    std::string out;
    out.swap(m_buffer);
    return out;
}

bool PtyPort::waitForHangup(int timeoutMs)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // Reads and keeps incoming data until fill sees the hang-up or the time runs out.
    while (!m_hungUp && msLeft(deadline) > 0)
        fill(int(msLeft(deadline)));
    return m_hungUp;
}

int runProgram(const std::vector<std::string> &args, std::string &out)
{
    out.clear();
    int pipeFds[2];
    // With O_CLOEXEC, neither pipe end leaks into other children. dup2 onto descriptor 1 clears
    // the flag on the child's copy.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return -1;
    // The copy exists because argv needs non-const char pointers.
    std::vector<std::string> copy = args;
    std::vector<char *> argv;
    for (std::string &a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        return -1;
    }
    char buf[4096];
    ssize_t n;
    // All output is read before waitpid, so a child with a lot of output cannot block on a full
    // pipe.
    while ((n = ::read(pipeFds[0], buf, sizeof buf)) > 0)
        out.append(buf, size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
