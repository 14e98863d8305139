// The running gateway under faults: a log that cannot be written, a second
// gateway on the same home, the rights of the files that hold numbers and texts.
#include "GatewayHarness.h"
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/Result.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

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
