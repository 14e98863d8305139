/*
 * Converts typed or server-sent text into integers, floating point values and db::DateTime, and
 * turns date-times back into the day-first display form. Parsing is done by hand with small cursor
 * helpers that advance a shared position and report a mismatch by returning false. toInteger,
 * toFloat and toDateTime throw ConversionError on bad input, while fromSqlDateTime returns the
 * text unchanged instead. toDateTime reads day/month/year, or year-month-day as the server writes
 * it, and checks the date against the calendar before returning it.
 */
#include "client_data/TextValue.h"

#include "client_data/ConversionError.h"

#include "core/IntegerText.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <optional>

namespace quorvel {

namespace {

// Strips spaces and tabs only. An all-blank text becomes empty.
std::string_view trimmed(std::string_view s)
{
    auto b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos)
        return {};
    auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads 'min' to 'max' digits at 'pos'; false if there are fewer than 'min'.
bool readNumber(std::string_view s, std::size_t &pos, std::size_t min, std::size_t max, int &value,
    std::size_t *count = nullptr)
{
    // Stops after 'max' digits even if more follow, leaving pos on the next digit, so the caller
    // must check what comes next. With at most six digits the value cannot overflow an int.
    std::size_t start = pos;
    value = 0;
    while (pos < s.size() && pos - start < max && isDigit(s[pos]))
        value = value * 10 + (s[pos++] - '0');
    if (count)
        *count = pos - start;
    return pos - start >= min;
}

bool readChar(std::string_view s, std::size_t &pos, char c)
{
    if (pos < s.size() && s[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// 'month' must be 1 to 12, and validDate checks that before calling. By the leap rule, 2000 is a
// leap year and 1900 is not.
int daysInMonth(int year, int month)
{
    static const int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

int currentYear()
{
    std::time_t now = std::time(nullptr);
    std::tm tm {};
    localtime_r(&now, &tm);
    return tm.tm_year + 1900;
}

// A two-digit year lands within fifty years of the current one: "13" is this century's,
// "85" the last one's, as operators typing short years mean them.
int expandYear(int yy)
{
    // Gives a year from now-50 up to but not including now+50. In 2024, "13" gives 2013. "85"
    // gives 2085, which is moved back to 1985. "74" gives 2074, which also moves back, to 1974.
    int now = currentYear();
    int year = now / 100 * 100 + yy;
    if (year < now - 50)
        year += 100;
    else if (year >= now + 50)
        year -= 100;
    return year;
}

// " hh:mm" or " hh:mm:ss" at 'pos' up to the end of the text (empty: midnight).
bool readTime(std::string_view s, std::size_t pos, db::DateTime &dt)
{
    // A date with nothing after it is valid. The time fields are then left as they were.
    if (pos == s.size())
        return true;
    // The date must be followed by a blank or an ISO 'T'. For example, "05/01/20134" stops reading
    // the year at 2013 and fails here on the '4'.
    if (s[pos] != ' ' && s[pos] != 'T')
        return false;
    while (pos < s.size() && s[pos] == ' ')
        ++pos;
    if (pos == s.size())
        return true;
    if (!readNumber(s, pos, 1, 2, dt.hour) || !readChar(s, pos, ':')
        || !readNumber(s, pos, 2, 2, dt.minute))
        return false;
    // Seconds are optional, but a ':' not followed by two digits fails.
    if (readChar(s, pos, ':') && !readNumber(s, pos, 2, 2, dt.second))
        return false;
    // Up to six fraction digits are read and dropped. A seventh digit leaves pos short of the end
    // and fails the final check.
    if (readChar(s, pos, '.')) {
        int fraction;
        std::size_t digits;
        readNumber(s, pos, 1, 6, fraction, &digits);
        if (digits == 0)
            return false;
    }
    return pos == s.size() && dt.hour < 24 && dt.minute < 60 && dt.second < 60;
}

bool validDate(const db::DateTime &dt)
{
    // The month range is tested before daysInMonth indexes its table with it.
    return dt.year >= 1 && dt.year <= 9999 && dt.month >= 1 && dt.month <= 12 && dt.day >= 1
        && dt.day <= daysInMonth(dt.year, dt.month);
}

} // namespace

long long TextValue::toInteger(std::string_view text)
{
    // The error message quotes the text as the caller gave it, untrimmed.
    if (const std::optional<long long> v = core::parseInteger(trimmed(text)))
        return *v;
    throw ConversionError(core::notAnIntegerMessage(text));
}

double TextValue::toFloat(std::string_view text)
{
    // Accepts a decimal comma: "1,5" reads as 1.5. However, "1,000.5" becomes "1.000.5" and fails
    // on the trailing text.
    std::string t(trimmed(text));
    for (char &c : t)
        if (c == ',')
            c = '.';
    const char *b = t.data();
    const char *e = b + t.size();
    // from_chars does not accept a leading '+', so one is skipped here. A lone "+" then leaves
    // nothing to read and fails.
    if (b != e && *b == '+')
        ++b;
    double v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    if (t.empty() || ec != std::errc() || p != e)
        throw ConversionError("'" + std::string(text) + "' is not a valid floating point value");
    return v;
}

bool TextValue::isEmptyDate(std::string_view text)
{
    // The blank masks of the date edit, with a two- or four-digit year, count as no date. They are
    // compared untrimmed.
    return text.empty() || text == "  /  /  " || text == "  /  /    ";
}

std::optional<db::DateTime> TextValue::toDateTime(std::string_view text)
{
    if (isEmptyDate(text))
        return std::nullopt;
    std::string_view s = trimmed(text);
    db::DateTime dt;
    std::size_t pos = 0;
    bool ok = false;
    std::size_t yearDigits = 0;
    // The year-first form is chosen only when the fifth character is '-', as in "2013-04-07".
    if (s.size() >= 10 && s[4] == '-') {
        // The server's own form, as a value read back without conversion would carry it.
        ok = readNumber(s, pos, 4, 4, dt.year) && readChar(s, pos, '-')
            && readNumber(s, pos, 2, 2, dt.month) && readChar(s, pos, '-')
            && readNumber(s, pos, 2, 2, dt.day);
    } else {
        // Day and month take one or two digits, and the year takes two or four; three-digit years
        // are refused. For example, "5/1/13 14:30" gives day 5, month 1, the year expanded from
        // 13, and 14:30.
        ok = readNumber(s, pos, 1, 2, dt.day) && readChar(s, pos, '/')
            && readNumber(s, pos, 1, 2, dt.month) && readChar(s, pos, '/')
            && readNumber(s, pos, 2, 4, dt.year, &yearDigits) && yearDigits != 3;
        if (ok && yearDigits == 2)
            dt.year = expandYear(dt.year);
    }
    ok = ok && readTime(s, pos, dt) && validDate(dt);
    if (!ok)
        throw ConversionError("'" + std::string(text) + "' is not a valid date and time");
    return dt;
}

std::string TextValue::fromDateTime(const db::DateTime &v)
{
    char buf[40];
    // At midnight only the date is printed: 7 April 2013 gives "07/04/2013", and at 9:05 it gives
    // "07/04/2013 09:05:00".
    if (v.hour == 0 && v.minute == 0 && v.second == 0)
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", v.day, v.month, v.year);
    else
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", v.day, v.month, v.year,
            v.hour, v.minute, v.second);
    return buf;
}

std::string TextValue::fromSqlDateTime(std::string_view s)
{
    db::DateTime dt;
    std::size_t pos = 0;
    // Text that does not start as yyyy-mm-dd is returned unchanged. The date is not checked
    // against the calendar here.
    if (!(readNumber(s, pos, 4, 4, dt.year) && readChar(s, pos, '-')
            && readNumber(s, pos, 2, 2, dt.month) && readChar(s, pos, '-')
            && readNumber(s, pos, 2, 2, dt.day)))
        return std::string(s);
    // The all-zero date becomes an empty text.
    if (dt.year == 0 && dt.month == 0 && dt.day == 0)
        return {};
    if (!readTime(s, pos, dt))
        return std::string(s);
    return fromDateTime(dt);
}

} // namespace quorvel
