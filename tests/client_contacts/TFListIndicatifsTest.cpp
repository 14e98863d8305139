/*
 * Tests the indicatif list window against a seeded contacts database: filtering through the search
 * fields, the status count, editing and saving a default code, the flag preview read from the
 * program folder, and deletion. A temporary program folder holding copies of the staged flag
 * images is set up once for the whole run. Before each test, init gives a fresh database and an
 * empty dialog record, and the test then builds its window through makeWindow. The window's state
 * is read through its named child controls and its grid, and the database is checked with direct
 * queries.
 */
#include "client_contacts/TFListIndicatifs.h"

#include "ContactsTestSupport.h"
#include "UiTestMain.h"
#include "client_common/ClientGlobals.h"
#include "client_ui/IAdvGrid.h"
#include "client_ui/IFileEdit.h"
#include "client_ui/StatusText.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

using namespace quorvel;

using quorvel::TFListIndicatifs;

class TFListIndicatifsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ContactsDb> m_db;
    // Serves as programFolder for every test function and is deleted when the test object is
    // destroyed.
    QTemporaryDir m_programFolder;

    // A window is handed out only after pgCommandesChange has run, so every test starts from the
    // state that call leaves.
    std::unique_ptr<TFListIndicatifs> makeWindow()
    {
        std::unique_ptr<TFListIndicatifs> w(IForm::create<TFListIndicatifs>());
        w->pgCommandesChange();
        return w;
    }

private slots:
    void initTestCase()
    {
        // A program folder with the drawn flags of the build.
        QDir(m_programFolder.path()).mkdir(QStringLiteral("Codes"));
        const QDir staged(QStringLiteral(QUORVEL_STAGE_DIR "/Codes"));
        for (const QString &name : staged.entryList({ QStringLiteral("*.png") }))
            QFile::copy(staged.filePath(name), m_programFolder.filePath("Codes/" + name));
        // Set once for the run and ending with a slash, so every window created later reads flags
        // from the copies made above.
        ClientGlobals::instance().programFolder = m_programFolder.path() + QLatin1Char('/');
    }
    void init()
    {
        // Each test starts with no recorded or queued dialogs and a freshly seeded database.
        Dialogs::reset();
        m_db = std::make_unique<ContactsDb>();
    }
    void cleanup() { m_db.reset(); }

    void theSeededCodesEachHaveADrawnFlag()
    {
        // Each ind_img in the seed must name a file in Codes that loads and is wider than tall;
        // the failing file name is printed.
        for (const QString &file : m_db->column("select ind_img from indicatif")) {
            QImage flag(m_programFolder.filePath("Codes/" + file));
            QVERIFY2(!flag.isNull(), qPrintable(file));
            QVERIFY(flag.width() > flag.height());
        }
    }

    // Zone matches the start of the value; country and code anywhere in it.
    void filters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("code contains 21")
            << "src_indicatif"
            << "21" << QStringList { "+216", "+213", "+212", "+218", "+221", "+1213" };
        QTest::newRow("zone starts with Eu") << "src_zone"
                                             << "Eu"
                                             << QStringList { "+33", "+32", "+41", "+352", "+49",
                                                    "+39", "+34", "+351", "+44", "+90" };
        QTest::newRow("zone ope is no start") << "src_zone"
                                              << "ope" << QStringList {};
        QTest::newRow("country contains ie")
            << "src_pays"
            << "ie" << QStringList { "+216", "+213", "+39", "+966", "+90" };
    }
    void filters()
    {
        QFETCH(QString, filter);
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        // Id 40 adds a code with 21 in its middle, zone Test and country Ailleurs, so the code
        // filter must match it anywhere while the zone and country rows must leave it out.
        m_db->exec("insert into indicatif (ind_id, ind_indicatif, ind_zone, ind_pays, ind_used, "
                   "ind_def, ind_nbre_chif_tel) values (40, '+1213', 'Test', 'Ailleurs', 0, 0, 7)");
        auto w = makeWindow();
        auto *edit = w->findChild<QLineEdit *>(filter);
        edit->setText(text);
        // Return applies the typed text to the grid.
        QTest::keyClick(edit, Qt::Key_Return);
        QStringList got = gridColumn(w->grid(), 3);
        // Empty cells are dropped and both lists sorted, so only the set of codes is compared, not
        // the grid's order.
        got.removeAll(QString());
        got.sort();
        codes.sort();
        QCOMPARE(got, codes);
    }

    void statusCountsCodes()
    {
        auto w = makeWindow();
        // The seed holds 22 codes; the filtered text is compared exactly, spaces included.
        QCOMPARE(StatusText(), QStringLiteral("22 indicatifs"));
        auto *pays = w->findChild<QLineEdit *>("src_pays");
        pays->setText(QStringLiteral("Tunis"));
        QTest::keyClick(pays, Qt::Key_Return);
        QCOMPARE(StatusText(), QStringLiteral(" 1  indicatifs"));
    }

    // Saving a default takes the mark from every other code; the codes stay otherwise.
    void savingADefaultLeavesOneDefault()
    {
        // Two defaults are seeded so that the save has to clear more than one mark.
        m_db->exec("update indicatif set ind_def = 1 where ind_id in (1, 5)");
        auto w = makeWindow();
        w->grid()->SetRow(gridRowOf(w->grid(), "3"));
        w->gindicatifClick();
        QCOMPARE(w->findChild<QLineEdit *>("Edit1")->text(), QStringLiteral("3"));
        QCOMPARE(w->findChild<QLineEdit *>("Edit2")->text(), QStringLiteral("+213"));
        // Modifierindicatif enters edit mode; btn6 then saves, and it must end edit mode without
        // asking anything.
        w->Modifierindicatif();
        QVERIFY(w->editMode());
        w->findChild<QCheckBox *>("chk1")->setChecked(true);
        w->findChild<QLineEdit *>("Edit5")->setText(QStringLiteral("9"));
        w->findChild<QToolButton *>("btn6")->click();
        QVERIFY(Dialogs::requests().isEmpty());
        QVERIFY(!w->editMode());
        QCOMPARE(
            m_db->column("select ind_id from indicatif where ind_def = 1"), QStringList { "3" });
        // Still 22 rows, so the save updated code 3 rather than adding a row.
        QCOMPARE(m_db->column("select count(*) from indicatif"), QStringList { "22" });

        // A new code not marked default leaves the default where it is.
        w->Nouveauindicatif();
        w->findChild<QLineEdit *>("Edit2")->setText(QStringLiteral("+999"));
        w->findChild<QToolButton *>("btn6")->click();
        // The new row takes id 23, one past the 22 seeded codes.
        QCOMPARE(m_db->column("select ind_id from indicatif where ind_indicatif = '+999'"),
            QStringList { "23" });
        QCOMPARE(
            m_db->column("select ind_id from indicatif where ind_def = 1"), QStringList { "3" });
    }

    void flagPreviewAndBareFileName()
    {
        auto w = makeWindow();
        QLabel *img = w->img1();
        w->grid()->SetRow(gridRowOf(w->grid(), "2"));
        w->gindicatifClick(); // fr.png
        QVERIFY(!img->isHidden());
        const QImage france = img->pixmap().toImage();
        QVERIFY(!france.isNull());
        QCOMPARE(france.pixelColor(5, 40), QColor(0, 35, 149)); // blue at the hoist

        // A folder chosen elsewhere: the picture comes from Codes/ all the same.
        w->Modifierindicatif();
        // Only the bare name tn.png counts: the picture is read from Codes, and the same bare name
        // is what gets stored.
        w->sfile()->SetFileName(QStringLiteral("C:\\images\\tn.png"));
        const QImage tunisia = img->pixmap().toImage();
        QCOMPARE(tunisia.pixelColor(5, 40), QColor(206, 17, 38));
        // A missing picture keeps the previous one; no name hides the preview.
        w->sfile()->SetFileName(QStringLiteral("/tmp/none-such.png"));
        QCOMPARE(img->pixmap().toImage().pixelColor(5, 40), QColor(206, 17, 38));
        w->sfile()->SetFileName(QStringLiteral("C:\\images\\tn.png"));
        // Saved after the valid name has been set again.
        w->findChild<QToolButton *>("btn6")->click();
        QCOMPARE(m_db->column("select ind_img from indicatif where ind_id = 2"),
            QStringList { "tn.png" });
        w->sfile()->SetFileName(QString());
        QVERIFY(img->isHidden());
    }

    void deleteRemovesTheRow()
    {
        m_db->exec("insert into contact (ctc_id, ctc_nom, ctc_operateur_id, ctc_obsolete) values "
                   "(1, 'X', 4, 0)");
        auto w = makeWindow();
        w->grid()->SetRow(gridRowOf(w->grid(), "4"));
        // The queued Yes answers the deletion's confirmation.
        Dialogs::queueAnswer(QMessageBox::Yes);
        w->Supprimerindicatif();
        QCOMPARE(
            m_db->column("select count(*) from indicatif where ind_id = 4"), QStringList { "0" });
        // The contact pointing at 4 keeps that value after the code is gone.
        QCOMPARE(m_db->column("select ctc_operateur_id from contact"), QStringList { "4" });
        // -1 means the row is no longer in the grid.
        QCOMPARE(gridRowOf(w->grid(), "4"), -1);
    }
};

QUORVEL_UI_TEST_MAIN(TFListIndicatifsTest)
#include "TFListIndicatifsTest.moc"
