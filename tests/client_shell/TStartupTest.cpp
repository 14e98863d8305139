/*
 * Checks what TStartup does at program start against a real test database: which database or
 * connection faults stop it and what message the operator gets, which windows and program-wide
 * values a good start leaves, how a failing window factory is cleaned up, and how an unknown
 * stored language is rewritten. Each test builds its own folder and ini, starts through TStartup
 * with ProbeForm windows or a factory that throws, and then reads the recorded Dialogs requests
 * and ProbeForm's log. init clears both, and cleanup flushes deferred deletes.
 */
#include "ShellTestSupport.h"

#include "TestDatabase.h"
#include "client_common/ClientGlobals.h"
#include "client_shell/ShellStyle.h"
#include "client_shell/TFSplashScreen.h"
#include "client_shell/TMainForm.h"
#include "client_shell/TNavBar.h"
#include "client_shell/TStartup.h"
#include "client_ui/IApplication.h"
#include "dialogs/Dialogs.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <optional>
#include <stdexcept>

using namespace quorvel;

namespace {

// Top-level widgets shown now; refused starts must leave none, a good start only the main window.
QList<QWidget *> visibleWindows()
{
    QList<QWidget *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            out << w;
    return out;
}

} // namespace

class TStartupTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Dialogs::setTestMode(true); }

    void init()
    {
        Dialogs::reset();
        ProbeForm::log().clear();
    }

    void cleanup()
    {
        // Nothing of one start may stay on screen for the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // What the database lacks decides how far start-up goes and what the operator is told. A
    // refused connection shows the server's reason under the box's details, never a password.
    void startsOrRefuses_data()
    {
        // a statement run first, or "no server", "wrong password", "unknown database"
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QString>("message"); // the one message shown, or none
        QTest::addColumn<QString>("reason"); // found in the message's details, when given

        // All four refusals share this text and differ only in the details they carry.
        const QString connectionError = QStringLiteral("Error connecting to database!");
        QTest::newRow("no server") << QStringLiteral("no server") << false << connectionError
                                   << QStringLiteral("Can't connect");
        QTest::newRow("wrong password") << QStringLiteral("wrong password") << false
                                        << connectionError << QStringLiteral("Access denied");
        QTest::newRow("unknown database") << QStringLiteral("unknown database") << false
                                          << connectionError << QStringLiteral("Unknown database");
        // Dropping the sequence table refuses start-up, and the details name the table.
        QTest::newRow("no sequence table") << QStringLiteral("DROP TABLE xxx_serial") << false
                                           << connectionError << QStringLiteral("xxx_serial");
        // The test asks for the row whose id is 1; a table without it passes.
        QTest::newRow("sequence without its first row")
            << QStringLiteral("DELETE FROM xxx_serial WHERE id = 1") << true << QString()
            << QString();
        // A colour that cannot be read is reported, and start-up goes on.
        QTest::newRow("missing colour row")
            << QStringLiteral("DELETE FROM parameters WHERE prm_libelle = 'CMP_ABONDONNEE'") << true
            << QStringLiteral("'' is not a valid integer value") << QString();
    }

    // Each row sets up its fault, writes it to an ini as language 1033, starts once and checks the
    // result, the one message and what stays on screen.
    void startsOrRefuses()
    {
        QFETCH(QString, breakage);
        QFETCH(bool, starts);
        QFETCH(QString, message);
        QFETCH(QString, reason);

        // optional, so the no-server row runs without creating a database at all.
        std::optional<TestDatabase> db;
        db::ConnectionParams params;
        if (breakage == QStringLiteral("no server")) {
            // A socket path that does not exist, so no connection can be made.
            params.socket = "/nonexistent/quorvel.sock";
            params.database = "basesms";
            params.user = "root";
        } else if (breakage == QStringLiteral("wrong password")) {
            db.emplace();
            params = db->params();
            params.password = "Wr0ng-Secret";
        } else if (breakage == QStringLiteral("unknown database")) {
            db.emplace();
            params = db->params();
            params.database = "no_such_base";
        } else {
            db.emplace();
            // Any other breakage is an SQL statement run on a fresh database before start.
            db->connection().execute(breakage.toStdString());
            params = db->params();
        }
        ProgramFolderFixture folder;
        folder.writeIni(params, 1033);
        TStartup startup(folder.path(), &createProbe);
        TMainForm *main = startup.start();
        // start() returns null exactly when start-up is refused.
        QCOMPARE(main != nullptr, starts);

        if (message.isEmpty()) {
            QVERIFY(Dialogs::requests().isEmpty());
        } else {
            QCOMPARE(Dialogs::requests().size(), 1);
            const Dialogs::Request r = Dialogs::lastRequest();
            QCOMPARE(r.kind, Dialogs::Request::Message);
            QCOMPARE(r.icon, QMessageBox::Critical);
            QCOMPARE(r.text, message);
            if (!reason.isEmpty())
                QVERIFY2(r.details.contains(reason, Qt::CaseInsensitive), qPrintable(r.details));
            // Checked for every row with a message: the wrong password must not reach the details.
            QVERIFY(!r.details.contains(QStringLiteral("Wr0ng-Secret")));
        }
        if (starts) {
            QCOMPARE(main->frontWindow(), main->workingWindow(WindowKind::ListContact));
        } else {
            // Refusals carry the program's name as the caption.
            QCOMPARE(Dialogs::lastRequest().caption, QStringLiteral("Quorvel"));
            // Nothing was created and nothing stays on screen.
            QVERIFY(ProbeForm::log().isEmpty());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Deferred deletes are flushed first, so windows already queued for deletion do not
            // count as visible.
            QVERIFY(visibleWindows().isEmpty());
        }
    }

    void startsWithTheContactListInFront()
    {
        TestDatabase db;
        ProgramFolderFixture folder;
        folder.addLanguageFiles();
        folder.writeIni(db.params()); // no LangID: English
        TStartup startup(folder.path(), &createProbe);
        TMainForm *main = startup.start();
        QVERIFY(main);
        QVERIFY(Dialogs::requests().isEmpty());

        // The nine windows in the order they are created.
        QCOMPARE(ProbeForm::entries(QStringLiteral("create")),
            (QStringList { "FMListImportContact", "FSMSCompose", "FListContact", "FListGroup",
                "FListInbox", "FListOutbox", "FListSentItem", "FListCampgne", "FListIndicatifs" }));
        // The group list was refreshed once, before the contact list.
        QCOMPARE(ProbeForm::entries(QStringLiteral("activate")),
            (QStringList { "FListGroup", "FListContact" }));

        IForm *contacts = main->workingWindow(WindowKind::ListContact);
        QCOMPARE(main->frontWindow(), contacts);
        QVERIFY(contacts->isVisible());
        QVERIFY(main->isVisible());
        QCOMPARE(main->windowTitle(), QStringLiteral("Quorvel Dezezaduv"));
        QCOMPARE(main->navBar()->currentItem(), QStringLiteral("contacList"));
        for (WindowKind k :
            { WindowKind::ListContact, WindowKind::ImportContact, WindowKind::ListGroup,
                WindowKind::ListIndicatifs, WindowKind::SMSCompose, WindowKind::ListCampgne,
                WindowKind::ListOutbox, WindowKind::ListSentItem, WindowKind::ListInbox }) {
            IForm *w = main->workingWindow(k);
            QVERIFY(w);
            // Every working window is a child of the client panel, and only the contact list
            // shows.
            QCOMPARE(w->parentWidget(), main->clientPanel());
            QCOMPARE(w->isVisible(), w == contacts);
        }

        // The splash went when the main window showed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget *w : visibleWindows())
            QVERIFY(!qobject_cast<TFSplashScreen *>(w));
        // The main window is the only visible top-level widget.
        QCOMPARE(visibleWindows(), (QList<QWidget *> { main }));

        // A missing LangID starts in English and is not written.
        QCOMPARE(main->languageManager().activeLanguage(), 1034);
        QCOMPARE(main->navBar()->item(QStringLiteral("contacList"))->text(),
            QStringLiteral("My contacts"));
        // The missing LangID is not written back.
        QVERIFY(!folder.readIni().contains(QStringLiteral("LangID")));

        // The program-wide values, the campaign colours from PARAMETERS among them.
        const ClientGlobals &g = ClientGlobals::instance();
        QCOMPARE(g.programFolder, folder.path());
        QCOMPARE(g.applicationFontName, QStringLiteral("Myriad Web Pro"));
        QCOMPARE(g.campaignFrontColor, QColor(0, 128, 0));
        QCOMPARE(g.campaignBackgroundColor, QColor(Qt::white));
        QCOMPARE(g.campaignAbandonedColor, QColor(Qt::red));
        // The export extension and its file filter name the same format.
        QCOMPARE(g.exportExtension, QStringLiteral(".xlsx"));
        QCOMPARE(g.exportFilter, QStringLiteral("Fichiers Excel (*.xlsx)"));
    }

    // A window whose creation fails ends start-up with its message, and nothing made before it
    // stays behind: neither the windows nor the splash.
    void failedWindowLeavesNothing()
    {
        TestDatabase db;
        ProgramFolderFixture folder;
        folder.writeIni(db.params(), 1033);
        int made = 0;
        // The factory throws on its fifth call, after four windows were made; the exception's text
        // must become the message.
        TStartup startup(folder.path(), [&made](WindowKind kind) -> IForm * {
            if (++made == 5)
                throw std::runtime_error("no room for this window");
            return createProbe(kind);
        });
        QVERIFY(!startup.start());
        // Four windows were made before the failure, and no more were attempted.
        QCOMPARE(ProbeForm::entries(QStringLiteral("create")).size(), 4);
        QCOMPARE(Dialogs::lastRequest().text, QStringLiteral("no room for this window"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // allWidgets covers hidden and child widgets too, so a window kept alive but hidden still
        // fails.
        for (QWidget *w : QApplication::allWidgets()) {
            QVERIFY2(!qobject_cast<ProbeForm *>(w), qPrintable(w->objectName()));
            QVERIFY(!qobject_cast<TFSplashScreen *>(w));
        }
    }

    // A stored 1040 starts in English and is written back as 1034.
    void unknownStoredLanguage()
    {
        TestDatabase db;
        ProgramFolderFixture folder;
        folder.addLanguageFiles({ "en" });
        folder.writeIni(db.params(), 1040);
        TStartup startup(folder.path(), &createProbe);
        TMainForm *main = startup.start();
        QVERIFY(main);
        // The unknown 1040 falls back to 1034, the English texts.
        QCOMPARE(main->languageManager().activeLanguage(), 1034);
        QVERIFY(folder.readIni().contains(QStringLiteral("LangID=1034\n")));
        // The rewrite keeps the ini starting with the [dbquorvel] section and its Socket key.
        QVERIFY(folder.readIni().startsWith(QStringLiteral("[dbquorvel]\nSocket=")));
    }
};

int main(int argc, char **argv)
{
    // The application object exists before any widget, and ShellStyle is applied before the tests
    // run.
    IApplication app(argc, argv);
    ShellStyle::apply(app);
    TStartupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TStartupTest.moc"
