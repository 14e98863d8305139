/*
 * Exercises the IAdvGrid table widget against a test database seeded with three contact records.
 * Each test builds a grid, gives it headers and optionally hidden columns or hooks, then loads it
 * through fill. Reads go through Cells(col, row), where row 0 holds the headers and data rows
 * start at 1. So three records give a RowCount of 4, and an empty result still leaves the header
 * plus one blank row. The tests cover column hiding across refills, float formatting, errors, row
 * selection, header sorting and the colour, tooltip and progress hooks.
 */
#include "client_ui/IAdvGrid.h"

#include "TestDatabase.h"
#include "UiTestMain.h"

#include "client_data/IDatabase.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace quorvel;

namespace {

// Nine headers matching the nine fields of ContactSql, so column 7 is the city and column 8 is the
// obsolete flag that several tests hide or read.
const QStringList ContactHeaders
    = { "Id", "Téléphone", "Civilité", "Nom", "Prénom", "Adresse", "CP", "Ville", "obsolete" };

// The CASE turns the civility code into text, so record 2 (code 1) reads as Mme; the WHERE CTC_ID
// > 0 lets tests append further conditions starting with " and".
const char *ContactSql
    = "SELECT A.CTC_ID, A.CTC_TEL, CASE A.CTC_CIVILITE WHEN 0 THEN 'Mr' WHEN 1 THEN 'Mme' "
      "WHEN 2 THEN 'Mlle' ELSE '' END, A.CTC_NOM, A.CTC_PRENOM, A.CTC_ADR1, A.CTC_CP, "
      "A.CTC_VILLE, A.CTC_OBSOLETE  from CONTACT AS A WHERE CTC_ID > 0";

} // namespace

class IAdvGridTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_tdb;
    // Built from the test database's parameters in initTestCase and reset in cleanupTestCase
    // before m_tdb.
    std::unique_ptr<IDatabase> m_db;

    void exec(const std::string &sql) { m_tdb->connection().execute(sql); }

    // Runs the grid's load sequence in the order every test relies on: statement, connection name,
    // Fill, then ReleaseQuery.
    void fill(IAdvGrid &grid, const QString &sql)
    {
        grid.setSqlString({ sql });
        grid.SetDatabase(QStringLiteral("dbquorvel"));
        grid.Fill();
        grid.ReleaseQuery();
    }

    // Counts columns not hidden, so a nine-column grid with three hidden gives 6.
    static int visibleColumns(const IAdvGrid &grid)
    {
        int n = 0;
        for (int c = 0; c < grid.ColCount(); ++c)
            n += grid.isColumnHidden(c) ? 0 : 1;
        return n;
    }

private slots:
    void initTestCase()
    {
        m_tdb = std::make_unique<TestDatabase>();
        m_db = std::make_unique<IDatabase>(m_tdb->params());
        // The three records cover a NULL city (record 2), a doubled quote that stores O'Brien, a
        // non-ASCII first name with an emoji, and an obsolete flag of 1 (record 3).
        exec("insert into contact (ctc_id, ctc_civilite, ctc_nom, ctc_prenom, ctc_tel, "
             "ctc_ville, ctc_obsolete) values "
             "(1, 0, 'Dupont', 'Jean', '22111222', 'Tunis', 0),"
             "(2, 1, 'Dupuis', 'Amélie', '22333444', NULL, 0),"
             "(3, 2, 'O''Brien', 'Zoë 😀', '98000111', 'Sfax', 1)");
    }
    void cleanupTestCase()
    {
        // The IDatabase is destroyed before the TestDatabase it was built from.
        m_db.reset();
        m_tdb.reset();
    }

    void fillsOneRowPerRecordUnderTheHeader()
    {
        IAdvGrid grid;
        grid.setColumnHeaders(ContactHeaders);
        fill(grid, QString::fromUtf8(ContactSql) + QStringLiteral(" order by ctc_id"));
        // Three records plus the header row give 4.
        QCOMPARE(grid.RowCount(), 4);
        QCOMPARE(grid.Cells(0, 0), QStringLiteral("Id"));
        QCOMPARE(grid.Cells(1, 0), QStringLiteral("Téléphone"));
        QCOMPARE(grid.Cells(0, 1), QStringLiteral("1"));
        QCOMPARE(grid.Cells(2, 2), QStringLiteral("Mme"));
        QCOMPARE(grid.Cells(3, 3), QStringLiteral("O'Brien"));
        QCOMPARE(grid.Cells(4, 3), QStringLiteral("Zoë 😀"));
        // Column 7 is the city, and record 2 stored NULL there, which reads back as an empty
        // string.
        QCOMPARE(grid.Cells(7, 2), QString()); // NULL
        QCOMPARE(grid.Cells(8, 3), QStringLiteral("1"));
        // The model has no header row of its own: model row 0 is grid row 1, so it holds record
        // 1's name.
        QCOMPARE(
            grid.model()->data(grid.model()->index(0, 3)).toString(), QStringLiteral("Dupont"));
        // Out of range reads are empty, not a crash.
        QCOMPARE(grid.Cells(9, 1), QString());
        QCOMPARE(grid.Cells(0, 99), QString());
    }

    void colsHideKeepsItsColumnsHiddenWhateverTheRecordCount_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("rows");
        QTest::newRow("three records") << "" << 4;
        // A single record gives the header plus one data row; no record also gives 2 because an
        // empty result keeps one blank row.
        QTest::newRow("one record") << " and ctc_id = 2" << 2;
        QTest::newRow("no record") << " and ctc_id = 404" << 2;
    }
    void colsHideKeepsItsColumnsHiddenWhateverTheRecordCount()
    {
        QFETCH(QString, where);
        QFETCH(int, rows);
        IAdvGrid grid;
        grid.setColumnHeaders(ContactHeaders);
        // Column indices separated by semicolons: postcode, city and the obsolete flag.
        grid.setColsHide(QStringLiteral("6;7;8"));
        fill(grid, QString::fromUtf8(ContactSql) + where);
        QCOMPARE(grid.RowCount(), rows);
        QCOMPARE(visibleColumns(grid), 6);
        QVERIFY(grid.isColumnHidden(6) && grid.isColumnHidden(7) && grid.isColumnHidden(8));
        // Hidden cells are still there to read.
        if (rows == 4)
            QCOMPARE(grid.Cells(7, 1), QStringLiteral("Tunis"));

        // A second fill starts from every column shown again and ends the same way.
        fill(grid, QString::fromUtf8(ContactSql));
        // The refill re-applies the ColsHide list, so the count comes back to 6 rather than 9.
        QCOMPARE(visibleColumns(grid), 6);
        // ClearGrid, unlike ClearRows, shows all nine columns again and drops back to the header
        // plus one blank row.
        grid.ClearGrid();
        QCOMPARE(visibleColumns(grid), 9);
        QCOMPARE(grid.RowCount(), 2);
    }

    void anEmptyResultLeavesOneEmptyRow()
    {
        IAdvGrid grid;
        grid.setColumnHeaders(ContactHeaders);
        fill(grid, QString::fromUtf8(ContactSql));
        QCOMPARE(grid.RowCount(), 4);
        // A filter that matches nothing shrinks the grid from 4 rows to 2, with the header kept
        // and every cell of row 1 empty.
        fill(grid, QString::fromUtf8(ContactSql) + QStringLiteral(" and ctc_nom = 'nobody'"));
        QCOMPARE(grid.RowCount(), 2);
        QCOMPARE(grid.Cells(0, 0), QStringLiteral("Id"));
        for (int c = 0; c < grid.ColCount(); ++c)
            QCOMPARE(grid.Cells(c, 1), QString());
    }

    void clearRowsEmptiesTheCellsButKeepsTheHeader()
    {
        IAdvGrid grid;
        grid.setColumnHeaders(ContactHeaders);
        grid.setColsHide(QStringLiteral("8"));
        fill(grid, QString::fromUtf8(ContactSql));
        // An edit written straight into column 3 of row 2, to show that ClearRows wipes edited
        // cells too, not only fetched data.
        grid.SetCells(3, 2, QStringLiteral("changed"));
        QCOMPARE(grid.Cells(3, 2), QStringLiteral("changed"));
        grid.ClearRows();
        QCOMPARE(grid.RowCount(), 2);
        QCOMPARE(grid.Cells(3, 1), QString());
        QCOMPARE(grid.Cells(3, 0), QStringLiteral("Nom"));
        QVERIFY(grid.isColumnHidden(8)); // ClearRows leaves the hidden columns alone
    }

    void floatingPointFieldsShowThreeDecimals()
    {
        IAdvGrid grid;
        grid.setColumnHeaders({ "a", "b", "c", "d" });
        // Values typed as double are shown rounded to three decimals: 12.3456 becomes 12.346 and 7
        // becomes 7.000, while the numeric-looking string is left untouched.
        fill(grid,
            QStringLiteral("select cast(2.5 as double), 1.23456e1, cast(7 as double), "
                           "'1.5'"));
        QCOMPARE(grid.Cells(0, 1), QStringLiteral("2.500"));
        QCOMPARE(grid.Cells(1, 1), QStringLiteral("12.346"));
        QCOMPARE(grid.Cells(2, 1), QStringLiteral("7.000"));
        QCOMPARE(grid.Cells(3, 1), QStringLiteral("1.5")); // text stays text
    }

    void aStatementWithFewerFieldsLeavesTheRestEmpty()
    {
        IAdvGrid grid;
        grid.setColumnHeaders({ "a", "b", "c" });
        // Two one-field records in a three-column grid give the header plus two rows, and the
        // unfilled columns read as empty.
        fill(grid, QStringLiteral("select 1 union all select 2"));
        QCOMPARE(grid.RowCount(), 3);
        QCOMPARE(grid.Cells(0, 2), QStringLiteral("2"));
        QCOMPARE(grid.Cells(1, 2), QString());
    }

    void aFailingStatementReachesTheCallerAndLeavesAnEmptyGrid()
    {
        IAdvGrid grid;
        grid.setColumnHeaders(ContactHeaders);
        fill(grid, QString::fromUtf8(ContactSql));
        // A statement on a missing table, set after a good fill so the grid still holds data when
        // it fails.
        grid.setSqlString({ QStringLiteral("select * from no_such_table") });
        grid.SetDatabase(QStringLiteral("dbquorvel"));
        bool thrown = false;
        try {
            grid.Fill();
        } catch (const std::exception &) {
            thrown = true;
        }
        // ReleaseQuery still runs after the throw, in the same order as the fill helper.
        grid.ReleaseQuery();
        QVERIFY(thrown);
        // When the statement throws, Fill must leave updates switched on and drop the old rows,
        // ending with the header and one blank row.
        QVERIFY(grid.updatesEnabled());
        QCOMPARE(grid.RowCount(), 2);
    }

    void selectsWholeRowsAndKeepsOnlyTheCurrentOne()
    {
        IAdvGrid grid;
        grid.setColumnHeaders(ContactHeaders);
        fill(grid, QString::fromUtf8(ContactSql));
        QCOMPARE(grid.selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(grid.selectionMode(), QAbstractItemView::ExtendedSelection);
        // Records the row argument of each currentRowChanged, so the count and the last value show
        // every move.
        QSignalSpy moved(&grid, &IAdvGrid::currentRowChanged);
        grid.SetRow(2);
        QCOMPARE(grid.Row(), 2);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.at(0).at(0).toInt(), 2);
        // A Down key sent to the viewport moves the current row as well and emits the signal with
        // the new row.
        QTest::keyClick(grid.viewport(), Qt::Key_Down);
        QCOMPARE(grid.Row(), 3);
        QCOMPARE(moved.last().at(0).toInt(), 3);
        grid.SetRow(2);
        grid.SelectAllRows();
        // Row 0 is the header, so selecting all gives data rows 1 to 3.
        QCOMPARE(grid.SelectedRows(), (QList<int> { 1, 2, 3 }));
        grid.SelectOnlyCurrentRow();
        QCOMPARE(grid.SelectedRows(), QList<int> { 2 });
        QVERIFY(grid.IsRowSelected(2));
        QVERIFY(!grid.IsRowSelected(1));
        // SelectRows takes an inclusive range, so 1 to 3 is three rows; a later SetRow replaces
        // the selection with that row alone.
        grid.SelectRows(1, 3);
        QCOMPARE(grid.SelectedRowCount(), 3);
        grid.SetRow(3);
        QCOMPARE(grid.SelectedRows(), QList<int> { 3 });
    }

    void headerClickSortsUntilTheNextFill()
    {
        IAdvGrid grid;
        grid.setColumnHeaders({ "n", "t" });
        // Two rows share 9 so sort stability shows, and the NULL text cell sorts as an empty
        // string.
        const QString sql
            = QStringLiteral("select 10, 'b' union all select 9, 'A' union all select 100, NULL "
                             "union all select 9, 'c'");
        fill(grid, sql);
        // The edit is written into the model, so a sort must carry it along with its row.
        grid.SetCells(1, 1, QStringLiteral("changed")); // row "10"
        grid.SetRow(1);
        grid.sortByColumn(0, Qt::AscendingOrder);
        // Column 0 sorts numerically: 9, 9, 10, 100, whereas text order would put 100 before 9.
        QCOMPARE((QStringList {
                     grid.Cells(0, 1), grid.Cells(0, 2), grid.Cells(0, 3), grid.Cells(0, 4) }),
            (QStringList { "9", "9", "10", "100" }));
        QCOMPARE(grid.Cells(1, 1), QStringLiteral("A")); // stable: first 9 first
        QCOMPARE(grid.Cells(1, 3), QStringLiteral("changed")); // edits follow their row
        // Record 10 was row 1 and sits third after the ascending sort, so the current row moves to
        // 3.
        QCOMPARE(grid.Row(), 3); // so does the current row
        grid.sortByColumn(1, Qt::DescendingOrder);
        QCOMPARE((QStringList {
                     grid.Cells(1, 1), grid.Cells(1, 2), grid.Cells(1, 3), grid.Cells(1, 4) }),
            (QStringList { "changed", "c", "A", "" }));
        // A refill drops the sort: rows come back in statement order, with 10 first and 100 third.
        fill(grid, sql);
        QCOMPARE(grid.Cells(0, 1), QStringLiteral("10"));
        QCOMPARE(grid.Cells(0, 3), QStringLiteral("100"));
        // appendEmptyRow adds one row to the 5; ClearRows then also clears the sort indicator,
        // leaving section -1.
        grid.gridModel()->appendEmptyRow();
        QCOMPARE(grid.RowCount(), 6);
        grid.ClearRows();
        QCOMPARE(grid.RowCount(), 2);
        QCOMPARE(grid.horizontalHeader()->sortIndicatorSection(), -1);
    }

    void hooksGiveColoursHintsAndProgressBars()
    {
        IAdvGrid grid;
        grid.setColumnHeaders(ContactHeaders);
        grid.setColsHide(QStringLiteral("8"));
        // Colours a row red when its hidden obsolete column holds 1; an invalid QColor leaves the
        // foreground unset, so the model returns no value.
        grid.setCellColorHook([&grid](int, int row) {
            return grid.Cells(8, row) == QLatin1String("1") ? QColor(Qt::red) : QColor();
        });
        // The hook receives grid row numbers, so model row 1, which is grid row 2, gets the
        // tooltip row 2.
        grid.setRowHintHook([](int row) { return QStringLiteral("row %1").arg(row); });
        fill(grid, QString::fromUtf8(ContactSql) + QStringLiteral(" order by ctc_id"));
        QAbstractItemModel *m = grid.model();
        // Model row 2 is grid row 3, record 3, whose obsolete flag is 1.
        QCOMPARE(m->data(m->index(2, 3), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QVERIFY(!m->data(m->index(0, 3), Qt::ForegroundRole).isValid());
        QCOMPARE(m->data(m->index(1, 0), Qt::ToolTipRole).toString(), QStringLiteral("row 2"));
        // Stores 40 for column 5 of grid row 1, which is model row 0; other rows have no
        // ProgressRole value.
        grid.SetProgress(5, 1, 40, Qt::green, Qt::white);
        QCOMPARE(m->data(m->index(0, 5), IAdvGridModel::ProgressRole).toInt(), 40);
        QVERIFY(!m->data(m->index(1, 5), IAdvGridModel::ProgressRole).isValid());
        grid.resize(800, 300);
        grid.show();
        // The grid must be shown and exposed before grab can paint it.
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.grab(); // paints the bar through the delegate
        // A refill drops any stored progress value.
        fill(grid, QString::fromUtf8(ContactSql));
        QVERIFY(!m->data(m->index(0, 5), IAdvGridModel::ProgressRole).isValid());
    }
};

QUORVEL_UI_TEST_MAIN(IAdvGridTest)
#include "IAdvGridTest.moc"
