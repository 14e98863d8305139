/*
 * Tests the simulator's SMS-DELIVER encoder two ways: against hand-written hex for each field, and
 * by feeding its PDUs to DecodePDU, the decoder the modem client uses, so the two sides must
 * agree. fixedTime gives every case the same service-centre time, which keeps the expected hex and
 * decoded dates fixed. decodeAll decodes a list of parts and records a failure for any it cannot
 * read. The cases cover single parts in each encoding, concatenation with 8- and 16-bit references
 * and careful split points, rejected input, and a status report.
 */
#include "SmsDeliverEncoder.h"

#include "modem/PduCodec.h"
#include "modem/TBFSMS.h"

#include <gtest/gtest.h>

using modemsim::IncomingMessage;
using modemsim::SmscTime;
using modemsim::SmsDeliverEncoder;
using Enc = IncomingMessage::Encoding;

namespace {

// Only the zone, in quarters of an hour, varies between callers; it defaults to 4 so the plain
// PDUs end their time stamp with 40.
SmscTime fixedTime(int zoneQuarters = 4)
{
    SmscTime t;
    t.year = 2026;
    t.month = 12;
    t.day = 13;
    t.hour = 1;
    t.minute = 2;
    t.second = 3;
    t.zoneQuarters = zoneQuarters;
    return t;
}

// Decodes every part as the modem client reads a listing (status 0: received unread).
std::vector<std::unique_ptr<modem::TBFSMS>> decodeAll(const std::vector<std::string> &pdus)
{
    std::vector<std::unique_ptr<modem::TBFSMS>> out;
    for (const std::string &pdu : pdus) {
        auto sms = modem::DecodePDU(pdu, 1, 0);
        // A failed decode is reported with its PDU and left out of the result, so callers compare
        // sizes to notice it.
        EXPECT_TRUE(sms) << pdu;
        if (sms)
            out.push_back(std::move(sms));
    }
    return out;
}

} // namespace

TEST(SmsDeliverEncoder, FieldsByteForByte)
{
    IncomingMessage m;
    m.from = "+21698123456";
    m.text = "hi";
    m.serviceCentre = "+21698000000";
    m.time = fixedTime();
    // The adjacent literals join into one PDU: the service-centre field first, then the TPDU; the
    // split only groups fields for reading.
    EXPECT_EQ(SmsDeliverEncoder::deliver(m),
        std::vector<std::string> { "07911296080000F0"
                                   "04"
                                   "0B911296183254F6"
                                   "00"
                                   "00"
                                   "62213110203040"
                                   "02"
                                   "E834" });
    // A number without a leading plus gets the other type octet, and its digits are swapped in
    // pairs: 0612 becomes 6021 after a length of 4 digits.
    EXPECT_EQ(SmsDeliverEncoder::address("0612"), "04816021");
    // An empty service centre becomes the single octet 00, a zero-length field.
    EXPECT_EQ(SmsDeliverEncoder::serviceCentreField(""), "00");
    // Time zone in quarters of an hour, swapped, with the sign in bit 3.
    EXPECT_EQ(SmsDeliverEncoder::timeStamp(fixedTime(-20)), "6221311020300A");
    // Each two-digit field is written with its nibbles swapped, so a zone of 0 gives 00 and the
    // default 4 gives 40.
    EXPECT_EQ(SmsDeliverEncoder::timeStamp(fixedTime(0)), "62213110203000");
    // The whole PDU is 29 octets; removing its 8-octet service-centre field leaves the 21 octets
    // counted here.
    EXPECT_EQ(SmsDeliverEncoder::tpduLength("07911296080000F0040B911296183254F6000062213110203040"
                                            "02E834"),
        21);
}

TEST(SmsDeliverEncoder, SinglePartsDecodeBackWithTheModemCodec)
{
    struct Case
    {
        const char *name;
        const char *from;
        const char *text;
        Enc encoding;
        modem::TBFSMSEncoding decoded;
    };
    // A null text stands for 160 'x', the most GSM 7-bit septets one unconcatenated part can hold.
    const Case cases[] = {
        { "7-bit with extension characters", "+21698123456", "Café [ok] {x} ~^|\\ @$_ èé",
            Enc::Gsm7, modem::se7Bit },
        { "7-bit, 160 characters in one part", "+21698123456", nullptr, Enc::Gsm7, modem::se7Bit },
        { "alphanumeric sender", "Quorvel", "Votre code: 1234", Enc::Gsm7, modem::se7Bit },
        { "national sender", "36665", "ok", Enc::Gsm7, modem::se7Bit },
        { "8-bit", "+33612345678", "abc é", Enc::Data8, modem::se8Bit },
        { "UCS2 beyond the BMP", "+21698123456", "مرحبا 😀 l'heure", Enc::Ucs2, modem::seUnicode },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IncomingMessage m;
        m.from = c.from;
        m.text = c.text ? c.text : std::string(160, 'x');
        m.encoding = c.encoding;
        m.serviceCentre = "+21698000000";
        m.time = fixedTime();
        auto pdus = SmsDeliverEncoder::deliver(m);
        ASSERT_EQ(pdus.size(), 1u);
        auto decoded = decodeAll(pdus);
        ASSERT_EQ(decoded.size(), 1u);
        const modem::TBFSMS &sms = *decoded[0];
        EXPECT_EQ(sms.SMSType, modem::mtDeliver);
        EXPECT_EQ(sms.Number, c.from);
        EXPECT_EQ(sms.Text, m.text);
        EXPECT_EQ(sms.Encoding, c.decoded);
        EXPECT_EQ(sms.ServiceCenter, "+21698000000");
        // PartCount 0 shows that a single-part message carries no concatenation header.
        EXPECT_EQ(sms.PartCount, 0);
        // Only year through second are compared; the zone is not part of ModemDateTime.
        EXPECT_EQ(sms.Date, (modem::ModemDateTime { 2026, 12, 13, 1, 2, 3 }));
    }
}

TEST(SmsDeliverEncoder, LongTextsGoInConcatenatedParts)
{
    // Each part ends where an escape pair or a surrogate pair would be cut.
    std::string escapeAtBoundary = std::string(152, 'a') + "{" + std::string(10, 'b');
    // A UCS2 part holds 67 UTF-16 units. The emoji is a surrogate pair that would fill units 67
    // and 68, so it moves whole to part two: 66 and 11.
    std::string surrogateAtBoundary = std::string(66, 'a') + "😀" + std::string(10, 'b');
    struct Case
    {
        const char *name;
        std::string text;
        Enc encoding;
        int parts;
        bool reference16;
        int reference;
        // Counted in characters, not bytes, so escape pairs, multi-byte UTF-8 and surrogate pairs
        // each count once.
        std::vector<size_t> lengths; // decoded characters per part
    };
    // Traces: 400 septets at 153 per part give 153, 153, 94; a 16-bit reference lengthens the
    // header, leaving 152 per part, so 300 gives 152, 148; 8-bit parts hold 134 octets, so 200
    // gives 134, 66; a requested count splits six characters evenly.
    const Case cases[] = {
        { "7-bit, 400 characters", std::string(400, 'z'), Enc::Gsm7, 0, false, 42,
            { 153, 153, 94 } },
        { "7-bit, 16-bit reference", std::string(300, 'y'), Enc::Gsm7, 0, true, 0x1234,
            { 152, 148 } },
        { "escape pair kept whole", escapeAtBoundary, Enc::Gsm7, 0, false, 7, { 152, 11 } },
        { "8-bit", std::string(200, 'q'), Enc::Data8, 0, false, 9, { 134, 66 } },
        { "UCS2 surrogate pair kept whole", surrogateAtBoundary, Enc::Ucs2, 0, false, 200,
            { 66, 11 } },
        { "a short text in three parts on request", "abcdef", Enc::Gsm7, 3, false, 1, { 2, 2, 2 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IncomingMessage m;
        m.from = "+21698123456";
        m.text = c.text;
        m.encoding = c.encoding;
        m.parts = c.parts;
        m.reference16 = c.reference16;
        m.reference = c.reference;
        m.time = fixedTime();
        auto pdus = SmsDeliverEncoder::deliver(m);
        ASSERT_EQ(pdus.size(), c.lengths.size());
        auto decoded = decodeAll(pdus);
        ASSERT_EQ(decoded.size(), pdus.size());
        std::string joined;
        for (size_t i = 0; i < decoded.size(); ++i) {
            const modem::TBFSMS &sms = *decoded[i];
            EXPECT_EQ(sms.PartCount, pdus.size());
            EXPECT_EQ(sms.PartNumber, i + 1);
            // Only the low byte is compared, so the 16-bit reference 0x1234 is checked as 0x34.
            EXPECT_EQ(sms.PartReference, c.reference & 0xFF);
            std::u16string units;
            size_t characters = 0;
            // Bytes of the form 10xxxxxx continue a UTF-8 sequence, so counting the others counts
            // characters: "é", two bytes, counts once.
            for (unsigned char ch : sms.Text)
                characters += (ch & 0xC0) != 0x80;
            EXPECT_EQ(characters, c.lengths[i]) << "part " << i + 1;
            joined += sms.Text;
        }
        // The parts, joined in order, must rebuild the original text exactly.
        EXPECT_EQ(joined, c.text);
    }
}

TEST(SmsDeliverEncoder, RefusesWhatCannotBeSent)
{
    IncomingMessage m;
    m.from = "+21698123456";
    m.text = "";
    EXPECT_THROW(SmsDeliverEncoder::deliver(m), std::invalid_argument);
    m.text = "abc";
    // A requested count of 10 parts is refused for this three-character text.
    m.parts = 10;
    EXPECT_THROW(SmsDeliverEncoder::deliver(m), std::invalid_argument);
    m.parts = 0;
    // An alphanumeric sender of 14 characters is refused, while the seven-letter sender in the
    // earlier test is accepted.
    m.from = "ASenderTooLong";
    EXPECT_THROW(SmsDeliverEncoder::deliver(m), std::invalid_argument);
    m.from = "";
    EXPECT_THROW(SmsDeliverEncoder::deliver(m), std::invalid_argument);
    // Encoding names are matched as "UCS-2" and "8bit" show; an unknown name throws rather than
    // falling back to a default.
    EXPECT_THROW(SmsDeliverEncoder::encodingFromName("utf8"), std::invalid_argument);
    EXPECT_EQ(SmsDeliverEncoder::encodingFromName("UCS-2"), Enc::Ucs2);
    EXPECT_EQ(SmsDeliverEncoder::encodingFromName("8bit"), Enc::Data8);
}

TEST(SmsDeliverEncoder, StatusReportDecodesAsADeliveryReport)
{
    SmscTime discharged = fixedTime();
    discharged.minute = 5;
    // The arguments are the service centre, the message reference 37, the recipient, the submit
    // time and the discharge time.
    std::string pdu = SmsDeliverEncoder::statusReport(
        "+21698000000", 37, "+33612345678", fixedTime(), discharged);
    auto sms = modem::DecodePDU(pdu, 4, 0);
    ASSERT_TRUE(sms);
    EXPECT_EQ(sms->SMSType, modem::mtDeliverReport);
    EXPECT_EQ(sms->Reference, 37);
    EXPECT_EQ(sms->Number, "+33612345678");
    EXPECT_EQ(sms->Date, (modem::ModemDateTime { 2026, 12, 13, 1, 2, 3 }));
    // The decoder puts the discharge time, which differs only in its minute of 5, into Text, while
    // Date holds the submit time.
    EXPECT_EQ(sms->Text, "13.12.26 01:05:03");
    // The status report starts with the same 8-octet service-centre field, so its TPDU is the
    // whole length less 8.
    EXPECT_EQ(SmsDeliverEncoder::tpduLength(pdu), int(pdu.size() / 2) - 8);
}
