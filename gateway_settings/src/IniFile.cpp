/*
 * Loads the file into a vector of lines, each keeping its own ending, so that text() rebuilds the
 * file byte for byte. Reads and writes go through find(), which runs every line through
 * parseLine() to locate the first section of a name and a key inside it. Reads parse the key's
 * line again; writes edit that line in place or insert new lines, and set m_modified. flush() then
 * writes text() to a temporary file in the target's directory and renames it over the target.
 */
#include "gateway_settings/IniFile.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace gateway_settings {

namespace {

bool isBlank(char c)
{
    // '\n' is not here because stored lines never contain it; a '\r' left inside a line counts as
    // a blank.
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char lower(char c)
{
    // ASCII only: bytes of UTF-8 sequences pass unchanged, so accented names match only with the
    // same case.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// At most 'max' UTF-8 characters, never cutting inside one.
std::string_view cutCharacters(std::string_view s, std::size_t max)
{
    // Counts only bytes that are not UTF-8 continuation bytes (10xxxxxx) and cuts before the lead
    // byte of character max+1. With max 2, "aéb" (a, C3, A9, b) cuts at index 3 and gives "aé".
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) != 0x80) {
            if (count == max)
                return s.substr(0, i);
            ++count;
        }
    }
    return s;
}

// What a line is, once its leading blanks (and a byte order mark on the first line) are gone.
enum class Kind { Other, Section, Key };

struct Parsed
{
    Kind kind = Kind::Other;
    std::string_view name; // section or key name, trimmed
    std::string_view value; // trimmed, not cut
    std::size_t valueStart = 0; // offset of the first character after "=" and its blanks
};

Parsed parseLine(std::string_view text, bool first)
{
    Parsed p;
    std::string_view s = text;
    if (first && s.substr(0, 3) == "\xEF\xBB\xBF")
        s.remove_prefix(3);
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    // Empty lines and lines starting with ';' or '#' are comments: they never match a section or
    // key.
    if (s.empty() || s.front() == ';' || s.front() == '#')
        return p;
    if (s.front() == '[') {
        const std::size_t close = s.find(']');
        p.kind = Kind::Section;
        // The name runs to the first ']', or to the end of the line when there is none: "[ DBCONN
        // ]" gives "DBCONN".
        p.name = trim(
            s.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        return p;
    }
    const std::size_t eq = s.find('=');
    if (eq == std::string_view::npos)
        return p;
    p.kind = Kind::Key;
    p.name = trim(s.substr(0, eq));
    // An offset into the stored text, not into s, which may have lost a byte order mark and
    // leading blanks. For "  Port = 3306", '=' is at 5 in s, so start is 2+5+1=8; the skipped
    // blank makes valueStart 9.
    std::size_t start = static_cast<std::size_t>(s.data() - text.data()) + eq + 1;
    while (start < text.size() && isBlank(text[start]) && text[start] != '\r')
        ++start;
    p.valueStart = start;
    p.value = trim(text.substr(start));
    return p;
}

[[noreturn]] void writeFailed(const std::string &path)
{
    throw std::runtime_error("Unable to write to " + path);
}

// The file a path finally names, following symbolic links, so that a link to the settings
// file stays a link after the file is replaced.
std::string resolveLinks(const std::string &path)
{
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        char buf[PATH_MAX];
        const ssize_t n = readlink(current.c_str(), buf, sizeof buf);
        // A target that fills the buffer may be cut short, so the path reached so far is used.
        if (n < 0 || static_cast<std::size_t>(n) >= sizeof buf)
            return current;
        std::string target(buf, static_cast<std::size_t>(n));
        if (target.empty())
            return current;
        if (target.front() != '/') {
            const std::size_t slash = current.rfind('/');
            if (slash != std::string::npos)
                target = current.substr(0, slash + 1) + target;
        }
        current = target;
    }
    return current;
}

bool writeAll(int fd, const std::string &data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        // write() may take only part of the data; EINTR retries and any other error fails.
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

IniFile::IniFile(std::string path)
    : m_path(std::move(path))
{
    FILE *f = std::fopen(m_path.c_str(), "rb");
    if (!f) {
        // Only a missing file gives an empty one, with existed() false; any other open error
        // throws.
        if (errno == ENOENT)
            return;
        throw std::runtime_error("Unable to read " + m_path);
    }
    std::string content;
    char buf[8192];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        content.append(buf, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
        throw std::runtime_error("Unable to read " + m_path);
    m_existed = true;

    // "a\r\nb" gives ("a", "\r\n") and ("b", ""); content ending in "\n" gives no empty last line.
    std::size_t pos = 0;
    while (pos < content.size()) {
        const std::size_t nl = content.find('\n', pos);
        Line line;
        if (nl == std::string::npos) {
            line.text = content.substr(pos);
            pos = content.size();
        } else {
            std::size_t end = nl;
            // The end > pos check keeps an empty "\n" line from looking back at the previous
            // line's last byte.
            if (end > pos && content[end - 1] == '\r') {
                --end;
                line.eol = "\r\n";
            } else {
                line.eol = "\n";
            }
            line.text = content.substr(pos, end - pos);
            pos = nl + 1;
        }
        m_lines.push_back(std::move(line));
    }
}

IniFile::Found IniFile::find(std::string_view section, std::string_view key) const
{
    Found found;
    bool inSection = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Parsed p = parseLine(m_lines[i].text, i == 0);
        if (p.kind == Kind::Section) {
            // A later section with the same name is never searched, and keys above every header
            // never match.
            if (inSection)
                break; // only the first section of that name counts
            if (sameName(p.name, section)) {
                inSection = true;
                found.section = i;
                found.lastKey = i;
            }
        } else if (inSection && p.kind == Kind::Key) {
            // Only key lines move lastKey, so an inserted key goes after the last key, before
            // trailing comments and blank lines.
            found.lastKey = i;
            // The first of duplicate keys is the one read and written.
            if (found.key == npos && sameName(p.name, key))
                found.key = i;
        }
    }
    return found;
}

std::string IniFile::readString(
    std::string_view section, std::string_view key, std::string_view defaultValue) const
{
    const Found f = find(section, key);
    if (f.key == npos)
        return std::string(defaultValue);
    const Parsed p = parseLine(m_lines[f.key].text, f.key == 0);
    return std::string(cutCharacters(p.value, MaxValueLength));
}

int IniFile::readInteger(std::string_view section, std::string_view key, int defaultValue) const
{
    const Found f = find(section, key);
    if (f.key == npos)
        return defaultValue;
    const Parsed p = parseLine(m_lines[f.key].text, f.key == 0);
    // A present but malformed value such as "abc" gives the default, as a missing key does.
    return parseInteger(cutCharacters(p.value, MaxValueLength)).value_or(defaultValue);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

std::optional<int> IniFile::parseInteger(std::string_view text)
{
    std::string_view s = text;
    bool negative = false;
    // The sign comes before the prefix: "-$10" is -16.
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (!s.empty() && s.front() == '$') {
        base = 16;
        s.remove_prefix(1);
    } else if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    // A bare "$", "0x" or sign has no digits and fails.
    if (s.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : s) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && lower(c) >= 'a' && lower(c) <= 'f')
            digit = lower(c) - 'a' + 10;
        else
            return std::nullopt;
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        // Checked at each digit, so value never overflows its 64 bits.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    if (base == 10) {
        // Decimal accepts -2147483648 through 2147483647 and nothing beyond.
        if (value > (negative ? 0x80000000ull : 0x7FFFFFFFull))
            return std::nullopt;
        return static_cast<int>(
            negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value));
    }
    // Hexadecimal covers the 32 bits, so "$FFFFFFFF" is -1.
    auto bits = static_cast<std::uint32_t>(value);
    if (negative)
        bits = ~bits + 1u;
    return static_cast<int>(static_cast<std::int32_t>(bits));
}

std::string IniFile::defaultEol() const
{
    // New lines copy the first line ending the file uses, so a CRLF file stays CRLF.
    for (const Line &l : m_lines) {
        if (!l.eol.empty())
            return l.eol;
    }
    return "\n";
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view rawValue)
{
    std::string value;
    value.reserve(rawValue.size());
    for (char c : rawValue) {
        if (c != '\n' && c != '\r')
            value += c;
    }
    // Blanks around the value cannot survive a read, so they are not written.
    value = std::string(trim(value));

    const Found f = find(section, key);
    if (f.key != npos) {
        Line &line = m_lines[f.key];
        const Parsed p = parseLine(line.text, f.key == 0);
        // Compared with what a read gives, so writing a value back unchanged leaves the line and
        // m_modified as they were.
        if (cutCharacters(p.value, MaxValueLength) == value)
            return; // reads back the same: leave the line as it stands
        // Keeps the key, its spacing, "=" and the blanks after it: "Port = 3306" written with 3307
        // becomes "Port = 3307".
        std::string head = line.text.substr(0, p.valueStart);
        if (value.empty())
            head = head.substr(0, head.find_last_not_of(" \t") + 1);
        line.text = head + value;
        m_modified = true;
        return;
    }

    const std::string eol = defaultEol();
    Line keyLine { std::string(key) + "=" + value, eol };
    if (f.section != npos) {
        // A line without an ending would merge with the inserted line, so it gets one first.
        if (m_lines[f.lastKey].eol.empty())
            m_lines[f.lastKey].eol = eol;
        // lastKey is the header itself when the section has no keys, so the key then follows the
        // header.
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(f.lastKey + 1), keyLine);
    } else {
        if (!m_lines.empty()) {
            if (m_lines.back().eol.empty())
                m_lines.back().eol = eol;
            // A new section is set apart from a non-blank last line by one empty line.
            if (!trim(m_lines.back().text).empty())
                m_lines.push_back(Line { std::string(), eol });
        }
        m_lines.push_back(Line { "[" + std::string(section) + "]", eol });
        m_lines.push_back(keyLine);
    }
    m_modified = true;
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int value)
{
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value)
{
    writeString(section, key, value ? "1" : "0");
}

std::string IniFile::text() const
{
    std::string out;
    for (const Line &l : m_lines) {
        out += l.text;
        out += l.eol;
    }
    return out;
}

void IniFile::flush()
{
    // A file that did not exist is written even without changes, which creates it.
    if (!m_modified && m_existed)
        return;

    // Renaming over the resolved target replaces the file a link points to, not the link.
    const std::string target = resolveLinks(m_path);
    struct stat st
    {
    };
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
        writeFailed(m_path);
    // The rename below would replace a write-protected file as well; refuse as a write would.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        writeFailed(m_path);

    const std::size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // The temporary file sits in the target's directory, so the rename stays on one filesystem.
    std::string tmp = (slash == std::string::npos ? std::string() : dir) + "." + base + ".XXXXXX";

    const int fd = ::mkstemp(tmp.data()); // created with mode 0600
    if (fd < 0)
        writeFailed(m_path);
    bool ok = true;
    if (exists) {
        // Copies the permission bits; failing here abandons the write.
        ok = ::fchmod(fd, st.st_mode & 07777) == 0;
        if (ok && (st.st_uid != ::geteuid() || st.st_gid != ::getegid())) {
            // Keep the owner when allowed to; a plain user cannot, and then owns the new file.
            (void)!::fchown(fd, st.st_uid, st.st_gid);
        }
    }
    // fsync before the rename makes the data durable before the name points to it.
    ok = ok && writeAll(fd, text()) && ::fsync(fd) == 0;
    // close() runs even after a failure, and its own failure fails the write.
    ok = (::close(fd) == 0) && ok;
    if (ok)
        ok = ::rename(tmp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        writeFailed(m_path);
    }
    // Syncing the directory makes the rename durable; failures here are ignored because the file
    // is already in place.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    m_existed = true;
    m_modified = false;
}

} // namespace gateway_settings
