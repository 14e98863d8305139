#pragma once

// Runs quorvel-modem-sim as a process and talks to it as a client would: over its
// pseudo-terminal with raw AT text, and over its control socket. Time-outs are generous:
// the machine running the tests may be busy.

#include "Json.h"

#include <string>
#include <sys/types.h>
#include <vector>

class SimProcess
{
public:
    // A fresh folder per simulator under the tests' temporary folder.
    explicit SimProcess(const std::string &name);
    ~SimProcess();

    // Starts the simulator with --link, --control and --record in the folder, plus extra;
    // waits until the link exists. Returns false (with the reason in error()) otherwise.
    bool start(const std::vector<std::string> &extra = {});
    // SIGTERM, then waits; returns the exit status (or -1).
    int stop();
    bool running();

    modemsim::Json control(const std::string &request);
    std::vector<modemsim::Json> record() const;
    std::string stdoutText() const;

    const std::string &dir() const { return m_dir; }
    std::string link() const { return m_dir + "/ports/COM7"; }
    std::string socket() const { return m_dir + "/ctl.sock"; }
    std::string recordPath() const { return m_dir + "/record.jsonl"; }
    const std::string &error() const { return m_error; }

    static std::string program();
    // Waits until path exists (or no longer exists); false on time-out.
    static bool waitForPath(const std::string &path, bool exists, int timeoutMs = 15000);

private:
    std::string m_dir;
    std::string m_error;
    pid_t m_pid = -1;
};

class PtyPort
{
public:
    PtyPort() = default;
    ~PtyPort();
    PtyPort(const PtyPort &) = delete;
    PtyPort &operator=(const PtyPort &) = delete;

    // Opens the device behind path raw, 8N1, and drops what is pending.
    bool open(const std::string &path);
    void close();
    bool isOpen() const { return m_fd >= 0; }

    void write(const std::string &bytes);
    // Reads until the received text contains needle; returns everything up to and including
    // it (what follows stays for the next read). Empty on time-out, and then the bytes read so
    // far stay available in pending().
    std::string readUntil(const std::string &needle, int timeoutMs = 15000);
    // Writes command + CR and reads through the final result code (OK, ERROR, +CMS ERROR,
    // +CME ERROR) or the "> " prompt.
    std::string exchange(const std::string &command, int timeoutMs = 15000);
    // Reads through the next final result code or prompt, writing nothing.
    std::string readResult(int timeoutMs = 15000);
    // Whatever arrives within ms.
    std::string readFor(int ms);
    // True when the other side hung up (read gives end of file or EIO) within timeoutMs.
    bool waitForHangup(int timeoutMs = 15000);
    const std::string &pending() const { return m_buffer; }

private:
    bool fill(int timeoutMs); // false on time-out or hang-up

    int m_fd = -1;
    std::string m_buffer;
    bool m_hungUp = false;
};

// Runs the program with args, capturing standard output; returns the exit status (-1 when it
// did not exit normally).
int runProgram(const std::vector<std::string> &args, std::string &out);
