/*
 * Lists the serial devices under a device root and fills a new folder with COM1, COM2, … symbolic
 * links to them. findDevices keeps the names made of one of four family prefixes and digits, and
 * drops ttyS ports whose sysfs type is zero or unreadable. It sorts each family by number and puts
 * the families in the fixed order of Families. createFolder numbers the devices in that order and
 * points each link at the device's udev by-id name when one resolves to it.
 */
#include "gateway_core/SerialPortLinks.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {

const char *const Families[] = { "ttyS", "ttyUSB", "ttyACM", "rfcomm" };

// The number after a family prefix, or -1 when the name is not <prefix><digits>.
long deviceNumber(const std::string &name, const std::string &prefix)
{
    // The limit of six digits keeps stol within range. For example, "ttyUSB12" with the prefix
    // "ttyUSB" gives 12, while "ttyUSB" alone or "ttyUSBa" gives -1.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0
        || name.size() - prefix.size() > 6)
        return -1;
    const std::string digits = name.substr(prefix.size());
    if (!std::all_of(
            digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return -1;
    return std::stol(digits);
}

bool uartPresent(const std::string &sysTtyRoot, const std::string &name)
{
    std::ifstream in(sysTtyRoot + "/" + name + "/type");
    long type = 0;
    // A missing or non-numeric type file counts as no UART, like a type of 0.
    return in && (in >> type) && type != 0;
}

// The udev names of the devices that have one (<devRoot>/serial/by-id/<maker_model_serial>):
// device path -> stable name. A modem keeps its by-id name when it comes back as another
// ttyUSB after a replug.
std::map<std::string, std::string> stableNames(const std::string &devRoot)
{
    std::map<std::string, std::string> names;
    std::error_code ec;
    const fs::path byId = fs::path(devRoot) / "serial" / "by-id";
    // A missing by-id folder sets ec and gives an empty map; links that cannot be resolved are
    // skipped.
    for (fs::directory_iterator it(byId, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code rc;
        const fs::path target = fs::canonical(it->path(), rc);
        if (!rc)
            names.emplace(target.string(), it->path().string());
    }
    return names;
}

} // namespace

std::vector<std::string> SerialPortLinks::findDevices(
    const std::string &devRoot, const std::string &sysTtyRoot)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(devRoot, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());

    std::vector<std::string> devices;
    for (const std::string family : Families) {
        std::vector<std::pair<long, std::string>> found;
        for (const std::string &name : names) {
            const long n = deviceNumber(name, family);
            if (n < 0 || (family == "ttyS" && !uartPresent(sysTtyRoot, name)))
                continue;
            found.emplace_back(n, name);
        }
        // Sorting by number puts ttyUSB2 before ttyUSB10, which name order would reverse.
        std::sort(found.begin(), found.end());
        for (const auto &f : found)
            devices.push_back(devRoot + "/" + f.second);
    }
    return devices;
}

std::vector<std::pair<std::string, std::string>> SerialPortLinks::createFolder(
    const std::string &folder, const std::string &devRoot, const std::string &sysTtyRoot)
{
    std::vector<std::pair<std::string, std::string>> links;
    std::error_code ec;
    // An existing folder, or a link of that name, is left as it is and an empty list is returned,
    // so the links are created only once.
    if (fs::exists(fs::symlink_status(folder, ec)))
        return links;
    fs::create_directories(folder, ec);
    if (ec)
        throw std::runtime_error("cannot create " + folder + ": " + ec.message());
    const std::map<std::string, std::string> stable = stableNames(devRoot);
    int number = 0;
    for (std::string device : findDevices(devRoot, sysTtyRoot)) {
        // The numbering runs on across families: two ttyS ports and one ttyUSB give COM1 and COM2
        // for ttyS and COM3 for ttyUSB.
        const std::string name = "COM" + std::to_string(++number);
        std::error_code rc;
        // The device is looked up by its canonical path, the same form as the map's keys.
        if (auto it = stable.find(fs::canonical(device, rc).string()); !rc && it != stable.end())
            device = it->second;
        fs::create_symlink(device, fs::path(folder) / name, ec);
        if (ec)
            throw std::runtime_error("cannot create " + folder + "/" + name + ": " + ec.message());
        links.emplace_back(name, device);
    }
    return links;
}
