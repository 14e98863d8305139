#pragma once

#include <string>
#include <vector>

namespace modem {

// The ports folder: links named COM<n> to serial devices.
class PortsFolder
{
public:
    // $QUORVEL_PORTS_DIR, else $QUORVEL_HOME/ports, else /opt/quorvel/ports.
    static std::string defaultFolder();
    // <folder>/COM<port>
    static std::string devicePath(const std::string &folder, int port);
    // n for an entry named COM<n> (one to three digits), else -1.
    static int portNumber(const std::string &name);
    // The numbers of the COM<n> entries whose target exists, in ascending order.
    static std::vector<int> listPorts(const std::string &folder);
};

} // namespace modem
