/*
 * Tests the contact import window: moving fields between the columns list and the structure,
 * reading xlsx, xls and csv files into the grid, saving the rows as contacts, and resetting the
 * window. Each test gets a fresh database with three groups, a single default indicatif of eight
 * digits, one existing contact and the contact sequence at 1, plus an empty dialog record. Files
 * are written into a temporary folder through WorkbookFixtures. The helpers place the structure,
 * load a file through btn5 and count contacts; btn1 then runs the import, and its outcome is read
 * from the last dialog and from queries.
 */
#include "client_contacts/TFMListImportContact.h"

#include "ContactsTestSupport.h"
#include "UiTestMain.h"
#include "WorkbookFixtures.h"
#include "client_ui/IAdvGrid.h"
#include "client_ui/ICLComboBox.h"
#include "client_ui/IFileEdit.h"
#include "client_ui/IListBox.h"
#include "client_ui/StatusText.h"

#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

using namespace quorvel;

using quorvel::TFMListImportContact;
using namespace WorkbookFixtures;

class TFMListImportContactTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ContactsDb> m_db;
    QTemporaryDir m_dir;

    // Aborts the run on a missing control, naming it, instead of handing back null.
    template <typename T> static T *child(QObject *w, const char *name)
    {
        T *c = w->findChild<T *>(QLatin1String(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }

    std::unique_ptr<TFMListImportContact> makeWindow()
    {
        return std::unique_ptr<TFMListImportContact>(IForm::create<TFMListImportContact>());
    }

    // Places the fields (by field name) in the structure, in order, through the Ajouter button.
    static void place(TFMListImportContact &w, const QStringList &fields)
    {
        for (const QString &f : fields) {
            // Each field is found by its position among the column ids and selected before Ajouter
            // is clicked, so the structure ends up in the order given.
            const int i = w.columns()->IdItems().indexOf(f);
            QVERIFY2(i >= 0, qPrintable(f));
            w.columns()->setCurrentRow(i);
            child<QToolButton>(&w, "Ajouter")->click();
        }
    }

    static void load(TFMListImportContact &w, const QString &path)
    {
        // btn5 is enabled only while a file name is set, as buildingTheStructure shows, so the
        // name has to come first.
        w.sfile()->SetFileName(path);
        QToolButton *btn5 = child<QToolButton>(&w, "btn5");
        QVERIFY(btn5->isEnabled());
        btn5->click();
    }

    long long contacts()
    {
        // An empty result gives an empty value(0), which converts to 0.
        return m_db->column("select count(*) from contact").value(0).toLongLong();
    }

private slots:
    void init()
    {
        Dialogs::reset();
        m_db = std::make_unique<ContactsDb>();
        // Group 9 is obsolete; 3 and 5 are the groups the imports check.
        m_db->exec("insert into `groups` (grp_id, grp_nom, grp_obsolete) values "
                   "(3, 'Clients', 0), (5, 'VIP', 0), (9, 'Anciens', 1)");
        m_db->exec("update indicatif set ind_def = 0");
        // The derived table t lets the update read the indicatif table it changes, which MySQL
        // refuses for a plain subquery; the lowest id becomes the only default, with eight
        // national digits.
        m_db->exec("update indicatif set ind_def = 1, ind_nbre_chif_tel = 8 where ind_id = "
                   "(select id from (select min(ind_id) id from indicatif) t)");
        m_db->exec("insert into contact (ctc_id, ctc_nom) values (1, 'Existant')");
        // With the sequence at 1, new contacts get ids from 2, after the existing contact.
        m_db->exec("update xxx_serial set xxx_id = 1 where xxx_table = 'CONTACT'");
    }
    void cleanup() { m_db.reset(); }

    void phoneNumbersKeepTheNationalDigits_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("stored");
        // Per these rows, the digit count keeps the last national digits: 216 98 123 456 keeps
        // 98123456 from either international form, a shorter number stays whole, and a count of 0
        // or -1 stores nothing.
        QTest::newRow("+ form in groups") << "+216 98 123 456" << 8 << "98123456";
        QTest::newRow("00 form") << "0021698123456" << 8 << "98123456";
        QTest::newRow("no-break spaces")
            << QString::fromUtf8("98\u00A0123\u00A0456") << 8 << "98123456";
        QTest::newRow("shorter stays whole") << " 1234 " << 8 << "1234";
        QTest::newRow("no digit count") << "98123456" << 0 << "";
        QTest::newRow("no default country") << "98123456" << -1 << "";
    }
    void phoneNumbersKeepTheNationalDigits()
    {
        QFETCH(QString, cell);
        QFETCH(int, digits);
        QFETCH(QString, stored);
        QCOMPARE(TFMListImportContact::Numerovalide(cell, digits), stored);
    }

    // Ajouter and Supprimer move fields between the lists; the grid follows the structure;
    // an activation offers all ten fields again and keeps the structure.
    void buildingTheStructure()
    {
        auto w = makeWindow();
        QCOMPARE(w->columns()->IdItems(),
            QStringList({ "ctc_nom", "ctc_prenom", "ctc_date_naissance", "ctc_adr1", "ctc_adr2",
                "ctc_cp", "ctc_ville", "ctc_tel", "ctc_email", "ctc_fonction" }));
        QToolButton *supprimer = child<QToolButton>(w.get(), "Supprimer");
        QVERIFY(!supprimer->isEnabled());
        // Before any field is placed, the grid has a single column with an empty heading.
        QCOMPARE(w->gcontacts()->ColCount(), 1);
        QCOMPARE(w->gcontacts()->gridModel()->headers(), QStringList({ QString() }));

        place(*w, { "ctc_tel", "ctc_nom" });
        QCOMPARE(w->structure()->IdItems(), QStringList({ "ctc_tel", "ctc_nom" }));
        QCOMPARE(w->columns()->count(), 8);
        QVERIFY(supprimer->isEnabled());
        QCOMPARE(w->gcontacts()->gridModel()->headers(), QStringList({ "Téléphone", "Nom" }));
        QCOMPARE(w->columnFields(), QStringList({ "ctc_tel", "ctc_nom" }));
        QCOMPARE(w->gcontacts()->columnWidth(1), 100);

        w->structure()->setCurrentRow(0);
        supprimer->click();
        QCOMPARE(w->structure()->IdItems(), QStringList({ "ctc_nom" }));
        // A removed field goes back to the end of the columns list.
        QCOMPARE(w->columns()->IdItems().last(), QString("ctc_tel"));
        // Nothing selected: nothing moves.
        w->structure()->clearSelection();
        supprimer->click();
        QCOMPARE(w->structure()->count(), 1);

        w->activate();
        QCOMPARE(w->columns()->count(), 10);
        QCOMPARE(w->structure()->IdItems(), QStringList({ "ctc_nom" }));

        QToolButton *btn5 = child<QToolButton>(w.get(), "btn5");
        // btn5 follows the file name: enabled when a name is set, disabled when it is cleared.
        QVERIFY(!btn5->isEnabled());
        w->sfile()->SetFileName("/tmp/x.xlsx");
        QVERIFY(btn5->isEnabled());
        w->sfile()->SetFileName(QString());
        QVERIFY(!btn5->isEnabled());
    }

    // Every format, a heading line, phone numbers in both international forms, a birth date
    // that does not exist, a fourth column beyond the structure.
    void importEachFormat_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("xlsx") << "contacts.xlsx";
        QTest::newRow("xls") << "contacts.xls";
        QTest::newRow("csv") << "contacts.csv";
    }
    void importEachFormat()
    {
        QFETCH(QString, fileName);
        const QList<QStringList> rows = {
            { "Nom", "Téléphone", "Date de naissance", "Ville" },
            { "Dupont", "+216 98 123 456", "15/03/1980", "Tunis" },
            { "Ben Salah", "0021698123457", "", "Sfax" },
            { "Zoé", "98123458", "31/02/1980", "Gabès" },
        };
        const QString path = m_dir.filePath(fileName);
        if (fileName.endsWith(".xlsx")) {
            writeXlsx(path, rows);
        } else if (fileName.endsWith(".xls")) {
            writeXls(path, rows);
        } else {
            QByteArray csv;
            // CSV rows are joined with semicolons and CRLF line ends, in UTF-8.
            for (const QStringList &r : rows)
                csv += r.join(';').toUtf8() + "\r\n";
            writeFile(path, csv);
        }

        auto w = makeWindow();
        place(*w, { "ctc_nom", "ctc_tel", "ctc_date_naissance" });
        // Groups checked as 5,3 are expected to be stored as 3,5 below.
        w->srcGroupes()->CheckIds("5,3");
        load(*w, path);
        QCOMPARE(Dialogs::requests().size(), 0);
        // Cells takes the column first, and row 0 holds the headings. The five rows are the
        // headings plus all four lines of the file, and the four columns follow the file although
        // only three fields are placed. Cell (2,2) is therefore Dupont's date.
        QCOMPARE(w->gcontacts()->RowCount(), 5);
        QCOMPARE(w->gcontacts()->ColCount(), 4);
        QCOMPARE(w->gcontacts()->Cells(2, 2), QString("15/03/1980"));
        // The heading line is counted as a contact here.
        QCOMPARE(StatusText(), QString("4 contacts"));

        // The spy is attached after loading, so it sees only the import's progress.
        QSignalSpy progress(w->progression(), &QProgressBar::valueChanged);
        child<QToolButton>(w.get(), "btn1")->click();

        // The heading line is a contact too, but its "Date de naissance" is no date: it and the
        // 31/02/1980 row are left out and counted.
        QCOMPARE(Dialogs::lastRequest().text,
            QString("2 contacts créés avec succès!\n2 ligne(s) non importée(s)"));
        QCOMPARE(w->lastSaved(), 2);
        const QString defaultId
            = m_db->column("select ind_id from indicatif where ind_def = 1").value(0);
        // concat_ws leaves out NULL arguments, so Ben Salah's empty date adds no field, while the
        // town shows as '-' through ifnull; Ville is the fourth column, outside the structure, so
        // it is never stored.
        QCOMPARE(m_db->column("select concat_ws('|', ctc_nom, ctc_tel, "
                              "date_format(ctc_date_naissance, '%d/%m/%Y'), ifnull(ctc_ville, "
                              "'-'), ctc_groups_id, ctc_operateur_id, ctc_obsolete) from contact "
                              "where ctc_id > 1 order by ctc_id"),
            QStringList({ "Dupont|98123456|15/03/1980|-|3,5|" + defaultId + "|0",
                "Ben Salah|98123457|-|3,5|" + defaultId + "|0" }));
        // Ids came from the sequence, which has moved past them.
        QCOMPARE(m_db->column("select ctc_id from contact where ctc_id > 1 order by ctc_id"),
            QStringList({ "2", "3" }));
        // The sequence must have moved at least as far as the last id it handed out.
        QVERIFY(m_db->column("select xxx_id from xxx_serial where xxx_table = 'CONTACT'")
                    .value(0)
                    .toInt()
            >= 3);
        QVERIFY(!progress.isEmpty());
        // The last progress value is 4, the number of lines in the file.
        QCOMPARE(progress.last().at(0).toInt(), 4);

        // A finished import leaves the window as new; the group checks stay.
        QCOMPARE(w->structure()->count(), 0);
        QCOMPARE(w->columns()->count(), 10);
        QVERIFY(w->sfile()->FileName().isEmpty());
        // Back to the empty form: the heading row plus one blank row.
        QCOMPARE(w->gcontacts()->RowCount(), 2);
        QVERIFY(w->progression()->isHidden());
        QCOMPARE(w->srcGroupes()->CheckedIds(), QString("3,5"));
    }

    // With no date column every row, the heading line included, is a contact; columns beyond
    // the structure are not imported; "Aucun" gives "-1".
    void headingLineAndTheNoneGroup()
    {
        const QString path = m_dir.filePath("four.csv");
        // Comma separated, with four columns and only two fields placed.
        writeFile(path, "Nom,Téléphone,Ville,Email\nDupont,98123456,Tunis,d@x.tn\n");
        auto w = makeWindow();
        place(*w, { "ctc_nom", "ctc_tel" });
        w->srcGroupes()->CheckIds("3");
        // Checking -1 (Aucun) and handling the click must leave -1 as the only checked id,
        // dropping group 3.
        w->srcGroupes()->CheckId("-1");
        w->src_groupesClickCheckBox();
        QCOMPARE(w->srcGroupes()->CheckedIds(), QString("-1"));
        load(*w, path);
        child<QToolButton>(w.get(), "btn1")->click();
        QCOMPARE(Dialogs::lastRequest().text, QString("2 contacts créés avec succès!"));
        QCOMPARE(
            m_db->column("select concat_ws('|', ctc_nom, ctc_tel, ifnull(ctc_ville, '-'), "
                         "ifnull(ctc_email, '-'), ctc_groups_id) from contact where ctc_id > 1 "
                         "order by ctc_id"),
            QStringList({ "Nom|éléphone|-|-|-1", "Dupont|98123456|-|-|-1" }));
    }

    // A row the server refuses (a name longer than its column) fails only itself, also in the
    // middle of a block of more than one statement's rows; the progress bar moves per block.
    void aRefusedRowInALargeImport()
    {
        // Two full blocks and a half one; the refused row sits inside the second block.
        const int block = quorvel::TFMListImportContact::BlockSize;
        // Worked example with a block of 100: there are 250 rows, the refused row is number 170,
        // and progress should read 0, 100, 200, 250.
        const int rows = 2 * block + block / 2;
        const int refused = block + block * 7 / 10;
        QByteArray csv;
        for (int i = 0; i < rows; ++i) {
            const QByteArray name
                = i == refused ? QByteArray(300, 'x') : "Nom" + QByteArray::number(i);
            // Each line is name;number, with the numbers running from 20000000 upward.
            csv += name + ";" + QByteArray::number(20000000 + i) + "\n";
        }
        const QString path = m_dir.filePath("large.csv");
        writeFile(path, csv);
        auto w = makeWindow();
        place(*w, { "ctc_nom", "ctc_tel" });
        load(*w, path);
        QSignalSpy progress(w->progression(), &QProgressBar::valueChanged);
        child<QToolButton>(w.get(), "btn1")->click();
        QCOMPARE(Dialogs::lastRequest().text,
            QString("%1 contacts créés avec succès!\n1 ligne(s) non importée(s)").arg(rows - 1));
        // rows - 1 new contacts plus the one from init make rows.
        QCOMPARE(contacts(), (long long)rows);
        QCOMPARE(m_db->column("select count(*) from contact where ctc_nom = 'Nom"
                         + std::to_string(refused) + "'")
                     .value(0),
            QString("0"));
        // The distinct ids equal the row count, so no id was given out twice across blocks.
        QCOMPARE(m_db->column("select count(distinct ctc_id) from contact").value(0),
            QString::number(rows));
        QList<int> values;
        for (const auto &args : progress)
            values << args.at(0).toInt();
        QCOMPARE(values, QList<int>({ 0, block, 2 * block, rows }));
        // The bar's maximum is one more than the number of rows.
        QCOMPARE(w->progression()->maximum(), rows + 1);
    }

    // A workbook that cannot be read is refused through the error display; the grid holds
    // nothing of it and an import then saves nothing.
    void hostileWorkbooksImportNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("not a workbook") << QByteArray("just some text") << "a.xlsx";
        QTest::newRow("shared strings larger than the file") << QByteArray() << "sst.xlsx";
    }
    void hostileWorkbooksImportNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, fileName);
        const QString path = m_dir.filePath(fileName);
        // An empty bytes value selects the zip case: a shared-strings part whose uniqueCount
        // claims far more strings than it holds.
        if (bytes.isEmpty())
            writeZip(path,
                workbookParts("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>",
                    " uniqueCount=\"999999999\"><si><t>Dupont</t></si></sst>"));
        else
            writeFile(path, bytes);
        auto w = makeWindow();
        place(*w, { "ctc_nom" });
        load(*w, path);
        QCOMPARE(Dialogs::requests().size(), 1);
        QCOMPARE(Dialogs::lastRequest().icon, QMessageBox::Critical);
        // The message names the file with native separators.
        QVERIFY(Dialogs::lastRequest().text.contains(QDir::toNativeSeparators(path)));
        // Two rows: the heading row and one blank row.
        QCOMPARE(w->gcontacts()->RowCount(), 2);
        QCOMPARE(w->gcontacts()->Cells(0, 1), QString());
        child<QToolButton>(w.get(), "btn1")->click();
        // The grid's empty row is no contact.
        QCOMPARE(Dialogs::lastRequest().text, QString("0 contacts créés avec succès!"));
        // Only the contact seeded in init remains.
        QCOMPARE(contacts(), 1LL);
    }

    // A sheet without any filled cell shows no row and counts none.
    void anEmptySheetCountsNoContact()
    {
        const QString path = m_dir.filePath("empty.csv");
        writeFile(path, "");
        auto w = makeWindow();
        // Loaded with an empty structure.
        load(*w, path);
        QCOMPARE(Dialogs::requests().size(), 0);
        QCOMPARE(StatusText(), QString("0 contacts"));
    }

    // Anuuler empties the structure, the file name and the grid.
    void cancelResets()
    {
        const QString path = m_dir.filePath("c.csv");
        writeFile(path, "Dupont;98123456\n");
        auto w = makeWindow();
        place(*w, { "ctc_nom", "ctc_tel" });
        load(*w, path);
        QCOMPARE(w->gcontacts()->Cells(0, 1), QString("Dupont"));
        // btn2 cancels.
        child<QToolButton>(w.get(), "btn2")->click();
        QCOMPARE(w->structure()->count(), 0);
        QCOMPARE(w->columns()->count(), 10);
        QVERIFY(w->sfile()->FileName().isEmpty());
        QVERIFY(!child<QToolButton>(w.get(), "btn5")->isEnabled());
        QCOMPARE(w->gcontacts()->Cells(0, 1), QString());
        // Cancelling saves nothing.
        QCOMPARE(contacts(), 1LL);
    }
};

QUORVEL_UI_TEST_MAIN(TFMListImportContactTest)
#include "TFMListImportContactTest.moc"
