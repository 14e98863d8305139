#pragma once

#include <map>
#include <string>

// A read-only INI file: "[Section]" headers and "Key=Value" lines; section and key names
// are matched without regard to case, blanks around names and values are dropped, lines
// starting with ";" or "#" are comments. A missing file reads as empty.
class IniFile
{
public:
    explicit IniFile(const std::string &path);

    bool exists() const { return m_exists; }
    bool hasKey(const std::string &section, const std::string &key) const;
    std::string readString(
        const std::string &section, const std::string &key, const std::string &defaultValue) const;
    // The default when the key is missing or its value is not a whole number.
    long long readInteger(
        const std::string &section, const std::string &key, long long defaultValue) const;

private:
    static std::string keyOf(const std::string &section, const std::string &key);

    bool m_exists = false;
    std::map<std::string, std::string> m_values; // "section\nkey" (lower case) -> value
};
