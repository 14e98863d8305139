// The receive phase of the running gateway: messages the simulator receives end up in the inbox
// once, whole, and unchanged whatever their text holds.
#include "GatewayHarness.h"
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/Result.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace gwtest;

namespace {

std::string scalar(db::Connection &c, const std::string &sql)
{
    db::Result r = c.query(sql);
    return r.next() ? r.text(0) : std::string("<no row>");
}

std::string jsonString(const std::string &s)
{
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += static_cast<char>(c);
    }
    return out + "\"";
}

// A local time as the inbox stores it.
std::string localText(std::time_t t)
{
    std::tm tm {};
    localtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

} // namespace

TEST(GatewayReceive, ReceivedMessagesAreStoredOnceAndWhole)
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    TempHome home;
    ModemSim sim(home.path(), { "--no-reports" });
    writeFile(home.file("Config.ini"), configIni(tdb.params()));
    Gateway gw(home.path());
    gw.start();

    // None: the count is logged, nothing is written.
    ASSERT_TRUE(gw.waitForLog("]DEBUG>UNREAD SMS Number : 0\r\n", 2)) << gw.log() << gw.output();
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM inbox"), "0");
    EXPECT_EQ(countOf(gw.log(), "INSERT INTO inbox"), 0);

    std::string longText;
    for (int i = 0; i < 400; ++i)
        longText += static_cast<char>('A' + i % 26);
    struct Incoming
    {
        std::string from;
        std::string text;
        std::string extra; // more JSON members
    };
    const Incoming incoming[] = {
        { "+21698111111", "Bonjour", "" },
        { "+33611111111", "Salut", "" },
        { "+21698222222", "l'heure", "" },
        { "+21698333333", "C:\\dossier\\'x' \\", "" },
        { "+21698444444", "'); DROP TABLE inbox; -- ' , '2000-01-01' , '0' ); #", "" },
        // Three parts arriving out of order: one row with the whole text.
        { "+21698555555", longText, ",\"parts\":3,\"order\":[2,1,3]" },
        { "+21698666666", "Привет l'ami", ",\"encoding\":\"ucs2\"" },
    };
    for (const Incoming &m : incoming) {
        const std::string answer = sim.control("{\"cmd\":\"receive\",\"from\":" + jsonString(m.from)
            + ",\"text\":" + jsonString(m.text) + m.extra + "}");
        ASSERT_NE(answer.find("\"ok\":true"), std::string::npos) << answer;
    }
    ASSERT_TRUE(waitUntil([&] { return scalar(c, "SELECT COUNT(*) FROM inbox") == "7"; }))
        << gw.log() << gw.output();
    // Later passes find nothing new.
    ASSERT_TRUE(gw.waitForMore("]DEBUG>UNREAD SMS Number : 0\r\n", 3)) << gw.log();
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM inbox"), "7");

    for (const Incoming &m : incoming) {
        SCOPED_TRACE(m.from);
        // The time is the message's own service centre time stamp (the simulator stamps it
        // with the time it received the message), seconds included.
        db::Result r = c.query("SELECT msg_text, msg_num_tel, "
                               "ABS(TIMESTAMPDIFF(SECOND, msg_datetime, NOW())) < 600, msg_etat "
                               "FROM inbox WHERE msg_num_tel = '"
            + m.from + "'");
        ASSERT_TRUE(r.next());
        EXPECT_EQ(r.text(0), m.text);
        EXPECT_EQ(r.text(1), m.from);
        EXPECT_EQ(r.text(2), "1");
        EXPECT_EQ(r.text(3), "0");
        EXPECT_FALSE(r.next());
    }
    EXPECT_EQ(scalar(c, "SELECT COUNT(*) FROM outbox"), "0");

    const std::string log = gw.log();
    EXPECT_NE(log.find("]DEBUG>SMS DETAILS : Bonjour / +21698111111 / 0\r\n"), std::string::npos)
        << log;
    EXPECT_NE(
        log.find("]DEBUG>SQL : : INSERT INTO inbox ( msg_text, msg_datetime, msg_num_tel) VALUES "
                 "( 'l''heure' , '"),
        std::string::npos);
    EXPECT_EQ(countOf(log, "Database update error"), 0);
}

// A message that waited in the network (its service centre stamped it days ago, at another hour)
// is stored with that stamp, date and time, not with the gateway's now; a long one likewise.
TEST(GatewayReceive, ReceptionTimeIsTheServiceCentreStamp)
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    TempHome home;
    ModemSim sim(home.path(), { "--no-reports" });
    writeFile(home.file("Config.ini"), configIni(tdb.params()));
    Gateway gw(home.path());
    gw.start();
    ASSERT_TRUE(gw.waitForLog("]DEBUG>UNREAD SMS Number : 0\r\n")) << gw.log() << gw.output();

    const long offset = -(3 * 86400L + 5 * 3600L + 17 * 60L + 23L);
    struct Case
    {
        std::string from;
        std::string text;
        std::string earliest, latest; // the stamp lies between the times around the request
    };
    // One short, one in two parts.
    std::vector<Case> cases = { { "+21698121212", "Vieux message", {}, {} },
        { "+21698343434", std::string(200, 'v'), {}, {} } };
    for (Case &k : cases) {
        k.earliest = localText(std::time(nullptr) + offset);
        const std::string answer = sim.control("{\"cmd\":\"receive\",\"from\":\"" + k.from
            + "\",\"text\":\"" + k.text + "\",\"time_offset\":" + std::to_string(offset) + "}");
        ASSERT_NE(answer.find("\"ok\":true"), std::string::npos) << answer;
        k.latest = localText(std::time(nullptr) + offset);
    }
    ASSERT_TRUE(waitUntil([&] { return scalar(c, "SELECT COUNT(*) FROM inbox") == "2"; }))
        << gw.log();
    for (const Case &k : cases) {
        SCOPED_TRACE(k.from);
        const std::string stored = scalar(c,
            "SELECT DATE_FORMAT(msg_datetime, '%Y-%m-%d %H:%i:%s') FROM inbox WHERE msg_num_tel "
            "= '"
                + k.from + "'");
        EXPECT_GE(stored, k.earliest);
        EXPECT_LE(stored, k.latest);
    }
}
