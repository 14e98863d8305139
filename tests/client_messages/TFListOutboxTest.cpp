/*
 * Qt Test suite for the outbox list window. It runs against a ContactsDb that init seeds before
 * each test with two contacts, two campaigns and six outbox rows in different states, and that
 * cleanup drops afterwards. Each test builds a window through makeWindow, which lists the rows at
 * once. The test then drives the state combo, the filter edits, the refresh, detail, delete and
 * export buttons, and reads the grid back through the ids, rowOf and fontColor helpers. Dialogs is
 * reset per test, and an answer has to be queued before the action that asks for confirmation.
 */
#include "client_messages/TFListOutbox.h"

#include "ContactsTestSupport.h"
#include "UiTestMain.h"
#include "client_ui/IAdvGrid.h"
#include "client_ui/IComboBox.h"
#include "client_ui/IDateEdit.h"
#include "client_ui/StatusText.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace quorvel;

using quorvel::TFListOutbox;

class TFListOutboxTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ContactsDb> m_db;

    // Creates the form and calls pgCommandesChange, so the grid is filled before any test reads
    // it. The caller owns the returned window; every test wraps it in a unique_ptr.
    static TFListOutbox *makeWindow()
    {
        auto *w = IForm::create<TFListOutbox>();
        w->pgCommandesChange();
        return w;
    }
    static QStringList ids(const TFListOutbox &w)
    {
        // Sorting makes the comparison independent of the grid's row order.
        QStringList values = gridColumn(w.gmessages(), TFListOutbox::ColMessageId);
        values.removeAll(QString()); // the empty row of an empty list
        values.sort();
        return values;
    }
    static int rowOf(const TFListOutbox &w, const QString &id)
    {
        IAdvGrid *g = w.gmessages();
        // Row 0 is the header, so data rows start at 1. Returns -1 when no row carries the id.
        for (int r = 1; r < g->RowCount(); ++r) {
            if (g->Cells(TFListOutbox::ColMessageId, r) == id)
                return r;
        }
        return -1;
    }
    static QColor fontColor(const TFListOutbox &w, const QString &id)
    {
        IAdvGrid *g = w.gmessages();
        // Grid rows count the header and model indexes do not, so grid row r is model row r - 1.
        // Column 0 is enough because the foreground colour is compared per row.
        return g->gridModel()
            ->data(g->gridModel()->index(rowOf(w, id) - 1, 0), Qt::ForegroundRole)
            .value<QColor>();
    }

private slots:
    void init()
    {
        // Clears queued answers and the last recorded request, so a dialog from an earlier test
        // cannot satisfy this one's checks.
        Dialogs::reset();
        m_db = std::make_unique<ContactsDb>();
        // Contact 2's surname contains "dup" without starting with it, which lets the name filter
        // case tell a prefix match from a substring match.
        m_db->exec("insert into contact (ctc_id, ctc_nom, ctc_prenom, ctc_tel, ctc_obsolete) "
                   "values (1, 'Dupont', 'Anne', '20111111', 0), "
                   "(2, 'Ledup', 'Bob', '20222222', 0)");
        m_db->exec("insert into compaign (cmp_id, cmp_nom, cmp_etat) values "
                   "(1, 'Soldes', 1), (2, 'Rentrée', 1)");
        // 11: pending, 12 and 13: being tried, 14: suspended, 15: failed for good, 16: a typed
        // number (no contact), pending.
        m_db->exec("insert into outbox (msg_id, msg_text, msg_datetime, msg_etat, msg_ctc_id, "
                   "msg_cmp_id, msg_num_tel, msg_unicode) values "
                   "(11, 'Bonjour', '2024-03-04 09:00:00', 1, 1, 1, '21620111111', 0), "
                   "(12, 'Essai', '2024-03-05 10:00:00', 10, 2, 1, '21620222222', 0), "
                   "(13, 'Essai', '2024-03-05 00:00:00', 14, 1, 2, '21620111111', 2), "
                   "(14, 'Attente', '2024-03-01 08:00:00', 4, 1, 2, '21620111111', 0), "
                   "(15, 'Raté', '2024-03-01 08:00:00', 15, 2, 2, '21620222222', 0), "
                   "(16, 'Salut', '2024-03-06 08:00:00', 1, 0, 2, '+33611223344', 1)");
    }
    // Dropping the database after each test means every init starts from the same rows.
    void cleanup() { m_db.reset(); }

    // Suspended (4) and failed (15) rows are not the outbox's to show.
    void listsPendingAndOngoingWithTheirLabels()
    {
        // Rows 14 (state 4) and 15 (state 15) are absent, while states 1, 10 and 14 are listed.
        // Row 16 has contact id 0, so its name cell is just the separator between two empty parts.
        std::unique_ptr<TFListOutbox> w(makeWindow());
        QCOMPARE(ids(*w), (QStringList { "11", "12", "13", "16" }));
        IAdvGrid *g = w->gmessages();
        QCOMPARE(g->Cells(TFListOutbox::ColState, rowOf(*w, "11")), QStringLiteral("En attente"));
        QCOMPARE(g->Cells(TFListOutbox::ColState, rowOf(*w, "13")), QStringLiteral("En cours"));
        QCOMPARE(g->Cells(TFListOutbox::ColName, rowOf(*w, "11")), QStringLiteral("Anne Dupont"));
        QCOMPARE(g->Cells(TFListOutbox::ColName, rowOf(*w, "16")), QStringLiteral(" "));
        QCOMPARE(g->Cells(TFListOutbox::ColCampaign, rowOf(*w, "12")), QStringLiteral("Soldes"));
        QCOMPARE(StatusText(), QStringLiteral("4 messages"));
        // Columns 6 to 8 stay in the grid of 9 columns but are hidden; column 5 is the last
        // visible one.
        for (int c : { 6, 7, 8 })
            QVERIFY(g->isColumnHidden(c));
        QVERIFY(!g->isColumnHidden(5));
        QCOMPARE(g->ColCount(), 9);
    }

    void filters_data()
    {
        // Each case names the edit to fill (by object name), the text to put there, the state id
        // for the Etat_msg combo ("0" lists every state), the sorted ids expected and the status
        // text.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("status");
        // "Dup" keeps 11 and 13 (contact 1) but not 12, whose contact's surname only contains
        // "dup".
        QTest::newRow("name starts with dup") << "src_nom"
                                              << "Dup"
                                              << "0" << QStringList { "11", "13" } << "2 messages";
        // "Sol" matches campaign 1, which only rows 11 and 12 belong to.
        QTest::newRow("campaign") << "src_campagne"
                                  << "Sol"
                                  << "0" << QStringList { "11", "12" } << "2 messages";
        // For one or zero rows the status uses the singular form with padding spaces, unlike "2
        // messages".
        QTest::newRow("number") << "src_Tel"
                                << "+33"
                                << "0" << QStringList { "16" } << " 1  message";
        // A quote in the filter text must still yield an empty list and a status line, not a
        // failed query.
        QTest::newRow("quote in a filter") << "src_nom"
                                           << "d'a"
                                           << "0" << QStringList {} << " 0  message";
        // State 1 keeps 11 and 16 only.
        QTest::newRow("pending") << ""
                                 << ""
                                 << "1" << QStringList { "11", "16" } << "2 messages";
        // State id 10 keeps 12 (state 10) and 13 (state 14): the "being tried" choice covers a
        // range of states, not the single value 10.
        QTest::newRow("being tried is 10 to 14")
            << ""
            << ""
            << "10" << QStringList { "12", "13" } << "2 messages";
        // The end date is compared with the start of its day: 5 March at 10:00 is left out.
        QTest::newRow("from 05/03") << "date_debut"
                                    << "05/03/2024"
                                    << "0" << QStringList { "12", "13", "16" } << "3 messages";
        // Row 13, dated exactly at midnight on the end day, is still kept; row 12, later that same
        // day, is not.
        QTest::newRow("until 05/03") << "date_fin"
                                     << "05/03/2024"
                                     << "0" << QStringList { "11", "13" } << "2 messages";
    }
    void filters()
    {
        QFETCH(QString, edit);
        QFETCH(QString, text);
        QFETCH(QString, state);
        QFETCH(QStringList, expected);
        QFETCH(QString, status);
        std::unique_ptr<TFListOutbox> w(makeWindow());
        // The state is selected before the edit is filled, and both take effect only on the
        // refresh click below.
        w->findChild<IComboBox *>("Etat_msg")->SelectId(state);
        // Date edits are tried first because the date fields are not plain line edits; each field
        // is found by object name.
        if (auto *date = w->findChild<IDateEdit *>(edit)) {
            date->setDateText(text);
        } else if (auto *line = w->findChild<QLineEdit *>(edit)) {
            line->setText(text);
        }
        w->findChild<QToolButton *>("RefreshBtn")->click();
        QCOMPARE(ids(*w), expected);
        QCOMPARE(StatusText(), status);
    }

    // The combo holds three items; index 0 is the unfiltered choice, which the cases above select
    // with id "0".
    void stateItemsFollowTheLanguage()
    {
        std::unique_ptr<TFListOutbox> w(makeWindow());
        auto *combo = w->findChild<IComboBox *>("Etat_msg");
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemText(1), QStringLiteral("En attente"));
        combo->SelectId("10");
        // Switching the language does not relabel the combo until RempliCombo refills it. The
        // refill has to keep the chosen id "10", which is checked below.
        LanguageTable::apply(LanguageTable::English);
        w->RempliCombo();
        QCOMPARE(combo->itemText(1), QStringLiteral("Pending"));
        QCOMPARE(combo->itemText(2), QStringLiteral("Ongoing"));
        QCOMPARE(combo->SelectedId(), QStringLiteral("10"));
        // The rows are listed again so that their state labels are taken from the English table.
        w->pgCommandesChange();
        QCOMPARE(w->gmessages()->Cells(TFListOutbox::ColState, rowOf(*w, "12")),
            QStringLiteral("Ongoing"));
        // The colours follow the labels of the language the rows were listed in.
        QCOMPARE(fontColor(*w, "12"), QColor(0x32, 0xCD, 0x32));
    }

    void rowColours()
    {
        std::unique_ptr<TFListOutbox> w(makeWindow());
        // Pending rows (11 and 16) are blue. Both "being tried" rows, in state 10 (12) and state
        // 14 (13), are lime green.
        QCOMPARE(fontColor(*w, "11"), QColor(0, 0, 0xFF));
        QCOMPARE(fontColor(*w, "16"), QColor(0, 0, 0xFF));
        QCOMPARE(fontColor(*w, "12"), QColor(0x32, 0xCD, 0x32));
        QCOMPARE(fontColor(*w, "13"), QColor(0x32, 0xCD, 0x32));
    }

    void detailOfAContactsMessageAndOfATypedNumber()
    {
        std::unique_ptr<TFListOutbox> w(makeWindow());
        IAdvGrid *g = w->gmessages();
        // Selecting a row alone does not fill the detail; gmessagesClick does, and currentRow then
        // reports the row selected.
        g->SetRow(rowOf(*w, "13"));
        w->gmessagesClick();
        QCOMPARE(w->currentRow(), rowOf(*w, "13"));
        QCOMPARE(w->findChild<QPlainTextEdit *>("Message")->toPlainText(), QStringLiteral("Essai"));
        QCOMPARE(w->findChild<QLineEdit *>("dateprevue")->text(),
            QStringLiteral("05/03/2024")); // midnight shows as the date alone
        QCOMPARE(w->findChild<QLineEdit *>("etat")->text(), QStringLiteral("En cours"));
        // The contact's surname and first name go to separate read-only fields, while the grid
        // shows them joined.
        QCOMPARE(w->findChild<QLineEdit *>("Nom")->text(), QStringLiteral("Dupont"));
        QCOMPARE(w->findChild<QLineEdit *>("Prenom")->text(), QStringLiteral("Anne"));
        QCOMPARE(w->findChild<QLineEdit *>("campgane")->text(), QStringLiteral("Rentrée"));
        QCOMPARE(w->findChild<QLineEdit *>("Num_tel")->text(), QStringLiteral("21620111111"));
        QCOMPARE(w->findChild<QLineEdit *>("numcon")->text(), QStringLiteral("13"));
        QVERIFY(w->findChild<QLineEdit *>("Nom")->isReadOnly());

        g->SetRow(rowOf(*w, "16"));
        w->gmessagesClick();
        // Row 16 has no contact, so both name fields are empty while its typed number is still
        // shown.
        QCOMPARE(w->findChild<QLineEdit *>("Nom")->text(), QString());
        QCOMPARE(w->findChild<QLineEdit *>("Prenom")->text(), QString());
        QCOMPARE(w->findChild<QLineEdit *>("etat")->text(), QStringLiteral("En attente"));
        QCOMPARE(w->findChild<QLineEdit *>("Num_tel")->text(), QStringLiteral("+33611223344"));

        // A refresh empties the detail before it lists again, then shows the first row.
        w->findChild<QLineEdit *>("src_Tel")->setText("nothing");
        // The "nothing" filter matches no row, so after the refresh the detail stays empty: there
        // is no first row to show.
        w->findChild<QToolButton *>("RefreshBtn")->click();
        QCOMPARE(w->findChild<QLineEdit *>("Num_tel")->text(), QString());
        QCOMPARE(w->findChild<QPlainTextEdit *>("Message")->toPlainText(), QString());
        // No edit mode: a double click leaves the grid usable.
        w->gridDblClick();
        QVERIFY(w->gmessages()->isEnabled());
    }

    // With several rows selected, the delete takes the current row only; "No" deletes nothing.
    void deleteTakesTheCurrentRowOnly()
    {
        // SelectAllRows widens the selection while the current row stays on 12.
        std::unique_ptr<TFListOutbox> w(makeWindow());
        IAdvGrid *g = w->gmessages();
        g->SetRow(rowOf(*w, "12"));
        g->SelectAllRows();
        // The answer is queued before the click, because the confirmation asks synchronously.
        Dialogs::queueAnswer(QMessageBox::No);
        w->findChild<QToolButton *>("btnSupprimer1")->click();
        QCOMPARE(Dialogs::lastRequest().text,
            QStringLiteral("Confirmer la suppression de la sélection ?"));
        QCOMPARE(Dialogs::lastRequest().caption, QStringLiteral("Attention"));
        QCOMPARE(Dialogs::lastRequest().icon, QMessageBox::Warning);
        // After "No" all six seeded rows remain, including the two the window does not list.
        QCOMPARE(m_db->column("select count(*) from outbox"), QStringList { "6" });

        g->SetRow(rowOf(*w, "12"));
        g->SelectAllRows();
        Dialogs::queueAnswer(QMessageBox::Yes);
        // Calling SupprimerMessages directly goes through the same confirmation as the button.
        // Only row 12 leaves the table, and the grid is listed again.
        w->SupprimerMessages();
        QCOMPARE(m_db->column("select msg_id from outbox order by msg_id"),
            (QStringList { "11", "13", "14", "15", "16" }));
        QCOMPARE(ids(*w), (QStringList { "11", "13", "16" }));
        QCOMPARE(StatusText(), QStringLiteral("3 messages"));
    }

    void exportOffersTheMessagesName()
    {
        std::unique_ptr<TFListOutbox> w(makeWindow());
        // The export asks for a file name through a save dialog and records the suggested name as
        // the request text.
        w->findChild<QToolButton *>("btnreprendre")->click();
        QVERIFY(Dialogs::lastRequest().kind == Dialogs::Request::SaveFile);
        QVERIFY(Dialogs::lastRequest().text.startsWith(QStringLiteral("Messages_")));
        const QDate today = QDate::currentDate();
        // QString::arg of plain ints does not pad, so a day of 5 in month 3 of 2024 appears as
        // "5_3_2024".
        QVERIFY(Dialogs::lastRequest().text.contains(
            QStringLiteral("%1_%2_%3").arg(today.day()).arg(today.month()).arg(today.year())));
    }
};

QUORVEL_UI_TEST_MAIN(TFListOutboxTest)
#include "TFListOutboxTest.moc"
