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

private:
    std::string m_dir;
    std::string m_address;
    pid_t m_daemon = -1;
    pid_t m_standIn = -1;
};
