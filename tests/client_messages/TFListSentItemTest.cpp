/*
 * Qt Test suite for the sent-items window. That window lists history rows from the messages table
 * together with outbox rows that failed for good (state 15), and tags each grid row with its
 * source table in ColSource. An id can occur in both tables (31 here), so the helpers find and
 * compare rows by id and table together. init seeds one contact, one campaign, five history rows
 * and two outbox rows before each test. Tests build a window with makeWindow, pick a row with
 * show, and check state filtering, labels and colours, the detail fields, delivery reports, the
 * gateway, German texts and deletion from the right table.
 */
#include "client_messages/TFListSentItem.h"

#include "ContactsTestSupport.h"
#include "UiTestMain.h"
#include "client_ui/IAdvGrid.h"
#include "client_ui/IComboBox.h"
#include "client_ui/IRadioGroup.h"
#include "client_ui/StatusText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QToolButton>
#include <QTranslator>

using namespace quorvel;

using quorvel::TFListSentItem;

class TFListSentItemTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ContactsDb> m_db;

    static TFListSentItem *makeWindow()
    {
        // The caller owns the form. pgCommandesChange fills the grid before it is returned.
        auto *w = IForm::create<TFListSentItem>();
        w->pgCommandesChange();
        return w;
    }
    // "<id>:<table>" of every row, sorted.
    static QStringList rows(const TFListSentItem &w)
    {
        // Builds one "id:table" string per row, so a row can be told apart from a row of the other
        // table with the same id.
        QStringList values;
        IAdvGrid *g = w.gmessages();
        for (int r = 1; r < g->RowCount(); ++r) {
            // A row without an id is skipped: an empty result keeps one blank row in the grid.
            if (!g->Cells(TFListSentItem::ColMessageId, r).isEmpty())
                values << g->Cells(TFListSentItem::ColMessageId, r) + QLatin1Char(':')
                        + g->Cells(TFListSentItem::ColSource, r);
        }
        values.sort();
        return values;
    }
    // Matches on both id and source table, because "31" alone would find whichever table's row
    // comes first. Returns -1 when there is no such row.
    static int rowOf(const TFListSentItem &w, const QString &id, const QString &table)
    {
        IAdvGrid *g = w.gmessages();
        for (int r = 1; r < g->RowCount(); ++r) {
            if (g->Cells(TFListSentItem::ColMessageId, r) == id
                && g->Cells(TFListSentItem::ColSource, r) == table)
                return r;
        }
        return -1;
    }
    // Selects the row and calls gmessagesClick, which fills the detail fields. If the row is
    // missing, QVERIFY records the failure and returns from this helper only.
    static void show(TFListSentItem &w, const QString &id, const QString &table)
    {
        const int row = rowOf(w, id, table);
        QVERIFY(row > 0);
        w.gmessages()->SetRow(row);
        w.gmessagesClick();
    }
    static QString field(const TFListSentItem &w, const char *name)
    {
        // Reads a detail line edit by its object name.
        return w.findChild<QLineEdit *>(name)->text();
    }

private slots:
    void init()
    {
        // Dialogs is reset so queued answers and the last request do not carry over between tests.
        Dialogs::reset();
        m_db = std::make_unique<ContactsDb>();
        m_db->exec("insert into contact (ctc_id, ctc_nom, ctc_prenom, ctc_tel, ctc_obsolete) "
                   "values (1, 'Dupont', 'Anne', '20111111', 0)");
        // Row 22 uses contact id 0, and rows 23 and 24 have no send date. Row 31 of the history
        // shares its id with a failed outbox row.
        m_db->exec("insert into compaign (cmp_id, cmp_nom, cmp_etat) values (1, 'Soldes', 1)");
        // History: 21 and 22 sent, 23 abandoned, 24 a history row in state 15.
        m_db->exec("insert into messages (msg_id, msg_text, msg_datetime, msg_etat, msg_ctc_id, "
                   "msg_cmp_id, msg_num_tel, msg_date_envoi, msg_unicode) values "
                   "(21, 'Bonjour', '2024-03-04 09:00:00', 2, 1, 1, '21620111111', "
                   "'2024-03-04 09:00:05', 2), "
                   "(22, 'Bonjour', '2024-03-04 09:00:00', 2, 0, 1, '21698000000', "
                   "'2024-03-04 09:00:09', 0), "
                   "(23, 'Bonjour', '2024-03-04 09:00:00', 3, 1, 1, '21620111111', NULL, 0), "
                   "(24, 'Bonjour', '2024-03-04 09:00:00', 15, 1, 1, '21620111111', NULL, 0), "
                   "(31, 'Même id', '2024-03-02 09:00:00', 2, 1, 1, '21620111111', "
                   "'2024-03-02 09:01:00', 0)");
        // Outbox: 31 failed six times (the gateway leaves it there in 15), 32 still pending.
        m_db->exec("insert into outbox (msg_id, msg_text, msg_datetime, msg_etat, msg_ctc_id, "
                   "msg_cmp_id, msg_num_tel, msg_unicode) values "
                   "(31, 'Raté', '2024-03-05 10:00:00', 15, 1, 1, '21620111111', 1), "
                   "(32, 'Bientôt', '2024-03-05 10:00:00', 1, 1, 1, '21620111111', 0)");
    }
    void cleanup() { m_db.reset(); }

    // A message that failed for good is seen, unfiltered and under "Echec d'envoi".
    void failedMessagesAreListed_data()
    {
        // Each case gives the combo state id, the sorted "id:table" rows expected and the status
        // text.
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("status");
        // Pending outbox row 32 never appears, while both rows with id 31 do: one from each table.
        QTest::newRow("all") << "0"
                             << QStringList { "21:messages", "22:messages", "23:messages",
                                    "24:messages", "31:messages", "31:outbox" }
                             << "6 messages";
        QTest::newRow("Envoyé") << "2"
                                << QStringList { "21:messages", "22:messages", "31:messages" }
                                << "3 messages";
        // State 15 picks its rows from both tables: history row 24 and outbox row 31.
        QTest::newRow("Echec d'envoi")
            << "15" << QStringList { "24:messages", "31:outbox" } << "2 messages";
        QTest::newRow("Abandonné") << "3" << QStringList { "23:messages" } << " 1  message";
    }
    void failedMessagesAreListed()
    {
        QFETCH(QString, state);
        QFETCH(QStringList, expected);
        QFETCH(QString, status);
        std::unique_ptr<TFListSentItem> w(makeWindow());
        auto *combo = w->findChild<IComboBox *>("Etat_msg");
        // Four items: the unfiltered choice plus three states, with "Echec d'envoi" at index 2.
        QCOMPARE(combo->count(), 4);
        QCOMPARE(combo->itemText(2), QStringLiteral("Echec d'envoi"));
        combo->SelectId(state);
        w->findChild<QToolButton *>("RefreshBtn")->click();
        QCOMPARE(rows(*w), expected);
        QCOMPARE(StatusText(), status);
    }

    void filtersApplyToFailedRowsToo()
    {
        std::unique_ptr<TFListSentItem> w(makeWindow());
        auto *tel = w->findChild<QLineEdit *>("src_Tel");
        tel->setText("216981");
        // Pressing Return in the number field refreshes the list, like the refresh button.
        QTest::keyClick(tel, Qt::Key_Return);
        // "216981" is in no stored number, so nothing is listed, failed rows included.
        QCOMPARE(rows(*w), QStringList {});
        tel->setText("21698");
        QTest::keyClick(tel, Qt::Key_Return);
        // "21698" matches only row 22's number.
        QCOMPARE(rows(*w), QStringList { "22:messages" });
        tel->clear();
        w->findChild<QLineEdit *>("src_nom")->setText("Dup");
        w->findChild<QLineEdit *>("src_campagne")->setText("Sol");
        // With name "Dup" and campaign "Sol", every contact-1 row of both tables is listed. Row
        // 22, which has no contact, drops out.
        w->RafraichirMessages();
        QCOMPARE(rows(*w),
            (QStringList {
                "21:messages", "23:messages", "24:messages", "31:messages", "31:outbox" }));
    }

    void labelsAndColours()
    {
        std::unique_ptr<TFListSentItem> w(makeWindow());
        IAdvGrid *g = w->gmessages();
        // Each case names a row by id and table, with the state label and foreground colour
        // expected for it.
        const struct
        {
            const char *id;
            const char *table;
            const char *label;
            QColor colour;
        } cases[] = {
            { "21", "messages", "Envoyé", QColor(0, 0x80, 0) },
            { "23", "messages", "Abandonné", QColor(0xFF, 0, 0) },
            { "24", "messages", "Echec", QColor(0x80, 0, 0) },
            { "31", "outbox", "Echec", QColor(0x80, 0, 0) },
        };
        // The colour is read from column 3 of model row row - 1, because grid row 0 is the header.
        for (const auto &c : cases) {
            const int row = rowOf(*w, c.id, c.table);
            QVERIFY2(row > 0, c.id);
            QCOMPARE(g->Cells(TFListSentItem::ColState, row), QString::fromUtf8(c.label));
            QCOMPARE(g->gridModel()
                         ->data(g->gridModel()->index(row - 1, 3), Qt::ForegroundRole)
                         .value<QColor>(),
                c.colour);
        }
        // Columns 7 to 9 are hidden and column 6 is the last visible one.
        for (int c : { 7, 8, 9 })
            QVERIFY(g->isColumnHidden(c));
        QVERIFY(!g->isColumnHidden(6));
    }

    void detailComesFromTheRowsOwnTable()
    {
        std::unique_ptr<TFListSentItem> w(makeWindow());
        // The outbox row shows its own text and no effective date. Its unicode radio index 1
        // equals that row's msg_unicode of 1.
        show(*w, "31", "outbox");
        QCOMPARE(w->findChild<QPlainTextEdit *>("Message")->toPlainText(), QStringLiteral("Raté"));
        QCOMPARE(field(*w, "etat"), QStringLiteral("Echec"));
        QCOMPARE(field(*w, "dateeffective"), QString());
        QCOMPARE(w->findChild<IRadioGroup *>("unicode")->ItemIndex(), 1);

        // The history row with the same id shows its own text, state and send date, with seconds.
        show(*w, "31", "messages");
        QCOMPARE(
            w->findChild<QPlainTextEdit *>("Message")->toPlainText(), QStringLiteral("Même id"));
        QCOMPARE(field(*w, "etat"), QStringLiteral("Envoyé"));
        QCOMPARE(field(*w, "dateeffective"), QStringLiteral("02/03/2024 09:01:00"));
        QCOMPARE(field(*w, "Nom"), QStringLiteral("Dupont"));
        QCOMPARE(field(*w, "Prenom"), QStringLiteral("Anne"));
        QCOMPARE(field(*w, "campgane"), QStringLiteral("Soldes"));

        show(*w, "21", "messages");
        // The unicode radio index follows msg_unicode: 2 for row 21, 0 for row 22.
        QCOMPARE(w->findChild<IRadioGroup *>("unicode")->ItemIndex(), 2);
        show(*w, "22", "messages");
        // Row 22 has no contact, so the name field is empty.
        QCOMPARE(field(*w, "Nom"), QString());
        QCOMPARE(w->findChild<IRadioGroup *>("unicode")->ItemIndex(), 0);
    }

    void deliveryReport_data()
    {
        // Each case gives the delivery rows to insert and the text the rapport field should show
        // for message 21.
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("expected");
        // dlv_delivered 1 gives "Délivré" and 0 gives "Non délivré", each followed by the report
        // date.
        QTest::newRow("delivered") << "(21, 5, '21620111111', '2024-03-04 09:00:05', 0, 1, "
                                      "'2024-03-04 09:02:10')"
                                   << "Délivré 04/03/2024 09:02:10";
        QTest::newRow("not delivered") << "(21, 5, '21620111111', '2024-03-04 09:00:05', 70, 0, "
                                          "'2024-03-05 09:00:00')"
                                       << "Non délivré 05/03/2024 09:00:00";
        // A NULL delivered flag and a NULL report date leave the field empty.
        QTest::newRow("no final report yet")
            << "(21, 5, '21620111111', '2024-03-04 09:00:05', 48, NULL, NULL)"
            << "";
        // The message was sent twice; the later send, whose report says delivered, decides the
        // text.
        QTest::newRow("sent twice, the last report counts")
            << "(21, 5, '21620111111', '2024-03-04 09:00:05', 64, 0, '2024-03-04 09:01:00'), "
               "(21, 9, '21620111111', '2024-03-04 10:00:05', 0, 1, '2024-03-04 10:00:30')"
            << "Délivré 04/03/2024 10:00:30";
        // A report for message 22 must not show up in message 21's detail.
        QTest::newRow("another message's report")
            << "(22, 5, '21698000000', '2024-03-04 09:00:05', 0, 1, '2024-03-04 09:02:10')"
            << "";
    }
    void deliveryReport()
    {
        QFETCH(QString, rows);
        QFETCH(QString, expected);
        // The rows are inserted before the window is built, so they are in the database when the
        // row is shown.
        m_db->exec("insert into delivery (dlv_msg_id, dlv_reference, dlv_num_tel, dlv_date_envoi, "
                   "dlv_status, dlv_delivered, dlv_date_rapport) values "
            + rows.toStdString());
        std::unique_ptr<TFListSentItem> w(makeWindow());
        show(*w, "21", "messages");
        QCOMPARE(field(*w, "rapport"), expected);
        // The field also carries an accessible name, which is checked along with its text.
        QCOMPARE(w->findChild<QLineEdit *>("rapport")->accessibleName(),
            QStringLiteral("Accusé de réception"));
    }

    // The detail names the gateway that sent the message (a failed one: that tried it last),
    // from the row's own table when a history row and a failed row share an id.
    void gatewayOfTheMessage_data()
    {
        // Each case names the row to show by id and table, and the gateway expected in the
        // passerelle field.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("expected");
        QTest::newRow("sent") << "21"
                              << "messages"
                              << "gw-a";
        QTest::newRow("failed, in the outbox") << "31"
                                               << "outbox"
                                               << "gw-b";
        QTest::newRow("same id in the history") << "31"
                                                << "messages"
                                                << "gw-c";
        // Row 22 keeps its seeded empty gateway, so the field is empty.
        QTest::newRow("sent before gateways had names") << "22"
                                                        << "messages"
                                                        << "";
    }
    void gatewayOfTheMessage()
    {
        QFETCH(QString, id);
        QFETCH(QString, table);
        QFETCH(QString, expected);
        // The three updates give each table's copy of id 31 a different gateway, so reading from
        // the wrong table shows the wrong name.
        m_db->exec("update messages set msg_gateway = 'gw-a' where msg_id = 21");
        m_db->exec("update outbox set msg_gateway = 'gw-b' where msg_id = 31");
        m_db->exec("update messages set msg_gateway = 'gw-c' where msg_id = 31");
        std::unique_ptr<TFListSentItem> w(makeWindow());
        show(*w, id, table);
        QCOMPARE(field(*w, "passerelle"), expected);
        QCOMPARE(w->findChild<QLineEdit *>("passerelle")->accessibleName(),
            QStringLiteral("Passerelle"));
    }

    // The window's own texts come from the language files (German here); the state labels
    // from the language table.
    void germanTexts()
    {
        // A delivered report for row 21 lets the rapport field show the German delivered label.
        m_db->exec("insert into delivery (dlv_msg_id, dlv_reference, dlv_num_tel, dlv_date_envoi, "
                   "dlv_status, dlv_delivered, dlv_date_rapport) values "
                   "(21, 5, '21620111111', '2024-03-04 09:00:05', 0, 1, '2024-03-04 09:02:10')");
        QTranslator german;
        // The translation file is loaded from the staging directory, and the test fails if it
        // cannot be read.
        QVERIFY(german.load(QStringLiteral(QUORVEL_STAGE_DIR "/quorvel_de.qm")));
        QCoreApplication::installTranslator(&german);
        // The scope guard removes the translator on every exit, including an early return from a
        // failed check, so later tests are not run in German.
        const auto uninstall = qScopeGuard([&] { QCoreApplication::removeTranslator(&german); });
        LanguageTable::apply(LanguageTable::German);
        // The window is built after both the translator and the language table are applied, so its
        // texts and labels are in German from the start.
        std::unique_ptr<TFListSentItem> w(makeWindow());
        show(*w, "21", "messages");
        QCOMPARE(w->windowTitle(), QStringLiteral("Verlauf"));
        QCOMPARE(w->findChild<QLabel *>("Etat_msg_label")->text(), QStringLiteral("Status"));
        QCOMPARE(
            w->findChild<QLabel *>("rapport_label")->text(), QStringLiteral("Zustellbericht :"));
        QCOMPARE(w->findChild<QLabel *>("passerelle_label")->text(), QStringLiteral("Gateway :"));
        QCOMPARE(w->gmessages()->gridModel()->headerData(0, Qt::Horizontal).toString(),
            QStringLiteral("Name & Vorname"));
        QCOMPARE(w->findChild<IComboBox *>("Etat_msg")->itemText(1), QStringLiteral("Gesendet"));
        QCOMPARE(w->gmessages()->Cells(TFListSentItem::ColState, rowOf(*w, "21", "messages")),
            QStringLiteral("Gesendet"));
        // The first word of the rapport text is the delivered label; the date follows it.
        QCOMPARE(
            field(*w, "rapport").section(QLatin1Char(' '), 0, 0), QStringLiteral("Zugestellt"));
    }

    // Deleting a failed row removes it from the outbox, never the history row of the same id.
    void deleteRemovesTheRowFromItsOwnTable()
    {
        std::unique_ptr<TFListSentItem> w(makeWindow());
        IAdvGrid *g = w->gmessages();
        // The current row is the outbox copy of 31. Selecting all rows does not widen the delete.
        g->SetRow(rowOf(*w, "31", "outbox"));
        g->SelectAllRows();
        Dialogs::queueAnswer(QMessageBox::Yes);
        w->findChild<QToolButton *>("btnSupprimer1")->click();
        // Only outbox row 31 is removed; pending row 32 and all five history rows remain.
        QCOMPARE(m_db->column("select msg_id from outbox"), QStringList { "32" });
        QCOMPARE(m_db->column("select count(*) from messages"), QStringList { "5" });

        // Row 23 is made current; no answer is queued before the button, so SupprimerMessages,
        // called directly, asks again.
        g->SetRow(rowOf(*w, "23", "messages"));
        Dialogs::queueAnswer(QMessageBox::Yes);
        w->SupprimerMessages();
        QCOMPARE(m_db->column("select msg_id from messages order by msg_id"),
            (QStringList { "21", "22", "24", "31" }));
        // Four rows are left listed: 21, 22, 24 and the history copy of 31.
        QCOMPARE(StatusText(), QStringLiteral("4 messages"));
    }

    // A failed row that was requeued meanwhile is the outbox's again: its delete here misses.
    void aRequeuedRowIsNotDeletedFromTheHistory()
    {
        std::unique_ptr<TFListSentItem> w(makeWindow());
        w->gmessages()->SetRow(rowOf(*w, "31", "outbox"));
        // The row is put back to pending after the window listed it, so the grid still shows it as
        // failed.
        m_db->exec("update outbox set msg_etat = 1 where msg_id = 31");
        Dialogs::queueAnswer(QMessageBox::Yes);
        w->SupprimerMessages();
        // Both outbox rows survive the delete. The list is refreshed and no longer shows 31 from
        // the outbox, since it is pending again.
        QCOMPARE(m_db->column("select msg_id from outbox order by msg_id"),
            (QStringList { "31", "32" }));
        QCOMPARE(rowOf(*w, "31", "outbox"), -1);
    }
};

QUORVEL_UI_TEST_MAIN(TFListSentItemTest)
#include "TFListSentItemTest.moc"
