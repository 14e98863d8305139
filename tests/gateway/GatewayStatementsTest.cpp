#include "gateway_core/GatewayStatements.h"

#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace {

GatewayStatements statements()
{
    return GatewayStatements(
        { "outbox", "messages", "inbox", "msg_id", "msg_num_tel", "msg_text", "msg_etat" });
}

} // namespace

TEST(GatewayStatements, TextsOfTheSendAndReceivePhases)
{
    const GatewayStatements s = statements();
    struct Case
    {
        std::string got;
        std::string want;
    };
    const Case cases[] = {
        { s.dueCondition(11),
            "msg_etat = 11 AND msg_datetime < now() AND (msg_claimed IS NULL OR msg_claimed < "
            "now() - INTERVAL 600 SECOND) AND (msg_next_try IS NULL OR msg_next_try <= now())" },
        { s.claim("42", 1),
            "UPDATE outbox SET msg_gateway = '', msg_claimed = now() WHERE msg_id = 42 AND "
            "msg_etat = 1 AND msg_datetime < now() AND (msg_claimed IS NULL OR msg_claimed < "
            "now() - INTERVAL 600 SECOND) AND (msg_next_try IS NULL OR msg_next_try <= now())" },
        { GatewayStatements({ "outbox", "m", "i", "msg_id", "n", "t", "msg_etat" }, { "gw'2", 30 })
                .claim("7", 10),
            "UPDATE outbox SET msg_gateway = 'gw''2', msg_claimed = now() WHERE msg_id = 7 AND "
            "msg_etat = 10 AND msg_datetime < now() AND (msg_claimed IS NULL OR msg_claimed < "
            "now() - INTERVAL 30 SECOND) AND (msg_next_try IS NULL OR msg_next_try <= now())" },
        { s.releaseClaim("42"), "UPDATE outbox SET msg_claimed = NULL WHERE msg_id = 42" },
        { s.markTaken("42"), "UPDATE outbox SET msg_etat = 10 WHERE msg_id = 42" },
        { s.markSent("42"),
            "UPDATE outbox SET msg_etat = 2, msg_date_envoi = now() WHERE msg_id = 42" },
        { s.copyToSentItems("42"), "INSERT INTO messages SELECT * FROM outbox WHERE msg_id = 42" },
        { s.deleteFromOutbox("42"), "DELETE FROM outbox WHERE msg_id = 42" },
        // The back-off: 2, 4, 8, 16 units after failures 1 to 4 (1 after the first attempt's),
        // none once the row has failed for good.
        { s.backOff("42"),
            "UPDATE outbox SET msg_claimed = NULL, msg_next_try = now() + INTERVAL 60 SECOND "
            "WHERE msg_id = 42" },
        { s.countFailure("42", 11),
            "UPDATE outbox SET msg_etat = 11, msg_claimed = NULL, msg_next_try = now() + INTERVAL "
            "120 SECOND WHERE msg_id = 42" },
        { s.countFailure("42", 14),
            "UPDATE outbox SET msg_etat = 14, msg_claimed = NULL, msg_next_try = now() + INTERVAL "
            "960 SECOND WHERE msg_id = 42" },
        { s.countFailure("42", 15),
            "UPDATE outbox SET msg_etat = 15, msg_claimed = NULL, msg_next_try = NULL WHERE "
            "msg_id = 42" },
        { s.selectUncopied(),
            "SELECT msg_id FROM outbox WHERE msg_etat = 2 AND msg_gateway = '' ORDER BY msg_id "
            "LIMIT 20" },
        { s.insertReceived("l'heure", "2026-12-13", "+21698123456"),
            "INSERT INTO inbox ( msg_text, msg_datetime, msg_num_tel) VALUES ( 'l''heure' , "
            "'2026-12-13' , '+21698123456' )" },
        // Names come from the settings as they stand.
        { GatewayStatements({ "OUTBOX", "MESSAGES", "INBOX", "MSG_ID", "n", "t", "MSG_ETAT" })
                .markTaken("1"),
            "UPDATE OUTBOX SET MSG_ETAT = 10 WHERE MSG_ID = 1" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(GatewayStatements, IdsThatAreNotWholeNumbersAreQuoted)
{
    const std::pair<const char *, const char *> cases[] = {
        { "7", "7" },
        { "-3", "-3" },
        { "", "''" },
        { "7 OR 1=1", "'7 OR 1=1'" },
        { "1'; x", "'1''; x'" },
        { "-", "'-'" },
    };
    for (const auto &[id, want] : cases) {
        SCOPED_TRACE(id);
        EXPECT_EQ(GatewayStatements::idLiteral(id), want);
    }
}

// Received texts and numbers go through the inbox insert text unchanged, whatever they hold.
TEST(GatewayStatements, ReceivedTextCannotChangeTheStatement)
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    const GatewayStatements s = statements();
    const std::string texts[] = {
        "l'heure",
        "\\",
        "it\\'s",
        "x' , '2000-01-01' , '0' ); DELETE FROM outbox; -- ",
        "'); DROP TABLE inbox; --",
        "\\'); UPDATE outbox SET msg_etat = 2; #",
        "مرحبا 😀 «» '' \\\\",
    };
    c.execute("INSERT INTO outbox (msg_id, msg_text, msg_etat) VALUES (1, 'keep', 1)");
    for (const std::string &t : texts)
        c.execute(s.insertReceived(t, "2026-12-13", "+1'\\" + t.substr(0, 6)));
    db::Result r = c.query("SELECT msg_text, msg_num_tel, msg_datetime FROM inbox ORDER BY msg_id");
    for (const std::string &t : texts) {
        SCOPED_TRACE(t);
        ASSERT_TRUE(r.next());
        EXPECT_EQ(r.text(0), t);
        EXPECT_EQ(r.text(1), "+1'\\" + t.substr(0, 6));
        EXPECT_EQ(r.text(2), "2026-12-13 00:00:00");
    }
    EXPECT_FALSE(r.next());
    db::Result o = c.query("SELECT msg_text, msg_etat FROM outbox");
    ASSERT_TRUE(o.next());
    EXPECT_EQ(o.text(0), "keep");
    EXPECT_EQ(o.text(1), "1");
}

namespace {

// The id of the row the due selection gives, or "" when none.
std::string dueId(db::Connection &c, const GatewayStatements &s)
{
    db::Result r = c.query(s.selectDue());
    return r.next() ? r.text(0) : std::string();
}

} // namespace

// Each row is made the oldest in turn: the selection gives it only when it is due.
TEST(GatewayStatements, DueSelectionSkipsWhatIsNotDue)
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    const GatewayStatements s(
        { "outbox", "messages", "inbox", "msg_id", "msg_num_tel", "msg_text", "msg_etat" },
        { "gw-a", 60 });
    // A due row that is always there, younger than each case's row.
    c.execute("INSERT INTO outbox (msg_id, msg_text, msg_etat, msg_datetime) "
              "VALUES (1, 'later', 1, now() - INTERVAL 1 HOUR)");
    struct Case
    {
        const char *what;
        const char *state;
        const char *time;
        const char *claimed;
        bool due;
    };
    const Case cases[] = {
        { "new", "1", "now() - INTERVAL 2 HOUR", "NULL", true },
        { "failed four times", "14", "now() - INTERVAL 2 HOUR", "NULL", true },
        { "failed five times", "15", "now() - INTERVAL 2 HOUR", "NULL", false },
        { "sent, copy failed", "2", "now() - INTERVAL 2 HOUR", "NULL", false },
        { "state 0", "0", "now() - INTERVAL 2 HOUR", "NULL", false },
        { "no state", "NULL", "now() - INTERVAL 2 HOUR", "NULL", false },
        { "not yet", "1", "now() + INTERVAL 1 MINUTE", "NULL", false },
        { "no time", "1", "NULL", "NULL", false },
        { "fresh claim", "10", "now() - INTERVAL 2 HOUR", "now() - INTERVAL 5 SECOND", false },
        { "claim at the limit", "10", "now() - INTERVAL 2 HOUR", "now() - INTERVAL 59 SECOND",
            false },
        { "stale claim", "12", "now() - INTERVAL 2 HOUR", "now() - INTERVAL 61 SECOND", true },
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        c.execute(std::string("INSERT INTO outbox (msg_id, msg_text, msg_etat, msg_datetime, "
                              "msg_gateway, msg_claimed) VALUES (2, 'x', ")
            + k.state + ", " + k.time + ", 'gw-b', " + k.claimed + ")");
        EXPECT_EQ(dueId(c, s), k.due ? "2" : "1");
        c.execute("DELETE FROM outbox WHERE msg_id = 2");
    }
}

// The claim is a compare-and-set: of two gateways that read the same row, one takes it; a
// stale claim is taken over once; a claim of a row that moved on changes nothing.
TEST(GatewayStatements, ClaimSucceedsForExactlyOneGateway)
{
    TestDatabase tdb;
    db::Connection a(tdb.params());
    db::Connection b(tdb.params());
    a.connect();
    b.connect();
    const GatewayStatements::Names names { "outbox", "messages", "inbox", "msg_id", "msg_num_tel",
        "msg_text", "msg_etat" };
    const GatewayStatements gwA(names, { "gw-a", 60 });
    const GatewayStatements gwB(names, { "gw-b", 60 });
    a.execute("INSERT INTO outbox (msg_id, msg_text, msg_etat, msg_datetime) VALUES "
              "(1, 'x', 1, now() - INTERVAL 1 HOUR), "
              "(2, 'y', 11, now() - INTERVAL 1 HOUR)");

    a.execute(gwA.claim("1", 1));
    EXPECT_EQ(a.affectedRows(), 1u);
    b.execute(gwB.claim("1", 1));
    EXPECT_EQ(b.affectedRows(), 0u);
    // The claimed row is not due for either; the other one is.
    EXPECT_EQ(dueId(b, gwB), "2");
    EXPECT_EQ(dueId(a, gwA), "2");

    // Claim read in state 10 but the row failed meanwhile (now 12): no claim.
    b.execute(gwB.claim("2", 10));
    EXPECT_EQ(b.affectedRows(), 0u);

    // gw-a died: its claim grows old, gw-b takes the row over, and only once.
    a.execute("UPDATE outbox SET msg_claimed = now() - INTERVAL 2 MINUTE WHERE msg_id = 1");
    EXPECT_EQ(dueId(b, gwB), "1");
    b.execute(gwB.claim("1", 1));
    EXPECT_EQ(b.affectedRows(), 1u);
    a.execute(gwA.claim("1", 1));
    EXPECT_EQ(a.affectedRows(), 0u);
    db::Result r = a.query("SELECT msg_gateway FROM outbox WHERE msg_id = 1");
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.text(0), "gw-b");

    // A failed send gives the row back, to be tried once its back-off is over.
    b.execute(gwB.countFailure("1", 11));
    EXPECT_EQ(dueId(a, gwA), "2");
    a.execute("UPDATE outbox SET msg_next_try = now() - INTERVAL 1 SECOND WHERE msg_id = 1");
    EXPECT_EQ(dueId(a, gwA), "1");
}

// The selection reads a few index entries per state, not every due row: with thousands of due
// rows the server's row reads stay a handful.
TEST(GatewayStatements, DueSelectionReadsAHandfulOfRows)
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    const GatewayStatements s = statements();
    c.execute("INSERT INTO outbox (msg_id, msg_text, msg_etat, msg_datetime) "
              "SELECT seq, 'x', IF(seq % 3 = 0, 10, 1), now() - INTERVAL seq MINUTE "
              "FROM seq_1_to_3000");
    c.execute("ANALYZE TABLE outbox");
    c.execute("FLUSH STATUS");
    EXPECT_EQ(dueId(c, s), "3000");
    db::Result st = c.query("SHOW SESSION STATUS WHERE Variable_name IN ('Handler_read_key', "
                            "'Handler_read_next', 'Handler_read_prev', 'Handler_read_rnd_next')");
    long long reads = 0;
    while (st.next())
        reads += st.integer(1).value_or(0);
    EXPECT_LT(reads, 60) << "rows read by the selection";
}
