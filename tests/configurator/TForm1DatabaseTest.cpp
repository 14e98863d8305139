// The database page's "Tester" and the statistics, against the test server.
#include "ConfiguratorTestSupport.h"
#include "TestDatabase.h"
#include "dialogs/Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <memory>

namespace {

// Looks a control up by its object name and ends the whole run with qFatal when none matches, so a
// renamed widget fails loudly instead of being dereferenced as null.
template <typename T> T *child(QWidget *form, const char *name)
{
    T *w = form->findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

// Fills a named control whether it is a line edit or an editable combo box; a name matching
// neither reaches child's qFatal.
void setText(QWidget *form, const char *name, const QString &text)
{
    if (auto *edit = form->findChild<QLineEdit *>(QLatin1String(name)))
        edit->setText(text);
    else
        child<QComboBox>(form, name)->setEditText(text);
}

// Account created by initTestCase with the password "right", which is also the password init
// writes into Config.ini.
const char *const kUser = "mirocat_test";

} // namespace

class TForm1DatabaseTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>();
        db::Connection &c = m_db->connection();
        // Dropping first lets a run that follows a crashed one create the account again without an
        // error.
        c.execute(std::string("DROP USER IF EXISTS '") + kUser + "'@'localhost'");
        c.execute(std::string("CREATE USER '") + kUser + "'@'localhost' IDENTIFIED BY 'right'");
        c.execute("GRANT ALL ON `" + m_db->name() + "`.* TO '" + kUser + "'@'localhost'");
        // Allowed on a database that does not exist, so the server says just that.
        c.execute(
            std::string("GRANT SELECT ON `mirocat_no_such_db`.* TO '") + kUser + "'@'localhost'");
    }

    // The account is dropped while the TestDatabase is still alive, because its connection is what
    // runs the DROP.
    void cleanupTestCase()
    {
        m_db->connection().execute(std::string("DROP USER IF EXISTS '") + kUser + "'@'localhost'");
        m_db.reset();
    }

    void init()
    {
        quorvel::Dialogs::reset();
        m_home = std::make_unique<HomeFixture>();
        // Every test gets a fresh home whose Config.ini names the test database, the account, its
        // password and the server's socket, so an untouched dialog connects as saved.
        m_home->writeConfig("[DBCONN]\nProtocol=mysql-5\nHostName=localhost\nDatabase="
            + QByteArray::fromStdString(m_db->name()) + "\nUser=" + kUser
            + "\nPassword=right\nSocket=" + QByteArray::fromStdString(TestDatabase::socketPath())
            + "\n[OUTBOXTABLE]\nTableName=outbox\nStateField=msg_etat\n"
              "[SENTITEMSTABLE]\nTableName=messages\n");
    }

    // Each row changes one control before "testDB" is clicked. An empty control keeps the saved
    // values. serverSays is text the warning must contain after its fixed first line.
    void testUsesTheDialogValues_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("serverSays");
        QTest::newRow("as saved") << QString() << QString() << true << QString();
        QTest::newRow("wrong password") << "EditPassword"
                                        << "wrong" << false << QStringLiteral("Access denied");
        QTest::newRow("unknown database")
            << "ComboBoxDB"
            << "mirocat_no_such_db" << false << QStringLiteral("Unknown database");
        QTest::newRow("no server")
            << "socket"
            << "/nonexistent/mirocat.sock" << false << QStringLiteral("/nonexistent/mirocat.sock");
        QTest::newRow("protocol the gateway does not speak")
            << "ComboBoxProtocol"
            << "postgresql-9" << false << QStringLiteral("postgresql-9");
    }

    void testUsesTheDialogValues()
    {
        QFETCH(QString, control);
        QFETCH(QString, value);
        QFETCH(bool, connected);
        QFETCH(QString, serverSays);
        auto form = m_home->makeForm();
        const QByteArray saved = m_home->config();
        // "socket" names no control: the socket lives only in the form's options, so this row
        // writes it there directly.
        if (control == QLatin1String("socket"))
            form->IniOptions().Socket = value.toStdString();
        else if (!control.isEmpty())
            setText(form.get(), control.toLatin1().constData(), value);
        QTest::mouseClick(child<QPushButton>(form.get(), "testDB"), Qt::LeftButton);
        // One click gives exactly one message box, checked before lastRequest is read.
        QCOMPARE(quorvel::Dialogs::requests().size(), 1);
        const quorvel::Dialogs::Request r = quorvel::Dialogs::lastRequest();
        if (connected) {
            QCOMPARE(r.icon, QMessageBox::Information);
            QCOMPARE(r.text, QStringLiteral("Connexion à la base de données réussie."));
        } else {
            QCOMPARE(r.icon, QMessageBox::Warning);
            QVERIFY2(
                r.text.startsWith(QStringLiteral("Echec de connexion à la base de données :\n")),
                qPrintable(r.text));
            QVERIFY2(r.text.contains(serverSays), qPrintable(r.text));
            // The password itself never shows.
            if (control == QLatin1String("EditPassword"))
                QVERIFY(!r.text.contains(value));
        }
        // Config.ini is compared byte for byte with the copy taken before the click, so trying
        // edited values must leave the file as it was.
        QCOMPARE(m_home->config(), saved); // trying saves nothing
    }

    void statistics()
    {
        db::Connection &c = m_db->connection();
        // Both tables are emptied so that only the rows inserted below are counted.
        c.execute("DELETE FROM messages");
        c.execute("DELETE FROM outbox");
        // Two gateways share the database; row 1 went before gateways named their rows.
        c.execute("INSERT INTO messages (msg_id, msg_etat, msg_gateway) VALUES (1, 2, NULL), "
                  "(2, 2, 'gw-b'), (3, 2, 'gw-a'), (4, 3, 'gw-a'), (10, 2, 'gw-b')");
        c.execute("INSERT INTO outbox (msg_id, msg_etat, msg_gateway) VALUES (5, 15, 'gw-b'), "
                  "(6, 15, 'gw-b'), (7, 1, 'gw-a'), (8, 12, 'gw-a')");
        auto form = m_home->makeForm();
        auto *sent = child<QLabel>(form.get(), "lbltotalsent");
        auto *failed = child<QLabel>(form.get(), "lbltotalfail");
        // Traced from the rows: messages in state 2 are ids 1, 2, 3 and 10, so 4 sent, with the
        // NULL gateway shown as "inconnu"; outbox rows in state 15 are ids 5 and 6, both gw-b, so
        // 2 failed.
        QCOMPARE(sent->text(), QStringLiteral("4"));
        QCOMPARE(failed->text(), QStringLiteral("2"));
        QCOMPARE(sent->toolTip(), QStringLiteral("inconnu : 1\ngw-a : 1\ngw-b : 2"));
        QCOMPARE(failed->toolTip(), QStringLiteral("gw-b : 2"));
        QCOMPARE(sent->accessibleDescription(), sent->toolTip());
        // Removing row 10 and adding row 9 keeps the sent total at 4 but moves one count from gw-b
        // to gw-a; setting row 5 to state 1 leaves one failed row.
        c.execute("DELETE FROM messages WHERE msg_id = 10");

        // Read again after "Appliquer".
        c.execute("INSERT INTO messages (msg_id, msg_etat, msg_gateway) VALUES (9, 2, 'gw-a')");
        c.execute("UPDATE outbox SET msg_etat = 1 WHERE msg_id = 5");
        QTest::mouseClick(child<QPushButton>(form.get(), "Applicate"), Qt::LeftButton);
        QCOMPARE(child<QLabel>(form.get(), "lbltotalsent")->text(), QStringLiteral("4"));
        QCOMPARE(child<QLabel>(form.get(), "lbltotalfail")->text(), QStringLiteral("1"));
        QCOMPARE(sent->toolTip(), QStringLiteral("inconnu : 1\ngw-a : 2\ngw-b : 1"));
        QCOMPARE(failed->toolTip(), QStringLiteral("gw-b : 1"));

        // A database whose tables have no gateway column yet keeps its totals.
        c.execute("ALTER TABLE outbox DROP COLUMN msg_gateway");
        // The guard adds the column back when the test leaves, even after a failed check, so later
        // tests find the table as before.
        const auto restore = qScopeGuard([&c] {
            c.execute(
                "ALTER TABLE outbox ADD COLUMN msg_gateway VARCHAR(64) NULL AFTER msg_unicode");
        });
        QTest::mouseClick(child<QPushButton>(form.get(), "Applicate"), Qt::LeftButton);
        QCOMPARE(sent->text(), QStringLiteral("4"));
        QCOMPARE(failed->text(), QStringLiteral("1"));
        QVERIFY(failed->toolTip().isEmpty());
        QVERIFY(sent->toolTip().isEmpty());

        // A database that no longer answers with the dialog's values: unknown again.
        setText(form.get(), "EditPassword", QStringLiteral("wrong"));
        // With a password the server rejects, both labels fall back to "inconnu", and, unlike
        // "testDB", no message box is raised.
        QTest::mouseClick(child<QPushButton>(form.get(), "Applicate"), Qt::LeftButton);
        QCOMPARE(child<QLabel>(form.get(), "lbltotalsent")->text(), QStringLiteral("inconnu"));
        QCOMPARE(child<QLabel>(form.get(), "lbltotalfail")->text(), QStringLiteral("inconnu"));
        QVERIFY(sent->toolTip().isEmpty());
        QVERIFY(quorvel::Dialogs::requests().isEmpty());
    }

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<HomeFixture> m_home;
};

// Settings folder and bus address are set before the QApplication exists, then message boxes are
// switched to test answers before any test runs.
int main(int argc, char **argv)
{
    prepareConfiguratorTest();
    QApplication app(argc, argv);
    quorvel::Dialogs::setTestMode(true);
    TForm1DatabaseTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "TForm1DatabaseTest.moc"
