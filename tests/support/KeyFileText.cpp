/*
 * Parses key-file text line by line into section, key and value entries, and keeps the lines that
 * fit no form apart. The query methods then scan the stored entries in text order, so a repeated
 * key yields each of its values in that order and every query is linear in the number of entries.
 */
#include "KeyFileText.h"

namespace {

// Strips spaces and tabs at both ends; an all-blank line gives an empty string.
std::string trimmed(const std::string &s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

} // namespace

KeyFileText::KeyFileText(const std::string &text)
{
    std::string section;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Accepts CR LF line ends as well as LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string t = trimmed(line);
        // A comment counts only at the start of a line; a ';' or '#' after a value stays in the
        // value.
        if (t.empty() || t[0] == ';' || t[0] == '#')
            continue;
        // "[ Unit ]" names the section "Unit"; a header with nothing inside, "[]", gives an empty
        // section, so every key after it is malformed.
        if (t.front() == '[' && t.back() == ']') {
            section = trimmed(t.substr(1, t.size() - 2));
            continue;
        }
        const auto eq = t.find('=');
        // A line without '=', with '=' first, or before any header is kept as written, not
        // trimmed.
        if (eq == std::string::npos || eq == 0 || section.empty()) {
            m_malformed.push_back(line);
            continue;
        }
        // Only the first '=' splits: "A = b=c" gives key "A" and value "b=c".
        m_entries.push_back({ section, trimmed(t.substr(0, eq)), trimmed(t.substr(eq + 1)) });
    }
}

// Only sections holding at least one key appear; a header with no keys is not listed.
std::set<std::string> KeyFileText::sectionNames() const
{
    std::set<std::string> names;
    for (const Entry &e : m_entries)
        names.insert(e.section);
    return names;
}

KeyFileText::Keys KeyFileText::section(const std::string &name) const
{
    Keys keys;
    for (const Entry &e : m_entries) {
        if (e.section == name)
            keys[e.key].push_back(e.value);
    }
    return keys;
}

std::vector<std::string> KeyFileText::values(
    const std::string &section, const std::string &key) const
{
    std::vector<std::string> out;
    for (const Entry &e : m_entries) {
        if (e.section == section && e.key == key)
            out.push_back(e.value);
    }
    return out;
}

std::ostream &operator<<(std::ostream &out, const KeyFileText::Entry &e)
{
    return out << '[' << e.section << "] " << e.key << '=' << e.value;
}
