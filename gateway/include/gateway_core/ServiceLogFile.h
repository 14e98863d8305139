#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The gateway's log file: one line per entry, "[" time "]" level ">" message CR LF. Each entry
// is appended to the file; a full file is moved aside (ServiceLogFile.log.1 ... .5, the oldest
// dropped) and a new empty one begun. Inside the level word every ">" is doubled so that the
// first single ">" ends it.
//
// Writing never raises: a log that cannot be written (disk full, permissions) must not stop a
// send. The first failure is reported through the write error handler (stderr, which systemd
// keeps in the journal), and again only after the log has been written once more.
class ServiceLogFile
{
public:
    struct Entry
    {
        std::string time;
        std::string level;
        std::string message;
    };

    // How many moved-aside files are kept.
    static constexpr int KeptFiles = 5;

    explicit ServiceLogFile(std::string path);

    const std::string &path() const { return m_path; }

    // Counts the entries of an existing file (lines without "[" and a later "]" do not count).
    // A missing file gives none.
    void load();

    // Appends an entry stamped with the current time of day.
    void add(std::string_view level, std::string_view message);
    void info(std::string_view message) { add("INFO", message); }
    void error(std::string_view message) { add("ERROR", message); }
    void debug(std::string_view message) { add("DEBUG", message); }
    void service(std::string_view message) { add("SERVICE", message); }
    // The form used for the copy and delete statements of a sent message: the bracket holds
    // the date and time, the level word is the time of day.
    void addDated(std::string_view message);
    void addEntry(const Entry &entry);

    // Entries in the current file.
    std::size_t count() const { return m_count; }
    // Moves the current file aside as <path>.1 (older ones shift up to .5) and begins an empty
    // one. Where the file cannot be moved, it is emptied instead.
    void rotate();
    // True while the last write failed.
    bool failing() const { return m_failing; }

    // Receives the reason of a write failure; stderr unless replaced.
    std::function<void(const std::string &)> onWriteError;

    static std::string formatLine(const Entry &entry);
    // A reason that may span lines (an exception's text) as one line: each run of line breaks
    // becomes a single blank.
    static std::string oneLine(std::string_view text);
    static std::optional<Entry> parseLine(std::string_view line);
    // Current local time as "hh:mm:ss" and date as "dd/mm/yyyy".
    static std::string timeOfDay();
    static std::string shortDate();

private:
    bool append(const std::string &line);
    void writeFailed(const std::string &what, int err);

    std::string m_path;
    std::size_t m_count = 0;
    bool m_failing = false;
};
