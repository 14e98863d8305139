#pragma once

#include <string>

namespace db {

// A calendar date and time of day as the server stores it in DATETIME columns.
struct DateTime
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // "yyyy-mm-dd hh:mm:ss"
    std::string toSql() const;
    bool operator==(const DateTime &) const = default;
};

} // namespace db
