#pragma once

#include <stdexcept>
#include <string>

namespace modem {

// A reply or PDU field that is not what it must be (not hexadecimal, not a number, too short,
// not a valid date). Listing skips entries that fail this way.
class ConversionError : public std::runtime_error
{
public:
    explicit ConversionError(const std::string &message)
        : std::runtime_error(message)
    { }
};

} // namespace modem
