#pragma once

#include <stdexcept>
#include <string>

namespace modem {

// The general failure of the modem client: its message is one of the client's own fixed texts
// ("Client not connected.", "Error executing AT command." ...), which callers show as is.
class ModemError : public std::runtime_error
{
public:
    explicit ModemError(const std::string &message)
        : std::runtime_error(message)
    { }
};

} // namespace modem
