/*
 * Formats the date and time fields as zero-padded "YYYY-MM-DD hh:mm:ss" text.
 */
#include "modem/ModemDateTime.h"

#include <cstdio>

namespace modem {

std::string ModemDateTime::toString() const
{
    char buf[40];
    std::snprintf(
        buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

} // namespace modem
