/*
 * Maps serial ports to COM<n> entries of a ports folder. It picks the folder from the environment
 * or a fixed default, builds a port's path, parses an entry name back to its number, and lists the
 * numbers whose entries lead to something existing.
 */
#include "modem/PortsFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace modem {

std::string PortsFolder::defaultFolder()
{
    if (const char *dir = std::getenv("QUORVEL_PORTS_DIR"); dir && *dir)
        return dir;
    if (const char *home = std::getenv("QUORVEL_HOME"); home && *home)
        return std::string(home) + "/ports";
    return "/opt/quorvel/ports";
}

std::string PortsFolder::devicePath(const std::string &folder, int port)
{
    return folder + "/COM" + std::to_string(port);
}

int PortsFolder::portNumber(const std::string &name)
{
    // Only "COM" plus one to three digits passes, so "COM7" gives 7 and "COM1000" gives -1,
    // keeping stoi in range.
    if (name.size() < 4 || name.size() > 6 || name.compare(0, 3, "COM") != 0)
        return -1;
    if (!std::all_of(name.begin() + 3, name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::stoi(name.substr(3));
}

std::vector<int> PortsFolder::listPorts(const std::string &folder)
{
    namespace fs = std::filesystem;
    std::vector<int> ports;
    std::error_code ec;
    // A missing or unreadable folder, or an error mid-walk, ends the loop quietly with an empty or
    // partial list.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const int port = portNumber(it->path().filename().string());
        if (port < 0)
            continue;
        std::error_code existsError;
        if (fs::exists(it->path(), existsError)) // follows the link: its target must exist
            ports.push_back(port);
    }
    std::sort(ports.begin(), ports.end());
    return ports;
}

} // namespace modem
