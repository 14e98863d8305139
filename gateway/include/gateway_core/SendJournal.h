#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A send's fate kept on disk until the database holds it, so that a kill or a database away
// at stop never makes the next start send a message whose answer the modem already gave.
// Before a send: an intent (row id, number, a hash of the text); after the modem's answer:
// the outcome; once the database took the outcome: the entry is dropped. Each line is
// flushed to the disk (fdatasync) before the gateway goes on.
//
// The file (<home>/SendJournal.txt, mode 0600) holds one line per event:
//   I <id> <text hash> <number>      intent (the number runs to the end of the line)
//   S <id> <reference>               sent, with the modem's reference
//   F <id> <state>                   failed; the state the row is to take (0: unchanged)
//   D <id>                           the database has it
// and is emptied whenever no entry is open.
class SendJournal
{
public:
    struct Entry
    {
        std::string id;
        std::string number;
        std::uint64_t textHash = 0;
        enum class Outcome { None, Sent, Failed } outcome = Outcome::None;
        int value = 0; // the reference when sent, the state to take when failed
    };

    explicit SendJournal(std::string path);
    ~SendJournal();
    SendJournal(const SendJournal &) = delete;
    SendJournal &operator=(const SendJournal &) = delete;

    // Reads what an earlier run left open; false with error() when the file cannot be used.
    bool open();
    const std::string &error() const { return m_error; }
    const std::string &path() const { return m_path; }

    // The entries left open, oldest first.
    std::vector<Entry> openEntries() const;

    // Each returns false (with error()) when the line did not reach the disk.
    bool intent(const std::string &id, const std::string &number, const std::string &text);
    bool sent(const std::string &id, int reference);
    bool failed(const std::string &id, int state);
    bool done(const std::string &id);

    static std::uint64_t hashText(const std::string &text);
    // One line of the file read back; nothing for a line that is not whole.
    static bool applyLine(const std::string &line, std::map<std::string, Entry> &entries,
        std::vector<std::string> &order);

private:
    bool write(const std::string &line);

    std::string m_path;
    std::string m_error;
    int m_fd = -1;
    std::map<std::string, Entry> m_entries;
    std::vector<std::string> m_order;
};
