#include "gateway_settings/ServiceControl.h"

#include "gateway_settings/TServiceManager.h"

#include <exception>
#include <thread>

namespace gateway_settings {

namespace {

using Clock = std::chrono::steady_clock;

// Polls the state while 'pending' holds for it, at most 'limit' long. 'fellBack' ends the wait
// early once the state has been pending and then returned to where the request started from
// (a start that failed back to stopped, a stop refused and still running).
template <typename Pending>
int waitWhile(TServiceManager &manager, Pending pending, int transient, int origin,
    std::chrono::milliseconds poll, std::chrono::milliseconds limit)
{
    const Clock::time_point deadline = Clock::now() + limit;
    bool sawTransient = false;
    int state = manager.GetState();
    while (pending(state)) {
        if (state == transient)
            sawTransient = true;
        else if (sawTransient && state == origin)
            break;
        const Clock::time_point now = Clock::now();
        if (now >= deadline)
            break;
        std::this_thread::sleep_for(std::min<Clock::duration>(poll, deadline - now));
        state = manager.GetState();
    }
    return state;
}

// Shows a stopped or running service with its buttons; false (nothing changed) otherwise.
bool showSettled(ServiceControl::View &view, int state)
{
    if (state == TServiceManager::StateStopped)
        view.stateLabel = ServiceControl::LabelStopped;
    else if (state == TServiceManager::StateRunning)
        view.stateLabel = ServiceControl::LabelRunning;
    else
        return false;
    view.startEnabled = state == TServiceManager::StateStopped;
    view.stopEnabled = state == TServiceManager::StateRunning;
    return true;
}

} // namespace

ServiceControl::ServiceControl(std::string serviceName)
    : m_serviceName(std::move(serviceName))
{ }

ServiceControl::View ServiceControl::readState(View view) const
{
    view.errorMessage.clear();
    try {
        TServiceManager manager;
        manager.ConnectManager(nullptr, nullptr, TServiceManager::ManagerAllAccess);
        manager.OpenNamedService(m_serviceName);
        const int state = waitWhile(
            manager,
            [](int s) {
                return s == TServiceManager::StateStopPending
                    || s == TServiceManager::StateStartPending;
            },
            -1, -1, m_pollInterval, m_waitLimit);
        view.state = state;
        if (!showSettled(view, state))
            view.stateLabel = LabelUnknown;
    } catch (const std::exception &) {
        view.errorMessage = ReadError;
    }
    return view;
}

ServiceControl::View ServiceControl::start(View view) const
{
    return request(std::move(view), true);
}

ServiceControl::View ServiceControl::stop(View view) const
{
    return request(std::move(view), false);
}

// Start and stop mirror each other: ask only from the opposite settled state, then wait while
// the service is on its way (or not yet moving), and show the state reached. A refused request
// leaves nothing to wait for; a start that fell back, or a stop refused by the service, shows
// where the service ended up.
ServiceControl::View ServiceControl::request(View view, bool toRunning) const
{
    const int origin = toRunning ? TServiceManager::StateStopped : TServiceManager::StateRunning;
    const int transient
        = toRunning ? TServiceManager::StateStartPending : TServiceManager::StateStopPending;
    view.errorMessage.clear();
    try {
        TServiceManager manager;
        manager.ConnectManager(nullptr, nullptr, TServiceManager::ManagerAllAccess);
        manager.OpenNamedService(m_serviceName);
        bool refused = false;
        if (manager.GetState() == origin)
            refused = toRunning ? !manager.RequestStart(0, nullptr) : !manager.RequestStop();
        const int state = waitWhile(
            manager,
            [refused, origin, transient](
                int s) { return s == transient || (s == origin && !refused); },
            transient, origin, m_pollInterval, m_waitLimit);
        view.state = state;
        showSettled(view, state);
    } catch (const std::exception &) {
        view.errorMessage = toRunning ? StartError : StopError;
    }
    return view;
}

} // namespace gateway_settings
