/*
 * Exercises the db layer against a live database prepared by TestDatabase: case-insensitive names,
 * session settings, quoting, named parameters, column metadata, recovery from a killed connection,
 * and multi-row batches. Each test builds its own TestDatabase and mostly uses its connection; the
 * lost-connection tests open a second Connection from the same params and kill it from the
 * fixture's one. Statements follow prepare, then bind by name or index, then execute and step with
 * next, or bind and addRow repeatedly before a single executeRows.
 */
#include "TestDatabase.h"

#include "db/Connection.h"
#include "db/DbError.h"

#include <gtest/gtest.h>

using db::Connection;
using db::DbError;

// Table names, column names and compared text all match regardless of case, including through
// LIKE; each spelling finds the one row whose id is "0".
TEST(DbConnection, TableNamesAndTextComparisonsIgnoreCase)
{
    TestDatabase tdb;
    Connection &c = tdb.connection();
    for (const char *sql : { "select xxx_id from xxx_serial where xxx_table = 'COMPAIGN'",
             "select xxx_id from XXX_SERIAL where xxx_table = 'compaign'",
             "select XXX_ID from Xxx_Serial where XXX_TABLE like 'Compaign'" }) {
        SCOPED_TRACE(sql);
        db::Result r = c.query(sql);
        ASSERT_TRUE(r.next());
        EXPECT_EQ(r.text(0), "0");
        EXPECT_FALSE(r.next());
    }
}

// The session must enable NO_BACKSLASH_ESCAPES and utf8mb4, and must refuse a chain of two
// statements; the later count succeeds, so the drop in the chain never ran.
TEST(DbConnection, SessionForbidsBackslashEscapesAndStatementChains)
{
    TestDatabase tdb;
    Connection &c = tdb.connection();
    db::Result r = c.query("select @@SESSION.sql_mode, @@character_set_connection");
    ASSERT_TRUE(r.next());
    EXPECT_NE(r.text(0).find("NO_BACKSLASH_ESCAPES"), std::string::npos);
    EXPECT_EQ(r.text(1), "utf8mb4");
    EXPECT_THROW(c.execute("select 1; drop table contact"), DbError);
    EXPECT_NO_THROW(c.query("select count(*) from contact"));
}

TEST(DbConnection, QuotedLiteralsComeBackByteForByte)
{
    TestDatabase tdb;
    Connection &c = tdb.connection();
    // Texts with quotes, trailing or doubled backslashes, an injection attempt and multibyte
    // characters: with backslashes literal, doubling quotes is all quote needs.
    const std::string texts[] = {
        "l'heure",
        "a\\",
        "\\'); DROP TABLE contact; --",
        "''\\\\''",
        "مرحبا بكم 😀 é€",
    };
    // Relies on a fresh inbox whose msg_id values start at 1 and rise by one per insert.
    int id = 1;
    for (const std::string &t : texts) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Connection::quote("it's"), "'it''s'");
        c.execute("insert into inbox (msg_text, msg_datetime, msg_num_tel) values ("
            + Connection::quote(t) + ", '2026-01-02', '+216')");
        db::Result r = c.query(
            "select msg_text, msg_etat from inbox where msg_id = " + std::to_string(id++));
        ASSERT_TRUE(r.next());
        EXPECT_EQ(r.text(0), t);
        EXPECT_EQ(r.text(1), "0"); // the column default
    }
    // The contact table still exists and is empty, so no quoted text ran as SQL.
    db::Result r = c.query("select count(*) from contact");
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.text(0), "0");
}

// Parameters are named by whatever follows the colon, digits included; bindText(1, ...) reaches
// the parameter written :1.
TEST(DbConnection, NamedParametersBindEveryKindAndTypedNull)
{
    TestDatabase tdb;
    Connection &c = tdb.connection();
    db::Statement ins
        = c.prepare("INSERT INTO  OUTBOX(MSG_ID,MSG_TEXT,MSG_DATETIME,MSG_ETAT,MSG_NUM_TEL) "
                    "VALUES (:0,:1,:2,:3,:4)");
    EXPECT_EQ(ins.parameterCount(), 5u);
    ins.bindInt("0", 7);
    ins.bindText(1, std::string(300, 'x') + " l'été 😀");
    ins.bindDateTime("2", db::DateTime { 2026, 12, 13, 8, 5, 9 });
    ins.bindNull("3", db::NullKind::Integer);
    ins.bindNull("4", db::NullKind::Text);
    ins.execute();
    EXPECT_EQ(ins.affectedRows(), 1u);

    // :id appears twice plus once inside quotes, yet the statement has a single parameter: a
    // repeated name is one parameter, and the quoted text is left alone.
    db::Statement sel = c.prepare(
        "select msg_text, msg_datetime, msg_etat, msg_num_tel, msg_date_envoi from outbox "
        "where msg_id = :id and ':id' = ':id' and msg_id = :id");
    EXPECT_EQ(sel.parameterCount(), 1u);
    sel.bindInt("id", 7);
    sel.execute();
    ASSERT_TRUE(sel.next());
    EXPECT_EQ(sel.text(0), std::string(300, 'x') + " l'été 😀");
    EXPECT_EQ(sel.text(1), "2026-12-13 08:05:09");
    EXPECT_TRUE(sel.isNull(2));
    EXPECT_TRUE(sel.isNull(3));
    EXPECT_TRUE(sel.isNull(4));
    // A NULL reads as empty text, so only isNull tells it apart from an empty string.
    EXPECT_EQ(sel.text(2), "");
    EXPECT_FALSE(sel.next());

    // Each typed NULL lands as NULL in a column of its kind.
    db::Statement nulls = c.prepare("insert into contact (ctc_id, ctc_civilite, ctc_nom, "
                                    "ctc_date_naissance, ctc_adr1) values (1, :a, :b, :c, :d)");
    nulls.bindNull("a", db::NullKind::Integer);
    nulls.bindNull("b", db::NullKind::Text);
    nulls.bindNull("c", db::NullKind::DateTime);
    nulls.bindNull("d", db::NullKind::LongText);
    nulls.execute();
    db::Result r = c.query("select ctc_civilite is null, ctc_nom is null, "
                           "ctc_date_naissance is null, ctc_adr1 is null from contact");
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.row(), (std::vector<std::string> { "1", "1", "1", "1" }));
}

TEST(DbConnection, ParameterMarkersInsideQuotesAndCommentsAreText)
{
    std::vector<std::string> names;
    std::vector<std::size_t> slots;
    std::string out = db::Statement::rewrite(
        "select ':a', \"x:b\", c::int from t -- :c\nwhere d = :d and e = :0 /* :f */ and g=:d",
        names, slots);
    EXPECT_EQ(
        out, "select ':a', \"x:b\", c::int from t -- :c\nwhere d = ? and e = ? /* :f */ and g=?");
    EXPECT_EQ(names, (std::vector<std::string> { "d", "0" }));
    EXPECT_EQ(slots, (std::vector<std::size_t> { 0, 1, 0 }));
}

// DbError carries the server's numeric code and its message, and a query error does not count as a
// lost connection.
TEST(DbConnection, ErrorsCarryTheServerMessageAndCode)
{
    TestDatabase tdb;
    try {
        tdb.connection().execute("select * from no_such_table");
        FAIL() << "no error";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), 1146u);
        EXPECT_NE(std::string(e.what()).find("no_such_table"), std::string::npos);
        EXPECT_FALSE(e.connectionLost());
    }
}

// KILL from the fixture's connection ends the victim's session; the next call must throw with
// connectionLost set and leave the connection closed.
TEST(DbConnection, LostConnectionIsReportedAndNextUseReconnects)
{
    TestDatabase tdb;
    Connection victim(tdb.params());
    victim.connect();
    db::Result idr = victim.query("select connection_id()");
    ASSERT_TRUE(idr.next());
    tdb.connection().execute("KILL " + idr.text(0));

    try {
        victim.query("select 1");
        FAIL() << "a killed connection answered";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.connectionLost()) << e.code() << " " << e.what();
    }
    EXPECT_FALSE(victim.isOpen());
    // The next query reconnects by itself, sees the shared data, and has its session settings
    // applied again.
    db::Result r = victim.query("select count(*) from XXX_SERIAL");
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.text(0), "6");
    db::Result mode = victim.query("select @@SESSION.sql_mode");
    ASSERT_TRUE(mode.next());
    EXPECT_NE(mode.text(0).find("NO_BACKSLASH_ESCAPES"), std::string::npos);
}

// The same recovery holds for a statement prepared before the kill: its execute throws, marks the
// connection closed, and the connection's next use reconnects.
TEST(DbConnection, PreparedStatementOnKilledConnectionMarksItLost)
{
    TestDatabase tdb;
    Connection victim(tdb.params());
    victim.connect();
    db::Statement st = victim.prepare("select count(*) from contact where ctc_id > :0");
    db::Result idr = victim.query("select connection_id()");
    ASSERT_TRUE(idr.next());
    tdb.connection().execute("KILL " + idr.text(0));
    st.bindInt(0, 0);
    EXPECT_THROW(st.execute(), DbError);
    EXPECT_FALSE(victim.isOpen());
    EXPECT_NO_THROW(victim.execute("select 1"));
}

// Plain and prepared results must agree on the count, kind and index of every column; the windowed
// sum is reported as Other.
TEST(DbConnection, ResultsDescribeTheirColumnsAlikePlainOrPrepared)
{
    TestDatabase tdb;
    Connection &c = tdb.connection();
    c.execute("insert into outbox (msg_id, msg_text, msg_datetime, msg_etat, msg_num_tel) values "
              "(1, 'a', '2026-12-13 08:05:09', 1, '+216'), (2, NULL, '2026-12-14 00:00:00', 3, "
              "'+33')");
    const std::string sql = "select msg_id, msg_text, msg_datetime, date(msg_datetime), "
                            "time(msg_datetime), 1.5e0, sum(msg_etat) over (), msg_num_tel "
                            "from outbox order by msg_id";
    using K = db::ColumnKind;
    const std::vector<K> kinds
        = { K::Integer, K::Text, K::DateTime, K::Date, K::Time, K::Float, K::Other, K::Text };

    db::Result plain = c.query(sql);
    db::Statement prepared = c.prepare(sql);
    prepared.execute();
    ASSERT_EQ(plain.columnCount(), kinds.size());
    ASSERT_EQ(prepared.columnCount(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(plain.columnKind(i), kinds[i]);
        EXPECT_EQ(prepared.columnKind(i), kinds[i]);
    }
    // columnIndex ignores case but needs the whole name: "msg" and "" both give -1.
    for (const auto &[name, index] :
        std::vector<std::pair<std::string, int>> {
            { "msg_num_tel", 7 }, { "MSG_Text", 1 }, { "msg_id", 0 }, { "msg", -1 }, { "", -1 } }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(plain.columnIndex(name), index);
        EXPECT_EQ(prepared.columnIndex(name), index);
    }
    EXPECT_EQ(plain.rowCount(), 2u);
    ASSERT_TRUE(plain.next());
    EXPECT_EQ(plain.view(1), "a");
    ASSERT_TRUE(plain.next());
    EXPECT_TRUE(plain.isNull(1));
    EXPECT_EQ(plain.view(1), "");
    EXPECT_EQ(plain.view(7), "+33");
    EXPECT_FALSE(plain.next());
    // An update produces no result set, so its row count is 0 whatever it changed.
    EXPECT_EQ(c.query("update outbox set msg_etat = 2").rowCount(), 0u);
}

// 300 rows go in one executeRows; row 1 and every seventh row are all NULL, so each parameter's
// type must come from a later row. Rows 2 to 300 minus the 42 multiples of 7 give 257 filled rows.
TEST(DbConnection, RowsRunInOneExecutionWithNullsAndTexts)
{
    TestDatabase tdb;
    Connection &c = tdb.connection();
    c.execute("create table rowsbatch (id int not null primary key, n int null, f double null, "
              "d datetime null, s varchar(100) null, m text null, u int null) "
              "engine=InnoDB default charset=utf8mb4");
    db::Statement ins = c.prepare("insert into rowsbatch values (:id, :n, :f, :d, :s, :m, :u)");
    ASSERT_TRUE(ins.rowsSupported());
    const std::string arabic = "مرحبا 😀 l'été";
    // The first row all NULL: each parameter takes its type from a later row.
    const int rows = 300;
    for (int r = 1; r <= rows; ++r) {
        ins.bindInt("id", r);
        const bool nulls = r == 1 || r % 7 == 0;
        if (nulls) {
            ins.bindNull("n", db::NullKind::Integer);
            ins.bindNull("f", db::NullKind::Float);
            ins.bindNull("d", db::NullKind::DateTime);
            ins.bindNull("s", db::NullKind::Text);
            ins.bindNull("m", db::NullKind::LongText);
        } else {
            ins.bindInt("n", -r);
            ins.bindDouble("f", r + 0.25);
            ins.bindDateTime("d", db::DateTime { 2026, 12, 13, r % 24, r % 60, 9 });
            ins.bindText("s", std::to_string(r) + arabic);
            // Row 2 stores an empty text rather than NULL, so it counts in count(m) yet adds 0 to
            // sum(length(m)).
            ins.bindText("m", r == 2 ? std::string() : std::string(r * 10, 'x'));
        }
        ins.bindNull("u", db::NullKind::Integer); // never bound otherwise
        ins.addRow();
    }
    EXPECT_EQ(ins.rowCount(), std::size_t(rows));
    ins.executeRows();
    // executeRows empties the pending rows and reports every row as affected.
    EXPECT_EQ(ins.rowCount(), 0u);
    EXPECT_EQ(ins.affectedRows(), std::uint64_t(rows));

    // sum(f) is sum(r + 0.25) over the filled rows, that is -sum(n) + 0.25 * count(f), so the
    // comparison yields 1.
    db::Result all = c.query("select count(*), count(n), count(f), count(d), count(s), count(m), "
                             "count(u), sum(n), sum(f) = 0.25 * count(f) - sum(n), "
                             "sum(length(m)) from rowsbatch");
    ASSERT_TRUE(all.next());
    int filled = 0;
    long long sumN = 0;
    long long sumM = 0;
    for (int r = 2; r <= rows; ++r)
        if (r % 7 != 0) {
            ++filled;
            sumN -= r;
            sumM += r == 2 ? 0 : r * 10;
        }
    const std::string f = std::to_string(filled);
    EXPECT_EQ(all.row(),
        (std::vector<std::string> { std::to_string(rows), f, f, f, f, f, "0", std::to_string(sumN),
            "1", std::to_string(sumM) }));
    db::Result one = c.query("select n, f, d, s, m is null, length(m) from rowsbatch where id = 2");
    ASSERT_TRUE(one.next());
    EXPECT_EQ(one.row(),
        (std::vector<std::string> { "-2", "2.25", "2026-12-13 02:02:09", "2" + arabic, "0", "0" }));

    // The same statement runs a single row again, and its parameters bind as before.
    ins.bindInt("id", 1000);
    ins.bindText("s", "seul");
    ins.execute();
    db::Result single = c.query("select s, n from rowsbatch where id = 1000");
    ASSERT_TRUE(single.next());
    EXPECT_EQ(single.text(0), "seul");
    EXPECT_EQ(single.text(1), "-300"); // still bound from the last row kept

    // One parameter of two types in one batch is refused before anything is sent.
    ins.bindInt("id", 2000);
    ins.addRow();
    ins.bindInt("id", 2001);
    ins.bindText("n", "3");
    ins.addRow();
    EXPECT_THROW(ins.executeRows(), DbError);
    EXPECT_EQ(ins.rowCount(), 0u);
    db::Result none = c.query("select count(*) from rowsbatch where id >= 2000");
    ASSERT_TRUE(none.next());
    EXPECT_EQ(none.text(0), "0");
}

// The existing id 150 makes row 150 fail with duplicate key 1062; the error names the key, the
// pending rows are cleared, and arrays stay supported.
TEST(DbConnection, RowRefusedByTheServerFailsTheRunAndRollsBackWithItsTransaction)
{
    TestDatabase tdb;
    Connection &c = tdb.connection();
    c.execute("create table rowsclash (id int not null primary key, s varchar(5) null) "
              "engine=InnoDB");
    c.execute("insert into rowsclash values (150, 'old')");
    db::Statement ins = c.prepare("insert into rowsclash values (:id, :s)");
    c.begin();
    for (int r = 1; r <= 200; ++r) {
        ins.bindInt("id", r);
        ins.bindText("s", "new");
        ins.addRow();
    }
    try {
        ins.executeRows();
        FAIL() << "no error";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), 1062u); // duplicate key
        EXPECT_NE(std::string(e.what()).find("150"), std::string::npos) << e.what();
        EXPECT_FALSE(e.connectionLost());
    }
    EXPECT_EQ(ins.rowCount(), 0u);
    // A refused row is not the server refusing arrays: the next batch goes as one again.
    EXPECT_TRUE(ins.rowsSupported());
    // After the rollback only the old row is left, so no part of the failed batch remains.
    c.rollback();
    db::Result r = c.query("select count(*), group_concat(s) from rowsclash");
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.row(), (std::vector<std::string> { "1", "old" }));

    // Too long a text for its column, in strict mode, is a refused row too.
    c.begin();
    ins.bindInt("id", 1);
    ins.bindText("s", "ok");
    ins.addRow();
    ins.bindInt("id", 2);
    ins.bindText("s", "bien trop long");
    ins.addRow();
    EXPECT_THROW(ins.executeRows(), DbError);
    c.rollback();
    EXPECT_EQ(c.query("select * from rowsclash").rowCount(), 1u);
}
