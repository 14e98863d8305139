/*
 * Checks the AT line parser and the JSON value type with table-driven cases.
 * AtCommandParser::parse turns one line into a list of commands, each with a name, a form and a
 * raw argument string, and describe flattens that list into one bracketed string so a single
 * expected value covers a whole line. Lines that are not commands give an empty optional, while AT
 * lines with broken syntax throw std::invalid_argument. The argument helpers and Json parsing,
 * lookup, copying and dump round trips are checked separately.
 */
#include "AtCommandParser.h"
#include "Json.h"

#include <gtest/gtest.h>

using modemsim::AtCommand;
using modemsim::AtCommandParser;
using modemsim::Json;
using F = AtCommand::Form;

namespace {

// Adds nothing for Action, "=" for Set and "?" for Query, and "=?" for any other form. For
// example, AT+CNMI=? gives "[+CNMI=?]".
std::string describe(const std::vector<AtCommand> &commands)
{
    std::string out;
    for (const AtCommand &c : commands) {
        const char *form = c.form == F::Action ? ""
            : c.form == F::Set                 ? "="
            : c.form == F::Query               ? "?"
                                               : "=?";
        out += "[" + c.name + form + c.args + "]";
    }
    return out;
}

} // namespace

TEST(AtCommandParser, SplitsLinesAsAModemReadsThem)
{
    struct Case
    {
        const char *line;
        const char *commands;
    };
    // A bare "AT" gives no commands, so its expected string is empty. Names come out upper-cased
    // and blanks outside quotes are dropped. S-registers come out as S with the register number
    // leading the arguments, as in "[S=3,13]".
    const Case cases[] = {
        { "AT", "" },
        { "at", "" },
        { "ATZ", "[Z]" },
        { "ATE1", "[E1]" },
        { "ATE0V1Q0", "[E0][V1][Q0]" },
        { "ate1 v1", "[E1][V1]" },
        { "AT&F", "[&F]" },
        { "ATS3?", "[S?3]" },
        { "ATS3=13", "[S=3,13]" },
        { "AT+CMGF=0", "[+CMGF=0]" },
        { "AT+CMGF?", "[+CMGF?]" },
        { "AT+CNMI=?", "[+CNMI=?]" },
        { "AT+CGMI", "[+CGMI]" },
        { "AT+CNMI=2,1,0,2", "[+CNMI=2,1,0,2]" },
        // Quoted text keeps its case, blanks and separators.
        { "AT+CSCA=\"+216 98;a\", 145", "[+CSCA=\"+216 98;a\",145]" },
        { "at+cpms=\"me\",\"me\",\"me\"", "[+CPMS=\"me\",\"me\",\"me\"]" },
        { "AT+CMEE=1;+CMGF=0", "[+CMEE=1][+CMGF=0]" },
        { "ATE1+CMGF=0;+CSQ", "[E1][+CMGF=0][+CSQ]" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        auto parsed = AtCommandParser::parse(c.line);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(describe(*parsed), c.commands);
    }
}

TEST(AtCommandParser, IgnoresNonCommandsAndRejectsMalformedLines)
{
    // These lines are not AT commands at all, including a hex PDU and a result line, so parse
    // gives no value instead of throwing.
    for (const char *line : { "", "A", "hello", "0031000B91", "+CMGS: 3" }) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(AtCommandParser::parse(line).has_value());
    }
    // Each of these starts with AT but is malformed: an unterminated quote, an empty or unknown
    // name, an S with no register or no operator, an operator after a basic command, or text after
    // "?".
    for (const char *line :
        { "AT+CSCA=\"+216", "AT+", "ATS", "ATS3", "AT&", "AT!", "ATE=1", "AT+CMGF?X" }) {
        SCOPED_TRACE(line);
        EXPECT_THROW(AtCommandParser::parse(line), std::invalid_argument);
    }
}

TEST(AtCommandParser, ArgumentHelpers)
{
    // Commas inside quotes do not split, and a trailing comma yields an empty last field, yet
    // empty input yields no fields at all.
    EXPECT_EQ(AtCommandParser::splitArgs("\"a,b\",145,"),
        (std::vector<std::string> { "\"a,b\"", "145", "" }));
    EXPECT_TRUE(AtCommandParser::splitArgs("").empty());
    EXPECT_EQ(AtCommandParser::unquote("\"ME\""), "ME");
    EXPECT_EQ(AtCommandParser::unquote("ME"), "ME");
    // toInt accepts leading zeros but rejects an empty string, a trailing letter, a minus sign and
    // the 11-digit value.
    EXPECT_EQ(AtCommandParser::toInt("017"), 17L);
    EXPECT_FALSE(AtCommandParser::toInt("").has_value());
    EXPECT_FALSE(AtCommandParser::toInt("1a").has_value());
    EXPECT_FALSE(AtCommandParser::toInt("-1").has_value());
    EXPECT_FALSE(AtCommandParser::toInt("12345678901").has_value());
}

TEST(Json, ControlLinesRoundTrip)
{
    Json j = Json::parse(
        R"( {"cmd":"receive","text":"caf\u00e9 \ud83d\ude00 \"q\"\n","parts":2,"order":[2,1],"flash":false,"x":null} )");
    EXPECT_EQ(j["cmd"].toString(), "receive");
    EXPECT_EQ(j["text"].toString(), "café 😀 \"q\"\n");
    EXPECT_EQ(j.intOr("parts", 0), 2);
    EXPECT_EQ(j["order"].toArray().size(), 2u);
    EXPECT_FALSE(j.boolOr("flash", true));
    EXPECT_TRUE(j["x"].isNull());
    EXPECT_TRUE(j["missing"].isNull());
    EXPECT_EQ(j.intOr("missing", 7), 7);
    // A key that exists but holds a string makes intOr throw, while a missing key gives the
    // fallback.
    EXPECT_THROW(j.intOr("cmd", 0), modemsim::JsonError);
    EXPECT_EQ(Json::parse(j.dump()).dump(), j.dump());
    // dump keeps the members' order and writes non-ASCII characters as raw UTF-8, not as escapes.
    EXPECT_EQ(j.dump(),
        R"({"cmd":"receive","text":"café 😀 \"q\"\n","parts":2,"order":[2,1],"flash":false,"x":null})");

    // A copy is a value: changing it leaves the original alone.
    Json copy = j;
    copy.set("cmd", "status");
    EXPECT_EQ(j["cmd"].toString(), "receive");

    // Rejected inputs include empty text, missing or trailing values, a lone high surrogate, text
    // after the value, single quotes, a truncated literal and a number followed by letters.
    for (const char *bad : { "", "{", "{\"a\":}", "{\"a\":1,}", "[1 2]", "\"\\ud800\"",
             "{\"a\":1} x", "{'a':1}", "nul", "01x" }) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Json::parse(bad), modemsim::JsonError);
    }
}
