/*
 * Exercises the SMS PDU codec. EncodeSubmitPDU builds SMS-SUBMIT hex strings, SplitSMSText and
 * SMSPartCount cut long text into parts, DecodePDU turns stored hex back into a TBFSMS, and
 * TBFSMS/TBFSMSes copy decoded messages. Text for 7-bit encoding is first turned into GSM septet
 * bytes with AnsiToGsm, while 8-bit and Unicode bodies are passed as UTF-8. Encoded vectors are
 * checked byte for byte, and multipart parts are decoded again so that encoder and decoder are
 * tested against each other. The encoder and splitter are expected to raise ModemError and the
 * decoder ConversionError, while a PDU whose type does not fit the stored status decodes to null.
 */
#include "modem/PduCodec.h"

#include "modem/ConversionError.h"
#include "modem/GsmAlphabet.h"
#include "modem/ModemError.h"
#include "modem/TBFSMS.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

using namespace modem;

namespace {

// Wraps EncodeSubmitPDU for single-part messages: the multipart flag is off and the part count,
// number and reference are all zero. Only 7-bit text is converted to GSM septets first; the 8-bit
// and Unicode paths take the UTF-8 text as it is. The default validity of 255 shows as FF in the
// vectors, where the validity-167 case has A7.
SubmitPdu encode(std::string_view sc, std::string_view number, std::string_view text,
    TBFSMSEncoding enc, bool flash = false, bool statusReport = false,
    std::uint8_t validPeriod = 255)
{
    const std::string body = enc == se7Bit ? AnsiToGsm(text) : std::string(text);
    return EncodeSubmitPDU(sc, number, body, flash, false, statusReport, 0, 0, 0, enc, validPeriod);
}

} // namespace

TEST(PduEncode, WorkedExampleByteForByte)
{
    // cmgsLength counts octets after the service-centre field: the PDU has 36 hex characters, and
    // removing the 2 characters of the empty service-centre field leaves 34, which is 17 octets.
    const SubmitPdu p = encode("", "+33612345678", "abc", se7Bit, false, true);
    EXPECT_EQ(p.pdu, "0031000B913316325476F80000FF0361F118");
    EXPECT_EQ(p.serviceCenterLength, 2);
    EXPECT_EQ(p.cmgsLength(), 17);
}

TEST(PduEncode, FieldsOfSingleParts)
{
    struct Case
    {
        const char *name;
        std::string sc, number, text;
        TBFSMSEncoding enc;
        bool flash;
        bool statusReport;
        std::uint8_t vp;
        std::string pdu;
        int scLength;
    };
    const Case cases[] = {
        { "national number, even digits", "", "0612345678", "abc", se7Bit, false, false, 255,
            "0011000A8160214365870000FF0361F118", 2 },
        { "service centre given", "+33612345678", "+33612345678", "abc", se7Bit, false, false, 255,
            "07913316325476F811000B913316325476F80000FF0361F118", 16 },
        { "national service centre", "0612345678", "1", "abc", se7Bit, false, false, 255,
            "0681602143658711000181F10000FF0361F118", 14 },
        { "unicode", "", "+33612345678", "abc", seUnicode, false, false, 255,
            "0011000B913316325476F80008FF06006100620063", 2 },
        { "unicode beyond the basic plane", "", "+33612345678", "é😀", seUnicode, false, false, 255,
            "0011000B913316325476F80008FF0600E9D83DDE00", 2 },
        { "8-bit as Windows-1252", "", "+33612345678", "é€", se8Bit, false, false, 255,
            "0011000B913316325476F80004FF02E980", 2 },
        { "flash 7-bit", "", "+33612345678", "abc", se7Bit, true, false, 255,
            "0011000B913316325476F80010FF0361F118", 2 },
        { "flash unicode", "", "+33612345678", "a", seUnicode, true, false, 255,
            "0011000B913316325476F80018FF020061", 2 },
        { "validity period 167", "", "+33612345678", "abc", se7Bit, false, false, 167,
            "0011000B913316325476F80000A70361F118", 2 },
        { "empty number", "", "", "abc", se7Bit, false, false, 255, "00110000810000FF0361F118", 2 },
        { "extension characters count twice", "", "+33612345678", "{}", se7Bit, false, false, 255,
            "0011000B913316325476F80000FF041BD42605", 2 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SubmitPdu p = encode(c.sc, c.number, c.text, c.enc, c.flash, c.statusReport, c.vp);
        EXPECT_EQ(p.pdu, c.pdu);
        EXPECT_EQ(p.serviceCenterLength, c.scLength);
        // serviceCenterLength counts hex characters and cmgsLength counts octets. For the
        // service-centre case that is 16 + 2 × 17 = 50 characters.
        EXPECT_EQ(p.cmgsLength() * 2 + c.scLength, static_cast<int>(p.pdu.size()));
    }
}

TEST(PduEncode, TwoPart7BitMessageCarriesHeaderAndFillBit)
{
    // 200 septets split as 153 + 47, because each part of a multipart 7-bit message gives up 7
    // septets to the header.
    const std::vector<std::string> parts = SplitSMSText(std::string(200, 'x'), se7Bit);
    ASSERT_EQ(parts.size(), 2u);
    for (std::uint8_t n = 1; n <= 2; ++n) {
        SCOPED_TRACE(int(n));
        const SubmitPdu p = EncodeSubmitPDU(
            "", "+33612345678", parts[n - 1], false, true, true, 2, n, 0x9C, se7Bit, 255);
        // These 28 hex characters are everything before the user-data length. Only the first octet
        // changes between parts: 51 on part 1 and 71 on part 2. That is the same 0x20 step that
        // separates the status-report worked example (31) from plain messages (11), so the report
        // request is expected on the last part only.
        const std::string head = p.pdu.substr(0, 2 + 2 + 2 + 16 + 2 + 2 + 2);
        EXPECT_EQ(head, std::string("00") + (n == 2 ? "71" : "51") + "000B913316325476F80000FF");
        const int septets = static_cast<int>(parts[n - 1].size());
        // The six header octets plus one fill bit make 49 bits, which is 7 septets. Part 1 gives
        // 153 + 7 = 160, printed A0; part 2 gives 47 + 7 = 54, printed 36.
        EXPECT_EQ(p.pdu.substr(head.size(), 2),
            (std::ostringstream() << std::uppercase << std::hex << (septets + 7)).str());
        // The 12-character header carries reference 0x9C, count 2 and the part number.
        EXPECT_EQ(
            p.pdu.substr(head.size() + 2, 12), std::string("0500039C02") + (n == 1 ? "01" : "02"));
        // The first text octet holds one zero fill bit then the first septet ('x' = 0x78 -> 0xF0).
        EXPECT_EQ(p.pdu.substr(head.size() + 14, 2), "F0");

        // Status 2 is one of the stored statuses a SUBMIT is read with. The decoder must strip the
        // header and fill bit and return only this part's septets.
        const auto back = DecodePDU(p.pdu, 1, 2);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Text, std::string(static_cast<std::size_t>(septets), 'x'));
        EXPECT_EQ(back->PartReference, 0x9C);
        EXPECT_EQ(back->PartCount, 2);
        EXPECT_EQ(back->PartNumber, n);
    }
}

TEST(PduEncode, MultipartRoundTripsInEveryEncoding)
{
    // Mixes characters that each encoding handles differently: €, ½, an emoji outside the basic
    // plane, and Ω.
    const std::string text = "Prix: 5€ [promo] ½ 😀 Ωmega";
    for (TBFSMSEncoding enc : { se7Bit, se8Bit, seUnicode }) {
        SCOPED_TRACE(int(enc));
        const std::string body = enc == se7Bit ? AnsiToGsm(text) : text;
        const SubmitPdu p = EncodeSubmitPDU(
            "+33612345678", "0612345678", body, false, true, false, 3, 2, 200, enc, 0);
        // Stored status 3 must come back as Status 4, since the decoder adds one to the status it
        // is given.
        const auto back = DecodePDU(p.pdu, 9, 3);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->SMSType, mtSubmit);
        EXPECT_EQ(back->Status, 4);
        EXPECT_EQ(back->Index, 9);
        EXPECT_EQ(back->ServiceCenter, "+33612345678");
        EXPECT_EQ(back->Number, "0612345678");
        EXPECT_EQ(back->Encoding, enc);
        EXPECT_EQ(back->PartReference, 200);
        EXPECT_EQ(back->PartCount, 3);
        EXPECT_EQ(back->PartNumber, 2);
        // Only Unicode is lossless. 8-bit keeps what Windows-1252 has (€, ½) and shows ? for the
        // rest; 7-bit keeps what the GSM alphabet has (€, Ω) and turns the others into spaces.
        if (enc == seUnicode)
            EXPECT_EQ(back->Text, text);
        else if (enc == se8Bit)
            EXPECT_EQ(back->Text, "Prix: 5€ [promo] ½ ? ?mega");
        else
            EXPECT_EQ(back->Text, "Prix: 5€ [promo]     Ωmega");
    }
}

TEST(PduEncode, RefusesBadNumbersEmptyTextAndOversizedParts)
{
    // Runs f and returns the ModemError message, or "no error" when nothing was thrown; any other
    // exception passes through.
    auto msg = [](auto f) {
        try {
            f();
        } catch (const ModemError &e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // A space in the service centre and a dash in the number are both refused with the same
    // message.
    EXPECT_EQ(msg([] { encode("+33 6", "+336", "a", se7Bit); }), "Invalid phone number.");
    EXPECT_EQ(msg([] { encode("", "06-12", "a", se7Bit); }), "Invalid phone number.");
    EXPECT_EQ(msg([] { encode("", "0612", "", se7Bit); }), "SMS text required.");
    // Single-part limits are 160 septets, 140 octets and 70 UTF-16 units; one more of each throws.
    EXPECT_NO_THROW(encode("", "0612", std::string(160, 'a'), se7Bit));
    EXPECT_THROW(encode("", "0612", std::string(161, 'a'), se7Bit), ModemError);
    EXPECT_NO_THROW(encode("", "0612", std::string(140, 'a'), se8Bit));
    EXPECT_THROW(encode("", "0612", std::string(141, 'a'), se8Bit), ModemError);
    EXPECT_NO_THROW(encode("", "0612", std::string(70, 'a'), seUnicode));
    EXPECT_THROW(encode("", "0612", std::string(71, 'a'), seUnicode), ModemError);
    // A part of a multipart 7-bit message holds at most 153 septets, so 154 throws even though it
    // would fit a single message.
    EXPECT_THROW(
        EncodeSubmitPDU("", "1", std::string(154, 'a'), false, true, false, 2, 1, 1, se7Bit, 255),
        ModemError);
}

TEST(PduSplit, PartsFitOneMessageAndNeverCutPairs)
{
    struct Case
    {
        const char *name;
        std::string text;
        TBFSMSEncoding enc;
        std::vector<std::size_t> sizes; // septets / bytes of UTF-8 / UTF-8 bytes per part
    };
    std::string emoji35, emoji36;
    for (int i = 0; i < 35; ++i)
        emoji35 += "😀";
    emoji36 = emoji35 + "😀";
    // Multipart capacity is 153 septets, 134 octets or 67 UTF-16 units. After AnsiToGsm each brace
    // is an escape plus a character, so 81 braces make 162 septets, and the first part stops at
    // 152 rather than split the 77th pair. With a leading a, 1 + 76 pairs fill 153 exactly. An
    // emoji is two UTF-16 units and four UTF-8 bytes: 34 emoji would need 68 > 67 units, so the
    // first part takes 33.
    const Case cases[] = {
        { "empty text is one part", "", se7Bit, { 0 } },
        { "160 septets, one part", std::string(160, 'a'), se7Bit, { 160 } },
        { "161 septets, two parts", std::string(161, 'a'), se7Bit, { 153, 8 } },
        { "80 braces are 160 septets", std::string(80, '{'), se7Bit, { 160 } },
        { "81 braces: the pair is not cut", std::string(81, '{'), se7Bit, { 152, 10 } },
        { "140 characters with ten braces are 150 septets, one part",
            std::string(130, 'a') + std::string(10, '{'), se7Bit, { 150 } },
        { "a and 80 braces", "a" + std::string(80, '{'), se7Bit, { 153, 8 } },
        { "140 octets", std::string(140, 'b'), se8Bit, { 140 } },
        { "141 octets", std::string(141, 'b'), se8Bit, { 134, 7 } },
        { "8-bit counts characters, not UTF-8 bytes",
            std::string(70, 'b')
                + "éééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééééé",
            se8Bit, { 210 } },
        { "70 units", std::string(70, 'c'), seUnicode, { 70 } },
        { "71 units", std::string(71, 'c'), seUnicode, { 67, 4 } },
        { "35 emoji are 70 units", emoji35, seUnicode, { 140 } },
        { "36 emoji: no surrogate pair is cut", emoji36, seUnicode, { 33 * 4, 3 * 4 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> parts = SplitSMSText(c.text, c.enc);
        std::vector<std::size_t> sizes;
        for (const std::string &p : parts)
            sizes.push_back(p.size());
        EXPECT_EQ(sizes, c.sizes);
        // SMSPartCount must agree with the number of parts the splitter actually produces.
        EXPECT_EQ(SMSPartCount(c.text, c.enc), static_cast<int>(parts.size()));
        std::string joined;
        for (const std::string &p : parts)
            joined += p;
        // Parts must concatenate back to the input, in GSM septets for 7-bit.
        EXPECT_EQ(joined, c.enc == se7Bit ? AnsiToGsm(c.text) : c.text);
        if (parts.size() > 1) {
            // The encoder refuses empty text, so an empty part is replaced by one character; every
            // real part must fit the multipart limit.
            for (std::size_t i = 0; i < parts.size(); ++i) {
                // Each part must encode as one PDU of a multipart message.
                EXPECT_NO_THROW(EncodeSubmitPDU("", "1", parts[i].empty() ? "a" : parts[i], false,
                    true, false, static_cast<std::uint8_t>(parts.size()),
                    static_cast<std::uint8_t>(i + 1), 1, c.enc, 255));
            }
        }
    }
}

TEST(PduSplit, RefusesMoreThan255Parts)
{
    // 255 × 153 = 39015 septets is exactly 255 parts. One septet more is still counted as 256
    // parts, but splitting it throws, as part counts here are passed as std::uint8_t.
    EXPECT_EQ(SMSPartCount(std::string(255 * 153, 'a'), se7Bit), 255);
    EXPECT_EQ(SplitSMSText(std::string(255 * 153, 'a'), se7Bit).size(), 255u);
    EXPECT_EQ(SMSPartCount(std::string(255 * 153 + 1, 'a'), se7Bit), 256);
    EXPECT_THROW(SplitSMSText(std::string(255 * 153 + 1, 'a'), se7Bit), ModemError);
    // The same one-past-the-limit case for Unicode, at 67 units per part.
    EXPECT_THROW(SplitSMSText(std::string(255 * 67 + 1, 'a'), seUnicode), ModemError);
}

// One expected decoding. status is the value passed to DecodePDU, so the decoded Status must be
// status + 1. reference is the status report's message reference, and the three part fields stay 0
// for single messages.
struct DecodeCase
{
    const char *name;
    std::string pdu;
    int status;
    TBFSMSType type;
    std::string serviceCenter, number, text;
    ModemDateTime date;
    TBFSMSEncoding encoding;
    int reference, partReference, partCount, partNumber;
};

TEST(PduDecode, MessagesFromPhonesAndNetworks)
{
    // Two-digit years map into the 2000s here (99 gives 2099). An unknown data coding yields empty
    // text with encoding seUnicode, and a status report's text is a time stamp string, also with
    // seUnicode.
    const DecodeCase cases[] = {
        { "SMS-DELIVER, 7-bit, national sender type",
            "07917283010010F5040BC87238880900F10000993092516195800AE8329BFD4697D9EC37", 1,
            mtDeliver, "+27381000015", "27838890001", "hellohello", { 2099, 3, 29, 15, 16, 59 },
            se7Bit, 0, 0, 0, 0 },
        { "SMS-SUBMIT stored unsent", "0011000B916407281553F80000AA0AE8329BFD4697D9EC37", 2,
            mtSubmit, "", "+46708251358", "hellohello", {}, se7Bit, 0, 0, 0, 0 },
        { "status report", "00062A0B913316325476F8905070410300809070504103008000", 0,
            mtDeliverReport, "", "+33612345678", "05.07.09 14:30:00", { 2009, 5, 7, 14, 30, 0 },
            seUnicode, 42, 0, 0, 0 },
        { "alphanumeric sender",
            "07913396050066F0040BD04F79D87D2E0300004230519050244009C274D96D2FBBEB65", 0, mtDeliver,
            "+33695000660", "Orange", "Bienvenue", { 2024, 3, 15, 9, 5, 42 }, se7Bit, 0, 0, 0, 0 },
        { "UCS2 with euro sign",
            "0791447758100650040C9144770009103200083221133295950010041F04400438043204350442002020A"
            "C",
            1, mtDeliver, "+447785016005", "+447700900123", "Привет €",
            { 2023, 12, 31, 23, 59, 59 }, seUnicode, 0, 0, 0, 0 },
        { "7-bit part, 8-bit reference",
            "00440B913316325476F80000126010210000800F050003CC0302E061391D44BFBF01", 0, mtDeliver,
            "", "+33612345678", "part two", { 2021, 6, 1, 12, 0, 0 }, se7Bit, 0, 0xCC, 3, 2 },
        { "7-bit part, 16-bit reference drops eight septets",
            "00400B913316325476F80000126010210000800D0608041234030374745A4E06", 0, mtDeliver, "",
            "+33612345678", "third", { 2021, 6, 1, 12, 0, 0 }, se7Bit, 0, 0x34, 3, 3 },
        { "8-bit part", "00400A8160214365870004222082800300000A0500037F0201636166E9", 1, mtDeliver,
            "", "0612345678", "café", { 2022, 2, 28, 8, 30, 0 }, se8Bit, 0, 0x7F, 2, 1 },
        { "UCS2 part, 16-bit reference, surrogate pair",
            "00400D91945111325476F80008022092102030001106080401020202006F006B0020D83DDE00", 0,
            mtDeliver, "", "+4915112345678", "ok 😀", { 2020, 2, 29, 1, 2, 3 }, seUnicode, 0, 0x02,
            2, 2 },
        { "seven characters, year 99", "00040B913316325476F800009910203040500007C2B75BFDAECB01", 0,
            mtDeliver, "", "+33612345678", "Bonjour", { 2099, 1, 2, 3, 4, 5 }, se7Bit, 0, 0, 0, 0 },
        { "unknown data coding", "00040B913316325476F8000C99102030405000035AF1", 0, mtDeliver, "",
            "+33612345678", "", { 2099, 1, 2, 3, 4, 5 }, seUnicode, 0, 0, 0, 0 },
        { "unknown data coding, part of a message",
            "00440B913316325476F8000C9910203040500008050003A502015AF1", 0, mtDeliver, "",
            "+33612345678", "", { 2099, 1, 2, 3, 4, 5 }, seUnicode, 0, 0xA5, 2, 1 },
    };
    for (const DecodeCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Index 17 is only carried through to the result.
        const auto sms = DecodePDU(c.pdu, 17, c.status);
        ASSERT_TRUE(sms);
        EXPECT_EQ(sms->Index, 17);
        EXPECT_EQ(sms->Status, c.status + 1);
        EXPECT_EQ(sms->SMSType, c.type);
        EXPECT_EQ(sms->ServiceCenter, c.serviceCenter);
        EXPECT_EQ(sms->Number, c.number);
        EXPECT_EQ(sms->Text, c.text);
        // Prints the decoded date on failure so the difference is readable.
        EXPECT_EQ(sms->Date, c.date) << sms->Date.toString();
        EXPECT_EQ(sms->Encoding, c.encoding);
        EXPECT_EQ(sms->Reference, c.reference);
        EXPECT_EQ(sms->PartReference, c.partReference);
        EXPECT_EQ(sms->PartCount, c.partCount);
        EXPECT_EQ(sms->PartNumber, c.partNumber);
    }
}

TEST(PduDecode, EscapesInReceivedText)
{
    // Sent from a phone: the nine extension characters, then an escaped euro sign.
    const std::string septets = AnsiToGsm("\f^{}\\[~]|€");
    // A DELIVER prefix shared with the seven-character case; the length octet and packed septets
    // are appended.
    std::string hex = "00040B913316325476F8000099102030405000";
    char len[3];
    // Ten characters, each an escape plus a character, make 20 septets, written as 14.
    std::snprintf(len, sizeof len, "%02X", static_cast<unsigned>(septets.size()));
    hex += len + PackSeptets(septets);
    const auto sms = DecodePDU(hex, 1, 0);
    ASSERT_TRUE(sms);
    EXPECT_EQ(sms->Text, "\f^{}\\[~]|€");
}

TEST(PduDecode, TypeMustMatchStatus)
{
    const std::string deliver = "00040B913316325476F800009910203040500007C2B75BFDAECB01";
    const std::string submit = "0011000B916407281553F80000AA0AE8329BFD4697D9EC37";
    const std::string report = "00062A0B913316325476F8905070410300809070504103008000";
    // An empty PDU gives null rather than an exception.
    EXPECT_EQ(DecodePDU("", 1, 0), nullptr);
    // A DELIVER is refused with statuses 2, 3, 4, 7 and -1 but read with 0 or 1. A SUBMIT is
    // refused with 0, 1 and 4 but read with 2 or 3. A status report is refused with 2 and 3, and
    // message type 3 is refused.
    for (int status : { 2, 3, 4, 7, -1 })
        EXPECT_EQ(DecodePDU(deliver, 1, status), nullptr) << status;
    for (int status : { 0, 1, 4 })
        EXPECT_EQ(DecodePDU(submit, 1, status), nullptr) << status;
    for (int status : { 2, 3 })
        EXPECT_EQ(DecodePDU(report, 1, status), nullptr) << status;
    EXPECT_EQ(DecodePDU("0007", 1, 0), nullptr) << "type 3";
    EXPECT_NE(DecodePDU(deliver, 1, 1), nullptr);
    EXPECT_NE(DecodePDU(submit, 1, 3), nullptr);
}

TEST(PduDecode, MalformedPdusRaiseConversionErrors)
{
    const char *bad[] = {
        "0", // half an octet
        "ZZ", // not hexadecimal
        "00040B913316325476F80000991020304050000", // cut in the time stamp
        "00040B913316325476F800009910203040500007C2B75B", // user data shorter than its length
        "00040B913316325476F800009913203040500007C2B75BFDAECB01", // month 31
        "00040B913316325476F8000099102052040500"
        "07C2B75BFDAECB01", // hour 25
        "00040B913316325476F8000099200340500000"
        "07C2B75BFDAECB01", // 30 February
        "00440B913316325476F80000991020304050000207C2B75BFDAECB01", // header longer than user data
        "00440B913316325476F800009910203040500000", // header bit, no user data
        "00440B913316325476F8000C991020304050000305000301", // unknown coding, header > length
        "00040B913316325476F80000991020304050000XC2B75BFDAECB01", // bad length octet
        "FF91", // service centre longer than the PDU
        "0004FF9133", // address longer than the PDU
    };
    // Each input must raise ConversionError, not return null. The cases are short or non-hex
    // input, lengths running past the end, headers longer than the data, and impossible month,
    // hour or day values.
    for (const char *pdu : bad) {
        SCOPED_TRACE(pdu);
        EXPECT_THROW(DecodePDU(pdu, 1, 0), ConversionError);
    }
    // Time stamp digits that are no numbers take their defaults.
    const auto sms = DecodePDU("00040B913316325476F80000FF1F2F3F4F5F0007C2B75BFDAECB01", 1, 0);
    ASSERT_TRUE(sms);
    EXPECT_EQ(sms->Date, (ModemDateTime { 1900, 1, 1, 0, 0, 0 }));
}

TEST(TBFSMS, AssignAndClearCopyDeeply)
{
    auto first
        = DecodePDU("00440B913316325476F80000126010210000800F050003CC0302E061391D44BFBF01", 4, 1);
    ASSERT_TRUE(first);
    // The copy is made before it is added, so first holds one part whose own Parts list is empty.
    first->Parts.Add(std::make_unique<TBFSMS>(*first));
    TBFSMS copy;
    // Assign must copy fields and parts deeply, so later edits to first must not reach copy.
    // Status 2 is the stored status 1 plus one.
    copy.Assign(first.get());
    first->Parts.Items(0).Text = "changed";
    first->Text = "changed too";
    EXPECT_EQ(copy.Text, "part two");
    ASSERT_EQ(copy.Parts.Count(), 1);
    EXPECT_EQ(copy.Parts.Items(0).Text, "part two");
    EXPECT_EQ(copy.Status, 2);
    // Clear resets to defaults: no parts, seUnicode, mtNone and a null date.
    copy.Clear();
    EXPECT_EQ(copy.Parts.Count(), 0);
    EXPECT_EQ(copy.Encoding, seUnicode);
    EXPECT_EQ(copy.SMSType, mtNone);
    EXPECT_TRUE(copy.Date.isNull());
    copy.Assign(first.get());
    // Assigning null clears the message, as the empty Number shows.
    copy.Assign(nullptr);
    EXPECT_EQ(copy.Number, "");

    TBFSMSes list;
    list.Add(std::make_unique<TBFSMS>(*first));
    TBFSMSes other;
    // TBFSMSes::Assign copies each message together with its parts. A null source empties the
    // list, after which Items(0) throws std::out_of_range.
    other.Assign(&list);
    list.Items(0).Parts.Clear();
    EXPECT_EQ(other.Items(0).Parts.Count(), 1);
    other.Assign(nullptr);
    EXPECT_EQ(other.Count(), 0);
    EXPECT_THROW(other.Items(0), std::out_of_range);
}
