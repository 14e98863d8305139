/*
 * Writes log entries to a file, one line per entry in the form "[time]level>message" followed by
 * CR LF. The file is opened again for each append. A '>' inside the level is doubled, so parseLine
 * takes the first single '>' as the separator, and oneLine turns a message into a single line.
 * m_count tracks how many parsable lines the file holds: load sets it, each appended entry raises
 * it and rotate clears it after shifting the numbered older files. A write failure is reported
 * once, and again only after a write has succeeded.
 */
#include "gateway_core/ServiceLogFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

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
    for (char c : entry.level) {
        // For example, the level "a>b" is written as "a>>b" followed by the separator '>'.
        if (c == '>')
            line += '>';
        line += c;
    }
    line += '>';
    line += entry.message;
    line += "\r\n";
    return line;
}

std::string ServiceLogFile::oneLine(std::string_view text)
{
    std::string out;
    bool inBreak = false;
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            inBreak = true;
            continue;
        }
        // A run of line breaks becomes one space, added only between text and when no space
        // precedes it. For example, "a\r\n\nb" becomes "a b", and breaks at the start or end are
        // dropped.
        if (inBreak && !out.empty() && out.back() != ' ')
            out += ' ';
        inBreak = false;
        out += c;
    }
    return out;
}

std::optional<ServiceLogFile::Entry> ServiceLogFile::parseLine(std::string_view line)
{
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // Any text before the first '[' is ignored.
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
        if (line[i] == '>') {
            // For example, "[t]x>>y>msg" gives the level "x>y" and the message "msg".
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
    m_count = 0;
    // Only a plain file is read back: a device in its place (/dev/full) never ends.
    std::error_code ec;
    if (!fs::is_regular_file(m_path, ec))
        return;
    std::ifstream in(m_path, std::ios::binary);
    if (!in)
        return;
    std::string line;
    while (std::getline(in, line)) {
        if (parseLine(line))
            ++m_count;
    }
}

void ServiceLogFile::add(std::string_view level, std::string_view message)
{
    addEntry(Entry { timeOfDay(), std::string(level), std::string(message) });
}

void ServiceLogFile::addDated(std::string_view message)
{
    const std::tm tm = localNow();
    // In a dated entry, the time field holds the date and the time, and the level word holds the
    // time of day.
    addEntry(Entry {
        formatTm("%d/%m/%Y %H:%M:%S", tm), formatTm("%H:%M:%S", tm), std::string(message) });
}

void ServiceLogFile::addEntry(const Entry &entry)
{
    if (append(formatLine(entry)))
        ++m_count;
}

bool ServiceLogFile::append(const std::string &line)
{
    // Appending costs one line per entry whatever the size of the file, and a reader following
    // it (tail -f) sees it grow.
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0640);
    if (fd < 0) {
        writeFailed("cannot open", errno);
        return false;
    }
    struct stat st
    {
    };
    // The size before writing lets a partly written line be cut back to where the file ended.
    const bool sized = ::fstat(fd, &st) == 0;
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int err = n < 0 ? errno : ENOSPC;
            // A half-written line would glue itself to the next entry.
            const bool cut = sized && done > 0 && ::ftruncate(fd, st.st_size) == 0;
            static_cast<void>(cut);
            ::close(fd);
            writeFailed("cannot write", err);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // A successful write lets the next failure be reported again.
    m_failing = false;
    return true;
}

void ServiceLogFile::writeFailed(const std::string &what, int err)
{
    // Only the first failure in a row is reported, so a full disk does not flood the output.
    if (m_failing)
        return;
    m_failing = true;
    const std::string reason = what + " " + m_path + ": " + std::strerror(err)
        + "; the gateway goes on without its log until it can be written again";
    if (onWriteError)
        onWriteError(reason);
    else
        std::cerr << "QuorvelGateway: " << reason << std::endl;
}

void ServiceLogFile::rotate()
{
    auto aside = [&](int n) { return m_path + "." + std::to_string(n); };
    std::error_code ec;
    // The oldest file is removed first, so each rename below has a free target. With KeptFiles 3,
    // ".3" is removed, ".2" becomes ".3", ".1" becomes ".2", and the live file becomes ".1".
    fs::remove(aside(KeptFiles), ec);
    for (int n = KeptFiles - 1; n >= 1; --n) {
        if (fs::exists(aside(n), ec))
            fs::rename(aside(n), aside(n + 1), ec);
    }
    fs::rename(m_path, aside(1), ec);
    // Where the file cannot be moved (a folder without write rights), it is emptied: it must
    // not grow without end.
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0640);
    if (fd < 0)
        writeFailed("cannot begin", errno);
    else
        ::close(fd);
    // The count is cleared even when the file was only emptied or could not be created again.
    m_count = 0;
}
