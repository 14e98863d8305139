/*
 * Builds the hexadecimal PDUs that the simulated modem hands to a client: SMS-DELIVER messages,
 * split into concatenated parts when needed, and SMS-STATUS-REPORTs for submitted messages.
 * deliver converts the text to the chosen alphabet and cuts it into chunks through split. It then
 * assembles each part from the service centre field, first octet, originator address, protocol
 * identifier, coding scheme, time stamp, user data length, optional concatenation header and user
 * data. Addresses and time stamps use swapped semi-octets, and SmscTime supplies the local clock
 * with its zone in quarter hours. Bad input is reported by throwing std::invalid_argument.
 */
#include "SmsDeliverEncoder.h"

#include "modem/GsmAlphabet.h"
#include "modem/HexText.h"
#include "modem/TextConversion.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace modemsim {

namespace {

// Digits as semi-octets, first digit in the low nibble, padded with F.
std::string swappedDigits(const std::string &digits)
{
    // Example: "12345" gives "21", "43" and then "F5", because the missing sixth digit is padded:
    // "2143F5".
    std::string out;
    for (size_t i = 0; i < digits.size(); i += 2) {
        out += i + 1 < digits.size() ? digits[i + 1] : 'F';
        out += digits[i];
    }
    return out;
}

// Accepts an optional leading + followed by at least one digit. "+" alone and the empty string
// fail, so address sends them down its alphanumeric path.
bool isPhoneNumber(const std::string &number)
{
    size_t start = !number.empty() && number[0] == '+' ? 1 : 0;
    if (number.size() == start)
        return false;
    for (size_t i = start; i < number.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(number[i])))
            return false;
    }
    return true;
}

// Keeps only the last two decimal digits: 7 gives "07" and 123 gives "23".
std::string twoDigits(int v)
{
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02d", v % 100);
    return buf;
}

// One part's text in its coded form: septet values, Windows-1252 bytes or UTF-16 units.
struct CodedText
{
    std::string bytes; // septets or 8-bit bytes
    std::u16string units; // UCS2
};

// Chunks of the coded text, never splitting an escape pair or a surrogate pair.
template <typename S, typename Unsplittable>
std::vector<S> split(const S &text, int parts, size_t maxPerPart, Unsplittable keepWithNext)
{
    if (text.empty())
        throw std::invalid_argument("the text is empty");
    // With a requested part count, the chunk size is the rounded-up share capped at maxPerPart:
    // 300 septets in 2 parts with a cap of 153 gives 150 each. With parts at 0, every chunk takes
    // the cap.
    size_t per = maxPerPart;
    if (parts > 0)
        per = std::min(maxPerPart, (text.size() + size_t(parts) - 1) / size_t(parts));
    std::vector<S> out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t len = std::min(per, text.size() - pos);
        // A chunk that would end on an escape or a high surrogate leaves that unit for the next
        // chunk, so the pair stays together. The last chunk and one-unit chunks are never
        // shortened.
        if (pos + len < text.size() && len > 1 && keepWithNext(text[pos + len - 1]))
            --len;
        out.push_back(text.substr(pos, len));
        pos += len;
    }
    // Shortening chunks can need one part more than asked for, and a requested count that is not
    // met is refused.
    if (parts > 0 && int(out.size()) != parts)
        throw std::invalid_argument(
            "the text cannot be split into " + std::to_string(parts) + " parts");
    // The part count and part number each take one octet of the header, hence the limit.
    if (out.size() > 255)
        throw std::invalid_argument("the text needs more than 255 parts");
    return out;
}

} // namespace

// tm_gmtoff is in seconds, so dividing by 900 gives quarter hours: an offset of 3600 gives 4, and
// 19800 gives 22.
SmscTime SmscTime::now(long offsetSeconds)
{
    std::time_t t = std::time(nullptr) + offsetSeconds;
    std::tm tm {};
    ::localtime_r(&t, &tm);
    SmscTime s;
    s.year = tm.tm_year + 1900;
    s.month = tm.tm_mon + 1;
    s.day = tm.tm_mday;
    s.hour = tm.tm_hour;
    s.minute = tm.tm_min;
    s.second = tm.tm_sec;
    s.zoneQuarters = int(tm.tm_gmtoff / 900);
    return s;
}

// Formats the time from the quarters: 22 quarters give "+05:30" (22/4 = 5 hours, 22%4 = 2 quarters
// = 30 minutes), and -4 gives "-01:00".
std::string SmscTime::iso() const
{
    char buf[40];
    int q = zoneQuarters < 0 ? -zoneQuarters : zoneQuarters;
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", year, month, day,
        hour, minute, second, zoneQuarters < 0 ? '-' : '+', q / 4, (q % 4) * 15);
    return buf;
}

// Seven octets: year modulo 100, month, day, hour, minute and second as two decimal digits each
// with the digits swapped (minute 37 becomes "73"), then the zone octet.
std::string SmsDeliverEncoder::timeStamp(const SmscTime &t)
{
    std::string out;
    for (int v : { t.year % 100, t.month, t.day, t.hour, t.minute, t.second }) {
        std::string d = twoDigits(v);
        out += d[1];
        out += d[0];
    }
    // Quarters of an hour as swapped BCD; bit 3 of the octet is the sign.
    int q = t.zoneQuarters < 0 ? -t.zoneQuarters : t.zoneQuarters;
    // The zone is written units digit high, tens digit low: 22 quarters give 0x22, and -8 quarters
    // give 0x80 with the sign bit added, 0x88.
    unsigned octet = unsigned(((q % 10) << 4) | ((q / 10) % 10));
    if (t.zoneQuarters < 0)
        octet |= 0x08;
    modem::appendHexOctet(out, octet);
    return out;
}

// A numeric address gives the count of digits as its length, then type 91 for international or 81
// for national, then the swapped digits. Example: "+12345" gives "05", "91", "2143F5".
std::string SmsDeliverEncoder::address(const std::string &number)
{
    std::string out;
    if (isPhoneNumber(number)) {
        bool international = number[0] == '+';
        std::string digits = international ? number.substr(1) : number;
        if (digits.size() > 20)
            throw std::invalid_argument("the number is too long");
        modem::appendHexOctet(out, unsigned(digits.size()));
        out += international ? "91" : "81";
        out += swappedDigits(digits);
        return out;
    }
    // Alphanumeric: GSM 7-bit packed, at most 11 characters; the length counts the useful
    // semi-octets.
    std::string septets = modem::AnsiToGsm(number);
    if (number.empty() || septets.size() > 11)
        throw std::invalid_argument("an alphanumeric sender has 1 to 11 characters");
    // Example: 5 characters are 35 bits, so (35 + 3) / 4 = 9 semi-octets.
    modem::appendHexOctet(out, unsigned((septets.size() * 7 + 3) / 4));
    out += "D0";
    out += modem::PackSeptets(septets);
    return out;
}

// Unlike address, the length here counts octets (the type octet plus the digit octets): "+12345"
// gives 1 + 3 = 4, so "04", "91", "2143F5". An empty number gives the zero-length field "00".
std::string SmsDeliverEncoder::serviceCentreField(const std::string &number)
{
    if (number.empty())
        return "00";
    if (!isPhoneNumber(number))
        throw std::invalid_argument("the service centre must be a phone number");
    bool international = number[0] == '+';
    std::string digits = international ? number.substr(1) : number;
    std::string out;
    modem::appendHexOctet(out, unsigned(1 + (digits.size() + 1) / 2));
    out += international ? "91" : "81";
    out += swappedDigits(digits);
    return out;
}

std::vector<std::string> SmsDeliverEncoder::deliver(const IncomingMessage &m)
{
    if (m.text.empty())
        throw std::invalid_argument("the text is empty");
    // The concatenation header is 6 octets with an 8-bit reference (length 05, element 00 of 3
    // octets) or 7 octets with a 16-bit reference (length 06, element 08 of 4 octets).
    const size_t headerOctets = m.reference16 ? 7 : 6; // header length octet included
    std::vector<std::string> bodies; // the coded text of each part, as hexadecimal user data
    std::vector<size_t> sizes; // user data length of each part without header
    unsigned dcs = 0x00;

    // A text that fits one message, with no part count above 1, stays whole and gets no header.
    // Otherwise split cuts it as requested. With parts at 1, a 200-septet text splits into 153 and
    // 47 and is refused.
    auto makeParts = [&](auto coded, size_t single, size_t multi, auto keep) {
        using S = decltype(coded);
        std::vector<S> chunks;
        if (m.parts <= 1 && coded.size() <= single) {
            if (coded.empty())
                throw std::invalid_argument("the text is empty");
            chunks.push_back(coded);
        } else {
            chunks = split(coded, m.parts, multi, keep);
        }
        return chunks;
    };

    std::vector<std::string> septetParts;
    std::vector<std::string> byteParts;
    std::vector<std::u16string> unitParts;
    switch (m.encoding) {
    case IncomingMessage::Encoding::Gsm7: {
        std::string septets = modem::AnsiToGsm(m.text);
        // The header rounds up to whole septets: 48 bits give (48 + 6) / 7 = 7 septets, leaving
        // 153 per part, and 56 bits give 8 septets, leaving 152.
        size_t headerSeptets = (headerOctets * 8 + 6) / 7;
        septetParts = makeParts(septets, 160, 160 - headerSeptets,
            [](char c) { return static_cast<unsigned char>(c) == modem::GsmEscape; });
        dcs = 0x00;
        break;
    }
    case IncomingMessage::Encoding::Data8:
        // Single-part 8-bit messages hold 140 octets; each part of a longer one holds 134 or 133
        // octets, depending on the header size.
        byteParts = makeParts(
            modem::utf8ToWindows1252(m.text), 140, 140 - headerOctets, [](char) { return false; });
        dcs = 0x04;
        break;
    case IncomingMessage::Encoding::Ucs2:
        // UCS2 takes two octets per unit: 70 units alone, and 67 or 66 per part.
        unitParts = makeParts(modem::utf8ToUtf16(m.text), 70, (140 - headerOctets) / 2,
            [](char16_t u) { return u >= 0xD800 && u < 0xDC00; });
        dcs = 0x08;
        break;
    }
    if (m.flash)
        dcs |= 0x10; // message class 0
    // Only the vector of the chosen encoding is filled, so this sum is that encoding's part count.
    size_t count = septetParts.size() + byteParts.size() + unitParts.size();
    bool multipart = count > 1;

    // Both fields are computed once and shared by every part, so an invalid sender or centre
    // throws before any PDU is built.
    const std::string head = serviceCentreField(m.serviceCentre);
    const std::string originator = address(m.from);
    std::vector<std::string> pdus;
    for (size_t i = 0; i < count; ++i) {
        std::string header;
        if (multipart) {
            if (m.reference16) {
                // The 16-bit reference is written high octet first. The 8-bit form keeps only the
                // low octet, so a reference of 300 becomes 0x2C.
                header = "060804";
                modem::appendHexOctet(header, unsigned(m.reference >> 8) & 0xFF);
                modem::appendHexOctet(header, unsigned(m.reference) & 0xFF);
            } else {
                header = "050003";
                modem::appendHexOctet(header, unsigned(m.reference) & 0xFF);
            }
            modem::appendHexOctet(header, unsigned(count));
            modem::appendHexOctet(header, unsigned(i + 1));
        }
        std::string ud;
        unsigned udl = 0;
        switch (m.encoding) {
        case IncomingMessage::Encoding::Gsm7: {
            // Fill bits align the text to a septet boundary after the header: 48 header bits need
            // 7 septets (49 bits), so 1 fill bit, while 56 bits fill 8 septets exactly and need
            // none.
            int fill = 0;
            size_t headerSeptets = 0;
            if (multipart) {
                headerSeptets = (headerOctets * 8 + 6) / 7;
                fill = int(headerSeptets * 7 - headerOctets * 8);
            }
            modem::appendPackedSeptets(ud, septetParts[i], fill);
            // For 7-bit text the user data length counts septets, header septets included.
            udl = unsigned(headerSeptets + septetParts[i].size());
            break;
        }
        case IncomingMessage::Encoding::Data8:
            for (char c : byteParts[i])
                modem::appendHexOctet(ud, static_cast<unsigned char>(c));
            // For 8-bit and UCS2 text the length counts octets, header included.
            udl = unsigned((multipart ? headerOctets : 0) + byteParts[i].size());
            break;
        case IncomingMessage::Encoding::Ucs2:
            for (char16_t u : unitParts[i]) {
                modem::appendHexOctet(ud, unsigned(u >> 8));
                modem::appendHexOctet(ud, unsigned(u) & 0xFF);
            }
            udl = unsigned((multipart ? headerOctets : 0) + unitParts[i].size() * 2);
            break;
        }
        std::string pdu = head;
        modem::appendHexOctet(
            pdu, multipart ? 0x44 : 0x04); // SMS-DELIVER, no more messages waiting
        pdu += originator;
        pdu += "00"; // protocol identifier
        modem::appendHexOctet(pdu, dcs);
        pdu += timeStamp(m.time);
        modem::appendHexOctet(pdu, udl);
        pdu += header;
        pdu += ud;
        pdus.push_back(pdu);
    }
    return pdus;
}

// Builds the report from the centre field, first octet, the low octet of the reference, the
// recipient address, the submission and discharge time stamps, and the status masked to one octet.
std::string SmsDeliverEncoder::statusReport(const std::string &serviceCentre, int reference,
    const std::string &recipient, const SmscTime &submitted, const SmscTime &discharged, int status)
{
    std::string pdu = serviceCentreField(serviceCentre);
    pdu += "06"; // SMS-STATUS-REPORT, no more messages waiting, reports a submit
    modem::appendHexOctet(pdu, unsigned(reference) & 0xFF);
    pdu += address(recipient);
    pdu += timeStamp(submitted);
    pdu += timeStamp(discharged);
    modem::appendHexOctet(pdu, unsigned(status) & 0xFF);
    return pdu;
}

// Counts the octets after the service centre field: 30 hex characters whose first octet is 07 give
// 15 - 1 - 7 = 7. Input shorter than one octet gives 0.
int SmsDeliverEncoder::tpduLength(const std::string &pdu)
{
    if (pdu.size() < 2)
        return 0;
    int sca = std::stoi(pdu.substr(0, 2), nullptr, 16);
    return int(pdu.size() / 2) - 1 - sca;
}

// Matches case-insensitively and ignores '-', '_' and spaces, so "UCS-2" and "gsm_7" are accepted.
// An empty name selects 7-bit.
IncomingMessage::Encoding SmsDeliverEncoder::encodingFromName(const std::string &name)
{
    std::string n;
    for (char c : name) {
        if (c != '-' && c != '_' && c != ' ')
            n += char(std::tolower(static_cast<unsigned char>(c)));
    }
    if (n.empty() || n == "7bit" || n == "gsm" || n == "gsm7")
        return IncomingMessage::Encoding::Gsm7;
    if (n == "8bit" || n == "data" || n == "8")
        return IncomingMessage::Encoding::Data8;
    if (n == "ucs2" || n == "unicode" || n == "utf16")
        return IncomingMessage::Encoding::Ucs2;
    throw std::invalid_argument("unknown encoding \"" + name + "\" (7bit, 8bit or ucs2)");
}

// Returns the canonical names that encodingFromName accepts. The fallback after the switch is
// reached only by a value outside the enum.
const char *SmsDeliverEncoder::encodingName(IncomingMessage::Encoding encoding)
{
    switch (encoding) {
    case IncomingMessage::Encoding::Gsm7:
        return "7bit";
    case IncomingMessage::Encoding::Data8:
        return "8bit";
    case IncomingMessage::Encoding::Ucs2:
        return "ucs2";
    }
    return "7bit";
}

} // namespace modemsim
