#pragma once

#include <string>
#include <utility>
#include <vector>

namespace modem {

// The COM<n> links of the ports folder, kept in step with the machine's serial devices: the
// install step makes the folder, the configurator brings it up to date when its port list
// drops down. Devices are taken in the order built-in UARTs (ttyS), USB adapters (ttyUSB),
// USB modems (ttyACM), Bluetooth (rfcomm), each by its own number. A link goes to the device's
// stable udev name (<devRoot>/serial/by-id/...) when it has one, so that a modem that comes
// back as another ttyUSB after a replug keeps its COM name.
class SerialPortLinks
{
public:
    // (link name, target) of a link made or changed.
    using Link = std::pair<std::string, std::string>;

    // The serial devices found under devRoot ("/dev"), in link order. A ttyS<n> counts only
    // when sysTtyRoot ("/sys/class/tty") gives it a UART type other than 0: the kernel creates
    // these nodes whether or not a port is there.
    static std::vector<std::string> findDevices(
        const std::string &devRoot = "/dev", const std::string &sysTtyRoot = "/sys/class/tty");

    // The install step: when the folder does not exist, makes it and links every device (as
    // update does); an existing folder is left as it is. Throws std::runtime_error when the
    // folder or a link cannot be made.
    static std::vector<Link> createFolder(const std::string &folder,
        const std::string &devRoot = "/dev", const std::string &sysTtyRoot = "/sys/class/tty");

    // Makes the folder when missing; gives every device that no COM<n> entry reaches a link
    // under the lowest unused number; moves a link whose target is a plain ttyUSB<n>/ttyACM<n>
    // of devRoot to that device's stable name when it has one. Any other entry (a stable name
    // already, a device that is gone, a link the operator pointed elsewhere) stays as it is.
    // Returns the links made or changed, in that order. Throws std::runtime_error naming the
    // folder or link and the system's reason when one cannot be written; what was done
    // before stays.
    static std::vector<Link> update(const std::string &folder, const std::string &devRoot = "/dev",
        const std::string &sysTtyRoot = "/sys/class/tty");
};

} // namespace modem
