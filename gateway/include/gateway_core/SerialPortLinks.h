#pragma once

#include <string>
#include <utility>
#include <vector>

// The ports folder as the install step first makes it: one link COM<n> per serial device of
// the machine, numbered from 1 in the order built-in UARTs (ttyS), USB adapters (ttyUSB),
// USB modems (ttyACM), Bluetooth (rfcomm), each by its own number.
class SerialPortLinks
{
public:
    // The serial devices found under devRoot ("/dev"), in link order. A ttyS<n> counts only
    // when sysTtyRoot ("/sys/class/tty") gives it a UART type other than 0: the kernel creates
    // these nodes whether or not a port is there.
    static std::vector<std::string> findDevices(
        const std::string &devRoot = "/dev", const std::string &sysTtyRoot = "/sys/class/tty");

    // Creates the folder with a link per device when it does not exist yet, to the device's
    // stable udev name (<devRoot>/serial/by-id/...) when it has one; an existing folder is left
    // as it is. Returns the links made (name, target). Throws std::runtime_error when
    // the folder or a link cannot be created.
    static std::vector<std::pair<std::string, std::string>> createFolder(const std::string &folder,
        const std::string &devRoot = "/dev", const std::string &sysTtyRoot = "/sys/class/tty");
};
