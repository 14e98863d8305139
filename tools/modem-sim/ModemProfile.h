#pragma once

// What the simulated modem is: set from the command line.

#include <string>
#include <vector>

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

    // Device behaviours that common modem families show (set by --profile).
    std::string name = "standard";
    // The AT+CSCS character set after a reset, and the sets AT+CSCS= accepts.
    std::string charset = "IRA";
    std::vector<std::string> charsets { "GSM", "IRA", "UCS2", "8859-1", "PCCP437" };
    bool phoneStorage = true; // false: the SIM ("SM") is the only message storage
    bool echoable = true; // false: ATE1 is accepted but nothing is ever echoed
    bool urcChatter = false; // unsolicited lines inside replies and around the send prompt
    bool pduListing = true; // false: AT+CMGL works in text mode only
};

} // namespace modemsim
