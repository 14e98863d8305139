/*
 * Builds SMS-SUBMIT PDUs as hexadecimal text and decodes PDUs read from the modem into TBFSMS
 * records. Encoding writes the fields in PDU order through appendHexOctet and appendAddress.
 * Decoding walks the same order with a PduReader, which throws ConversionError when a field runs
 * past the text or is not hex. Long texts are first split by partStarts, which counts characters
 * in partLimits' units, so each part fits the multipart limit of EncodeSubmitPDU. Each part then
 * carries the six-octet concatenation header that readConcatenation reads back.
 */
#include "modem/PduCodec.h"

#include "modem/ConversionError.h"
#include "modem/GsmAlphabet.h"
#include "modem/HexText.h"
#include "modem/ModemError.h"
#include "modem/TBFSMS.h"
#include "modem/TextConversion.h"

namespace modem {

namespace {

char upperHex(char c)
{
    return (c >= 'a' && c <= 'f') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Type octet then the digits as swapped semi-octets, F-filled. "+" characters are not digits.
void appendAddress(std::string &out, std::string_view number)
{
    // Example: "+12345" gives 91, then 21, 43 and F5. The '+' selects type 0x91 (0x81 otherwise),
    // and the odd last digit is paired with an F filler.
    appendHexOctet(out, !number.empty() && number.front() == '+' ? 0x91 : 0x81);
    char pending = 0;
    for (char c : number) {
        if (c == '+')
            continue;
        if (pending == 0) {
            pending = c;
        } else {
            out += c;
            out += pending;
            pending = 0;
        }
    }
    if (pending != 0) {
        out += 'F';
        out += pending;
    }
}

int digitCount(std::string_view number)
{
    // Every character except '+' is counted, giving the digit count that address length fields
    // use.
    int n = 0;
    for (char c : number)
        n += c != '+';
    return n;
}

// Reads octets from the front of a hexadecimal PDU.
class PduReader
{
public:
    explicit PduReader(std::string_view hex)
        : m_hex(hex)
    { }

    unsigned octet()
    {
        // The position advances only after both digits prove valid, so a thrown error leaves the
        // reader where it was.
        need(1);
        const int hi = hexDigitValue(m_hex[m_pos]);
        const int lo = hexDigitValue(m_hex[m_pos + 1]);
        if (hi < 0 || lo < 0)
            throw ConversionError(
                "'" + std::string(m_hex.substr(m_pos, 2)) + "' is not a valid hexadecimal value.");
        m_pos += 2;
        return static_cast<unsigned>(hi * 16 + lo);
    }

    // count octets as raw hexadecimal text, checked.
    std::string_view hex(std::size_t count)
    {
        // The returned view points into the PDU text itself with the digits in their original
        // case; swappedDigits upper-cases them later.
        need(count);
        std::string_view s = m_hex.substr(m_pos, count * 2);
        for (char c : s) {
            if (hexDigitValue(c) < 0)
                throw ConversionError("'" + std::string(s) + "' is not a valid hexadecimal value.");
        }
        m_pos += count * 2;
        return s;
    }

    void octets(std::uint8_t *out, std::size_t count)
    {
        // The whole span is checked up front, so a short PDU throws before any octet is written to
        // out.
        need(count);
        for (std::size_t i = 0; i < count; ++i)
            out[i] = static_cast<std::uint8_t>(octet());
    }

    void skip(std::size_t count)
    {
        // The skipped digits are not checked for being hex.
        need(count);
        m_pos += count * 2;
    }

    // Only whole octets count, so a stray final hex digit is left out.
    std::size_t remainingOctets() const { return (m_hex.size() - m_pos) / 2; }

private:
    void need(std::size_t count) const
    {
        // m_pos only advances after this check, so it never exceeds m_hex.size() and the
        // subtraction cannot wrap.
        if (m_hex.size() - m_pos < count * 2)
            throw ConversionError("PDU is shorter than its fields.");
    }

    std::string_view m_hex;
    std::size_t m_pos = 0;
};

// Semi-octets with each pair swapped, as text.
std::string swappedDigits(std::string_view hex)
{
    std::string out;
    out.reserve(hex.size());
    // Example: "2143F5" becomes "12345F"; an odd final character has no partner and is dropped.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out += upperHex(hex[i + 1]);
        out += upperHex(hex[i]);
    }
    return out;
}

std::string readNumber(PduReader &r, std::size_t octetCount, unsigned type)
{
    std::string digits = swappedDigits(r.hex(octetCount));
    // Only a trailing F, the filler of an odd digit count, is removed. Type 0x91 restores the '+'
    // that appendAddress dropped, so "+12345" round-trips.
    if (!digits.empty() && digits.back() == 'F')
        digits.pop_back();
    if (type == 0x91)
        digits.insert(digits.begin(), '+');
    return digits;
}

std::string readAddress(PduReader &r)
{
    const unsigned semiOctets = r.octet();
    const unsigned type = r.octet();
    // The length octet counts digits, not octets: 5 digits occupy (5 + 1) / 2 = 3 octets.
    const std::size_t octetCount = (semiOctets + 1) / 2;
    // A zero length returns empty after the type octet has been consumed, and no digits are read.
    if (semiOctets == 0)
        return {};
    // For alphanumeric senders the semi-octet count times four is the bit count, so 14 semi-octets
    // are 7 octets holding 56 / 7 = 8 septets.
    if (type == 0xD0 || type == 0xD1) {
        std::uint8_t raw[128];
        r.octets(raw, octetCount);
        return GsmToAnsi(
            unpackSeptetValues(raw, octetCount, static_cast<int>(semiOctets * 4 / 7), 0));
    }
    return readNumber(r, octetCount, type);
}

int twoDigits(const std::string &s, std::size_t at, int fallback)
{
    const char a = s[at], b = s[at + 1];
    // Any character that is not a decimal digit, such as an F filler, yields fallback.
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return fallback;
    return (a - '0') * 10 + (b - '0');
}

bool isLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

ModemDateTime readTimeStamp(const std::string &pairs)
{
    ModemDateTime d;
    // The two year digits are read as 2000 plus their value, and non-digits give 1900. Only the
    // first twelve characters are used, so the last pair is ignored.
    const int year = twoDigits(pairs, 0, -1);
    d.year = year < 0 ? 1900 : year + 2000;
    d.month = twoDigits(pairs, 2, 1);
    d.day = twoDigits(pairs, 4, 1);
    d.hour = twoDigits(pairs, 6, 0);
    d.minute = twoDigits(pairs, 8, 0);
    d.second = twoDigits(pairs, 10, 0);
    static constexpr int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    // The day limit follows the month, with 29 days for February in a leap year; fallback values
    // of 1 for month and day pass this check.
    const bool dateOk = d.month >= 1 && d.month <= 12 && d.day >= 1
        && d.day <= days[d.month - 1] + (d.month == 2 && isLeap(d.year) ? 1 : 0);
    if (!dateOk)
        throw ConversionError("'" + pairs.substr(0, 6) + "' is not a valid date.");
    if (d.hour > 23 || d.minute > 59 || d.second > 59)
        throw ConversionError("'" + pairs.substr(6, 6) + "' is not a valid time.");
    return d;
}

// The first concatenation element of a user data header (its length octet at ud[0], header
// octets in all) gives the part data; other elements are skipped by their length.
void readConcatenation(const std::uint8_t *ud, std::size_t headerOctets, TBFSMS &sms)
{
    // Elements are id, length and data, starting after the header-length octet; a length that runs
    // past the header ends the scan with nothing set.
    std::size_t p = 1;
    while (p + 2 <= headerOctets) {
        const unsigned id = ud[p];
        const std::size_t len = ud[p + 1];
        const std::size_t data = p + 2;
        if (data + len > headerOctets)
            return;
        // Element 0x00 carries an eight-bit reference and element 0x08 a sixteen-bit one, whose
        // low octet also goes to PartReference; the first match ends the scan.
        if (id == 0x00 && len >= 3) {
            sms.PartReference = ud[data];
            sms.PartReferenceFull = ud[data];
            sms.PartCount = ud[data + 1];
            sms.PartNumber = ud[data + 2];
            return;
        }
        if (id == 0x08 && len >= 4) {
            sms.PartReference = ud[data + 1];
            sms.PartReferenceFull = static_cast<std::uint16_t>(ud[data] << 8 | ud[data + 1]);
            sms.PartCount = ud[data + 2];
            sms.PartNumber = ud[data + 3];
            return;
        }
        p = data + len;
    }
}

// Code points of a text, counted in the units a part limit is expressed in.
template <typename F> void forEachUnit(std::string_view text, TBFSMSEncoding encoding, F &&f)
{
    if (encoding == se7Bit) {
        // Counted on the septet text: callers pass it already converted.
        for (std::size_t i = 0; i < text.size(); ++i) {
            // An escape and its code count as two units and are reported at the escape's offset,
            // so a part boundary never falls between them; an escape in last position counts as
            // one unit.
            const bool pair
                = static_cast<unsigned char>(text[i]) == GsmEscape && i + 1 < text.size();
            f(i, pair ? 2 : 1);
            if (pair)
                ++i;
        }
        return;
    }
    // Other encodings count one unit per code point at its byte offset in the UTF-8 text, so parts
    // split only at code point boundaries. In Unicode, a code point of 0x10000 or more needs a
    // surrogate pair and counts as two units.
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        char32_t cp;
        const unsigned char c = static_cast<unsigned char>(text[pos]);
        if (c < 0x80) {
            cp = c;
            ++pos;
        } else {
            cp = detail::decodeUtf8(text, pos);
        }
        f(start, encoding == seUnicode && cp >= 0x10000 ? 2 : 1);
    }
}

// Start offsets of the parts of text (septet text for se7Bit).
std::vector<std::size_t> partStarts(std::string_view text, TBFSMSEncoding encoding)
{
    // Two passes are made. The total decides whether the text fits one part; otherwise units are
    // packed greedily and a part starts when the next character would exceed the multipart limit.
    // Example: 200 septets exceed 160, so parts start at 0 and 153 and hold 153 and 47 septets.
    const PartLimits limits = partLimits(encoding);
    std::vector<std::size_t> starts { 0 };
    int total = 0;
    forEachUnit(text, encoding, [&](std::size_t, int units) { total += units; });
    if (total <= limits.single)
        return starts;
    int used = 0;
    forEachUnit(text, encoding, [&](std::size_t at, int units) {
        if (used + units > limits.multipart) {
            starts.push_back(at);
            used = 0;
        }
        used += units;
    });
    return starts;
}

} // namespace

PartLimits partLimits(TBFSMSEncoding encoding)
{
    // The pairs are single-part and per-part limits. The gap is the six-octet header: 140 - 6 =
    // 134 octets; 6 octets take 3 of 70 two-octet units, leaving 67; and 48 bits plus one fill bit
    // make 7 septets, leaving 153. Unknown encodings get the Unicode limits.
    switch (encoding) {
    case se7Bit:
        return { 160, 153 };
    case se8Bit:
        return { 140, 134 };
    case seUnicode:
    default:
        return { 70, 67 };
    }
}

bool isValidPhoneNumber(std::string_view number)
{
    // Only digits and '+' are accepted, in any position; an empty string passes, and
    // EncodeSubmitPDU then writes an empty destination address.
    for (char c : number) {
        if ((c < '0' || c > '9') && c != '+')
            return false;
    }
    return true;
}

SubmitPdu EncodeSubmitPDU(std::string_view serviceCenter, std::string_view number,
    std::string_view text, bool flash, bool multipart, bool statusReport, std::uint8_t partCount,
    std::uint8_t partNumber, std::uint8_t reference, TBFSMSEncoding encoding,
    std::uint8_t validPeriod)
{
    if (!serviceCenter.empty() && !isValidPhoneNumber(serviceCenter))
        throw ModemError("Invalid phone number.");
    if (!isValidPhoneNumber(number))
        throw ModemError("Invalid phone number.");
    if (text.empty())
        throw ModemError("SMS text required.");

    SubmitPdu result;
    std::string &out = result.pdu;
    out.reserve(64 + text.size() * 4);

    if (serviceCenter.empty()) {
        out += "00";
    } else {
        // The service-centre length octet counts octets, including the type octet: "+12345" has 5
        // digits, so 1 + 3 = 4, giving 04912143F5.
        const int digits = digitCount(serviceCenter);
        appendHexOctet(out, static_cast<unsigned>(1 + (digits + 1) / 2));
        appendAddress(out, serviceCenter);
    }
    // This counts the hex characters before the first TPDU octet: 2 for an empty centre and 10 in
    // the example above.
    result.serviceCenterLength = static_cast<int>(out.size());

    // 0x11 puts the submit type in the low bits, as DecodePDU reads them, and selects a one-octet
    // validity period, which validPeriod fills below; 0x40 marks the user data header that
    // appendHeader writes.
    unsigned first = 0x11;
    if (multipart)
        first |= 0x40;
    // In a multipart message, only the last part (partNumber == partCount) asks for a status
    // report.
    if (statusReport && (!multipart || partNumber == partCount))
        first |= 0x20;
    appendHexOctet(out, first);
    out += "00"; // message reference: the modem assigns it

    // Unlike the service centre's length, the destination length counts digits; an empty number
    // gives length 0 with type 0x81.
    const int digits = digitCount(number);
    if (digits == 0) {
        out += "0081";
    } else {
        appendHexOctet(out, static_cast<unsigned>(digits));
        appendAddress(out, number);
    }
    out += "00"; // protocol identifier

    // The values match the kind that DecodePDU takes from coding & 0x0C; 0x10 marks a flash
    // message.
    unsigned coding = encoding == se8Bit ? 0x04 : encoding == seUnicode ? 0x08 : 0x00;
    if (flash)
        coding |= 0x10;
    appendHexOctet(out, coding);
    appendHexOctet(out, validPeriod);

    const PartLimits limits = partLimits(encoding);
    // A single part may use the full limit, while each part of a multipart message gives up room
    // for the header.
    const int limit = multipart ? limits.multipart : limits.single;
    // The header is six octets: length 5, then element 0x00 of length 3 holding the reference,
    // part count and part number, the layout that readConcatenation reads back.
    auto appendHeader = [&] {
        out += "050003";
        appendHexOctet(out, reference);
        appendHexOctet(out, partCount);
        appendHexOctet(out, partNumber);
    };
    auto tooLong = [] { return ModemError("SMS text too long for one part."); };

    if (encoding == se8Bit) {
        // The 8-bit limit counts Windows-1252 bytes, and the length octet adds the six header
        // octets.
        const std::string bytes = utf8ToWindows1252(text);
        if (static_cast<int>(bytes.size()) > limit)
            throw tooLong();
        appendHexOctet(out, static_cast<unsigned>(bytes.size() + (multipart ? 6 : 0)));
        if (multipart)
            appendHeader();
        for (char c : bytes)
            appendHexOctet(out, static_cast<unsigned char>(c));
    } else if (encoding == seUnicode) {
        const std::u16string units = utf8ToUtf16(text);
        if (static_cast<int>(units.size()) > limit)
            throw tooLong();
        // The length is in octets: two per UTF-16 unit, each sent high octet first.
        appendHexOctet(out, static_cast<unsigned>(units.size() * 2 + (multipart ? 6 : 0)));
        if (multipart)
            appendHeader();
        for (char16_t u : units) {
            appendHexOctet(out, u >> 8);
            appendHexOctet(out, u & 0xFF);
        }
    } else {
        // The text must already be septets from AnsiToGsm, so its size is the septet count. The
        // header adds 7 septets, because 48 header bits plus one fill bit are 49 bits.
        if (static_cast<int>(text.size()) > limit)
            throw tooLong();
        appendHexOctet(out, static_cast<unsigned>(text.size() + (multipart ? 7 : 0)));
        // With a header, the text starts after one fill bit so that it begins on a septet boundary.
        if (multipart)
            appendHeader();
        appendPackedSeptets(out, text, multipart ? 1 : 0);
    }
    return result;
}

std::unique_ptr<TBFSMS> DecodePDU(std::string_view pdu, int index, int status)
{
    // status is the modem's storage status: 0 or 1 means received and 2 or 3 means stored
    // outgoing, and Status keeps it plus one. Empty text, type 3, or a type that disagrees with
    // the status gives nullptr.
    if (pdu.empty())
        return nullptr;
    auto sms = std::make_unique<TBFSMS>();
    sms->Index = index;
    sms->Status = static_cast<std::uint8_t>(status + 1);
    PduReader r(pdu);

    const unsigned scLength = r.octet();
    // The centre length counts octets, including the type octet, hence scLength - 1 digit octets.
    if (scLength > 0) {
        const unsigned type = r.octet();
        sms->ServiceCenter = readNumber(r, scLength - 1, type);
    }

    const unsigned first = r.octet();
    const bool received = status == 0 || status == 1;
    const bool stored = status == 2 || status == 3;
    switch (first & 0x03) {
    case 0:
        if (!received)
            return nullptr;
        sms->SMSType = mtDeliver;
        break;
    case 1:
        if (!stored)
            return nullptr;
        sms->SMSType = mtSubmit;
        break;
    case 2:
        if (!received)
            return nullptr;
        sms->SMSType = mtDeliverReport;
        break;
    default:
        return nullptr;
    }
    const bool hasHeader = first & 0x40;

    // Only the non-deliver types carry a message reference octet before the address.
    if (sms->SMSType != mtDeliver)
        sms->Reference = static_cast<std::uint8_t>(r.octet());
    sms->Number = readAddress(r);

    if (sms->SMSType == mtDeliverReport) {
        // Two seven-octet timestamps follow the address. Text shows the second one as DD.MM.YY
        // hh:mm:ss, built from its swapped digits before readTimeStamp checks them.
        sms->Date = readTimeStamp(swappedDigits(r.hex(7)));
        const std::string t = swappedDigits(r.hex(7));
        sms->Text = t.substr(4, 2) + "." + t.substr(2, 2) + "." + t.substr(0, 2) + " "
            + t.substr(6, 2) + ":" + t.substr(8, 2) + ":" + t.substr(10, 2);
        sms->DischargeDate = readTimeStamp(t);
        // The status tells delivered from failed; a report cut short before it keeps -1.
        if (r.remainingOctets() > 0)
            sms->ReportStatus = static_cast<int>(r.octet());
        return sms;
    }

    r.skip(1); // protocol identifier
    const unsigned coding = r.octet();
    if (sms->SMSType == mtDeliver) {
        sms->Date = readTimeStamp(swappedDigits(r.hex(7)));
    } else {
        // A submit's validity-period format bits decide how much to skip: one octet for 0x10,
        // seven for 0x08 or 0x18, and none when the bits are clear.
        switch (first & 0x18) {
        case 0x10:
            r.skip(1);
            break;
        case 0x08:
        case 0x18:
            r.skip(7);
            break;
        default:
            break;
        }
    }

    const unsigned udl = r.octet();
    const unsigned kind = coding & 0x0C;
    std::uint8_t ud[256];
    if (kind == 0x0C) {
        // An unknown alphabet: the text stays empty, but a part still tells which message it
        // belongs to.
        if (hasHeader) {
            ud[0] = static_cast<std::uint8_t>(r.octet());
            // ud[0] is at most 255, so the header fits after it in ud, and it must also fit within
            // the user data length.
            if (std::size_t(ud[0]) + 1 > udl)
                throw ConversionError("User data header is longer than the user data.");
            r.octets(ud + 1, ud[0]);
            readConcatenation(ud, std::size_t(ud[0]) + 1, *sms);
        }
        return sms;
    }

    // For 7-bit text the length counts septets, so the packed size is read; otherwise the length
    // counts octets.
    const std::size_t udOctets = kind == 0x00 ? packedOctets(udl) : udl;
    r.octets(ud, udOctets);

    std::size_t headerOctets = 0;
    if (hasHeader) {
        if (udOctets == 0)
            throw ConversionError("User data header is longer than the user data.");
        headerOctets = std::size_t(ud[0]) + 1;
        if (headerOctets > udOctets)
            throw ConversionError("User data header is longer than the user data.");
        readConcatenation(ud, headerOctets, *sms);
    }

    if (kind == 0x00) {
        // This is the header's size in septets, rounded up over the fill bits: a 6-octet header is
        // 48 bits, and (48 + 6) / 7 = 7 septets.
        const int skip = static_cast<int>((headerOctets * 8 + 6) / 7);
        if (skip > static_cast<int>(udl))
            throw ConversionError("User data header is longer than the user data.");
        sms->Text = GsmToAnsi(unpackSeptetValues(ud, udOctets, static_cast<int>(udl), skip));
        sms->Encoding = se7Bit;
    } else if (kind == 0x04) {
        sms->Text = windows1252ToUtf8(std::string_view(
            reinterpret_cast<const char *>(ud) + headerOctets, udOctets - headerOctets));
        sms->Encoding = se8Bit;
    } else {
        std::u16string units;
        units.reserve((udOctets - headerOctets) / 2);
        // The octets after the header pair up, high octet first, into UTF-16 units; an odd final
        // octet is dropped.
        for (std::size_t i = headerOctets; i + 1 < udOctets; i += 2)
            units += static_cast<char16_t>((ud[i] << 8) | ud[i + 1]);
        sms->Text = utf16ToUtf8(units);
        sms->Encoding = seUnicode;
    }
    return sms;
}

std::vector<std::string> SplitSMSText(std::string_view text, TBFSMSEncoding encoding)
{
    // For 7-bit the parts are septet strings, not UTF-8, ready for the 7-bit branch of
    // EncodeSubmitPDU; other encodings give UTF-8 slices cut at code point boundaries.
    std::string septets;
    if (encoding == se7Bit) {
        septets = AnsiToGsm(text);
        text = septets;
    }
    const std::vector<std::size_t> starts = partStarts(text, encoding);
    // The check runs on the part starts before any slicing, so an over-long text throws without
    // building parts.
    if (starts.size() > static_cast<std::size_t>(MaxParts))
        throw ModemError("SMS text too long: it would need more than 255 parts.");
    std::vector<std::string> parts;
    parts.reserve(starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
        parts.emplace_back(text.substr(starts[i], end - starts[i]));
    }
    return parts;
}

int SMSPartCount(std::string_view text, TBFSMSEncoding encoding)
{
    // This counts parts with the same splitting as SplitSMSText, but it builds no parts and
    // applies no MaxParts check.
    if (encoding == se7Bit)
        return static_cast<int>(partStarts(AnsiToGsm(text), encoding).size());
    return static_cast<int>(partStarts(text, encoding).size());
}

} // namespace modem
