// The running gateway and its modem and log: an unplugged modem, a stop during a send, and the
// log file's reading back and emptying.
#include "GatewayHarness.h"
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/Result.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <thread>

using namespace gwtest;

namespace {

std::string scalar(db::Connection &c, const std::string &sql)
{
    db::Result r = c.query(sql);
    return r.next() ? r.text(0) : std::string("<no row>");
}

void insertDue(db::Connection &c, int id, const std::string &text)
{
    c.execute(
        "INSERT INTO outbox (msg_id, msg_text, msg_datetime, msg_etat, msg_num_tel, msg_unicode) "
        "VALUES ("
        + std::to_string(id) + ", " + db::Connection::quote(text)
        + ", now() - interval 1 minute, 1, '+2169800000" + std::to_string(id) + "', 0)");
}

class GatewayModem : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (m_gw.process().running())
            m_gw.stop();
    }
    TestDatabase m_db;
    TempHome m_home;
    Gateway m_gw { m_home.path() };
};

} // namespace

TEST_F(GatewayModem, UnpluggedModemIsReopenedEachPassWithoutDatabaseWork)
{
    ModemSim sim(m_home.path(), { "--no-reports" });
    writeFile(m_home.file("Config.ini"), configIni(m_db.params()));
    m_gw.start();
    ASSERT_TRUE(m_gw.waitForLog("No SMS found in OUTBOX")) << m_gw.log() << m_gw.output();

    // Unplugged until told otherwise, so a slow machine sees the same passes.
    EXPECT_NE(sim.control("{\"cmd\":\"unplug\"}").find("\"ok\":true"), std::string::npos);
    ASSERT_TRUE(m_gw.waitForLog("]ERROR>Error opening GSM modem: ", 3)) << m_gw.log();
    insertDue(m_db.connection(), 1, "after the replug");
    ASSERT_TRUE(m_gw.waitForMore("]ERROR>Error opening GSM modem: ", 2)) << m_gw.log();
    EXPECT_NE(sim.control("{\"cmd\":\"plug\"}").find("\"ok\":true"), std::string::npos);
    ASSERT_TRUE(waitUntil([&] {
        return scalar(m_db.connection(), "SELECT COUNT(*) FROM messages") == "1";
    })) << m_gw.log()
        << m_gw.output();

    const std::string log = m_gw.log();
    const std::size_t firstReconnect = log.find("Modem is not connected: reconnect then continue");
    const std::size_t reopened = log.find("INFO>GSM Modem is open", firstReconnect);
    ASSERT_NE(reopened, std::string::npos);
    const std::string unplugged = log.substr(firstReconnect, reopened - firstReconnect);
    EXPECT_GE(countOf(unplugged, "]ERROR>Error opening GSM modem: "), 5);
    EXPECT_EQ(countOf(unplugged, "Fetching SMS in OUTBOX"), 0);
    EXPECT_EQ(countOf(unplugged, "UNREAD SMS Number"), 0);
    // Each pass of the unplugged time tries again: a reconnect line before each opening, all
    // failed but the last.
    EXPECT_EQ(countOf(unplugged, "Modem is not connected: reconnect then continue"),
        countOf(unplugged, "Error opening GSM modem") + 1);
    EXPECT_EQ(scalar(m_db.connection(), "SELECT msg_etat FROM messages WHERE msg_id = 1"), "2");
}

// A stop that arrives while a message is being sent lets that send finish and be recorded.
TEST_F(GatewayModem, StopDuringASendFinishesIt)
{
    ModemSim sim(m_home.path(), { "--no-reports", "--send-latency-ms", "1500" });
    writeFile(m_home.file("Config.ini"), configIni(m_db.params()));
    insertDue(m_db.connection(), 1, "in flight");
    insertDue(m_db.connection(), 2, "second");
    m_gw.start();
    ASSERT_TRUE(m_gw.waitForLog(" About to send 1 +21698000001  in flight"))
        << m_gw.log() << m_gw.output();
    m_gw.process().signal(SIGTERM);
    EXPECT_EQ(m_gw.wait(), 0) << m_gw.output();

    const std::string log = m_gw.log();
    const std::size_t sent = log.find("SMS Sent !");
    const std::size_t stop = log.find("]SERVICE>Service is being autostopped\r\n");
    ASSERT_NE(sent, std::string::npos) << log;
    ASSERT_NE(stop, std::string::npos) << log;
    EXPECT_LT(sent, stop);
    EXPECT_NE(log.find("]INFO>Modem is free \r\n", stop), std::string::npos);
    EXPECT_EQ(countOf(log, "Service is being autostopped"), 1);
    EXPECT_EQ(scalar(m_db.connection(), "SELECT msg_etat FROM messages WHERE msg_id = 1"), "2");
    EXPECT_EQ(scalar(m_db.connection(), "SELECT COUNT(*) FROM outbox WHERE msg_id = 1"), "0");
    // Whatever the last pass did with the second message, it is in one table, never half-done.
    const int inOutbox
        = std::stoi(scalar(m_db.connection(), "SELECT COUNT(*) FROM outbox WHERE msg_id = 2"));
    const int inHistory
        = std::stoi(scalar(m_db.connection(), "SELECT COUNT(*) FROM messages WHERE msg_id = 2"));
    EXPECT_EQ(inOutbox + inHistory, 1);
}

TEST_F(GatewayModem, LogIsAppendedToAndMovedAsidePast2000Entries)
{
    ModemSim sim(m_home.path(), { "--no-reports" });
    writeFile(m_home.file("Config.ini"), configIni(m_db.params()));

    // Below the limit: the file is left as it is and the new entries follow.
    const std::string earlier = "[09:00:00]INFO>earlier run\r\n"
                                "not an entry\r\n"
                                "[09:00:01]WEIRD>>LEVEL>kept > as is\r\n";
    writeFile(m_gw.logPath(), earlier);
    m_gw.start();
    ASSERT_TRUE(m_gw.waitForLog("No SMS found in OUTBOX")) << m_gw.log() << m_gw.output();
    EXPECT_EQ(m_gw.stop(), 0);
    std::string log = m_gw.log();
    EXPECT_EQ(log.rfind(earlier + "[", 0), 0u) << log.substr(0, 300);
    EXPECT_FALSE(std::filesystem::exists(m_gw.logPath() + ".1"));

    // Past the limit (with the entries counted at start), the first pass moves the log aside
    // and begins an empty one.
    std::string old;
    for (int i = 0; i < 1995; ++i)
        old += "[08:00:00]DEBUG>old entry " + std::to_string(i) + "\r\n";
    writeFile(m_gw.logPath(), old);
    m_gw.start();
    ASSERT_TRUE(m_gw.waitForLog("No SMS found in OUTBOX")) << m_gw.output();
    log = m_gw.log();
    EXPECT_EQ(log.find("old entry"), std::string::npos);
    EXPECT_EQ(
        log.find(" Loading configuration"), std::string::npos); // written before the first pass
    EXPECT_TRUE(
        std::regex_search(log, std::regex("^\\[[0-9:]{8}\\]DEBUG>UNREAD SMS Number : 0\r\n")))
        << log.substr(0, 300);
    const std::string aside = readFile(m_gw.logPath() + ".1");
    EXPECT_EQ(aside.rfind(old, 0), 0u);
    EXPECT_NE(aside.find("INFO> Loading configuration\r\n"), std::string::npos);
}
