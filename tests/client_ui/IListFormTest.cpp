/*
 * Exercises IListForm through TestList, a list window over the groups table with one name filter,
 * a hidden description column and a detail edit. Each test starts from four fresh group records.
 * Refills come from pgCommandesChange, the refresh button or Enter in the filter, and run
 * mEncoursClick. mEncoursClick fills the grid with the filtered statement, restores the remembered
 * row and writes the group count to the status text. The tests cover the shared child names,
 * filtering and counting, edit-mode enabling, detail display on click, confirmed deletion and
 * export of shown columns, read back through zipEntry.
 */
#include "client_ui/IListForm.h"

#include "TestDatabase.h"
#include "UiTestMain.h"
#include "client_common/ClientGlobals.h"
#include "client_common/LanguageTable.h"
#include "client_ui/IAdvGrid.h"
#include "client_ui/SqlUtils.h"
#include "client_ui/StatusText.h"

#include "client_data/IDatabase.h"

#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <zip.h>

#include <memory>

using namespace quorvel;

using quorvel::IListForm;

namespace {

// A list window over the groups, as small as a window can be: one filter, a hidden column.
class TestList : public IListForm
{
public:
    TestList()
        : IListForm(nullptr, true)
    {
        // The filter edit comes with a label named src_nom_label, which layoutHasTheSharedNames
        // looks up.
        m_nom = addFilterEdit(QStringLiteral("src_nom"));
        grid()->setObjectName(QStringLiteral("ggroups"));
        grid()->setColumnHeaders({ "Id", "Désignation", "Description" });
        // Description, column 2, is hidden, so the export must leave out the secret- values it
        // holds.
        grid()->setColsHide(QStringLiteral("2"));
        m_detailEdit = new QLineEdit(detailPanel());
        m_detailEdit->setProperty("tag", 1);
        detailLayout()->addWidget(m_detailEdit);
        m_valider = addDetailCommand(QStringLiteral("btn7"), QString(), [] {});
    }

    void mEncoursClick() override
    {
        // filterClause builds the AND condition from the typed text; an empty text matches every
        // record, as the all case below shows.
        fillGrid(
            QStringLiteral("SELECT GRP_ID, GRP_NOM, GRP_DESCRIPTION from groups WHERE GRP_ID > 0")
            + filterClause(QStringLiteral(" AND GRP_NOM like "), m_nom->text())
            + QStringLiteral(" order by grp_id"));
        // Puts back the remembered current row after refilling, or row 1 when it lies past the
        // last row.
        restoreCurrentRow();
        // Singular and plural group words from the French language table applied in initTestCase.
        showCount(LanguageTable::GroupSingular, LanguageTable::GroupPlural);
        ++refreshes;
    }

    // Receives the id of the clicked row and records it, so tests can see which row was detailed.
    void DetailLigne(const QString &id) override
    {
        shown = id;
        m_detailEdit->setText(QStringLiteral("group ") + id);
    }

    QLineEdit *m_nom;
    QLineEdit *m_detailEdit;
    QToolButton *m_valider;
    QString shown;
    int refreshes = 0;
};

// Reads one named entry of a zip archive into memory, returning empty bytes when the archive
// cannot be opened or the entry is missing.
QByteArray zipEntry(const QString &path, const char *entry)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    QByteArray data;
    zip_stat_t st;
    if (zip_stat(archive, entry, 0, &st) == 0) {
        if (zip_file_t *file = zip_fopen(archive, entry, 0)) {
            // The buffer is sized from the entry's stat, then shrunk to what zip_fread returned,
            // and a negative read result becomes 0.
            data.resize(qsizetype(st.size));
            data.resize(qsizetype(qMax<zip_int64_t>(0, zip_fread(file, data.data(), st.size))));
            zip_fclose(file);
        }
    }
    // Reached on every path once the archive opened, so it is always closed.
    zip_close(archive);
    return data;
}

} // namespace

class IListFormTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_tdb;
    std::unique_ptr<IDatabase> m_db;

    void exec(const std::string &sql) { m_tdb->connection().execute(sql); }

private slots:
    void initTestCase()
    {
        // French wording comes first because status texts and dialog messages are compared in
        // French.
        LanguageTable::apply(LanguageTable::French);
        m_tdb = std::make_unique<TestDatabase>();
        m_db = std::make_unique<IDatabase>(m_tdb->params());
    }
    void init()
    {
        Dialogs::reset();
        // Each test starts from the same four groups, since the delete test marks records
        // obsolete.
        exec("delete from `groups`");
        exec("insert into `groups` (grp_id, grp_nom, grp_description, grp_obsolete) values "
             "(1, 'Dupont', 'secret-one', 0), (2, 'Dupuis', 'secret-two', 0), "
             "(3, 'Ledup', 'secret-three', 0), (4, 'O''Brien', NULL, 0)");
    }
    void cleanupTestCase()
    {
        m_db.reset();
        m_tdb.reset();
    }

    void layoutHasTheSharedNames()
    {
        TestList w;
        for (const char *name : { "CmdPanel", "FilterPanel", "GridPnl", "DetailPanel" })
            QVERIFY2(w.findChild<QWidget *>(QLatin1String(name)), name);
        QCOMPARE(w.findChild<QToolBar *>("tlb1"), w.tlb1());
        QCOMPARE(w.findChild<QToolBar *>("tlb2"), w.tlb2());
        QCOMPARE(w.refreshBtn()->objectName(), QStringLiteral("RefreshBtn"));
        QCOMPARE(w.refreshBtn()->toolTip(), QStringLiteral("Rafraîchir"));
        QCOMPARE(w.refreshBtn()->parentWidget(), w.tlb1());
        QVERIFY(w.findChild<QLabel *>("src_nom_label"));
    }

    // Start-of-value matching with the quote doubled; the count is the real number of records.
    void enterInAFilterRefreshesAndCounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("status");
        // Counts below 2 use the singular word with padding spaces, as these expected strings
        // show; zzz matches nothing and still reads 0 groupe.
        QTest::newRow("prefix") << "dup" << QStringList { "1", "2" } << "2 groupes";
        QTest::newRow("quote") << "O'B" << QStringList { "4" } << " 1  groupe";
        QTest::newRow("none") << "zzz" << QStringList {} << " 0  groupe";
        QTest::newRow("all") << "" << QStringList { "1", "2", "3", "4" } << "4 groupes";
    }
    void enterInAFilterRefreshesAndCounts()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, ids);
        QFETCH(QString, status);
        TestList w;
        w.m_nom->setText(typed);
        QTest::keyClick(w.m_nom, Qt::Key_Return);
        QCOMPARE(w.refreshes, 1);
        QStringList got;
        // Row 0 is the header and blank rows give an empty id, so no match gives an empty list.
        for (int r = 1; r < w.grid()->RowCount(); ++r) {
            if (!w.idOfRow(r).isEmpty())
                got << w.idOfRow(r);
        }
        QCOMPARE(got, ids);
        // recordCount counts records, not grid rows, so the blank row of an empty result is not
        // counted.
        QCOMPARE(w.recordCount(), int(ids.size()));
        QCOMPARE(StatusText(), status);
        QVERIFY(w.lastSql().contains(QStringLiteral("GRP_ID > 0")));
    }

    void aFailingRefreshFromTheButtonIsSwallowed()
    {
        TestList w;
        w.refreshBtn()->click();
        // Four records plus the header give 5 rows.
        QCOMPARE(w.grid()->RowCount(), 5);
        // Renaming the table makes the next refresh fail, and the button path must not show a
        // dialog.
        exec("rename table `groups` to groups_away");
        w.refreshBtn()->click(); // no error box
        exec("rename table groups_away to `groups`");
        QVERIFY(Dialogs::requests().isEmpty());
        w.refreshBtn()->click();
        QCOMPARE(w.grid()->RowCount(), 5);
    }

    void editModeSwapsWhatIsEnabled()
    {
        TestList w;
        w.pgCommandesChange();
        // false is the browse state, with the detail disabled and the grid, commands and filter
        // usable; true swaps all of them.
        w.EnableModif(false);
        QVERIFY(!w.detailPanel()->isEnabled());
        QVERIFY(w.grid()->isEnabled() && w.cmdPanel()->isEnabled() && w.m_nom->isEnabled());
        w.EnableModif(true);
        QVERIFY(w.editMode());
        QVERIFY(w.detailPanel()->isEnabled() && w.m_detailEdit->isEnabled());
        QVERIFY(!w.grid()->isEnabled() && !w.cmdPanel()->isEnabled() && !w.m_nom->isEnabled());
        // F5 in edit mode would throw away the typing: the disabled refresh button is not run.
        const int before = w.refreshes;
        QTest::keyClick(w.m_detailEdit, Qt::Key_F5);
        QCOMPARE(w.refreshes, before);
    }

    void clickShowsOneRowOrEmptiesTheDetailForSeveral()
    {
        TestList w;
        w.pgCommandesChange();
        // A click on a single row passes its id, 2, to DetailLigne and enables tlb2.
        w.grid()->SetRow(2);
        w.gridClick();
        QCOMPARE(w.shown, QStringLiteral("2"));
        QCOMPARE(w.currentRow(), 2);
        QVERIFY(w.tlb2()->isEnabled());
        // With several rows selected, the click clears the detail and disables tlb2 instead.
        w.grid()->SelectRows(1, 3);
        w.gridClick();
        QCOMPARE(w.m_detailEdit->text(), QString());
        QVERIFY(!w.tlb2()->isEnabled());
        // A refresh keeps the remembered row, or goes back to 1 past the last row.
        w.setCurrentRow(3);
        w.pgCommandesChange();
        QCOMPARE(w.grid()->Row(), 3);
        w.setCurrentRow(9);
        w.pgCommandesChange();
        QCOMPARE(w.grid()->Row(), 1);
    }

    void deleteRunsOneStatementPerSelectedRowAfterYes()
    {
        TestList w;
        w.pgCommandesChange();
        // Current row 1 plus rows 2 and 3 selected; the later Yes run marks 1 and 3, showing the
        // current row is deleted too.
        w.grid()->SetRow(1);
        w.grid()->SelectRows(2, 3);
        auto statement = [](const QString &id) {
            return QStringLiteral("update `groups` set grp_obsolete = 1 where grp_id = ") + id;
        };
        // A queued No makes deleteSelection return false and run no statement, so no group is
        // obsolete.
        Dialogs::queueAnswer(QMessageBox::No);
        QVERIFY(!w.deleteSelection(statement));
        QCOMPARE(
            SqlString("select count(*) from `groups` where grp_obsolete = 1"), QStringLiteral("0"));
        const Dialogs::Request asked = Dialogs::lastRequest();
        QCOMPARE(asked.text, QStringLiteral("Confirmer la suppression de la sélection ?"));
        QCOMPARE(asked.caption, QStringLiteral("Attention"));
        QCOMPARE(asked.icon, QMessageBox::Warning);
        QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);

        w.grid()->SetRow(1);
        w.grid()->SelectRows(2, 3);
        Dialogs::queueAnswer(QMessageBox::Yes);
        // One failing statement (row 2) does not stop the others.
        QVERIFY(w.deleteSelection([&](const QString &id) {
            return id == QLatin1String("2") ? QStringLiteral("update no_such_table set x = 1")
                                            : statement(id);
        }));
        // Row 2's failing statement is passed over; rows 1 and 3 are updated and deleteSelection
        // still returns true.
        QCOMPARE(SqlConcat("select grp_id from `groups` where grp_obsolete = 1 order by grp_id"),
            QStringLiteral("1,3"));
    }

    void exportWritesTheShownColumns()
    {
        // Extension and filter for the export's save dialog come from these globals.
        ClientGlobals::instance().exportExtension = QStringLiteral(".xlsx");
        ClientGlobals::instance().exportFilter = QStringLiteral("Fichiers Excel (*.xlsx)");
        TestList w;
        w.pgCommandesChange();
        const QString path = QDir(QStringLiteral(QUORVEL_TEST_TMP)).filePath("listform.xlsx");
        // Removed first so the later existence check cannot see a file from an earlier run.
        QFile::remove(path);
        Dialogs::queueFileName(path);
        w.exportGrid(QStringLiteral("Groupes_"));
        const QList<Dialogs::Request> &asked = Dialogs::requests();
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[0].kind, Dialogs::Request::SaveFile);
        const QDate today = QDate::currentDate();
        // The suggested name is the prefix plus day, month and year, without zero padding, then
        // the extension.
        QCOMPARE(asked[0].text,
            QStringLiteral("Groupes_%1_%2_%3.xlsx")
                .arg(today.day())
                .arg(today.month())
                .arg(today.year()));
        QCOMPARE(asked[0].filter, QStringLiteral("Fichiers Excel (*.xlsx)"));
        QCOMPARE(asked[1].text, QStringLiteral("Fichier ") + path + QStringLiteral(" crée !"));

        // Reads the first worksheet's XML straight out of the written archive.
        const QByteArray sheet = zipEntry(path, "xl/worksheets/sheet1.xml");
        QVERIFY(sheet.contains("Désignation"));
        // The quote may be stored escaped or literally, so either form passes.
        for (const char *name : { "Dupont", "Dupuis", "Ledup", "O&apos;Brien" })
            QVERIFY2(sheet.contains(name) || sheet.contains("O'Brien"), name);
        QVERIFY(!sheet.contains("secret-"));
        QVERIFY(!sheet.contains("Description"));

        // A cancelled dialog writes nothing and says nothing.
        Dialogs::reset();
        QFile::remove(path);
        // With no queued file name, the save dialog counts as cancelled: one request and no file.
        w.exportGrid(QStringLiteral("Groupes_"));
        QCOMPARE(Dialogs::requests().size(), 1);
        QVERIFY(!QFile::exists(path));
    }
};

QUORVEL_UI_TEST_MAIN(IListFormTest)
#include "IListFormTest.moc"
