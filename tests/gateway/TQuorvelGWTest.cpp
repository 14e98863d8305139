#include "gateway_core/TQuorvelGW.h"

#include "modem/TBFSMS.h"

#include <gtest/gtest.h>

TEST(TQuorvelGW, DatemySQLReordersTheShortDate)
{
    EXPECT_EQ(TQuorvelGW::datemySQL("13/12/2026"), "2026-12-13");
    EXPECT_EQ(TQuorvelGW::datemySQL("01/02/2027 10:11:12"), "2027-02-01");
    EXPECT_EQ(TQuorvelGW::datemySQL(""), "--");
}

TEST(TQuorvelGW, MessageEncodingFollowsTheRowAndTheText)
{
    struct Case
    {
        const char *unicode;
        const char *text;
        modem::TBFSMSEncoding want;
    };
    const Case cases[] = {
        { "0", "Bonjour à tous, ça va ? 5$ {x} [y] ~ | ^ \\ €", modem::se7Bit },
        { "", "plain", modem::se7Bit }, // NULL reads as empty text
        { "9", "plain", modem::se7Bit }, // an unknown code
        { "1", "abc", modem::se8Bit },
        { "2", "abc", modem::seUnicode },
        { "1", "مرحبا", modem::se8Bit }, // only the 7-bit choice is widened
        // Look-alikes are still 7-bit: the default alphabet carries them.
        { "0", "Ê Ë Í ç “quoted” – ‘x’ « » ý", modem::se7Bit },
        { "0", "no-break\u00a0space", modem::se7Bit },
        // Characters that would turn into blanks go as UCS2.
        { "0", "مرحبا", modem::seUnicode },
        { "0", "你好", modem::seUnicode },
        { "0", "ok 😀", modem::seUnicode },
        { "", "© 2026", modem::seUnicode },
        { "0", "tab\there", modem::seUnicode },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.unicode) + " / " + c.text);
        EXPECT_EQ(TQuorvelGW::messageEncoding(c.unicode, c.text), c.want);
    }
}
