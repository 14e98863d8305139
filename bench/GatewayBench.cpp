// The gateway daemon measured as a process, with the modem simulator at zero latency:
//   - CPU time per idle pass (nothing to receive, nothing to send),
//   - resident memory after 10,000 passes against its size early on (growth must stay flat),
//   - the time from a due outbox row to its history row, at the real 1000 ms pass interval.
//
//   bench_gateway [--passes N] [--rows N] [--socket PATH]
// The socket defaults to $QUORVEL_DB_SOCKET, else to the project's server (scripts/db socket),
// which must be running (make db-start). A scratch database and home folder are made for the
// run and removed after it.

#include "BenchDatabase.h"
#include "db/Connection.h"
#include "db/Result.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// Reads the whole file as bytes. A file that cannot be opened gives an empty string, so passes()
// counts zero until the simulator has written its log.
std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Forks and execs argv in the child, with its stdout and stderr both sent to the output file,
// which is truncated first. execv does not search PATH, so argv[0] must be a full path. The child
// is given an unreachable system bus and no NOTIFY_SOCKET. If the exec fails, the child exits with
// 127, and the parent only ever sees a pid.
pid_t spawn(const std::vector<std::string> &argv, const std::string &output)
{
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
        unsetenv("NOTIFY_SOCKET");
        std::vector<char *> args;
        for (const auto &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid)
{
    // Asks for a clean exit first, then polls 600 times at 50 ms (30 s) before killing. Either way
    // the child is reaped, so no zombie remains for a later start().
    kill(pid, SIGTERM);
    for (int i = 0; i < 600; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(50ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// User + system CPU time of a process, in seconds.
double cpuSeconds(pid_t pid)
{
    // The command name in parentheses may hold spaces, so parsing starts two characters past the
    // last ')'. The first token there is field 3, which is why the loop counts from 3. Fields 14
    // and 15 are user and system time in clock ticks: for example, 250 ticks at 100 ticks per
    // second give 2.5 s.
    std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    std::size_t close = stat.rfind(')');
    std::istringstream in(stat.substr(close + 2));
    std::string field;
    unsigned long utime = 0, stime = 0;
    for (int i = 3; i <= 15; ++i) {
        in >> field;
        if (i == 14)
            utime = std::stoul(field);
        if (i == 15)
            stime = std::stoul(field);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

long rssKiB(pid_t pid)
{
    // The VmRSS line reads like "VmRSS:   12345 kB". stol skips the spaces and stops at " kB". The
    // function returns -1 when the status file has no such line.
    std::istringstream in(readFile("/proc/" + std::to_string(pid) + "/status"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

// Passes seen by the simulator: one unread listing received per pass.
long passes(const std::string &simLog)
{
    // Each search restarts one character past the last match, so every logged listing counts once.
    const std::string text = readFile(simLog);
    const std::string mark = "<- AT+CMGL=0";
    long n = 0;
    for (std::size_t p = text.find(mark); p != std::string::npos; p = text.find(mark, p + 1))
        ++n;
    return n;
}

// Polls every 2 ms until cond holds or the limit passes. It returns false on timeout. The calls in
// Run::start ignore that result, so a slow start shows up later as a missing pass count.
bool waitFor(const std::function<bool()> &cond, std::chrono::seconds limit)
{
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        if (cond())
            return true;
        std::this_thread::sleep_for(2ms);
    }
    return false;
}

// One gateway and simulator pair sharing a home folder that holds the config, the port link and
// the logs. stopAll() resets both pids to -1, so start() can be called again on the same Run, as
// main does twice.
struct Run
{
    std::string home;
    db::ConnectionParams params;
    pid_t sim = -1;
    pid_t gw = -1;

    void start(int passIntervalMs)
    {
        fs::create_directories(home + "/ports");
        // The config points the gateway at the scratch database through its socket, maps the
        // outbox, history and inbox tables, and names COM7 as the modem port.
        std::ofstream(home + "/Config.ini")
            << "[DBCONN]\nProtocol=mysql-5\nHostName=localhost\nDatabase=" << params.database
            << "\nUser=root\nPassword=\nWinService=\nSocket=" << params.socket
            << "\n[OUTBOXTABLE]\nTableName=outbox\nIDField=msg_id\nNumField=msg_num_tel\n"
               "TextField=msg_text\nStateField=msg_etat\n[SENTITEMSTABLE]\nTableName=messages\n"
               "[INBOXTABLE]\nTableName=inbox\n[SMSOptions]\nSMSC=+21698000000\nCOMPort=COM7\n";
        // Removes the log of an earlier start, so the second run begins with an empty service log.
        fs::remove(home + "/ServiceLogFile.log");
        sim = spawn({ QUORVEL_STAGE_DIR "/quorvel-modem-sim", "--link", home + "/ports/COM7",
                        "--no-reports", "--verbose" },
            home + "/sim.log");
        // The gateway is started only once the simulator's link exists, for up to 30 s.
        waitFor([&] { return fs::exists(home + "/ports/COM7"); }, 30s);
        gw = spawn({ QUORVEL_STAGE_DIR "/QuorvelGateway", "--foreground", "--home", home,
                       "--pass-interval-ms", std::to_string(passIntervalMs) },
            home + "/gateway.out");
        // Returns after three listings, so every measurement starts with passes already running.
        waitFor([&] { return passes(home + "/sim.log") >= 3; }, 60s);
    }
    void stopAll()
    {
        // The gateway stops before the simulator, so it never loses its modem while still running.
        if (gw > 0)
            stop(gw);
        if (sim > 0)
            stop(sim);
        gw = sim = -1;
    }
};

} // namespace

int main(int argc, char **argv)
{
    long passTarget = 10000;
    int rows = 10;
    std::string socket;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        if (a == "--passes")
            passTarget = std::atol(argv[i + 1]);
        else if (a == "--rows")
            rows = std::atoi(argv[i + 1]);
        else if (a == "--socket")
            socket = argv[i + 1];
    }

    std::unique_ptr<BenchDatabase> scratch;
    try {
        scratch = std::make_unique<BenchDatabase>("bench_gateway", socket);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "cannot prepare the database on %s: %s (make db-start)\n",
            socket.empty() ? BenchDatabase::projectSocket().c_str() : socket.c_str(), e.what());
        return 1;
    }
    db::Connection admin(scratch->params());
    admin.connect();

    Run run;
    // The pid in the folder name keeps concurrent runs apart.
    run.home = (fs::temp_directory_path() / ("bench-gateway-" + std::to_string(getpid()))).string();
    run.params = scratch->params();
    int status = 0;

    // 1 and 2: idle passes, as fast as the loop goes (1 ms sleep per pass).
    run.start(1);
    const std::string simLog = run.home + "/sim.log";
    // Baseline taken after start's first passes. Pass counts below are relative to it.
    const long p0 = passes(simLog);
    const double cpu0 = cpuSeconds(run.gw);
    const auto t0 = Clock::now();
    // 100 warm-up passes come before the early memory sample and the start of the CPU window.
    waitFor([&] { return passes(simLog) - p0 >= 100; }, 120s);
    const long rssEarly = rssKiB(run.gw);
    const long p1 = passes(simLog);
    const double cpu1 = cpuSeconds(run.gw);
    const auto t1 = Clock::now();
    // passTarget counts from p0, so the measured window is p2 - p1. With the defaults that is
    // about 10,000 - 100 = 9,900 passes.
    if (!waitFor([&] { return passes(simLog) - p0 >= passTarget; }, 600s)) {
        std::fprintf(stderr, "the gateway did not reach %ld passes\n", passTarget);
        status = 1;
    }
    const long p2 = passes(simLog);
    const double cpu2 = cpuSeconds(run.gw);
    const auto t2 = Clock::now();
    const long rssLate = rssKiB(run.gw);
    run.stopAll();
    // Example: 0.99 s of CPU over 9,900 passes gives 100 us per pass.
    const double perPassCpuUs = (cpu2 - cpu1) / double(p2 - p1) * 1e6;
    const double perPassWallUs
        = std::chrono::duration<double, std::micro>(t2 - t1).count() / double(p2 - p1);
    std::printf("idle passes measured: %ld (after %ld warm-up passes, %.1f s)\n", p2 - p1, p1 - p0,
        std::chrono::duration<double>(t1 - t0).count());
    std::printf("gateway CPU per idle pass: %.0f us (wall %.0f us per pass incl. 1 ms sleep)\n",
        perPassCpuUs, perPassWallUs);
    // At one pass per 1,000,000 us, 100 us of CPU is 100 / 1e6 * 100 = 0.01 % of a core.
    std::printf(
        "  at the 1000 ms pass interval: %.3f %% of one core\n", perPassCpuUs / 1e6 * 100.0);
    std::printf(
        "resident memory: %ld KiB after %ld passes, %ld KiB after %ld passes (growth %ld KiB)\n",
        rssEarly, p1 - p0, rssLate, p2 - p0, rssLate - rssEarly);
    // The table rows of make bench (bench/README.md).
    std::printf("BENCH | gateway CPU per idle pass | %.0f us | | wall %.0f us per pass\n",
        perPassCpuUs, perPassWallUs);
    std::printf("BENCH | gateway resident memory growth over %ld passes | %ld KiB | < 1024 KiB | "
                "%ld KiB after %ld passes\n",
        p2 - p0, rssLate - rssEarly, rssEarly, p1 - p0);
    // 1024 KiB is the 1 MiB limit printed in the table row above.
    if (rssLate - rssEarly >= 1024) {
        std::printf("  growth is 1 MiB or more: NOT flat\n");
        status = 1;
    }
    (void)cpu0;

    // 3: due row to history row, at the real pass interval.
    run.start(1000);
    // A connection of its own for inserting and polling, separate from the admin connection.
    db::Connection c(run.params);
    c.connect();
    std::vector<double> ms;
    for (int i = 1; i <= rows; ++i) {
        const auto start = Clock::now();
        // The msg_datetime one second in the past makes the row due at once. Its msg_id equals i,
        // so the history row is found by the same id. Timing starts before the insert.
        c.execute("INSERT INTO outbox (msg_id, msg_text, msg_datetime, msg_etat, msg_num_tel, "
                  "msg_unicode) "
                  "VALUES ("
            + std::to_string(i) + ", 'bench', now() - interval 1 second, 1, '+33612345678', 0)");
        const bool moved = waitFor(
            [&] {
                // Polled every 2 ms for up to 60 s. A single history row with that id marks the
                // move.
                db::Result r
                    = c.query("SELECT COUNT(*) FROM messages WHERE msg_id = " + std::to_string(i));
                return r.next() && r.text(0) == "1";
            },
            60s);
        if (!moved) {
            std::fprintf(stderr, "row %d did not reach the history\n", i);
            status = 1;
            // Stops at the first lost row. The statistics then cover only the rows that arrived.
            break;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        // Start the next row at a different point of the pass.
        std::this_thread::sleep_for(std::chrono::milliseconds(137 * i % 1000));
    }
    run.stopAll();
    if (!ms.empty()) {
        // After sorting, ms[size / 2] is the median. For 10 rows that is index 5, the upper of the
        // two middle values.
        std::sort(ms.begin(), ms.end());
        std::printf("due outbox row to history row (1000 ms passes, %zu rows): min %.0f ms, median "
                    "%.0f ms, "
                    "max %.0f ms\n",
            ms.size(), ms.front(), ms[ms.size() / 2], ms.back());
        std::printf("BENCH | due outbox row to history row (1000 ms passes) | median %.0f ms | | "
                    "min %.0f ms, max %.0f ms over %zu rows\n",
            ms[ms.size() / 2], ms.front(), ms.back(), ms.size());
    }

    std::error_code ec;
    // Takes an error_code, so a folder that cannot be removed does not throw and does not change
    // the status.
    fs::remove_all(run.home, ec);
    return status;
}
