#pragma once

#include <string>

namespace modem {

// PDUs travel over the AT link as upper-case hexadecimal text, two digits per octet.

inline void appendHexOctet(std::string &out, unsigned octet)
{
    constexpr char digits[] = "0123456789ABCDEF";
    out += digits[(octet >> 4) & 0x0F];
    out += digits[octet & 0x0F];
}

// The value of one hexadecimal digit (either case); -1 for any other character.
inline int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace modem
