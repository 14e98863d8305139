#include "gateway_core/SendJournal.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

SendJournal::SendJournal(std::string path)
    : m_path(std::move(path))
{ }

SendJournal::~SendJournal()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::uint64_t SendJournal::hashText(const std::string &text)
{
    // FNV-1a: enough to tell one text from another in a log line.
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

bool SendJournal::applyLine(
    const std::string &line, std::map<std::string, Entry> &entries, std::vector<std::string> &order)
{
    std::istringstream in(line);
    std::string kind, id;
    // A line must start with a one-letter kind and an id; anything else is rejected and leaves the
    // entries unchanged.
    if (!(in >> kind >> id) || kind.size() != 1)
        return false;
    if (kind == "I") {
        Entry e;
        e.id = id;
        if (!(in >> std::hex >> e.textHash))
            return false;
        in >> std::ws;
        std::getline(in, e.number);
        if (!entries.count(id))
            order.push_back(id);
        entries[id] = e;
        return true;
    }
    const auto it = entries.find(id);
    // S, F and D lines for an id with no open entry are rejected.
    if (it == entries.end())
        return false;
    if (kind == "D") {
        entries.erase(it);
        order.erase(std::remove(order.begin(), order.end(), id), order.end());
        return true;
    }
    int value = 0;
    if (!(in >> value))
        return false;
    if (kind == "S")
        it->second.outcome = Entry::Outcome::Sent;
    else if (kind == "F")
        it->second.outcome = Entry::Outcome::Failed;
    else
        return false;
    it->second.value = value;
    return true;
}

bool SendJournal::open()
{
    m_entries.clear();
    m_order.clear();
    {
        std::ifstream in(m_path, std::ios::binary);
        std::string line;
        // A last line cut by a kill has no line end: it is not taken.
        while (std::getline(in, line) && !in.eof())
            applyLine(line, m_entries, m_order);
    }
    m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    // fchmod sets 0600 again on a file that already existed, since the mode given to open only
    // applies when the file is created.
    if (m_fd < 0 || ::fchmod(m_fd, 0600) != 0) {
        m_error = "cannot open " + m_path + ": " + std::strerror(errno);
        return false;
    }
    // Rewritten with the open entries only, so that it does not grow from run to run.
    std::string kept;
    for (const std::string &id : m_order) {
        const Entry &e = m_entries.at(id);
        std::ostringstream l;
        l << "I " << e.id << ' ' << std::hex << e.textHash << ' ' << e.number << '\n';
        if (e.outcome != Entry::Outcome::None)
            l << (e.outcome == Entry::Outcome::Sent ? "S " : "F ") << e.id << ' ' << std::dec
              << e.value << '\n';
        kept += l.str();
    }
    // With O_APPEND, the writes after the truncation start again at offset zero.
    if (::ftruncate(m_fd, 0) != 0) {
        m_error = "cannot empty " + m_path + ": " + std::strerror(errno);
        return false;
    }
    return kept.empty() || write(kept);
}

std::vector<SendJournal::Entry> SendJournal::openEntries() const
{
    std::vector<Entry> out;
    for (const std::string &id : m_order)
        out.push_back(m_entries.at(id));
    return out;
}

bool SendJournal::intent(const std::string &id, const std::string &number, const std::string &text)
{
    // Line breaks in the number become spaces so the record stays on one line; on replay, getline
    // reads the rest of the line as the number.
    std::string flat = number;
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    std::replace(flat.begin(), flat.end(), '\r', ' ');
    std::ostringstream l;
    l << "I " << id << ' ' << std::hex << hashText(text) << ' ' << flat << '\n';
    // The trailing '\n' is cut off because applyLine expects a line as getline returns it. The
    // entry is updated in memory before the write, whatever the write's result.
    applyLine(l.str().substr(0, l.str().size() - 1), m_entries, m_order);
    return write(l.str());
}

bool SendJournal::sent(const std::string &id, int reference)
{
    const std::string l = "S " + id + " " + std::to_string(reference);
    applyLine(l, m_entries, m_order);
    return write(l + "\n");
}

bool SendJournal::failed(const std::string &id, int state)
{
    const std::string l = "F " + id + " " + std::to_string(state);
    applyLine(l, m_entries, m_order);
    return write(l + "\n");
}

bool SendJournal::done(const std::string &id)
{
    // done on an unknown id writes nothing and reports success.
    if (!m_entries.count(id))
        return true;
    const std::string l = "D " + id;
    applyLine(l, m_entries, m_order);
    if (m_entries.empty() && m_fd >= 0) {
        // Nothing open: an empty file says the same in fewer bytes.
        if (::ftruncate(m_fd, 0) == 0 && ::fdatasync(m_fd) == 0)
            return true;
    }
    // Reached when entries remain, or when the truncation or sync failed; the D line is then
    // appended.
    return write(l + "\n");
}

bool SendJournal::write(const std::string &line)
{
    if (m_fd < 0) {
        m_error = "not open: " + m_path;
        return false;
    }
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(m_fd, line.data() + done, line.size() - done);
        // A write interrupted by a signal is retried, and a zero-byte write is reported as ENOSPC.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_error = "cannot write " + m_path + ": " + std::strerror(n < 0 ? errno : ENOSPC);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fdatasync(m_fd) != 0) {
        m_error = "cannot flush " + m_path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}
