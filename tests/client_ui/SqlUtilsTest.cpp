/*
 * Checks the helpers that run SQL and convert values for the UI: ContactsOfGroups and the
 * statement it builds, the SqlInteger, SqlString, SqlConcat and ExecSql runners with SqlQuote,
 * date validity and conversions, integer parsing, and the status-text hook. One TestDatabase is
 * created in initTestCase and seeded with eight contacts whose ctc_groups_id holds comma-separated
 * group ids; cleanupTestCase releases the IDatabase before it. Several tests read these rows, and
 * sqlStringConcatAndExec changes the name of contact 6, so later readers of that row see the new
 * value.
 */
#include "client_ui/SqlUtils.h"

#include "TestDatabase.h"
#include "UiTestMain.h"
#include "client_ui/DateUtils.h"
#include "client_ui/StatusText.h"

#include "client_data/IDatabase.h"

#include <QTest>

#include <memory>

using namespace quorvel;

class SqlUtilsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_tdb;
    // Opened from m_tdb's parameters and kept open while the helpers run their statements;
    // cleanupTestCase resets it first.
    std::unique_ptr<IDatabase> m_db;

    void exec(const std::string &sql) { m_tdb->connection().execute(sql); }

private slots:
    void initTestCase()
    {
        m_tdb = std::make_unique<TestDatabase>();
        m_db = std::make_unique<IDatabase>(m_tdb->params());
        // Ids 12, 13 and 21 share digits with 1, 2 and 3, so any substring match that ignores the
        // comma boundaries would pick wrong contacts. Contact 4 is obsolete, 6 has NULL groups and
        // 8 belongs only to group -1.
        exec("insert into contact (ctc_id, ctc_nom, ctc_groups_id, ctc_obsolete) values "
             "(1, 'in 12', '12', 0), (2, 'in 1 and 3', '1,3', 0), (3, 'in 2 and 13', '2,13', 0),"
             "(4, 'deleted, in 1', '1', 1), (5, 'in 21', '21', 0), (6, 'no group', NULL, 0),"
             "(7, 'in 4,1,5', '4,1,5', 0), (8, 'none', '-1', 0)");
    }
    void cleanupTestCase()
    {
        m_db.reset();
        m_tdb.reset();
    }

    void contactsOfGroupsMatchesWholeIdsOfLiveContacts_data()
    {
        QTest::addColumn<QString>("groups");
        QTest::addColumn<QStringList>("contacts");
        // Group 1 gives contacts 2 and 7, and group 12 gives contact 1. Contact 4 is obsolete,
        // contact 5 is in 21 and contact 3 is in 13, so none of them match.
        QTest::newRow("1,12") << "1,12" << QStringList { "1", "2", "7" };
        // Blanks are trimmed and empty entries skipped: 13 matches contact 3, and 3 matches
        // contact 2.
        QTest::newRow("blanks and empty entries") << " 13,, 3," << QStringList { "2", "3" };
        QTest::newRow("one group") << "21" << QStringList { "5" };
        QTest::newRow("Aucun") << "-1" << QStringList { "8" };
        QTest::newRow("no such group") << "99" << QStringList {};
        QTest::newRow("empty list") << "" << QStringList {};
        QTest::newRow("only commas") << " , ," << QStringList {};
        // The quotes must not change the statement: the whole entry matches no group, so no
        // contacts come back.
        QTest::newRow("quote stays text") << "1' or '1'='1" << QStringList {};
    }
    void contactsOfGroupsMatchesWholeIdsOfLiveContacts()
    {
        QFETCH(QString, groups);
        QFETCH(QStringList, contacts);
        const QString result = ContactsOfGroups(groups);
        // Splitting an empty QString gives one empty element, so an empty result is mapped to an
        // empty list by hand.
        QStringList got = result.isEmpty() ? QStringList() : result.split(QLatin1Char(','));
        // The result has no guaranteed order, so it is sorted before the comparison.
        std::sort(got.begin(), got.end());
        QCOMPARE(got, contacts);
        QVERIFY(!result.endsWith(QLatin1Char(',')));
    }

    void contactsOfGroupsStatementText()
    {
        // Both the stored list and each id are wrapped in commas, so ",1," never matches inside
        // ",12,". The blank after the comma in "1, 12" is dropped.
        QCOMPARE(ContactsOfGroupsSql(QStringLiteral("1, 12")),
            QStringLiteral("select distinct ctc_id from contact where ctc_obsolete = 0 "
                           " AND (  concat(',' , ctc_groups_id , ',') like '%,1,%' "
                           " OR   concat(',' , ctc_groups_id , ',') like '%,12,%'  )"));
        // An empty id list gives no statement at all.
        QCOMPARE(ContactsOfGroupsSql(QString()), QString());
    }

    void sqlIntegerGivesZeroForNoRowAndMinusOneForAnyError_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("value");
        // Eight contacts were seeded.
        QTest::newRow("value") << "select count(*) from contact" << 8;
        QTest::newRow("no row") << "select ctc_id from contact where ctc_id = 404" << 0;
        // A NULL value gives 0, the same as no row.
        QTest::newRow("NULL") << "select ctc_groups_id from contact where ctc_id = 6" << 0;
        QTest::newRow("failing statement") << "select x from no_such_table" << -1;
        // A non-numeric value counts as an error and gives -1, not 0.
        QTest::newRow("not a number") << "select ctc_nom from contact where ctc_id = 1" << -1;
        QTest::newRow("syntax error") << "selec 1" << -1;
    }
    void sqlIntegerGivesZeroForNoRowAndMinusOneForAnyError()
    {
        QFETCH(QString, sql);
        QFETCH(int, value);
        QCOMPARE(SqlInteger(sql), value);
    }

    void sqlStringConcatAndExec()
    {
        QCOMPARE(SqlString(QStringLiteral("select ctc_nom from contact where ctc_id = 2")),
            QStringLiteral("in 1 and 3"));
        QCOMPARE(
            SqlString(QStringLiteral("select ctc_nom from contact where ctc_id = 404")), QString());
        // SqlString lets the exception out, unlike SqlInteger, which turns every error into -1.
        QVERIFY_THROWS_EXCEPTION(std::exception,
            SqlString(QStringLiteral("select xxx_id from xxx_serial "
                                     "where id = 1 and nope = 2")));
        // SqlConcat joins the rows with commas in the order the query returns them.
        QCOMPARE(SqlConcat(QStringLiteral("select ctc_id from contact where ctc_id < 4 "
                                          "order by ctc_id desc")),
            QStringLiteral("3,2,1"));
        QCOMPARE(
            SqlConcat(QStringLiteral("select ctc_id from contact where ctc_id > 99")), QString());
        QVERIFY_THROWS_EXCEPTION(std::exception, SqlConcat(QStringLiteral("select from")));

        // SqlQuote makes the apostrophe part of the stored text; the read-back below shows "l'été"
        // unchanged.
        ExecSql(QStringLiteral("update contact set ctc_nom = ") + SqlQuote(QStringLiteral("l'été"))
            + QStringLiteral(" where ctc_id = 6"));
        QCOMPARE(SqlString(QStringLiteral("select ctc_nom from contact where ctc_id = 6")),
            QStringLiteral("l'été"));
        QVERIFY_THROWS_EXCEPTION(
            std::exception, ExecSql(QStringLiteral("update no_such_table set a = 1")));
    }

    void isValidDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // Dates are dd/mm/yyyy. 2000 is a leap year and 1900 is not, by the century rule.
        QTest::newRow("plain") << "05/03/2024" << true;
        QTest::newRow("29 Feb leap") << "29/02/2024" << true;
        QTest::newRow("29 Feb 2000") << "29/02/2000" << true;
        QTest::newRow("29 Feb 1900") << "29/02/1900" << false;
        QTest::newRow("29 Feb 2023") << "29/02/2023" << false;
        QTest::newRow("31 Apr") << "31/04/2024" << false;
        QTest::newRow("31 Dec") << "31/12/9999" << true;
        QTest::newRow("day 0") << "00/01/2024" << false;
        QTest::newRow("month 13") << "01/13/2024" << false;
        // 1899 is the lowest year accepted, so 31/12/1898 fails while 01/01/1899 passes.
        QTest::newRow("year 1898") << "31/12/1898" << false;
        QTest::newRow("year 1899") << "01/01/1899" << true;
        QTest::newRow("empty mask") << "  /  /    " << false;
        // The day must be two digits, so a leading blank fails even though the date exists.
        QTest::newRow("leading blank") << " 5/03/2024" << false;
        QTest::newRow("half typed") << "05/03/20  " << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letters") << "ab/cd/efgh" << false;
    }
    void isValidDate()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(IsValidDate(text), valid);
    }

    void dateAndNumberConversions()
    {
        // DD/MM/YYYY becomes YYYY-MM-DD.
        QCOMPARE(DateToSql(QStringLiteral("05/03/2024")), QStringLiteral("2024-03-05"));
        // The file stamp has no zero padding: 5 March 2011 gives 5_3_2011.
        QCOMPARE(DateToFileStamp(QDate(2011, 3, 5)), QStringLiteral("5_3_2011"));
        QCOMPARE(DateToFileStamp(QDate(2024, 12, 31)), QStringLiteral("31_12_2024"));
        QCOMPARE(StrToIntZero(QStringLiteral("42")), 42);
        QCOMPARE(StrToIntZero(QStringLiteral("-7")), -7);
        // Trailing letters make the whole text fail, and the result is 0.
        QCOMPARE(StrToIntZero(QStringLiteral("12abc")), 0);
        QCOMPARE(StrToIntZero(QString()), 0);
        // A value beyond the int range also gives 0.
        QCOMPARE(StrToIntZero(QStringLiteral("99999999999")), 0);
    }

    void statusTextGoesThroughTheRegisteredHook()
    {
        QStringList shown;
        // No hook is registered yet, so "before" is only stored and never reaches the list.
        SetStatusText(QStringLiteral("before"));
        SetStatusTextHook([&shown](const QString &t) { shown.append(t); });
        SetStatusText(QStringLiteral(" 0 contact"));
        // An empty text is passed to the hook too.
        SetStatusText(QString());
        // An empty function removes the hook; "after" is still stored, as StatusText shows.
        SetStatusTextHook({});
        SetStatusText(QStringLiteral("after"));
        QCOMPARE(shown, (QStringList { " 0 contact", "" }));
        QCOMPARE(StatusText(), QStringLiteral("after"));
    }
};

QUORVEL_UI_TEST_MAIN(SqlUtilsTest)
#include "SqlUtilsTest.moc"
