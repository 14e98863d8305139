/*
 * Ties the process to systemd. The constructor installs a SIGTERM and SIGINT handler that only
 * records the signal number, and the main loop polls takeRequest to turn a pending signal into a
 * stop or a shutdown request. The notify methods report readiness, status, stopping and start
 * failure through sd_notify, and sleepFor sleeps through the whole span despite signals.
 */
#include "gateway_core/ServiceHost.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <systemd/sd-bus.h>
#include <systemd/sd-daemon.h>

namespace {

std::atomic<int> g_pendingSignal { 0 };

extern "C" void onStopSignal(int sig)
{
    // The handler does only an atomic store; all other work waits for takeRequest.
    g_pendingSignal.store(sig);
}

} // namespace

ServiceHost::ServiceHost()
{
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sa.sa_handler = onStopSignal;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART resumes interrupted system calls, so the stop is seen at the next poll instead of
    // as an error.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    // A write to a closed pipe or socket then fails with EPIPE instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
}

ServiceHost::~ServiceHost()
{
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

ServiceHost::Request ServiceHost::takeRequest()
{
    // exchange clears the pending signal, so each signal is reported once; two signals before one
    // poll give a single request.
    if (g_pendingSignal.exchange(0) == 0)
        return Request::None;
    // systemd stops every service with SIGTERM; only the manager tells a shutdown apart.
    if (std::getenv("NOTIFY_SOCKET") && systemShuttingDown())
        return Request::Shutdown;
    return Request::Stop;
}

void ServiceHost::notifyReady()
{
    sd_notify(0, "READY=1\nSTATUS=Running");
}

void ServiceHost::notifyStopping()
{
    sd_notify(0, "STOPPING=1\nSTATUS=Stopping");
}

void ServiceHost::notifyStatus(const std::string &status)
{
    sd_notify(0, ("STATUS=" + status).c_str());
}

void ServiceHost::notifyStartFailed(const std::string &status)
{
    sd_notify(0, ("STATUS=" + status + "\nERRNO=" + std::to_string(EIO)).c_str());
}

void ServiceHost::sleepFor(std::chrono::milliseconds duration)
{
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(duration).count();
    struct timespec req;
    req.tv_sec = static_cast<time_t>(ns / 1000000000);
    req.tv_nsec = static_cast<long>(ns % 1000000000);
    struct timespec rem;
    // On EINTR the remaining time is slept, so a signal does not cut the sleep short.
    while (nanosleep(&req, &rem) != 0 && errno == EINTR)
        req = rem;
}

bool ServiceHost::systemShuttingDown()
{
    sd_bus *bus = nullptr;
    if (sd_bus_open_system(&bus) < 0)
        return false;
    sd_bus_error err = SD_BUS_ERROR_NULL;
    char *state = nullptr;
    bool stopping = false;
    // Any bus error counts as not shutting down.
    if (sd_bus_get_property_string(bus, "org.freedesktop.systemd1", "/org/freedesktop/systemd1",
            "org.freedesktop.systemd1.Manager", "SystemState", &err, &state)
        >= 0) {
        stopping = state && std::strcmp(state, "stopping") == 0;
    }
    std::free(state);
    sd_bus_error_free(&err);
    sd_bus_flush_close_unref(bus);
    return stopping;
}
