/*
 * Tests how failed sends are described: describeModemFailure keeps the modem's last line, writes a
 * numeric +CMS ERROR as "code: N" with its standard meaning in parentheses when it has one, and
 * returns other messages unchanged.
 */
#include "modem/CmsError.h"

#include <gtest/gtest.h>

using namespace modem;

TEST(CmsError, FailedSendsSayWhatTheModemMeant)
{
    const std::pair<std::string, std::string> cases[] = {
        { "Error executing AT command.\n\r\n\r+CMS ERROR: 42", "+CMS ERROR: 42 (congestion)" },
        { "Error executing AT command.\n\r\n\r+CMS ERROR: 1", "+CMS ERROR: 1 (unassigned number)" },
        { "Error executing AT command.\n\r\n\r+CMS ERROR:500", "+CMS ERROR: 500 (unknown error)" },
        { "Error executing AT command.\n\r\n\r+CMS ERROR: 322", "+CMS ERROR: 322 (memory full)" },
        // A maker's own code has no standard meaning.
        { "Error executing AT command.\n\r\n\r+CMS ERROR: 532", "+CMS ERROR: 532" },
        // Verbose errors (AT+CMEE=2) and plain ones keep their line.
        { "Error executing AT command.\n\r\n\r+CMS ERROR: SIM busy", "+CMS ERROR: SIM busy" },
        { "Error executing AT command.\n\r\n\rERROR", "ERROR" },
        { "Invalid phone number.", "Invalid phone number." },
    };
    for (const auto &[message, described] : cases)
        EXPECT_EQ(describeModemFailure(message), described) << message;
    // The code is found anywhere in the text and in either case.
    EXPECT_EQ(cmsErrorCode("x +cms error: 21 y"), 21);
    // A +CME ERROR is not a +CMS error, so -1 is returned.
    EXPECT_EQ(cmsErrorCode("+CME ERROR: 21"), -1);
}
