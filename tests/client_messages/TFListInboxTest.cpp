/*
 * Tests the inbox list window on a database that init seeds with three received messages. It
 * covers the phone and date filters with their status-bar counts, the detail fields filled from a
 * clicked row, deletion after a confirmation, and the texts each language table puts on the
 * window. makeWindow creates the window and loads its list. The filter test sets both date fields
 * and the phone edit, then presses Return, so one reload applies all three filters together. ids
 * and rowOf read the message-id column from grid row 1 on.
 */
#include "client_messages/TFListInbox.h"

#include "ContactsTestSupport.h"
#include "UiTestMain.h"
#include "client_common/TCaptionPanel.h"
#include "client_ui/IAdvGrid.h"
#include "client_ui/IDateEdit.h"
#include "client_ui/StatusText.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace quorvel;

using quorvel::TFListInbox;

class TFListInboxTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ContactsDb> m_db;

    // Returns a raw pointer that each caller wraps in a unique_ptr; the list is already loaded, so
    // rows can be looked up straight away.
    static TFListInbox *makeWindow()
    {
        auto *w = IForm::create<TFListInbox>();
        w->pgCommandesChange();
        return w;
    }
    // Sorted, so the comparisons do not depend on the window's row order.
    static QStringList ids(const TFListInbox &w)
    {
        QStringList values = gridColumn(w.gmessages(), TFListInbox::ColMessageId);
        values.removeAll(QString()); // the empty row of an empty list
        values.sort();
        return values;
    }
    // Gives -1 when no row carries the id.
    static int rowOf(const TFListInbox &w, const QString &id)
    {
        IAdvGrid *g = w.gmessages();
        for (int r = 1; r < g->RowCount(); ++r) {
            if (g->Cells(TFListInbox::ColMessageId, r) == id)
                return r;
        }
        return -1;
    }

private slots:
    void init()
    {
        Dialogs::reset();
        m_db = std::make_unique<ContactsDb>();
        // Two numbers start with +216 and one with +33; the dates fall on the 4th, 5th and 6th of
        // March 2024, the middle one at 11:30.
        m_db->exec("insert into inbox (msg_id, msg_text, msg_datetime, msg_etat, msg_num_tel) "
                   "values (1, 'Oui', '2024-03-04 09:00:00', 0, '+21620111111'), "
                   "(2, 'Non merci', '2024-03-05 11:30:00', 0, '+33611223344'), "
                   "(3, 'STOP', '2024-03-06 08:00:00', 0, '+21620222222')");
    }
    void cleanup() { m_db.reset(); }

    void filters_data()
    {
        // An empty string leaves that filter unset.
        QTest::addColumn<QString>("tel");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("status");
        // Plural counts read like "3 messages", while a count of one takes another pattern padded
        // with spaces.
        QTest::newRow("all") << ""
                             << ""
                             << "" << QStringList { "1", "2", "3" } << "3 messages";
        QTest::newRow("number") << "+216"
                                << ""
                                << "" << QStringList { "1", "3" } << "2 messages";
        QTest::newRow("from") << ""
                              << "05/03/2024"
                              << "" << QStringList { "2", "3" } << "2 messages";
        // An end date of 05/03/2024 keeps only message 1, so the bound is the start of that day
        // and message 2, at 11:30 that day, is left out.
        QTest::newRow("to the start of the day")
            << ""
            << ""
            << "05/03/2024" << QStringList { "1" } << " 1  message";
        // An empty result still uses the singular form, padded like a count of one.
        QTest::newRow("nothing") << "+1"
                                 << ""
                                 << "" << QStringList {} << " 0  message";
    }
    void filters()
    {
        QFETCH(QString, tel);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, expected);
        QFETCH(QString, status);
        std::unique_ptr<TFListInbox> w(makeWindow());
        w->findChild<IDateEdit *>("date_debut")->setDateText(from);
        w->findChild<IDateEdit *>("date_fin")->setDateText(to);
        auto *edit = w->findChild<QLineEdit *>("src_Tel");
        edit->setText(tel);
        // Return in the phone edit reloads the list, with the dates set above already in place.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(ids(*w), expected);
        QCOMPARE(StatusText(), status);
        // Column 3 stays hidden whatever the filter.
        QVERIFY(w->gmessages()->isColumnHidden(3));
    }

    void detailAndDelete()
    {
        std::unique_ptr<TFListInbox> w(makeWindow());
        IAdvGrid *g = w->gmessages();
        g->SetRow(rowOf(*w, "2"));
        w->gmessagesClick();
        QCOMPARE(
            w->findChild<QPlainTextEdit *>("Message")->toPlainText(), QStringLiteral("Non merci"));
        // The date shows day first: 2024-03-05 11:30:00 reads 05/03/2024 11:30:00.
        QCOMPARE(
            w->findChild<QLineEdit *>("dateprevue")->text(), QStringLiteral("05/03/2024 11:30:00"));
        QCOMPARE(w->findChild<QLineEdit *>("Num_tel")->text(), QStringLiteral("+33611223344"));

        // Every row is selected, yet the checks below expect only message 2 to go.
        g->SelectAllRows();
        // The queued Yes answers the confirmation, whose caption is checked as Attention.
        Dialogs::queueAnswer(QMessageBox::Yes);
        w->findChild<QToolButton *>("btnSupprimer1")->click();
        QCOMPARE(Dialogs::lastRequest().caption, QStringLiteral("Attention"));
        QCOMPARE(
            m_db->column("select msg_id from inbox order by msg_id"), (QStringList { "1", "3" }));
        QCOMPARE(ids(*w), (QStringList { "1", "3" }));
        // The list came back on its first row, shown in the detail.
        QCOMPARE(w->findChild<QLineEdit *>("Num_tel")->text(),
            w->gmessages()->Cells(TFListInbox::ColPhone, 1));
    }

    // Every text of the inbox follows the language table, under the names the main window
    // sets them by.
    void textsInSixLanguages_data()
    {
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("phoneFilter");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("deleteHint");
        QTest::addColumn<QString>("header");
        QTest::newRow("French") << 1033 << " Boite de réception"
                                << "Téléphone"
                                << "Entre"
                                << "Date de réception :"
                                << "Supprimer message"
                                << "Date de réception";
        QTest::newRow("English") << 1034 << " Inbox"
                                 << "Phone"
                                 << "Between"
                                 << "Date of receipt :"
                                 << "Delete message"
                                 << "Date of receipt";
        QTest::newRow("Spanish") << 1035 << " Bandeja de entrada"
                                 << "Teléfono"
                                 << "Entre"
                                 << "Fecha de recepción :"
                                 << "Borrar mensaje"
                                 << "Fecha de recepción";
        QTest::newRow("German") << 1036 << " Posteingang"
                                << "Telefon"
                                << "Zwischen"
                                << "Tag des Eingangs :"
                                << "Nachricht löschen"
                                << "Tag des Eingangs";
        QTest::newRow("Italian") << 1037 << " Ricevuti"
                                 << "Telefono"
                                 << "Fra"
                                 << "Data di ricevimento :"
                                 << "Elimina messaggio"
                                 << "Data di ricevimento";
        QTest::newRow("Portuguese") << 1038 << " Caixa de entrada"
                                    << "Telefone"
                                    << "Entre"
                                    << "Data de recepção :"
                                    << "Excluir mensagem"
                                    << "Data de recepção";
    }
    void textsInSixLanguages()
    {
        QFETCH(int, lang);
        QFETCH(QString, caption);
        QFETCH(QString, phoneFilter);
        QFETCH(QString, from);
        QFETCH(QString, received);
        QFETCH(QString, deleteHint);
        QFETCH(QString, header);
        std::unique_ptr<TFListInbox> w(makeWindow());
        // The table is applied first and the event is then sent straight to the window; sendEvent
        // delivers it before returning, so the checks below see the new texts.
        LanguageTable::apply(lang);
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(w.get(), &change);
        // Each caption in the table starts with a space.
        QCOMPARE(TCaptionPanel::find(w.get())->property("text").toString(), caption);
        QCOMPARE(w->findChild<QLabel *>("src_Tel_lebel")->text(), phoneFilter);
        QCOMPARE(w->findChild<QLabel *>("date_debut_label")->text(), from);
        QCOMPARE(w->findChild<QLabel *>("Label4")->text(), received);
        QCOMPARE(w->findChild<QToolButton *>("btnSupprimer1")->toolTip(), deleteHint);
        // The delete button's tooltip and accessible name carry the same text.
        QCOMPARE(w->findChild<QToolButton *>("btnSupprimer1")->accessibleName(), deleteHint);
        // Header section 2 is the received-date column, named like the label but without its
        // colon.
        QCOMPARE(w->gmessages()->gridModel()->headerData(2, Qt::Horizontal).toString(), header);
        // The rows stay listed through the change.
        QCOMPARE(ids(*w), (QStringList { "1", "2", "3" }));
    }
};

QUORVEL_UI_TEST_MAIN(TFListInboxTest)
#include "TFListInboxTest.moc"
