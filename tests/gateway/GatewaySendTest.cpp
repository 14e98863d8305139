// The send phase of the running gateway: which outbox row is taken, the state codes of failed
// attempts, the move of a sent row, and what reaches the modem (decoded from the simulator's
// record of raw PDUs).
#include "GatewayHarness.h"
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/Result.h"
#include "modem/PduCodec.h"
#include "modem/TBFSMS.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>

using namespace gwtest;

namespace {

struct OutboxRow
{
    int id;
    std::string text;
    std::string when; // SQL expression of msg_datetime
    int state;
    std::string number;
    std::string unicode = "0"; // SQL literal
};

void insertOutbox(db::Connection &c, const OutboxRow &r)
{
    c.execute(
        "INSERT INTO outbox (MSG_ID, MSG_TEXT, MSG_DATETIME, MSG_ETAT, MSG_CTC_ID, MSG_CMP_ID, "
        "MSG_NUM_TEL, MSG_DATE_ENVOI, MSG_UNICODE) VALUES ("
        + std::to_string(r.id) + ", " + db::Connection::quote(r.text) + ", " + r.when + ", "
        + std::to_string(r.state) + ", 4" + std::to_string(r.id) + ", 9, "
        + db::Connection::quote(r.number) + ", NULL, " + r.unicode + ")");
}

std::string scalar(db::Connection &c, const std::string &sql)
{
    db::Result r = c.query(sql);
    return r.next() ? r.text(0) : std::string("<no row>");
}

int count(db::Connection &c, const std::string &table, const std::string &where = "1")
{
    return std::stoi(scalar(c, "SELECT COUNT(*) FROM " + table + " WHERE " + where));
}

// A running gateway over a fresh database and the simulator.
class GatewaySend : public ::testing::Test
{
protected:
    void startAll(std::vector<std::string> simArgs = {},
        const std::map<std::string, std::string> &settings = {}, int passIntervalMs = 40)
    {
        simArgs.push_back("--no-reports");
        m_sim = std::make_unique<ModemSim>(m_home.path(), simArgs);
        std::map<std::string, std::string> all { { "SERVICE/GatewayName", "gw-send" } };
        all.insert(settings.begin(), settings.end());
        writeFile(m_home.file("Config.ini"), configIni(m_db.params(), all));
        m_gw.start(passIntervalMs);
        ASSERT_TRUE(m_gw.waitForLog("GSM MODEM supports SMS")) << m_gw.log() << m_gw.output();
    }
    void TearDown() override
    {
        if (m_gw.process().running()) {
            EXPECT_EQ(m_gw.stop(), 0) << m_gw.output();
        }
    }
    db::Connection &db() { return m_db.connection(); }
    // The decoded PDUs the modem accepted, in the order it took them.
    std::vector<std::unique_ptr<modem::TBFSMS>> acceptedPdus()
    {
        std::vector<std::unique_ptr<modem::TBFSMS>> out;
        for (const RecordEntry &e : m_sim->record()) {
            if (!e.accepted)
                continue;
            std::unique_ptr<modem::TBFSMS> sms = modem::DecodePDU(e.pdu, 0, 2);
            EXPECT_TRUE(sms) << e.line;
            if (sms)
                out.push_back(std::move(sms));
        }
        return out;
    }

    TestDatabase m_db;
    TempHome m_home;
    std::unique_ptr<ModemSim> m_sim;
    Gateway m_gw { m_home.path() };
};

} // namespace

TEST_F(GatewaySend, OldestDueRowFirstAndOnlyDueRowsTaken)
{
    const OutboxRow rows[] = {
        { 1, "newer a > b", "now() - interval 1 hour", 1, "+33600000001" },
        { 2, "older", "now() - interval 2 hour", 12, "+33600000002" },
        { 3, "future", "now() + interval 1 hour", 1, "+33600000003" },
        { 4, "sent", "now() - interval 3 hour", 2, "+33600000004" },
        { 5, "abandoned", "now() - interval 3 hour", 3, "+33600000005" },
        { 6, "suspended", "now() - interval 3 hour", 4, "+33600000006" },
        { 7, "failed", "now() - interval 3 hour", 15, "+33600000007" },
    };
    for (const OutboxRow &r : rows)
        insertOutbox(db(), r);
    ASSERT_NO_FATAL_FAILURE(startAll());
    ASSERT_TRUE(waitUntil([&] { return count(db(), "messages") == 2; })) << m_gw.log();
    // A few more passes that find nothing.
    ASSERT_TRUE(m_gw.waitForMore("No SMS found in OUTBOX", 3)) << m_gw.log();

    const auto pdus = acceptedPdus();
    ASSERT_EQ(pdus.size(), 2u);
    EXPECT_EQ(pdus[0]->Number, "+33600000002");
    EXPECT_EQ(pdus[0]->Text, "older");
    EXPECT_EQ(pdus[1]->Number, "+33600000001");
    EXPECT_EQ(pdus[1]->Text, "newer a > b");

    for (int id = 3; id <= 7; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(scalar(db(), "SELECT msg_etat FROM outbox WHERE msg_id = " + std::to_string(id)),
            std::to_string(rows[id - 1].state));
    }
    EXPECT_EQ(count(db(), "outbox"), 5);
    // The sent rows were copied whole, with state 2 and a send time.
    EXPECT_EQ(count(db(), "messages",
                  "msg_id = 2 AND msg_text = 'older' AND msg_etat = 2 AND msg_ctc_id = 42 AND "
                  "msg_cmp_id = 9 AND msg_num_tel = '+33600000002' AND msg_unicode = 0 AND "
                  "msg_datetime < now() - interval 119 minute AND "
                  "msg_date_envoi BETWEEN now() - interval 5 minute AND now()"),
        1);
    EXPECT_EQ(
        count(db(), "messages", "msg_id = 1 AND msg_etat = 2 AND msg_date_envoi IS NOT NULL"), 1);

    const std::string log = m_gw.log();
    EXPECT_NE(log.find("]DEBUG>SELECT * FROM ((SELECT * FROM outbox WHERE msg_etat = 1 AND "
                       "msg_datetime < now() AND (msg_claimed IS NULL OR msg_claimed < now() - "
                       "INTERVAL 600 SECOND) AND (msg_next_try IS NULL OR msg_next_try <= now()) "
                       "ORDER BY msg_datetime LIMIT 1) UNION ALL "),
        std::string::npos);
    // The lines of one successful send, in order: the claim, then the send (the state-10 update
    // of a row taken in state 1 is not logged).
    const std::regex sendLines(
        "\\]DEBUG>TRYING TO AFFECT MSG INFO \r\n"
        "\\[[0-9:]{8}\\]DEBUG>MSG INFO AFFECTED1\\+33600000001newer a > b1\r\n"
        "\\[[0-9:]{8}\\]DEBUG>Message Found : newer a > b -> \\+33600000001\r\n"
        "\\[[0-9:]{8}\\]DEBUG>UPDATE outbox SET msg_gateway = 'gw-send', msg_claimed = now\\(\\) "
        "WHERE msg_id = 1 AND msg_etat = 1 AND [^\r]*\r\n"
        "\\[[0-9:]{8}\\]DEBUG>About to send SMS...\r\n"
        "\\[[0-9:]{8}\\]DEBUG> About to send 1 \\+33600000001  newer a > b\r\n"
        "\\[[0-9:]{8}\\]DEBUG> About to send 2 \\+33600000001  newer a > b\r\n"
        "\\[[0-9:]{8}\\]DEBUG> Returned value : ([1-9][0-9]*)\r\n"
        "\\[[0-9:]{8}\\]DEBUG> Returned value : \\1\r\n"
        "\\[[0-9:]{8}\\]DEBUG>SMS Sent !\r\n"
        "\\[[0-9:]{8}\\]DEBUG>UPDATE outbox SET msg_etat = 2, msg_date_envoi = now\\(\\) WHERE "
        "msg_id = 1\r\n"
        "\\[[0-9/]{10} ([0-9:]{8})\\]\\2>INSERT INTO messages SELECT \\* FROM outbox WHERE msg_id "
        "= 1\r\n"
        "\\[[0-9:]{8}\\]DEBUG>INSERT INTO messages SELECT \\* FROM outbox WHERE msg_id = 1\r\n"
        "\\[[0-9/]{10} ([0-9:]{8})\\]\\3>DELETE FROM outbox WHERE msg_id = 1\r\n"
        "\\[[0-9:]{8}\\]DEBUG>DELETE FROM outbox WHERE msg_id = 1\r\n");
    EXPECT_TRUE(std::regex_search(log, sendLines)) << log;
}

// Six attempts with growing waits between them (1, 2, 4, 8, 16 back-off minutes of 1 s here),
// while another due row goes meanwhile; then state 15.
TEST_F(GatewaySend, AlwaysFailingMessageBacksOffAndEndsInState15AfterSixAttempts)
{
    insertOutbox(db(), { 1, "never", "now() - interval 2 minute", 1, "+21698000001" });
    ASSERT_NO_FATAL_FAILURE(
        startAll({ "--fail-number", "+21698000001", "--fail-code", "500" }, {}, 16));
    ASSERT_TRUE(m_gw.waitForLog("]ERROR>SMS sending error")) << m_gw.log();
    // Due while the first row waits its back-off: it goes meanwhile.
    insertOutbox(db(), { 2, "meanwhile", "now() - interval 1 minute", 1, "+21698000002" });
    ASSERT_TRUE(waitUntil(
        [&] { return scalar(db(), "SELECT msg_etat FROM outbox WHERE msg_id = 1") == "15"; },
        std::chrono::seconds(120)))
        << m_gw.log();
    ASSERT_TRUE(m_gw.waitForMore("No SMS found in OUTBOX", 5)) << m_gw.log();

    // The short passes fill the log quickly: the files moved aside come first.
    std::string log;
    for (int n = 5; n >= 1; --n)
        log += readFile(m_gw.logPath() + "." + std::to_string(n));
    log += m_gw.log();
    EXPECT_EQ(countOf(log, "]ERROR>SMS sending error: +CMS ERROR: 500 (unknown error)"), 6);
    EXPECT_EQ(countOf(log,
                  "]DEBUG>UPDATE outbox SET msg_claimed = NULL, msg_next_try = now() + "
                  "INTERVAL 1 SECOND WHERE msg_id = 1\r\n"),
        1);
    for (int s = 11; s <= 15; ++s) {
        SCOPED_TRACE(s);
        const std::string next = s < 15
            ? "now() + INTERVAL " + std::to_string(1 << (s - 10)) + " SECOND"
            : std::string("NULL");
        EXPECT_EQ(
            countOf(log,
                "]DEBUG>UPDATE outbox SET msg_etat = " + std::to_string(s)
                    + ", msg_claimed = NULL, msg_next_try = " + next + " WHERE msg_id = 1\r\n"),
            1);
    }
    EXPECT_EQ(countOf(log, "SMS Sent !"), 1);
    // The attempts' times, from the log: each wait at least its back-off.
    std::vector<int> at;
    const std::regex attempt("\\[(\\d\\d):(\\d\\d):(\\d\\d)\\]ERROR>SMS sending error");
    for (std::sregex_iterator it(log.begin(), log.end(), attempt), end; it != end; ++it)
        at.push_back(std::stoi((*it)[1]) * 3600 + std::stoi((*it)[2]) * 60 + std::stoi((*it)[3]));
    ASSERT_EQ(at.size(), 6u);
    for (std::size_t i = 1; i < at.size(); ++i) {
        SCOPED_TRACE(i);
        const int wait = (at[i] - at[i - 1] + 86400) % 86400;
        // One second of slack for the clock's tick between two stamps.
        EXPECT_GE(wait, (1 << (i - 1)) - 1);
    }
    const auto record = m_sim->record();
    ASSERT_EQ(record.size(), 7u);
    EXPECT_FALSE(record[0].accepted);
    EXPECT_TRUE(record[1].accepted); // the other row, before the second attempt
    EXPECT_EQ(count(db(), "messages", "msg_id = 2"), 1);
    EXPECT_EQ(count(db(), "outbox", "msg_etat = 15 AND msg_date_envoi IS NULL"), 1);
}

// A refusal no retry can cure ends the row at once.
TEST_F(GatewaySend, PermanentRefusalEndsTheRowAtOnce)
{
    insertOutbox(db(), { 1, "unknown number", "now() - interval 1 minute", 1, "+21698000001" });
    ASSERT_NO_FATAL_FAILURE(startAll({ "--fail-sends", "1", "--fail-code", "1" }));
    ASSERT_TRUE(waitUntil([&] { return scalar(db(), "SELECT msg_etat FROM outbox") == "15"; }))
        << m_gw.log();
    ASSERT_TRUE(m_gw.waitForMore("No SMS found in OUTBOX", 3)) << m_gw.log();
    EXPECT_EQ(m_sim->record().size(), 1u);
    EXPECT_NE(
        m_gw.log().find("]ERROR>Message 1 refused for good (+CMS ERROR: 1): not tried again\r\n"),
        std::string::npos)
        << m_gw.log();
}

TEST_F(GatewaySend, ReferenceZeroIsAFailedAttempt)
{
    insertOutbox(db(), { 1, "zero first", "now() - interval 1 minute", 1, "+21698000001" });
    ASSERT_NO_FATAL_FAILURE(startAll({ "--zero-reference", "1" }));
    ASSERT_TRUE(waitUntil([&] { return count(db(), "messages") == 1; })) << m_gw.log();
    const std::string log = m_gw.log();
    EXPECT_EQ(countOf(log, "DEBUG> Returned value : 0\r\n"), 2); // both lines of the first attempt
    EXPECT_EQ(countOf(log, "SMS sending error"), 0);
    EXPECT_EQ(countOf(log, "SMS Sent !"), 1);
    // Taken in state 1, marked 10, not counted up by the failure; the second attempt from 10 sent
    // it.
    EXPECT_EQ(countOf(log, "UPDATE outbox SET msg_etat = 11"), 0);
    EXPECT_EQ(m_sim->record().size(), 2u);
    EXPECT_EQ(count(db(), "messages", "msg_etat = 2"), 1);
    EXPECT_EQ(count(db(), "outbox"), 0);
}

// The copy into the sent items fails (the history already holds that id): the row stays in the
// outbox in state 2, is never sent again, and its copy is tried again on later passes until the
// cause is gone.
TEST_F(GatewaySend, FailedCopyIsTriedAgainOnLaterPasses)
{
    db().execute(
        "INSERT INTO messages (msg_id, msg_text, msg_etat) VALUES (5, 'already there', 2)");
    insertOutbox(db(), { 5, "copy me", "now() - interval 1 minute", 1, "+21698000005" });
    ASSERT_NO_FATAL_FAILURE(startAll());
    const std::string failedCopy = "]ERROR>Database insert error : INSERT INTO messages SELECT * "
                                   "FROM outbox WHERE msg_id = 5\r\n";
    ASSERT_TRUE(m_gw.waitForLog(failedCopy)) << m_gw.log();
    ASSERT_TRUE(m_gw.waitForMore("No SMS found in OUTBOX", 3)) << m_gw.log();
    EXPECT_EQ(count(db(), "outbox",
                  "msg_id = 5 AND msg_etat = 2 AND msg_date_envoi IS NOT NULL "
                  "AND msg_text = 'copy me'"),
        1);
    EXPECT_EQ(scalar(db(), "SELECT msg_text FROM messages WHERE msg_id = 5"), "already there");
    // Tried again, and failing again while the cause stays.
    ASSERT_TRUE(m_gw.waitForLog(failedCopy, 2)) << m_gw.log();
    EXPECT_NE(m_gw.log().find("INFO>Message 5 was sent but is still in the outbox: its copy to "
                              "the history is tried again\r\n"),
        std::string::npos);

    // The cause removed, the next try moves it.
    db().execute("DELETE FROM messages WHERE msg_id = 5");
    ASSERT_TRUE(waitUntil([&] { return count(db(), "outbox") == 0; })) << m_gw.log();
    EXPECT_EQ(count(db(), "messages", "msg_id = 5 AND msg_text = 'copy me' AND msg_etat = 2"), 1);
    EXPECT_EQ(acceptedPdus().size(), 1u);
    EXPECT_EQ(countOf(m_gw.log(), "SMS Sent !"), 1);
}

// Each message goes in its own alphabet; long texts in concatenated parts. Checked by decoding
// the PDUs the simulator received.
TEST_F(GatewaySend, EncodingAndPartsOfEachMessage)
{
    std::string longLatin;
    for (int i = 0; i < 200; ++i)
        longLatin += static_cast<char>('a' + i % 26);
    std::string longCyrillic;
    for (int i = 0; i < 50; ++i)
        longCyrillic += "Жя";
    struct Case
    {
        OutboxRow row;
        modem::TBFSMSEncoding encoding;
        int parts;
    };
    const Case cases[] = {
        { { 1, longLatin, "now() - interval 60 minute", 1, "+21698000001", "0" }, modem::se7Bit,
            2 },
        { { 2, "Привет, мир ! Ça va ?", "now() - interval 59 minute", 1, "+21698000002", "2" },
            modem::seUnicode, 1 },
        // A 7-bit message the default alphabet cannot carry goes as UCS2, not as blanks.
        { { 3, "مرحبا بكم 😀", "now() - interval 58 minute", 1, "+21698000003", "0" },
            modem::seUnicode, 1 },
        { { 4, "Prix: 5$ {ok} é à @ ü", "now() - interval 57 minute", 1, "+21698000004", "NULL" },
            modem::se7Bit, 1 },
        { { 5, "abc", "now() - interval 56 minute", 1, "+21698000005", "1" }, modem::se8Bit, 1 },
        { { 6, longCyrillic, "now() - interval 55 minute", 1, "+21698000006", "2" },
            modem::seUnicode, 2 },
        { { 7, "plain", "now() - interval 54 minute", 1, "+21698000007", "7" }, modem::se7Bit, 1 },
    };
    for (const Case &c : cases)
        insertOutbox(db(), c.row);
    ASSERT_NO_FATAL_FAILURE(startAll());
    ASSERT_TRUE(waitUntil([&] { return count(db(), "messages") == 7; })) << m_gw.log();

    std::map<std::string, std::vector<const modem::TBFSMS *>> byNumber;
    const auto pdus = acceptedPdus();
    for (const auto &p : pdus)
        byNumber[p->Number].push_back(p.get());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row.id);
        auto parts = byNumber[c.row.number];
        ASSERT_EQ(static_cast<int>(parts.size()), c.parts);
        std::sort(parts.begin(), parts.end(),
            [](auto *a, auto *b) { return a->PartNumber < b->PartNumber; });
        std::string text;
        for (const modem::TBFSMS *p : parts) {
            EXPECT_EQ(p->Encoding, c.encoding);
            if (c.parts > 1) {
                EXPECT_EQ(p->PartCount, c.parts);
                EXPECT_EQ(p->PartReference, parts.front()->PartReference);
            } else {
                EXPECT_EQ(p->PartCount, 0);
            }
            text += p->Text;
        }
        EXPECT_EQ(text, c.row.text);
    }
}

// A column name of the settings that the outbox does not have is an error the loop does not
// survive: the service stops, and says why.
TEST_F(GatewaySend, UnknownColumnOfTheSettingsStopsTheService)
{
    insertOutbox(db(), { 1, "x", "now() - interval 1 minute", 1, "+21698000001" });
    ASSERT_NO_FATAL_FAILURE(startAll({}, { { "OUTBOXTABLE/NumField", "msg_phone" } }));
    EXPECT_EQ(m_gw.wait(), 1);
    EXPECT_NE(m_gw.output().find("Field 'msg_phone' not found"), std::string::npos)
        << m_gw.output();
    EXPECT_NE(m_gw.log().find("DEBUG>TRYING TO AFFECT MSG INFO \r\n"), std::string::npos);
    EXPECT_EQ(scalar(db(), "SELECT msg_etat FROM outbox WHERE msg_id = 1"), "1");
    EXPECT_TRUE(m_sim->record().empty());
}

// The delete from the outbox fails: the copy made in the same transaction is undone, so the
// message is in one table only (the outbox, in state 2), never in both.
TEST_F(GatewaySend, FailedDeleteUndoesTheCopy)
{
    db().execute("CREATE TRIGGER outbox_keep BEFORE DELETE ON outbox FOR EACH ROW "
                 "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kept'");
    insertOutbox(db(), { 6, "stay", "now() - interval 1 minute", 1, "+21698000006" });
    ASSERT_NO_FATAL_FAILURE(startAll());
    ASSERT_TRUE(
        m_gw.waitForLog("]ERROR>Database delete error : DELETE FROM outbox WHERE msg_id = 6\r\n"))
        << m_gw.log();
    ASSERT_TRUE(m_gw.waitForMore("No SMS found in OUTBOX", 3)) << m_gw.log();
    EXPECT_EQ(
        count(db(), "outbox", "msg_id = 6 AND msg_etat = 2 AND msg_date_envoi IS NOT NULL"), 1);
    EXPECT_EQ(count(db(), "messages"), 0);
    EXPECT_EQ(acceptedPdus().size(), 1u);
}

// A pass that sent starts the next one at once (the modem's time paces the sends); a pass that
// found nothing waits the interval; the operator's pause, once set, paces the sends.
TEST_F(GatewaySend, NextPassStartsAtOnceAfterASendUnlessAPauseIsSet)
{
    struct Case
    {
        const char *what;
        std::map<std::string, std::string> settings;
        int intervalMs;
        int minSpan; // seconds between the first and the last send, at least
        int maxSpan; // and at most
    };
    const Case cases[] = {
        // Four sends one interval apart would span 3 x 8 s.
        { "no pause", {}, 8000, 0, 5 },
        { "pause of 2 s", { { "SMSOptions/PauseSMSCount", "2" } }, 40, 5, 60 },
        { "pause turned off",
            { { "SMSOptions/PauseSMSCount", "2" }, { "SMSOptions/PauseBetweenSMSSent", "0" } },
            8000, 0, 5 },
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        db().execute("DELETE FROM messages");
        for (int id = 1; id <= 4; ++id)
            insertOutbox(db(),
                { id, "m" + std::to_string(id), "now() - interval 1 minute", 1,
                    "+2169800000" + std::to_string(id) });
        ASSERT_NO_FATAL_FAILURE(startAll({}, k.settings, k.intervalMs));
        ASSERT_TRUE(waitUntil([&] { return count(db(), "messages") == 4; })) << m_gw.log();
        const int span = std::stoi(scalar(db(),
            "SELECT TIMESTAMPDIFF(SECOND, MIN(msg_date_envoi), MAX(msg_date_envoi)) FROM "
            "messages"));
        EXPECT_GE(span, k.minSpan);
        EXPECT_LE(span, k.maxSpan);
        EXPECT_EQ(m_gw.stop(), 0);
        m_sim.reset();
    }
}

// The cluster rolls a statement or a transaction back when another node's work won (error
// 1213). Here every other write of the gateway is refused that way: each one is run again, the
// messages go once each, and no failure is counted.
TEST_F(GatewaySend, RolledBackWritesAreRunAgainAndNeverCountedAsFailedSends)
{
    insertOutbox(db(), { 1, "fresh", "now() - interval 2 minute", 1, "+21698000001" });
    insertOutbox(db(), { 2, "tried twice", "now() - interval 1 minute", 12, "+21698000002" });
    // The count survives the refused statement: MyISAM keeps no undo.
    db().execute("CREATE TABLE refusals (n INT NOT NULL) ENGINE=MyISAM");
    db().execute("INSERT INTO refusals VALUES (0)");
    const std::string body = " FOR EACH ROW BEGIN UPDATE refusals SET n = n + 1; "
                             "IF (SELECT n FROM refusals) % 2 = 1 THEN SIGNAL SQLSTATE '40001' "
                             "SET MYSQL_ERRNO = 1213, MESSAGE_TEXT = 'Deadlock found when "
                             "trying to get lock; try restarting transaction'; END IF; END";
    db().execute("CREATE TRIGGER outbox_refused BEFORE UPDATE ON outbox" + body);
    db().execute("CREATE TRIGGER messages_refused BEFORE INSERT ON messages" + body);

    ASSERT_NO_FATAL_FAILURE(startAll());
    ASSERT_TRUE(waitUntil([&] { return count(db(), "messages") == 2; })) << m_gw.log();
    ASSERT_TRUE(m_gw.waitForMore("No SMS found in OUTBOX", 2)) << m_gw.log();

    EXPECT_EQ(acceptedPdus().size(), 2u);
    EXPECT_EQ(count(db(), "messages", "msg_etat = 2 AND msg_gateway = 'gw-send'"), 2);
    EXPECT_EQ(count(db(), "outbox"), 0);
    // Claim, mark, sent state and copy, for each of the two rows (one mark only for the row
    // taken in state 12): seven writes, each refused once.
    EXPECT_GE(std::stoi(scalar(db(), "SELECT n FROM refusals")), 14);
    const std::string log = m_gw.log();
    EXPECT_EQ(countOf(log, "SMS sending error"), 0);
    EXPECT_EQ(countOf(log, "]ERROR>"), 0) << log;
    EXPECT_EQ(countOf(log, "SET msg_etat = 13"), 0);
}
