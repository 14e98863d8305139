#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The gateway's log file: one line per entry, "[" time "]" level ">" message CR LF. The whole
// file is rewritten from the entries held in memory after every entry; an existing file is
// read back at start. Inside the level word every ">" is doubled so that the first single ">"
// ends it.
class ServiceLogFile
{
public:
    struct Entry
    {
        std::string time;
        std::string level;
        std::string message;
    };

    explicit ServiceLogFile(std::string path);

    const std::string &path() const { return m_path; }

    // Reads the entries of an existing file into memory (lines without "[" and a later "]"
    // are dropped). A missing file gives no entries.
    void load();

    // Adds an entry stamped with the current time of day and rewrites the file. Throws
    // std::system_error when the file cannot be written.
    void add(std::string_view level, std::string_view message);
    void info(std::string_view message) { add("INFO", message); }
    void error(std::string_view message) { add("ERROR", message); }
    void debug(std::string_view message) { add("DEBUG", message); }
    void service(std::string_view message) { add("SERVICE", message); }
    // The form used for the copy and delete statements of a sent message: the bracket holds
    // the date and time, the level word is the time of day.
    void addDated(std::string_view message);
    void addEntry(Entry entry);

    std::size_t count() const { return m_count; }
    // Removes every entry and writes an empty file.
    void clear();

    static std::string formatLine(const Entry &entry);
    static std::optional<Entry> parseLine(std::string_view line);
    // Current local time as "hh:mm:ss" and date as "dd/mm/yyyy".
    static std::string timeOfDay();
    static std::string shortDate();

private:
    void save();

    std::string m_path;
    std::string m_content; // the entries, formatted as the file holds them
    std::size_t m_count = 0;
};
