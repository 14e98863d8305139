#pragma once

#include <stdexcept>
#include <string>

namespace quorvel {

// A text that does not denote a value of the wanted kind ("abc" as an integer, "31/02/2026"
// as a date). The message names the text, e.g. "'abc' is not a valid integer value".
class ConversionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace quorvel
