#pragma once

#include <string>
#include <sys/types.h>
#include <utility>

// A private dbus-daemon with the stand-in systemd manager on it. While it lives, the process's
// DBUS_SYSTEM_BUS_ADDRESS points at that bus, so TServiceManager talks to the stand-in.
class StandInBus
{
public:
    StandInBus();
    ~StandInBus();
    StandInBus(const StandInBus &) = delete;
    StandInBus &operator=(const StandInBus &) = delete;

    const std::string &address() const { return m_address; }

    // Scripts one unit of the stand-in (see standin_systemd.cpp for the state lists).
    void setUnit(const std::string &name, const std::string &loadState, const std::string &states,
        const std::string &onStart = "", const std::string &onStop = "");
    // The StartUnit and StopUnit calls the unit has received since it was scripted.
    std::pair<unsigned, unsigned> calls(const std::string &name);
    // Scripts the unit's file state ("enabled", "disabled"...); refuse makes enabling and
    // disabling fail with an access error.
    void setUnitFile(const std::string &name, const std::string &state, bool refuse = false);
    struct FileCalls
    {
        unsigned enables = 0;
        unsigned disables = 0;
        unsigned reloads = 0;
    };
    // The EnableUnitFiles and DisableUnitFiles calls for the unit and the manager's reloads
    // since the unit file was scripted.
    FileCalls fileCalls(const std::string &name);

private:
    std::string m_dir;
    std::string m_address;
    pid_t m_daemon = -1;
    pid_t m_standIn = -1;
};
