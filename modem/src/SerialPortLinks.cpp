#include "modem/SerialPortLinks.h"

#include "modem/PortsFolder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace modem {

namespace {

const char *const Families[] = { "ttyS", "ttyUSB", "ttyACM", "rfcomm" };

// The number after a family prefix, or -1 when the name is not <prefix><digits>.
long deviceNumber(const std::string &name, const std::string &prefix)
{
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
    for (fs::directory_iterator it(byId, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code rc;
        const fs::path target = fs::canonical(it->path(), rc);
        if (!rc)
            names.emplace(target.string(), it->path().string());
    }
    return names;
}

// True when target names <devRoot>/ttyUSB<n> or <devRoot>/ttyACM<n> itself: the name the
// kernel gave the device this time, which a replug may give another one.
bool plainUsbDevice(const fs::path &target, const std::string &devRoot)
{
    const fs::path root = (fs::path(devRoot) / "x").lexically_normal().parent_path();
    const std::string name = target.filename().string();
    return target.lexically_normal().parent_path() == root
        && (deviceNumber(name, "ttyUSB") >= 0 || deviceNumber(name, "ttyACM") >= 0);
}

[[noreturn]] void fail(const std::string &what, const fs::path &path, const std::error_code &ec)
{
    throw std::runtime_error(what + " " + path.string() + ": " + ec.message());
}

// Points an existing link elsewhere in one step (a new link renamed over it), so that a
// gateway opening it meanwhile finds either target, never nothing.
void replaceLink(const fs::path &link, const std::string &target)
{
    const fs::path fresh = link.parent_path() / ("." + link.filename().string() + ".new");
    std::error_code ec;
    fs::remove(fresh, ec);
    fs::create_symlink(target, fresh, ec);
    if (!ec)
        fs::rename(fresh, link, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(fresh, ignored);
        fail("cannot change", link, ec);
    }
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
        std::sort(found.begin(), found.end());
        for (const auto &f : found)
            devices.push_back(devRoot + "/" + f.second);
    }
    return devices;
}

std::vector<SerialPortLinks::Link> SerialPortLinks::createFolder(
    const std::string &folder, const std::string &devRoot, const std::string &sysTtyRoot)
{
    std::error_code ec;
    if (fs::exists(fs::symlink_status(folder, ec)))
        return {};
    return update(folder, devRoot, sysTtyRoot);
}

std::vector<SerialPortLinks::Link> SerialPortLinks::update(
    const std::string &folder, const std::string &devRoot, const std::string &sysTtyRoot)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        fail("cannot create", folder, ec);

    // What the folder holds: the numbers taken (a link to a device that is gone keeps its
    // number, the device may come back) and the devices already reached.
    std::set<int> taken;
    std::set<std::string> reached;
    std::vector<std::pair<int, fs::path>> links;
    fs::directory_iterator it(folder, ec);
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const int number = PortsFolder::portNumber(it->path().filename().string());
        if (number < 0)
            continue;
        taken.insert(number);
        std::error_code rc;
        const fs::path device = fs::canonical(it->path(), rc);
        if (!rc)
            reached.insert(device.string());
        if (fs::is_symlink(it->symlink_status(rc)))
            links.emplace_back(number, it->path());
    }
    if (ec)
        fail("cannot read", folder, ec);
    std::sort(links.begin(), links.end());

    const std::map<std::string, std::string> stable = stableNames(devRoot);
    std::vector<Link> changed;
    for (const auto &entry : links) {
        const fs::path &link = entry.second;
        std::error_code rc;
        fs::path target = fs::read_symlink(link, rc);
        if (rc)
            continue;
        if (target.is_relative())
            target = link.parent_path() / target;
        if (!plainUsbDevice(target, devRoot))
            continue;
        const fs::path device = fs::canonical(target, rc);
        if (rc)
            continue; // gone: the link waits for it
        if (auto s = stable.find(device.string()); s != stable.end()) {
            replaceLink(link, s->second);
            changed.emplace_back(link.filename().string(), s->second);
        }
    }

    int number = 1;
    for (const std::string &device : findDevices(devRoot, sysTtyRoot)) {
        std::error_code rc;
        const std::string real = fs::canonical(device, rc).string();
        if (rc || !reached.insert(real).second)
            continue;
        const auto s = stable.find(real);
        const std::string target = s != stable.end() ? s->second : device;
        for (;; ++number) {
            if (taken.count(number))
                continue;
            const fs::path link = fs::path(folder) / ("COM" + std::to_string(number));
            fs::create_symlink(target, link, ec);
            taken.insert(number);
            if (ec == std::errc::file_exists)
                continue; // made meanwhile by someone else: the next number
            if (ec)
                fail("cannot create", link, ec);
            changed.emplace_back(link.filename().string(), target);
            break;
        }
    }
    return changed;
}

} // namespace modem
