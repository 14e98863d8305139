/*
 * Tests SerialPortLinks::createFolder, which makes a folder of COMn symbolic links to serial
 * devices found under a given dev root and returns the name and target pairs it made. It reads a
 * given sysfs root to decide on ttyS nodes. The fixture builds empty files as device nodes and
 * type files under a temporary root. The tests check which nodes are picked and in what order,
 * that stable names under serial/by-id replace raw nodes, that an existing folder is left as it
 * is, and that a folder that cannot be made throws.
 */
#include "gateway_core/SerialPortLinks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A stand-in /dev and /sys/class/tty: plain files are enough to be found and linked to.
class SerialPortLinksTest : public ::testing::Test
{
protected:
    // The root depends only on the process id, so SetUp first removes anything an earlier run left
    // there.
    void SetUp() override
    {
        m_root = fs::path(QUORVEL_TEST_TMP) / ("serial-" + std::to_string(getpid()));
        fs::remove_all(m_root);
        fs::create_directories(dev());
        fs::create_directories(sys());
    }
    void TearDown() override { fs::remove_all(m_root); }
    std::string dev() const { return (m_root / "dev").string(); }
    std::string sys() const { return (m_root / "sys").string(); }
    // An empty regular file is enough for createFolder to find the node.
    void node(const std::string &name) { std::ofstream(dev() + "/" + name) << ""; }
    void uartType(const std::string &name, const std::string &type)
    {
        fs::create_directories(sys() + "/" + name);
        std::ofstream(sys() + "/" + name + "/type") << type << "\n";
    }

    fs::path m_root;
};

} // namespace

TEST_F(SerialPortLinksTest, OneLinkPerDeviceWhenTheFolderIsMissing)
{
    for (const char *n : { "ttyUSB10", "ttyS0", "ttyS1", "ttyS2", "ttyUSB2", "rfcomm0", "ttyACM0",
             "tty0", "ttyUSBx", "null", "ttyS", "ttyAMA0" })
        node(n);
    // ttyS nodes are linked here only with a nonzero sysfs type: ttyS0 with 4 is linked, while
    // ttyS1 with 0 and ttyS2 with no entry are not.
    uartType("ttyS0", "4");
    uartType("ttyS1", "0"); // a node without a UART behind it
    // ttyS2: no sysfs entry at all

    const std::string ports = (m_root / "home" / "ports").string();
    const auto links = SerialPortLinks::createFolder(ports, dev(), sys());
    // Expected order: ttyS first, then ttyUSB by number (2 before 10), then ttyACM, then rfcomm.
    // ttyUSBx, ttyS, tty0, null and ttyAMA0 get no link.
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
    // Exactly the five links, with nothing else in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(ports), fs::directory_iterator()), 5);

    // An existing folder is the operator's: a later install adds and changes nothing.
    fs::remove(fs::path(ports) / "COM5");
    node("ttyACM1");
    // The folder exists, so the new ttyACM1 gets no link and the removed COM5 is not made again.
    EXPECT_TRUE(SerialPortLinks::createFolder(ports, dev(), sys()).empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(ports), fs::directory_iterator()), 4);

    // No serial device: the folder is still made, empty.
    const std::string bare = (m_root / "bare" / "ports").string();
    // dev is emptied so that no node is found at all.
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
    // The relative targets resolve from dev/serial/by-id two levels up, back to dev.
    fs::create_symlink("../../ttyUSB1", huawei);
    fs::create_symlink("../../ttyACM0", sierra);

    const std::string ports = (m_root / "home" / "ports").string();
    const auto links = SerialPortLinks::createFolder(ports, dev(), sys());
    // ttyUSB0 has no by-id name and keeps its node path; the other two are linked through their
    // by-id paths, so each link follows its device when the node name changes.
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
    // Both sides are made canonical because COM2 reaches ttyUSB0 through two links: COM2 to the
    // by-id name, then ../../ttyUSB0.
    EXPECT_EQ(fs::canonical(fs::path(ports) / "COM2"), fs::canonical(dev() + "/ttyUSB0"));
}

TEST_F(SerialPortLinksTest, AFolderThatCannotBeMadeRaises)
{
    node("ttyUSB0");
    // A regular file where the parent folder should be makes creating the folder fail.
    const std::string blocker = (m_root / "file").string();
    std::ofstream(blocker) << "x";
    EXPECT_THROW(
        SerialPortLinks::createFolder(blocker + "/ports", dev(), sys()), std::runtime_error);
}
