/*
 * Renders the date and time fields as SQL datetime text, each zero-padded to four or two digits.
 */
#include "db/DateTime.h"

#include <cstdio>

namespace db {

std::string DateTime::toSql() const
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    return buf;
}

} // namespace db
