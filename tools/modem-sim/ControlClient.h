#pragma once

// The program's client mode: sends one JSON request to a running simulator's control socket.

#include <string>

namespace modemsim {

class ControlClient
{
public:
    enum ExitCode { Ok = 0, Refused = 1, Failed = 2 };

    // Sends the request line and waits (up to timeoutMs) for the answer line. Ok when the
    // answer says "ok":true, Refused when it says false, Failed when there is no simulator
    // at the path, no answer, or the request is not a JSON object; error tells why.
    static ExitCode send(const std::string &socketPath, const std::string &request,
        std::string &answer, std::string &error, int timeoutMs = 15000);
};

} // namespace modemsim
