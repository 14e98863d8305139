#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gateway_settings {

// A Windows-style INI file held in memory as its lines. Section and key names match without
// regard to case (ASCII); values read back without their leading and trailing blanks and cut
// to MaxValueLength characters. A write changes only the line of its key (or appends the key,
// or its section, when missing); every other line, comments and unknown keys included, stays
// byte for byte. flush() puts the result on disk in one step: a temporary file beside the
// target, then a rename, so the file is never seen half written.
class IniFile
{
public:
    static constexpr std::size_t MaxValueLength = 2047;

    // Reads the file when it exists; a missing file gives an empty one. Throws
    // std::runtime_error "Unable to read <path>" when the file exists but cannot be read.
    explicit IniFile(std::string path);

    const std::string &path() const { return m_path; }
    bool existed() const { return m_existed; }
    bool modified() const { return m_modified; }

    std::string readString(
        std::string_view section, std::string_view key, std::string_view defaultValue) const;
    // Decimal, "$" hexadecimal or "0x" hexadecimal; anything else gives the default.
    int readInteger(std::string_view section, std::string_view key, int defaultValue) const;
    // Read as an integer: 0 is false, any other number true.
    bool readBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // Line breaks inside a value are dropped: they would start new lines of the file.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int value);
    // Written "1" or "0".
    void writeBool(std::string_view section, std::string_view key, bool value);

    // Writes the file when something changed. A file created here gets mode 0600 (it holds
    // the database password); an existing file keeps its mode and owner, and a symbolic link
    // keeps pointing at it. Throws std::runtime_error "Unable to write to <path>".
    void flush();

    // The whole text as it would be written.
    std::string text() const;

    // Decimal, "$"-hex or "0x"-hex 32-bit integer with an optional sign; nothing otherwise.
    static std::optional<int> parseInteger(std::string_view text);

private:
    struct Line
    {
        std::string text; // without its line ending
        std::string eol; // "\n", "\r\n" or empty for a last line without one
    };
    struct Found
    {
        std::size_t section = npos; // index of the section's header line
        std::size_t key = npos; // index of the key's line
        std::size_t lastKey = npos; // last key line of the section (or its header)
    };
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    Found find(std::string_view section, std::string_view key) const;
    std::string defaultEol() const;

    std::string m_path;
    std::vector<Line> m_lines;
    bool m_existed = false;
    bool m_modified = false;
};

} // namespace gateway_settings
