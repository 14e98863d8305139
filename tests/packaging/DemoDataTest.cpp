// db/demo.sql, which make run loads into a database it has just created, over a fresh schema:
// it loads, its campaign is finished with a history row for each message, its contacts' groups
// and countries exist, and the id sequences start after its rows (the client's next contact
// and the next outbox row must not collide with them).
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/Result.h"
#include "db/SqlScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

long long count(db::Connection &c, const std::string &sql)
{
    db::Result r = c.query(sql);
    EXPECT_TRUE(r.next()) << sql;
    return r.integer(0).value_or(-1);
}

} // namespace

TEST(DemoData, LoadsConsistentRows)
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    ASSERT_NO_THROW(db::runSqlScript(c, QUORVEL_SOURCE_DIR "/db/demo.sql"));

    EXPECT_EQ(count(c, "select count(*) from `groups` where grp_obsolete = 0"), 3);
    EXPECT_EQ(count(c, "select count(distinct ctc_operateur_id) from contact"), 2);
    EXPECT_GE(count(c, "select count(*) from contact"), 18);
    // Every membership names a group, every country a row of INDICATIF.
    EXPECT_EQ(count(c,
                  "select count(*) from contact where not exists (select 1 from `groups` g where "
                  "concat(',', ctc_groups_id, ',') like concat('%,', g.grp_id, ',%'))"),
        0);
    EXPECT_EQ(count(c,
                  "select count(*) from contact left join indicatif on ind_id = ctc_operateur_id "
                  "where ind_id is null"),
        0);
    // The campaign is finished: as many history rows in state 2 as its totals say.
    EXPECT_EQ(count(c,
                  "select count(*) from compaign where cmp_etat = 2 and cmp_total_sms = "
                  "cmp_sent_sms and cmp_sent_sms = (select count(*) from messages where "
                  "msg_cmp_id = cmp_id and msg_etat = 2)"),
        1);
    EXPECT_EQ(count(c, "select count(*) from inbox"), 2);
    for (const auto &[table, ids] : { std::pair { "CONTACT", "select max(ctc_id) from contact" },
             std::pair { "GROUPS", "select max(grp_id) from `groups`" },
             std::pair { "COMPAIGN", "select max(cmp_id) from compaign" },
             std::pair { "OUTBOX", "select max(msg_id) from messages" },
             std::pair { "MESSAGES", "select max(msg_id) from messages" } })
        EXPECT_GE(
            count(
                c, std::string("select xxx_id from xxx_serial where xxx_table = '") + table + "'"),
            count(c, ids))
            << table;
}
