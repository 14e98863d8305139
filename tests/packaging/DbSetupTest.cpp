// db/quorvel-db-setup over the test server: a new database gets the whole schema, an older one
// its missing upgrades with every row kept, a second run changes nothing, and a database name
// that could change the SQL is refused.
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/Result.h"
#include "db/SchemaVersion.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int runSetup(const std::string &database)
{
    const std::string command = "'" QUORVEL_SOURCE_DIR "/db/quorvel-db-setup' --database '"
        + database + "' --socket='" + TestDatabase::socketPath() + "' -uroot >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

long long count(db::Connection &c, const std::string &sql)
{
    db::Result r = c.query(sql);
    r.next();
    return r.integer(0).value_or(-1);
}

} // namespace

TEST(DbSetup, CreatesANewDatabaseAndASecondRunChangesNothing)
{
    TestDatabase server; // a connection to the test server; the new database is another one
    db::Connection &c = server.connection();
    const std::string name = "setup_" + std::to_string(getpid());
    c.execute("drop database if exists `" + name + "`");

    ASSERT_EQ(runSetup(name), 0);
    c.execute("use `" + name + "`");
    EXPECT_EQ(count(c, "select version from schema_version"), db::requiredSchemaVersion());
    // The seed rows came too.
    EXPECT_GT(count(c, "select count(*) from indicatif"), 0);
    EXPECT_GT(count(c, "select count(*) from xxx_serial"), 0);
    c.execute("insert into `groups` (grp_id, grp_nom) values (1, 'Clients')");

    ASSERT_EQ(runSetup(name), 0);
    EXPECT_EQ(count(c, "select count(*) from `groups` where grp_nom = 'Clients'"), 1);
    EXPECT_EQ(count(c, "select count(*) from schema_version"), 1);
    c.execute("drop database `" + name + "`");
}

TEST(DbSetup, OlderDatabaseGetsItsUpgradesAndKeepsItsRows)
{
    TestDatabase tdb;
    db::Connection &c = tdb.connection();
    c.execute("insert into `groups` (grp_id, grp_nom) values (1, 'Clients')");
    // As a database from before the delivery table: no such table, no version recorded.
    c.execute("drop table delivery");
    c.execute("drop table schema_version");

    ASSERT_EQ(runSetup(tdb.name()), 0);
    EXPECT_EQ(count(c, "select version from schema_version"), db::requiredSchemaVersion());
    EXPECT_EQ(count(c,
                  "select count(*) from information_schema.tables where table_schema = '"
                      + tdb.name() + "' and table_name = 'delivery'"),
        1);
    EXPECT_EQ(count(c, "select count(*) from `groups` where grp_nom = 'Clients'"), 1);
}

TEST(DbSetup, RefusesADatabaseNameThatIsNotAPlainWord)
{
    TestDatabase tdb;
    for (const char *name : { "x`; drop database mysql; --", "a b", "" })
        EXPECT_EQ(runSetup(name), 2) << name;
}
