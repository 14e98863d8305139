/*
 * Converts between UTF-8 text and GSM default-alphabet septets, held one value per byte, and packs
 * or unpacks those septets as hexadecimal octets. Encoding maps each code point to its
 * Windows-1252 byte, then through kAnsiToGsm to one code, or to an escape plus an extension code.
 * Greek capitals go through greekCode instead, and anything else becomes a blank. Decoding
 * reverses this through kGsmToUnicode and extensionChar. The packing functions sit between these
 * septet strings and the hex text of a PDU, and they allow a bit offset for the fill bits after a
 * user data header.
 */
#include "modem/GsmAlphabet.h"

#include "modem/ConversionError.h"
#include "modem/HexText.h"
#include "modem/TextConversion.h"

#include <array>

namespace modem {

namespace {

// This flag sits above the seven code bits, so one entry carries both the flag and an extension
// code, and v & 0x7F recovers the code.
constexpr std::uint16_t Esc = 0x100; // marks an extension-table code

// Windows-1252 byte -> GSM code (or Esc | extension code).
constexpr std::array<std::uint16_t, 256> makeAnsiTable()
{
    std::array<std::uint16_t, 256> t {};
    // Any byte not set below falls back to 32, a blank, which is also how isCarriedByGsmAlphabet
    // detects a character the alphabet cannot carry.
    for (int i = 0; i < 256; ++i)
        t[i] = 32;
    // Printable ASCII starts as identity, and later assignments overwrite the positions where the
    // GSM alphabet differs, so their order matters: '$' (36) becomes code 2 and '@' (64) becomes
    // code 0.
    for (int i = 32; i <= 126; ++i)
        t[i] = static_cast<std::uint16_t>(i);
    t[10] = 10;
    t[13] = 13;
    t[36] = 2;
    t[64] = 0;
    t[95] = 17;
    // A backquote has no GSM code and is written as an apostrophe (39).
    t[96] = 39;
    // The extension table.
    t[12] = Esc | 10;
    t[94] = Esc | 20;
    t[123] = Esc | 40;
    t[125] = Esc | 41;
    t[92] = Esc | 47;
    t[91] = Esc | 60;
    t[126] = Esc | 61;
    t[93] = Esc | 62;
    t[124] = Esc | 64;
    t[128] = Esc | 101; // euro sign
    // Latin letters and signs of the default alphabet.
    const int latin[][2] = { { 163, 1 }, { 165, 3 }, { 232, 4 }, { 233, 5 }, { 249, 6 }, { 236, 7 },
        { 242, 8 }, { 199, 9 }, { 216, 11 }, { 248, 12 }, { 197, 14 }, { 229, 15 }, { 198, 28 },
        { 230, 29 }, { 223, 30 }, { 201, 31 }, { 164, 36 }, { 161, 64 }, { 196, 91 }, { 214, 92 },
        { 209, 93 }, { 220, 94 }, { 167, 95 }, { 191, 96 }, { 228, 123 }, { 246, 124 },
        { 241, 125 }, { 252, 126 }, { 224, 127 } };
    // Letters that have a GSM code of their own overwrite the blank default, for example byte 233
    // becomes code 5.
    for (const auto &p : latin)
        t[p[0]] = static_cast<std::uint16_t>(p[1]);
    // Look-alikes for characters outside both tables.
    const int alike[][2] = { { 130, 39 }, { 139, 39 }, { 145, 39 }, { 146, 39 }, { 152, 39 },
        { 155, 39 }, { 180, 39 }, { 132, 34 }, { 147, 34 }, { 148, 34 }, { 168, 34 }, { 149, 42 },
        { 215, 42 }, { 150, 45 }, { 151, 45 }, { 173, 45 }, { 171, 60 }, { 187, 62 }, { 166, 33 },
        { 247, 47 }, { 185, 49 }, { 178, 50 }, { 179, 51 }, { 131, 102 }, { 162, 99 }, { 181, 117 },
        { 138, 83 }, { 154, 115 }, { 159, 89 }, { 221, 89 }, { 253, 121 }, { 255, 121 },
        { 208, 68 }, { 156, 111 }, { 140, 79 }, { 192, 65 }, { 193, 65 }, { 194, 65 }, { 195, 65 },
        { 200, 31 }, { 202, 31 }, { 203, 31 }, { 204, 73 }, { 205, 73 }, { 206, 73 }, { 207, 73 },
        { 210, 79 }, { 211, 79 }, { 212, 79 }, { 213, 79 }, { 217, 85 }, { 218, 85 }, { 219, 85 },
        { 225, 97 }, { 226, 97 }, { 227, 97 }, { 231, 9 }, { 234, 101 }, { 235, 101 }, { 237, 7 },
        { 238, 105 }, { 239, 105 }, { 243, 111 }, { 244, 111 }, { 245, 111 }, { 250, 117 },
        { 251, 117 }, { 160, 32 } };
    // These entries run last; decoding such a code gives the look-alike back, not the original
    // byte, so these mappings do not round-trip.
    for (const auto &p : alike)
        t[p[0]] = static_cast<std::uint16_t>(p[1]);
    return t;
}

constexpr std::array<std::uint16_t, 256> kAnsiToGsm = makeAnsiTable();

// GSM code -> code point.
constexpr std::array<char16_t, 128> makeGsmTable()
{
    // The table starts as identity and is then overwritten where the alphabet differs from ASCII;
    // the Greek capitals become code points above 0x7F, which is why GsmToAnsi writes UTF-8 for
    // values of 0x80 and up.
    std::array<char16_t, 128> t {};
    for (int i = 0; i < 128; ++i)
        t[i] = static_cast<char16_t>(i);
    const int codes[][2] = { { 0, '@' }, { 1, 163 }, { 2, '$' }, { 3, 165 }, { 4, 232 }, { 5, 233 },
        { 6, 249 }, { 7, 236 }, { 8, 242 }, { 9, 199 }, { 11, 216 }, { 12, 248 }, { 14, 197 },
        { 15, 229 }, { 16, 0x394 }, { 17, '_' }, { 18, 0x3A6 }, { 19, 0x393 }, { 20, 0x39B },
        { 21, 0x3A9 }, { 22, 0x3A0 }, { 23, 0x3A8 }, { 24, 0x3A3 }, { 25, 0x398 }, { 26, 0x39E },
        { 27, ' ' }, { 28, 198 }, { 29, 230 }, { 30, 223 }, { 31, 201 }, { 36, 164 }, { 64, 161 },
        { 91, 196 }, { 92, 214 }, { 93, 209 }, { 94, 220 }, { 95, 167 }, { 96, 191 }, { 123, 228 },
        { 124, 246 }, { 125, 241 }, { 126, 252 }, { 127, 224 } };
    for (const auto &p : codes)
        t[p[0]] = static_cast<char16_t>(p[1]);
    return t;
}

constexpr std::array<char16_t, 128> kGsmToUnicode = makeGsmTable();

char32_t extensionChar(unsigned char code)
{
    // This is the inverse of the Esc entries of makeAnsiTable; any other code after an escape
    // decodes as a blank.
    switch (code) {
    case 10:
        return 12;
    case 20:
        return '^';
    case 40:
        return '{';
    case 41:
        return '}';
    case 47:
        return '\\';
    case 60:
        return '[';
    case 61:
        return '~';
    case 62:
        return ']';
    case 64:
        return '|';
    case 101:
        return 0x20AC;
    default:
        return ' ';
    }
}

// The Greek capitals of the default alphabet, reachable only from Unicode text.
int greekCode(char32_t cp)
{
    // These code points have no Windows-1252 byte, so without this switch appendGsmCodes would
    // send them as blanks.
    switch (cp) {
    case 0x394:
        return 16;
    case 0x3A6:
        return 18;
    case 0x393:
        return 19;
    case 0x39B:
        return 20;
    case 0x3A9:
        return 21;
    case 0x3A0:
        return 22;
    case 0x3A8:
        return 23;
    case 0x3A3:
        return 24;
    case 0x398:
        return 25;
    case 0x39E:
        return 26;
    default:
        return -1;
    }
}

} // namespace

void appendGsmCodes(std::string &out, char32_t cp)
{
    // A code point is appended as one or two septets. Windows-1252 characters go through
    // kAnsiToGsm; others try the Greek table and otherwise become 32. Example: the euro sign has
    // byte 128, whose entry Esc | 101 is written as GsmEscape followed by 101.
    int b = codePointToWindows1252(cp);
    if (b < 0) {
        const int g = greekCode(cp);
        out += static_cast<char>(g < 0 ? 32 : g);
        return;
    }
    const std::uint16_t v = kAnsiToGsm[static_cast<unsigned>(b)];
    if (v & Esc) {
        out += static_cast<char>(GsmEscape);
        out += static_cast<char>(v & 0x7F);
    } else {
        out += static_cast<char>(v);
    }
}

bool isCarriedByGsmAlphabet(std::string_view text)
{
    // Once the flag is false it stays false, and the lambda returns early for every later code
    // point.
    bool carried = true;
    forEachCodePoint(text, [&](char32_t cp) {
        // Blanks and no-break spaces are skipped because they properly encode as a blank. Any
        // other character that comes out as a single blank marks the text as not carried, while
        // look-alike substitutions still count as carried.
        if (!carried || cp == U' ' || cp == 0xA0)
            return;
        std::string codes;
        appendGsmCodes(codes, cp);
        // A character outside both tables comes out as a blank.
        if (codes == " ")
            carried = false;
    });
    return carried;
}

std::string AnsiToGsm(std::string_view text)
{
    std::string out;
    // The result holds one septet value per byte, and extension characters take two, so its size
    // is the septet count that part limits use.
    out.reserve(text.size() + 8);
    forEachCodePoint(text, [&](char32_t cp) { appendGsmCodes(out, cp); });
    return out;
}

std::string GsmToAnsi(std::string_view septets)
{
    std::string out;
    out.reserve(septets.size() + 16);
    for (std::size_t i = 0; i < septets.size(); ++i) {
        // The high bit is ignored. An escape takes the next byte as an extension code, and an
        // escape in the last position becomes a blank.
        const unsigned char c = static_cast<unsigned char>(septets[i]) & 0x7F;
        if (c == GsmEscape) {
            if (i + 1 < septets.size()) {
                appendUtf8(out, extensionChar(static_cast<unsigned char>(septets[++i]) & 0x7F));
            } else {
                out += ' ';
            }
            continue;
        }
        const char16_t u = kGsmToUnicode[c];
        if (u < 0x80)
            out += static_cast<char>(u);
        else
            appendUtf8(out, u);
    }
    return out;
}

void appendPackedSeptets(std::string &out, std::string_view septets, int bitOffset)
{
    out.reserve(out.size() + packedOctets(septets.size() + 1) * 2);
    // Septets are packed least significant bit first, starting bitOffset bits into the first
    // octet; those low bits stay zero and act as fill bits after a user data header.
    unsigned acc = 0; // pending bits, least significant first
    int bits = bitOffset;
    for (char s : septets) {
        // Each septet is placed above the bits still pending, and whenever eight or more are
        // pending the lowest octet is written and shifted out.
        acc |= (static_cast<unsigned>(static_cast<unsigned char>(s)) & 0x7F) << bits;
        bits += 7;
        while (bits >= 8) {
            appendHexOctet(out, acc);
            acc >>= 8;
            bits -= 8;
        }
    }
    // Leftover bits are flushed as a final zero-padded octet; with no septets and a nonzero offset
    // nothing is written, so empty text adds no stray fill octet.
    if (bits > 0 && (bits > bitOffset || !septets.empty()))
        appendHexOctet(out, acc);
}

std::string PackSeptets(std::string_view septets)
{
    std::string out;
    appendPackedSeptets(out, septets, 0);
    return out;
}

std::string unpackSeptetValues(const std::uint8_t *octets, std::size_t size, int count, int skip)
{
    if (count < 0)
        count = 0;
    // This throws before reading when the octets cannot hold count septets; a negative count has
    // already been treated as zero.
    if (packedOctets(static_cast<std::size_t>(count)) > size)
        throw ConversionError("Packed text is shorter than its length.");
    std::string out;
    // When skip is at or above count the result is empty.
    if (skip < count)
        out.reserve(static_cast<std::size_t>(count - skip));
    for (int i = skip < 0 ? 0 : skip; i < count; ++i) {
        // Septet i starts at bit 7 * i; for i = 1 that is bit 7, so k = 0 and shift = 7, and the
        // value takes one bit from octets[0] and six bits from octets[1].
        const std::size_t bit = static_cast<std::size_t>(i) * 7;
        const std::size_t k = bit / 8;
        const unsigned shift = bit % 8;
        unsigned v = octets[k] >> shift;
        // With shift 0 or 1 all seven bits lie inside octets[k], so the next octet is read only
        // when the septet crosses into it.
        if (shift > 1)
            v |= static_cast<unsigned>(octets[k + 1]) << (8 - shift);
        out += static_cast<char>(v & 0x7F);
    }
    return out;
}

std::string UnpackSeptets(std::string_view hex, int count, int skip)
{
    // Only the octets that count septets need are decoded from the hex, and any hex after them is
    // ignored; the result is converted to UTF-8.
    const std::size_t need = packedOctets(static_cast<std::size_t>(count < 0 ? 0 : count));
    if (hex.size() < need * 2)
        throw ConversionError("Packed text is shorter than its length.");
    std::uint8_t buf[256];
    std::string big;
    std::uint8_t *octets = buf;
    // Up to 256 octets are decoded into the stack buffer; longer input uses a heap string as the
    // buffer instead.
    if (need > sizeof buf) {
        big.resize(need);
        octets = reinterpret_cast<std::uint8_t *>(big.data());
    }
    for (std::size_t k = 0; k < need; ++k) {
        const int hi = hexDigitValue(hex[2 * k]);
        const int lo = hexDigitValue(hex[2 * k + 1]);
        if (hi < 0 || lo < 0)
            throw ConversionError(
                "'" + std::string(hex.substr(2 * k, 2)) + "' is not a valid hexadecimal value.");
        octets[k] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return GsmToAnsi(unpackSeptetValues(octets, need, count, skip));
}

} // namespace modem
