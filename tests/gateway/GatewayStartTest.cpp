// Starting the gateway program: failed starts, readiness notices to systemd, the command-line
// switches that install and remove the unit, a modem that is not there.
#include "GatewayHarness.h"
#include "StandInBus.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace gwtest;

namespace {

// A datagram socket standing in for systemd's notification socket.
class NotifySocket
{
public:
    // Binds a fresh datagram socket at a path under /tmp and throws when bind fails, so a case
    // cannot go on with a socket that never receives anything.
    NotifySocket()
    {
        // The process id plus a per-process counter keeps paths apart between test processes
        // running side by side and between the several sockets one process makes in a loop. The
        // unlink clears a file left at that path, because bind fails on a path that already
        // exists.
        m_path
            = "/tmp/qgw-notify-" + std::to_string(getpid()) + "-" + std::to_string(s_n++) + ".sock";
        ::unlink(m_path.c_str());
        // SOCK_NONBLOCK lets received() drain the queue and return instead of blocking on a notice
        // that may never come. SOCK_CLOEXEC keeps the descriptor out of any program exec'd from
        // this process.
        m_fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un addr {};
        addr.sun_family = AF_UNIX;
        // The address is zero-filled and at most sun_path size minus one bytes are copied, so the
        // path stays NUL-terminated.
        std::strncpy(addr.sun_path, m_path.c_str(), sizeof addr.sun_path - 1);
        if (::bind(m_fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0)
            throw std::runtime_error("cannot bind " + m_path);
    }
    // Closing and unlinking here means each loop iteration leaves no socket file behind.
    ~NotifySocket()
    {
        ::close(m_fd);
        ::unlink(m_path.c_str());
    }
    const std::string &path() const { return m_path; }
    // Everything received so far, messages separated by "|".
    const std::string &received()
    {
        // Each recv returns one whole datagram; a datagram longer than the 4096-byte buffer is cut
        // to the buffer size.
        char buf[4096];
        for (;;) {
            const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
            // On the non-blocking socket an empty queue gives -1 (EAGAIN), which ends the loop
            // just as an error or a zero-length datagram does.
            if (n <= 0)
                break;
            // Notices pile up across calls, so each call returns everything since construction,
            // e.g. "READY=1|STOPPING=1|" after two notices; waitUntil can poll it over and over.
            m_received += std::string(buf, static_cast<std::size_t>(n)) + "|";
        }
        return m_received;
    }

private:
    // One counter shared by every NotifySocket in this test binary, feeding the path suffix.
    static inline int s_n = 0;
    std::string m_path;
    int m_fd = -1;
    std::string m_received;
};

// Lines the log must hold whatever made the start fail; each is searched anywhere in the log, as
// written by the gateway.
const char *const StartLines[] = { " Loading configuration", " Configuration loaded sucessfully",
    " DB Connection parameters set " };
// The log must end ($) with the database error, the autostop, the modem release and the stop
// lines, each after an eight-character clock stamp such as [12:34:56] and ended by CRLF. The
// leading \\] matches the close of the error line's own stamp.
const char *const FailedStartTail = "\\]ERROR>Database connection failed: [^\r\n]+\r\n"
                                    "\\[[0-9:]{8}\\]SERVICE>Service is being autostopped\r\n"
                                    "\\[[0-9:]{8}\\]INFO>Modem is free \r\n"
                                    "\\[[0-9:]{8}\\]INFO> Service stopped \r\n$";

} // namespace

// Four ways of not reaching the database: no settings file, an unknown database name, a socket
// path with no server, and a Protocol setting of ado. Each must exit with 1, write the start lines
// and the failed-start tail, never open the modem, and send the notify socket an ERRNO but no
// READY=1.
TEST(GatewayStart, StartsThatCannotReachTheDatabaseFail)
{
    TestDatabase tdb;
    db::ConnectionParams wrongDb = tdb.params();
    wrongDb.database = "no_such_database";
    db::ConnectionParams noServer = tdb.params();
    noServer.socket = "/tmp/qgw-no-server.sock";
    struct Case
    {
        const char *name;
        std::string config; // empty: no Config.ini at all
        // Whether the log must hold the "Configuration file not found" error.
        bool fileMissing;
    };
    const Case cases[] = {
        { "no settings file", "", true },
        { "unknown database", configIni(wrongDb), false },
        { "no server", configIni(noServer), false },
        { "no protocol", configIni(tdb.params(), { { "DBCONN/Protocol", "ado" } }), false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        if (!c.config.empty())
            writeFile(home.file("Config.ini"), c.config);
        NotifySocket notify;
        Gateway gw(home.path());
        // NOTIFY_SOCKET in the gateway's environment sends its notices to this case's own socket.
        gw.start(40, {}, { { "NOTIFY_SOCKET", notify.path() } });
        EXPECT_EQ(gw.wait(), 1) << gw.output();
        const std::string log = gw.log();
        for (const char *line : StartLines)
            EXPECT_NE(log.find(line), std::string::npos) << line;
        EXPECT_EQ(
            log.find("ERROR> Configuration file not found") != std::string::npos, c.fileMissing)
            << log;
        EXPECT_TRUE(std::regex_search(log, std::regex(FailedStartTail))) << log;
        EXPECT_EQ(log.find("Opening modem"), std::string::npos);
        // wait() has already returned, so every notice the gateway sent is queued by now and one
        // drain sees them all.
        const std::string notices = notify.received();
        EXPECT_EQ(notices.find("READY=1"), std::string::npos) << notices;
        EXPECT_NE(notices.find("ERRNO="), std::string::npos) << notices;
    }
}

// Settings the gateway cannot run with end the start; the log names the key and the file.
TEST(GatewayStart, BadSettingsEndTheStartAndSayWhy)
{
    TestDatabase tdb;
    struct Case
    {
        const char *name;
        std::map<std::string, std::string> settings;
        std::string line; // after "]ERROR>", with <ini> for the settings file
        // Whether a modem simulator is set up in the home folder before the start; only the SMSC
        // case sets one up.
        bool simulator = false;
    };
    const Case cases[] = {
        { "port no number", { { "SMSOptions/COMPort", "COMx7" } },
            "Service stopped on an error: COMPort=COMx7 in <ini> is not a COM port" },
        { "no outbox table", { { "OUTBOXTABLE/TableName", "" } },
            "Section [OUTBOXTABLE] with its TableName is missing from <ini>: the service cannot "
            "start" },
        { "no inbox table", { { "INBOXTABLE/TableName", "" } },
            "Section [INBOXTABLE] with its TableName is missing from <ini>: the service cannot "
            "start" },
        { "centre with blanks", { { "SMSOptions/SMSC", "+216 98 000 000" } },
            "Service stopped on an error: SMSC \"+216 98 000 000\" is not a phone number in "
            "<ini>",
            true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        std::unique_ptr<ModemSim> sim;
        if (c.simulator)
            sim = std::make_unique<ModemSim>(home.path());
        writeFile(home.file("Config.ini"), configIni(tdb.params(), c.settings));
        Gateway gw(home.path());
        gw.start();
        EXPECT_EQ(gw.wait(), 1) << gw.output();
        std::string line = c.line;
        // The five-character "<ini>" marker becomes the settings file's full path. Every case's
        // line must hold it: find returning npos would make replace throw.
        line.replace(line.find("<ini>"), 5, home.file("Config.ini"));
        const std::string log = gw.log();
        // The "]ERROR>" prefix and trailing CRLF make the whole error line match, not just a
        // fragment of it.
        EXPECT_NE(log.find("]ERROR>" + line + "\r\n"), std::string::npos) << log;
        EXPECT_NE(log.find("]INFO> Service stopped \r\n"), std::string::npos) << log;
        // No "Fetching SMS" shows the gateway stopped before its send loop.
        EXPECT_EQ(log.find("Fetching SMS"), std::string::npos);
    }

    // A settings file that cannot be read says so, and does not claim to be loaded.
    TempHome home;
    // A directory at the settings file's path exists but cannot be read as a file, which gives the
    // read error rather than the not-found one.
    std::filesystem::create_directories(home.file("Config.ini"));
    Gateway gw(home.path());
    gw.start();
    EXPECT_EQ(gw.wait(), 1) << gw.output();
    const std::string log = gw.log();
    EXPECT_NE(
        log.find("]ERROR> Configuration file " + home.file("Config.ini") + " cannot be read: "),
        std::string::npos)
        << log;
    EXPECT_EQ(log.find("loaded sucessfully"), std::string::npos) << log;
}

// No modem at the port: the start succeeds and every pass tries again; the database is not
// touched meanwhile. systemd hears of readiness and of the stop.
TEST(GatewayStart, MissingModemIsRetriedEveryPass)
{
    TestDatabase tdb;
    TempHome home;
    writeFile(home.file("Config.ini"), configIni(tdb.params()));
    NotifySocket notify;
    Gateway gw(home.path());
    // Without --foreground: started as systemd starts it.
    gw.setForeground(false);
    gw.start(40, {}, { { "NOTIFY_SOCKET", notify.path() } });
    ASSERT_TRUE(gw.waitForLog("INFO>Modem is not connected: reconnect then continue\r\n", 3))
        << gw.log();
    EXPECT_TRUE(waitUntil([&] { return notify.received().find("READY=1") != std::string::npos; }))
        << notify.received();
    const std::string log = gw.log();
    // The modem set-up lines must come in this order, each stamped: port 7, the SMSC from the
    // settings, the opening, then the error opening it.
    EXPECT_TRUE(std::regex_search(log,
        std::regex("DEBUG> Comport : 7\r\n"
                   "\\[[0-9:]{8}\\]DEBUG> SMSC in conf file is : \\+21698000000\r\n"
                   "\\[[0-9:]{8}\\]INFO>Opening modem\r\n"
                   "\\[[0-9:]{8}\\]ERROR>Error opening GSM modem: [^\r\n]+\r\n")))
        << log;
    // At least three failed opens show the open is retried on later passes, not given up after the
    // first.
    EXPECT_GE(countOf(log, "ERROR>Error opening GSM modem"), 3);
    // No fetch line means the database was not polled while the modem is missing.
    EXPECT_EQ(countOf(log, "Fetching SMS"), 0);
    EXPECT_EQ(gw.stop(), 0);
    // STOPPING=1 is looked for among all notices received so far, which READY=1 was already found
    // in.
    EXPECT_NE(notify.received().find("STOPPING=1"), std::string::npos) << notify.received();
}

// With NOTIFY_SOCKET and the home variable emptied and no --foreground switch, the program refuses
// to run: exit 2, output naming --foreground, and no service log written.
TEST(GatewayStart, RunsOnlyInTheForegroundOrUnderSystemd)
{
    TempHome home;
    Process p;
    p.start({ Gateway::program(), "--home", home.path() },
        { { "NOTIFY_SOCKET", "" }, { "QUORVEL_HOME", "" } }, home.file("out.txt"));
    EXPECT_EQ(p.wait(), 2);
    EXPECT_NE(readFile(home.file("out.txt")).find("--foreground"), std::string::npos);
    EXPECT_FALSE(fs::exists(home.file("ServiceLogFile.log")));
}

// Install writes a notify-type unit into the unit directory given by the environment and enables
// it through a multi-user.target.wants link. Switches are taken with / or - in any letter case; a
// silent switch suppresses the success line.
TEST(GatewayStart, InstallAndUninstallSwitches)
{
    TempHome home;
    const std::string units = home.file("units");
    fs::create_directories(units);
    writeFile(home.file("Config.ini"), "[DBCONN]\nWinService=wampmysqld\n");
    const std::map<std::string, std::string> env
        = { { "QUORVEL_SYSTEMD_UNIT_DIR", units }, { "QUORVEL_HOME", home.path() } };
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), Gateway::program());
        fs::remove(home.file("out.txt"));
        Process p;
        p.start(args, env, home.file("out.txt"));
        const int code = p.wait();
        return std::make_pair(code, readFile(home.file("out.txt")));
    };
    // Removing the ports folder first makes the test show that install creates it.
    fs::remove_all(home.file("ports"));
    auto [code, out] = run({ "/INSTALL", "-silent" });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out, "");
    // The missing ports folder is made, with a COM<n> link per serial device of this machine.
    ASSERT_TRUE(fs::is_directory(home.file("ports")));
    for (const fs::directory_entry &e : fs::directory_iterator(home.file("ports"))) {
        SCOPED_TRACE(e.path().string());
        EXPECT_TRUE(e.is_symlink());
        // rfind("COM", 0) returning 0 is a prefix test: each link name starts with COM.
        EXPECT_EQ(e.path().filename().string().rfind("COM", 0), 0u);
    }
    const std::string unit = readFile(units + "/QuorvelGW.service");
    EXPECT_NE(unit.find("Description=QUORVEL Gateway Service\n"), std::string::npos) << unit;
    // The Requires line is the [DBCONN] WinService value with ".service" appended.
    EXPECT_NE(unit.find("Requires=wampmysqld.service\n"), std::string::npos);
    // ExecStart must carry the canonical program path, so a relative or linked path to the program
    // is resolved before it goes into the unit.
    EXPECT_NE(unit.find("ExecStart=" + fs::canonical(Gateway::program()).string() + " --home "
                  + home.path() + "\n"),
        std::string::npos)
        << unit;
    EXPECT_NE(unit.find("WorkingDirectory=" + home.path() + "\n"), std::string::npos);
    EXPECT_NE(unit.find("Type=notify\n"), std::string::npos);
    EXPECT_TRUE(fs::is_symlink(units + "/multi-user.target.wants/QuorvelGW.service"));

    std::tie(code, out) = run({ "-UnInstall" });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out, "Service uninstalled successfully\n");
    EXPECT_FALSE(fs::exists(units + "/QuorvelGW.service"));

    // The unit is already gone, so this uninstall fails: exit 1 and an error line even with
    // /SILENT.
    std::tie(code, out) = run({ "/uninstall", "/SILENT" });
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.find("Service failed to uninstall with error: "), std::string::npos) << out;

    std::tie(code, out) = run({ "-install" });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out, "Service installed successfully\n");
}

// One more gateway on the machine: its unit is an instance of the template, its home folder
// starts from the main one's settings with a name and a COM port of its own.
TEST(GatewayStart, InstallOfAnInstance)
{
    TempHome home;
    const std::string units = home.file("units");
    fs::create_directories(units);
    writeFile(home.file("Config.ini"),
        "[DBCONN]\nWinService=wampmysqld\nPassword=s3cret\n[SMSOptions]\nCOMPort=COM7\n");
    const std::map<std::string, std::string> env
        = { { "QUORVEL_SYSTEMD_UNIT_DIR", units }, { "QUORVEL_HOME", home.path() } };
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), Gateway::program());
        fs::remove(home.file("out.txt"));
        Process p;
        p.start(args, env, home.file("out.txt"));
        const int code = p.wait();
        return std::make_pair(code, readFile(home.file("out.txt")));
    };
    // --instance makes a home folder under instances/<name> from the main settings; --com-port
    // replaces the port copied from them.
    auto [code, out] = run({ "/INSTALL", "--instance", "modem2", "--com-port", "COM9" });
    EXPECT_EQ(code, 0) << out;
    EXPECT_EQ(out, "Service installed successfully\n");
    const std::string inst = home.file("instances/modem2");
    const std::string ini = readFile(inst + "/Config.ini");
    EXPECT_NE(ini.find("Password=s3cret"), std::string::npos) << ini;
    EXPECT_NE(ini.find("COMPort=COM9"), std::string::npos) << ini;
    EXPECT_EQ(ini.find("COMPort=COM7"), std::string::npos) << ini;
    EXPECT_NE(ini.find("GatewayName="), std::string::npos) << ini;
    // Only the owner may read or write the copied settings, which hold the database password.
    EXPECT_EQ(fs::status(inst + "/Config.ini").permissions() & fs::perms::all,
        fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(fs::is_directory(inst + "/ports"));
    const std::string unit = readFile(units + "/QuorvelGW@.service");
    // The template unit takes its home folder from %i, systemd's instance name, so one unit file
    // serves every instance.
    EXPECT_NE(unit.find(" --home " + home.path() + "/instances/%i\n"), std::string::npos) << unit;
    EXPECT_NE(unit.find("Requires=wampmysqld.service\n"), std::string::npos) << unit;
    EXPECT_TRUE(fs::is_symlink(units + "/multi-user.target.wants/QuorvelGW@modem2.service"));
    EXPECT_FALSE(fs::exists(units + "/QuorvelGW.service"));
    // The main home folder's settings are not touched.
    EXPECT_EQ(readFile(home.file("Config.ini")),
        "[DBCONN]\nWinService=wampmysqld\nPassword=s3cret\n[SMSOptions]\nCOMPort=COM7\n");

    // Installed again: the instance keeps its own settings (its name among them).
    writeFile(inst + "/Config.ini",
        std::regex_replace(ini, std::regex("GatewayName=[^\r\n]*"), "GatewayName=kept"));
    // Installing again without --com-port keeps the instance's own settings file rather than
    // copying the main one over it.
    std::tie(code, out) = run({ "/INSTALL", "--instance", "modem2", "/SILENT" });
    EXPECT_EQ(code, 0) << out;
    const std::string again = readFile(inst + "/Config.ini");
    EXPECT_EQ(countOf(again, "GatewayName="), 1) << again;
    EXPECT_NE(again.find("GatewayName=kept"), std::string::npos) << again;

    // Uninstalling the instance removes the template unit but leaves the instance's home folder
    // and settings.
    std::tie(code, out) = run({ "/UNINSTALL", "--instance", "modem2" });
    EXPECT_EQ(code, 0) << out;
    EXPECT_FALSE(fs::exists(units + "/QuorvelGW@.service"));
    EXPECT_TRUE(fs::exists(inst + "/Config.ini"));
    // An instance name holding a path step is refused with exit 2.
    std::tie(code, out) = run({ "/INSTALL", "--instance", "../x" });
    EXPECT_EQ(code, 2);
}

// Start step: the database server's unit (WinService) is started when it is stopped, left alone
// when it runs, and a missing unit does not stop the start. Against the stand-in systemd
// manager on a private bus.
TEST(GatewayStart, DatabaseServiceIsStartedWhenStopped)
{
    TestDatabase tdb;
    StandInBus bus;
    // dbstopped starts inactive and dbrunning already active; dbmissing is never registered on the
    // bus.
    bus.setUnit("dbstopped.service", "loaded", "inactive", "activating,active");
    bus.setUnit("dbrunning.service", "loaded", "active");
    struct Case
    {
        const char *winService;
        // Compared with bus.calls for that unit: {1, 0} for the stopped unit, {0, 0} for the
        // running and missing ones.
        std::pair<unsigned, unsigned> calls;
    };
    const Case cases[]
        = { { "dbstopped", { 1u, 0u } }, { "dbrunning", { 0u, 0u } }, { "dbmissing", { 0u, 0u } } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.winService);
        TempHome home;
        writeFile(home.file("Config.ini"),
            configIni(tdb.params(), { { "DBCONN/WinService", c.winService } }));
        Gateway gw(home.path());
        // DBUS_SYSTEM_BUS_ADDRESS points the gateway's system-bus connection at the private bus
        // instead of the machine's.
        gw.start(40, {}, { { "DBUS_SYSTEM_BUS_ADDRESS", bus.address() } });
        // No simulator is set up here, and a failed database start never reaches the modem, so
        // this line marks that the service check and the database connection are behind it.
        ASSERT_TRUE(gw.waitForLog("INFO>Modem is not connected: reconnect then continue"))
            << gw.log();
        EXPECT_EQ(bus.calls(std::string(c.winService) + ".service"), c.calls);
        // No case, not even the missing unit, may log that the server is not starting.
        EXPECT_EQ(gw.log().find("SGBD server not starting"), std::string::npos);
        EXPECT_EQ(gw.stop(), 0);
    }
}
