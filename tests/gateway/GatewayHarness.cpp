/*
 * Supplies the process plumbing the gateway tests run on. Process forks a child with its output in
 * a file and reaps it with waitpid. ModemSim and Gateway each own a Process and build its argv
 * from one home folder: the simulator's link, record file and control socket, and the gateway's
 * home. TempHome makes that per-test folder, and configIni renders the Config.ini the gateway
 * reads from it. Tests wait by polling files the children write (waitUntil, countOf, readFile),
 * never by messages from them.
 */
#include "GatewayHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace gwtest {

namespace {

// Shared by every TempHome and ModemSim in the process, so their names differ within one run; the
// pid keeps concurrent test binaries apart.
std::atomic<int> g_counter { 0 };

std::string uniqueSuffix()
{
    // Post-increment gives e.g. "4321-0", then "4321-1".
    return std::to_string(getpid()) + "-" + std::to_string(g_counter++);
}

} // namespace

bool waitUntil(const std::function<bool()> &cond, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    // cond is tried before the deadline check, so a zero timeout still calls it once, and a
    // condition true at the deadline still counts.
    for (;;) {
        if (cond())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(20ms);
    }
}

std::string readFile(const std::string &path)
{
    // A missing file yields an empty string rather than an exception.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Checked after the write, so both an unopenable path and a failed write throw.
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

int countOf(const std::string &text, const std::string &needle)
{
    int n = 0;
    // Resuming past the whole match counts non-overlapping occurrences: "aa" in "aaaa" counts 2,
    // not 3.
    for (std::size_t pos = text.find(needle); pos != std::string::npos;
         pos = text.find(needle, pos + needle.size()))
        ++n;
    return n;
}

// ---- Process

Process::~Process()
{
    // Destruction stops a child still running, so an owner going out of scope leaves no process
    // behind.
    stop();
}

void Process::start(const std::vector<std::string> &argv,
    const std::map<std::string, std::string> &env, const std::string &outputFile)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        // A test that dies takes its gateway and simulator with it.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // O_APPEND means a second start with the same file writes after the first run's output.
        const int fd = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        // Standard input from /dev/null, so the child never reads the test's terminal.
        const int null = ::open("/dev/null", O_RDONLY);
        if (null >= 0)
            ::dup2(null, 0);
        for (const auto &[k, v] : env) {
            // An empty value removes the variable instead of setting it empty; Gateway::start uses
            // this to drop QUORVEL_HOME and the like from the inherited environment.
            if (v.empty())
                ::unsetenv(k.c_str());
            else
                ::setenv(k.c_str(), v.c_str(), 1);
        }
        std::vector<char *> args;
        for (const std::string &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        // Only reached when execv fails; 127 is then what wait reports.
        std::fprintf(stderr, "cannot run %s: %s\n", args[0], std::strerror(errno));
        ::_exit(127);
    }
    m_pid = pid;
    // Cleared so a previous run's status is not returned for this child.
    m_status = -1;
}

bool Process::running()
{
    if (m_pid <= 0)
        return false;
    int status = 0;
    // WNOHANG makes this a poll; r is 0 while the child runs.
    const pid_t r = ::waitpid(m_pid, &status, WNOHANG);
    if (r == m_pid) {
        // A signal death becomes 128 + signal, so SIGTERM reads 143. Clearing m_pid marks the
        // child reaped; later calls return the stored status.
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        m_pid = -1;
        return false;
    }
    return true;
}

void Process::signal(int sig)
{
    if (m_pid > 0)
        ::kill(m_pid, sig);
}

int Process::wait(std::chrono::milliseconds timeout)
{
    // Already reaped: the stored status at once.
    if (m_pid <= 0)
        return m_status;
    if (!waitUntil([&] { return !running(); }, timeout))
        return -1;
    return m_status;
}

void Process::stop()
{
    if (m_pid <= 0)
        return;
    signal(SIGTERM);
    // wait may have reaped the child; the m_pid check sends SIGKILL only to one still unreaped.
    if (wait(30s) == -1 && m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        wait(10s);
    }
}

// ---- TempHome

TempHome::TempHome()
{
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test current_test_info is null and the name falls back to "home".
    const std::string name
        = std::string("gw-") + (info ? info->name() : "home") + "-" + uniqueSuffix();
    m_path = (fs::path(QUORVEL_TEST_TMP) / name).string();
    // Clears any folder left under the same name before reuse.
    fs::remove_all(m_path);
    // ports is where the simulator creates its COM7 link.
    fs::create_directories(m_path + "/ports");
}

TempHome::~TempHome()
{
    // For looking at a failed run: QUORVEL_KEEP_TEST_HOME=1 keeps the folder.
    if (const char *keep = std::getenv("QUORVEL_KEEP_TEST_HOME"); keep && *keep == '1')
        return;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

// ---- Config.ini

std::string configIni(
    const db::ConnectionParams &db, const std::map<std::string, std::string> &extra)
{
    // section -> ordered keys
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> sections
        = {
              { "DBCONN",
                  { { "Protocol", "mysql-5" }, { "HostName", db.host }, { "Database", db.database },
                      { "User", db.user }, { "Password", db.password }, { "WinService", "" },
                      { "Port", std::to_string(db.port) }, { "Socket", db.socket } } },
              { "OUTBOXTABLE",
                  { { "TableName", "outbox" }, { "IDField", "msg_id" },
                      { "NumField", "msg_num_tel" }, { "TextField", "msg_text" },
                      { "StateField", "msg_etat" } } },
              { "SENTITEMSTABLE", { { "TableName", "messages" } } },
              { "INBOXTABLE", { { "TableName", "inbox" } } },
              { "SMSOptions", { { "SMSC", "+21698000000" }, { "COMPort", "COM7" } } },
          };
    for (const auto &[key, value] : extra) {
        const std::size_t slash = key.find('/');
        const std::string section = key.substr(0, slash);
        const std::string name = key.substr(slash + 1);
        bool done = false;
        for (auto &[s, keys] : sections) {
            if (s != section)
                continue;
            // An existing key gets the new value in place, keeping the key order.
            for (auto &[k, v] : keys) {
                if (k == name) {
                    v = value;
                    done = true;
                }
            }
            // A key new to a known section goes at that section's end.
            if (!done) {
                keys.emplace_back(name, value);
                done = true;
            }
        }
        // An unknown section, such as SERVICE in the Galera test, is added after the defaults.
        if (!done)
            sections.push_back({ section, { { name, value } } });
    }
    std::string text;
    for (const auto &[s, keys] : sections) {
        // Sections and keys come out in vector order, so the file's layout is deterministic.
        text += "[" + s + "]\n";
        for (const auto &[k, v] : keys)
            text += k + "=" + v + "\n";
    }
    return text;
}

// ---- ModemSim

ModemSim::ModemSim(const std::string &home, std::vector<std::string> extraArgs)
{
    m_link = home + "/ports/COM7";
    m_record = home + "/record.jsonl";
    // Socket paths are short (108 bytes): keep it in /tmp.
    m_socket = "/tmp/qgw-sim-" + uniqueSuffix() + ".sock";
    std::vector<std::string> argv = { std::string(QUORVEL_STAGE_DIR) + "/quorvel-modem-sim",
        "--link", m_link, "--record", m_record, "--control", m_socket };
    argv.insert(argv.end(), extraArgs.begin(), extraArgs.end());
    m_process.start(argv, {}, home + "/modem-sim.out");
    // The simulator is ready once it has created both the link and the socket; returning only then
    // means a gateway started afterwards finds COM7.
    if (!waitUntil([&] { return fs::exists(m_link) && fs::exists(m_socket); }, 30s))
        throw std::runtime_error(
            "the modem simulator did not come up: " + readFile(home + "/modem-sim.out"));
}

ModemSim::~ModemSim()
{
    // The socket file is removed after the process has ended.
    m_process.stop();
    ::unlink(m_socket.c_str());
}

std::string ModemSim::control(const std::string &json)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket failed");
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    // addr is zeroed and at most size - 1 bytes are copied, so sun_path stays terminated.
    std::strncpy(addr.sun_path, m_socket.c_str(), sizeof addr.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot reach the simulator's control socket");
    }
    // One request per connection: a newline-ended line out, then bytes read singly until newline
    // or end of stream, the newline dropped.
    const std::string line = json + "\n";
    if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        ::close(fd);
        throw std::runtime_error("cannot write to the simulator's control socket");
    }
    std::string answer;
    char c;
    while (::read(fd, &c, 1) == 1 && c != '\n')
        answer += c;
    ::close(fd);
    return answer;
}

std::vector<RecordEntry> ModemSim::record() const
{
    std::vector<RecordEntry> out;
    // The whole file is reread on each call, so the result holds every send recorded so far.
    std::istringstream in(readFile(m_record));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        RecordEntry e;
        e.line = line;
        // Substring match, not JSON parsing: only the exact spelling "accepted":true, without
        // spaces, counts.
        e.accepted = line.find("\"accepted\":true") != std::string::npos;
        const std::string key = "\"pdu\":\"";
        const std::size_t p = line.find(key);
        if (p != std::string::npos) {
            const std::size_t start = p + key.size();
            // The PDU runs to the next double quote.
            e.pdu = line.substr(start, line.find('"', start) - start);
        }
        out.push_back(e);
    }
    return out;
}

// ---- Gateway

std::string Gateway::program()
{
    return std::string(QUORVEL_STAGE_DIR) + "/QuorvelGateway";
}

void Gateway::start(int passIntervalMs, const std::vector<std::string> &extraArgs,
    const std::map<std::string, std::string> &env)
{
    std::vector<std::string> argv
        = { program(), "--home", m_home, "--pass-interval-ms", std::to_string(passIntervalMs) };
    if (m_foreground)
        argv.push_back("--foreground");
    argv.insert(argv.end(), extraArgs.begin(), extraArgs.end());
    // No system bus: the database service request must not reach a real service manager.
    std::map<std::string, std::string> e
        = { { "DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/bus" },
              { "QUORVEL_PORTS_DIR", "" }, { "QUORVEL_HOME", "" }, { "NOTIFY_SOCKET", "" } };
    // Caller entries override these defaults, including with an empty value to unset.
    for (const auto &[k, v] : env)
        e[k] = v;
    m_process.start(argv, e, m_home + "/gateway.out");
}

std::string Gateway::log() const
{
    return readFile(logPath());
}

std::string Gateway::output() const
{
    return readFile(m_home + "/gateway.out");
}

bool Gateway::waitForLog(
    const std::string &needle, int count, std::chrono::milliseconds timeout) const
{
    // The whole log is reread on every 20 ms poll.
    return waitUntil([&] { return countOf(log(), needle) >= count; }, timeout);
}

bool Gateway::waitForMore(
    const std::string &needle, int more, std::chrono::milliseconds timeout) const
{
    // The baseline is taken now, so earlier lines do not count: with 3 now and more = 2, it waits
    // for 5.
    const int now = countOf(log(), needle);
    return waitForLog(needle, now + more, timeout);
}

int Gateway::stop(std::chrono::milliseconds timeout)
{
    // Unlike Process::stop no SIGKILL follows; on a timeout this returns -1 and the child is left
    // to the destructor's stop.
    m_process.signal(SIGTERM);
    return m_process.wait(timeout);
}

} // namespace gwtest
