/*
 * GUI tests of the contact list window against a fresh database. init fills it with six groups,
 * one of them deleted, and seven contacts, one of them deleted. The contacts' group lists include
 * ids that share digits (1 and 12), an empty list, NULL and -1. Each test builds the window
 * through makeWindow and drives it by control names and slots. Dialog answers are queued in
 * advance and dialog requests are recorded. The tests then check the ids in the grid, the status
 * text and the database rows. Messages are in French because ContactsDb applies the French texts.
 */
#include "client_contacts/TFListContact.h"

#include "ContactsTestSupport.h"
#include "UiTestMain.h"
#include "client_contacts/TFChoiGroup.h"
#include "client_ui/IAdvGrid.h"
#include "client_ui/ICLComboBox.h"
#include "client_ui/IComboBox.h"
#include "client_ui/IDateEdit.h"
#include "client_ui/IRadioGroup.h"
#include "client_ui/StatusText.h"
#include "workbook/WorkbookReader.h"

#include "client_common/ClientGlobals.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace quorvel;

using quorvel::TFChoiGroup;
using quorvel::TFListContact;

class TFListContactTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ContactsDb> m_db;

    std::unique_ptr<TFListContact> makeWindow()
    {
        // The window holds no rows until pgCommandesChange runs; the tests call it again later to
        // refresh the list.
        std::unique_ptr<TFListContact> w(IForm::create<TFListContact>());
        w->pgCommandesChange();
        return w;
    }

    template <typename T> static T *child(QObject *w, const char *name)
    {
        // Controls are looked up by object name; if one is missing, qFatal stops the run instead
        // of returning a null pointer.
        T *c = w->findChild<T *>(QLatin1String(name));
        if (!c)
            qFatal("no control %s", name);
        return c;
    }

    static QStringList ids(const TFListContact &w)
    {
        // Column 0 holds the contact id; empty cells are removed, so a list with no match compares
        // equal to an empty list.
        QStringList list = gridColumn(w.grid(), 0);
        list.removeAll(QString());
        return list;
    }

private slots:
    void init()
    {
        Dialogs::reset();
        m_db = std::make_unique<ContactsDb>();
        // Group 9 is deleted and must not be offered. Groups 1 and 12 share a digit, to test that
        // membership matches whole ids.
        m_db->exec("insert into `groups` (grp_id, grp_nom, grp_obsolete) values "
                   "(1, 'Un', 0), (12, 'Douze', 0), (3, 'Clients', 0), (5, 'VIP', 0), "
                   "(7, 'Amis', 0), (9, 'Anciens', 1)");
        // Contact 7 is deleted, so the default list shows ids 1 to 6. Contacts 4, 5 and 6 have an
        // empty list, NULL and '-1', and all three count as in no group. Contact 4 belongs to
        // operator 2.
        m_db->exec("insert into contact (ctc_id, ctc_civilite, ctc_nom, ctc_prenom, ctc_tel, "
                   "ctc_obsolete, ctc_groups_id, ctc_operateur_id) values "
                   "(1, 0, 'Dupont', 'Jean', '22111222', 0, '12', 1), "
                   "(2, 1, 'Dupuis', 'Anne', '22333444', 0, '1,12', 1), "
                   "(3, 2, 'Ledup', 'Zoé', '98000111', 0, '1', 1), "
                   "(4, NULL, 'O''Brien', 'Sean', '612345678', 0, '', 2), "
                   "(5, 0, 'Martin', 'Paul', '55000000', 0, NULL, 1), "
                   "(6, 0, 'Aucun', 'Groupe', '55000001', 0, '-1', 1), "
                   "(7, 0, 'Vieux', 'Contact', '55000002', 1, '3,5', 1)");
        // The sequence is set to the highest id, so the next contact saved gets id 8.
        m_db->exec("update xxx_serial set xxx_id = 7 where xxx_table = 'CONTACT'");
    }
    void cleanup() { m_db.reset(); }

    // Text filters match the start of the value; quotes in the typed text are plain text.
    void filters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // The status text is "2 contacts" for a plural count, but " 1  contact" and " 0  contact"
        // for one or none.
        QTest::addColumn<QString>("status");
        QTest::newRow("Nom dup") << "src_nom"
                                 << "dup" << QStringList { "1", "2" } << "2 contacts";
        // "O'B" finds O'Brien, so the quote in the typed text is matched as a character.
        QTest::newRow("Nom with a quote") << "src_nom"
                                          << "O'B" << QStringList { "4" } << " 1  contact";
        QTest::newRow("Prénom") << "src_prenom"
                                << "Zo" << QStringList { "3" } << " 1  contact";
        QTest::newRow("Téléphone") << "src_Tel"
                                   << "2233" << QStringList { "2" } << " 1  contact";
        QTest::newRow("Id") << "src_num"
                            << "6" << QStringList { "6" } << " 1  contact";
        QTest::newRow("nothing") << "src_nom"
                                 << "zzz" << QStringList {} << " 0  contact";
    }
    void filters()
    {
        QFETCH(QString, filter);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QFETCH(QString, status);
        auto w = makeWindow();
        // Before filtering, all six live contacts are listed.
        QCOMPARE(ids(*w), (QStringList { "1", "2", "3", "4", "5", "6" }));
        QCOMPARE(StatusText(), QStringLiteral("6 contacts"));
        auto *edit = child<QLineEdit>(w.get(), filter.toLatin1().constData());
        edit->setText(text);
        // Pressing Return in the edit applies the filter.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(ids(*w), expected);
        QCOMPARE(StatusText(), status);
    }

    // Group 1 does not match a contact of group 12 only; "Aucun" matches contacts in no group.
    void groupFilterIsExactAndAppliesOnce_data()
    {
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<QStringList>("expected");
        // Group 1 gives contacts 2 and 3 but not contact 1, whose list is '12'; the ids are
        // compared whole, not as substrings.
        QTest::newRow("group 1") << QStringList { "1" } << QStringList { "2", "3" };
        QTest::newRow("group 12") << QStringList { "12" } << QStringList { "1", "2" };
        QTest::newRow("groups 1 or 12")
            << QStringList { "1", "12" } << QStringList { "1", "2", "3" };
        // -1 selects contacts 4, 5 and 6, whose lists are empty, NULL and '-1'.
        QTest::newRow("Aucun") << QStringList { "-1" } << QStringList { "4", "5", "6" };
    }
    void groupFilterIsExactAndAppliesOnce()
    {
        QFETCH(QStringList, checked);
        QFETCH(QStringList, expected);
        auto w = makeWindow();
        auto *groups = child<ICLComboBox>(w.get(), "src_groupes");
        // The "Aucun" entry comes last, with id -1, and the deleted group 9 is not offered.
        QCOMPARE(groups->IdItems().last(), QStringLiteral("-1"));
        QCOMPARE(groups->itemText(groups->count() - 1), QStringLiteral("Aucun"));
        QVERIFY(!groups->IdItems().contains(QStringLiteral("9"))); // deleted group
        for (const QString &id : checked)
            groups->CheckId(id);
        w->pgCommandesChange();
        QCOMPARE(ids(*w), expected);
        // The filter was for that refresh only.
        QCOMPARE(groups->CheckedIds(), QString());
        // A second refresh with nothing checked lists all six contacts again.
        w->pgCommandesChange();
        QCOMPARE(ids(*w).size(), 6);
    }

    void checkingAucunUnchecksEveryGroup()
    {
        auto w = makeWindow();
        auto *groups = child<ICLComboBox>(w.get(), "src_groupes");
        groups->CheckId(QStringLiteral("1"));
        groups->CheckId(QStringLiteral("-1"));
        // The click handler resolves the checks: when "Aucun" is checked, every group check is
        // cleared.
        w->src_groupesClickCheckBox();
        QCOMPARE(groups->CheckedIds(), QStringLiteral("-1"));
        // While "Aucun" stays checked, checking a group does not hold.
        groups->CheckId(QStringLiteral("12"));
        w->src_groupesClickCheckBox();
        QCOMPARE(groups->CheckedIds(), QStringLiteral("-1"));
    }

    void saveChecksKeepEditMode_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("prenom");
        QTest::addColumn<QString>("tel");
        QTest::addColumn<QString>("message");
        // In each row the save is refused; the "phone 0" row shows that '0' is rejected like an
        // empty number.
        QTest::newRow("no name, phone filled")
            << ""
            << ""
            << "22111333"
            << "Veuillez renseigner le nom ou le prénom du contact!";
        QTest::newRow("phone 0") << "Nom"
                                 << ""
                                 << "0"
                                 << "Numéro de téléphone incorrect!";
        QTest::newRow("phone empty") << ""
                                     << "Prénom"
                                     << ""
                                     << "Numéro de téléphone incorrect!";
    }
    void saveChecksKeepEditMode()
    {
        QFETCH(QString, nom);
        QFETCH(QString, prenom);
        QFETCH(QString, tel);
        QFETCH(QString, message);
        auto w = makeWindow();
        // Starts a new contact, which puts the window in edit mode.
        w->NouveauContact();
        child<QLineEdit>(w.get(), "Nom")->setText(nom);
        child<QLineEdit>(w.get(), "Prenom")->setText(prenom);
        child<QLineEdit>(w.get(), "Num_tel")->setText(tel);
        // btn7 saves the contact.
        child<QToolButton>(w.get(), "btn7")->click();
        // Each refusal shows exactly one message with only an OK button, leaves the window in edit
        // mode and adds no row, so the count stays at the seven contacts from init.
        QCOMPARE(Dialogs::requests().size(), 1);
        QCOMPARE(Dialogs::lastRequest().text, message);
        QCOMPARE(Dialogs::lastRequest().buttons, QMessageBox::Ok);
        QVERIFY(w->editMode());
        QCOMPARE(m_db->column("select count(*) from contact"), QStringList { "7" });
    }

    void aNewContactGetsTheDefaultCountryAndItsGroupsInListOrder()
    {
        m_db->exec("update indicatif set ind_def = 1 where ind_id = 2"); // France, lower ids win
        auto w = makeWindow();
        // The stored country is 1 even though id 2 was just marked as default too, since the lower
        // id wins.
        QCOMPARE(w->storedCountry(), 1);
        w->NouveauContact();
        QVERIFY(w->editMode());
        QCOMPARE(child<IRadioGroup>(w.get(), "civilite1")->ItemIndex(), 3); // "?"
        QCOMPARE(child<IComboBox>(w.get(), "indicatif")->SelectedId(), QStringLiteral("1"));
        QVERIFY(child<IDateEdit>(w.get(), "edtdatenaissance")->isEmpty());
        child<QLineEdit>(w.get(), "Nom")->setText(QStringLiteral("Nouveau"));
        child<QLineEdit>(w.get(), "Num_tel")->setText(QStringLiteral("20123456"));
        child<IDateEdit>(w.get(), "edtdatenaissance")->setDateText(QStringLiteral("05/03/1980"));
        auto *groups = child<ICLComboBox>(w.get(), "grp_list");
        groups->CheckId(QStringLiteral("1"));
        groups->CheckId(QStringLiteral("12"));
        child<QToolButton>(w.get(), "btn7")->click();
        QVERIFY(Dialogs::requests().isEmpty());
        QVERIFY(!w->editMode());
        // Group names ascending: Douze (12) before Un (1).
        QCOMPARE(m_db->column("select concat_ws('|', ctc_id, ctc_civilite, ctc_nom, ctc_tel, "
                              "ctc_groups_id, ctc_operateur_id, ctc_obsolete, "
                              "date_format(ctc_date_naissance, '%d/%m/%Y')) from contact "
                              "where ctc_nom = 'Nouveau'"),
            QStringList { "8|3|Nouveau|20123456|12,1|1|0|05/03/1980" });
        // In the saved row, 8 is the id from the sequence, 3 is the civility from radio index 3,
        // and the operator is 1 with obsolete 0. The list then shows seven live contacts.
        QCOMPARE(ids(*w).size(), 7);
    }

    void theCountryLimitsTheNumberWhileTyping()
    {
        auto w = makeWindow();
        w->NouveauContact();
        auto *country = child<IComboBox>(w.get(), "indicatif");
        auto *tel = child<QLineEdit>(w.get(), "Num_tel");
        tel->clear();
        country->SelectId(QStringLiteral("1")); // +216, 8 digits
        w->indicatifChange();
        // Of the ten digits typed, only the first eight are kept.
        QTest::keyClicks(tel, QStringLiteral("1234567890"));
        QCOMPARE(tel->text(), QStringLiteral("12345678"));
        // The letter is refused.
        QTest::keyClicks(tel, QStringLiteral("x")); // digits only
        QCOMPARE(tel->text(), QStringLiteral("12345678"));
        country->SelectId(QStringLiteral("12")); // +49, 11 digits
        w->indicatifChange();
        // The eight digits already typed plus 90123 stop at eleven digits, so only "901" is added.
        QTest::keyClicks(tel, QStringLiteral("90123"));
        QCOMPARE(tel->text(), QStringLiteral("12345678901"));
        // The stored country follows the country selected.
        QCOMPARE(w->storedCountry(), 12);
        // A shorter number is accepted.
        tel->setText(QStringLiteral("123"));
        country->SelectId(QStringLiteral("1"));
        w->indicatifChange();
        // Switching back to the 8-digit country leaves a 3-digit number as it is.
        QCOMPARE(tel->text(), QStringLiteral("123"));

        // A stored number longer than its country's count is shown and kept whole.
        w->BtnannulerClick();
        w->grid()->SetRow(gridRowOf(w->grid(), "4")); // 612345678 with France's 9 digits
        // Contact 4 is moved to operator 1 before it is opened for editing.
        m_db->exec("update contact set ctc_operateur_id = 1 where ctc_id = 4");
        w->gcontactsClick();
        w->ModifierContact();
        w->indicatifChange();
        QCOMPARE(tel->text(), QStringLiteral("612345678"));
    }

    void deleteMarksEverySelectedContactObsolete()
    {
        auto w = makeWindow();
        // Row 1 becomes current and rows 1 to 3 (ids 1, 2 and 3) are selected.
        w->grid()->SetRow(1);
        w->grid()->SelectRows(1, 3);
        // One Yes is queued for the single confirmation question.
        Dialogs::queueAnswer(QMessageBox::Yes);
        w->SupprimerContact();
        QCOMPARE(Dialogs::requests().size(), 1);
        // Contact 7 was already deleted; contacts 1, 2 and 3 join it.
        QCOMPARE(m_db->column("select ctc_id from contact where ctc_obsolete = 1 order by ctc_id"),
            (QStringList { "1", "2", "3", "7" }));
        QCOMPARE(ids(*w), (QStringList { "4", "5", "6" }));
        // cbtous also lists deleted contacts, so all seven appear after the refresh.
        child<QCheckBox>(w.get(), "cbtous")->setChecked(true);
        w->pgCommandesChange();
        QCOMPARE(ids(*w).size(), 7);
        IAdvGrid *g = w->grid();
        // Reads the text colour of column 3 for a contact; the model row is the grid row minus 1,
        // because grid row 0 is not a model row.
        const auto colour = [g](const char *id) {
            return g->gridModel()
                ->data(g->gridModel()->index(gridRowOf(g, id) - 1, 3), Qt::ForegroundRole)
                .value<QColor>();
        };
        // Deleted contacts are drawn in red; live ones are not.
        QCOMPARE(colour("2"), QColor(Qt::red));
        QVERIFY(colour("4") != QColor(Qt::red));
    }

    void addingGroupsNormalisesTheList()
    {
        // Contact 1 is already in groups 3 and 5, and contact 2 has only the no-group marker -1.
        m_db->exec("update contact set ctc_groups_id = '3,5' where ctc_id = 1");
        m_db->exec("update contact set ctc_groups_id = '-1' where ctc_id = 2");
        auto w = makeWindow();
        w->grid()->SetRow(1);
        w->grid()->SelectRows(1, 2);
        // Adds groups 7, 3 and 42 to the two selected contacts. The checks below show that an id
        // already present is not repeated, that -1 is dropped, that 42 (not an existing group) is
        // not stored, and that contact 3, which is not selected, keeps '1'.
        w->addSelectionToGroups(QStringLiteral("7,3,42"));
        QStringList first
            = m_db->column("select ctc_groups_id from contact where ctc_id = 1").first().split(',');
        // The list is sorted first, because only the set of ids is checked, not their order.
        first.sort();
        QCOMPARE(first, (QStringList { "3", "5", "7" }));
        QStringList second
            = m_db->column("select ctc_groups_id from contact where ctc_id = 2").first().split(',');
        second.sort();
        QCOMPARE(second, (QStringList { "3", "7" }));
        QCOMPARE(m_db->column("select ctc_groups_id from contact where ctc_id = 3"),
            QStringList { "1" });
    }

    // The dialog: nothing checked is refused and it stays open; then the question decides.
    void chooseGroupsDialog()
    {
        auto w = makeWindow();
        w->grid()->SetRow(gridRowOf(w->grid(), "5"));
        bool sawEmptyWarning = false;
        // The dialog is modal, so it is driven from a timer that fires inside the dialog's event
        // loop; the click handler below returns only after the dialog has closed.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<TFChoiGroup *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->prompt(),
                QStringLiteral(
                    "Vous allez ajouter les contacts séléctionnés au groupes suivants:"));
            // This dialog does not offer "Aucun".
            QVERIFY(!dialog->grpList()->IdItems().contains(QStringLiteral("-1")));
            auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("OkBtn"));
            // Pressing OK with nothing checked should warn and keep the dialog open. This is
            // recorded rather than checked here, because a QVERIFY failing inside the lambda
            // returns only from the lambda.
            ok->click();
            sawEmptyWarning = dialog->isVisible()
                && Dialogs::lastRequest().text
                    == QStringLiteral("Sélectionnez au moins un groupe !");
            dialog->grpList()->CheckId(QStringLiteral("5"));
            dialog->grpList()->CheckId(QStringLiteral("3"));
            // The Yes answers the confirmation question that the second OK asks.
            Dialogs::queueAnswer(QMessageBox::Yes);
            ok->click();
        });
        w->Ajouterungroupeexistant1Click();
        QVERIFY(sawEmptyWarning);
        // The confirmation lists Clients before VIP, one name per line, even though group 5 was
        // checked first.
        QCOMPARE(Dialogs::lastRequest().text,
            QStringLiteral("Vous allez ajouter les contacts séléctionnés au groupes suivants:\r\n"
                           "Clients\r\nVIP\r\n\r\nEtes-vous sûr ?"));
        QStringList groups
            = m_db->column("select ctc_groups_id from contact where ctc_id = 5").first().split(',');
        groups.sort();
        QCOMPARE(groups, (QStringList { "3", "5" }));
    }

    void rowHintNamesTheGroups()
    {
        m_db->exec("update contact set ctc_groups_id = '3,5' where ctc_id = 1");
        auto w = makeWindow();
        // The hint lists each group name followed by " / "; contact 5, whose list is NULL, gets an
        // empty hint.
        QCOMPARE(w->gcontactsGridHint(gridRowOf(w->grid(), "1")),
            QStringLiteral("Groupes : Clients / VIP / "));
        QCOMPARE(w->gcontactsGridHint(gridRowOf(w->grid(), "5")), QString());
    }

    void selectAllEmptiesTheDetail()
    {
        auto w = makeWindow();
        w->grid()->SetRow(1);
        // Clicking row 1 loads Dupont, with id 1 and group 12, into the detail fields.
        w->gcontactsClick();
        QCOMPARE(child<QLineEdit>(w.get(), "Nom")->text(), QStringLiteral("Dupont"));
        QCOMPARE(child<QLineEdit>(w.get(), "numcon")->text(), QStringLiteral("1"));
        QCOMPARE(child<ICLComboBox>(w.get(), "grp_list")->CheckedIds(), QStringLiteral("12"));
        // Selecting all six rows clears the detail fields and disables the tlb2 toolbar.
        w->Selectionnertout1Click();
        QCOMPARE(w->grid()->SelectedRowCount(), 6);
        QCOMPARE(child<QLineEdit>(w.get(), "Nom")->text(), QString());
        QVERIFY(!w->tlb2()->isEnabled());
    }

    // The export writes what the list shows: the file read back holds the header and every
    // live contact, without the hidden obsolete column.
    void exportHoldsTheShownRows()
    {
        // The export format and filter are set in the globals before the window is created.
        ClientGlobals::instance().exportExtension = QStringLiteral(".xlsx");
        ClientGlobals::instance().exportFilter = QStringLiteral("Fichiers Excel (*.xlsx)");
        auto w = makeWindow();
        const QString path = QDir(QStringLiteral(QUORVEL_TEST_TMP)).filePath("contacts.xlsx");
        QFile::remove(path);
        // The queued file name answers the save dialog; the first request recorded is the proposed
        // file name, which starts with "Contacts_".
        Dialogs::queueFileName(path);
        child<QToolButton>(w.get(), "btn5")->click();
        QVERIFY(Dialogs::requests().value(0).text.startsWith("Contacts_"));
        QCOMPARE(Dialogs::lastRequest().text, "Fichier " + path + " crée !");

        const QList<QStringList> rows = WorkbookReader::read(path).rows();
        // One header row plus one row for each record shown.
        QCOMPARE(rows.size(), w->recordCount() + 1);
        // Hidden columns are left out of the file.
        QCOMPARE(rows[0].size(), w->grid()->ColCount() - w->grid()->hiddenColumns().size());
        QCOMPARE(rows[0].value(3), w->grid()->gridModel()->headers().value(3));
        QStringList names;
        for (int r = 1; r < rows.size(); ++r)
            names << rows[r].value(3);
        names.sort();
        QCOMPARE(names, QStringList({ "Aucun", "Dupont", "Dupuis", "Ledup", "Martin", "O'Brien" }));
        // The grid row of contact 4 matches its row in the file, since both put the header first;
        // the phone number is stored as the text "612345678".
        QCOMPARE(rows[gridRowOf(w->grid(), "4")].value(1), QString("612345678"));
    }
};

QUORVEL_UI_TEST_MAIN(TFListContactTest)
#include "TFListContactTest.moc"
