/*
 * Drives the modem parsers with one fuzz input: the first byte chooses a path and its parameters,
 * and the rest is the payload. The paths decode PDUs from hex or raw text, walk listing replies
 * and merge parts, scan indications fed in chunks, call the small reply parsers, or round-trip
 * text through UCS2 PDUs and 7-bit conversion. A ConversionError, or a ModemError for too many
 * parts, is an accepted outcome and is caught. A broken invariant prints a message and aborts, so
 * the fuzzer records the input as a crash.
 */
#include "ModemParsersFuzz.h"

#include "modem/AtParsers.h"
#include "modem/ConversionError.h"
#include "modem/GsmAlphabet.h"
#include "modem/ModemError.h"
#include "modem/PduCodec.h"
#include "modem/TBFSMS.h"
#include "modem/TBFSMSes.h"
#include "modem/TextConversion.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace modem;

namespace {

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    // abort rather than an exception, so both libFuzzer and the test runner see a crash.
    std::abort();
}

// Two uppercase digits per byte, high nibble first: {0x0A, 0xF1} gives "0AF1".
std::string toHex(const std::uint8_t *data, std::size_t size)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0x0F];
    }
    return out;
}

void decodeAnything(const std::string &pdu, int status)
{
    try {
        auto sms = DecodePDU(pdu, 1, status);
        // Decoding nothing is allowed, but a decoded message must carry the given status plus one
        // and a real type.
        if (sms && (sms->Status != status + 1 || sms->SMSType == mtNone))
            fail("decoded message with a wrong status or type");
    } catch (const ConversionError &) { }
}

// The listing walk of ListSMS, without a modem.
void listAnything(const std::string &reply)
{
    try {
        TBFSMSes list;
        for (const ListingEntry &e : parseListing(reply)) {
            try {
                if (auto sms = DecodePDU(e.pdu, e.index, e.status))
                    list.Add(std::move(sms));
            } catch (const ConversionError &) { }
        }
        // Each entry counts once before merging. Afterwards each message counts itself plus its
        // Parts, so the sums must match. For example, three entries where two belong to one
        // message give (1+1) + (1+0) = 3.
        const int before = list.Count();
        mergeParts(list);
        int after = 0;
        for (const auto &sms : list)
            after += 1 + sms->Parts.Count();
        if (after != before)
            fail("merging lost or made up parts");
    } catch (const ConversionError &) { }
    try {
        // The same reply is also tried as a read reply, with each entry decoded on its own.
        for (const ListingEntry &e : parseReadReply(reply))
            decodeAnything(e.pdu, e.status);
    } catch (const ConversionError &) { }
}

void scanAnything(const std::uint8_t *data, std::size_t size)
{
    // Fed in chunks whose sizes come from the input, as the reading thread would.
    std::string buffer;
    std::size_t pos = 0;
    while (pos < size) {
        // The chunk length runs from 1 to 17, taken from the first byte of the chunk: a byte of 20
        // gives 1 + 20 % 17 = 4 bytes.
        const std::size_t chunk = 1 + data[pos] % 17;
        const std::size_t end = pos + chunk < size ? pos + chunk : size;
        buffer.append(reinterpret_cast<const char *>(data) + pos, end - pos);
        pos = end;
        const std::size_t before = buffer.size();
        int posted = 0;
        scanIndications(buffer, [&](int code, int, int) {
            if (code < 4027 || code > 4029)
                fail("unknown notification code");
            ++posted;
        });
        // The scan may only remove bytes, and if it posted anything it must have removed the bytes
        // it consumed.
        if (buffer.size() > before || (posted > 0 && buffer.size() == before))
            fail("scan grew the buffer or posted without cutting");
    }
}

void roundTrip(const std::string &text)
{
    if (text.empty())
        return;
    // The round trip is compared against the text after UTF-8 to UTF-16 and back, not against the
    // raw input.
    const std::string normal = utf16ToUtf8(utf8ToUtf16(text));
    try {
        const std::vector<std::string> parts = SplitSMSText(text, seUnicode);
        std::string joined;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const bool multipart = parts.size() > 1;
            // Each part is encoded with the part count and its 1-based index, then decoded with
            // index 0 and status 2. The decoded texts joined in order must equal normal.
            const SubmitPdu p = EncodeSubmitPDU("", "123", parts[i], false, multipart, false,
                static_cast<std::uint8_t>(parts.size()), static_cast<std::uint8_t>(i + 1), 5,
                seUnicode, 255);
            auto sms = DecodePDU(p.pdu, 0, 2);
            if (!sms)
                fail("own PDU not decoded");
            joined += sms->Text;
        }
        if (joined != normal)
            fail("UCS2 round trip changed the text");
    } catch (const ModemError &) {
        // More than 255 parts.
    }
    const std::string septets = AnsiToGsm(text);
    // The 7-bit check requires only that non-empty septets convert back to non-empty text.
    if (GsmToAnsi(septets).empty() != septets.empty())
        fail("7-bit conversion lost the text");
}

} // namespace

void fuzzModemParsers(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return;
    // mode % 6 picks the path, and mode / 6 supplies parameters. For example, mode 13 gives 13 % 6
    // = 1, a raw decode, with status 13 / 6 % 6 - 1 = 1.
    const std::uint8_t mode = data[0];
    ++data;
    --size;
    const std::string text(reinterpret_cast<const char *>(data), size);
    switch (mode % 6) {
    case 0:
        // Hex makes the input well-formed PDU text, so the decoder gets past its first checks more
        // often.
        decodeAnything(toHex(data, size), mode / 6 % 6 - 1);
        break;
    case 1:
        decodeAnything(text, mode / 6 % 6 - 1);
        break;
    case 2:
        listAnything(text);
        break;
    case 3:
        scanAnything(data, size);
        break;
    case 4:
        (void)cnmiCommandFor(text);
        (void)parseServiceCenter(text);
        (void)parseMemory(text, mode / 6 % 4);
        {
            int ref = 0;
            (void)parseCmgsReference(text, ref);
        }
        (void)ExpandRanges(text);
        try {
            (void)UnpackSeptets(text, static_cast<int>(size), mode / 6);
        } catch (const ConversionError &) { }
        break;
    default:
        roundTrip(text);
        break;
    }
}
