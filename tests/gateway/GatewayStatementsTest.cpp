#include "GatewayStatements.h"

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
        { s.selectDue(),
            "SELECT * FROM outbox WHERE msg_etat IN (1,10,11,12,13,14)  AND "
            "msg_datetime < now() ORDER BY msg_datetime LIMIT 1" },
        { s.markTaken("42"), "UPDATE outbox SET msg_etat = 10 WHERE msg_id = 42" },
        { s.markSent("42"),
            "UPDATE outbox SET msg_etat = 2, msg_date_envoi = now() WHERE msg_id = 42" },
        { s.copyToSentItems("42"), "INSERT INTO messages SELECT * FROM outbox WHERE msg_id = 42" },
        { s.deleteFromOutbox("42"), "DELETE FROM outbox WHERE msg_id = 42" },
        { s.countFailure("42", 13), "UPDATE outbox SET msg_etat = 13 WHERE msg_id = 42" },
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
