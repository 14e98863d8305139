/*
 * Tests a termios-based serial link against a pseudo-terminal pair whose device side is reachable
 * as COM7 in a private ports folder. PtyPair owns the master descriptor, which plays the modem,
 * and the folder. Sink gathers what the link's received and failed callbacks deliver, under one
 * mutex, and lets the test thread wait on a condition variable. The tests check raw transfer of
 * every byte, exclusive opening and OS error codes, the flags each setting yields, hang-up
 * reporting and port listing. The last test runs a full modem client against AnsweringModem, a
 * thread that echoes each command and answers OK.
 */
#include "modem/TermiosLink.h"

#include "LineSettings.h"

#include "modem/OsError.h"
#include "modem/PortsFolder.h"
#include "modem/TBFGSMModemClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

using namespace modem;
using namespace std::chrono_literals;

namespace {

// Waits are generous: the machine may be busy, and a pass never waits this long.
constexpr auto kPatience = 20s;

// A pseudo-terminal pair whose device side is linked as COM<n> in a ports folder of its own.
class PtyPair
{
public:
    PtyPair()
    {
        // All three calls must succeed before the slave name can be opened. O_NOCTTY keeps the pty
        // from becoming the test process's controlling terminal.
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
            throw std::runtime_error("no pseudo-terminal");
        // ptsname returns a pointer to a static buffer, so its contents are copied into m_device
        // at once.
        m_device = ::ptsname(m_master);
        // The process id and the test name keep parallel processes and separate tests out of each
        // other's folders.
        m_folder = std::string(QUORVEL_TEST_TMP) + "/ports-" + std::to_string(::getpid()) + "-"
            + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears anything left under the same name by an earlier run, so create_symlink below
        // cannot fail on an existing COM7.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        // Port number 7 is what port() and the tests pass to the link, and PortsFolder resolves it
        // through this link.
        std::filesystem::create_symlink(m_device, m_folder + "/COM7");
    }
    ~PtyPair()
    {
        // The error_code overload keeps a failed cleanup from throwing out of a destructor.
        closeMaster();
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

    const std::string &folder() const { return m_folder; }
    std::string port() const { return PortsFolder::devicePath(m_folder, 7); }
    int master() const { return m_master; }
    // Setting -1 makes a second call harmless. Closing the master is how the tests make the device
    // hang up.
    void closeMaster()
    {
        if (m_master >= 0)
            ::close(m_master);
        m_master = -1;
    }

    void send(const std::string &bytes) const
    {
        // ASSERT in a void function ends only send, not the test body, but a short write still
        // marks the test failed.
        ASSERT_EQ(
            ::write(m_master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Reads from the modem side until n bytes came or the patience ran out.
    std::string receive(std::size_t n) const
    {
        std::string out;
        const auto end = std::chrono::steady_clock::now() + kPatience;
        // The loop is bounded both by n and by the deadline. On timeout fewer than n bytes come
        // back, and the caller's comparison reports the gap.
        while (out.size() < n && std::chrono::steady_clock::now() < end) {
            pollfd fd { m_master, POLLIN, 0 };
            // A 100 ms poll lets the deadline be checked often even when nothing arrives.
            if (::poll(&fd, 1, 100) > 0) {
                char buf[512];
                // Up to 512 bytes are read at a time, so the result can exceed n if the link sends
                // more.
                const ssize_t got = ::read(m_master, buf, sizeof buf);
                if (got > 0)
                    out.append(buf, static_cast<std::size_t>(got));
            }
        }
        return out;
    }

private:
    int m_master = -1;
    std::string m_device;
    std::string m_folder;
};

// Collects what a link delivers.
struct Sink
{
    // Guards every field below; the callbacks run on the link's thread, while waitFor runs on the
    // test thread.
    std::mutex mutex;
    std::condition_variable changed;
    std::string bytes;
    int failures = 0;
    int failureCode = 0;
    std::string failureText;

    // Both lambdas capture this, so the Sink must stay alive for as long as the link may call
    // them.
    ByteLink::Callbacks callbacks()
    {
        ByteLink::Callbacks c;
        c.received = [this](std::string_view chunk) {
            std::lock_guard lock(mutex);
            bytes.append(chunk);
            changed.notify_all();
        };
        c.failed = [this](int code, const std::string &text) {
            std::lock_guard lock(mutex);
            ++failures;
            failureCode = code;
            failureText = text;
            changed.notify_all();
        };
        return c;
    }
    // wait_for evaluates the predicate with the lock held, so done may read the fields directly.
    // The result is false if kPatience passes first.
    bool waitFor(std::function<bool()> done)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, kPatience, done);
    }
};

} // namespace

TEST(TermiosLink, CarriesEveryByteValueBothWays)
{
    PtyPair pty;
    TermiosLink link(pty.port(), COMPortSettings {}, 512, 5000);
    Sink sink;
    link.open(sink.callbacks());

    std::string all;
    // All 256 values include NUL, CR and the XON/XOFF characters, so any translation or
    // flow-control handling would show as a mismatch.
    for (int i = 0; i < 256; ++i)
        all += static_cast<char>(i);
    link.write(all);
    EXPECT_EQ(pty.receive(all.size()), all)
        << "the link must be raw: no translation, no flow-control bytes eaten";

    pty.send(all);
    // Waits for at least the full count, since the bytes may arrive in several chunks.
    ASSERT_TRUE(sink.waitFor([&] { return sink.bytes.size() >= all.size(); }));
    EXPECT_EQ(sink.bytes, all);
    link.close();
}

TEST(TermiosLink, OpensExclusivelyAndReportsOsErrors)
{
    PtyPair pty;
    TermiosLink first(pty.port(), COMPortSettings {}, 512, 5000);
    Sink sink;
    first.open(sink.callbacks());
    TermiosLink second(pty.port(), COMPortSettings {}, 512, 5000);
    // While first holds the device, a second open of the same port must fail with an OsError.
    EXPECT_THROW(second.open(Sink().callbacks()), OsError);
    first.close();
    // Once first has closed, the same port opens again, which shows the exclusion lasts only while
    // the link is open.
    EXPECT_NO_THROW(second.open(sink.callbacks()));
    second.close();

    // No COM99 link exists in the folder, so the path does not resolve and the error code must be
    // ENOENT.
    TermiosLink missing(PortsFolder::devicePath(pty.folder(), 99), COMPortSettings {}, 512, 5000);
    try {
        missing.open(sink.callbacks());
        FAIL();
    } catch (const OsError &e) {
        EXPECT_EQ(e.code(), ENOENT);
    }

    COMPortSettings fourBits;
    // termios has CSIZE values only for 5 to 8 bits, so a 4-bit line must be refused at open.
    fourBits.ByteSize = bs4;
    TermiosLink refused(pty.port(), fourBits, 512, 5000);
    EXPECT_THROW(refused.open(sink.callbacks()), OsError);
}

namespace {

// One row per settings case: the expected bit rate, the c_cflag bits that must be on and off, the
// CSIZE value, and whether IXON and IXOFF are both expected.
struct LineCase
{
    const char *name;
    COMPortSettings settings;
    unsigned speed;
    unsigned cflagSet; // these bits on
    unsigned cflagClear; // these bits off
    tcflag_t size;
    bool xonXoff;
};

COMPortSettings settingsOf(TBFBaudRate rate, TBFByteSize size, TBFParity parity, TBFStopBits stop,
    TBFHardwareHandshake hardware, TBFSoftwareHandshake software)
{
    COMPortSettings s;
    s.BaudRate = rate;
    s.ByteSize = size;
    s.Parity = parity;
    s.StopBits = stop;
    s.HardwareHandshake = hardware;
    s.SoftwareHandshake = software;
    return s;
}

const LineCase kLineCases[] = {
    { "defaults", COMPortSettings {}, 115200, CREAD | CLOCAL,
        PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS, CS8, false },
    { "9600 7E2 RTS/CTS", settingsOf(br9600, bs7, paEven, sb2, hhRTSCTS, shNone), 9600,
        PARENB | CSTOPB | CRTSCTS, PARODD | CMSPAR, CS7, false },
    { "19200 8O1 XON/XOFF", settingsOf(br19200, bs8, paOdd, sb1, hhNone, shXONXOFF), 19200,
        PARENB | PARODD, CMSPAR | CSTOPB | CRTSCTS, CS8, true },
    { "2400 5M1.5", settingsOf(br2400, bs5, paMark, sb15, hhNone, shNone), 2400,
        PARENB | PARODD | CMSPAR | CSTOPB, CRTSCTS, CS5, false },
    { "57600 6S1", settingsOf(br57600, bs6, paSpace, sb1, hhNone, shNone), 57600, PARENB | CMSPAR,
        PARODD | CSTOPB | CRTSCTS, CS6, false },
    // No termios constant: the speed goes through termios2.
    { "14400 8N1", settingsOf(br14400, bs8, paNone, sb1, hhNone, shNone), 14400, 0,
        PARENB | CSTOPB | CRTSCTS, CS8, false },
};

} // namespace

// What the link asks of the line, bit by bit: a pseudo-terminal keeps neither parity nor byte
// size (it forces 8 bits, no parity), so those are checked on what the link writes.
TEST(TermiosLink, SettingsMakeTheirLineFlags)
{
    for (const LineCase &c : kLineCases) {
        SCOPED_TRACE(c.name);
        termios tio {};
        // Starts from input translation flags and every checked cflag bit already set, plus CS6.
        // Each expectation therefore proves applySettings cleared or set a bit rather than
        // inheriting it.
        tio.c_iflag = IXANY | ICRNL;
        tio.c_cflag = PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | CS6;
        // The return value tells whether the rate has a standard termios constant; only the 14400
        // row expects false.
        const bool standard = TermiosLink::applySettings(tio, c.settings);
        EXPECT_EQ(standard, c.speed != 14400);
        EXPECT_EQ(tio.c_cflag & c.cflagSet, c.cflagSet);
        EXPECT_EQ(tio.c_cflag & c.cflagClear, 0u);
        EXPECT_EQ(tio.c_cflag & CSIZE, c.size);
        // XON/XOFF counts as on only when IXON and IXOFF are both set.
        EXPECT_EQ((tio.c_iflag & (IXON | IXOFF)) == (IXON | IXOFF), c.xonXoff);
        EXPECT_EQ(tio.c_iflag & (IXANY | ICRNL), 0u) << "raw: no input translation";
        EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG), 0u) << "raw: no line discipline";
    }
}

// What the kernel holds once the link is open, read back from the other side of the
// pseudo-terminal: speed, stop bits and flow control.
TEST(TermiosLink, OpenLeavesTheLineSetAsAsked)
{
    for (const LineCase &c : kLineCases) {
        SCOPED_TRACE(c.name);
        // A fresh pty per case, so no row sees the line state left by the previous one.
        PtyPair pty;
        TermiosLink link(pty.port(), c.settings, 512, 5000);
        Sink sink;
        ASSERT_NO_THROW(link.open(sink.callbacks()));
        LineSettings line;
        // Read back through the master side with termios2, which gives the bit rates as plain
        // numbers; the 14400 case needs this.
        ASSERT_TRUE(readLineSettings(pty.master(), line));
        EXPECT_EQ(line.ospeed, c.speed);
        EXPECT_EQ(line.ispeed, c.speed);
        EXPECT_EQ(line.cflag & CSTOPB, c.cflagSet & CSTOPB);
        EXPECT_EQ(line.cflag & CRTSCTS, c.cflagSet & CRTSCTS);
        EXPECT_EQ((line.iflag & (IXON | IXOFF)) == (IXON | IXOFF), c.xonXoff);
        link.close();
    }
}

TEST(TermiosLink, HangUpOfTheDeviceIsReported)
{
    PtyPair pty;
    TermiosLink link(pty.port(), COMPortSettings {}, 512, 5000);
    Sink sink;
    link.open(sink.callbacks());
    // With the master closed, reads on the device side fail, and the link must report this through
    // failed.
    pty.closeMaster();
    // Exactly one failure is expected, not one per failed read.
    EXPECT_TRUE(sink.waitFor([&] { return sink.failures == 1; }));
    {
        // The device's own error, as an unplugged USB modem gives it, not a made-up one.
        std::lock_guard lock(sink.mutex);
        EXPECT_EQ(sink.failureCode, EIO);
        EXPECT_EQ(sink.failureText, "Input/output error");
    }
    link.close();
}

TEST(TermiosLink, UnpluggedModemIsReportedWithItsCause)
{
    PtyPair pty;
    TBFATCommandsClient modem; // its Open is the reset alone
    modem.SetTransport(atCOM);
    modem.SetPortsFolder(pty.folder());
    modem.SetCOMPort(7);
    // The read time-out is set to kPatience, so finishing in under half of it shows the error did
    // not come from the time-out.
    modem.SetReadTimeOut(static_cast<int>(std::chrono::milliseconds(kPatience).count()));
    // The modem answers the reset, then is pulled out while the next command waits for its
    // reply.
    std::thread answer([&] {
        // Reads the reset command first and answers it, so that Open completes.
        pty.receive(4); // "ATZ\r"
        pty.send("ATZ\r\r\nOK\r\n");
        pty.receive(3); // "AT\r"
        // Hangs up only after the AT command was written, while the client is waiting for its
        // reply.
        pty.closeMaster();
    });
    const auto started = std::chrono::steady_clock::now();
    try {
        modem.Open();
        modem.ExecuteCommand("AT");
        ADD_FAILURE() << "no error";
    } catch (const OsError &e) {
        // A hang-up surfaces as ConnectionAborted, and the message keeps the OS error text.
        EXPECT_EQ(e.code(), OsError::ConnectionAborted);
        EXPECT_NE(std::string(e.what()).find("Input/output error"), std::string::npos) << e.what();
    } catch (const std::exception &e) {
        ADD_FAILURE() << e.what();
    }
    answer.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, kPatience / 2)
        << "the failure is known at once: no waiting for the read time-out";
    // After the failure the client must no longer count as active.
    EXPECT_FALSE(modem.Active());
}

TEST(TermiosLink, PortsFolderListsLinksWithTargets)
{
    PtyPair pty;
    // COM3 points nowhere, and COMX carries no number, so neither may be listed. COM12 points at
    // an existing device and must be listed.
    std::filesystem::create_symlink("/nonexistent/ttyX", pty.folder() + "/COM3");
    std::filesystem::create_symlink("/dev/null", pty.folder() + "/COM12");
    std::filesystem::create_symlink("/dev/null", pty.folder() + "/COMX");
    // The expected list is in ascending port order.
    EXPECT_EQ(PortsFolder::listPorts(pty.folder()), (std::vector<int> { 7, 12 }));
    // A missing folder gives an empty list rather than an exception.
    EXPECT_TRUE(PortsFolder::listPorts(pty.folder() + "/none").empty());
}

namespace {

// A modem on the other side of the pty: echo on, OK to everything, every CNMI value offered.
class AnsweringModem
{
public:
    // m_thread is declared last, so it starts only after m_stop, m_mutex and m_commands are
    // constructed.
    explicit AnsweringModem(const PtyPair &pty)
        : m_pty(pty)
        , m_thread([this] { run(); })
    { }
    ~AnsweringModem()
    {
        // run sees the flag within one 50 ms poll, so the join returns quickly. The object must be
        // destroyed before the PtyPair it reads from.
        m_stop = true;
        m_thread.join();
    }
    std::vector<std::string> commands()
    {
        std::lock_guard lock(m_mutex);
        return m_commands;
    }

private:
    void run()
    {
        // Keeps a partial command across reads until its CR arrives.
        std::string pending;
        while (!m_stop) {
            pollfd fd { m_pty.master(), POLLIN, 0 };
            if (::poll(&fd, 1, 50) <= 0 || !(fd.revents & POLLIN))
                continue;
            char buf[256];
            const ssize_t got = ::read(m_pty.master(), buf, sizeof buf);
            if (got <= 0)
                continue;
            pending.append(buf, static_cast<std::size_t>(got));
            // Handles every complete command in the buffer, since one read may hold several.
            for (std::size_t cr; (cr = pending.find('\r')) != std::string::npos;) {
                const std::string command = pending.substr(0, cr);
                pending.erase(0, cr + 1);
                {
                    std::lock_guard lock(m_mutex);
                    m_commands.push_back(command);
                }
                // Echo first, then the body and OK, as a modem with echo on answers.
                std::string reply = command + "\r\r\n";
                if (command == "AT+CNMI=?")
                    reply += "+CNMI: (0-3),(0-3),(0-3),(0-2),(0,1)\r\n";
                reply += "\r\nOK\r\n";
                if (command == "AT+CNMI=2,1,0,2")
                    reply += "\r\n+CMTI: \"ME\",21\r\n";
                m_pty.send(reply);
            }
        }
    }

    const PtyPair &m_pty;
    std::atomic<bool> m_stop { false };
    std::mutex m_mutex;
    std::vector<std::string> m_commands;
    std::thread m_thread;
};

} // namespace

TEST(TermiosLink, ModemClientOverAPseudoTerminal)
{
    PtyPair pty;
    AnsweringModem answering(pty);
    TBFGSMModemClient modem;
    modem.SetTransport(atCOM);
    modem.SetPortsFolder(pty.folder());
    modem.SetCOMPort(7);
    modem.SetReadTimeOut(static_cast<int>(std::chrono::milliseconds(kPatience).count()));
    std::vector<int> announced;
    modem.OnNew = [&](TBFGSMModemClient &, TBFSMSType, TBFSMSMemory memory, int index) {
        // Packs the memory and the index into one int, so a single vector comparison checks both.
        announced.push_back(memory * 100 + index);
    };
    modem.Open();
    EXPECT_TRUE(modem.Active());
    EXPECT_TRUE(modem.SMSSupported());
    // The exact order in which the client's Open sends its set-up commands.
    EXPECT_EQ(answering.commands(),
        (std::vector<std::string> { "ATZ", "ATE1", "ATQ0", "ATV1", "AT+CFUN=1", "AT+CMGF=0",
            "AT+CNMI=?", "AT+CNMI=2,1,0,2" }));
    const auto end = std::chrono::steady_clock::now() + kPatience;
    // Calls ProcessNotifications until the indication has been announced or kPatience has run out.
    while (announced.empty() && std::chrono::steady_clock::now() < end) {
        modem.ProcessNotifications();
        std::this_thread::sleep_for(10ms);
    }
    // The indication names memory "ME" with index 21, which must arrive as mmDevice and 21.
    EXPECT_EQ(announced, std::vector<int> { mmDevice * 100 + 21 });
    modem.Close();
    EXPECT_FALSE(modem.Active());
}
