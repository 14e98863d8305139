/*
 * Lists the named profiles with their one-line descriptions and applies one by name. Applying
 * changes only the fields that profile differs in, on top of whatever the caller passed in. Names
 * shown by deviceProfiles are accepted only where applyDeviceProfile has a branch for them.
 */
#include "DeviceProfiles.h"

namespace modemsim {

const std::vector<DeviceProfile> &deviceProfiles()
{
    // Built once on first call and returned by reference, so callers may keep the reference.
    static const std::vector<DeviceProfile> profiles {
        { "standard", "a 27.005 modem in PDU mode with phone and SIM storage (the default)" },
        { "ucs2",
            "character set UCS2 after a reset, AT+CSCS offering only IRA and UCS2: the service "
            "centre comes and goes as UCS2 hexadecimal" },
        { "sim-only",
            "messages on the SIM only, 20 slots that fill up: AT+CPMS offers SM alone and "
            "refuses ME and MT (+CMS ERROR: 302)" },
        { "no-echo", "echo off and ATE1 without effect, as on a modem's secondary data port" },
        { "urc-chatter",
            "unsolicited lines (^RSSI, +CREG, RING, +CMTI) after the send prompt, inside the "
            "+CMGS reply before its OK, and between listing entries" },
        { "slow-smsc", "the service centre takes 4 seconds to answer each sent PDU" },
        { "cms500-first", "the first send is refused with +CMS ERROR: 500 (unknown error)" },
        { "text-listing",
            "AT+CMGL refused in PDU mode (+CMS ERROR: 303); listing works in text mode, "
            "reading (AT+CMGR) in PDU mode" },
        { "sim-pin", "the SIM asks for its PIN 1234 at power-on" },
    };
    return profiles;
}

bool applyDeviceProfile(const std::string &name, ModemProfile &profile, Misbehaviour &misbehaviour)
{
    // "standard" changes nothing yet still counts as known and records its name.
    if (name == "standard") {
    } else if (name == "ucs2") {
        profile.charset = "UCS2";
        profile.charsets = { "IRA", "UCS2" };
    } else if (name == "sim-only") {
        profile.phoneStorage = false;
        profile.storage = "SM";
        profile.simCapacity = 20;
    } else if (name == "no-echo") {
        profile.echoable = false;
    } else if (name == "urc-chatter") {
        profile.urcChatter = true;
    } else if (name == "slow-smsc") {
        // Changes accumulate: applying a second profile keeps the fields the first one set.
        misbehaviour.sendLatencyMs = 4000;
    } else if (name == "cms500-first") {
        misbehaviour.failSends = 1;
        misbehaviour.failCode = 500;
    } else if (name == "text-listing") {
        profile.pduListing = false;
        profile.textMode = true;
    } else if (name == "sim-pin") {
        profile.pin = "1234";
    } else {
        // An unknown name leaves both structures, the name included, untouched.
        return false;
    }
    profile.name = name;
    return true;
}

} // namespace modemsim
