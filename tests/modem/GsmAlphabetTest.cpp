/*
 * Tests the GSM 7-bit alphabet, septet packing and the UTF-8, Windows-1252 and UTF-16 helpers.
 * AnsiToGsm turns UTF-8 text into one byte per GSM code, or an escape byte plus an extension code,
 * and GsmToAnsi turns it back. The Windows-1252 mapping is compared with a table built separately
 * in this file, so any change to the library's table shows up byte by byte. PackSeptets and
 * UnpackSeptets convert between septet strings and hex octets, and UnpackSeptets takes a total
 * septet count and a number to skip.
 */
#include "modem/GsmAlphabet.h"

#include "modem/ConversionError.h"
#include "modem/TextConversion.h"

#include <gtest/gtest.h>

#include <map>

using namespace modem;

namespace {

std::string cp1252(unsigned char byte)
{
    // The byte is first turned into UTF-8, the form AnsiToGsm reads.
    return windows1252ToUtf8(std::string(1, static_cast<char>(byte)));
}

// The Windows-1252 -> GSM table written out row by row, independent of the library's table.
std::map<int, std::string> expectedAnsiTable()
{
    std::map<int, std::string> t;
    // Every byte starts as a blank, so any byte not set below must convert to a space.
    for (int i = 0; i < 256; ++i)
        t[i] = " ";
    // Printable ASCII maps to itself by default; only the codes that differ are overridden after
    // it.
    for (int i = 32; i <= 126; ++i)
        t[i] = std::string(1, static_cast<char>(i));
    auto code = [](int c) { return std::string(1, static_cast<char>(c)); };
    // An extension character is two bytes: the escape byte 0x1B, then its extension code.
    auto esc = [](int c) { return std::string { '\x1B', static_cast<char>(c) }; };
    t[10] = code(10);
    t[13] = code(13);
    t[36] = code(2);
    t[64] = code(0);
    t[95] = code(17);
    t[96] = code(39);
    for (auto [ansi, ext] : std::map<int, int> { { 12, 10 }, { 94, 20 }, { 123, 40 }, { 125, 41 },
             { 92, 47 }, { 91, 60 }, { 126, 61 }, { 93, 62 }, { 124, 64 }, { 128, 101 } })
        t[ansi] = esc(ext);
    const std::map<int, int> single = { { 163, 1 }, { 165, 3 }, { 232, 4 }, { 233, 5 }, { 249, 6 },
        { 236, 7 }, { 242, 8 }, { 199, 9 }, { 216, 11 }, { 248, 12 }, { 197, 14 }, { 229, 15 },
        { 198, 28 }, { 230, 29 }, { 223, 30 }, { 201, 31 }, { 164, 36 }, { 161, 64 }, { 196, 91 },
        { 214, 92 }, { 209, 93 }, { 220, 94 }, { 167, 95 }, { 191, 96 }, { 228, 123 }, { 246, 124 },
        { 241, 125 }, { 252, 126 }, { 224, 127 },
        // look-alikes
        { 130, 39 }, { 139, 39 }, { 145, 39 }, { 146, 39 }, { 152, 39 }, { 155, 39 }, { 180, 39 },
        { 132, 34 }, { 147, 34 }, { 148, 34 }, { 168, 34 }, { 149, 42 }, { 215, 42 }, { 150, 45 },
        { 151, 45 }, { 173, 45 }, { 171, 60 }, { 187, 62 }, { 166, 33 }, { 247, 47 }, { 185, 49 },
        { 178, 50 }, { 179, 51 }, { 131, 102 }, { 162, 99 }, { 181, 117 }, { 138, 83 },
        { 154, 115 }, { 159, 89 }, { 221, 89 }, { 253, 121 }, { 255, 121 }, { 208, 68 },
        { 156, 111 }, { 231, 9 }, { 234, 101 }, { 235, 101 }, { 237, 7 }, { 238, 105 },
        { 239, 105 }, { 250, 117 }, { 251, 117 }, { 160, 32 }, { 140, 79 } };
    for (auto [ansi, gsm] : single)
        t[ansi] = code(gsm);
    // Each run of neighbouring Windows-1252 codes below shares a single GSM code.
    for (int i = 192; i <= 195; ++i)
        t[i] = code(65);
    for (int i : { 200, 202, 203 })
        t[i] = code(31);
    for (int i = 204; i <= 207; ++i)
        t[i] = code(73);
    for (int i = 210; i <= 213; ++i)
        t[i] = code(79);
    for (int i = 217; i <= 219; ++i)
        t[i] = code(85);
    for (int i = 225; i <= 227; ++i)
        t[i] = code(97);
    for (int i = 243; i <= 245; ++i)
        t[i] = code(111);
    return t;
}

} // namespace

TEST(GsmAlphabet, EveryWindows1252CharacterMapsAsTheTableSays)
{
    // The map holds all 256 byte values and is walked in order.
    for (const auto &[byte, expected] : expectedAnsiTable()) {
        SCOPED_TRACE("Windows-1252 code " + std::to_string(byte));
        EXPECT_EQ(AnsiToGsm(cp1252(static_cast<unsigned char>(byte))), expected);
    }
}

TEST(GsmAlphabet, EveryDefaultAlphabetCodeSurvivesARoundTrip)
{
    for (int code = 0; code < 128; ++code) {
        // The escape code alone is not a character, so it is left out.
        if (code == GsmEscape)
            continue;
        SCOPED_TRACE("GSM code " + std::to_string(code));
        const std::string text = GsmToAnsi(std::string(1, static_cast<char>(code)));
        if (code != ' ') {
            // Since every other code must decode to something non-blank and encode back to itself,
            // no two codes can decode to the same text.
            EXPECT_NE(text, " ") << "only code 32 may decode to a blank";
        }
        EXPECT_EQ(AnsiToGsm(text), std::string(1, static_cast<char>(code)));
    }
    EXPECT_EQ(GsmToAnsi(std::string(1, ' ')), " ");
}

TEST(GsmAlphabet, GreekCapitalsAndEuroSignAreKept)
{
    const std::string greek = "ΔΦΓΛΩΠΨΣΘΞ";
    const std::string codes = { 16, 18, 19, 20, 21, 22, 23, 24, 25, 26 };
    EXPECT_EQ(AnsiToGsm(greek), codes);
    EXPECT_EQ(GsmToAnsi(codes), greek);
    EXPECT_EQ(AnsiToGsm("5€"), std::string("5\x1B\x65", 3));
    EXPECT_EQ(GsmToAnsi(std::string("5\x1B\x65", 3)), "5€");
}

TEST(GsmAlphabet, ExtensionTableDecodesAndOddEscapesGiveBlanks)
{
    const std::string ext = "\f^{}\\[~]|€";
    const std::string codes = AnsiToGsm(ext);
    // Ten extension characters, each an escape pair, give 20 bytes.
    EXPECT_EQ(codes.size(), 20u);
    EXPECT_EQ(GsmToAnsi(codes), ext);
    EXPECT_EQ(GsmToAnsi(std::string("a\x1B\x01"
                                    "b",
                  4)),
        "a b")
        << "unknown extension code";
    EXPECT_EQ(GsmToAnsi(std::string("ab\x1B", 3)), "ab ") << "escape as last septet";
    // Characters neither table nor Windows-1252 knows become blanks.
    EXPECT_EQ(AnsiToGsm("a😀b\tc"), "a b c");
}

TEST(GsmAlphabet, PackingFollowsTheOctetStream)
{
    struct Case
    {
        std::string septets;
        std::string hex;
    };
    // Seven septets fill 49 bits and need seven octets; eight fill exactly 56 bits, still seven
    // octets.
    const Case cases[] = {
        { "hellohello", "E8329BFD4697D9EC37" },
        { "abc", "61F118" },
        { "1234567", "31D98C56B3DD00" }, // seven septets, seven octets
        { "12345678", "31D98C56B3DD70" }, // eight septets, still seven octets
        { "", "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.septets);
        EXPECT_EQ(PackSeptets(c.septets), c.hex);
        EXPECT_EQ(UnpackSeptets(c.hex, static_cast<int>(c.septets.size()), 0), c.septets);
    }
    // The declared count wins over the spare bits of the last octet.
    EXPECT_EQ(UnpackSeptets("31D98C56B3DD00", 7, 0), "1234567");
    // Skipping 3 of the 10 septets leaves the last seven.
    EXPECT_EQ(UnpackSeptets("E8329BFD4697D9EC37", 10, 3), "lohello");
}

TEST(GsmAlphabet, UnpackingRefusesShortOrNonHexText)
{
    // Two octets hold only two septets, so asking for 10 throws, as does a non-hex digit; skipping
    // 5 of 2 gives an empty result, not an error.
    EXPECT_THROW(UnpackSeptets("E832", 10, 0), ConversionError);
    EXPECT_THROW(UnpackSeptets("E8G29B", 3, 0), ConversionError);
    EXPECT_EQ(UnpackSeptets("E832", 2, 5), "");
}

TEST(TextConversion, EightBitAndUtf16FormsOfUtf8Text)
{
    // A character with no Windows-1252 form becomes '?'.
    EXPECT_EQ(utf8ToWindows1252("é€Œ😀"), "\xE9\x80\x8C?");
    EXPECT_EQ(windows1252ToUtf8("\xE9\x80\x8C"), "é€Œ");
    // A code point beyond the BMP becomes a surrogate pair.
    EXPECT_EQ(utf8ToUtf16("a😀"), (std::u16string { u'a', 0xD83D, 0xDE00 }));
    EXPECT_EQ(utf16ToUtf8(std::u16string { u'a', 0xD83D, 0xDE00 }), "a😀");
    // A high surrogate not followed by a low one becomes '?'.
    EXPECT_EQ(utf16ToUtf8(std::u16string { 0xD83D, u'b' }), "?b") << "lone surrogate";
    // A byte that starts no valid UTF-8 sequence is read as its Windows-1252 character.
    EXPECT_EQ(utf8ToUtf16("\xE9t\xC3"), u"\u00E9t\u00C3");
}
