/*
 * Exercises IRecordSet against a real test database, checking the generated SQL, the id sequence
 * kept in xxx_serial, and conversion of client-form text on bind and read. Each test gets a fresh
 * TestDatabase, and an IDatabase built from its params becomes the current database, which record
 * sets and objects use when none is given. Results are checked through the fixture's own separate
 * connection, so a check only sees what the code under test has committed. The tests also cover
 * the numbered exception messages and transaction behaviour for single saves, bulk inserts and a
 * caller's ITransaction.
 */
#include "client_data/IRecordSet.h"

#include "client_data/ConversionError.h"
#include "client_data/ICOMPAIGN.h"
#include "client_data/ICONTACT.h"
#include "client_data/IDatabase.h"
#include "client_data/IGROUPS.h"
#include "client_data/IOUTBOX.h"
#include "client_data/IObjException.h"
#include "client_data/IObjList.h"
#include "client_data/IRecordSetException.h"
#include "client_data/ITransaction.h"

#include "TestDatabase.h"

#include "db/DbError.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace quorvel;

namespace {

// Declaration order matters: m_tdb is constructed before m_database, so its params exist when
// m_database is built from them.
class RecordSetTest : public ::testing::Test
{
protected:
    // Objects and record sets made without an explicit database must resolve to this test's
    // database, or they would write elsewhere.
    void SetUp() override { ASSERT_EQ(IDatabase::current(), &m_database); }
    // Resets any hook a test installed, so a later failure does not call a lambda whose captured
    // locals are gone.
    void TearDown() override { IRecordSet::setLogHook({}); }

    // A value read over the test's own connection, "NULL" for NULL.
    std::string scalar(const std::string &sql)
    {
        // This is a separate connection from the one IRecordSet uses, so rows inside an
        // uncommitted transaction stay invisible here; the transaction tests rely on that.
        db::Result r = m_tdb.connection().query(sql);
        // Only the first column of the first row is read; an empty result gives a marker that no
        // expected value equals.
        if (!r.next())
            return "<no row>";
        return r.isNull(0) ? "NULL" : r.text(0);
    }
    void exec(const std::string &sql) { m_tdb.connection().execute(sql); }
    std::string serial(const std::string &table)
    {
        // Reads the last id handed out for a table; the name is pasted into the SQL, so only the
        // fixed table names used by the tests are passed.
        return scalar("select xxx_id from xxx_serial where xxx_table = '" + table + "'");
    }

    TestDatabase m_tdb;
    IDatabase m_database { m_tdb.params() };
};

// Returns the exception of type E thrown by the action so the test can inspect it; any other type
// propagates. If nothing is thrown, a failure is recorded and a placeholder E(0, "") is returned
// so the test can go on.
template <class E, class F> E caught(F &&action)
{
    try {
        action();
    } catch (const E &e) {
        return e;
    }
    ADD_FAILURE() << "no exception";
    return E(0, "");
}

// The 16 contact columns in the same order as ICONTACT::values(), for rows inserted directly with
// SQL.
const char *contactColumns
    = "CTC_ID,CTC_CIVILITE,CTC_NOM,CTC_PRENOM,CTC_DATE_NAISSANCE,CTC_ADR1,CTC_ADR2,CTC_CP,"
      "CTC_VILLE,CTC_TEL,CTC_EMAIL,CTC_FONCTION,CTC_OBSOLETE,CTC_STATUS,CTC_GROUPS_ID,"
      "CTC_OPERATEUR_ID";

} // namespace

TEST_F(RecordSetTest, SavingANewGroupTakesTheNextIdThenSavingAgainUpdates)
{
    // With the sequence at 41, the insert reserves 41 + 1 = 42, writes it into the object and
    // leaves 42 in xxx_serial.
    exec("update xxx_serial set xxx_id = 41 where xxx_table = 'GROUPS'");
    IGROUPS g;
    g.setGRP_NOM("Clients d'été");
    g.setGRP_DATE_CREATION("13/12/2026");
    g.setGRP_OBSOLETE("0");
    {
        IRecordSet rs;
        rs.SaveObject(g);
        // All five columns are bound by position, GRP_ID at :0; the unset description goes in as
        // NULL, which the check below reads as isnull = 1.
        EXPECT_EQ(rs.sql(),
            "INSERT INTO  GROUPS(GRP_ID,GRP_NOM,GRP_DESCRIPTION,"
            "GRP_DATE_CREATION,GRP_OBSOLETE) VALUES (:0,:1,:2,:3,:4)");
    }
    EXPECT_EQ(g.GRP_ID(), "42");
    EXPECT_EQ(serial("GROUPS"), "42");
    // The client date without a time is stored as a datetime at midnight.
    EXPECT_EQ(scalar("select concat_ws('|', grp_id, grp_nom, grp_date_creation, grp_obsolete, "
                     "isnull(grp_description)) from groups"),
        "42|Clients d'été|2026-12-13 00:00:00|0|1");

    g.setGRP_DESCRIPTION("Les fidèles");
    {
        IRecordSet rs;
        rs.SaveObject(g);
        // Once the object has an id, SaveObject updates instead: the id is bound last as :id and
        // left out of the SET list, so the sequence does not move.
        EXPECT_EQ(rs.sql(),
            "UPDATE GROUPS SET GRP_NOM=:1,GRP_DESCRIPTION=:2,"
            "GRP_DATE_CREATION=:3,GRP_OBSOLETE=:4 WHERE GRP_ID=:id");
    }
    g.setGRP_OBSOLETE("1");
    // Save on the object takes the same update path, so there is still one row and the serial
    // stays at 42.
    g.Save();
    EXPECT_EQ(g.GRP_ID(), "42");
    EXPECT_EQ(serial("GROUPS"), "42");
    EXPECT_EQ(scalar("select count(*) from groups"), "1");
    EXPECT_EQ(scalar("select concat_ws('|', grp_id, grp_description, grp_obsolete) from groups"),
        "42|Les fidèles|1");
}

TEST_F(RecordSetTest, UpdatingALoadedContactSetsTheFifteenColumnsOfThatRowOnly)
{
    // Two identical rows, so the update can be shown to touch only id 7.
    for (int id : { 7, 8 })
        exec("insert into contact (" + std::string(contactColumns) + ") values ("
            + std::to_string(id)
            + ", 1, 'Trabelsi', 'Amel', '1990-02-01', '3 rue X', NULL, '1002', 'Tunis', "
              "'98123456', 'a@b.tn', 'Prof', 0, NULL, '1,12', 1)");
    ICONTACT c;
    // Loading converts server values to client text: the midnight date reads as dd/mm/yyyy with no
    // time, and NULLs read as empty strings.
    c.LoadById(7);
    EXPECT_EQ(c.values(),
        (std::vector<std::string> { "7", "1", "Trabelsi", "Amel", "01/02/1990", "3 rue X", "",
            "1002", "Tunis", "98123456", "a@b.tn", "Prof", "0", "", "1,12", "1" }));
    c.setCTC_VILLE("Sfax");
    // A time without seconds is bound with seconds 0.
    c.setCTC_DATE_NAISSANCE("02/03/1991 10:30");
    c.setCTC_ADR2("Bloc B");
    IRecordSet rs;
    rs.SaveObject(c);
    EXPECT_EQ(rs.sql(),
        "UPDATE CONTACT SET CTC_CIVILITE=:1,CTC_NOM=:2,CTC_PRENOM=:3,"
        "CTC_DATE_NAISSANCE=:4,CTC_ADR1=:5,CTC_ADR2=:6,CTC_CP=:7,CTC_VILLE=:8,CTC_TEL=:9,"
        "CTC_EMAIL=:10,CTC_FONCTION=:11,CTC_OBSOLETE=:12,CTC_STATUS=:13,CTC_GROUPS_ID=:14,"
        "CTC_OPERATEUR_ID=:15 WHERE CTC_ID=:id");
    // 15 SET parameters plus the trailing id.
    EXPECT_EQ(rs.paramNames().size(), 16u);
    EXPECT_EQ(rs.paramNames().back(), "id");
    // Unchanged columns keep their values; ctc_status was NULL, loaded as "", and is written back
    // as NULL.
    EXPECT_EQ(scalar("select concat_ws('|', ctc_ville, ctc_date_naissance, ctc_adr2, ctc_nom, "
                     "isnull(ctc_status)) from contact where ctc_id = 7"),
        "Sfax|1991-03-02 10:30:00|Bloc B|Trabelsi|1");
    // Row 8 keeps its old city, date and NULL address.
    EXPECT_EQ(scalar("select concat_ws('|', ctc_ville, ctc_date_naissance, isnull(ctc_adr2)) "
                     "from contact where ctc_id = 8"),
        "Tunis|1990-02-01 00:00:00|1");

    // Loaded again, the changed date reads back in the client's form.
    ICONTACT again;
    again.LoadById(7);
    // A time other than midnight reads back with seconds, unlike the midnight date loaded above.
    EXPECT_EQ(again.CTC_DATE_NAISSANCE(), "02/03/1991 10:30:00");
}

TEST_F(RecordSetTest, EmptyDatesMasksAndIntegersAreStoredAsNull)
{
    struct Case
    {
        const char *date;
        const char *civilite;
        const char *nom;
    };
    // Three blank date forms: empty, the mask with a four-digit year, and the mask with a
    // two-digit year. Civilite is empty each time; nom is empty only in the first case.
    const Case cases[] = { { "", "", "" }, { "  /  /    ", "", "x" }, { "  /  /  ", "", "y" } };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.date);
        ICONTACT c;
        c.setCTC_DATE_NAISSANCE(k.date);
        c.setCTC_CIVILITE(k.civilite);
        c.setCTC_NOM(k.nom);
        c.setCTC_OBSOLETE("0");
        // Each save of a new contact draws the next id, giving 1, 2 and 3, which the last check
        // confirms.
        c.Save();
        const std::string where = " from contact where ctc_id = " + c.CTC_ID();
        // A blank date, an empty integer and an integer never set all become NULL.
        EXPECT_EQ(scalar("select isnull(ctc_date_naissance)" + where), "1");
        EXPECT_EQ(scalar("select isnull(ctc_civilite)" + where), "1");
        EXPECT_EQ(scalar("select isnull(ctc_operateur_id)" + where), "1");
        // Empty text is stored as NULL as well, while "x" and "y" are stored as given.
        EXPECT_EQ(scalar("select ifnull(ctc_nom, 'NULL')" + where), *k.nom ? k.nom : "NULL");
        // A zero is not treated as empty: obsolete stays 0.
        EXPECT_EQ(scalar("select ctc_obsolete" + where), "0");
    }
    EXPECT_EQ(scalar("select group_concat(ctc_id order by ctc_id) from contact"), "1,2,3");
}

TEST_F(RecordSetTest, ANonNumericIntegerFailsTheSaveAndWritesNothing)
{
    std::vector<std::string> logged;
    // The hook records the operation name of each logged failure, here the inner insert first and
    // then the outer save.
    IRecordSet::setLogHook(
        [&](const std::string &operation, const std::string &) { logged.push_back(operation); });

    ICONTACT c;
    c.setCTC_NOM("Nouveau");
    // "abc" in an integer column fails conversion when the values are bound.
    c.setCTC_CIVILITE("abc");
    // Through ICONTACT::Save the failure reaches the caller as IObjException, and the conversion
    // message appears in detail().
    IObjException e = caught<IObjException>([&] { c.Save(); });
    EXPECT_EQ(e.number(), 154);
    EXPECT_EQ(std::string(e.what()),
        "Sauvegarde Impossible Insertion Impossible IRecordSet.InsertNewRow");
    EXPECT_NE(e.detail().find("'abc' is not a valid integer value"), std::string::npos);
    EXPECT_EQ(scalar("select count(*) from contact"), "0");
    // The id was reserved before binding failed and is not given back.
    EXPECT_EQ(serial("CONTACT"), "1"); // the sequence has advanced already
    EXPECT_EQ(c.CTC_ID(), "0"); // still new: no row holds the id it was given
    EXPECT_EQ(
        logged, (std::vector<std::string> { "IRecordSet.InsertNewRow", "IRecordSet.SaveObject" }));
    // Corrected and saved again, it goes in under the next id.
    c.setCTC_CIVILITE("1");
    // The retry reserves the next id, 2, because 1 was consumed by the failed attempt.
    c.Save();
    EXPECT_EQ(c.CTC_ID(), "2");
    EXPECT_EQ(scalar("select concat_ws('|', ctc_id, ctc_nom) from contact"), "2|Nouveau");

    // An existing row is left as it was by a failed update.
    exec("insert into contact (ctc_id, ctc_nom, ctc_civilite) values (5, 'Ancien', 2)");
    ICONTACT old;
    old.LoadById(5);
    old.setCTC_NOM("Changé");
    // "1x" fails integer conversion while the update is bound.
    old.setCTC_OPERATEUR_ID("1x");
    IRecordSet rs;
    // Calling IRecordSet::SaveObject directly raises IRecordSetException, not IObjException.
    IRecordSetException re = caught<IRecordSetException>([&] { rs.SaveObject(old); });
    EXPECT_EQ(std::string(re.what()), "Sauvegarde Impossible Maj Impossible IRecordSet.UpdateRow");
    EXPECT_EQ(scalar("select ctc_nom from contact where ctc_id = 5"), "Ancien");
}

TEST_F(RecordSetTest, AMissingIdLoadsAsAllEmptyAndCannotBeSaved)
{
    ICONTACT c;
    c.setCTC_NOM("x");
    // A missing id sets all 16 values to empty strings, dropping the name set before and the id as
    // well.
    c.LoadById(999);
    EXPECT_EQ(c.values(), std::vector<std::string>(16));
    // With an empty id, Save fails on the update path (UpdateRow), and no row is inserted.
    IObjException e = caught<IObjException>([&] { c.Save(); });
    EXPECT_EQ(std::string(e.what()), "Sauvegarde Impossible Maj Impossible IRecordSet.UpdateRow");
    EXPECT_EQ(scalar("select count(*) from contact"), "0");
}

TEST_F(RecordSetTest, LoadsByItemsAndManyRowLoads)
{
    // A group with id 0 is inserted directly to show which loaders skip that id.
    exec("insert into groups values (0, 'Zéro', NULL, NULL, 0), (1, 'Clients', 'a', "
         "'2026-01-15 09:30:00', 0), (2, 'Amis', NULL, '2026-02-01', 1), "
         "(3, 'Famille', NULL, NULL, 0)");
    IGROUPS g;
    // LoadByItem compares the value with column 1, GRP_NOM.
    g.LoadByItem("clients", 1); // text comparisons ignore case
    EXPECT_EQ(
        g.values(), (std::vector<std::string> { "1", "Clients", "a", "15/01/2026 09:30:00", "0" }));
    // Two value/column pairs must both match; the client date "01/02/2026" matches the stored
    // 2026-02-01 midnight.
    g.LoadByItems("Amis", 1, "01/02/2026", 3);
    EXPECT_EQ(g.GRP_ID(), "2");
    // When no row matches, the object is cleared and its id reads "".
    g.LoadByItems("Amis", 1, "02/02/2026", 3);
    EXPECT_EQ(g.GRP_ID(), "");

    IRecordSet rs;
    IObjList live = IObjList::of<IGROUPS>();
    // Column 4 is GRP_OBSOLETE. Ids 0, 1 and 3 have 0, but id 0 is dropped, which leaves 2 rows.
    rs.LoadObjectsByItem(live, "0", 4); // the row with id 0 is skipped
    ASSERT_EQ(live.count(), 2u);
    // find looks an object up by its id; GetValue(1) is the name.
    EXPECT_EQ(live.find("3")->GetValue(1), "Famille");

    IObjList all = IObjList::of<IGROUPS>();
    // Every row except id 0, so ids 1, 2 and 3.
    rs.LoadAllObjects(all);
    EXPECT_EQ(all.count(), 3u);
    EXPECT_EQ(all.find("0"), nullptr);
    // A midnight datetime reads as a plain date.
    EXPECT_EQ(all.find("2")->GetValue(3), "01/02/2026");

    IObjList some = IObjList::of<IGROUPS>();
    // Only id 3 has both obsolete 0 and the name Famille.
    rs.LoadObjectsByItems(some, "0", 4, "Famille", 1);
    ASSERT_EQ(some.count(), 1u);
    EXPECT_EQ(some.at(0).GetValue(0), "3");

    IObjList bySql = IObjList::of<IGROUPS>();
    // With empty select and from parts, the generated column list and table are used, and the tail
    // is appended as given.
    rs.LoadObjectsBySQLString(bySql, "", "", " WHERE grp_obsolete = 0 ORDER BY grp_id");
    ASSERT_EQ(bySql.count(), 3u); // here the id 0 row stays
    EXPECT_EQ(bySql.at(0).GetValue(1), "Zéro");
    EXPECT_EQ(bySql.at(1).GetValue(3), "15/01/2026 09:30:00");
    EXPECT_EQ(rs.sql(),
        "SELECT GRP_ID,GRP_NOM,GRP_DESCRIPTION,GRP_DATE_CREATION,GRP_OBSOLETE "
        "FROM GROUPS WHERE grp_obsolete = 0 ORDER BY grp_id");
    IObjList named = IObjList::of<IGROUPS>();
    // Columns map by position onto the object's fields: upper(grp_nom) fills GRP_NOM, NULL gives
    // "", and the constant 9 fills GRP_OBSOLETE.
    rs.LoadObjectsBySQLString(named, "SELECT grp_id, upper(grp_nom), NULL, grp_date_creation, 9",
        " FROM groups", " WHERE grp_id = 2");
    ASSERT_EQ(named.count(), 1u);
    EXPECT_EQ(
        named.at(0).values(), (std::vector<std::string> { "2", "AMIS", "", "01/02/2026", "9" }));
}

TEST_F(RecordSetTest, DeletesByIdAndByItems)
{
    exec("insert into groups values (1, 'A', NULL, NULL, 0), (2, 'B', NULL, NULL, 0), "
         "(3, 'B', NULL, NULL, 1)");
    IGROUPS g;
    g.LoadById(1);
    // Deletes by id, then resets the object: the id becomes "0" and the other fields become empty.
    g.Delete();
    EXPECT_EQ(g.GRP_ID(), "0"); // cleared
    EXPECT_EQ(g.GRP_NOM(), "");
    EXPECT_EQ(scalar("select group_concat(grp_id order by grp_id) from groups"), "2,3");

    IRecordSet rs;
    // "b" on column 1 and "1" on column 4. Text compares ignore case, and row 2 has obsolete 0, so
    // only row 3 is deleted.
    rs.DeleteObjectByItems(g, "b", 1, "1", 4);
    EXPECT_EQ(rs.sql(), "DELETE FROM GROUPS WHERE GRP_NOM=:0 AND GRP_OBSOLETE=:1");
    EXPECT_EQ(scalar("select group_concat(grp_id order by grp_id) from groups"), "2");

    // A non-numeric id fails when bound, and the object is not cleared after that failure.
    g.setGRP_ID("not a number");
    IObjException e = caught<IObjException>([&] { g.Delete(); });
    EXPECT_EQ(std::string(e.what()), "Can't delete objectIRecordSet.DeleteObject");
    EXPECT_EQ(g.GRP_ID(), "not a number");
}

TEST_F(RecordSetTest, FailingOperationsRaiseTheirNumberedMessages)
{
    // Without the groups table, every operation on it fails on the server.
    exec("drop table groups");
    IGROUPS g;
    IRecordSet rs;
    IObjList list = IObjList::of<IGROUPS>();
    struct Case
    {
        const char *message;
        std::function<void()> run;
    };
    const Case cases[] = {
        { "Chargement impossible par IdIRecordSet.LoadObjectById",
            [&] { rs.LoadObjectById(g, 1); } },
        { "Chargement impossible IRecordSet.LoadObjectByItem",
            [&] { rs.LoadObjectByItem(g, "x", 1); } },
        { "Chargement impossible IRecordSet.LoadObjectByItems",
            [&] { rs.LoadObjectByItems(g, "x", 1, "1", 4); } },
        { "Chargement impossible Id IRecordSet.LoadObjectsByItem",
            [&] { rs.LoadObjectsByItem(list, "x", 1); } },
        { "Chargements impossible IRecordSet.LoadAllObjects", [&] { rs.LoadAllObjects(list); } },
        { "Chargements impossible IRecordSet.LoadObjectsBySQLString",
            [&] { rs.LoadObjectsBySQLString(list, "", "", ""); } },
        { "Can't delete objectIRecordSet.DeleteObject", [&] { rs.DeleteObject(g); } },
        { "Can't create recordsetIRecordSet.OpenRes", [&] { rs.OpenRes(2000); } },
        { "Can't create recordsetIRecordSet.ExecSQLRes", [&] { rs.ExecSQLRes(4242); } },
        { "Sauvegarde Impossible Insertion Impossible IRecordSet.InsertRow",
            [&] { rs.SaveObjectIns(g); } },
        // A column index beyond the object reaches the caller the same way.
        { "Chargement impossible IRecordSet.LoadObjectByItem",
            [&] { rs.LoadObjectByItem(g, "x", 9); } },
    };
    // After every failure the record set is closed, so each case starts from the same closed
    // state.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        IRecordSetException e = caught<IRecordSetException>(c.run);
        EXPECT_EQ(std::string(e.what()), c.message);
        EXPECT_FALSE(rs.isOpen());
    }
    // Through IGROUPS the same failure arrives as IObjException, with the server's error text in
    // detail().
    IObjException oe = caught<IObjException>([&] { g.LoadById(3); });
    EXPECT_EQ(std::string(oe.what()), "Chargement impossible par IdIRecordSet.LoadObjectById");
    EXPECT_NE(oe.detail().find("doesn't exist"), std::string::npos) << oe.detail();
}

TEST_F(RecordSetTest, SequenceFailureRollsBackAndReleasesTheSequenceTable)
{
    // Without its sequence row, the GROUPS table cannot reserve an id, so the save fails.
    exec("delete from xxx_serial where xxx_table = 'GROUPS'");
    IGROUPS g;
    g.setGRP_NOM("Sans séquence");
    IObjException e = caught<IObjException>([&] { g.Save(); });
    EXPECT_EQ(e.number(), 154);
    // The object keeps id "0", and no row is written.
    EXPECT_EQ(g.GRP_ID(), "0");
    EXPECT_EQ(scalar("select count(*) from groups"), "0");

    // No transaction stays open on the shared connection ...
    IRecordSet rs;
    // This record set uses the shared connection, so it sees whether a transaction was left open
    // there.
    rs.setSql("select @@in_transaction");
    rs.open();
    EXPECT_EQ(rs.fieldAsInteger(0), 0);
    rs.close();
    // ... so its locks are gone: another client can put the row back at once.
    exec("set session innodb_lock_wait_timeout = 2");
    // The sequence row is recreated with last id 10, so the next save gets 11.
    exec("insert into xxx_serial (id, xxx_table, xxx_id) values (2, 'GROUPS', 10)");
    g.Save();
    EXPECT_EQ(g.GRP_ID(), "11");
}

TEST_F(RecordSetTest, TheSequenceRowIsFoundWhateverTheCaseOfTheTableName)
{
    // The sequence row is renamed to lowercase, with last id 5.
    exec("update xxx_serial set xxx_table = 'compaign', xxx_id = 5 where xxx_table = 'COMPAIGN'");
    IRecordSet rs;
    // reserveIds returns the first of n consecutive ids and advances the sequence by n: from 5 it
    // returns 6 and reserves 6 to 8, then a single reservation returns 9.
    EXPECT_EQ(rs.reserveIds("COMPAIGN", 3), 6);
    EXPECT_EQ(rs.reserveIds("Compaign", 1), 9);
    EXPECT_EQ(serial("compaign"), "9");
    // A count of zero and an unknown table both fail, and neither moves the sequence.
    IRecordSetException e = caught<IRecordSetException>([&] { rs.reserveIds("COMPAIGN", 0); });
    EXPECT_EQ(e.number(), 154);
    EXPECT_EQ(caught<IRecordSetException>([&] { rs.reserveIds("NOPE", 2); }).number(), 154);
    EXPECT_EQ(serial("compaign"), "9");
}

TEST_F(RecordSetTest, HandWrittenStatementsReadForwardAsText)
{
    exec("insert into outbox values (1, 'l''été', '2026-12-13 08:05:09', 1, 0, 4, '+216', NULL, "
         "0, NULL, NULL, NULL), (2, NULL, '2026-12-14 00:00:00', 15, 3, 4, '+33', "
         "'2026-12-14 10:00:00', 2, NULL, NULL, NULL)");
    IRecordSet rs;
    // addSql appends to the statement with a separator, since these pieces have no trailing
    // spaces.
    rs.setSql("select msg_id, msg_text, msg_datetime, msg_date_envoi, date(msg_datetime),");
    rs.addSql("sum(msg_etat) over (), count(*) over (), 1.5e0, msg_num_tel");
    rs.addSql("from outbox order by msg_id");
    rs.open();
    ASSERT_TRUE(rs.isOpen());
    // The record count is known right after open.
    EXPECT_EQ(rs.recordCount(), 2);
    ASSERT_EQ(rs.fieldCount(), 9);
    using K = IRecordSet::FieldKind;
    // Kinds follow the column types: integer, text, datetime and date; the double literal is
    // Float, and the decimal sum is Other.
    EXPECT_EQ(rs.fieldKind(0), K::Integer);
    EXPECT_EQ(rs.fieldKind(1), K::Text);
    EXPECT_EQ(rs.fieldKind(2), K::DateTime);
    EXPECT_EQ(rs.fieldKind(4), K::Date);
    EXPECT_EQ(rs.fieldKind(5), K::Other); // a sum is a decimal
    EXPECT_EQ(rs.fieldKind(7), K::Float);
    // The lookup ignores case and returns -1 for an unknown name.
    EXPECT_EQ(rs.fieldIndex("MSG_NUM_TEL"), 8);
    EXPECT_EQ(rs.fieldIndex("nothing"), -1);

    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.fieldAsInteger(0), 1);
    EXPECT_EQ(rs.fieldAsString(1), "l'été");
    // A datetime reads in client form with seconds; the date column reads without a time.
    EXPECT_EQ(rs.fieldAsString(2), "13/12/2026 08:05:09");
    // A NULL reads as the empty string and as integer 0.
    EXPECT_TRUE(rs.fieldIsNull(3));
    EXPECT_EQ(rs.fieldAsString(3), "");
    EXPECT_EQ(rs.fieldAsInteger(3), 0);
    EXPECT_EQ(rs.fieldAsString(4), "13/12/2026");
    // The window sum of msg_etat is 1 + 15 = 16 on every row.
    EXPECT_EQ(rs.fieldAsInteger(5), 16);
    EXPECT_EQ(rs.fieldAsInteger(7), 2); // rounded
    EXPECT_DOUBLE_EQ(rs.fieldAsFloat(7), 1.5);
    // Text that is not a number raises ConversionError, while "+216" reads as 216.
    EXPECT_THROW(rs.fieldAsInteger(1), ConversionError);
    EXPECT_EQ(rs.fieldAsInteger(8), 216);
    // Index 9 is past the nine fields.
    EXPECT_THROW(rs.fieldAsString(9), std::out_of_range);

    // Another statement may run while this one is open.
    {
        IRecordSet other;
        other.setSql("update outbox set msg_etat = 4 where msg_cmp_id = 4");
        other.execSql();
        // Both rows have msg_cmp_id 4.
        EXPECT_EQ(other.rowsAffected(), 2u);
    }
    // rs still shows the sum 16 after the update above changed msg_etat, so its rows were fetched
    // when it was opened.
    rs.next();
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.GetRow(),
        (std::vector<std::string> {
            "2", "", "14/12/2026", "14/12/2026 10:00:00", "14/12/2026", "16", "2", "1.5", "+33" }));
    rs.next();
    // At the end, GetRow returns one empty string per field.
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.GetRow(), std::vector<std::string>(9));
    rs.next(); // past the end stays at the end
    EXPECT_TRUE(rs.eof());
    rs.close();
    EXPECT_FALSE(rs.isOpen());

    rs.setSql("select ctc_id from contact");
    rs.open();
    // An empty result is at eof at once.
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.recordCount(), 0);

    // With parameters the statement is prepared; its fields read the same way.
    rs.setSql("select msg_id, msg_date_envoi, msg_text, date(msg_date_envoi) from outbox "
              "where msg_num_tel = :tel and msg_datetime = :d");
    // Named parameters are listed in their order of appearance.
    ASSERT_EQ(rs.paramNames(), (std::vector<std::string> { "tel", "d" }));
    rs.SetParam(0, "+33", 's');
    // The client date binds as midnight, which matches row 2's msg_datetime.
    rs.SetParam(1, "14/12/2026", 'D');
    rs.open();
    EXPECT_TRUE(rs.isPrepared());
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.fieldAsInteger(0), 2);
    EXPECT_EQ(rs.fieldKind(1), K::DateTime);
    EXPECT_EQ(
        rs.GetRow(), (std::vector<std::string> { "2", "14/12/2026 10:00:00", "", "14/12/2026" }));
    // Both bad values raise at SetParam: month 14 fails conversion, and index 2 is beyond the two
    // parameters.
    EXPECT_THROW(rs.SetParam(1, "14/14/2026", 'D'), ConversionError);
    EXPECT_THROW(rs.SetParam(2, "x", 'S'), std::out_of_range);

    rs.setSql("select nothing from nowhere");
    // Server errors surface as db::DbError.
    EXPECT_THROW(rs.open(), db::DbError);
    rs.setSql("select 1; delete from outbox");
    // The multi-statement text is rejected; the count below shows the delete did not run.
    EXPECT_THROW(rs.execSql(), db::DbError);
    EXPECT_EQ(scalar("select count(*) from outbox where msg_etat = 4"), "2");
}

TEST_F(RecordSetTest, TwoClientsTakingIdsAtOnceNeverShareOne)
{
    const int perClient = 1000;
    exec("update xxx_serial set xxx_id = 500 where xxx_table = 'OUTBOX'");
    // A second IDatabase gives the second thread its own connection.
    IDatabase second(m_tdb.params());
    // Connected up front, before the threads use them.
    m_database.connection().connect();
    second.connection().connect();

    std::vector<long long> idsA, idsB;
    std::string failure;
    // Thread a takes every id through Serial. Thread b reserves 50 ids whenever i is a multiple of
    // 100, so i goes 0 (block), 50 to 99 (singles), 100 (block) and so on: 10 blocks and 500
    // singles.
    auto take = [&](IDatabase &database, std::vector<long long> &ids, bool blocks) {
        try {
            IRecordSet rs(database);
            IOUTBOX o;
            for (int i = 0; i < perClient;) {
                if (blocks && i % 100 == 0) {
                    long long first = rs.reserveIds("OUTBOX", 50);
                    for (int k = 0; k < 50; ++k)
                        ids.push_back(first + k);
                    i += 50;
                    continue;
                }
                // Serial writes a fresh id into field 0, which is read back as a number.
                o.SetValue(0, "0");
                rs.Serial(o);
                ids.push_back(std::stoll(o.GetValue(0)));
                ++i;
            }
        } catch (const std::exception &e) {
            // Any exception ends that thread's loop, and its message is checked after the join.
            failure = e.what();
        }
    };
    std::thread a(take, std::ref(m_database), std::ref(idsA), false);
    std::thread b(take, std::ref(second), std::ref(idsB), true);
    a.join();
    b.join();
    ASSERT_EQ(failure, "");

    std::set<long long> all(idsA.begin(), idsA.end());
    all.insert(idsB.begin(), idsB.end());
    EXPECT_EQ(idsA.size() + idsB.size(), 2u * perClient);
    // 2000 distinct ids from 501 to 2500 means no id was shared and none was skipped.
    EXPECT_EQ(all.size(), 2u * perClient);
    EXPECT_EQ(*all.begin(), 501);
    EXPECT_EQ(*all.rbegin(), 500 + 2 * perClient);
    EXPECT_EQ(serial("OUTBOX"), std::to_string(500 + 2 * perClient));
}

TEST_F(RecordSetTest, NewIdsInsideACallersTransactionGoAndComeWithIt)
{
    exec("update xxx_serial set xxx_id = 41 where xxx_table = 'GROUPS'");
    exec("update xxx_serial set xxx_id = 100 where xxx_table = 'OUTBOX'");
    auto work = [&](bool commit) {
        // The ITransaction on m_database wraps everything the record sets in this scope do.
        ITransaction t(m_database);
        IGROUPS g;
        g.setGRP_NOM("Brouillon");
        IRecordSet rs;
        rs.SaveObject(g);
        std::vector<IOUTBOX> rows(3);
        std::vector<IObject *> objects;
        for (IOUTBOX &o : rows) {
            o.setMSG_TEXT("Brouillon");
            objects.push_back(&o);
        }
        // The three outbox objects draw 101 to 103 from the sequence inside the same transaction.
        rs.insertObjects(objects);
        EXPECT_EQ(g.GRP_ID(), "42");
        EXPECT_EQ(rows.front().MSG_ID(), "101");
        EXPECT_EQ(rows.back().MSG_ID(), "103");
        // Nothing of it is committed before the caller commits: not the rows, not the ids.
        EXPECT_EQ(scalar("select count(*) from groups"), "0");
        EXPECT_EQ(scalar("select count(*) from outbox"), "0");
        EXPECT_EQ(serial("GROUPS"), "41");
        EXPECT_EQ(serial("OUTBOX"), "100");
        if (commit)
            t.commit();
    };

    // Without commit, the transaction ends uncommitted, and the checks below show the rows and the
    // reserved ids are gone.
    work(false);
    EXPECT_EQ(scalar("select count(*) from groups"), "0");
    EXPECT_EQ(scalar("select count(*) from outbox"), "0");
    EXPECT_EQ(serial("GROUPS"), "41");
    EXPECT_EQ(serial("OUTBOX"), "100");

    // The rollback gave the ids back, so this run draws 42 and 101 to 103 again.
    work(true);
    EXPECT_EQ(scalar("select group_concat(grp_id) from groups"), "42");
    EXPECT_EQ(scalar("select group_concat(msg_id order by msg_id) from outbox"), "101,102,103");
    EXPECT_EQ(serial("GROUPS"), "42");
    EXPECT_EQ(serial("OUTBOX"), "103");
}

TEST_F(RecordSetTest, ManyObjectsGoInAsOneTransaction)
{
    exec("update xxx_serial set xxx_id = 100 where xxx_table = 'OUTBOX'");
    std::vector<IOUTBOX> rows(1234);
    std::vector<IObject *> objects;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        IOUTBOX &o = rows[i];
        // Row 7 carries a 60000-character text.
        o.setMSG_TEXT(i == 7 ? std::string(60000, 'x') : "Bonjour l'ami n° " + std::to_string(i));
        // Odd rows get a date without seconds; even rows get the blank mask, which is stored as
        // NULL.
        o.setMSG_DATETIME(i % 2 ? "13/12/2026 10:15" : "  /  /    ");
        o.setMSG_ETAT("1");
        // Rows with i divisible by 3 get an empty contact id, which is stored as NULL.
        o.setMSG_CTC_ID(i % 3 ? std::to_string(i) : "");
        o.setMSG_CMP_ID("9");
        o.setMSG_NUM_TEL("+2169" + std::to_string(1000000 + i));
        objects.push_back(&o);
    }
    // Only the other 1233 rows draw ids: rows 0 to 9 get 101 to 110, and row 11 gets 111, up to
    // 1333.
    rows[10].setMSG_ID("50000"); // an object with its own id keeps it
    IRecordSet rs;
    rs.insertObjects(objects);

    EXPECT_EQ(scalar("select count(*) from outbox"), "1234");
    EXPECT_EQ(serial("OUTBOX"), std::to_string(100 + 1233));
    EXPECT_EQ(rows[0].MSG_ID(), "101");
    EXPECT_EQ(rows[9].MSG_ID(), "110");
    EXPECT_EQ(rows[10].MSG_ID(), "50000");
    EXPECT_EQ(rows[11].MSG_ID(), "111");
    EXPECT_EQ(rows.back().MSG_ID(), "1333");
    // Id 112 is row 12: even, so the date is NULL; divisible by 3, so the contact id is NULL;
    // msg_unicode was never set.
    EXPECT_EQ(scalar("select concat_ws('|', msg_text, isnull(msg_datetime), isnull(msg_ctc_id), "
                     "isnull(msg_unicode)) from outbox where msg_id = 112"),
        "Bonjour l'ami n° 12|1|1|1");
    // Id 102 is row 1: odd, so it has a date, contact id "1" and phone "+2169" followed by
    // 1000001.
    EXPECT_EQ(scalar("select concat_ws('|', msg_datetime, msg_ctc_id, msg_num_tel) from outbox "
                     "where msg_id = 102"),
        "2026-12-13 10:15:00|1|+21691000001");
    // Id 108 is row 7, the long text.
    EXPECT_EQ(scalar("select length(msg_text) from outbox where msg_id = 108"), "60000");

    // All or nothing: one bad value anywhere inserts none of them.
    std::vector<IOUTBOX> more(600);
    std::vector<IObject *> moreObjects;
    for (IOUTBOX &o : more) {
        o.setMSG_TEXT("suite");
        moreObjects.push_back(&o);
    }
    // One bad integer at row 550 rejects the whole batch, and no transaction is left open.
    more[550].setMSG_ETAT("un");
    IRecordSetException e = caught<IRecordSetException>([&] { rs.insertObjects(moreObjects); });
    EXPECT_EQ(e.number(), 154);
    EXPECT_NE(std::string(e.what()).find("'un' is not a valid integer value"), std::string::npos)
        << e.what();
    EXPECT_EQ(scalar("select count(*) from outbox"), "1234");
    EXPECT_EQ(scalar("select @@in_transaction"), "0");

    // A clash with an existing row, past the first statement, rolls back the earlier ones.
    more[550].setMSG_ETAT("1");
    more[599].setMSG_ID("101");
    // The other rows are reset to 0 so they draw new ids, while row 599 keeps the id 101 already
    // in the table.
    for (IOUTBOX &o : more)
        if (&o != &more[599])
            o.setMSG_ID("0");
    EXPECT_THROW(rs.insertObjects(moreObjects), IRecordSetException);
    EXPECT_EQ(scalar("select count(*) from outbox"), "1234");
    // The check runs on the shared connection, where the batch's transaction ran.
    IRecordSet check;
    check.setSql("select @@in_transaction");
    check.open();
    EXPECT_EQ(check.fieldAsInteger(0), 0);
}

TEST_F(RecordSetTest, ObjectsOfSeveralTablesCommitTogether)
{
    exec("update xxx_serial set xxx_id = 40 where xxx_table = 'COMPAIGN'");
    exec("update xxx_serial set xxx_id = 700 where xxx_table = 'OUTBOX'");
    ICOMPAIGN campaign;
    campaign.setCMP_NOM("Soldes");
    campaign.setCMP_ETAT("1");
    std::vector<IOUTBOX> rows(500);
    // The campaign goes first; its rows refer to it by "41", the id it is expected to draw from
    // 40.
    std::vector<IObject *> objects { &campaign };
    for (IOUTBOX &o : rows) {
        o.setMSG_TEXT("Soldes");
        o.setMSG_ETAT("1");
        o.setMSG_CMP_ID("41");
        objects.push_back(&o);
    }
    IRecordSet rs;
    // The campaign gets 41, and the 500 outbox rows get 701 to 1200.
    rs.insertObjects(objects);
    EXPECT_EQ(campaign.CMP_ID(), "41");
    EXPECT_EQ(rows.front().MSG_ID(), "701");
    EXPECT_EQ(rows.back().MSG_ID(), "1200");
    EXPECT_EQ(scalar("select cmp_nom from compaign where cmp_id = 41"), "Soldes");
    EXPECT_EQ(scalar("select count(*) from outbox where msg_cmp_id = 41"), "500");

    // A bad outbox row past the first statement takes the campaign row back with it.
    ICOMPAIGN second;
    second.setCMP_NOM("Rentrée");
    std::vector<IObject *> again { &second };
    // The rows are reset to id 0 so they insert again, and row 480 gets a bad integer.
    for (IOUTBOX &o : rows) {
        o.setMSG_ID("0");
        again.push_back(&o);
    }
    rows[480].setMSG_ETAT("x");
    EXPECT_THROW(rs.insertObjects(again), IRecordSetException);
    // The second campaign was rolled back along with the outbox rows.
    EXPECT_EQ(scalar("select count(*) from compaign"), "1");
    EXPECT_EQ(scalar("select count(*) from outbox"), "500");
}
