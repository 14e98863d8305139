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

std::vector<int> PortsFolder::listPorts(const std::string &folder)
{
    namespace fs = std::filesystem;
    std::vector<int> ports;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() < 4 || name.compare(0, 3, "COM") != 0)
            continue;
        const std::string digits = name.substr(3);
        if (digits.size() > 3 || !std::all_of(digits.begin(), digits.end(), [](char c) {
                return c >= '0' && c <= '9';
            }))
            continue;
        std::error_code existsError;
        if (fs::exists(it->path(), existsError)) // follows the link: its target must exist
            ports.push_back(std::stoi(digits));
    }
    std::sort(ports.begin(), ports.end());
    return ports;
}

} // namespace modem
