#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace db {

// The servers one setting names: "host", "host:port" or "[v6-address]:port", several of them
// separated by commas (the nodes of a cluster), tried in the order given. An entry without a
// port takes the default port; blanks around entries are ignored, empty entries skipped.
class HostList
{
public:
    struct Host
    {
        std::string name;
        unsigned port = 0;
        bool operator==(const Host &) const = default;
    };

    HostList() = default;
    HostList(std::string_view text, unsigned defaultPort);

    const std::vector<Host> &hosts() const { return m_hosts; }
    std::size_t size() const { return m_hosts.size(); }
    bool empty() const { return m_hosts.empty(); }
    const Host &at(std::size_t i) const { return m_hosts.at(i); }

    // "name:port" for messages.
    static std::string describe(const Host &host);

private:
    std::vector<Host> m_hosts;
};

} // namespace db
