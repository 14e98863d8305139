/*
 * Converts between UTF-8, UTF-16 and Windows-1252. decodeUtf8 is lenient: a byte that does not
 * start a complete, well-formed sequence is read as one Windows-1252 character, so text that mixes
 * both decodes without error. Encoding to Windows-1252 turns code points it lacks into '?', and
 * UTF-16 surrogates outside a pair also become '?'.
 */
#include "modem/TextConversion.h"

namespace modem {

namespace {

// Code points of Windows-1252 bytes 0x80 to 0x9F; 0 marks the five unassigned bytes.
constexpr char16_t kHigh[32] = {
    0x20AC,
    0,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0,
    0x017D,
    0,
    0,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0,
    0x017E,
    0x0178,
};

} // namespace

namespace detail {

char32_t decodeUtf8(std::string_view s, std::size_t &pos)
{
    const unsigned char c = static_cast<unsigned char>(s[pos]);
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    // Lead bytes C2–DF, E0–EF and F0–F4 start 2-, 3- and 4-byte sequences; C0, C1 and F5–FF never
    // do, as they could only carry overlong or too large values.
    if (c >= 0xC2 && c <= 0xDF) {
        extra = 1;
        cp = c & 0x1F;
        min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2;
        cp = c & 0x0F;
        min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3;
        cp = c & 0x07;
        min = 0x10000;
    }
    // The whole sequence must fit in s, each continuation byte must be 10xxxxxx, and the value
    // must not be overlong (below min), above U+10FFFF or a surrogate. Example: C3 A9 gives (3 <<
    // 6) | 0x29 = U+00E9 and pos moves by 2.
    if (extra > 0 && pos + extra < s.size()) {
        bool ok = true;
        char32_t v = cp;
        for (int i = 1; ok && i <= extra; ++i) {
            const unsigned char cc = static_cast<unsigned char>(s[pos + i]);
            ok = (cc & 0xC0) == 0x80;
            v = (v << 6) | (cc & 0x3F);
        }
        if (ok && v >= min && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) {
            pos += extra + 1;
            return v;
        }
    }
    // Otherwise one byte is consumed as Windows-1252: a lone C3 at the end of s gives U+00C3, a
    // lone 0x80 the table's first entry.
    ++pos;
    return windows1252ToCodePoint(c);
}

} // namespace detail

char32_t windows1252ToCodePoint(unsigned char byte)
{
    // Only 0x80–0x9F differ from Latin-1; the unassigned ones there map to themselves.
    if (byte >= 0x80 && byte <= 0x9F && kHigh[byte - 0x80] != 0)
        return kHigh[byte - 0x80];
    return byte;
}

int codePointToWindows1252(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    // A code point in 0x80–0x9F round-trips only for the five unassigned bytes, since
    // windows1252ToCodePoint maps those to themselves; the others belong to table characters, so
    // -1.
    if (cp >= 0x80 && cp <= 0x9F)
        return kHigh[cp - 0x80] == 0 ? static_cast<int>(cp) : -1;
    // Reverse lookup in the table; -1 for any code point Windows-1252 lacks.
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] != 0 && kHigh[i] == cp)
            return 0x80 + i;
    }
    return -1;
}

void appendUtf8(std::string &out, char32_t cp)
{
    // Picks 1, 2, 3 or 4 bytes by the limits U+80, U+800 and U+10000.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string utf8ToWindows1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    forEachCodePoint(utf8, [&](char32_t cp) {
        const int b = codePointToWindows1252(cp);
        // Code points Windows-1252 lacks become '?', so the output has one byte per code point.
        out += b < 0 ? '?' : static_cast<char>(b);
    });
    return out;
}

std::string windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    // An extra quarter is reserved because bytes of 0x80 and above grow to two or three UTF-8
    // bytes.
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char c : bytes)
        appendUtf8(out, windows1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::u16string utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    forEachCodePoint(utf8, [&](char32_t cp) {
        // Example: U+1F600 minus 0x10000 is 0xF600, giving 0xD800 + 0x3D = D83D and 0xDC00 + 0x200
        // = DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    });
    return out;
}

std::string utf16ToUtf8(std::u16string_view units)
{
    std::string out;
    out.reserve(units.size() * 2);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        // A high surrogate followed by a low one becomes one code point; any surrogate not in such
        // a pair becomes '?'.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00
            && units[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            out += '?';
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

} // namespace modem
