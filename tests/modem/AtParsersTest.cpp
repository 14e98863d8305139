/*
 * Tests the AT reply parsers, which take reply text as it arrives from a modem, with or without
 * command echo, blank lines, unsolicited lines in between or a cut-off end, and return numbers,
 * storages, listing entries or a command to send. Bad numbers where a value is required raise
 * ConversionError, while an absent line gives an empty or "unknown" result. scanIndications is the
 * only one that changes its input: it cuts complete indication lines out of a buffer, posts each
 * one through a callback and leaves every other byte in place.
 */
#include "modem/AtParsers.h"

#include "modem/ConversionError.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace modem;

// Each n-m becomes the list n through m; a range with a non-digit or missing bound is passed
// through unchanged, and empty stays empty.
TEST(AtParsers, ExpandRanges)
{
    const std::pair<std::string, std::string> cases[] = {
        { "0,2-3", "0,2,3" },
        { "0-2", "0,1,2" },
        { "0-3", "0,1,2,3" },
        { "1", "1" },
        { "", "" },
        { "0-1,3-4", "0,1,3,4" },
        { "a-2", "a-2" },
        { "0,2-x", "0,2-x" },
        { "-2", "-2" },
        { "1-", "1-" },
    };
    for (const auto &[group, expanded] : cases)
        EXPECT_EQ(ExpandRanges(group), expanded) << group;
}

TEST(AtParsers, CnmiCommandFromTheSupportedValues)
{
    // In these cases the first value is 2 when offered, else 1; a reply offering only 0 there, or
    // with no +CNMI line, gives no command. The second value is 1 when offered, the fourth 2 when
    // offered, others 0, and lists the reply lacks count as 0, as the "(2)" case shows.
    const std::pair<std::string, std::string> cases[] = {
        { "AT+CNMI=?\r\r\n+CNMI: (0-2),(0-3),(0,2),(0,1),(0,1)\r\n\r\nOK\r\n", "AT+CNMI=2,1,0,0" },
        { "AT+CNMI=?\r\r\n+CNMI: (1),(0,1),(0),(0,2),(0)\r\n\r\nOK\r\n", "AT+CNMI=1,1,0,2" },
        { "\r\n+CNMI: (0-3),(0-3),(0-3),(0-2),(0,1)\r\n\r\nOK\r\n", "AT+CNMI=2,1,0,2" },
        { "\r\n+cnmi: (0,1),(0),(0),(0),(0)\r\n\r\nOK\r\n", "AT+CNMI=1,0,0,0" },
        { "\r\n+CNMI: (0),(0-3),(0),(0-2),(0)\r\n\r\nOK\r\n", "" },
        { "\r\nOK\r\n", "" },
        { "+CNMI: (2)", "AT+CNMI=2,0,0,0" },
    };
    for (const auto &[reply, command] : cases)
        EXPECT_EQ(cnmiCommandFor(reply), command) << reply;
}

TEST(AtParsers, ServiceCenterAndStorages)
{
    // Type 145 marks an international number, so a plus is added when the reply lacks one; type
    // 129 leaves the number as sent; a space before the type is accepted.
    const std::pair<std::string, std::string> csca[] = {
        { "AT+CSCA?\r\r\n+CSCA: \"+33695000660\",145\r\n\r\nOK\r\n", "+33695000660" },
        { "AT+CSCA?\r\r\n+CSCA: \"33695000660\",145\r\n\r\nOK\r\n", "+33695000660" },
        { "AT+CSCA?\r\r\n+CSCA: \"33695000660\", 145\r\n\r\nOK\r\n", "+33695000660" },
        { "AT+CSCA?\r\r\n+CSCA: \"0695000660\",129\r\n\r\nOK\r\n", "0695000660" },
        { "AT+CSCA?\r\r\nOK\r\n", "" },
    };
    for (const auto &[reply, number] : csca)
        EXPECT_EQ(parseServiceCenter(reply), number) << reply;

    // Storage names are read by position among the quoted names, trimmed and matched without
    // regard to case, so " me " is the device; a slot past the last name or an unknown name gives
    // mmUnknown.
    const std::string cpms
        = "AT+CPMS?\r\r\n+CPMS: \"SM\",3,30,\" me \",0,100,\"MT\",3,130\r\n\r\nOK\r\n";
    EXPECT_EQ(parseMemory(cpms, 0), mmSIM);
    EXPECT_EQ(parseMemory(cpms, 1), mmDevice);
    EXPECT_EQ(parseMemory(cpms, 2), mmBoth);
    EXPECT_EQ(parseMemory(cpms, 3), mmUnknown);
    EXPECT_EQ(parseMemory("+CPMS: \"BM\",0,0\r\n", 0), mmUnknown);
    EXPECT_EQ(parseMemory("+CPMS: \"SM\",0,0\r\n", 1), mmUnknown);
    // mmUnknown is named "SM" when a storage name is needed.
    EXPECT_EQ(memoryName(mmUnknown), "SM");
}

TEST(AtParsers, CmgsReference)
{
    // The reference is the number right after +CMGS, in either case, whatever lines come before or
    // after it and whatever follows a comma.
    const std::tuple<std::string, bool, int> cases[] = {
        { "\r\n+CMGS: 42\r\n\r\nOK\r\n", true, 42 },
        { "0011...\x1A\r\n+cmgs: 7\r\n\r\nOK\r\n", true, 7 },
        { "\r\n+CMGS: 0\r\n\r\nOK\r\n", true, 0 },
        // Phase 2+ modems add the service centre time stamp.
        { "\r\n+CMGS: 12,\"24/05/01,12:00:00+08\"\r\n\r\nOK\r\n", true, 12 },
        // Signal news between the reference and the final result (Huawei-style ^RSSI).
        { "\r\n+CMGS: 9\r\n\r\n^RSSI:15\r\n\r\nOK\r\n", true, 9 },
        { "\r\n+CREG: 1\r\n\r\nRING\r\n\r\n+CMGS: 77\r\n\r\nOK\r\n", true, 77 },
        { "\r\nOK\r\n", false, -1 },
        { "\r\n+CMGS: x\r\n\r\nOK\r\n", false, -1 },
    };
    for (const auto &[reply, found, value] : cases) {
        // The -1 start shows that a failed parse leaves the output untouched.
        int reference = -1;
        EXPECT_EQ(parseCmgsReference(reply, reference), found) << reply;
        EXPECT_EQ(reference, value) << reply;
    }
}

TEST(AtParsers, ListingEntries)
{
    // Each header gives index and status, and the next line, trimmed of spaces, is the PDU; a
    // header followed only by blank lines and OK gets an empty PDU.
    const std::string reply
        = "AT+CMGL=4\r\r\n+CMGL: 1,0,,23\r\nPDU1\r\n+CMGL: 12,1,\"x\",30\r\n  PDU2 \r\n"
          "\r\n+CMGL: 3,0,,0\r\n\r\n\r\nOK\r\n";
    const std::vector<ListingEntry> e = parseListing(reply);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(
        std::tie(e[0].index, e[0].status, e[0].pdu), std::make_tuple(1, 0, std::string("PDU1")));
    EXPECT_EQ(
        std::tie(e[1].index, e[1].status, e[1].pdu), std::make_tuple(12, 1, std::string("PDU2")));
    EXPECT_EQ(std::tie(e[2].index, e[2].status, e[2].pdu), std::make_tuple(3, 0, std::string("")));

    EXPECT_TRUE(parseListing("AT+CMGL=0\r\r\nOK\r\n").empty());
    // A non-numeric index or status, or a header with too few fields, throws instead of skipping
    // the entry.
    EXPECT_THROW(parseListing("\r\n+CMGL: x,0,,23\r\nPDU\r\n\r\nOK\r\n"), ConversionError);
    EXPECT_THROW(parseListing("\r\n+CMGL: 1,y,,23\r\nPDU\r\n\r\nOK\r\n"), ConversionError);
    EXPECT_THROW(parseListing("\r\n+CMGL: 1\r\nPDU\r\n\r\nOK\r\n"), ConversionError);
    // A reply cut right after a header still yields the entry, with hasPdu false so callers can
    // tell it from an empty PDU.
    const std::vector<ListingEntry> cut = parseListing("\r\n+CMGL: 1,0,,23");
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_FALSE(cut[0].hasPdu);
}

TEST(AtParsers, ReadReplyEntries)
{
    // A +CMGR header carries the status first and no index.
    std::vector<ListingEntry> e
        = parseReadReply("AT+CMGR=3\r\r\n+CMGR: 2,,23\r\nPDU\r\n\r\nOK\r\n");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].status, 2);
    EXPECT_EQ(e[0].pdu, "PDU");
    // Without a +CMGR header the result is empty rather than an error.
    EXPECT_TRUE(parseReadReply("AT+CMGR=3\r\r\n\r\nOK\r\n").empty());
    EXPECT_TRUE(parseReadReply("OK\r\n").empty());
    EXPECT_THROW(
        parseReadReply("AT+CMGR=3\r\r\n+CMGR: z,,23\r\nPDU\r\n\r\nOK\r\n"), ConversionError);
    EXPECT_THROW(
        parseReadReply("AT+CMGR=3\r\r\nA\r\nB\r\n+CMGR: 1,,3\r\n\r\nOK\r\n"), ConversionError);
}

TEST(AtParsers, IndicationScan)
{
    struct Case
    {
        const char *name;
        std::string buffer;
        std::string rest;
        std::vector<std::tuple<int, int, int>> posted;
    };
    // The posted tuples are (code, a, b) as the callback receives them: in these cases +CMTI posts
    // 4028, +CDSI 4029 and +CKEV 4027, with storage and index or key and press. A line without its
    // final CR LF stays for the next scan. An indication inside a half-received reply is cut out
    // and the halves are rejoined. Postings come in the order CMTI, CDSI, CKEV, not in buffer
    // order. Malformed indications are removed without posting, and other lines stay.
    const Case cases[] = {
        { "complete +CMTI", "\r\n+CMTI: \"SM\",3\r\n", "", { { 4028, mmSIM, 3 } } },
        { "device storage", "\r\n+CMTI: \"ME\", 14\r\n", "", { { 4028, mmDevice, 14 } } },
        { "status report", "\r\n+CDSI: \"MT\",2\r\n", "", { { 4029, mmBoth, 2 } } },
        { "unknown storage", "\r\n+CMTI: \"BM\",2\r\n", "", { { 4028, mmUnknown, 2 } } },
        { "incomplete line stays", "\r\n+CMTI: \"SM\",3\r\n\r\n+CMTI: \"ME\",4",
            "\r\n+CMTI: \"ME\",4", { { 4028, mmSIM, 3 } } },
        { "inside a reply",
            "AT+CSCA?\r\r\n+CSCA: \"+33\r\n+CMTI: \"SM\",5\r\n6\",145\r\n\r\nOK\r\n",
            "AT+CSCA?\r\r\n+CSCA: \"+336\",145\r\n\r\nOK\r\n", { { 4028, mmSIM, 5 } } },
        { "order: CMTI, CDSI, CKEV",
            "\r\n+CKEV: 5,1\r\n\r\n+CDSI: \"SM\",1\r\n\r\n+CMTI: \"SM\",2\r\n", "",
            { { 4028, mmSIM, 2 }, { 4029, mmSIM, 1 }, { 4027, key5, 1 } } },
        { "key with quotes", "\r\n+CKEV: \"e\",0\r\n", "", { { 4027, keyEnd, 0 } } },
        { "key with colon", "\r\n+CKEV: :+,1\r\n", "", { { 4027, keyVolumeDown, 1 } } },
        { "unknown key", "\r\n+CKEV: ZZ,1\r\n", "", { { 4027, keyHash, 1 } } },
        { "index not a number is dropped", "\r\n+CMTI: \"SM\",x\r\nOK", "OK", {} },
        { "no comma is dropped", "\r\n+CMTI: \"SM\"\r\n", "", {} },
        { "press not a number is dropped", "\r\n+CKEV: 1,\r\n", "", {} },
        { "other lines stay", "\r\nRING\r\n", "\r\nRING\r\n", {} },
        { "a marker formed by the cut", "\r\n\r\n+CMTI: \"SM\",1\r\n+CMTI: \"SM\",2\r\n", "",
            { { 4028, mmSIM, 1 }, { 4028, mmSIM, 2 } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string buffer = c.buffer;
        std::vector<std::tuple<int, int, int>> posted;
        scanIndications(buffer, [&](int code, int a, int b) { posted.emplace_back(code, a, b); });
        EXPECT_EQ(buffer, c.rest);
        EXPECT_EQ(posted, c.posted);
    }
}

TEST(AtParsers, KeyTable)
{
    EXPECT_EQ(keyFromText("#"), keyHash);
    EXPECT_EQ(keyFromText("<"), keyLeftArrow);
    EXPECT_EQ(keyFromText(":<"), keySEUpLeft);
    EXPECT_EQ(keyFromText(":>"), keySEDownRight);
    EXPECT_EQ(keyFromText(":4"), keySEGameD);
    EXPECT_EQ(keyFromText("F"), keyJoyPress);
    EXPECT_EQ(keyFromText(":M"), keyPower);
    // Every key except keySEVideCall must map back from its own text.
    for (int k = 0; k < TBFKeyCount; ++k) {
        if (k != keySEVideCall) {
            EXPECT_EQ(keyFromText(keyText(static_cast<TBFKey>(k))), k) << k;
        }
    }
}

TEST(AtParsers, LinesAndNumbers)
{
    // CR LF, a lone CR and a lone LF each end a line; "a\n\r" is two breaks and gives a trailing
    // empty line, while a single final break adds none.
    EXPECT_EQ(splitLines("a\r\nb\rc\nd"), (std::vector<std::string> { "a", "b", "c", "d" }));
    EXPECT_EQ(splitLines("a\n\r"), (std::vector<std::string> { "a", "" }));
    EXPECT_EQ(splitLines("\r\n\r\nOK\r\n"), (std::vector<std::string> { "", "", "OK" }));
    // Surrounding spaces and a sign are accepted; an empty string, an inner space or a value too
    // large for an int throws.
    EXPECT_EQ(parseDecimal(" 42 "), 42);
    EXPECT_EQ(parseDecimal("-3"), -3);
    EXPECT_THROW(parseDecimal(""), ConversionError);
    EXPECT_THROW(parseDecimal("4 2"), ConversionError);
    EXPECT_THROW(parseDecimal("99999999999"), ConversionError);
}

TEST(AtParsers, StorageTestPinStateAndUcs2Numbers)
{
    using Slots = std::vector<std::vector<std::string>>;
    // The result holds one list of names per storage slot; a single list without parentheses is
    // repeated for all three, and no +CPMS line gives no slots.
    const std::pair<std::string, Slots> cpms[] = {
        { "AT+CPMS=?\r\r\n+CPMS: (\"ME\",\"SM\",\"MT\"),(\"ME\",\"SM\"),(\"SM\")\r\n\r\nOK\r\n",
            { { "ME", "SM", "MT" }, { "ME", "SM" }, { "SM" } } },
        // A SIM-only phone.
        { "\r\n+CPMS: (\"SM\"),(\"SM\"),(\"SM\")\r\n\r\nOK\r\n", { { "SM" }, { "SM" }, { "SM" } } },
        // One list without parentheses holds for every slot.
        { "\r\n+CPMS: \"SM\",\"ME\"\r\n\r\nOK\r\n",
            { { "SM", "ME" }, { "SM", "ME" }, { "SM", "ME" } } },
        { "\r\nOK\r\n", {} },
    };
    for (const auto &[reply, slots] : cpms)
        EXPECT_EQ(parseMemoryTest(reply), slots) << reply;

    // The state is the text after "+CPIN: ", or empty when the reply has no such line.
    EXPECT_EQ(parsePinState("AT+CPIN?\r\r\n+CPIN: SIM PIN\r\n\r\nOK\r\n"), "SIM PIN");
    EXPECT_EQ(parsePinState("\r\n+CPIN: READY\r\n\r\nOK\r\n"), "READY");
    EXPECT_EQ(parsePinState("\r\nERROR\r\n"), "");

    // The number is read as four-hex-digit groups only when every group is a digit or a plus;
    // "0041" is not, so that reply stays as sent, and "00336950" stays digits, with the plus that
    // type 145 adds.
    const std::pair<std::string, std::string> csca[] = {
        // A modem left in the UCS2 character set.
        { "\r\n+CSCA: \"002B003200310036003900380030003000300030003000300030\",145\r\n\r\nOK\r\n",
            "+216980000000" },
        { "\r\n+CSCA: \"00330033003600390035\",145\r\n\r\nOK\r\n", "+33695" },
        // Digits that only look like hexadecimal groups stay digits.
        { "\r\n+CSCA: \"00336950\",145\r\n\r\nOK\r\n", "+00336950" },
        { "\r\n+CSCA: \"0031003200330041\",129\r\n\r\nOK\r\n", "0031003200330041" },
    };
    for (const auto &[reply, number] : csca)
        EXPECT_EQ(parseServiceCenter(reply), number) << reply;
    // Each character becomes four hexadecimal digits, the form such a modem expects.
    EXPECT_EQ(encodeUcs2Number("+216"), "002B003200310036");
}

TEST(AtParsers, ListingFoundByItsHeaders)
{
    const std::string pdu = "0791";
    struct Case
    {
        const char *name;
        std::string reply;
        std::vector<std::pair<int, std::string>> entries;
    };
    // Headers are found with or without echo and with an empty alpha field; blank lines and
    // unsolicited lines such as ^RSSI, RING and +CREG are skipped when looking for the PDU that
    // follows a header.
    const Case cases[] = {
        { "echo on", "AT+CMGL=4\r\r\n+CMGL: 1,0,,2\r\nAB\r\n\r\nOK\r\n", { { 1, "AB" } } },
        { "no echo", "\r\n+CMGL: 1,0,,2\r\nAB\r\n\r\nOK\r\n", { { 1, "AB" } } },
        { "empty alpha and CR LF before the PDU",
            "\r\n+CMGL: 4,1,\"\",2\r\n\r\nAB\r\n+CMGL: 5,1,\"\",2\r\n\r\nCD\r\n\r\nOK\r\n",
            { { 4, "AB" }, { 5, "CD" } } },
        { "signal and ring lines between entries",
            "\r\n+CMGL: 1,0,,2\r\n^RSSI:12\r\nAB\r\nRING\r\n+CMGL: 2,0,,2\r\n+CREG: 1\r\nCD\r\n\r\n"
            "OK\r\n",
            { { 1, "AB" }, { 2, "CD" } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<int, std::string>> got;
        for (const ListingEntry &e : parseListing(c.reply))
            got.emplace_back(e.index, e.pdu);
        EXPECT_EQ(got, c.entries);
    }
    // A +CMGR reply skips the same blank and unsolicited lines before its PDU.
    const auto read = parseReadReply("\r\n+CMGR: 1,\"\",2\r\n\r\n^RSSI:9\r\nAB\r\n\r\nOK\r\n");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].pdu, "AB");
    // In a text-mode listing only the index, the first field of each header, is collected; the
    // message lines are ignored.
    EXPECT_EQ(parseTextListingIndexes("\r\n+CMGL: 3,\"REC READ\",\"+336\",,\"x\"\r\nHi\r\n+CMGL: "
                                      "9,\"REC UNREAD\",\"+336\",,\"x\"\r\nYo\r\n\r\nOK\r\n"),
        (std::vector<int> { 3, 9 }));
}
