#pragma once

// Running the gateway as a process for tests: a home folder of its own with a Config.ini for a
// test database, the modem simulator on a pseudo-terminal at <home>/ports/COM7, and the
// gateway's log file to wait on.

#include "db/ConnectionParams.h"

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace gwtest {

using namespace std::chrono_literals;

// Generous: the machine is shared by several builds.
constexpr std::chrono::milliseconds DefaultWait = 60s;

// Polls cond every 20 ms until it holds or the time is up.
bool waitUntil(const std::function<bool()> &cond, std::chrono::milliseconds timeout = DefaultWait);

std::string readFile(const std::string &path);
void writeFile(const std::string &path, const std::string &text);
// Occurrences of needle in text.
int countOf(const std::string &text, const std::string &needle);

// A child process with its output in a file.
class Process
{
public:
    Process() = default;
    ~Process();
    Process(const Process &) = delete;
    Process &operator=(const Process &) = delete;

    void start(const std::vector<std::string> &argv, const std::map<std::string, std::string> &env,
        const std::string &outputFile);
    bool running();
    void signal(int sig);
    // Waits for the end; the exit code, or 128 + signal; -1 when it did not end in time.
    int wait(std::chrono::milliseconds timeout = DefaultWait);
    // SIGTERM, then SIGKILL if it does not end.
    void stop();
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    int m_status = -1;
};

// A folder of its own under the tests' temporary folder, removed afterwards.
class TempHome
{
public:
    TempHome();
    ~TempHome();
    const std::string &path() const { return m_path; }
    std::string file(const std::string &name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// The gateway settings of a test: the given database, COM7, the project's table names, no
// database service to start. Keys in extra replace or add ("SECTION/Key" -> value).
std::string configIni(
    const db::ConnectionParams &db, const std::map<std::string, std::string> &extra = {});

struct RecordEntry
{
    bool accepted = false;
    std::string pdu;
    std::string line;
};

class ModemSim
{
public:
    ModemSim(const std::string &home, std::vector<std::string> extraArgs = {});
    ~ModemSim();

    // One JSON request line; the answer line.
    std::string control(const std::string &json);
    std::vector<RecordEntry> record() const;
    const std::string &linkPath() const { return m_link; }
    void stop() { m_process.stop(); }

private:
    std::string m_link;
    std::string m_record;
    std::string m_socket;
    Process m_process;
};

class Gateway
{
public:
    explicit Gateway(const std::string &home)
        : m_home(home)
    { }

    // Without --foreground the program runs only as systemd starts it (NOTIFY_SOCKET set).
    void setForeground(bool foreground) { m_foreground = foreground; }

    // QuorvelGateway --foreground --home <home> --pass-interval-ms <interval> ...
    void start(int passIntervalMs = 40, const std::vector<std::string> &extraArgs = {},
        const std::map<std::string, std::string> &env = {});
    std::string log() const;
    std::string output() const;
    // Waits until the log holds needle at least count times.
    bool waitForLog(const std::string &needle, int count = 1,
        std::chrono::milliseconds timeout = DefaultWait) const;
    // Waits until the log holds needle at least count more times than it does now.
    bool waitForMore(const std::string &needle, int more = 1,
        std::chrono::milliseconds timeout = DefaultWait) const;
    // SIGTERM and the exit code.
    int stop(std::chrono::milliseconds timeout = DefaultWait);
    int wait(std::chrono::milliseconds timeout = DefaultWait) { return m_process.wait(timeout); }
    Process &process() { return m_process; }
    std::string logPath() const { return m_home + "/ServiceLogFile.log"; }

    static std::string program();

private:
    std::string m_home;
    bool m_foreground = true;
    Process m_process;
};

} // namespace gwtest
