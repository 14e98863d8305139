#pragma once

#include "db/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// Conversions between the texts the client holds (integers in decimal, dates as
// "dd/mm/yyyy" with an optional "hh:mm" or "hh:mm:ss") and typed values. Failures raise
// ConversionError.
class TextValue
{
public:
    // Decimal integer, blanks around it allowed: "42", " -7 ".
    static long long toInteger(std::string_view text);
    // Decimal number with "." or "," as separator.
    static double toFloat(std::string_view text);
    // "dd/mm/yyyy", "dd/mm/yy", each optionally followed by " hh:mm" or " hh:mm:ss"; also the
    // server form "yyyy-mm-dd[ hh:mm[:ss]]". nullopt for empty text and the empty date masks
    // "  /  /  " and "  /  /    ".
    static std::optional<db::DateTime> toDateTime(std::string_view text);
    // True for empty text and the two empty date masks.
    static bool isEmptyDate(std::string_view text);

    // "dd/mm/yyyy", followed by " hh:mm:ss" unless the time is exactly midnight.
    static std::string fromDateTime(const db::DateTime &value);
    // A server date/time text ("yyyy-mm-dd hh:mm:ss[.ffffff]", "yyyy-mm-dd") in the client's
    // form; a zero date gives empty text, anything else unrecognised is returned unchanged.
    static std::string fromSqlDateTime(std::string_view sqlText);
};

} // namespace quorvel
