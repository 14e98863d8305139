#pragma once

// The command line of quorvel-modem-sim.

#include "Misbehaviour.h"
#include "ModemProfile.h"

#include <string>

namespace modemsim {

struct SimulatorOptions
{
    enum class Mode { Serve, Send, Help };

    Mode mode = Mode::Serve;
    std::string link;
    std::string record;
    std::string control;
    std::string request; // client mode: the JSON line to send
    bool verbose = false;
    int reportDelayMs = 1000; // from an accepted send to its status report
    bool reports = true;
    ModemProfile profile;
    Misbehaviour misbehaviour;

    // Throws std::invalid_argument with a message for the user.
    static SimulatorOptions parse(int argc, char **argv);
    static const char *usage();
};

} // namespace modemsim
