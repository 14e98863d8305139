#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/Result.h"
#include "db/SchemaVersion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {

// Row counts of every table of the database, to show an upgrade keeps every row.
std::map<std::string, long long> rowCounts(db::Connection &c, const std::string &database)
{
    std::map<std::string, long long> counts;
    db::Result tables = c.query("select table_name from information_schema.tables "
                                "where table_schema = '"
        + database + "' and table_name <> 'schema_version'");
    std::vector<std::string> names;
    while (tables.next())
        names.push_back(tables.text(0));
    for (const std::string &t : names) {
        db::Result r = c.query("select count(*) from `" + t + "`");
        r.next();
        counts[t] = r.integer(0).value_or(-1);
    }
    return counts;
}

int runUpgrade(const std::string &database)
{
    const std::string command = "env QUORVEL_DB_DIR='" QUORVEL_TEST_DB_DIR "' QUORVEL_DB_PORT=0"
                                " QUORVEL_DB_SOCKET='"
        + TestDatabase::socketPath() + "' QUORVEL_DB_NAME='" + database
        + "' '" QUORVEL_SOURCE_DIR "/scripts/db' upgrade >/dev/null";
    return std::system(command.c_str());
}

} // namespace

TEST(SchemaVersion, FreshSchemaIsAtTheVersionThisBuildNeeds)
{
    TestDatabase tdb;
    EXPECT_EQ(db::schemaVersion(tdb.connection()), db::requiredSchemaVersion());
    EXPECT_NO_THROW(db::requireSchemaVersion(tdb.connection()));
}

TEST(SchemaVersion, OlderDatabaseIsRefusedWithTheCommandThatUpgradesIt)
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    c.execute(
        "update schema_version set version = " + std::to_string(db::requiredSchemaVersion() - 1));
    try {
        db::requireSchemaVersion(c);
        FAIL() << "an older schema was accepted";
    } catch (const db::SchemaTooOld &e) {
        EXPECT_EQ(e.found(), db::requiredSchemaVersion() - 1);
        EXPECT_NE(std::string(e.what()).find("scripts/db upgrade"), std::string::npos);
    }
    // A newer database (made by a later build) is still accepted.
    c.execute(
        "update schema_version set version = " + std::to_string(db::requiredSchemaVersion() + 1));
    EXPECT_NO_THROW(db::requireSchemaVersion(c));
}

// A database made before versions were recorded has no schema_version table. The upgrade
// command runs every script over it (each one idempotent, so also over a schema that
// already has their changes), keeps every row, records the version, and a second run
// changes nothing.
TEST(SchemaVersion, UpgradeFromUnversionedDatabaseKeepsEveryRowAndIsIdempotent)
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    c.execute("insert into `groups` (grp_id, grp_nom) values (1, 'Clients')");
    c.execute("insert into contact (ctc_id, ctc_nom, ctc_tel, ctc_groups_id) "
              "values (1, 'Ben Ali', '98123456', '1')");
    c.execute("drop table schema_version");
    EXPECT_EQ(db::schemaVersion(c), 0);
    const auto before = rowCounts(c, tdb.name());

    ASSERT_EQ(runUpgrade(tdb.name()), 0);
    EXPECT_EQ(db::schemaVersion(c), db::requiredSchemaVersion());
    EXPECT_EQ(rowCounts(c, tdb.name()), before);

    ASSERT_EQ(runUpgrade(tdb.name()), 0);
    EXPECT_EQ(db::schemaVersion(c), db::requiredSchemaVersion());
    EXPECT_EQ(rowCounts(c, tdb.name()), before);
    db::Result one = c.query("select count(*) from schema_version");
    ASSERT_TRUE(one.next());
    EXPECT_EQ(one.text(0), "1");
}

namespace {

std::vector<std::string> columnsOf(
    db::Connection &c, const std::string &database, const std::string &table)
{
    db::Result r = c.query("select column_name from information_schema.columns where "
                           "table_schema = '"
        + database + "' and table_name = '" + table + "' order by ordinal_position");
    std::vector<std::string> names;
    while (r.next())
        names.push_back(r.text(0));
    return names;
}

} // namespace

// A database from before the claim and next-try columns gets them in the outbox and the sent items
// at the same place (rows go from one to the other with SELECT *), as a fresh database has them.
TEST(SchemaVersion, UpgradeAddsTheClaimColumnsWhereAFreshSchemaHasThem)
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    const auto fresh = columnsOf(c, tdb.name(), "outbox");
    ASSERT_EQ(fresh, columnsOf(c, tdb.name(), "messages"));
    for (const char *t : { "outbox", "messages" })
        c.execute(std::string("alter table ") + t
            + " drop column MSG_GATEWAY, drop column MSG_CLAIMED, drop column MSG_NEXT_TRY");
    c.execute("insert into outbox (msg_id, msg_text, msg_etat) values (1, 'kept', 1)");
    c.execute("update schema_version set version = 1");

    ASSERT_EQ(runUpgrade(tdb.name()), 0);
    EXPECT_EQ(columnsOf(c, tdb.name(), "outbox"), fresh);
    EXPECT_EQ(columnsOf(c, tdb.name(), "messages"), fresh);
    c.execute("insert into messages select * from outbox");
    db::Result r = c.query("select msg_text, msg_gateway from messages");
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.text(0), "kept");
    EXPECT_TRUE(r.isNull(1));
}
