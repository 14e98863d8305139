#pragma once

#include <string>

namespace modem {

// A local date and time without zone, as a service centre time stamp gives it. All zero: none.
struct ModemDateTime
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool isNull() const
    {
        return year == 0 && month == 0 && day == 0 && hour == 0 && minute == 0 && second == 0;
    }
    // "yyyy-mm-dd hh:mm:ss"
    std::string toString() const;
    bool operator==(const ModemDateTime &) const = default;
};

} // namespace modem
