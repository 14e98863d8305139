/*
 * Turns the command line into a SimulatorOptions value. It starts from the field defaults and sets
 * one field per recognised option, in argument order, so a repeated option keeps its last value.
 * Values come either inline as --name=value or from the next argument. Numeric values are
 * range-checked by toCount, and storage names are upper-cased before checking. Bare words are
 * collected and are valid only as the client form send '<json>', which also needs --control.
 * Otherwise the serving mode requires --link, and --help returns at once.
 */
#include "SimulatorOptions.h"

#include "DeviceProfiles.h"

#include <cctype>
#include <stdexcept>
#include <vector>

namespace modemsim {

namespace {

// Parses a whole decimal value within [min, max], so a failure inside std::stol and trailing
// characters both lead to the same message for the user. Example: "12ms" stops with used at 2
// rather than 4 and is refused, and "-5" with min 0 fails the range check.
int toCount(const std::string &option, const std::string &value, int min, int max)
{
    size_t used = 0;
    long v = 0;
    try {
        v = std::stol(value, &used);
    } catch (const std::exception &) {
        // used at 0 marks an unparsable or out-of-range long, so the check below throws the usage
        // message instead of letting stol's own exception escape.
        used = 0;
    }
    if (used == 0 || used != value.size() || v < min || v > max)
        throw std::invalid_argument(
            option + " takes a number from " + std::to_string(min) + " to " + std::to_string(max));
    // The range check has already kept v within the int limits the callers pass, so the narrowing
    // cast cannot change the value.
    return int(v);
}

// Upper-cases byte by byte. The cast to unsigned char keeps bytes above 127 from reaching toupper
// as negative values.
std::string upper(std::string s)
{
    for (char &c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

// Static text, so the returned pointer stays valid for the whole run.
const char *SimulatorOptions::usage()
{
    return "usage: quorvel-modem-sim --link PATH [options]\n"
           "       quorvel-modem-sim --control SOCKET send '<json>'\n"
           "\n"
           "Serves a simulated GSM modem on a pseudo-terminal reachable at PATH until SIGTERM.\n"
           "\n"
           "  --link PATH             the link to the device, e.g. <home>/ports/COM7\n"
           "  --record FILE           append one JSON line per submitted PDU\n"
           "  --control SOCKET        control socket (JSON lines)\n"
           "  --verbose               log every exchange on standard error\n"
           "  --profile NAME          behave as a common modem family (see the README): "
           "standard,\n"
           "                          ucs2, sim-only, no-echo, urc-chatter, slow-smsc,\n"
           "                          cms500-first, text-listing, sim-pin\n"
           "  --latency-ms N          delay before every reply (default 0)\n"
           "  --send-latency-ms N     further delay before the reply to a sent PDU\n"
           "  --storage ME|SM|MT      the AT+CPMS storages after a reset (default ME)\n"
           "  --capacity-me N         slots of the phone storage (default 100)\n"
           "  --capacity-sm N         slots of the SIM storage (default 30)\n"
           "  --pin PIN               the SIM asks for this PIN\n"
           "  --smsc NUMBER           the service centre number (default +21698000000)\n"
           "  --cnmi-groups TEXT      the AT+CNMI=? reply groups, e.g. "
           "\"(0-2),(0-3),(0,2),(0-2),(0,1)\"\n"
           "  --no-keypad             refuse AT+CKPD, AT+CMEC and AT+CMER\n"
           "  --text-mode             accept AT+CMGF=1 (text mode) besides PDU mode\n"
           "  --report-delay-ms N     status report delay after a send (default 1000)\n"
           "  --no-reports            never produce status reports\n"
           "Misbehaviours:\n"
           "  --refuse-pdu-mode       answer AT+CMGF=0 with ERROR\n"
           "  --fail-reset            answer ATZ with ERROR\n"
           "  --silent-after N        answer N command lines, then nothing at all\n"
           "  --fail-sends K          refuse the next K sent PDUs ...\n"
           "  --fail-number N         refuse every send to the number N ...\n"
           "  --fail-code C           ... with +CMS ERROR: C (default 500)\n"
           "  --zero-reference K      give reference 0 to the next K sends\n";
}

SimulatorOptions SimulatorOptions::parse(int argc, char **argv)
{
    SimulatorOptions o;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool hasInline = false;
        // Only arguments starting with -- can carry an inline value, split at the first '=':
        // "--latency-ms=50" becomes the name "--latency-ms" and the value "50". A short option
        // such as "-v=1" keeps the '=' in its name and is rejected as unknown.
        if (arg.rfind("--", 0) == 0) {
            size_t eq = arg.find('=');
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                hasInline = true;
            }
        }
        // Returns the option's value, consuming the following argument when no value was inline.
        // Flags never call this, so an inline value on a flag such as --verbose=1 is silently
        // ignored.
        auto next = [&]() -> std::string {
            if (hasInline)
                return value;
            if (i + 1 >= argc)
                throw std::invalid_argument(arg + " needs a value");
            return argv[++i];
        };
        // Returning here skips every later argument and also the --link requirement at the end.
        if (arg == "--help" || arg == "-h") {
            o.mode = Mode::Help;
            return o;
        } else if (arg == "--profile") {
            const std::string name = next();
            if (!applyDeviceProfile(name, o.profile, o.misbehaviour)) {
                // The error for an unknown profile lists every known profile name, separated by
                // commas.
                std::string names;
                for (const DeviceProfile &p : deviceProfiles())
                    names += (names.empty() ? "" : ", ") + p.name;
                throw std::invalid_argument("--profile takes one of " + names);
            }
        } else if (arg == "--link") {
            o.link = next();
        } else if (arg == "--record") {
            o.record = next();
        } else if (arg == "--control") {
            o.control = next();
        } else if (arg == "--verbose" || arg == "-v") {
            o.verbose = true;
        } else if (arg == "--latency-ms") {
            o.misbehaviour.latencyMs = toCount(arg, next(), 0, 600000);
        } else if (arg == "--send-latency-ms") {
            o.misbehaviour.sendLatencyMs = toCount(arg, next(), 0, 600000);
        } else if (arg == "--storage") {
            std::string s = upper(next());
            if (s != "ME" && s != "SM" && s != "MT")
                throw std::invalid_argument("--storage takes ME, SM or MT");
            o.profile.storage = s;
        } else if (arg == "--capacity-me") {
            o.profile.phoneCapacity = toCount(arg, next(), 0, 1000);
        } else if (arg == "--capacity-sm") {
            o.profile.simCapacity = toCount(arg, next(), 0, 1000);
        } else if (arg == "--pin") {
            // An inline "--pin=" gives an empty value that reaches this check and is refused.
            o.profile.pin = next();
            if (o.profile.pin.empty())
                throw std::invalid_argument("--pin needs a PIN");
        } else if (arg == "--smsc") {
            o.profile.serviceCentre = next();
        } else if (arg == "--cnmi-groups") {
            o.profile.cnmiGroups = next();
        } else if (arg == "--text-mode") {
            o.profile.textMode = true;
        } else if (arg == "--no-keypad") {
            o.profile.keypad = false;
        } else if (arg == "--report-delay-ms") {
            o.reportDelayMs = toCount(arg, next(), 0, 3600000);
        } else if (arg == "--no-reports") {
            o.reports = false;
        } else if (arg == "--refuse-pdu-mode") {
            o.misbehaviour.refusePduMode = true;
        } else if (arg == "--fail-reset") {
            o.misbehaviour.failReset = true;
        } else if (arg == "--silent-after") {
            o.misbehaviour.silentAfter = toCount(arg, next(), 0, 1000000000);
        } else if (arg == "--fail-sends") {
            o.misbehaviour.failSends = toCount(arg, next(), 0, 1000000);
        } else if (arg == "--fail-number") {
            o.misbehaviour.failNumber = next();
        } else if (arg == "--fail-code") {
            o.misbehaviour.failCode = toCount(arg, next(), 0, 999);
        } else if (arg == "--zero-reference") {
            o.misbehaviour.zeroReferences = toCount(arg, next(), 0, 1000000);
        } else if (arg.rfind("-", 0) == 0) {
            throw std::invalid_argument("unknown option " + arg);
        } else {
            positional.push_back(arg);
        }
    }
    // Positional words are checked after the loop, so --control may appear before or after send.
    // The form needs exactly the word send and one JSON argument.
    if (!positional.empty()) {
        if (positional[0] != "send" || positional.size() != 2)
            throw std::invalid_argument("the client mode is: --control SOCKET send '<json>'");
        if (o.control.empty())
            throw std::invalid_argument("send needs --control SOCKET");
        o.mode = Mode::Send;
        o.request = positional[1];
        return o;
    }
    // Only the serving mode reaches this point, and it cannot run without the link path.
    if (o.link.empty())
        throw std::invalid_argument("--link PATH is required");
    return o;
}

} // namespace modemsim
