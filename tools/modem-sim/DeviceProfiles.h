#pragma once

// Named device profiles: the behaviours of common modem families, as the public AT
// standards (3GPP TS 27.005, 27.007) allow them and makers' AT manuals describe them.

#include "Misbehaviour.h"
#include "ModemProfile.h"

#include <string>
#include <vector>

namespace modemsim {

struct DeviceProfile
{
    std::string name;
    std::string models; // one line: what it reproduces
};

const std::vector<DeviceProfile> &deviceProfiles();

// Sets what the named profile changes; false for an unknown name.
bool applyDeviceProfile(const std::string &name, ModemProfile &profile, Misbehaviour &misbehaviour);

} // namespace modemsim
