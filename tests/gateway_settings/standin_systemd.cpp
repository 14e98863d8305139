// A stand-in for systemd's manager on a private D-Bus: it owns org.freedesktop.systemd1 and
// answers the calls the service wrapper makes (Manager.LoadUnit, GetUnit, StartUnit, StopUnit;
// Unit properties Id, LoadState, ActiveState). Tests script it through org.quorvel.Test:
//
//   SetUnit(name, loadState, states, onStart, onStop)
//     states  - comma-separated ActiveState values; each read of ActiveState returns the first
//               and drops it while more than one is left, so "activating,activating,active"
//               reads activating twice and active from then on.
//     onStart - the states that follow an accepted StartUnit (empty: nothing changes;
//               "!" refuses the call with an access error). onStop likewise for StopUnit.
//   Calls(name) -> (starts, stops)   the StartUnit and StopUnit calls received for the unit
//   SetUnitFile(name, state, refuse)  the unit file state GetUnitFileState gives ("enabled",
//               "disabled"...); EnableUnitFiles / DisableUnitFiles set it to enabled / disabled,
//               or are refused with an access error when refuse is true
//   FileCalls(name) -> (enables, disables, reloads)
//
// Prints "READY" on stdout once it owns the name. Ends when the bus goes away.
#include <systemd/sd-bus.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <string>

namespace {

// Scripted state of one unit. It is created on first use through unitNamed with the defaults
// below, which make an unknown unit read as not-found and inactive.
struct Unit
{
    std::string id;
    std::string loadState = "not-found";
    // Never empty: setUnit and startOrStop assign only non-empty lists, and getActiveState keeps
    // the last entry, so front() is always valid.
    std::deque<std::string> states { "inactive" };
    // When not empty, replaces states after an accepted StartUnit; onStop does the same for
    // StopUnit.
    std::deque<std::string> onStart;
    std::deque<std::string> onStop;
    bool refuseStart = false;
    bool refuseStop = false;
    // Counted before any refusal, so refused calls are included in what Calls reports.
    unsigned starts = 0;
    unsigned stops = 0;
    std::string fileState = "disabled";
    bool refuseFileChange = false;
    unsigned enables = 0;
    unsigned disables = 0;
};

// Reload calls for all units together, not per unit; SetUnitFile resets it to zero.
unsigned g_reloads = 0;

std::map<std::string, Unit> g_units;
// Numbers job paths across all units, starting at 1 for the first accepted start or stop.
unsigned g_jobs = 0;
constexpr const char *UnitPrefix = "/org/freedesktop/systemd1/unit";

// Splits on commas and keeps empty pieces. A null or empty text gives an empty list,
// "activating,active" gives activating then active, and "a," adds an empty last entry after a.
std::deque<std::string> splitStates(const char *text)
{
    std::deque<std::string> out;
    std::string s(text ? text : "");
    std::size_t pos = 0;
    while (pos <= s.size() && !s.empty()) {
        const std::size_t comma = s.find(',', pos);
        out.push_back(s.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos));
        if (comma == std::string::npos)
            break;
        pos = comma + 1;
    }
    return out;
}

Unit &unitNamed(const std::string &name)
{
    // operator[] default-constructs a missing unit, so any lookup through here also registers it,
    // with LoadState not-found until SetUnit changes it.
    Unit &u = g_units[name];
    u.id = name;
    return u;
}

std::string unitPath(const std::string &name)
{
    char *path = nullptr;
    // sd_bus_path_encode escapes characters not allowed in object paths, so job.service ends in
    // unit/job_2eservice. If encoding fails, the bare prefix is returned, which findUnit maps to
    // no unit.
    if (sd_bus_path_encode(UnitPrefix, name.c_str(), &path) < 0)
        return UnitPrefix;
    std::string out(path);
    std::free(path);
    return out;
}

int loadUnit(sd_bus_message *m, void *, sd_bus_error *)
{
    const char *name = nullptr;
    int r = sd_bus_message_read(m, "s", &name);
    if (r < 0)
        return r;
    // A well-formed LoadUnit call never fails: an unknown name is registered with LoadState
    // not-found, which the client then reads, and its path becomes resolvable by findUnit.
    unitNamed(name);
    return sd_bus_reply_method_return(m, "o", unitPath(name).c_str());
}

int getUnit(sd_bus_message *m, void *, sd_bus_error *error)
{
    const char *name = nullptr;
    int r = sd_bus_message_read(m, "s", &name);
    if (r < 0)
        return r;
    auto it = g_units.find(name);
    // Unlike LoadUnit, GetUnit answers NoSuchUnit both for names never seen and for units whose
    // LoadState is not-found.
    if (it == g_units.end() || it->second.loadState == "not-found")
        return sd_bus_error_setf(
            error, "org.freedesktop.systemd1.NoSuchUnit", "Unit %s not loaded.", name);
    return sd_bus_reply_method_return(m, "o", unitPath(name).c_str());
}

int startOrStop(sd_bus_message *m, sd_bus_error *error, bool start)
{
    const char *name = nullptr;
    const char *mode = nullptr;
    int r = sd_bus_message_read(m, "ss", &name, &mode);
    if (r < 0)
        return r;
    auto it = g_units.find(name);
    if (it == g_units.end() || it->second.loadState == "not-found")
        return sd_bus_error_setf(
            error, "org.freedesktop.systemd1.NoSuchUnit", "Unit %s not found.", name);
    // Only the replace job mode is accepted; any other mode gets InvalidArgs instead of a job.
    if (std::strcmp(mode, "replace") != 0)
        return sd_bus_error_setf(error, SD_BUS_ERROR_INVALID_ARGS, "Unexpected job mode %s", mode);
    Unit &u = it->second;
    (start ? u.starts : u.stops)++;
    if (start ? u.refuseStart : u.refuseStop)
        return sd_bus_error_set(error, SD_BUS_ERROR_ACCESS_DENIED, "Access denied");
    const std::deque<std::string> &next = start ? u.onStart : u.onStop;
    // An empty onStart or onStop leaves the current states, so the unit reads as before.
    if (!next.empty())
        u.states = next;
    // The job path is only a unique name; no object is served there.
    const std::string job = "/org/freedesktop/systemd1/job/" + std::to_string(++g_jobs);
    return sd_bus_reply_method_return(m, "o", job.c_str());
}

int startUnit(sd_bus_message *m, void *, sd_bus_error *error)
{
    return startOrStop(m, error, true);
}

int stopUnit(sd_bus_message *m, void *, sd_bus_error *error)
{
    return startOrStop(m, error, false);
}

// EnableUnitFiles(as files, b runtime, b force) -> (b carries_install_info, a(sss) changes);
// DisableUnitFiles(as files, b runtime) -> a(sss) changes.
int changeUnitFiles(sd_bus_message *m, sd_bus_error *error, bool enable)
{
    // sd_bus_message_read_strv allocates the array and each string, so both are freed on every
    // path below.
    char **files = nullptr;
    int r = sd_bus_message_read_strv(m, &files);
    if (r < 0)
        return r;
    int runtime = 0, force = 0;
    r = enable ? sd_bus_message_read(m, "bb", &runtime, &force)
               : sd_bus_message_read(m, "b", &runtime);
    if (r < 0) {
        for (char **f = files; f && *f; ++f)
            std::free(*f);
        std::free(files);
        return r;
    }
    // Only the first file name is used as the unit to change.
    std::string name = files && files[0] ? files[0] : "";
    for (char **f = files; f && *f; ++f)
        std::free(*f);
    std::free(files);
    auto it = g_units.find(name);
    if (it == g_units.end() || it->second.loadState == "not-found")
        return sd_bus_error_setf(error, "org.freedesktop.systemd1.NoSuchUnit",
            "Unit file %s does not exist.", name.c_str());
    Unit &u = it->second;
    (enable ? u.enables : u.disables)++;
    if (u.refuseFileChange)
        return sd_bus_error_set(error, SD_BUS_ERROR_ACCESS_DENIED, "Access denied");
    // Only persistent changes are accepted; a set runtime flag gets InvalidArgs and leaves
    // fileState unchanged.
    if (runtime)
        return sd_bus_error_set(error, SD_BUS_ERROR_INVALID_ARGS, "Unexpected runtime change");
    u.fileState = enable ? "enabled" : "disabled";
    // The reply is built by hand. EnableUnitFiles starts it with carries_install_info set, and
    // both methods then add one change entry made of a type, a link path and a target path.
    sd_bus_message *reply = nullptr;
    r = sd_bus_message_new_method_return(m, &reply);
    if (r >= 0 && enable)
        r = sd_bus_message_append(reply, "b", 1);
    if (r >= 0)
        r = sd_bus_message_append(reply, "a(sss)", 1, enable ? "symlink" : "unlink",
            ("/etc/systemd/system/multi-user.target.wants/" + name).c_str(),
            ("/etc/systemd/system/" + name).c_str());
    if (r >= 0)
        r = sd_bus_send(nullptr, reply, nullptr);
    sd_bus_message_unref(reply);
    return r;
}

int enableUnitFiles(sd_bus_message *m, void *, sd_bus_error *error)
{
    return changeUnitFiles(m, error, true);
}

int disableUnitFiles(sd_bus_message *m, void *, sd_bus_error *error)
{
    return changeUnitFiles(m, error, false);
}

int getUnitFileState(sd_bus_message *m, void *, sd_bus_error *error)
{
    const char *name = nullptr;
    int r = sd_bus_message_read(m, "s", &name);
    if (r < 0)
        return r;
    auto it = g_units.find(name);
    if (it == g_units.end() || it->second.loadState == "not-found")
        return sd_bus_error_setf(
            error, "org.freedesktop.systemd1.NoSuchUnit", "Unit file %s does not exist.", name);
    return sd_bus_reply_method_return(m, "s", it->second.fileState.c_str());
}

int reload(sd_bus_message *m, void *, sd_bus_error *)
{
    ++g_reloads;
    return sd_bus_reply_method_return(m, "");
}

// Changes only the file state and leaves LoadState alone. A unit first seen here therefore stays
// not-found, and every unit file call on it answers NoSuchUnit until SetUnit loads it.
int setUnitFile(sd_bus_message *m, void *, sd_bus_error *)
{
    const char *name, *state;
    int refuse = 0;
    int r = sd_bus_message_read(m, "ssb", &name, &state, &refuse);
    if (r < 0)
        return r;
    Unit &u = unitNamed(name);
    u.fileState = state;
    u.refuseFileChange = refuse != 0;
    u.enables = 0;
    u.disables = 0;
    // Also resets the shared reload count, so later FileCalls report only reloads made since this
    // call, whichever unit they were for.
    g_reloads = 0;
    return sd_bus_reply_method_return(m, "");
}

int fileCalls(sd_bus_message *m, void *, sd_bus_error *)
{
    const char *name = nullptr;
    int r = sd_bus_message_read(m, "s", &name);
    if (r < 0)
        return r;
    auto it = g_units.find(name);
    // Unknown units give zero enables and disables, but reloads is always the shared total.
    const unsigned enables = it == g_units.end() ? 0 : it->second.enables;
    const unsigned disables = it == g_units.end() ? 0 : it->second.disables;
    return sd_bus_reply_method_return(m, "uuu", enables, disables, g_reloads);
}

int setUnit(sd_bus_message *m, void *, sd_bus_error *)
{
    const char *name, *load, *states, *onStart, *onStop;
    int r = sd_bus_message_read(m, "sssss", &name, &load, &states, &onStart, &onStop);
    if (r < 0)
        return r;
    Unit &u = unitNamed(name);
    u.loadState = load;
    // An empty states text falls back to inactive, which keeps the list non-empty for
    // getActiveState.
    u.states = splitStates(states);
    if (u.states.empty())
        u.states.push_back("inactive");
    // "!" means refuse; any other text is split into the states that follow the call.
    u.refuseStart = std::strcmp(onStart, "!") == 0;
    u.refuseStop = std::strcmp(onStop, "!") == 0;
    u.onStart = u.refuseStart ? std::deque<std::string>() : splitStates(onStart);
    u.onStop = u.refuseStop ? std::deque<std::string>() : splitStates(onStop);
    // Counters restart with every SetUnit, so Calls reports only requests made since the unit was
    // last scripted.
    u.starts = 0;
    u.stops = 0;
    return sd_bus_reply_method_return(m, "");
}

int calls(sd_bus_message *m, void *, sd_bus_error *)
{
    const char *name = nullptr;
    int r = sd_bus_message_read(m, "s", &name);
    if (r < 0)
        return r;
    auto it = g_units.find(name);
    const unsigned starts = it == g_units.end() ? 0 : it->second.starts;
    const unsigned stops = it == g_units.end() ? 0 : it->second.stops;
    return sd_bus_reply_method_return(m, "uu", starts, stops);
}

// Resolves a path under UnitPrefix to its Unit, which sd-bus passes as userdata to the property
// getters. Returning 0 for a path that does not decode, or that names no unit, makes the object
// absent.
int findUnit(sd_bus *, const char *path, const char *, void *, void **found, sd_bus_error *)
{
    char *name = nullptr;
    if (sd_bus_path_decode(path, UnitPrefix, &name) <= 0)
        return 0;
    auto it = g_units.find(name);
    // The decoded name is needed only for the lookup, so it is freed before the iterator is used.
    std::free(name);
    if (it == g_units.end())
        return 0;
    *found = &it->second;
    return 1;
}

int getId(sd_bus *, const char *, const char *, const char *, sd_bus_message *reply, void *userdata,
    sd_bus_error *)
{
    return sd_bus_message_append(reply, "s", static_cast<Unit *>(userdata)->id.c_str());
}

int getLoadState(sd_bus *, const char *, const char *, const char *, sd_bus_message *reply,
    void *userdata, sd_bus_error *)
{
    return sd_bus_message_append(reply, "s", static_cast<Unit *>(userdata)->loadState.c_str());
}

// Each read returns the first state and drops it while more remain, so "activating,active" reads
// activating once and active from then on. The front is copied before pop_front so the string
// stays valid.
int getActiveState(sd_bus *, const char *, const char *, const char *, sd_bus_message *reply,
    void *userdata, sd_bus_error *)
{
    Unit &u = *static_cast<Unit *>(userdata);
    const std::string state = u.states.front();
    if (u.states.size() > 1)
        u.states.pop_front();
    return sd_bus_message_append(reply, "s", state.c_str());
}

// Methods are marked unprivileged so sd-bus accepts callers without administrative capabilities.
// The signatures match the systemd Manager methods of the same names.
const sd_bus_vtable managerVtable[] = { SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("LoadUnit", "s", "o", loadUnit, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetUnit", "s", "o", getUnit, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("StartUnit", "ss", "o", startUnit, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("StopUnit", "ss", "o", stopUnit, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD(
        "EnableUnitFiles", "asbb", "ba(sss)", enableUnitFiles, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD(
        "DisableUnitFiles", "asb", "a(sss)", disableUnitFiles, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetUnitFileState", "s", "s", getUnitFileState, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Reload", "", "", reload, SD_BUS_VTABLE_UNPRIVILEGED), SD_BUS_VTABLE_END };

// Served at every path under UnitPrefix through findUnit, so a unit needs no object registration
// of its own.
const sd_bus_vtable unitVtable[] = { SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("Id", "s", getId, 0, 0), SD_BUS_PROPERTY("LoadState", "s", getLoadState, 0, 0),
    SD_BUS_PROPERTY("ActiveState", "s", getActiveState, 0, 0), SD_BUS_VTABLE_END };

// Test control methods sit on their own path and interface, reached through the same connection
// and owned name.
const sd_bus_vtable testVtable[] = { SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("SetUnit", "sssss", "", setUnit, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Calls", "s", "uu", calls, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("SetUnitFile", "ssb", "", setUnitFile, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("FileCalls", "s", "uuu", fileCalls, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END };

// sd-bus errors are negative errno values, hence strerror(-r). Exit status 1 marks a setup failure
// and 2 a missing address.
int fail(const char *what, int r)
{
    std::fprintf(stderr, "standin-systemd: %s: %s\n", what, std::strerror(-r));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // An address on the command line takes precedence over DBUS_SYSTEM_BUS_ADDRESS.
    const char *address = argc > 1 ? argv[1] : std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
    if (!address) {
        std::fprintf(stderr, "usage: %s <bus address>\n", argv[0]);
        return 2;
    }
    sd_bus *bus = nullptr;
    // Each step runs only if the previous one succeeded. set_bus_client makes sd_bus_start send
    // Hello, so the connection gets a unique name and may own names.
    int r = sd_bus_new(&bus);
    if (r >= 0)
        r = sd_bus_set_address(bus, address);
    if (r >= 0)
        r = sd_bus_set_bus_client(bus, 1);
    if (r >= 0)
        r = sd_bus_start(bus);
    if (r < 0)
        return fail("connect", r);
    // All objects are added before the name is requested, so every call addressed to the name
    // finds its handlers.
    if ((r = sd_bus_add_object_vtable(bus, nullptr, "/org/freedesktop/systemd1",
             "org.freedesktop.systemd1.Manager", managerVtable, nullptr))
        < 0)
        return fail("manager object", r);
    if ((r = sd_bus_add_fallback_vtable(bus, nullptr, UnitPrefix, "org.freedesktop.systemd1.Unit",
             unitVtable, findUnit, nullptr))
        < 0)
        return fail("unit objects", r);
    if ((r = sd_bus_add_object_vtable(
             bus, nullptr, "/org/quorvel/Test", "org.quorvel.Test", testVtable, nullptr))
        < 0)
        return fail("test object", r);
    if ((r = sd_bus_request_name(bus, "org.freedesktop.systemd1", 0)) < 0)
        return fail("request name", r);
    // READY is printed only once the name is owned, and it is flushed because stdout is fully
    // buffered on a pipe.
    std::printf("READY\n");
    std::fflush(stdout);

    for (;;) {
        // A positive result means more may be pending, so processing repeats before any wait. A
        // negative result, such as the bus closing, ends the loop.
        r = sd_bus_process(bus, nullptr);
        if (r < 0)
            break; // the bus went away
        if (r > 0)
            continue;
        // Waits with no timeout for the next message; an interrupted wait is retried.
        r = sd_bus_wait(bus, UINT64_MAX);
        if (r < 0 && r != -EINTR)
            break;
    }
    // Sends any queued replies before the connection is closed.
    sd_bus_flush_close_unref(bus);
    return 0;
}
