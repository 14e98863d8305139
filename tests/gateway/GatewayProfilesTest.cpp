// The gateway against the device profiles of the simulator, each a behaviour of a common modem
// family: a due row is sent once and reaches the history in state 2, its status report lands
// on it, received messages (one short, one long in parts out of order) reach the inbox once
// each, and the modem's memory is empty afterwards.
#include "GatewayHarness.h"
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/Result.h"

#include <gtest/gtest.h>

#include <iostream>

using namespace gwtest;

namespace {

std::string scalar(db::Connection &c, const std::string &sql)
{
    db::Result r = c.query(sql);
    return r.next() ? r.text(0) : std::string("<no row>");
}

bool ok(const std::string &answer)
{
    return answer.find("\"ok\":true") != std::string::npos;
}

// Messages the simulated modem still holds, in all its storages.
bool modemEmpty(ModemSim &sim)
{
    const std::string answer = sim.control("{\"cmd\":\"messages\",\"storage\":\"MT\"}");
    return ok(answer) && answer.find("\"messages\":[]") != std::string::npos;
}

std::string longText()
{
    std::string t;
    for (int i = 0; i < 300; ++i)
        t += static_cast<char>('a' + i % 26);
    return t;
}

class GatewayProfiles : public ::testing::TestWithParam<const char *>
{
};

} // namespace

TEST_P(GatewayProfiles, SendsOnceReceivesOnceAndReportsLand)
{
    const std::string profile = GetParam();
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    TempHome home;
    ModemSim sim(home.path(), { "--profile", profile, "--report-delay-ms", "300" });
    writeFile(home.file("Config.ini"), configIni(tdb.params(), { { "SMSOptions/PIN", "1234" } }));
    c.execute("INSERT INTO outbox (MSG_ID, MSG_TEXT, MSG_DATETIME, MSG_ETAT, MSG_CTC_ID, "
              "MSG_CMP_ID, MSG_NUM_TEL, MSG_UNICODE) VALUES (1, 'Rendez-vous demain', "
              "now() - interval 1 minute, 1, 0, 1, '+21698123456', 0)");
    Gateway gw(home.path());
    gw.start();

    // Sent once, into the history in state 2.
    ASSERT_TRUE(waitUntil([&] {
        return scalar(c, "SELECT msg_etat FROM messages WHERE msg_id = 1") == "2";
    })) << gw.log()
        << gw.output();
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM outbox"), "0");
    int accepted = 0;
    for (const RecordEntry &e : sim.record())
        accepted += e.accepted;
    EXPECT_EQ(accepted, 1);

    // Its status report lands on it, and nowhere else.
    ASSERT_TRUE(waitUntil([&] {
        return scalar(c, "SELECT dlv_delivered FROM delivery WHERE dlv_msg_id = 1") == "1";
    })) << gw.log();
    EXPECT_EQ(scalar(c, "SELECT dlv_date_rapport IS NOT NULL FROM delivery"), "1");

    // One short message and one in three parts arriving out of order.
    ASSERT_TRUE(ok(sim.control("{\"cmd\":\"receive\",\"from\":\"+33611111111\","
                               "\"text\":\"Bonjour l'equipe\"}")));
    ASSERT_TRUE(ok(sim.control("{\"cmd\":\"receive\",\"from\":\"+21698555555\",\"text\":\""
        + longText() + "\",\"parts\":3,\"order\":[3,1,2]}")));
    ASSERT_TRUE(waitUntil([&] { return scalar(c, "SELECT COUNT(*) FROM inbox") == "2"; }))
        << gw.log();
    ASSERT_TRUE(waitUntil([&] { return modemEmpty(sim); })) << gw.log();
    ASSERT_TRUE(gw.waitForMore("]DEBUG>UNREAD SMS Number : 0\r\n", 2)) << gw.log();
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM inbox"), "2");
    EXPECT_EQ(scalar(c, "SELECT msg_text FROM inbox WHERE msg_num_tel = '+33611111111'"),
        "Bonjour l'equipe");
    EXPECT_EQ(
        scalar(c, "SELECT msg_text FROM inbox WHERE msg_num_tel = '+21698555555'"), longText());
    EXPECT_EQ(countOf(gw.log(), "Undecodable"), 0) << gw.log();
    EXPECT_EQ(countOf(gw.log(), "Database update error"), 0) << gw.log();
}

INSTANTIATE_TEST_SUITE_P(DeviceProfiles, GatewayProfiles,
    ::testing::Values("standard", "ucs2", "sim-only", "no-echo", "urc-chatter", "slow-smsc",
        "cms500-first", "text-listing", "sim-pin"),
    [](const ::testing::TestParamInfo<const char *> &info) {
        std::string name = info.param;
        for (char &ch : name)
            ch = ch == '-' ? '_' : ch;
        return name;
    });

// A SIM that refuses the PIN of the settings gets it once: the gateway keeps reconnecting
// without entering it again (three wrong PINs block a SIM).
TEST(GatewayPin, RefusedPinIsEnteredOnceAndLogged)
{
    TestDatabase tdb;
    TempHome home;
    ModemSim sim(home.path(), { "--profile", "sim-pin" });
    writeFile(home.file("Config.ini"), configIni(tdb.params(), { { "SMSOptions/PIN", "9999" } }));
    Gateway gw(home.path());
    gw.start();
    ASSERT_TRUE(gw.waitForLog("the SIM refused the PIN of the settings", 4)) << gw.log();
    const std::string status = sim.control("{\"cmd\":\"status\"}");
    EXPECT_NE(status.find("\"pin_tries_left\":2"), std::string::npos) << status;
    EXPECT_NE(status.find("\"pin_locked\":true"), std::string::npos) << status;
    // Never ready: no pass reached the modem's messages.
    EXPECT_EQ(countOf(gw.log(), "UNREAD SMS Number"), 0) << gw.log();
}

// Two hundred messages (every tenth in two parts) through a SIM of twenty slots, the network
// retrying whenever the SIM is full as a real one does: every message reaches the inbox once,
// a part that came twice included.
TEST(GatewaySoak, TwoHundredMessagesThroughATwentySlotSim)
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    TempHome home;
    ModemSim sim(home.path(), { "--profile", "sim-only" });
    writeFile(home.file("Config.ini"), configIni(tdb.params()));
    Gateway gw(home.path());
    gw.start();

    constexpr int total = 200;
    int full = 0;
    for (int i = 0; i < total; ++i) {
        std::string text = "soak " + std::to_string(i);
        std::string extra;
        if (i % 10 == 0) {
            text += " " + std::string(170, 'x');
            // A network resends what the SIM could not take: a part already there comes again
            // with the same reference.
            extra = ",\"parts\":2,\"reference\":" + std::to_string(i + 1);
        }
        const std::string request = "{\"cmd\":\"receive\",\"from\":\"+2169800"
            + std::to_string(i % 7) + "\",\"text\":\"" + text + "\"" + extra + "}";
        std::string answer;
        ASSERT_TRUE(waitUntil([&] {
            answer = sim.control(request);
            if (ok(answer))
                return true;
            full += answer.find("memory full") != std::string::npos;
            return false;
        })) << answer
            << gw.log();
    }
    ASSERT_TRUE(waitUntil([&] {
        return scalar(c, "SELECT COUNT(*) FROM inbox") == std::to_string(total);
    })) << gw.log();
    ASSERT_TRUE(waitUntil([&] { return modemEmpty(sim); })) << gw.log();
    ASSERT_TRUE(gw.waitForMore("]DEBUG>UNREAD SMS Number : 0\r\n", 2)) << gw.log();
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM inbox"), std::to_string(total));
    EXPECT_EQ(scalar(c, "SELECT COUNT(DISTINCT msg_text) FROM inbox"), std::to_string(total));
    EXPECT_EQ(scalar(c,
                  "SELECT COUNT(*) FROM inbox WHERE msg_text LIKE 'soak %0 x%' AND "
                  "CHAR_LENGTH(msg_text) > 170"),
        "20");
    std::cout << "[ SOAK     ] SIM full " << full << " times while 200 messages went through\n";
}
