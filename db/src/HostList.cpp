/*
 * Parses a comma-separated list of hosts, each with an optional port, into Host entries, and
 * formats one entry back as text. Empty entries are skipped. An entry whose port is missing or
 * invalid keeps the default port and, outside brackets, keeps its whole text as the name. IPv6
 * addresses are accepted in brackets with an optional port, or bare when they contain more than
 * one colon. describe() puts brackets back around any name that contains a colon.
 */
#include "db/HostList.h"

#include <charconv>

namespace db {

namespace {

// Strips only spaces and tabs from both ends, so an entry of nothing but blanks becomes empty.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The port after the last colon, when all of it is a number that fits.
bool splitPort(std::string_view entry, std::string_view &name, unsigned &port)
{
    const std::size_t colon = entry.rfind(':');
    if (colon == std::string_view::npos)
        return false;
    const std::string_view digits = entry.substr(colon + 1);
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first non-digit, so "db:33x" fails the end check; a sign, an empty
    // port or a value that overflows also fails.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()
        || value > 65535)
        return false;
    name = entry.substr(0, colon);
    port = value;
    return true;
}

} // namespace

HostList::HostList(std::string_view text, unsigned defaultPort)
{
    std::size_t from = 0;
    for (;;) {
        // Each pass takes the text up to the next comma; a trailing or doubled comma yields an
        // empty entry, which is skipped.
        const std::size_t comma = text.find(',', from);
        const std::string_view entry = trimmed(text.substr(
            from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
        if (!entry.empty()) {
            // Defaults come first: "db:x" fails splitPort and stays as name "db:x" with
            // defaultPort.
            Host host { std::string(entry), defaultPort };
            std::string_view name;
            unsigned port = 0;
            if (entry.front() == '[') {
                // [v6]:port or [v6]
                const std::size_t close = entry.find(']');
                // Without a closing bracket the entry is kept whole. After the bracket only
                // ":port" is accepted, because the name splitPort returns must be empty:
                // "[::1]:3307" gives ::1 and 3307, while "[::1]x:3307" keeps defaultPort.
                if (close != std::string_view::npos) {
                    host.name = std::string(entry.substr(1, close - 1));
                    if (splitPort(entry.substr(close + 1), name, port) && name.empty())
                        host.port = port;
                }
            } else if (entry.find(':') == entry.rfind(':') && splitPort(entry, name, port)) {
                // One colon: host:port. More than one without brackets: a bare v6 address.
                host.name = std::string(trimmed(name));
                host.port = port;
            }
            // For example, " db1 :3307" gives db1 and 3307, and "fe80::1" stays bare with
            // defaultPort because find and rfind land on different colons.
            m_hosts.push_back(std::move(host));
        }
        if (comma == std::string_view::npos)
            break;
        from = comma + 1;
    }
}

std::string HostList::describe(const Host &host)
{
    // A colon in the name marks an IPv6 address, which gets brackets so the port's colon stays
    // unambiguous: ::1 with 3306 gives [::1]:3306.
    const bool v6 = host.name.find(':') != std::string::npos;
    return (v6 ? "[" + host.name + "]" : host.name) + ":" + std::to_string(host.port);
}

} // namespace db
