/*
 * Drives the started main window against a real test database, with each working window replaced
 * by a ProbeForm. init gives every test a fresh program folder with all language files, the logo
 * and an ini storing language 1033, under which the frame shows French texts. Each test then
 * checks view commands, menus, the navigation bar, language switches, the label chain layout, the
 * about box or an outside launch. Dialogs run in test mode, so message boxes become recorded
 * requests that tests count. ProbeForm's shared log holds creations, activations and refills, and
 * init clears it after start-up so a test sees only its own events.
 */
#include "ShellTestSupport.h"

#include "TestDatabase.h"
#include "client_common/LanguageTable.h"
#include "client_common/TCaptionPanel.h"
#include "client_shell/ShellStyle.h"
#include "client_shell/TForm5.h"
#include "client_shell/TMainForm.h"
#include "client_shell/TNavBar.h"
#include "client_shell/TStartup.h"
#include "client_ui/IAdvGrid.h"
#include "client_ui/IApplication.h"
#include "client_ui/StatusText.h"
#include "dialogs/Dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace quorvel;

namespace {

// Returns the caption panel's text property, or the marker "<no panel>", so that a form without a
// panel fails the comparison with a readable value instead of a null dereference.
QString captionOf(QWidget *form)
{
    QWidget *panel = TCaptionPanel::find(form);
    return panel ? panel->property("text").toString() : QStringLiteral("<no panel>");
}

// The texts of a menu, "-" for a separator.
QStringList entries(QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// Builds a child control of any type through the generic "text" property, so one helper serves
// labels, line edits, check boxes and tool buttons. The object name is what the code under test
// finds it by. The control sits at x 0, height 22, so any x seen after a layout call was set by
// that layout.
template <typename T>
T *addControl(QWidget *parent, const char *name, const QString &text, int width, int y = 6)
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    w->setProperty("text", text);
    w->setGeometry(0, y, width, 22);
    return w;
}

} // namespace

// Stands for the desktop's browser: records the addresses it is asked to open.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Every URL handed to open, in call order; onlineHelp expects exactly one.
    QList<QUrl> opened;

public slots:
    // Takes a QUrl because QDesktopServices::setUrlHandler calls the registered method by name
    // with the URL to open.
    void open(const QUrl &url) { opened << url; }
};

class TMainFormTest : public QObject
{
    Q_OBJECT

private slots:
    // Test mode must be on before any window is built, so that boxes are recorded instead of
    // shown. One database serves every test of the class and is dropped only in cleanupTestCase.
    void initTestCase()
    {
        Dialogs::setTestMode(true);
        m_db = std::make_unique<TestDatabase>();
    }

    // Dialog requests from the previous test are dropped first, so counts such as "exactly one
    // request" refer to this test alone.
    void init()
    {
        Dialogs::reset();
        ProbeForm::log().clear();
        m_folder = std::make_unique<ProgramFolderFixture>();
        m_folder->addLanguageFiles();
        m_folder->addLogo();
        // 1033 is stored as LangID, so each test begins with the French texts that
        // menusAndNavigationBar expects.
        m_folder->writeIni(m_db->params(), 1033);
        // createProbe makes every working window a ProbeForm, so creations, activations and
        // refills land in the shared log.
        m_startup = std::make_unique<TStartup>(m_folder->path(), &createProbe);
        m_main = m_startup->start();
        // A failed start aborts the test here, before any test body uses a null m_main.
        QVERIFY(m_main);
        // Cleared a second time because start-up itself logs creations and activations; counts in
        // the tests then cover only what the test caused.
        ProbeForm::log().clear();
    }

    // The test holds only a raw pointer to the window start() returned, so it is cleared before
    // the startup and the folder go. The final flush runs queued deleteLater calls so no widget of
    // this test reaches the next one.
    void cleanup()
    {
        m_main = nullptr;
        m_startup.reset();
        m_folder.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void cleanupTestCase() { m_db.reset(); }

    // Each row names a main window slot invoked by name, the window kind it must bring in front
    // and the navigation item it must select. The import row has an empty item because it has no
    // navigation entry; viewCommands then expects no RempliCombo refill for it.
    void viewCommands_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("navItem");
        QTest::newRow("contacts") << "contacListClick" << int(WindowKind::ListContact)
                                  << "contacList";
        QTest::newRow("groups") << "groupListClick" << int(WindowKind::ListGroup) << "groupList";
        QTest::newRow("composer") << "composerClick" << int(WindowKind::SMSCompose) << "composer";
        QTest::newRow("inbox") << "InboxClick" << int(WindowKind::ListInbox) << "Inbox";
        QTest::newRow("outbox") << "outboxClick" << int(WindowKind::ListOutbox) << "outbox";
        QTest::newRow("history") << "sentboxClick" << int(WindowKind::ListSentItem) << "sentbox";
        QTest::newRow("campaigns")
            << "Liste_campagneClick" << int(WindowKind::ListCampgne) << "Liste_campagne";
        QTest::newRow("country codes")
            << "indicatifsClick" << int(WindowKind::ListIndicatifs) << "indicatifs";
        QTest::newRow("import") << "dxBarButton6Click" << int(WindowKind::ImportContact) << "";
    }

    // Each view command docks its window in front, runs its FormActivate once and clears the
    // status text.
    void viewCommands()
    {
        QFETCH(QString, handler);
        QFETCH(int, kind);
        QFETCH(QString, navItem);
        SetStatusText(QStringLiteral("12 contacts"));
        QCOMPARE(m_main->statusPanel(0)->text(), QStringLiteral("12 contacts"));

        // invokeMethod returns false, failing the row, when the name is not an invokable slot of
        // the main window.
        QVERIFY(QMetaObject::invokeMethod(m_main, handler.toLatin1().constData()));
        IForm *form = m_main->workingWindow(WindowKind(kind));
        QCOMPARE(m_main->frontWindow(), form);
        QVERIFY(form->isVisible());
        // A docked window covers the client panel exactly, at the panel's own origin.
        QCOMPARE(form->geometry(), m_main->clientPanel()->rect());
        // The log was cleared in init, so the single entry is this command's FormActivate; a
        // second activation or one of another form fails.
        QCOMPARE(
            ProbeForm::entries(QStringLiteral("activate")), QStringList { form->objectName() });
        QVERIFY(m_main->statusPanel(0)->text().isEmpty());
        QCOMPARE(m_main->navBar()->currentItem(), navItem);
        // Every other direct child form of the client panel must be hidden, so exactly one working
        // window shows at a time.
        for (QWidget *other :
            m_main->clientPanel()->findChildren<IForm *>(Qt::FindDirectChildrenOnly))
            QCOMPARE(other->isVisible(), other == form);
        // The contact import leaves the language layout out; the others run it.
        QCOMPARE(
            ProbeForm::entries(QStringLiteral("RempliCombo")).size(), navItem.isEmpty() ? 0 : 3);
    }

    // Checks the French frame after start-up: menu titles and entries in order, with "-" for
    // separators, then the navigation bar's item names, texts, icons and groups, and the size
    // limits.
    void menusAndNavigationBar()
    {
        const QList<QMenu *> menus = m_main->menus();
        QStringList titles;
        for (QMenu *m : menus)
            titles << m->title();
        QCOMPARE(
            titles, (QStringList { "&Fichier", "&Affichage", "&Langues", "&Paramètres", "&?" }));
        QCOMPARE(entries(menus[0]),
            (QStringList { "&Nouveau SMS", "-", "Import Contacts", "-", "&Quitter" }));
        QCOMPARE(entries(menus[1]),
            (QStringList {
                "Contacts", "Groupes", "-", "Boite d'envoi", "Historique", "Campagnes" }));
        QCOMPARE(entries(menus[2]),
            (QStringList {
                "Anglais", "Français", "Espagnol", "Allemand", "Italien", "Portugais" }));
        // Each language entry's tooltip repeats its text.
        for (QAction *a : menus[2]->actions())
            QCOMPARE(a->toolTip(), a->text());
        QCOMPARE(entries(menus[3]), QStringList { "Options GSM" });
        QCOMPARE(entries(menus[4]), (QStringList { "Aide en ligne...", "-", "A propos" }));

        TNavBar *nav = m_main->navBar();
        QCOMPARE(nav->objectName(), QStringLiteral("MainNavBar"));
        // Items are found by these object names; viewCommands compares currentItem with the same
        // names.
        QCOMPARE(nav->itemNames(),
            (QStringList { "contacList", "groupList", "composer", "Inbox", "outbox", "sentbox",
                "Liste_campagne", "indicatifs" }));
        QStringList texts;
        for (const QString &name : nav->itemNames()) {
            texts << nav->item(name)->text();
            QVERIFY2(!nav->item(name)->icon().isNull(), qPrintable(name));
        }
        QCOMPARE(texts,
            (QStringList { "Mes contacts", "Mes groupes", "Nouveau SMS", "Boite de réception",
                "Boite d'envoi", "Historique", "Liste des campagnes", "Indicatifs Pays" }));
        QCOMPARE(nav->group(QStringLiteral("grpContacts"))->text(), QStringLiteral("Contacts"));
        QCOMPARE(nav->group(QStringLiteral("grpMessages"))->text(), QStringLiteral("Messages"));
        QCOMPARE(nav->group(QStringLiteral("grpParametres"))->text(), QStringLiteral("Paramètres"));
        // The bar's width stays between 176 and 200; noClippedText requires every item text to fit
        // within the upper bound in each language.
        QVERIFY(nav->width() >= 176 && nav->width() <= 200);
        QVERIFY(m_main->minimumWidth() >= 800 && m_main->minimumHeight() >= 600);
        QVERIFY(m_main->statusPanel(0)->minimumWidth() >= 600);
    }

    // The same windows reached through actions and through mouse clicks on navigation items, so
    // both routes are wired to the view commands.
    void menuEntriesAndItemsRunTheCommands()
    {
        m_main->action(QStringLiteral("actHistorique"))->trigger();
        QCOMPARE(m_main->frontWindow(), m_main->workingWindow(WindowKind::ListSentItem));
        m_main->action(QStringLiteral("actNouveauSMS"))->trigger();
        QCOMPARE(m_main->frontWindow(), m_main->workingWindow(WindowKind::SMSCompose));
        // The action named dxBarButton6 brings the import window in front, the one window without
        // a navigation item.
        m_main->action(QStringLiteral("dxBarButton6"))->trigger();
        QCOMPARE(m_main->frontWindow(), m_main->workingWindow(WindowKind::ImportContact));
        QTest::mouseClick(m_main->navBar()->item(QStringLiteral("indicatifs")), Qt::LeftButton);
        QCOMPARE(m_main->frontWindow(), m_main->workingWindow(WindowKind::ListIndicatifs));
        QTest::mouseClick(m_main->navBar()->item(QStringLiteral("groupList")), Qt::LeftButton);
        QCOMPARE(m_main->frontWindow(), m_main->workingWindow(WindowKind::ListGroup));
    }

    // The action dxBarButton20 makes 1036 active, which shows German texts, and writes LangID=1036
    // to the ini at once; dxBarButton15 returns to 1033 and French.
    void switchToGermanAndBack()
    {
        m_main->action(QStringLiteral("dxBarButton20"))->trigger();
        QCOMPARE(m_main->languageManager().activeLanguage(), 1036);
        // The trailing newline in the search text makes the match cover the whole value, so a
        // longer number beginning with 1036 would not pass.
        QVERIFY(m_folder->readIni().contains(QStringLiteral("LangID=1036\n")));
        QCOMPARE(m_main->navBar()->item(QStringLiteral("contacList"))->text(),
            QStringLiteral("Meine Kontakte"));
        QCOMPARE(m_main->menus()[0]->title(), QStringLiteral("&Datei"));
        QVERIFY(m_main->action(QStringLiteral("dxBarButton20"))->isChecked());
        // LanguageTable::current follows the active language, so texts shared across windows
        // change together with the frame.
        QCOMPARE(LanguageTable::current(LanguageTable::ConfirmDeletionCaption),
            QStringLiteral("Achtung"));
        // Caption panels carry exactly one leading blank in any language but French.
        QCOMPARE(captionOf(m_main->workingWindow(WindowKind::ListContact)),
            QStringLiteral(" Kontaktverwaltung"));
        QCOMPARE(captionOf(m_main->workingWindow(WindowKind::SMSCompose)),
            QStringLiteral(" SMS-Nachricht verfassen"));
        QCOMPARE(captionOf(m_main->workingWindow(WindowKind::ListInbox)),
            QStringLiteral(" Posteingang"));
        // The group list carries its translated text in its window title rather than a caption
        // panel.
        QCOMPARE(m_main->workingWindow(WindowKind::ListGroup)->windowTitle(),
            QStringLiteral("Verwaltung der Kontaktgruppen"));
        // What shows table texts is refilled: the import's fields and three state filters.
        QCOMPARE(ProbeForm::entries(QStringLiteral("InitialiserListe")),
            QStringList { QStringLiteral("FMListImportContact/MainForm") });
        // Refills may come in any order, so the names are sorted before comparison.
        QStringList refilled = ProbeForm::entries(QStringLiteral("RempliCombo"));
        refilled.sort();
        QCOMPARE(refilled, (QStringList { "FListCampgne", "FListOutbox", "FListSentItem" }));

        m_main->action(QStringLiteral("dxBarButton15"))->trigger();
        QCOMPARE(m_main->languageManager().activeLanguage(), 1033);
        QVERIFY(m_folder->readIni().contains(QStringLiteral("LangID=1033\n")));
        QCOMPARE(m_main->navBar()->item(QStringLiteral("contacList"))->text(),
            QStringLiteral("Mes contacts"));
        QCOMPARE(LanguageTable::current(LanguageTable::ConfirmDeletionCaption),
            QStringLiteral("Attention"));
        // A second table entry shows the whole table returned to French, not only the caption
        // text.
        QCOMPARE(LanguageTable::current(LanguageTable::MessageFailed), QStringLiteral("Echec"));
        QCOMPARE(captionOf(m_main->workingWindow(WindowKind::ListContact)),
            QStringLiteral(" Gestion des contacts"));
        QCOMPARE(captionOf(m_main->workingWindow(WindowKind::ListInbox)),
            QStringLiteral(" Boite de réception"));
    }

    // Without a German file the choice is still stored, and everything stays French.
    void germanWithoutItsFile()
    {
        // A folder of its own holding only the en and es files, so German cannot load.
        ProgramFolderFixture folder;
        folder.addLanguageFiles({ "en", "es" });
        folder.writeIni(m_db->params(), 1033);
        // The startup from init is dropped before a second one starts; cleanup's later reset of
        // the empty pointer then does nothing.
        m_startup.reset();
        TStartup startup(folder.path(), &createProbe);
        TMainForm *main = startup.start();
        QVERIFY(main);
        // Called directly instead of through its action, with the same effect on the stored
        // choice.
        main->dxBarButton20Click();
        QCOMPARE(main->languageManager().activeLanguage(), 1033);
        // The French action stays checked, since the language that is shown never changed.
        QVERIFY(main->action(QStringLiteral("dxBarButton15"))->isChecked());
        // The ini already holds 1036, so the choice is stored even though its file was missing.
        QVERIFY(folder.readIni().contains(QStringLiteral("LangID=1036\n")));
        QCOMPARE(main->navBar()->item(QStringLiteral("contacList"))->text(),
            QStringLiteral("Mes contacts"));
        QCOMPARE(LanguageTable::current(LanguageTable::ConfirmDeletionCaption),
            QStringLiteral("Attention"));
        QCOMPARE(captionOf(main->workingWindow(WindowKind::ListContact)),
            QStringLiteral(" Gestion des contacts"));
    }

    // A filter bar is laid out as a chain: a longer label pushes everything after it right.
    void filterChainLayout()
    {
        QWidget *contacts = m_main->workingWindow(WindowKind::ListContact);
        // A bar with five label and edit pairs and a check box, named as the contact list's filter
        // controls. Every label starts 5 wide at x 0, so each position read afterwards comes from
        // ReorganiserComponentsAfterTraduction.
        auto *bar = new QWidget(contacts);
        bar->setObjectName(QStringLiteral("FilterPanel"));
        bar->setGeometry(0, 60, 1000, 40);
        const char *names[] = { "src_num", "src_nom", "src_prenom", "src_Tel", "src_groupes" };
        const char *labels[] = { "src_num_label", "src_nom_label", "src_prenom_label",
            "src_tel_label", "src_groupes_label" };
        const QStringList texts { "Id", "Nom", "Prénom", "Téléphone", "Groupes" };
        QList<QLabel *> ls;
        QList<QLineEdit *> es;
        for (int i = 0; i < 5; ++i) {
            ls << addControl<QLabel>(bar, labels[i], texts[i], 5, 9);
            // Edits get widths 60, 70, 80, 90 and 100, which the layout must keep while it resizes
            // only the labels.
            es << addControl<QLineEdit>(bar, names[i], QString(), 60 + 10 * i);
        }
        auto *all = addControl<QCheckBox>(bar, "cbtous", QStringLiteral("Afficher obsolètes"), 10);

        // The chain starts at x 8, puts each edit 4 after its label and each next label 16 after
        // the edit. For a 20-wide first label that gives label 8 to 28, edit at 32 ending at 92,
        // and the second label at 108.
        m_main->ReorganiserComponentsAfterTraduction();
        int x = 8;
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(ls[i]->x(), x);
            QCOMPARE(ls[i]->width(), ls[i]->sizeHint().width()); // labels take their text's width
            // The layout moves controls only along x; the y of 9 given by addControl is kept.
            QCOMPARE(ls[i]->y(), 9);
            QCOMPARE(es[i]->x(), ls[i]->x() + ls[i]->width() + 4);
            QCOMPARE(es[i]->width(), 60 + 10 * i);
            // The running x is where the next label must start.
            x = es[i]->x() + es[i]->width() + 16;
        }
        // The check box ends the chain, 16 after the last edit, and is at least as wide as its
        // text needs.
        QCOMPARE(all->x(), x);
        QVERIFY(all->width() >= all->sizeHint().width());

        // Positions from before the longer text, to measure how far the chain moves.
        const int before = es[2]->x();
        const int tailBefore = all->x();
        ls[1]->setText(QStringLiteral("Nachname der Person"));
        m_main->ReorganiserComponentsAfterTraduction();
        // The label's new width less the width of "Nom" in the same font is how much that label
        // grew.
        const int grown
            = ls[1]->width() - QFontMetrics(ls[1]->font()).horizontalAdvance(QStringLiteral("Nom"));
        QVERIFY(grown > 50);
        // Controls before the grown label do not move.
        QCOMPARE(ls[0]->x(), 8);
        QVERIFY(es[2]->x() > before + 50);
        // Everything after the grown label moves by the same amount, so the check box shifts
        // exactly as far as the third edit.
        QCOMPARE(all->x() - tailBefore, es[2]->x() - before);
        for (int i = 0; i < 4; ++i)
            QVERIFY(ls[i + 1]->x() > es[i]->x() + es[i]->width()); // nothing overlaps
        // The layout changes geometry only; the text set by the test stays.
        QCOMPARE(ls[1]->text(), QStringLiteral("Nachname der Person"));
    }

    // The inbox takes its texts from the language table, then its chain is laid out.
    void inboxTexts()
    {
        // Controls named as the inbox's are added with French or empty texts; a language switch
        // must fill them from the language table and then lay out their chain.
        QWidget *inbox = m_main->workingWindow(WindowKind::ListInbox);
        auto *bar = new QWidget(inbox);
        addControl<QLabel>(bar, "src_Tel_lebel", QStringLiteral("Téléphone"), 5);
        addControl<QLineEdit>(bar, "src_Tel", QString(), 100);
        auto *from = addControl<QLabel>(bar, "date_debut_label", QStringLiteral("Entre"), 5);
        auto *fromEdit = addControl<QLineEdit>(bar, "date_debut", QString(), 90);
        auto *to = addControl<QLabel>(bar, "date_fin_label", QStringLiteral("Et"), 5);
        addControl<QLineEdit>(bar, "date_fin", QString(), 90);
        auto *l4 = addControl<QLabel>(inbox, "Label4", QString(), 100, 200);
        auto *l7 = addControl<QLabel>(inbox, "Label7", QString(), 100, 230);
        auto *l8 = addControl<QLabel>(inbox, "Label8", QString(), 100, 260);
        auto *del = addControl<QToolButton>(inbox, "btnSupprimer1", QString(), 30);
        auto *refresh = addControl<QToolButton>(inbox, "RefreshBtn", QString(), 30);
        auto *exportBtn = addControl<QToolButton>(inbox, "btnreprendre", QString(), 30);
        // A grid with four headers and one filled cell, to see headers replaced while its data
        // stays.
        auto *grid = new IAdvGrid(inbox);
        grid->setObjectName(QStringLiteral("gmessages"));
        grid->setColumnHeaders({ "a", "b", "c", "d" });
        grid->SetCells(0, 1, QStringLiteral("+21620111111"));

        m_main->dxBarButton19Click(); // Espagnol
        QCOMPARE(captionOf(inbox), QStringLiteral(" Bandeja de entrada"));
        QCOMPARE(del->toolTip(), QStringLiteral("Borrar mensaje"));
        QCOMPARE(refresh->toolTip(), QStringLiteral("Actualizar"));
        // The export tooltip is "Export Excel" in Spanish but changes in Portuguese.
        QCOMPARE(exportBtn->toolTip(), QStringLiteral("Export Excel"));
        QCOMPARE(to->text(), QStringLiteral("Y"));
        QCOMPARE(l4->text(), QStringLiteral("Fecha de recepción :"));
        QCOMPARE(l7->text(), QStringLiteral("Teléfono :"));
        QCOMPARE(l8->text(), QStringLiteral("Mensajes :"));
        // The column count is unchanged by the new headers.
        QCOMPARE(grid->ColCount(), 4);
        QStringList headers;
        for (int c = 0; c < 4; ++c)
            headers << grid->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList { "Teléfono", "Mensajes", "Fecha de recepción", "msg_id" }));
        // The listed messages stay through the change of headers.
        QCOMPARE(grid->Cells(0, 1), QStringLiteral("+21620111111"));
        // The date label is sized to its text, its edit follows 4 later and the next label 16
        // after that edit, the same chain as in filterChainLayout.
        QCOMPARE(from->width(), from->sizeHint().width());
        QCOMPARE(fromEdit->x(), from->x() + from->width() + 4);
        QCOMPARE(to->x(), fromEdit->x() + fromEdit->width() + 16);

        m_main->dxBarButton22Click(); // Portugais
        QCOMPARE(exportBtn->toolTip(), QStringLiteral("Exportação Excel"));
        QCOMPARE(to->text(), QStringLiteral("E"));
    }

    // In every language each text of the frame shows whole.
    void noClippedText()
    {
        // Resized to 800 by 600, the size the frame's minimum is checked against in
        // menusAndNavigationBar.
        m_main->resize(800, 600);
        // Language ids 1033 to 1038 in turn; each must become active, or the checks below would
        // measure the wrong texts.
        for (int lang = 1033; lang <= 1038; ++lang) {
            m_main->switchLanguage(lang);
            QCOMPARE(m_main->languageManager().activeLanguage(), lang);
            // Pending events are handled so layouts settle before sizes are read.
            QCoreApplication::processEvents();
            TNavBar *nav = m_main->navBar();
            QVERIFY(nav->width() <= 200);
            for (const QString &name : nav->itemNames()) {
                QToolButton *b = nav->item(name);
                // A size hint wider than the button would clip its text; the message names the
                // text, the language and both widths.
                QVERIFY2(b->sizeHint().width() <= b->width(),
                    qPrintable(QStringLiteral("%1 in %2: %3 > %4")
                                   .arg(b->text())
                                   .arg(lang)
                                   .arg(b->sizeHint().width())
                                   .arg(b->width())));
            }
            // The menu bar must fit in the frame's width without wrapping or hiding entries.
            QVERIFY(m_main->menuBar()->sizeHint().width() <= m_main->width());
            // Each view is brought in front before its caption panel is measured.
            for (const char *view : { "Liste_campagneClick", "outboxClick", "contacListClick" }) {
                QMetaObject::invokeMethod(m_main, view);
                QCoreApplication::processEvents();
                QWidget *panel = TCaptionPanel::find(m_main->frontWindow());
                QVERIFY2(panel->sizeHint().width() <= panel->width(), view);
            }
            // A new about box for each language, so its labels are built from that language's
            // texts.
            TForm5 about(m_folder->path(), m_main);
            about.show();
            QCoreApplication::processEvents();
            for (QLabel *l : about.findChildren<QLabel *>())
                QVERIFY2(l->sizeHint().width() <= l->width(), qPrintable(l->text()));
            QCOMPARE(about.windowTitle().isEmpty(), false);
        }
    }

    void aboutBox()
    {
        // The folder from init holds the logo, so building the box raises no message.
        TForm5 about(m_folder->path(), m_main);
        QVERIFY(Dialogs::requests().isEmpty());
        QVERIFY(!about.logo()->pixmap().isNull());
        QCOMPARE(about.windowTitle(), QStringLiteral("A propos de Quorvel"));
        QStringList texts;
        for (QLabel *l : about.findChildren<QLabel *>())
            texts << l->text();
        QVERIFY(texts.contains(QStringLiteral("Quorvel Professional version 3.1.2")));
        QVERIFY(texts.contains(QStringLiteral("Logiciel de communication SMS")));
        QVERIFY(texts.contains(QStringLiteral("Site web :")));
        QVERIFY(texts.contains(QStringLiteral("Support technique :")));
        auto *web = about.findChild<QLabel *>(QStringLiteral("lnkWeb"));
        auto *mail = about.findChild<QLabel *>(QStringLiteral("lnkSupport"));
        // Each link keeps its target as tooltip; the support link adds "mailto:" before the
        // address.
        QCOMPARE(web->toolTip(), QString::fromLatin1(TForm5::WebSite));
        QCOMPARE(
            mail->toolTip(), QStringLiteral("mailto:") + QString::fromLatin1(TForm5::SupportMail));
        QVERIFY(about.width() >= 557 && about.height() >= 210);

        // Without its logo file the box says so, then opens without a logo.
        QVERIFY(QFile::remove(m_folder->path() + QStringLiteral("quorvel.png")));
        TForm5 bare(m_folder->path(), m_main);
        // Exactly one critical message naming the missing file, and the box is still built,
        // without a pixmap.
        QCOMPARE(Dialogs::requests().size(), 1);
        QCOMPARE(Dialogs::lastRequest().icon, QMessageBox::Critical);
        QVERIFY(Dialogs::lastRequest().text.contains(QStringLiteral("quorvel.png")));
        QVERIFY(bare.logo()->pixmap().isNull());
    }

    // "Options GSM" starts Mirocatig/mirocat of the program folder, in its folder, with no
    // arguments and no shell in between.
    void optionsGsmStartsTheConfigurator()
    {
        // Only the folder is made at first; the program file inside it is still missing.
        const QString folder = m_folder->path() + QStringLiteral("Mirocatig");
        QVERIFY(QDir().mkpath(folder));
        const QString out = m_folder->path() + QStringLiteral("started.txt");
        // With the program missing, one message is recorded naming its full path.
        m_main->Paramtresdenvoi1Click();
        QCOMPARE(Dialogs::requests().size(), 1); // not there yet: said so
        QVERIFY(Dialogs::lastRequest().text.contains(folder + QStringLiteral("/mirocat")));

        // The script writes its argument count and working directory to a temporary file and then
        // renames it, so the test never reads a half-written result.
        QFile script(folder + QStringLiteral("/mirocat"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(
            QStringLiteral("#!/bin/sh\necho \"$# $(pwd)\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                .arg(out)
                .toUtf8());
        script.close();
        // The owner's execute bit lets the program be started directly.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_main->Paramtresdenvoi1Click();
        // The start is not awaited here, so QTRY_VERIFY_WITH_TIMEOUT polls, handling events, for
        // up to 10000 ms.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 10000);
        QFile result(out);
        QVERIFY(result.open(QIODevice::ReadOnly));
        // Expected "0 <folder>": no arguments, and the canonical folder, since the directory the
        // script prints is compared with symbolic links resolved.
        QCOMPARE(QString::fromUtf8(result.readAll()).trimmed(),
            QStringLiteral("0 ") + QDir(folder).canonicalPath());
        // Still one request: the successful start adds no message.
        QCOMPARE(Dialogs::requests().size(), 1);
    }

    // "Aide en ligne": a browser gets the web site; with none to start, a box says so.
    void onlineHelp()
    {
        // The catcher registers for the site's scheme only while the action runs, so no real
        // browser opens.
        const QUrl site(QString::fromLatin1(TForm5::WebSite));
        UrlCatcher browser;
        QDesktopServices::setUrlHandler(site.scheme(), &browser, "open");
        m_main->action(QStringLiteral("dxBarButton17"))->trigger();
        // Unset at once so the second half finds no handler.
        QDesktopServices::unsetUrlHandler(site.scheme());
        QCOMPARE(browser.opened, QList<QUrl> { site });
        QVERIFY(Dialogs::requests().isEmpty());

        // No handler and nothing on the path that opens a web page.
        const QByteArray path = qgetenv("PATH");
        // PATH and BROWSER are saved so they can be restored after the trigger.
        const QByteArray browserVar = qgetenv("BROWSER");
        // PATH points at the test folder, which holds no program, and the browser variables are
        // cleared, so nothing can open the page.
        qputenv("PATH", m_folder->path().toUtf8());
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
        m_main->action(QStringLiteral("dxBarButton17"))->trigger();
        // Restored right after the trigger; BROWSER only when it had a value before.
        qputenv("PATH", path);
        if (!browserVar.isEmpty())
            qputenv("BROWSER", browserVar);
        // One warning, and it names the site.
        QCOMPARE(Dialogs::requests().size(), 1);
        QCOMPARE(Dialogs::lastRequest().icon, QMessageBox::Warning);
        QVERIFY(Dialogs::lastRequest().text.contains(site.toString()));
    }

    void quitClosesTheMainWindow()
    {
        QVERIFY(m_main->isVisible());
        // The action named dxBarButton8 hides the main window.
        m_main->action(QStringLiteral("dxBarButton8"))->trigger();
        QVERIFY(!m_main->isVisible());
    }

private:
    // Lives for the whole class; m_folder and m_startup are rebuilt by init for each test.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ProgramFolderFixture> m_folder;
    std::unique_ptr<TStartup> m_startup;
    // Borrowed from m_startup's start(); never deleted by the test.
    TMainForm *m_main = nullptr;
};

int main(int argc, char **argv)
{
    // The application object must exist before any widget, and ShellStyle is applied before the
    // tests so every size check is measured under it.
    IApplication app(argc, argv);
    ShellStyle::apply(app);
    TMainFormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TMainFormTest.moc"
