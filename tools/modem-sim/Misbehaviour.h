#pragma once

// How the simulated modem misbehaves: set from the command line, changed at run time through
// the control socket.

#include <string>

namespace modemsim {

struct Misbehaviour
{
    bool refusePduMode = false; // AT+CMGF=0 answers ERROR
    bool failReset = false; // ATZ answers ERROR
    long silentAfter = -1; // commands still answered before silence; -1: never silent
    int failSends = 0; // the next AT+CMGS PDUs refused ...
    std::string failNumber; // every send to this number refused (digits compared) ...
    int failCode = 500; // ... with this +CMS ERROR code (both refusals)
    int zeroReferences = 0; // the next accepted sends get reference 0
    int latencyMs = 0; // delay before every reply
    int sendLatencyMs = 0; // further delay before the reply to a sent PDU
};

} // namespace modemsim
