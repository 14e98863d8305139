/*
 * Tests IDatabase. readAlias turns a Quorvel.ini file into db::ConnectionParams, falling back to
 * defaults, and a constructed IDatabase becomes the program's current database, which record sets
 * use by default. It connects only at the first statement, so an unreachable server or a wrong
 * database name fails at IRecordSet::open, not at construction.
 */
#include "client_data/IDatabase.h"

#include "client_data/IDbException.h"
#include "client_data/IRecordSet.h"

#include "TestDatabase.h"

#include "db/DbError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace quorvel;

namespace {

// Creates a folder under QUORVEL_TEST_TMP, writes content as its Quorvel.ini and returns the
// folder; an existing file is overwritten, so reruns start from the same text.
std::string writeIni(const std::string &name, const std::string &content)
{
    const std::string folder = std::string(QUORVEL_TEST_TMP) + "/" + name;
    std::filesystem::create_directories(folder);
    std::ofstream(IDatabase::iniPathInFolder(folder)) << content;
    return folder;
}

} // namespace

TEST(IDatabase, AliasDefaultsWithoutSettings)
{
    // The file does not exist, so every field takes its default.
    db::ConnectionParams p
        = IDatabase::readAlias(std::string(QUORVEL_TEST_TMP) + "/none/Quorvel.ini");
    EXPECT_EQ(p.host, "localhost");
    EXPECT_EQ(p.port, 3306u);
    EXPECT_EQ(p.socket, "");
    EXPECT_EQ(p.database, "basesms");
    EXPECT_EQ(p.user, "root");
    EXPECT_EQ(p.password, "");
    EXPECT_EQ(IDatabase::iniPathInFolder("/opt/quorvel"), "/opt/quorvel/Quorvel.ini");
    // A trailing slash on the folder does not double the separator.
    EXPECT_EQ(IDatabase::iniPathInFolder("/opt/quorvel/"), "/opt/quorvel/Quorvel.ini");
}

TEST(IDatabase, AliasReadsLikeTheOtherSettingsFiles)
{
    // Names in any case, blanks around names and values, a byte-order mark, CRLF lines, a
    // port that is not a number, a key given twice (the first wins), another section's keys.
    const std::string folder = writeIni("IDatabaseAliasTest",
        "\xEF\xBB\xBF[General]\r\nLangID=1036\r\n"
        "; a comment\n[DbQuorvel]\n  host =  db.example \nPORT=abc\n"
        "User=first\nuser=second\n"
        "[other]\nDatabase=wrong\n");
    // Traced: [DbQuorvel] matches despite its case, and host loses its blanks. "abc" is no number,
    // so the port keeps 3306. The first User wins, and Database under [other] is ignored, leaving
    // basesms.
    db::ConnectionParams p = IDatabase::readAlias(IDatabase::iniPathInFolder(folder));
    EXPECT_EQ(p.host, "db.example");
    EXPECT_EQ(p.port, 3306u);
    EXPECT_EQ(p.user, "first");
    EXPECT_EQ(p.database, "basesms");
    EXPECT_EQ(p.socket, "");
}

TEST(IDatabase, ResolvesTheAliasFromTheProgramFoldersSettingsAndConnects)
{
    TestDatabase tdb;
    const std::string folder = writeIni("IDatabaseTest",
        "[General]\nLangID=1036\n[dbquorvel]\nHost=127.0.0.9\nPort=3399\nSocket="
            + TestDatabase::socketPath() + "\nDatabase=" + tdb.name() + "\nUser=root\nPassword=\n");
    // No IDatabase may be alive from an earlier test, or current() would not start empty.
    ASSERT_EQ(IDatabase::current(), nullptr);
    {
        // Constructing it reads the alias and registers it as current; its destruction at the
        // closing brace clears that again.
        IDatabase database(IDatabase::iniPathInFolder(folder));
        EXPECT_EQ(IDatabase::current(), &database);
        EXPECT_EQ(database.params().host, "127.0.0.9");
        EXPECT_EQ(database.params().port, 3399u);
        EXPECT_EQ(database.params().database, tdb.name());
        // Not connected until the first statement.
        EXPECT_FALSE(database.connection().isOpen());

        // The start-up connection test of the client.
        IRecordSet rs;
        // The record set was built without a database, so it runs on the current one.
        rs.setSql("select xxx_id from xxx_serial where id = 1");
        rs.open();
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.fieldAsInteger(0), 0);
        EXPECT_TRUE(database.connection().isOpen());

        // A second database object is not the program's.
        IDatabase other(tdb.params());
        EXPECT_EQ(IDatabase::current(), &database);
    }
    // With the object gone, a record set built without a database fails at construction with error
    // 150.
    EXPECT_EQ(IDatabase::current(), nullptr);
    try {
        IRecordSet rs;
        ADD_FAILURE() << "a record set without database";
    } catch (const IDbException &e) {
        EXPECT_EQ(e.number(), 150);
        EXPECT_EQ(std::string(e.what()), "Can't create recordsetIRecordSet.Create");
    }
}

TEST(IDatabase, UnreachableServerFailsTheFirstStatement)
{
    TestDatabase tdb;
    const std::string folder = writeIni("IDatabaseTestDown",
        "[dbquorvel]\nSocket=" + std::string(QUORVEL_TEST_TMP)
            + "/no-such.sock\nDatabase=" + tdb.name() + "\n");
    // Construction succeeds even though the socket does not exist; only open connects.
    IDatabase database(IDatabase::iniPathInFolder(folder));
    IRecordSet rs;
    rs.setSql("select xxx_id from xxx_serial where id = 1");
    EXPECT_THROW(rs.open(), db::DbError);

    // The wrong database name fails the same way; the server is there.
    const std::string folder2 = writeIni("IDatabaseTestNoDb",
        "[dbquorvel]\nSocket=" + TestDatabase::socketPath() + "\nDatabase=no_such_database_here\n");
    IDatabase wrong(IDatabase::iniPathInFolder(folder2));
    // The database is passed explicitly, because the current one is still the first object, which
    // is alive.
    IRecordSet rs2(wrong);
    rs2.setSql("select xxx_id from xxx_serial where id = 1");
    EXPECT_THROW(rs2.open(), db::DbError);
}
