#pragma once

// The running simulator: one thread, one poll loop over the pseudo-terminal, the control
// socket and a signal descriptor, with timers for delayed replies, status reports and
// replugging after an unplug.

#include "AtCommandEngine.h"
#include "ControlServer.h"
#include "PtyLink.h"
#include "RecordWriter.h"
#include "SimulatorOptions.h"

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace modemsim {

class ModemSimulator
{
public:
    explicit ModemSimulator(SimulatorOptions options);
    ~ModemSimulator();

    // Opens the control socket, then the device and its link (so a present link means a
    // ready simulator), and serves until SIGTERM or SIGINT. Returns the exit code.
    int run();

    // One control request to its answer (the control socket's handler).
    Json control(const Json &request);

private:
    using Clock = std::chrono::steady_clock;

    void loopOnce();
    void onDeviceReadable();
    void setPeerClosed(bool closed);
    void queueOutput(const std::string &bytes, int delayMs);
    void flushOutput();
    void after(int ms, std::function<void()> action);
    void runTimers();
    void unplug(int seconds);
    void plug();
    void onSubmit(const SubmitEvent &event);
    Json receive(const Json &request);
    Json receivePdu(const Json &request);
    Json status();
    void log(const char *direction, const std::string &bytes) const;

    SimulatorOptions m_options;
    PtyLink m_link;
    AtCommandEngine m_engine;
    RecordWriter m_record;
    std::unique_ptr<ControlServer> m_control;

    struct Pending
    {
        Clock::time_point due;
        std::string bytes;
    };
    std::deque<Pending> m_output;
    std::string m_writeBuffer; // bytes the device would not take yet
    std::multimap<Clock::time_point, std::function<void()>> m_timers;
    int m_signalFd = -1;
    bool m_stop = false;
    bool m_peerClosed = true;
    bool m_plugged = false;
    unsigned long m_plugGeneration = 0; // a later unplug cancels an earlier replug
    int m_nextConcatReference = 1;
    int m_submitted = 0;
    int m_received = 0;
    int m_reports = 0;
    std::string m_lastError;
};

} // namespace modemsim
