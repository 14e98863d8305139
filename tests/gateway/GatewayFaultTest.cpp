// The running gateway under faults: a log that cannot be written, a second
// gateway on the same home, the rights of the files that hold numbers and texts.
#include "GatewayHarness.h"
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/Result.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

using namespace gwtest;
namespace fs = std::filesystem;

namespace {

void insertOutbox(
    db::Connection &c, int id, const std::string &number, const std::string &text, int state = 1)
{
    c.execute("INSERT INTO outbox (MSG_ID, MSG_TEXT, MSG_DATETIME, MSG_ETAT, MSG_CTC_ID, "
              "MSG_CMP_ID, MSG_NUM_TEL, MSG_UNICODE) VALUES ("
        + std::to_string(id) + ", " + db::Connection::quote(text) + ", now() - interval 1 minute, "
        + std::to_string(state) + ", 1, 1, "
        + (number == "NULL" ? number : db::Connection::quote(number)) + ", 0)");
}

std::string scalar(db::Connection &c, const std::string &sql)
{
    db::Result r = c.query(sql);
    return r.next() ? r.text(0) : std::string("<no row>");
}

unsigned modeOf(const std::string &path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0xFFFF;
}

class GatewayFault : public ::testing::Test
{
protected:
    void startAll(std::vector<std::string> simArgs = {},
        const std::map<std::string, std::string> &settings = {})
    {
        simArgs.push_back("--no-reports");
        m_sim = std::make_unique<ModemSim>(m_home.path(), simArgs);
        writeFile(m_home.file("Config.ini"), configIni(m_db.params(), settings));
        m_gw.start();
    }
    void TearDown() override
    {
        if (m_gw.process().running()) {
            EXPECT_EQ(m_gw.stop(), 0) << m_gw.output();
        }
    }
    db::Connection &db() { return m_db.connection(); }

    TestDatabase m_db;
    TempHome m_home;
    std::unique_ptr<ModemSim> m_sim;
    Gateway m_gw { m_home.path() };
};

} // namespace

// The disk under the log is full: the failure is told once and the messages still go.
TEST_F(GatewayFault, FullDiskUnderTheLogDoesNotStopSending)
{
    fs::create_symlink("/dev/full", m_home.file("ServiceLogFile.log"));
    insertOutbox(db(), 1, "+21698000001", "one");
    insertOutbox(db(), 2, "+21698000002", "two");
    ASSERT_NO_FATAL_FAILURE(startAll());
    ASSERT_TRUE(waitUntil([&] { return scalar(db(), "SELECT COUNT(*) FROM messages") == "2"; }))
        << m_gw.output();
    EXPECT_TRUE(m_gw.process().running()) << m_gw.output();
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM outbox"), "0");
    const std::string out = m_gw.output();
    EXPECT_EQ(countOf(out, "cannot write " + m_home.file("ServiceLogFile.log")), 1) << out;
    EXPECT_NE(out.find("No space left on device"), std::string::npos) << out;
}

// A second gateway on a home already in use refuses to start and says why; the first goes on.
TEST_F(GatewayFault, SecondGatewayOnTheSameHomeIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(startAll());
    ASSERT_TRUE(m_gw.waitForLog("GSM MODEM supports SMS")) << m_gw.log();
    Gateway second(m_home.path());
    second.start();
    EXPECT_EQ(second.wait(), 1);
    const std::string out = second.output();
    EXPECT_NE(out.find("Service not started: another gateway already runs on this home folder "
                       "(process "
                  + std::to_string(m_gw.process().pid()) + ")"),
        std::string::npos)
        << out;
    EXPECT_NE(m_gw.log().find("]ERROR>Service not started: another gateway already runs"),
        std::string::npos);
    EXPECT_EQ(countOf(m_gw.log(), "Loading configuration"), 1);

    // The first still sends.
    insertOutbox(db(), 1, "+21698000001", "still here");
    EXPECT_TRUE(m_gw.waitForLog("SMS Sent !")) << m_gw.log();

    // Once the first is gone, the home is free again, even after a kill.
    m_gw.process().signal(SIGKILL);
    EXPECT_EQ(m_gw.wait(), 128 + SIGKILL);
    Gateway third(m_home.path());
    third.start();
    EXPECT_TRUE(third.waitForLog("GSM MODEM supports SMS", 2)) << third.log() << third.output();
    EXPECT_EQ(third.stop(), 0);
}

// The modem's error exchange and the simulator's record hold numbers and texts: owner only.
TEST_F(GatewayFault, FilesWithNumbersAndTextsAreTheOwnersOnly)
{
    // A wider file left from before is narrowed too.
    writeFile(m_home.file("log.txt"), "");
    ::chmod(m_home.file("log.txt").c_str(), 0644);
    insertOutbox(db(), 1, "+21698000001", "secret text");
    ASSERT_NO_FATAL_FAILURE(startAll({ "--fail-sends", "1" }));
    ASSERT_TRUE(waitUntil([&] { return scalar(db(), "SELECT COUNT(*) FROM messages") == "1"; }))
        << m_gw.log();
    EXPECT_NE(readFile(m_home.file("log.txt")).find("+CMS ERROR"), std::string::npos);
    EXPECT_EQ(modeOf(m_home.file("log.txt")), 0600u);
    EXPECT_EQ(modeOf(m_home.file("record.jsonl")), 0600u);
    EXPECT_EQ(modeOf(m_home.file("ServiceLogFile.log")), 0640u);
}

// Numbers no network takes fail at once, before the modem, and never reach the history as sent.
TEST_F(GatewayFault, InvalidRecipientsFailBeforeTheModem)
{
    struct Case
    {
        int id;
        std::string number; // "NULL": the column left empty
    };
    const Case bad[]
        = { { 11, "" }, { 12, "NULL" }, { 13, "   " }, { 14, "+123456789012345678901" } };
    for (const Case &c : bad)
        insertOutbox(db(), c.id, c.number, "to nobody");
    // Twenty digits is the longest a message can carry: that one goes.
    insertOutbox(db(), 20, "+12345678901234567890", "to twenty digits");
    ASSERT_NO_FATAL_FAILURE(startAll());
    ASSERT_TRUE(waitUntil([&] { return scalar(db(), "SELECT COUNT(*) FROM messages") == "1"; }))
        << m_gw.log();
    ASSERT_TRUE(m_gw.waitForMore("No SMS found in OUTBOX", 2)) << m_gw.log();
    const std::string log = m_gw.log();
    for (const Case &c : bad) {
        SCOPED_TRACE(c.id);
        const std::string where = "msg_id = " + std::to_string(c.id);
        EXPECT_EQ(scalar(db(), "SELECT msg_etat FROM outbox WHERE " + where), "15");
        EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM messages WHERE " + where), "0");
        EXPECT_EQ(countOf(log,
                      "]ERROR>SMS sending error: Invalid phone number. (msg_id "
                          + std::to_string(c.id) + ")\r\n"),
            1);
    }
    const auto record = m_sim->record();
    ASSERT_EQ(record.size(), 1u);
    EXPECT_TRUE(record[0].accepted);
    EXPECT_EQ(scalar(db(), "SELECT msg_num_tel FROM messages"), "+12345678901234567890");
}

// A refused send's error line names the row.
TEST_F(GatewayFault, SendErrorLinesNameTheRow)
{
    insertOutbox(db(), 1042, "+21698000001", "refused once");
    ASSERT_NO_FATAL_FAILURE(startAll({ "--fail-sends", "1", "--fail-code", "38" }));
    ASSERT_TRUE(waitUntil([&] { return scalar(db(), "SELECT COUNT(*) FROM messages") == "1"; }))
        << m_gw.log();
    EXPECT_EQ(countOf(m_gw.log(), "]ERROR>SMS sending error: +CMS ERROR: 38"), 1) << m_gw.log();
    EXPECT_EQ(countOf(m_gw.log(), " (msg_id 1042)\r\n"), 1) << m_gw.log();
}

namespace {

int acceptedSends(const ModemSim &sim)
{
    int n = 0;
    for (const RecordEntry &e : sim.record())
        n += e.accepted ? 1 : 0;
    return n;
}

} // namespace

// Killed after the modem's answer, before the database took it: the next start records the
// send from the journal instead of sending the message again.
TEST_F(GatewayFault, OutcomeTheDatabaseDidNotTakeSurvivesAKill)
{
    insertOutbox(db(), 1, "+21698000001", "only once");
    // A claim left by the killed gateway would otherwise hold the row for ten minutes.
    ASSERT_NO_FATAL_FAILURE(
        startAll({ "--send-latency-ms", "1500" }, { { "SERVICE/ClaimTimeoutSeconds", "1" } }));
    ASSERT_TRUE(m_gw.waitForLog(" About to send 1 +21698000001")) << m_gw.log();
    // The answer comes while the tables are locked: its recording waits, and the gateway dies.
    db().execute("LOCK TABLES outbox WRITE, messages WRITE, delivery WRITE");
    ASSERT_TRUE(m_gw.waitForLog("SMS Sent !")) << m_gw.log();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    m_gw.process().signal(SIGKILL);
    EXPECT_EQ(m_gw.wait(), 128 + SIGKILL);
    // The dead gateway's statement still waits in the server: it goes with its session, so
    // the row stays as the kill left it.
    std::vector<std::string> sessions;
    {
        db::Result r = db().query("SELECT id FROM information_schema.processlist WHERE db = "
                                  "DATABASE() AND id <> CONNECTION_ID()");
        while (r.next())
            sessions.push_back(r.text(0));
    }
    for (const std::string &id : sessions)
        db().execute("KILL " + id);
    db().execute("UNLOCK TABLES");
    EXPECT_EQ(scalar(db(), "SELECT msg_etat FROM outbox WHERE msg_id = 1"), "10");

    m_gw.start();
    ASSERT_TRUE(waitUntil([&] { return scalar(db(), "SELECT COUNT(*) FROM messages") == "1"; }))
        << m_gw.log();
    ASSERT_TRUE(m_gw.waitForMore("No SMS found in OUTBOX", 5)) << m_gw.log();
    EXPECT_EQ(acceptedSends(*m_sim), 1);
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM outbox"), "0");
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM delivery WHERE dlv_msg_id = 1"), "1");
    EXPECT_NE(m_gw.log().find("INFO>Send of msg_id 1 (reference 1) recorded from the send journal"),
        std::string::npos)
        << m_gw.log();
    EXPECT_EQ(readFile(m_home.file("SendJournal.txt")), "");
    EXPECT_EQ(modeOf(m_home.file("SendJournal.txt")), 0600u);
}

// Killed while the modem had the message: nobody can know whether the network took it. The
// next start says so with the row id, and sends it again.
TEST_F(GatewayFault, KillDuringTheModemExchangeIsLoggedAsPossiblySent)
{
    insertOutbox(db(), 7, "+21698000007", "maybe twice");
    ASSERT_NO_FATAL_FAILURE(
        startAll({ "--send-latency-ms", "3000" }, { { "SERVICE/ClaimTimeoutSeconds", "1" } }));
    ASSERT_TRUE(m_gw.waitForLog(" About to send 1 +21698000007")) << m_gw.log();
    m_gw.process().signal(SIGKILL);
    EXPECT_EQ(m_gw.wait(), 128 + SIGKILL);

    m_gw.start();
    ASSERT_TRUE(waitUntil([&] { return scalar(db(), "SELECT COUNT(*) FROM messages") == "1"; }))
        << m_gw.log();
    EXPECT_EQ(countOf(m_gw.log(),
                  "]ERROR>SMS possibly sent: msg_id 7 to +21698000007 was with the modem when "
                  "the gateway stopped; it is sent again\r\n"),
        1)
        << m_gw.log();
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM outbox"), "0");
    ASSERT_TRUE(m_gw.waitForMore("No SMS found in OUTBOX", 3)) << m_gw.log();
    EXPECT_EQ(readFile(m_home.file("SendJournal.txt")), "");
}

// A row another session holds locked past the lock wait ends the pass, not the service: the
// row goes once the lock is released.
TEST_F(GatewayFault, LockWaitTimeOutEndsThePassNotTheService)
{
    insertOutbox(db(), 1, "+21698000001", "after the lock");
    db().execute("START TRANSACTION");
    db().execute("SELECT * FROM outbox WHERE msg_id = 1 FOR UPDATE");
    // The gateway's session takes the short wait; the global one is put back at once.
    db::Connection admin(m_db.params());
    admin.connect();
    const std::string before = scalar(admin, "SELECT @@GLOBAL.innodb_lock_wait_timeout");
    admin.execute("SET GLOBAL innodb_lock_wait_timeout = 1");
    ASSERT_NO_FATAL_FAILURE(startAll());
    const bool up = m_gw.waitForLog("GSM MODEM supports SMS");
    admin.execute("SET GLOBAL innodb_lock_wait_timeout = " + before);
    ASSERT_TRUE(up) << m_gw.log();

    ASSERT_TRUE(m_gw.waitForLog("Lock wait timeout exceeded", 2)) << m_gw.log() << m_gw.output();
    EXPECT_TRUE(m_gw.process().running()) << m_gw.output();
    db().execute("COMMIT");
    ASSERT_TRUE(waitUntil([&] { return scalar(db(), "SELECT COUNT(*) FROM messages") == "1"; }))
        << m_gw.log();
    EXPECT_EQ(m_sim->record().size(), 1u);
}

// Killed between listing the received messages (the listing marks them read on the modem) and
// storing them: after a restart each is stored once, none is lost.
TEST_F(GatewayFault, ReceivedMessagesListedBeforeAKillAreStoredOnceAfterRestart)
{
    ASSERT_NO_FATAL_FAILURE(startAll());
    ASSERT_TRUE(m_gw.waitForLog("]DEBUG>UNREAD SMS Number : 0")) << m_gw.log();
    // The inbox locked: the listing goes through, the storing waits.
    db().execute("LOCK TABLES inbox WRITE");
    for (const char *text : { "Premier", "Second" })
        ASSERT_NE(m_sim
                      ->control(std::string("{\"cmd\":\"receive\",\"from\":\"+21698444444\","
                                            "\"text\":\"")
                          + text + "\"}")
                      .find("\"ok\":true"),
            std::string::npos);
    ASSERT_TRUE(m_gw.waitForLog("]DEBUG>UNREAD SMS Number : 2")) << m_gw.log();
    ASSERT_TRUE(m_gw.waitForLog("]DEBUG>SMS DETAILS : Premier")) << m_gw.log();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Both are read on the modem now: a gateway that lists only unread ones would skip them.
    const std::string onModem = m_sim->control("{\"cmd\":\"messages\"}");
    EXPECT_EQ(countOf(onModem, "\"stat\":1"), 2) << onModem;
    EXPECT_EQ(countOf(onModem, "\"stat\":0"), 0) << onModem;
    m_gw.process().signal(SIGKILL);
    EXPECT_EQ(m_gw.wait(), 128 + SIGKILL);
    std::vector<std::string> sessions;
    {
        db::Result r = db().query("SELECT id FROM information_schema.processlist WHERE db = "
                                  "DATABASE() AND id <> CONNECTION_ID()");
        while (r.next())
            sessions.push_back(r.text(0));
    }
    for (const std::string &id : sessions)
        db().execute("KILL " + id);
    db().execute("UNLOCK TABLES");
    EXPECT_EQ(scalar(db(), "SELECT COUNT(*) FROM inbox"), "0");

    m_gw.start();
    ASSERT_TRUE(waitUntil([&] { return scalar(db(), "SELECT COUNT(*) FROM inbox") == "2"; }))
        << m_gw.log();
    ASSERT_TRUE(m_gw.waitForMore("]DEBUG>UNREAD SMS Number : 0", 3)) << m_gw.log();
    EXPECT_EQ(scalar(db(),
                  "SELECT GROUP_CONCAT(msg_text ORDER BY msg_text) FROM inbox "
                  "WHERE msg_num_tel = '+21698444444'"),
        "Premier,Second");
    const std::string left = m_sim->control("{\"cmd\":\"messages\"}");
    EXPECT_EQ(countOf(left, "\"index\""), 0) << left;
}
