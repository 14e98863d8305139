#pragma once

// What the simulated modem is: set from the command line.

#include <string>

namespace modemsim {

struct ModemProfile
{
    std::string manufacturer = "Quorvel";
    std::string model = "QSIM-900";
    std::string revision = "1.0.4";
    std::string imei = "356938035643809";
    std::string imsi = "605021234567890";
    // Supported values of AT+CNMI=? (mode, mt, bm, ds, bfr).
    std::string cnmiGroups = "(0-2),(0-3),(0,2),(0-2),(0,1)";
    std::string serviceCentre = "+21698000000";
    std::string storage = "ME"; // the three AT+CPMS storages after a reset
    int simCapacity = 30;
    int phoneCapacity = 100;
    bool textMode = false; // accept AT+CMGF=1
    bool keypad = true; // answer AT+CKPD=?, AT+CMEC and AT+CMER
    std::string pin; // empty: no PIN asked
};

} // namespace modemsim
