#pragma once

// Conversions between the UTF-8 texts of the system and the single-byte and UTF-16 forms that
// travel in PDUs. Windows-1252 is the code page the 7-bit tables and 8-bit user data name.

#include <cstdint>
#include <string>
#include <string_view>

namespace modem {

// Calls f(codePoint) for each code point of a UTF-8 text. A byte that does not start a valid
// sequence is taken as the Windows-1252 character of that byte, so legacy text survives.
template <typename F> void forEachCodePoint(std::string_view utf8, F &&f);

// The Windows-1252 byte of a code point, or -1 when the code page lacks it.
int codePointToWindows1252(char32_t cp);
// The code point of a Windows-1252 byte (the five unassigned bytes give U+0081 and so on).
char32_t windows1252ToCodePoint(unsigned char byte);

void appendUtf8(std::string &out, char32_t cp);

// UTF-8 text to Windows-1252 bytes; characters the code page lacks become "?".
std::string utf8ToWindows1252(std::string_view utf8);
std::string windows1252ToUtf8(std::string_view bytes);

// UTF-8 text to UTF-16 units (characters beyond the BMP as surrogate pairs).
std::u16string utf8ToUtf16(std::string_view utf8);
// UTF-16 units to UTF-8; a lone surrogate becomes "?".
std::string utf16ToUtf8(std::u16string_view units);

// ---- implementation of the template

namespace detail {
char32_t decodeUtf8(std::string_view s, std::size_t &pos);
}

template <typename F> void forEachCodePoint(std::string_view utf8, F &&f)
{
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const unsigned char c = static_cast<unsigned char>(utf8[pos]);
        if (c < 0x80) {
            ++pos;
            f(static_cast<char32_t>(c));
        } else {
            f(detail::decodeUtf8(utf8, pos));
        }
    }
}

} // namespace modem
