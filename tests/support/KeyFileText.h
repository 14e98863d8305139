#pragma once

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// The keys and values of a key file's text (a systemd unit, a settings file), as the programs
// that read it see them. Blank lines and comments are layout and are left out, so a test can
// compare what a reader acts on without pinning how the text is laid out; a key given twice
// keeps both values, so a duplicate or conflicting key still shows.
class KeyFileText
{
public:
    struct Entry
    {
        std::string section;
        std::string key;
        std::string value;
        bool operator==(const Entry &o) const
        {
            return section == o.section && key == o.key && value == o.value;
        }
    };
    // Every value given for each key of one section, in the order of the text.
    using Keys = std::map<std::string, std::vector<std::string>>;

    explicit KeyFileText(const std::string &text);

    // Every key line in the order of the text, with the section it stands in.
    const std::vector<Entry> &entries() const { return m_entries; }
    std::set<std::string> sectionNames() const;
    Keys section(const std::string &name) const;
    std::vector<std::string> values(const std::string &section, const std::string &key) const;
    // Lines that are neither a section header, a key, a comment nor blank.
    const std::vector<std::string> &malformed() const { return m_malformed; }

private:
    std::vector<Entry> m_entries;
    std::vector<std::string> m_malformed;
};

// Lets a failed comparison show the entries.
std::ostream &operator<<(std::ostream &out, const KeyFileText::Entry &e);
