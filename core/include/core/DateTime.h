#pragma once

#include <cstdio>
#include <string>

namespace core {

// A calendar date and time of day without zone: a DATETIME column's value, a service centre
// time stamp. All zero: none.
struct DateTime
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
    // "yyyy-mm-dd hh:mm:ss", the form the server reads.
    std::string toString() const
    {
        char buf[80];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour,
            minute, second);
        return buf;
    }
    bool operator==(const DateTime &) const = default;
};

} // namespace core
