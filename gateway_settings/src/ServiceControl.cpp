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

void showStopped(ServiceControl::View &view)
{
    view.stateLabel = ServiceControl::LabelStopped;
    view.stopEnabled = false;
    view.startEnabled = true;
}

void showRunning(ServiceControl::View &view)
{
    view.stateLabel = ServiceControl::LabelRunning;
    view.stopEnabled = true;
    view.startEnabled = false;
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
        if (state == TServiceManager::StateStopped)
            showStopped(view);
        else if (state == TServiceManager::StateRunning)
            showRunning(view);
        else
            view.stateLabel = LabelUnknown;
    } catch (const std::exception &) {
        view.errorMessage = ReadError;
    }
    return view;
}

ServiceControl::View ServiceControl::start(View view) const
{
    view.errorMessage.clear();
    try {
        TServiceManager manager;
        manager.ConnectManager(nullptr, nullptr, TServiceManager::ManagerAllAccess);
        manager.OpenNamedService(m_serviceName);
        // A refused request leaves nothing to wait for in the stopped state.
        bool refused = false;
        if (manager.IsStopped())
            refused = !manager.RequestStart(0, nullptr);
        const int state = waitWhile(
            manager,
            [refused](int s) {
                return s == TServiceManager::StateStartPending
                    || (s == TServiceManager::StateStopped && !refused);
            },
            TServiceManager::StateStartPending, TServiceManager::StateStopped, m_pollInterval,
            m_waitLimit);
        view.state = state;
        // A start that fell back (or was never taken up) shows the service stopped.
        if (state == TServiceManager::StateRunning)
            showRunning(view);
        else if (state == TServiceManager::StateStopped)
            showStopped(view);
    } catch (const std::exception &) {
        view.errorMessage = StartError;
    }
    return view;
}

ServiceControl::View ServiceControl::stop(View view) const
{
    view.errorMessage.clear();
    try {
        TServiceManager manager;
        manager.ConnectManager(nullptr, nullptr, TServiceManager::ManagerAllAccess);
        manager.OpenNamedService(m_serviceName);
        bool refused = false;
        if (manager.IsRunning())
            refused = !manager.RequestStop();
        const int state = waitWhile(
            manager,
            [refused](int s) {
                return s == TServiceManager::StateStopPending
                    || (s == TServiceManager::StateRunning && !refused);
            },
            TServiceManager::StateStopPending, TServiceManager::StateRunning, m_pollInterval,
            m_waitLimit);
        view.state = state;
        // A stop that was refused (or never taken up) shows the service still running.
        if (state == TServiceManager::StateStopped)
            showStopped(view);
        else if (state == TServiceManager::StateRunning)
            showRunning(view);
    } catch (const std::exception &) {
        view.errorMessage = StopError;
    }
    return view;
}

} // namespace gateway_settings
