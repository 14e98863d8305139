#pragma once

#include <chrono>
#include <string>

namespace gateway_settings {

// The configurator's three service procedures (read the state, start, stop) without the
// window: each takes what the dialog shows and returns what it shows afterwards. Each call
// makes its own TServiceManager, polls the state while it waits and gives up after the wait
// limit, so a service that never leaves a pending state cannot hang the dialog.
class ServiceControl
{
public:
    static constexpr const char *DefaultServiceName = "QuorvelGW";
    static constexpr const char *LabelStopped = "Arrêté";
    static constexpr const char *LabelRunning = "En cours d'exécution";
    static constexpr const char *LabelUnknown = "Inconnu";
    static constexpr const char *ReadError = "Echec de communication avec le service SMS";
    static constexpr const char *StartError = "Echec de démarrage du service SMS";
    static constexpr const char *StopError = "Echec d'arrêt du service SMS";

    // What the dialog shows of the service.
    struct View
    {
        std::string stateLabel;
        bool startEnabled = true;
        bool stopEnabled = true;
        std::string errorMessage; // a message box to show; empty when none
        int state = 0; // the last state read (TServiceManager numbering)
    };

    explicit ServiceControl(std::string serviceName = DefaultServiceName);

    void setPollInterval(std::chrono::milliseconds interval) { m_pollInterval = interval; }
    void setWaitLimit(std::chrono::milliseconds limit) { m_waitLimit = limit; }
    std::chrono::milliseconds pollInterval() const { return m_pollInterval; }
    std::chrono::milliseconds waitLimit() const { return m_waitLimit; }

    // Waits out a pending state, then shows stopped, running or "Inconnu" (buttons kept).
    View readState(View view) const;
    // Requests a start when the service is stopped and waits for it to run; shows the state
    // reached when that is running or stopped, and otherwise leaves the view as it was.
    View start(View view) const;
    // Requests a stop when the service runs and waits for it to stop; shows the state reached
    // when that is stopped or running, and otherwise leaves the view as it was.
    View stop(View view) const;

private:
    View request(View view, bool toRunning) const;

    std::string m_serviceName;
    std::chrono::milliseconds m_pollInterval { 500 };
    std::chrono::milliseconds m_waitLimit { 30000 };
};

} // namespace gateway_settings
