// The three message windows inside the real main window: the view commands list them, and a
// change of language reaches their state filters, their filter bars and the inbox's texts.

#include "ShellTestSupport.h"
#include "TestDatabase.h"
#include "client_messages/TFListInbox.h"
#include "client_messages/TFListOutbox.h"
#include "client_messages/TFListSentItem.h"
#include "client_shell/ShellStyle.h"
#include "client_shell/TMainForm.h"
#include "client_shell/TStartup.h"
#include "client_ui/IAdvGrid.h"
#include "client_ui/IApplication.h"
#include "client_ui/IComboBox.h"
#include "dialogs/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace quorvel;

// Each test runs against a fresh database, a program folder and a main window started from them,
// all built in init; cleanup drops them again in reverse order.
class MessageViewsInMainFormTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ProgramFolderFixture> m_folder;
    std::unique_ptr<TStartup> m_startup;
    // Comes from m_startup->start(); the test never deletes it, and cleanup nulls it before the
    // startup object is reset.
    TMainForm *m_main = nullptr;

    // qobject_cast gives null when the main window's working window of that kind is absent or not
    // a T, which is why callers check the result.
    template <typename T> T *window(WindowKind kind)
    {
        auto *w = qobject_cast<T *>(m_main->workingWindow(kind));
        return w;
    }
    // Counts from grid row 1 and skips rows whose id cell is empty, such as the blank row of an
    // empty list.
    static int listed(IAdvGrid *grid, int idColumn)
    {
        int n = 0;
        for (int r = 1; r < grid->RowCount(); ++r)
            n += grid->Cells(idColumn, r).isEmpty() ? 0 : 1;
        return n;
    }

private slots:
    void init()
    {
        Dialogs::setTestMode(true);
        Dialogs::reset();
        m_db = std::make_unique<TestDatabase>();
        auto &c = m_db->connection();
        // Three outbox rows in states 1, 10 and 15 and one history row;
        // viewCommandsListTheMessages expects two rows in the outbox window and two in the history
        // window.
        c.execute("insert into outbox (msg_id, msg_text, msg_datetime, msg_etat, msg_ctc_id, "
                  "msg_cmp_id, msg_num_tel) values (1, 'a', '2024-03-04 09:00:00', 1, 0, 0, '1'), "
                  "(2, 'b', '2024-03-04 09:00:00', 10, 0, 0, '2'), "
                  "(3, 'c', '2024-03-04 09:00:00', 15, 0, 0, '3')");
        c.execute("insert into messages (msg_id, msg_text, msg_datetime, msg_etat, msg_ctc_id, "
                  "msg_cmp_id, msg_num_tel) values (4, 'd', '2024-03-04 09:00:00', 2, 0, 0, '4')");
        c.execute("insert into inbox (msg_id, msg_text, msg_datetime, msg_num_tel) values "
                  "(1, 'x', '2024-03-04 09:00:00', '+1'), (2, 'y', '2024-03-04 09:00:00', '+2')");
        m_folder = std::make_unique<ProgramFolderFixture>();
        m_folder->addLanguageFiles();
        m_folder->addLogo();
        m_folder->writeIni(m_db->params(), 1033);
        m_startup = std::make_unique<TStartup>(m_folder->path());
        m_main = m_startup->start();
        QVERIFY(m_main);
    }
    void cleanup()
    {
        m_main = nullptr;
        m_startup.reset();
        m_folder.reset();
        // Flushes objects queued with deleteLater during the shutdown above, so they are destroyed
        // while the test database still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_db.reset();
    }

    void viewCommandsListTheMessages()
    {
        m_main->outboxClick();
        auto *outbox = window<quorvel::TFListOutbox>(WindowKind::ListOutbox);
        QVERIFY(outbox);
        QCOMPARE(listed(outbox->gmessages(), quorvel::TFListOutbox::ColMessageId), 2);
        m_main->sentboxClick();
        auto *history = window<quorvel::TFListSentItem>(WindowKind::ListSentItem);
        QVERIFY(history);
        QCOMPARE(listed(history->gmessages(), quorvel::TFListSentItem::ColMessageId), 2);
        // The inbox keeps its rows while the main window renames its headers on every view.
        m_main->InboxClick();
        auto *inbox = window<quorvel::TFListInbox>(WindowKind::ListInbox);
        QVERIFY(inbox);
        QCOMPARE(listed(inbox->gmessages(), quorvel::TFListInbox::ColMessageId), 2);
        m_main->outboxClick();
        QCOMPARE(listed(inbox->gmessages(), quorvel::TFListInbox::ColMessageId), 2);
    }

    void aChangeOfLanguageReachesTheMessageWindows()
    {
        m_main->outboxClick();
        auto *outbox = window<quorvel::TFListOutbox>(WindowKind::ListOutbox);
        auto *inbox = window<quorvel::TFListInbox>(WindowKind::ListInbox);
        m_main->dxBarButton14Click(); // Anglais
        // Delivers the queued language-change events now, so the windows retranslate before the
        // texts below are read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(
            outbox->findChild<IComboBox *>("Etat_msg")->itemText(1), QStringLiteral("Pending"));
        QCOMPARE(window<quorvel::TFListSentItem>(WindowKind::ListSentItem)
                     ->findChild<IComboBox *>("Etat_msg")
                     ->itemText(3),
            QStringLiteral("Abandoned"));
        auto *label = outbox->findChild<QLabel *>("src_tel_label");
        auto *edit = outbox->findChild<QLineEdit *>("src_Tel");
        QCOMPARE(label->text(), QStringLiteral("Phone"));
        // The edit sits 4 pixels right of the retranslated label's end: a label at x 8 that is 40
        // wide puts the edit at x 52, so the filter bar is laid out again after the relabel.
        QCOMPARE(edit->x(), label->x() + label->width() + 4);
        QCOMPARE(inbox->findChild<QLabel *>("src_Tel_lebel")->text(), QStringLiteral("Phone"));
        // The inbox's received-date label changes too, although only the outbox command ran in
        // this test.
        QCOMPARE(inbox->findChild<QLabel *>("Label4")->text(), QStringLiteral("Date of receipt :"));
    }
};

int main(int argc, char **argv)
{
    IApplication app(argc, argv);
    ShellStyle::apply(app);
    MessageViewsInMainFormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MessageViewsInMainFormTest.moc"
