// Several gateways, each with its own modem (a simulator of its own), on one outbox: every row
// goes out once, and a gateway that dies in the middle of a send has its row taken over once
// its claim is old.
#include "GatewayHarness.h"
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/Result.h"
#include "modem/PduCodec.h"
#include "modem/TBFSMS.h"

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <memory>

using namespace gwtest;

namespace {

std::string scalar(db::Connection &c, const std::string &sql)
{
    db::Result r = c.query(sql);
    return r.next() ? r.text(0) : std::string("<no row>");
}

int count(db::Connection &c, const std::string &table, const std::string &where = "1")
{
    return std::stoi(scalar(c, "SELECT COUNT(*) FROM " + table + " WHERE " + where));
}

// Due rows msg_id first..last, text "row <id>", the oldest first.
void insertDue(db::Connection &c, int first, int last)
{
    c.execute("INSERT INTO outbox (msg_id, msg_text, msg_datetime, msg_etat, msg_num_tel, "
              "msg_unicode) SELECT seq, CONCAT('row ', seq), now() - INTERVAL 1 DAY + "
              "INTERVAL seq SECOND, 1, CONCAT('+21698', LPAD(seq, 6, '0')), 0 FROM seq_"
        + std::to_string(first) + "_to_" + std::to_string(last));
}

// One gateway with its modem: its own home folder, simulator and name.
struct Station
{
    Station(const TestDatabase &db, const std::string &name,
        const std::map<std::string, std::string> &settings = {},
        std::vector<std::string> simArgs = {})
    {
        simArgs.push_back("--no-reports");
        sim = std::make_unique<ModemSim>(home.path(), simArgs);
        std::map<std::string, std::string> all { { "SERVICE/GatewayName", name } };
        all.insert(settings.begin(), settings.end());
        writeFile(home.file("Config.ini"), configIni(db.params(), all));
    }
    // The texts of the messages this modem took.
    std::map<std::string, int> texts() const
    {
        std::map<std::string, int> out;
        for (const RecordEntry &e : sim->record()) {
            if (!e.accepted)
                continue;
            std::unique_ptr<modem::TBFSMS> sms = modem::DecodePDU(e.pdu, 0, 2);
            EXPECT_TRUE(sms) << e.line;
            if (sms)
                ++out[sms->Text];
        }
        return out;
    }

    TempHome home;
    std::unique_ptr<ModemSim> sim;
    Gateway gw { home.path() };
};

} // namespace

TEST(GatewaySharedOutbox, FourGatewaysSendEachRowExactlyOnce)
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    insertDue(c, 1, 400);
    std::vector<std::unique_ptr<Station>> stations;
    for (int i = 1; i <= 4; ++i)
        stations.push_back(std::make_unique<Station>(tdb, "gw-" + std::to_string(i)));
    for (auto &s : stations)
        s->gw.start(40);

    ASSERT_TRUE(waitUntil([&] { return count(c, "messages") == 400; }, 240s)) << count(
        c, "messages") << " in the history\n" << stations[0]->gw.log();
    for (auto &s : stations)
        EXPECT_EQ(s->gw.stop(), 0) << s->gw.output();

    // Each text reached exactly one modem, once.
    std::map<std::string, int> all;
    for (const auto &s : stations) {
        for (const auto &[text, n] : s->texts())
            all[text] += n;
    }
    EXPECT_EQ(all.size(), 400u);
    for (const auto &[text, n] : all)
        EXPECT_EQ(n, 1) << text;
    // Each row once in the history, sent, by the gateway whose modem has its text.
    EXPECT_EQ(count(c, "outbox"), 0);
    EXPECT_EQ(scalar(c, "SELECT COUNT(DISTINCT msg_id) FROM messages WHERE msg_etat = 2"), "400");
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const std::string name = "gw-" + std::to_string(i + 1);
        const std::map<std::string, int> texts = stations[i]->texts();
        EXPECT_EQ(
            count(c, "messages", "msg_gateway = '" + name + "'"), static_cast<int>(texts.size()))
            << name;
        EXPECT_EQ(countOf(stations[i]->gw.log(), "taken over"), 0);
    }
}

// The first gateway is killed while its modem holds the send. The row stays with it while the
// claim is fresh; once the claim is older than the limit the second gateway takes it over,
// logs it, and sends it; the rows that are not due stay as they were.
TEST(GatewaySharedOutbox, RowOfAKilledGatewayIsTakenOverAfterTheClaimLimit)
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    insertDue(c, 1, 1);
    c.execute("INSERT INTO outbox (msg_id, msg_text, msg_datetime, msg_etat, msg_num_tel) VALUES "
              "(2, 'later', now() + INTERVAL 1 HOUR, 1, '+21698000002'), "
              "(3, 'given up', now() - INTERVAL 1 HOUR, 15, '+21698000003')");
    const std::string untouched = "SELECT COUNT(*) FROM outbox WHERE msg_id IN (2, 3) AND "
                                  "msg_gateway IS NULL AND msg_claimed IS NULL AND "
                                  "msg_etat = IF(msg_id = 2, 1, 15)";
    const std::map<std::string, std::string> limit { { "SERVICE/ClaimTimeoutSeconds", "4" } };

    Station dying(tdb, "gw-dying", limit, { "--send-latency-ms", "60000" });
    dying.gw.start(40);
    ASSERT_TRUE(dying.gw.waitForLog("About to send 1 +21698000001")) << dying.gw.log();
    dying.gw.process().signal(SIGKILL);
    ASSERT_EQ(dying.gw.wait(), 128 + SIGKILL);
    const std::string claimedAt = scalar(c, "SELECT msg_claimed FROM outbox WHERE msg_id = 1");
    EXPECT_EQ(scalar(c, "SELECT msg_gateway FROM outbox WHERE msg_id = 1"), "gw-dying");
    EXPECT_EQ(scalar(c, "SELECT msg_etat FROM outbox WHERE msg_id = 1"), "10");

    Station heir(tdb, "gw-heir", limit);
    heir.gw.start(40);
    ASSERT_TRUE(heir.gw.waitForLog("Message 1 taken over from gateway gw-dying, claimed at "
        + claimedAt + " and not finished"))
        << heir.gw.log();
    ASSERT_TRUE(waitUntil([&] { return count(c, "messages") == 1; })) << heir.gw.log();
    ASSERT_TRUE(heir.gw.waitForMore("No SMS found in OUTBOX", 2)) << heir.gw.log();
    EXPECT_EQ(heir.gw.stop(), 0);

    // Taken over no sooner than the limit after the first claim.
    EXPECT_EQ(count(c, "messages",
                  "msg_id = 1 AND msg_etat = 2 AND msg_gateway = 'gw-heir' AND msg_claimed >= '"
                      + claimedAt + "' + INTERVAL 4 SECOND"),
        1);
    EXPECT_EQ(heir.texts(), (std::map<std::string, int> { { "row 1", 1 } }));
    EXPECT_EQ(scalar(c, untouched), "2");
}
