#pragma once

// The GSM 7-bit default alphabet (3GPP TS 23.038) and septet packing (3GPP TS 23.040).
// Free functions: the modem simulator links them without a modem.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace modem {

// The escape to the extension table.
constexpr unsigned char GsmEscape = 27;

// UTF-8 text to default-alphabet codes; extension characters (the euro sign among them) are
// written as ESC and their code; characters outside both tables become a look-alike or a blank.
std::string AnsiToGsm(std::string_view text);
// Appends the codes of one code point to out.
void appendGsmCodes(std::string &out, char32_t cp);
// True when the default alphabet and its extension carry every character of the UTF-8 text
// (blanks always count as carried); a text this is false for would reach the recipient damaged
// in 7-bit, so senders switch it to UCS2.
bool isCarriedByGsmAlphabet(std::string_view text);

// Septet values (ESC pairs included) to UTF-8 text. A lone trailing ESC or an unknown
// extension code gives a blank.
std::string GsmToAnsi(std::string_view septets);

// Septet values to the upper-case hexadecimal text of the packed octets.
std::string PackSeptets(std::string_view septets);
// Packs septets into out as hexadecimal octets, starting bitOffset bits (0..6) into the
// first octet, whose low bits are then zero fill bits.
void appendPackedSeptets(std::string &out, std::string_view septets, int bitOffset);

// Unpacks count septets from the hexadecimal text of the packed octets, drops the first skip of
// them (header and fill bits) and converts the rest with GsmToAnsi. Throws ConversionError when
// the text is not hexadecimal or holds too few octets.
std::string UnpackSeptets(std::string_view hex, int count, int skip);
// The same over raw octets, giving septet values (no conversion).
std::string unpackSeptetValues(const std::uint8_t *octets, std::size_t size, int count, int skip);

// Octets needed to hold count packed septets.
constexpr std::size_t packedOctets(std::size_t count)
{
    return (count * 7 + 7) / 8;
}

} // namespace modem
