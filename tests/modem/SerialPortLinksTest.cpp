#include "modem/SerialPortLinks.h"
#include "Unprivileged.h"
#include "modem/PortsFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using modem::SerialPortLinks;

namespace {

// A stand-in /dev and /sys/class/tty: plain files are enough to be found and linked to.
class SerialPortLinksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root = fs::path(QUORVEL_TEST_TMP) / ("serial-" + std::to_string(getpid()));
        fs::remove_all(m_root);
        fs::create_directories(dev());
        fs::create_directories(sys());
    }
    void TearDown() override
    {
        if (m_pty >= 0)
            ::close(m_pty);
        fs::remove_all(m_root);
    }
    std::string dev() const { return (m_root / "dev").string(); }
    std::string sys() const { return (m_root / "sys").string(); }
    void node(const std::string &name) { std::ofstream(dev() + "/" + name) << ""; }
    void uartType(const std::string &name, const std::string &type)
    {
        fs::create_directories(sys() + "/" + name);
        std::ofstream(sys() + "/" + name + "/type") << type << "\n";
    }

    // A real serial device behind a stand-in name: a pseudo-terminal, as udev's names and
    // the ports folder's links reach a modem through a chain of links.
    void ptyNode(const std::string &name)
    {
        m_pty = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(m_pty, 0);
        ASSERT_EQ(::grantpt(m_pty), 0);
        ASSERT_EQ(::unlockpt(m_pty), 0);
        fs::create_symlink(::ptsname(m_pty), dev() + "/" + name);
    }
    std::string byId(const std::string &stableName, const std::string &device)
    {
        fs::create_directories(dev() + "/serial/by-id");
        const std::string path = dev() + "/serial/by-id/" + stableName;
        fs::create_symlink("../../" + device, path);
        return path;
    }
    std::string target(const std::string &folder, const std::string &name) const
    {
        return fs::read_symlink(fs::path(folder) / name).string();
    }

    fs::path m_root;
    int m_pty = -1;
};

} // namespace

TEST_F(SerialPortLinksTest, OneLinkPerDeviceWhenTheFolderIsMissing)
{
    for (const char *n : { "ttyUSB10", "ttyS0", "ttyS1", "ttyS2", "ttyUSB2", "rfcomm0", "ttyACM0",
             "tty0", "ttyUSBx", "null", "ttyS", "ttyAMA0" })
        node(n);
    uartType("ttyS0", "4");
    uartType("ttyS1", "0"); // a node without a UART behind it
    // ttyS2: no sysfs entry at all

    const std::string ports = (m_root / "home" / "ports").string();
    const auto links = SerialPortLinks::createFolder(ports, dev(), sys());
    const std::vector<std::pair<std::string, std::string>> expected = {
        { "COM1", dev() + "/ttyS0" },
        { "COM2", dev() + "/ttyUSB2" },
        { "COM3", dev() + "/ttyUSB10" },
        { "COM4", dev() + "/ttyACM0" },
        { "COM5", dev() + "/rfcomm0" },
    };
    EXPECT_EQ(links, expected);
    for (const auto &[name, target] : expected) {
        SCOPED_TRACE(name);
        const fs::path link = fs::path(ports) / name;
        ASSERT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link).string(), target);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(ports), fs::directory_iterator()), 5);

    // An existing folder is the operator's: a later install adds and changes nothing.
    fs::remove(fs::path(ports) / "COM5");
    node("ttyACM1");
    EXPECT_TRUE(SerialPortLinks::createFolder(ports, dev(), sys()).empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(ports), fs::directory_iterator()), 4);

    // No serial device: the folder is still made, empty.
    const std::string bare = (m_root / "bare" / "ports").string();
    fs::remove_all(dev());
    fs::create_directories(dev());
    EXPECT_TRUE(SerialPortLinks::createFolder(bare, dev(), sys()).empty());
    EXPECT_TRUE(fs::is_directory(bare));
}

TEST_F(SerialPortLinksTest, UsbModemsAreLinkedByTheirStableName)
{
    for (const char *n : { "ttyUSB0", "ttyUSB1", "ttyACM0" })
        node(n);
    // udev's names for two of them, relative links as udev makes them.
    fs::create_directories(dev() + "/serial/by-id");
    const std::string huawei = dev() + "/serial/by-id/usb-HUAWEI_Mobile-if00-port0";
    const std::string sierra = dev() + "/serial/by-id/usb-Sierra_Wireless_MC7304-if03";
    fs::create_symlink("../../ttyUSB1", huawei);
    fs::create_symlink("../../ttyACM0", sierra);

    const std::string ports = (m_root / "home" / "ports").string();
    const auto links = SerialPortLinks::createFolder(ports, dev(), sys());
    const std::vector<std::pair<std::string, std::string>> expected = {
        { "COM1", dev() + "/ttyUSB0" },
        { "COM2", huawei },
        { "COM3", sierra },
    };
    EXPECT_EQ(links, expected);
    EXPECT_EQ(fs::read_symlink(fs::path(ports) / "COM2").string(), huawei);
    // Replugged, the modem comes back as ttyUSB0: COM2 still reaches it.
    fs::remove(huawei);
    fs::create_symlink("../../ttyUSB0", huawei);
    EXPECT_EQ(fs::canonical(fs::path(ports) / "COM2"), fs::canonical(dev() + "/ttyUSB0"));
}

TEST_F(SerialPortLinksTest, AFolderThatCannotBeMadeRaises)
{
    node("ttyUSB0");
    const std::string blocker = (m_root / "file").string();
    std::ofstream(blocker) << "x";
    EXPECT_THROW(
        SerialPortLinks::createFolder(blocker + "/ports", dev(), sys()), std::runtime_error);
}

TEST_F(SerialPortLinksTest, UpdateLinksWhatIsNewAndMovesPlainUsbNamesToStableOnes)
{
    ptyNode("ttyUSB0");
    for (const char *n : { "ttyS0", "ttyUSB1", "ttyACM0", "ttyACM1" })
        node(n);
    uartType("ttyS0", "4");
    const std::string quectel = byId("usb-Quectel_EC25-if02-port0", "ttyUSB0");
    const std::string huawei = byId("usb-HUAWEI_Mobile-if00-port0", "ttyUSB1");
    const std::string sierra = byId("usb-Sierra_Wireless_MC7304-if03", "ttyACM0");

    const std::string ports = (m_root / "ports").string();
    fs::create_directories(ports);
    const std::string elsewhere = (m_root / "operator-choice").string();
    std::ofstream(elsewhere) << "";
    const std::vector<std::pair<std::string, std::string>> before = {
        { "COM1", dev() + "/ttyS0" }, // a UART has no stable name: stays
        { "COM2", dev() + "/ttyUSB1" }, // plain USB name with a stable one: moved
        { "COM3", sierra }, // already stable: untouched
        { "COM4", dev() + "/ttyUSB7" }, // the device is gone: left waiting, number kept
        { "COM6", elsewhere }, // the operator's own link: untouched
    };
    for (const auto &[name, to] : before)
        fs::create_symlink(to, fs::path(ports) / name);
    std::ofstream(fs::path(ports) / "README") << "not a port";

    const auto changed = SerialPortLinks::update(ports, dev(), sys());
    const std::vector<std::pair<std::string, std::string>> expected = {
        { "COM2", huawei }, { "COM5", quectel }, // the pty, by its stable name
        { "COM7", dev() + "/ttyACM1" }, // no stable name: the device itself
    };
    EXPECT_EQ(changed, expected);
    for (const auto &[name, to] :
        { before[0], expected[0], before[2], before[3], before[4], expected[1], expected[2] }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(target(ports, name), to);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(ports), fs::directory_iterator()), 8);
    // The new link reaches the pty; the gone device's link is not listed, as before.
    EXPECT_EQ(fs::canonical(fs::path(ports) / "COM5").string(), std::string(::ptsname(m_pty)));
    EXPECT_EQ(modem::PortsFolder::listPorts(ports), (std::vector<int> { 1, 2, 3, 5, 6, 7 }));

    // Nothing new: nothing changes.
    EXPECT_TRUE(SerialPortLinks::update(ports, dev(), sys()).empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(ports), fs::directory_iterator()), 8);

    // The gone modem is back under another name: its old link still waits for ttyUSB7, the
    // new name gets the lowest free number.
    node("ttyUSB2");
    EXPECT_EQ(SerialPortLinks::update(ports, dev(), sys()),
        (std::vector<std::pair<std::string, std::string>> { { "COM8", dev() + "/ttyUSB2" } }));
    EXPECT_EQ(target(ports, "COM4"), dev() + "/ttyUSB7");

    // A missing folder is made, as the install step does.
    const std::string fresh = (m_root / "fresh" / "ports").string();
    EXPECT_EQ(SerialPortLinks::update(fresh, dev(), sys()).size(), 6u);
    EXPECT_EQ(target(fresh, "COM2"), quectel);
}

TEST_F(SerialPortLinksTest, AFolderThatCannotBeWrittenRaisesWithTheReason)
{
    node("ttyUSB0");
    node("ttyUSB1");
    const std::string huawei = byId("usb-HUAWEI_Mobile-if00-port0", "ttyUSB1");
    const std::string ports = (m_root / "ports").string();
    fs::create_directories(ports);
    fs::create_symlink(dev() + "/ttyUSB1", fs::path(ports) / "COM1");
    ::chmod(m_root.c_str(), 0755);
    ::chmod(ports.c_str(), 0555);

    struct Case
    {
        const char *what;
        bool withNewDevice;
        std::string message;
    };
    const Case cases[] = {
        { "moving a link to its stable name", false,
            "cannot change " + ports + "/COM1: Permission denied" },
        { "linking a new device", true, "cannot create " + ports + "/COM1: Permission denied" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.withNewDevice) {
            fs::remove(fs::path(ports) / "COM1");
            fs::remove(huawei);
        }
        ::chmod(ports.c_str(), 0555);
        {
            Unprivileged asNobody;
            try {
                SerialPortLinks::update(ports, dev(), sys());
                ADD_FAILURE() << "no error";
            } catch (const std::runtime_error &e) {
                EXPECT_EQ(std::string(e.what()), c.message);
            }
        }
        ::chmod(ports.c_str(), 0755);
    }
    // Nothing half-made was left behind.
    EXPECT_TRUE(fs::is_empty(ports));
}
