/*
 * Loads an INI file once into a map whose key is the lowercased section and key joined by a
 * newline, so every lookup ignores case; the readers return the stored text or the caller's
 * default.
 */
#include "client_data/IniFile.h"

#include <cctype>
#include <charconv>
#include <fstream>

namespace {

std::string trim(const std::string &s)
{
    auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string lower(std::string s)
{
    for (char &c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

IniFile::IniFile(const std::string &path)
{
    std::ifstream in(path);
    // An unreadable file leaves the map empty and m_exists false, so every read returns its
    // default.
    if (!in)
        return;
    m_exists = true;
    std::string line, section;
    bool first = true;
    while (std::getline(in, line)) {
        // Strips a UTF-8 byte order mark, only from the first line.
        if (first && line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3);
        first = false;
        std::string t = trim(line);
        if (t.empty() || t[0] == ';' || t[0] == '#')
            continue;
        if (t[0] == '[') {
            auto close = t.find(']');
            // "[Main]x" yields "Main"; with no ']', as in "[Main", the rest of the line becomes
            // the name.
            section = trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            continue;
        }
        // Lines without '=' are skipped; keys before any header fall under the empty section.
        auto eq = t.find('=');
        if (eq == std::string::npos)
            continue;
        std::string key = trim(t.substr(0, eq));
        std::string value = trim(t.substr(eq + 1));
        // A value in matching quotes keeps its inner blanks.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
            && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // The first occurrence of a key wins, as the system's INI reader does.
        m_values.emplace(keyOf(section, key), value);
    }
}

std::string IniFile::keyOf(const std::string &section, const std::string &key)
{
    // getline never leaves a newline inside a line, so section "a" with key "b" ("a\nb") cannot
    // collide with another pair.
    return lower(section) + '\n' + lower(key);
}

bool IniFile::hasKey(const std::string &section, const std::string &key) const
{
    return m_values.count(keyOf(section, key)) != 0;
}

std::string IniFile::readString(
    const std::string &section, const std::string &key, const std::string &defaultValue) const
{
    auto it = m_values.find(keyOf(section, key));
    return it == m_values.end() ? defaultValue : it->second;
}

long long IniFile::readInteger(
    const std::string &section, const std::string &key, long long defaultValue) const
{
    auto it = m_values.find(keyOf(section, key));
    if (it == m_values.end())
        return defaultValue;
    const std::string &v = it->second;
    long long out = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // The whole value must parse: "12x", "+5" or an out-of-range number returns the default.
    if (v.empty() || ec != std::errc() || p != v.data() + v.size())
        return defaultValue;
    return out;
}
