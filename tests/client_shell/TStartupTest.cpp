#include "ShellTestSupport.h"

#include "ClientGlobals.h"
#include "Dialogs.h"
#include "IApplication.h"
#include "ShellStyle.h"
#include "TFSplashScreen.h"
#include "TMainForm.h"
#include "TNavBar.h"
#include "TStartup.h"
#include "TestDatabase.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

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

    // With no server to reach, the operator sees one message box and nothing else.
    void noServer()
    {
        ProgramFolderFixture folder;
        db::ConnectionParams p;
        p.socket = "/nonexistent/quorvel.sock";
        p.database = "basesms";
        p.user = "root";
        folder.writeIni(p);
        TStartup startup(folder.path(), &createProbe);
        QVERIFY(!startup.start());
        expectOnlyConnectionError();
        QVERIFY(ProbeForm::log().isEmpty());
    }

    void noSequenceTable()
    {
        TestDatabase db;
        db.connection().execute("DROP TABLE xxx_serial");
        ProgramFolderFixture folder;
        folder.writeIni(db.params());
        TStartup startup(folder.path(), &createProbe);
        QVERIFY(!startup.start());
        expectOnlyConnectionError();
    }

    // The test asks for the row whose id is 1; a table without it passes.
    void sequenceWithoutFirstRow()
    {
        TestDatabase db;
        db.connection().execute("DELETE FROM xxx_serial WHERE id = 1");
        ProgramFolderFixture folder;
        folder.writeIni(db.params(), 1033);
        TStartup startup(folder.path(), &createProbe);
        QVERIFY(startup.start());
        QVERIFY(Dialogs::requests().isEmpty());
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
            QCOMPARE(w->parentWidget(), main->clientPanel());
            QCOMPARE(w->isVisible(), w == contacts);
        }

        // The splash went when the main window showed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget *w : visibleWindows())
            QVERIFY(!qobject_cast<TFSplashScreen *>(w));
        QCOMPARE(visibleWindows(), (QList<QWidget *> { main }));

        // A missing LangID starts in English and is not written.
        QCOMPARE(main->languageManager().activeLanguage(), 1034);
        QCOMPARE(main->navBar()->item(QStringLiteral("contacList"))->text(),
            QStringLiteral("My contacts"));
        QVERIFY(!folder.readIni().contains(QStringLiteral("LangID")));

        // The program-wide values, the campaign colours from PARAMETERS among them.
        const ClientGlobals &g = ClientGlobals::instance();
        QCOMPARE(g.programFolder, folder.path());
        QCOMPARE(g.applicationFontName, QStringLiteral("Myriad Web Pro"));
        QCOMPARE(g.campaignFrontColor, QColor(0, 128, 0));
        QCOMPARE(g.campaignBackgroundColor, QColor(Qt::white));
        QCOMPARE(g.campaignAbandonedColor, QColor(Qt::red));
        QCOMPARE(g.exportExtension, QStringLiteral(".xlsx"));
        QCOMPARE(g.exportFilter, QStringLiteral("Fichiers Excel (*.xlsx)"));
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
        QCOMPARE(main->languageManager().activeLanguage(), 1034);
        QVERIFY(folder.readIni().contains(QStringLiteral("LangID=1034\n")));
        QVERIFY(folder.readIni().startsWith(QStringLiteral("[dbquorvel]\nSocket=")));
    }

    // A colour that cannot be read is reported, and start-up goes on.
    void missingColourRow()
    {
        TestDatabase db;
        db.connection().execute("DELETE FROM parameters WHERE prm_libelle = 'CMP_ABONDONNEE'");
        ProgramFolderFixture folder;
        folder.writeIni(db.params(), 1033);
        TStartup startup(folder.path(), &createProbe);
        TMainForm *main = startup.start();
        QVERIFY(main);
        QCOMPARE(Dialogs::requests().size(), 1);
        QCOMPARE(Dialogs::lastRequest().icon, QMessageBox::Critical);
        QCOMPARE(Dialogs::lastRequest().text, QStringLiteral("'' is not a valid integer value"));
        QCOMPARE(main->frontWindow(), main->workingWindow(WindowKind::ListContact));
    }

private:
    void expectOnlyConnectionError()
    {
        QCOMPARE(Dialogs::requests().size(), 1);
        const Dialogs::Request r = Dialogs::lastRequest();
        QCOMPARE(r.kind, Dialogs::Request::Message);
        QCOMPARE(r.icon, QMessageBox::Critical);
        QCOMPARE(r.caption, QStringLiteral("Quorvel"));
        QCOMPARE(r.text, QStringLiteral("Error connecting to database!"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(visibleWindows().isEmpty());
    }
};

int main(int argc, char **argv)
{
    IApplication app(argc, argv);
    ShellStyle::apply(app);
    TStartupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TStartupTest.moc"
