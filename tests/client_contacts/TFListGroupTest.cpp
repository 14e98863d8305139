/*
 * GUI tests of the group list window over three groups and five contacts set up in init. They
 * check that member counts and member lists match whole group ids, and that the counts take the
 * same number of SELECT statements however many groups exist. They also cover filters, saving a
 * group with no name, and deletion. makeWindow returns a raw pointer already filled by one
 * refresh, and each test places it in a unique_ptr.
 */
#include "client_contacts/TFListGroup.h"

#include "ContactsTestSupport.h"
#include "UiTestMain.h"
#include "client_ui/IAdvGrid.h"
#include "client_ui/IDateEdit.h"
#include "client_ui/StatusText.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace quorvel;

using quorvel::TFListGroup;

class TFListGroupTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ContactsDb> m_db;

    TFListGroup *makeWindow()
    {
        auto *w = IForm::create<TFListGroup>();
        // The list is loaded by pgCommandesChange.
        w->pgCommandesChange();
        return w;
    }

private slots:
    void init()
    {
        Dialogs::reset();
        m_db = std::make_unique<ContactsDb>();
        // Group 12 sits beside group 1 to test that membership matches whole ids.
        m_db->exec("insert into `groups` (grp_id, grp_nom, grp_description, grp_obsolete) values "
                   "(1, 'Un', 'premier', 0), (2, 'Deux', 'second', 0), (12, 'Douze', 'x', 0)");
        // Anne is in group 12 only, Bob in 1 and 12, Chloé in 1, Denis (deleted) in 1, Eve in none.
        m_db->exec("insert into contact (ctc_id, ctc_nom, ctc_prenom, ctc_tel, ctc_obsolete, "
                   "ctc_groups_id) values (1, 'A', 'Anne', '11', 0, '12'), "
                   "(2, 'B', 'Bob', '22', 0, '1,12'), (3, 'C', 'Chloé', '33', 0, '1'), "
                   "(4, 'D', 'Denis', '44', 1, '1'), (5, 'E', 'Eve', '55', 0, NULL)");
        // The next group saved gets id 13 from the sequence.
        m_db->exec("update xxx_serial set xxx_id = 12 where xxx_table = 'GROUPS'");
    }
    void cleanup() { m_db.reset(); }

    // Group 1 never counts or lists a member of group 12 only.
    void membershipIsExact()
    {
        std::unique_ptr<TFListGroup> w(makeWindow());
        IAdvGrid *g = w->ggroups();
        // Column 3 holds the member counts: group 1 has Bob and Chloé (Denis is deleted), group 2
        // has nobody, and group 12 has Anne and Bob.
        QCOMPARE(g->Cells(3, gridRowOf(g, "1")), QStringLiteral("2"));
        QCOMPARE(g->Cells(3, gridRowOf(g, "2")), QStringLiteral("0"));
        QCOMPARE(g->Cells(3, gridRowOf(g, "12")), QStringLiteral("2"));

        g->SetRow(gridRowOf(g, "1"));
        w->ggroupsClick();
        // Column 2 of the member grid holds first names; column 0 holds the id and is hidden.
        QStringList members = gridColumn(w->listeContacts(), 2);
        members.sort();
        QCOMPARE(members, (QStringList { "Bob", "Chloé" }));
        QCOMPARE(w->findChild<QLabel *>("lblNbre_contacts")->text(), QStringLiteral("2 contacts"));
        QVERIFY(w->listeContacts()->isColumnHidden(0));
    }

    // The counts take one statement whatever the number of groups.
    void memberCountsTakeOneStatement()
    {
        std::unique_ptr<TFListGroup> w(makeWindow());
        // Counts the SELECTs run during a refresh with three groups, then again with thirty more;
        // equal counts show that the queries do not grow with the number of groups.
        long long before = m_db->selectsRun();
        w->pgCommandesChange();
        const long long fewGroups = m_db->selectsRun() - before;
        std::string values;
        // Adds groups 100 to 129, making 33 in all.
        for (int id = 100; id < 130; ++id)
            values += (values.empty() ? "(" : ",(") + std::to_string(id) + ", 'G', 0)";
        m_db->exec("insert into `groups` (grp_id, grp_nom, grp_obsolete) values " + values);
        before = m_db->selectsRun();
        w->pgCommandesChange();
        QCOMPARE(w->recordCount(), 33);
        QCOMPARE(m_db->selectsRun() - before, fewGroups);
        // If the count were zero, the comparison above would pass trivially.
        QVERIFY(fewGroups > 0);
    }

    void filtersStatusAndTheOnlyGroup()
    {
        std::unique_ptr<TFListGroup> w(makeWindow());
        // With three groups the status uses the plural form.
        QCOMPARE(StatusText(), QStringLiteral("3 groupes"));
        auto *nom = w->findChild<QLineEdit *>("src_nom");
        nom->setText(QStringLiteral("Do"));
        QTest::keyClick(nom, Qt::Key_Return);
        QCOMPARE(gridColumn(w->ggroups(), 1), QStringList { "Douze" });
        QCOMPARE(StatusText(), QStringLiteral(" 1  groupe"));
        // The name filter is cleared so that only the description filter applies next.
        nom->clear();
        auto *description = w->findChild<QLineEdit *>("src_description");
        description->setText(QStringLiteral("sec"));
        QTest::keyClick(description, Qt::Key_Return);
        QCOMPARE(gridColumn(w->ggroups(), 1), QStringList { "Deux" });
    }

    void aNewGroupWithAnEmptyNameIsSaved()
    {
        std::unique_ptr<TFListGroup> w(makeWindow());
        w->NouveauGroupe();
        QVERIFY(w->editMode());
        QCOMPARE(w->listeContacts()->RowCount(), 2); // nobody listed for a new group
        w->findChild<QPlainTextEdit *>("designation")->setPlainText(QStringLiteral("sans nom"));
        w->findChild<IDateEdit *>("edtdatenaissance")->setDateText(QStringLiteral("05/03/2024"));
        w->findChild<QToolButton *>("btnvalider")->click();
        // No message is shown, so a group with an empty name is accepted.
        QVERIFY(Dialogs::requests().isEmpty());
        QVERIFY(!w->editMode());
        // The id comes from the sequence table.
        QCOMPARE(m_db->column("select concat(grp_id, '|', coalesce(grp_nom, ''), '|', "
                              "date_format(grp_date_creation, '%d/%m/%Y'), '|', grp_obsolete) "
                              "from `groups` where grp_description = 'sans nom'"),
            QStringList { "13||05/03/2024|0" });
        // The new group is listed with an empty name cell.
        const int row = gridRowOf(w->ggroups(), "13");
        QVERIFY(row > 0);
        QCOMPARE(w->ggroups()->Cells(1, row), QString());
    }

    void deleteMarksObsoleteAndKeepsMembersLists()
    {
        std::unique_ptr<TFListGroup> w(makeWindow());
        IAdvGrid *g = w->ggroups();
        // Deleting group 12 sets grp_obsolete to 1, leaves '1,12' in Bob's list, and removes the
        // row from the default list.
        g->SetRow(gridRowOf(g, "12"));
        Dialogs::queueAnswer(QMessageBox::Yes);
        w->SupprimerGroupe();
        QCOMPARE(m_db->column("select grp_obsolete from `groups` where grp_id = 12"),
            QStringList { "1" });
        QCOMPARE(m_db->column("select ctc_groups_id from contact where ctc_id = 2"),
            QStringList { "1,12" });
        QCOMPARE(gridRowOf(g, "12"), -1);
        // With cbtous checked, the deleted group is listed again and its name is drawn in red.
        w->findChild<QCheckBox *>("cbtous")->setChecked(true);
        w->RafraichirGroupe();
        const int row = gridRowOf(g, "12");
        QVERIFY(row > 0);
        QCOMPARE(g->gridModel()
                     ->data(g->gridModel()->index(row - 1, 1), Qt::ForegroundRole)
                     .value<QColor>(),
            QColor(Qt::red));
        // Column 5 stays hidden.
        QVERIFY(g->isColumnHidden(5));
    }
};

QUORVEL_UI_TEST_MAIN(TFListGroupTest)
#include "TFListGroupTest.moc"
