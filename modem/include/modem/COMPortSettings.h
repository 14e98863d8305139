#pragma once

#include "modem/ModemTypes.h"

#include <string>

namespace modem {

// Settings of a COM port link ("COMPortTransport").
struct COMPortSettings
{
    int Port = 1; // the port COM<Port> of the ports folder
    TBFBaudRate BaudRate = br115200;
    TBFByteSize ByteSize = bs8;
    TBFParity Parity = paNone;
    TBFStopBits StopBits = sb1;
    TBFHardwareHandshake HardwareHandshake = hhNone;
    TBFSoftwareHandshake SoftwareHandshake = shNone;
    // Stored only (upper-cased and trimmed); never sent to the modem.
    std::string InitCommand;
};

} // namespace modem
