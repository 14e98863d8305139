/*
 * Controls one systemd unit over the system D-Bus through sd-bus. ConnectManager opens the bus
 * connection that every other call needs. OpenNamedService then turns a service name into a unit
 * name and object path, held in m_unitName and m_unitPath. The start, stop, state and start-type
 * calls act on that unit and return false, StateUnknown or empty when the bus or the unit is
 * missing. Calls that change the unit allow interactive authorisation, and the static helpers map
 * names and ActiveState text without touching the bus.
 */
#include "gateway_settings/TServiceManager.h"

#include <array>
#include <cstdlib>
#include <systemd/sd-bus.h>

namespace gateway_settings {

namespace {

constexpr const char *Destination = "org.freedesktop.systemd1";
constexpr const char *ManagerPath = "/org/freedesktop/systemd1";
constexpr const char *ManagerInterface = "org.freedesktop.systemd1.Manager";
constexpr const char *UnitInterface = "org.freedesktop.systemd1.Unit";
// Ninety seconds, in the microseconds sd_bus_call takes.
constexpr std::uint64_t JobCallTimeoutUsec = 90ull * 1000 * 1000;

bool endsWith(std::string_view s, std::string_view suffix)
{
    // The strict comparison means a name that is only a suffix, such as ".service", does not
    // count, so UnitName turns it into ".service.service".
    return s.size() > suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Reads one text property of the unit; empty on failure.
bool unitProperty(sd_bus *bus, const std::string &path, const char *name, std::string &out)
{
    // The error is freed right after the call on every path; only the return code and value are
    // used.
    sd_bus_error error = SD_BUS_ERROR_NULL;
    char *value = nullptr;
    const int r = sd_bus_get_property_string(
        bus, Destination, path.c_str(), UnitInterface, name, &error, &value);
    sd_bus_error_free(&error);
    if (r < 0 || !value)
        return false;
    // sd-bus hands over a heap string the caller owns, so it is copied into out before being
    // freed.
    out = value;
    std::free(value);
    return true;
}

} // namespace

TServiceManager::~TServiceManager()
{
    // flush_close_unref sends any queued outgoing messages before closing the connection.
    if (m_bus)
        sd_bus_flush_close_unref(m_bus);
}

// The second and third arguments are ignored. A non-empty machine name fails because only the
// local system bus is used. A second call with the bus already open returns true without
// reconnecting.
bool TServiceManager::ConnectManager(const char *machineName, const char *, std::uint32_t) noexcept
{
    if (machineName && *machineName)
        return false;
    if (m_bus)
        return true;
    sd_bus *bus = nullptr;
    if (sd_bus_open_system(&bus) < 0) {
        // sd_bus_unref accepts null, so this releases whatever the failed open left.
        sd_bus_unref(bus);
        return false;
    }
    m_bus = bus;
    return true;
}

bool TServiceManager::OpenNamedService(std::string_view serviceName) noexcept
{
    try {
        // Cleared first, so any failure below leaves no unit selected, and later calls fail rather
        // than act on the previous unit.
        m_unitName.clear();
        m_unitPath.clear();
        if (!m_bus || serviceName.empty())
            return false;
        // For example, "mariadb" becomes "mariadb.service", and "x.timer" stays as it is.
        const std::string unit = UnitName(serviceName);
        sd_bus_error error = SD_BUS_ERROR_NULL;
        sd_bus_message *reply = nullptr;
        int r = sd_bus_call_method(m_bus, Destination, ManagerPath, ManagerInterface, "LoadUnit",
            &error, &reply, "s", unit.c_str());
        sd_bus_error_free(&error);
        const char *path = nullptr;
        if (r >= 0)
            r = sd_bus_message_read(reply, "o", &path);
        // path points into the reply's memory, so it is copied into a string before the reply is
        // released on the next line.
        std::string unitPath = (r >= 0 && path) ? path : "";
        sd_bus_message_unref(reply);
        if (unitPath.empty())
            return false;
        // LoadUnit hands out an object for any name; a unit without a file is not installed.
        std::string loadState;
        // A LoadState that cannot be read also counts as not installed.
        if (!unitProperty(m_bus, unitPath, "LoadState", loadState) || loadState == "not-found")
            return false;
        m_unitName = unit;
        m_unitPath = unitPath;
        return true;
    } catch (...) {
        return false;
    }
}

bool TServiceManager::RequestStart(int, const char *const *) noexcept
{
    // The argument count and list are ignored; systemd starts the unit with its own configured
    // command.
    return queueJob("StartUnit");
}

bool TServiceManager::RequestStop() noexcept
{
    return queueJob("StopUnit");
}

bool TServiceManager::queueJob(const char *method) noexcept
{
    if (!m_bus || m_unitName.empty())
        return false;
    sd_bus_message *call = nullptr;
    int r = sd_bus_message_new_method_call(
        m_bus, &call, Destination, ManagerPath, ManagerInterface, method);
    // The "replace" job mode lets this job replace a conflicting queued job for the unit.
    if (r >= 0)
        r = sd_bus_message_append(call, "ss", m_unitName.c_str(), "replace");
    // An operator who may not control the service gets the desktop's password prompt; the
    // longer time-out leaves room to answer it.
    if (r >= 0)
        r = sd_bus_message_set_allow_interactive_authorization(call, 1);
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message *reply = nullptr;
    if (r >= 0)
        r = sd_bus_call(m_bus, call, JobCallTimeoutUsec, &error, &reply);
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    sd_bus_message_unref(call);
    // True means the manager accepted the job; the unit may still be changing, which GetState
    // reports as StateStartPending or StateStopPending.
    return r >= 0;
}

int TServiceManager::GetState() noexcept
{
    try {
        if (!m_bus || m_unitPath.empty())
            return StateUnknown;
        std::string active;
        // The state is read from the object path found by OpenNamedService, not from the unit
        // name.
        if (!unitProperty(m_bus, m_unitPath, "ActiveState", active))
            return StateUnknown;
        return StateFromActiveState(active);
    } catch (...) {
        return StateUnknown;
    }
}

std::string TServiceManager::GetStartType() noexcept
{
    try {
        if (!m_bus || m_unitName.empty())
            return {};
        sd_bus_error error = SD_BUS_ERROR_NULL;
        sd_bus_message *reply = nullptr;
        // GetUnitFileState answers with text such as "enabled", "disabled" or "static";
        // IsAutomaticStartType judges it.
        int r = sd_bus_call_method(m_bus, Destination, ManagerPath, ManagerInterface,
            "GetUnitFileState", &error, &reply, "s", m_unitName.c_str());
        sd_bus_error_free(&error);
        const char *state = nullptr;
        if (r >= 0)
            r = sd_bus_message_read(reply, "s", &state);
        std::string out = (r >= 0 && state) ? state : "";
        sd_bus_message_unref(reply);
        return out;
    } catch (...) {
        return {};
    }
}

bool TServiceManager::SetStartType(bool automatic) noexcept
{
    if (!m_bus || m_unitName.empty())
        return false;
    sd_bus_message *call = nullptr;
    int r = sd_bus_message_new_method_call(m_bus, &call, Destination, ManagerPath, ManagerInterface,
        automatic ? "EnableUnitFiles" : "DisableUnitFiles");
    // sd_bus_message_append_strv takes a null-terminated array of char pointers, hence the
    // trailing nullptr and the cast.
    const char *files[] = { m_unitName.c_str(), nullptr };
    if (r >= 0)
        r = sd_bus_message_append_strv(call, const_cast<char **>(files));
    // Persistent (not runtime); enabling does not force over a conflicting link.
    if (r >= 0)
        r = automatic ? sd_bus_message_append(call, "bb", 0, 0)
                      : sd_bus_message_append(call, "b", 0);
    if (r >= 0)
        r = sd_bus_message_set_allow_interactive_authorization(call, 1);
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message *reply = nullptr;
    if (r >= 0)
        r = sd_bus_call(m_bus, call, JobCallTimeoutUsec, &error, &reply);
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    sd_bus_message_unref(call);
    // The reload is asked for only after the link change succeeded.
    if (r < 0)
        return false;
    // The links are in place; the manager reads them at its next reload, asked here as
    // "systemctl enable" does. A refused reload leaves the links valid for the next boot.
    error = SD_BUS_ERROR_NULL;
    sd_bus_call_method(
        m_bus, Destination, ManagerPath, ManagerInterface, "Reload", &error, nullptr, "");
    sd_bus_error_free(&error);
    return true;
}

bool TServiceManager::IsAutomaticStartType(std::string_view unitFileState) noexcept
{
    // "enabled-runtime" also counts as automatic, although SetStartType only creates persistent
    // links.
    return unitFileState == "enabled" || unitFileState == "enabled-runtime";
}

std::string TServiceManager::UnitName(std::string_view serviceName)
{
    // A name already ending in any of these unit types is used as it stands.
    static constexpr std::array<std::string_view, 11> suffixes = { ".service", ".socket", ".device",
        ".mount", ".automount", ".swap", ".target", ".path", ".timer", ".slice", ".scope" };
    for (std::string_view suffix : suffixes) {
        if (endsWith(serviceName, suffix))
            return std::string(serviceName);
    }
    return std::string(serviceName) + ".service";
}

int TServiceManager::StateFromActiveState(std::string_view activeState) noexcept
{
    // A failed unit reports as stopped, the same as an inactive one.
    if (activeState == "inactive" || activeState == "failed")
        return StateStopped;
    if (activeState == "activating")
        return StateStartPending;
    if (activeState == "deactivating")
        return StateStopPending;
    // A reload leaves the service running.
    if (activeState == "active" || activeState == "reloading")
        return StateRunning;
    // Any other text, for example "maintenance", gives StateUnknown.
    return StateUnknown;
}

} // namespace gateway_settings
