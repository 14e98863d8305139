/*
 * Holds the log in memory as the exact text the file should contain, with an entry count, and
 * rewrites the file from that text after each addEntry or clear. load rebuilds the text by parsing
 * each line of an existing file and formatting it again, so rejected lines vanish at the next save
 * and every kept line ends in CR LF.
 */
#include "ServiceLogFile.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

std::tm localNow()
{
    std::time_t t = std::time(nullptr);
    std::tm tm {};
    localtime_r(&t, &tm);
    return tm;
}

std::string formatTm(const char *format, const std::tm &tm)
{
    char buf[64];
    // strftime returns 0 when the text and its terminator do not fit in 64 bytes, which gives an
    // empty string; the longest format used, "dd/mm/yyyy hh:mm:ss", needs 20.
    std::size_t n = std::strftime(buf, sizeof buf, format, &tm);
    return std::string(buf, n);
}

} // namespace

ServiceLogFile::ServiceLogFile(std::string path)
    : m_path(std::move(path))
{ }

std::string ServiceLogFile::timeOfDay()
{
    return formatTm("%H:%M:%S", localNow());
}

std::string ServiceLogFile::shortDate()
{
    return formatTm("%d/%m/%Y", localNow());
}

std::string ServiceLogFile::formatLine(const Entry &entry)
{
    std::string line;
    line.reserve(entry.time.size() + entry.level.size() + entry.message.size() + 6);
    line += '[';
    line += entry.time;
    line += ']';
    // Level "a>b" with message "m" at 12:00:00 gives "[12:00:00]a>>b>m" followed by CR LF.
    for (char c : entry.level) {
        if (c == '>')
            line += '>';
        line += c;
    }
    line += '>';
    line += entry.message;
    line += "\r\n";
    return line;
}

std::optional<ServiceLogFile::Entry> ServiceLogFile::parseLine(std::string_view line)
{
    // getline has already removed the LF; the CR that formatLine writes is stripped here.
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    const std::size_t open = line.find('[');
    if (open == std::string_view::npos)
        return std::nullopt;
    const std::size_t close = line.find(']', open + 1);
    if (close == std::string_view::npos)
        return std::nullopt;
    Entry e;
    e.time = std::string(line.substr(open + 1, close - open - 1));
    std::size_t i = close + 1;
    while (i < line.size()) {
        // Reading "a>>b>m" after the bracket yields level "a>b" and message "m"; everything after
        // the first lone '>' is the message verbatim, further '>' included.
        if (line[i] == '>') {
            if (i + 1 < line.size() && line[i + 1] == '>') {
                e.level += '>';
                i += 2;
                continue;
            }
            e.message = std::string(line.substr(i + 1));
            return e;
        }
        e.level += line[i++];
    }
    return e; // no separator: the whole rest is the level word
}

void ServiceLogFile::load()
{
    // Reset first so that a second load does not double the entries.
    m_content.clear();
    m_count = 0;
    std::ifstream in(m_path, std::ios::binary);
    if (!in)
        return;
    std::string line;
    while (std::getline(in, line)) {
        if (std::optional<Entry> e = parseLine(line)) {
            m_content += formatLine(*e);
            ++m_count;
        }
    }
}

void ServiceLogFile::add(std::string_view level, std::string_view message)
{
    addEntry(Entry { timeOfDay(), std::string(level), std::string(message) });
}

void ServiceLogFile::addDated(std::string_view message)
{
    // One clock reading feeds both stamps, so the date-time and the time of day agree even across
    // a second boundary.
    const std::tm tm = localNow();
    addEntry(Entry {
        formatTm("%d/%m/%Y %H:%M:%S", tm), formatTm("%H:%M:%S", tm), std::string(message) });
}

void ServiceLogFile::addEntry(Entry entry)
{
    m_content += formatLine(entry);
    ++m_count;
    // When save throws, the entry is already in m_content and counted, so the next successful save
    // writes it.
    save();
}

void ServiceLogFile::clear()
{
    m_content.clear();
    m_count = 0;
    save();
}

void ServiceLogFile::save()
{
    // The whole content is written over the file from its start and the file is then cut to
    // that length: the same bytes as a fresh rewrite, but a reader following the file (tail -f)
    // sees it grow instead of being truncated on every entry.
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0640);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "cannot write " + m_path);
    std::size_t done = 0;
    while (done < m_content.size()) {
        const ssize_t n = ::pwrite(
            fd, m_content.data() + done, m_content.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            throw std::system_error(err, std::generic_category(), "cannot write " + m_path);
        }
        done += static_cast<std::size_t>(n);
    }
    // Cuts the bytes left past the new content, as after clear or after a load that dropped lines.
    if (::ftruncate(fd, static_cast<off_t>(m_content.size())) != 0) {
        const int err = errno;
        ::close(fd);
        throw std::system_error(err, std::generic_category(), "cannot write " + m_path);
    }
    ::close(fd);
}
