#pragma once

// Splits one AT command line into its commands, as V.250 reads a line: basic commands
// (E1, V1, Q0, Z, I, &F, S0=1) run together, extended commands ("+CMGF=0") separated by ";".

#include <optional>
#include <string>
#include <vector>

namespace modemsim {

struct AtCommand
{
    enum class Form { Action, Set, Query, Test };
    std::string name; // upper case: "E", "Z", "&F", "S", "+CMGF"
    Form form = Form::Action;
    std::string args; // what follows "=" (extended, quotes kept) or the number of a basic command
};

class AtCommandParser
{
public:
    // nullopt when the line does not start with "AT" (a modem ignores such a line);
    // throws std::invalid_argument for a malformed line (the modem answers ERROR).
    static std::optional<std::vector<AtCommand>> parse(const std::string &line);

    // Splits the arguments of a set command at commas outside quotes; each trimmed.
    static std::vector<std::string> splitArgs(const std::string &args);
    // A quoted argument without its quotes; an unquoted one as it is.
    static std::string unquote(const std::string &arg);
    // A decimal integer argument; nullopt when empty or not a number.
    static std::optional<long> toInt(const std::string &arg);
};

} // namespace modemsim
