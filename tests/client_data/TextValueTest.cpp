/*
 * Checks TextValue's conversions between client text and typed values. Client dd/mm/yyyy dates
 * with an optional time, blank masks and server-form dates are parsed into an optional DateTime,
 * and server datetimes are read back in client form. It also parses integers and floats. Failures
 * raise ConversionError with a message quoting the input.
 */
#include "client_data/TextValue.h"

#include "client_data/ConversionError.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

using namespace quorvel;

using db::DateTime;

TEST(TextValue, DatesInTheClientsShortFormAndTheServersForm)
{
    struct Case
    {
        const char *text;
        std::optional<DateTime> expected;
    };
    // Blank text and blank masks give no value rather than an error. Days and months may have one
    // digit, surrounding spaces are trimmed, and the server's yyyy-mm-dd form is accepted too.
    const Case cases[] = {
        { "", std::nullopt },
        { "  /  /  ", std::nullopt },
        { "  /  /    ", std::nullopt },
        { "13/12/2026", DateTime { 2026, 12, 13, 0, 0, 0 } },
        { "1/2/2026", DateTime { 2026, 2, 1, 0, 0, 0 } },
        { "13/12/2026 08:05", DateTime { 2026, 12, 13, 8, 5, 0 } },
        { "13/12/2026 8:05:09", DateTime { 2026, 12, 13, 8, 5, 9 } },
        { " 29/02/2024 23:59:59 ", DateTime { 2024, 2, 29, 23, 59, 59 } },
        { "2026-12-13 08:05:09", DateTime { 2026, 12, 13, 8, 5, 9 } },
        { "2026-12-13", DateTime { 2026, 12, 13, 0, 0, 0 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextValue::toDateTime(c.text), c.expected);
    }
}

TEST(TextValue, TextsThatAreNoDateRaiseTheConversionError)
{
    // Impossible calendar dates are rejected, such as 29 February in a non-leap year, 31 April,
    // day 0 and month 13. So are hour 24, minute 60, an hour without minutes, dashes, a
    // three-digit year, trailing text and a lone space.
    for (const char *text : { "abc", "29/02/2026", "31/04/2026", "00/01/2026", "13/13/2026",
             "13/12/2026 24:00", "13/12/2026 10:60", "13/12/2026 10", "13-12-2026", "13/12/202",
             "13/12/2026x", " ", "  /  /    x" }) {
        SCOPED_TRACE(text);
        try {
            TextValue::toDateTime(text);
            ADD_FAILURE() << "converted";
        } catch (const ConversionError &e) {
            EXPECT_EQ(
                std::string(e.what()), "'" + std::string(text) + "' is not a valid date and time");
        }
    }
}

TEST(TextValue, TwoDigitYearsFallWithinFiftyYearsOfNow)
{
    std::time_t now = std::time(nullptr);
    std::tm tm {};
    localtime_r(&now, &tm);
    const int year = tm.tm_year + 1900;
    // A two-digit year keeps its last two digits and falls in the window from 50 years before the
    // current year to just under 50 years after.
    for (int yy : { 0, 25, 49, 50, 75, 99 }) {
        char text[16];
        std::snprintf(text, sizeof text, "01/06/%02d", yy);
        auto dt = TextValue::toDateTime(text);
        ASSERT_TRUE(dt.has_value()) << text;
        EXPECT_EQ(dt->year % 100, yy) << text;
        EXPECT_GE(dt->year, year - 50) << text;
        EXPECT_LT(dt->year, year + 50) << text;
    }
}

TEST(TextValue, ServerDatesReadInTheClientsForm)
{
    // A midnight time is dropped, fractional seconds are cut, an all-zero date gives "", and text
    // that is not a date comes back unchanged.
    EXPECT_EQ(TextValue::fromSqlDateTime("2026-12-13 00:00:00"), "13/12/2026");
    EXPECT_EQ(TextValue::fromSqlDateTime("2026-12-13 08:05:09"), "13/12/2026 08:05:09");
    EXPECT_EQ(TextValue::fromSqlDateTime("2026-12-13 08:05:09.250000"), "13/12/2026 08:05:09");
    EXPECT_EQ(TextValue::fromSqlDateTime("2026-01-02"), "02/01/2026");
    EXPECT_EQ(TextValue::fromSqlDateTime("0000-00-00 00:00:00"), "");
    EXPECT_EQ(TextValue::fromSqlDateTime("not a date"), "not a date");
    // And back: what the client shows binds again as the same value.
    EXPECT_EQ(TextValue::toDateTime(TextValue::fromSqlDateTime("2026-12-13 08:05:09")),
        (DateTime { 2026, 12, 13, 8, 5, 9 }));
}

TEST(TextValue, IntegersAndFloats)
{
    EXPECT_EQ(TextValue::toInteger("42"), 42);
    EXPECT_EQ(TextValue::toInteger(" -7 "), -7);
    EXPECT_EQ(TextValue::toInteger("+3"), 3);
    // Empty text, trailing letters, decimals, a value too large for the integer type and a space
    // after the sign all fail.
    for (const char *bad : { "", "abc", "12a", "1.5", "99999999999999999999", "- 1" }) {
        SCOPED_TRACE(bad);
        try {
            TextValue::toInteger(bad);
            ADD_FAILURE() << "converted";
        } catch (const ConversionError &e) {
            EXPECT_EQ(
                std::string(e.what()), "'" + std::string(bad) + "' is not a valid integer value");
        }
    }
    EXPECT_DOUBLE_EQ(TextValue::toFloat("1.5"), 1.5);
    // A comma is accepted as the decimal separator.
    EXPECT_DOUBLE_EQ(TextValue::toFloat("2,25"), 2.25);
    EXPECT_THROW(TextValue::toFloat("x"), ConversionError);
}
