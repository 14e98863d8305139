#pragma once

#include <cstdint>
#include <string>
#include <string_view>

typedef struct sd_bus sd_bus;

namespace gateway_settings {

// Controls one service through systemd's manager over D-Bus (the system bus, or the bus named
// by DBUS_SYSTEM_BUS_ADDRESS). Nothing here throws: failures show only in the results. A
// manager is made, used and dropped within one procedure, on one thread.
class TServiceManager
{
public:
    // Service states, numbered as the configurator and the gateway know them.
    static constexpr int StateUnknown = 0; // the query failed, or a state with no number here
    static constexpr int StateStopped = 1;
    static constexpr int StateStartPending = 2;
    static constexpr int StateStopPending = 3;
    static constexpr int StateRunning = 4;
    static constexpr int StateContinuePending = 5;
    static constexpr int StatePausePending = 6;
    static constexpr int StatePaused = 7;

    // Access masks the callers pass; systemd applies its own rules, so they are not checked.
    static constexpr std::uint32_t ManagerAllAccess = 0xF003F;
    static constexpr std::uint32_t ServiceAllAccess = 0xF01FF;

    TServiceManager() = default;
    TServiceManager(const TServiceManager &) = delete;
    TServiceManager &operator=(const TServiceManager &) = delete;
    ~TServiceManager();

    // Opens the bus of this machine's service manager. Another machine (a non-empty name) is
    // not supported and gives false; the database name is ignored.
    bool ConnectManager(const char *machineName = nullptr, const char *databaseName = nullptr,
        std::uint32_t desiredAccess = ManagerAllAccess) noexcept;
    // Loads the unit; a name without a unit suffix means "<name>.service". False when not
    // connected or when no such unit is installed.
    bool OpenNamedService(std::string_view serviceName) noexcept;
    // Queues a start job ("replace") and returns without waiting. systemd takes no start
    // arguments, so any given are ignored.
    bool RequestStart(int argumentCount = 0, const char *const *arguments = nullptr) noexcept;
    // Queues a stop job ("replace") and returns without waiting.
    bool RequestStop() noexcept;
    // From the unit's ActiveState: inactive or failed 1, activating 2, deactivating 3,
    // active or reloading 4; 0 when the query fails or the state is none of those.
    int GetState() noexcept;
    bool IsRunning() noexcept { return GetState() == StateRunning; }
    bool IsStopped() noexcept { return GetState() == StateStopped; }

    // Whether the open unit starts with the system: its unit file state as systemd gives it
    // ("enabled", "disabled", "static", "masked"...); empty when it cannot be read.
    std::string GetStartType() noexcept;
    // Enables (automatic start) or disables (start on demand) the open unit's file, then has
    // the manager reload its configuration, as "systemctl enable/disable" does. True when the
    // manager accepted the change.
    bool SetStartType(bool automatic) noexcept;
    // The unit file states that start the unit with the system.
    static bool IsAutomaticStartType(std::string_view unitFileState) noexcept;

    // The unit name a service name stands for ("QuorvelGW" gives "QuorvelGW.service").
    static std::string UnitName(std::string_view serviceName);
    // The state number of an ActiveState value.
    static int StateFromActiveState(std::string_view activeState) noexcept;

private:
    bool queueJob(const char *method) noexcept;

    sd_bus *m_bus = nullptr;
    std::string m_unitName; // empty until a service is open
    std::string m_unitPath;
};

} // namespace gateway_settings
