// The database server restarted under a running gateway: the gateway notices the lost
// connection, reconnects when the server is back, and no message is lost or sent twice. The
// test runs a private server of its own, so the shared test server is never stopped.
#include "GatewayHarness.h"
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/Result.h"
#include "db/SqlScript.h"
#include "modem/PduCodec.h"
#include "modem/TBFSMS.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <map>
#include <thread>

namespace fs = std::filesystem;
using namespace gwtest;

namespace {

// Runs a database server of its own through scripts/db, with its data under QUORVEL_TEST_TMP and a
// socket in /tmp. The socket name is derived from the data folder, so every run of one server uses
// the same socket.
class PrivateServer
{
public:
    explicit PrivateServer(const std::string &name = "gw-restart-db")
    {
        m_dir = (fs::path(QUORVEL_TEST_TMP) / name).string();
        m_socket = "/tmp/qgw-restart-" + std::to_string(std::hash<std::string> {}(m_dir) % 1000000)
            + ".sock";
    }
    // Stops the server on every exit from a test, failed assertions included.
    ~PrivateServer() { run("stop"); }
    // Runs one scripts/db action such as start or stop, with port 0 and the socket path in its
    // environment, writes its output to the folder name plus ".out", and returns the exit status,
    // waiting at most 120 s.
    int run(const std::string &what)
    {
        Process p;
        p.start({ std::string(QUORVEL_SOURCE_DIR) + "/scripts/db", what },
            { { "QUORVEL_DB_DIR", m_dir }, { "QUORVEL_DB_PORT", "0" },
                { "QUORVEL_DB_SOCKET", m_socket } },
            m_dir + ".out");
        return p.wait(std::chrono::seconds(120));
    }
    // These parameters name only the socket; an empty database name connects without choosing one,
    // as the admin sessions need before CREATE DATABASE.
    db::ConnectionParams params(const std::string &database) const
    {
        db::ConnectionParams p;
        p.socket = m_socket;
        p.database = database;
        return p;
    }

    // Reads the process id the server wrote to mariadbd.pid in its data folder; std::stol throws
    // if the file holds no number.
    pid_t pid() const { return static_cast<pid_t>(std::stol(readFile(m_dir + "/mariadbd.pid"))); }

private:
    std::string m_dir;
    std::string m_socket;
};

// Returns the first column of the first row as an int, or -1 when the query gives no row.
int count(db::Connection &c, const std::string &sql)
{
    db::Result r = c.query(sql);
    return r.next() ? std::stoi(r.text(0)) : -1;
}

} // namespace

TEST(GatewayDbRestart, NoMessageLostOrSentTwice)
{
    PrivateServer server;
    fs::create_directories(QUORVEL_TEST_TMP);
    ASSERT_EQ(server.run("start"), 0)
        << readFile(std::string(QUORVEL_TEST_TMP) + "/gw-restart-db.out");
    {
        db::Connection admin(server.params(""));
        admin.connect();
        admin.execute("DROP DATABASE IF EXISTS gwrestart");
        admin.execute("CREATE DATABASE gwrestart CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci");
        admin.execute("USE gwrestart");
        db::runSqlScript(admin, std::string(QUORVEL_SOURCE_DIR) + "/db/schema.sql");
        // Inserts four waiting rows, state 1, with lower ids older. For example, id 2 gets
        // 'message 2', now() minus 8 minutes and number +33610000002, so every row has its own
        // number and the sends can be told apart later.
        for (int id = 1; id <= 4; ++id) {
            admin.execute(
                "INSERT INTO outbox (msg_id, msg_text, msg_datetime, msg_etat, msg_num_tel, "
                "msg_unicode) VALUES ("
                + std::to_string(id) + ", 'message " + std::to_string(id) + "', now() - interval "
                + std::to_string(10 - id) + " minute, 1, '+3361000000" + std::to_string(id)
                + "', 0)");
        }
    }

    TempHome home;
    // Sends slow enough that one is in flight when the server goes away.
    ModemSim sim(home.path(), { "--no-reports", "--send-latency-ms", "1500" });
    writeFile(home.file("Config.ini"), configIni(server.params("gwrestart")));
    Gateway gw(home.path());
    gw.start(60);
    // The send to +33610000002 has begun, and with 1500 ms latency it is still with the modem when
    // the server stops.
    ASSERT_TRUE(gw.waitForLog(" About to send 1 +33610000002")) << gw.log() << gw.output();

    ASSERT_EQ(server.run("stop"), 0);
    // A message received while the server is down is kept until it is back.
    EXPECT_NE(
        sim.control("{\"cmd\":\"receive\",\"from\":\"+21698777777\",\"text\":\"pendant l'arrêt\"}")
            .find("\"ok\":true"),
        std::string::npos);
    // The server starts again only after the gateway has logged the failed connection, so the
    // gateway is sure to see the outage.
    ASSERT_TRUE(gw.waitForLog("]ERROR>Database Connection failed\r\n", 2)) << gw.log();
    ASSERT_EQ(server.run("start"), 0);
    ASSERT_TRUE(gw.waitForLog("]INFO>Database connection re-established\r\n")) << gw.log();

    db::Connection c(server.params("gwrestart"));
    c.connect();
    // Done once all four rows have moved to messages and the message received during the outage is
    // stored.
    ASSERT_TRUE(waitUntil([&] {
        return count(c, "SELECT COUNT(*) FROM messages") == 4
            && count(c, "SELECT COUNT(*) FROM inbox") == 1;
    })) << gw.log();
    EXPECT_EQ(gw.stop(), 0);

    EXPECT_EQ(count(c, "SELECT COUNT(*) FROM outbox"), 0);
    EXPECT_EQ(
        count(c, "SELECT COUNT(*) FROM messages WHERE msg_etat = 2 AND msg_date_envoi IS NOT NULL"),
        4);
    // The doubled quote is SQL for one apostrophe inside the literal.
    EXPECT_EQ(count(c,
                  "SELECT COUNT(*) FROM inbox WHERE msg_text = 'pendant l''arrêt' AND "
                  "msg_num_tel = '+21698777777'"),
        1);
    // Decodes each accepted PDU and counts sends per number: four numbers sent once each means no
    // row was lost or sent twice.
    std::map<std::string, int> sends;
    for (const RecordEntry &e : sim.record()) {
        ASSERT_TRUE(e.accepted) << e.line;
        std::unique_ptr<modem::TBFSMS> sms = modem::DecodePDU(e.pdu, 0, 2);
        ASSERT_TRUE(sms);
        ++sends[sms->Number];
    }
    ASSERT_EQ(sends.size(), 4u);
    for (const auto &[number, n] : sends)
        EXPECT_EQ(n, 1) << number;
    const std::string log = gw.log();
    EXPECT_GE(countOf(log, "]INFO>Database connection lost: reconnecting\r\n"), 2);
}

// A server that stops answering (frozen, not gone): the gateway's statements give up after
// their time-out, so a stop request is still honoured in a bounded time.
TEST(GatewayDbRestart, FrozenServerDoesNotHoldAStop)
{
    PrivateServer server("gw-frozen-db");
    fs::create_directories(QUORVEL_TEST_TMP);
    ASSERT_EQ(server.run("start"), 0)
        << readFile(std::string(QUORVEL_TEST_TMP) + "/gw-frozen-db.out");
    {
        db::Connection admin(server.params(""));
        admin.connect();
        admin.execute("DROP DATABASE IF EXISTS gwfrozen");
        admin.execute("CREATE DATABASE gwfrozen CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci");
        admin.execute("USE gwfrozen");
        db::runSqlScript(admin, std::string(QUORVEL_SOURCE_DIR) + "/db/schema.sql");
    }
    TempHome home;
    ModemSim sim(home.path(), { "--no-reports" });
    writeFile(home.file("Config.ini"), configIni(server.params("gwfrozen")));
    Gateway gw(home.path());
    gw.start();
    ASSERT_TRUE(gw.waitForLog("No SMS found in OUTBOX", 3)) << gw.log() << gw.output();

    const pid_t serverPid = server.pid();
    // SIGSTOP freezes the server without closing its socket. Thaw is declared after server and is
    // therefore destroyed before it, so SIGCONT reaches the server on any exit before its stop
    // runs.
    ASSERT_EQ(::kill(serverPid, SIGSTOP), 0);
    struct Thaw
    {
        pid_t pid;
        ~Thaw() { ::kill(pid, SIGCONT); }
    } thaw { serverPid };
    // The pass in flight now waits on the server.
    ASSERT_TRUE(waitUntil([&] {
        const int before = countOf(gw.log(), "No SMS found in OUTBOX");
        std::this_thread::sleep_for(std::chrono::seconds(2));
        return countOf(gw.log(), "No SMS found in OUTBOX") == before;
    })) << gw.log();
    const auto asked = std::chrono::steady_clock::now();
    gw.process().signal(SIGTERM);
    // 30 s for the statement in flight, then one last pass whose reconnection gives up too.
    EXPECT_EQ(gw.wait(std::chrono::seconds(150)), 0) << gw.log();
    // The time from the stop request to the exit is only printed; what the test asserts is exit
    // status 0 within 150 s.
    const auto took = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::steady_clock::now() - asked);
    std::cout << "stop honoured after " << took.count() << " s with the server frozen" << std::endl;
    EXPECT_NE(gw.log().find("]SERVICE>Service is being autostopped"), std::string::npos);
    // Kills a gateway still running after a failed wait, so it does not outlive the test.
    if (gw.process().running())
        gw.process().signal(SIGKILL);
}
