#pragma once

#include <chrono>
#include <string>

// What the service framework gives the gateway on Linux: the stop request (SIGTERM, and
// SIGINT in the foreground) queued until the loop asks for it, and the readiness and stopping
// notices to systemd (no-ops when systemd did not start the program).
class ServiceHost
{
public:
    enum class Request { None, Stop, Shutdown };

    ServiceHost();
    ~ServiceHost();
    ServiceHost(const ServiceHost &) = delete;
    ServiceHost &operator=(const ServiceHost &) = delete;

    // The control request waiting since the last call: a stop, or a shutdown when the whole
    // system is going down.
    Request takeRequest();

    void notifyReady();
    void notifyStopping();
    void notifyStatus(const std::string &status);
    // A start that failed: systemd records the unit as failed once the process exits.
    void notifyStartFailed(const std::string &status);

    // A plain sleep: a signal does not cut it short.
    static void sleepFor(std::chrono::milliseconds duration);

    // True while systemd's manager says the system is stopping.
    static bool systemShuttingDown();
};
