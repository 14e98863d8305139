/*
 * Builds the application's main window: a navigation bar and a stacked client panel side by side
 * in a splitter, plus menus and a two-panel status bar. Working windows are registered by kind
 * through setWorkingWindow, and showView docks one into the stack and brings it to the front. The
 * language menu and the saved setting go through a TLanguageManager. After each language change,
 * ReorganiserComponentsAfterTraduction re-lays out every filter bar, adjusts caption panels,
 * applies table-based texts to the inbox and calls the windows' refill slots. The constructor ends
 * in FormCreate. The first show runs FormShow, which closes the splash and calls ActiverForme to
 * restore the saved language and open the contact list.
 */
#include "client_shell/TMainForm.h"

#include "client_common/ClientGlobals.h"
#include "client_common/LanguageSettings.h"
#include "client_common/LanguageTable.h"
#include "client_common/TCaptionPanel.h"
#include "client_shell/ParameterColor.h"
#include "client_shell/TFSplashScreen.h"
#include "client_shell/TForm5.h"
#include "client_shell/TNavBar.h"
#include "client_ui/IAdvGrid.h"
#include "client_ui/IForm.h"
#include "client_ui/SqlUtils.h"
#include "client_ui/StatusText.h"
#include "dialogs/Dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QSplitter>
#include <QStackedLayout>
#include <QStatusBar>
#include <QToolButton>
#include <QUrl>

namespace quorvel {

namespace {

// Set by the constructor and cleared only by the destructor of that same window; instance()
// returns it, or null before construction and after destruction.
TMainForm *g_instance = nullptr;

QIcon icon(const char *name)
{
    // Loads an SVG from the resources by base name: icon("inbox") gives ":/shell/icons/inbox.svg".
    return QIcon(QStringLiteral(":/shell/icons/%1.svg").arg(QLatin1String(name)));
}

// The navigation item of each view (the contact import has none).
const struct
{
    WindowKind kind;
    const char *item;
} kNavItems[] = {
    { WindowKind::ListContact, "contacList" },
    { WindowKind::ListGroup, "groupList" },
    { WindowKind::SMSCompose, "composer" },
    { WindowKind::ListInbox, "Inbox" },
    { WindowKind::ListOutbox, "outbox" },
    { WindowKind::ListSentItem, "sentbox" },
    { WindowKind::ListCampgne, "Liste_campagne" },
    { WindowKind::ListIndicatifs, "indicatifs" },
};

// This is a linear search over kNavItems. ImportContact has no entry, so it yields an empty name
// and no item gets highlighted for that view.
QString navItemOf(WindowKind kind)
{
    for (const auto &n : kNavItems)
        if (n.kind == kind)
            return QString::fromLatin1(n.item);
    return {};
}

// The language entries of the menu, in their order, with their identifiers.
const struct
{
    const char *name;
    const char *text;
    // The identifier is the one TLanguageManager understands: 1033 to 1038 map in order to fr, en,
    // es, de, it, pt. The entry name is also the action's object name and its key in m_actions.
    int langId;
} kLanguageEntries[] = {
    { "dxBarButton14", QT_TRANSLATE_NOOP("quorvel::TMainForm", "Anglais"), 1034 },
    { "dxBarButton15", QT_TRANSLATE_NOOP("quorvel::TMainForm", "Français"), 1033 },
    { "dxBarButton19", QT_TRANSLATE_NOOP("quorvel::TMainForm", "Espagnol"), 1035 },
    { "dxBarButton20", QT_TRANSLATE_NOOP("quorvel::TMainForm", "Allemand"), 1036 },
    { "dxBarButton21", QT_TRANSLATE_NOOP("quorvel::TMainForm", "Italien"), 1037 },
    { "dxBarButton22", QT_TRANSLATE_NOOP("quorvel::TMainForm", "Portugais"), 1038 },
};

// The filter bar of each list window: label and control pairs laid out left to right, then
// the last control (if any). The inbox comes last: its texts are set before its layout.
struct Chain
{
    WindowKind kind;
    // Names come in label/control pairs, so the count should be even; a trailing odd name is never
    // read by layoutChain.
    std::vector<const char *> pairs;
    // May be null when the bar has no trailing control.
    const char *last;
};

// Built once, on first call. The order matters: ReorganiserComponentsAfterTraduction skips the
// inbox inside its loop and lays it out separately through back().
const std::vector<Chain> &chains()
{
    static const std::vector<Chain> c = {
        { WindowKind::ListContact,
            { "src_num_label", "src_num", "src_nom_label", "src_nom", "src_prenom_label",
                "src_prenom", "src_tel_label", "src_Tel", "src_groupes_label", "src_groupes" },
            "cbtous" },
        { WindowKind::ListGroup,
            { "src_num_label", "src_num", "src_nom_label", "src_nom", "src_description_label",
                "src_description" },
            "cbtous" },
        { WindowKind::ListOutbox,
            { "src_tel_label", "src_Tel", "src_nom_label", "src_nom", "src_campagne_label",
                "src_campagne", "Etat_msg_label", "Etat_msg", "date_debut_label", "date_debut",
                "date_fin_label", "date_fin" },
            nullptr },
        { WindowKind::ListSentItem,
            { "src_tel_label", "src_Tel", "src_nom_label", "src_nom", "src_campagne_label",
                "src_campagne", "Etat_msg_label", "Etat_msg", "date_debut_label", "date_debut",
                "date_fin_label", "date_fin" },
            nullptr },
        { WindowKind::ListCampgne,
            { "src_nom_label", "src_nom", "Etat_campagne_label", "Etat_campagne",
                "date_debut_label", "date_debut", "date_fin_label", "date_fin" },
            nullptr },
        { WindowKind::ListIndicatifs,
            { "src_zone_label", "src_zone", "src_pays_label", "src_pays", "src_indicatif_label",
                "src_indicatif" },
            "cbtous" },
        { WindowKind::ListInbox,
            { "src_Tel_lebel", "src_Tel", "date_debut_label", "date_debut", "date_fin_label",
                "date_fin" },
            nullptr },
    };
    return c;
}

// A label (or check box) takes the width of its text, so a translation longer than the
// French caption is never cut.
void fitToText(QWidget *w)
{
    if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w))
        w->resize(w->sizeHint().width(), w->height());
}

// First label at 8, each control 4 pixels right of its label, each following label (and the
// last control) 16 pixels right of the control before it. Filter bars place these controls
// themselves, without a layout manager, so that this is where they stay.
void layoutChain(QWidget *form, const Chain &chain)
{
    // Example: a label 40 wide at x 8 puts its control at 52. If that control is 100 wide, the
    // next label starts at 168. A pair with either widget missing is skipped and does not advance
    // x. The vertical positions are never touched.
    if (!form)
        return;
    int x = 8;
    bool any = false;
    for (size_t i = 0; i + 1 < chain.pairs.size(); i += 2) {
        auto *label = form->findChild<QWidget *>(QLatin1String(chain.pairs[i]));
        auto *edit = form->findChild<QWidget *>(QLatin1String(chain.pairs[i + 1]));
        if (!label || !edit)
            continue;
        fitToText(label);
        label->move(x, label->y());
        edit->move(label->x() + label->width() + 4, edit->y());
        x = edit->x() + edit->width() + 16;
        any = true;
    }
    // The trailing control is placed only if at least one pair was found, so a window without this
    // filter bar is left untouched.
    if (any && chain.last) {
        if (auto *last = form->findChild<QWidget *>(QLatin1String(chain.last))) {
            fitToText(last);
            last->move(x, last->y());
        }
    }
}

void setText(QWidget *root, const char *name, const QString &text)
{
    // Writing the "text" property works for any widget type that exposes it (labels, buttons,
    // check boxes). An unknown name changes nothing, and with duplicate names only the first match
    // found is changed.
    if (auto *w = root->findChild<QWidget *>(QLatin1String(name)))
        w->setProperty("text", text);
}

void setHint(QWidget *root, const char *name, const QString &text)
{
    if (auto *w = root->findChild<QWidget *>(QLatin1String(name)))
        w->setToolTip(text);
}

// Runs a refill slot of a window when the window has one.
void invokeIfPresent(QObject *target, const char *method, QObject *sender)
{
    if (!target)
        return;
    const QMetaObject *mo = target->metaObject();
    // A name such as "RempliCombo" is tried first as "RempliCombo(QObject*)", then as
    // "RempliCombo()". A window with neither slot is skipped.
    const QByteArray withSender = QByteArray(method) + "(QObject*)";
    if (mo->indexOfMethod(withSender.constData()) >= 0) {
        // The slot runs inside IForm::guard.
        IForm::guard([&] { QMetaObject::invokeMethod(target, method, Q_ARG(QObject *, sender)); });
    } else if (mo->indexOfMethod((QByteArray(method) + "()").constData()) >= 0) {
        IForm::guard([&] { QMetaObject::invokeMethod(target, method); });
    }
}

} // namespace

// The order of steps matters. retranslateUi looks up the menus and actions by name and
// dereferences them, so buildMenus and buildNavBar must run before it. FormCreate runs last, when
// the widgets exist.
TMainForm::TMainForm(const QString &programFolder, QWidget *parent)
    : QMainWindow(parent)
    , m_programFolder(programFolder)
{
    g_instance = this;
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Quorvel Dezezaduv"));
    setWindowIcon(icon("quorvel"));
    setMinimumSize(800, 600);

    // Created without a parent; adding it to the splitter makes the splitter its owner.
    m_navBar = new TNavBar;
    m_navBar->setObjectName(QStringLiteral("MainNavBar"));
    buildNavBar();

    m_clientPanel = new QWidget;
    m_clientPanel->setObjectName(QStringLiteral("AdvPanel1"));
    m_stack = new QStackedLayout(m_clientPanel);
    m_stack->setContentsMargins(0, 0, 0, 0);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("Splitter1"));
    m_splitter->addWidget(m_navBar);
    m_splitter->addWidget(m_clientPanel);
    // Neither pane can be collapsed to nothing. Extra window width goes only to the client panel,
    // because its stretch factor is 1 and the navigation bar's is 0.
    m_splitter->setCollapsible(0, false);
    m_splitter->setCollapsible(1, false);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setHandleWidth(1);
    setCentralWidget(m_splitter);

    buildMenus();

    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    for (int i = 0; i < 2; ++i) {
        m_status[i] = new QLabel(this);
        m_status[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    }
    // Panel 0 takes the status messages with at least 600 pixels; panel 1 stretches over the rest
    // of the bar.
    m_status[0]->setMinimumWidth(600);
    statusBar()->addWidget(m_status[0], 0);
    statusBar()->addWidget(m_status[1], 1);
    // From here on, every SetStatusText call in the client lands in panel 0. The destructor
    // removes this hook before the label goes away.
    SetStatusTextHook([this](const QString &text) { m_status[0]->setText(text); });

    retranslateUi();
    FormCreate();
}

TMainForm::~TMainForm()
{
    // The global state is cleared only if this is still the registered window, so destroying an
    // older window cannot unhook a newer one.
    if (g_instance == this) {
        g_instance = nullptr;
        SetStatusTextHook({});
    }
}

TMainForm *TMainForm::instance()
{
    return g_instance;
}

QString TMainForm::settingsPath() const
{
    // The settings file location is derived from the program folder, and language reads and writes
    // go to that path.
    return LanguageSettings::settingsPath(m_programFolder);
}

void TMainForm::buildNavBar()
{
    m_navBar->addGroup(QStringLiteral("grpContacts"), {});
    m_navBar->addItem(QStringLiteral("contacList"), {}, icon("contacts"));
    m_navBar->addItem(QStringLiteral("groupList"), {}, icon("groups"));
    m_navBar->addGroup(QStringLiteral("grpMessages"), {});
    m_navBar->addItem(QStringLiteral("composer"), {}, icon("compose"));
    m_navBar->addItem(QStringLiteral("Inbox"), {}, icon("inbox"));
    m_navBar->addItem(QStringLiteral("outbox"), {}, icon("outbox"));
    m_navBar->addItem(QStringLiteral("sentbox"), {}, icon("history"));
    m_navBar->addItem(QStringLiteral("Liste_campagne"), {}, icon("campaigns"));
    m_navBar->addGroup(QStringLiteral("grpParametres"), {});
    m_navBar->addItem(QStringLiteral("indicatifs"), {}, icon("globe"));
    m_navBar->finish();

    // A click on item "Inbox" invokes the slot InboxClick by name. An item whose name plus "Click"
    // is not a slot of this window calls nothing.
    connect(m_navBar, &TNavBar::itemClicked, this, [this](const QString &name) {
        // The same handler names as the items' own.
        QMetaObject::invokeMethod(this, (name + QStringLiteral("Click")).toLatin1().constData());
    });
}

void TMainForm::buildMenus()
{
    // The slot may be a member pointer or a lambda. Actions are stored by object name, so names
    // must be unique, because retranslateUi and action() find them only by that key.
    auto addAction = [this](QMenu *menu, const char *name, const QIcon &ic, auto slot) {
        auto *a = menu->addAction(ic, QString());
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
        m_actions.insert(QLatin1String(name), a);
        return a;
    };
    auto addMenu = [this](const char *name) {
        QMenu *m = menuBar()->addMenu(QString());
        m->setObjectName(QLatin1String(name));
        m_menus.insert(QLatin1String(name), m);
        return m;
    };
    menuBar()->setObjectName(QStringLiteral("MainMenu"));

    QMenu *file = addMenu("mnuFichier");
    addAction(file, "actNouveauSMS", icon("compose"), &TMainForm::composerClick)
        ->setShortcut(QKeySequence::New);
    file->addSeparator();
    addAction(file, "dxBarButton6", icon("import"), &TMainForm::dxBarButton6Click);
    file->addSeparator();
    addAction(file, "dxBarButton8", icon("quit"), &TMainForm::dxBarButton8Click)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu *view = addMenu("mnuAffichage");
    addAction(view, "actContacts", icon("contacts"), &TMainForm::contacListClick);
    addAction(view, "actGroupes", icon("groups"), &TMainForm::groupListClick);
    view->addSeparator();
    addAction(view, "actBoiteEnvoi", icon("outbox"), &TMainForm::outboxClick);
    addAction(view, "actHistorique", icon("history"), &TMainForm::sentboxClick);
    addAction(view, "actCampagnes", icon("campaigns"), &TMainForm::Liste_campagneClick);

    QMenu *languages = addMenu("mnuLangues");
    m_languageGroup = new QActionGroup(this);
    // Exclusive, so at most one language shows checked. checkActiveLanguage, not the click,
    // decides which one.
    m_languageGroup->setExclusive(true);
    for (const auto &entry : kLanguageEntries) {
        const int id = entry.langId;
        // Each menu entry calls switchLanguage with its own identifier, just as the matching
        // dxBarButtonNNClick slot does.
        QAction *a = addAction(languages, entry.name, QIcon(), [this, id] { switchLanguage(id); });
        a->setCheckable(true);
        a->setData(id);
        m_languageGroup->addAction(a);
    }

    QMenu *settings = addMenu("mnuParametres");
    addAction(settings, "Paramtresdenvoi1", icon("settings"), &TMainForm::Paramtresdenvoi1Click);

    QMenu *help = addMenu("mnuAide");
    addAction(help, "dxBarButton17", icon("help"), &TMainForm::dxBarButton17Click)
        ->setShortcut(QKeySequence::HelpContents);
    help->addSeparator();
    addAction(help, "Apropos1", icon("about"), &TMainForm::Apropos1Click);
}

void TMainForm::retranslateUi()
{
    // operator[] on a name that buildMenus did not insert would add a null entry and crash here,
    // so these keys must match buildMenus exactly.
    m_menus[QStringLiteral("mnuFichier")]->setTitle(tr("&Fichier"));
    m_menus[QStringLiteral("mnuAffichage")]->setTitle(tr("&Affichage"));
    m_menus[QStringLiteral("mnuLangues")]->setTitle(tr("&Langues"));
    m_menus[QStringLiteral("mnuParametres")]->setTitle(tr("&Paramètres"));
    m_menus[QStringLiteral("mnuAide")]->setTitle(tr("&?"));

    const QList<QPair<const char *, QString>> texts = {
        { "actNouveauSMS", tr("&Nouveau SMS") },
        { "dxBarButton6", tr("Import Contacts") },
        { "dxBarButton8", tr("&Quitter") },
        { "actContacts", tr("Contacts") },
        { "actGroupes", tr("Groupes") },
        { "actBoiteEnvoi", tr("Boite d'envoi") },
        { "actHistorique", tr("Historique") },
        { "actCampagnes", tr("Campagnes") },
        { "Paramtresdenvoi1", tr("Options GSM") },
        { "dxBarButton17", tr("Aide en ligne...") },
        { "Apropos1", tr("A propos") },
    };
    for (const auto &[name, text] : texts)
        m_actions[QLatin1String(name)]->setText(text);
    for (const auto &entry : kLanguageEntries) {
        QAction *a = m_actions[QLatin1String(entry.name)];
        // tr() finds these texts because QT_TRANSLATE_NOOP marked them in the same
        // "quorvel::TMainForm" context.
        a->setText(tr(entry.text));
        a->setToolTip(a->text()); // each entry's hint is its caption
    }

    m_navBar->setText(QStringLiteral("grpContacts"), tr("Contacts"));
    m_navBar->setText(QStringLiteral("contacList"), tr("Mes contacts"));
    m_navBar->setText(QStringLiteral("groupList"), tr("Mes groupes"));
    m_navBar->setText(QStringLiteral("grpMessages"), tr("Messages"));
    m_navBar->setText(QStringLiteral("composer"), tr("Nouveau SMS"));
    m_navBar->setText(QStringLiteral("Inbox"), tr("Boite de réception"));
    m_navBar->setText(QStringLiteral("outbox"), tr("Boite d'envoi"));
    m_navBar->setText(QStringLiteral("sentbox"), tr("Historique"));
    m_navBar->setText(QStringLiteral("Liste_campagne"), tr("Liste des campagnes"));
    m_navBar->setText(QStringLiteral("grpParametres"), tr("Paramètres"));
    m_navBar->setText(QStringLiteral("indicatifs"), tr("Indicatifs Pays"));
    // The width is refitted after the texts change, because the width the navigation bar needs
    // depends on its current captions.
    fitNavBar();
}

// 176 pixels unless a translation needs more, never more than 200.
void TMainForm::fitNavBar()
{
    const int needed = m_navBar->neededWidth();
    // Examples: a need of 150 gives 176 (with a minimum width of 150), a need of 190 gives 190,
    // and a need of 230 gives 200.
    const int width = qBound(176, needed, 200);
    m_navBar->setMinimumWidth(qMin(needed, 200));
    m_navBar->setMaximumWidth(200);
    QList<int> sizes = m_splitter->sizes();
    // Only a pane that is too narrow is widened, and the width comes out of the client panel so
    // the total stays the same: {150, 850} with width 190 becomes {190, 810}. A pane that is
    // already wider is left as the user set it.
    if (sizes.size() == 2 && sizes[0] < width) {
        const int total = sizes[0] + sizes[1];
        sizes[0] = width;
        sizes[1] = qMax(0, total - width);
        m_splitter->setSizes(sizes);
    } else if (sizes.size() == 2 && sizes[0] == 0) {
        m_splitter->setSizes({ width, qMax(1, this->width() - width) });
    }
}

void TMainForm::FormCreate()
{
    ClientGlobals &g = ClientGlobals::instance();
    g.programFolder = m_programFolder;
    g.applicationFontName = QStringLiteral("Myriad Web Pro");
    // The list windows export .xlsx workbooks of their own writing.
    g.exportExtension = QStringLiteral(".xlsx");
    g.exportFilter = QStringLiteral("Fichiers Excel (*.xlsx)");
    // Registers every loadable .qm file in the program folder under its language, skipping French
    // and unknown languages.
    m_languages.registerFolder(m_programFolder);

    // The three colour lookups read the parameters table and run together as one block under
    // IForm::guard.
    IForm::guard([&] {
        g.campaignFrontColor = ParameterColor::fromString(SqlString(QStringLiteral(
            "select prm_val from parameters where prm_libelle like 'CMP_FRONT_COLOR'")));
        g.campaignBackgroundColor = ParameterColor::fromString(SqlString(QStringLiteral(
            "select prm_val from parameters where prm_libelle like 'CMP_BACKGROUND_COLOR'")));
        g.campaignAbandonedColor = ParameterColor::fromString(SqlString(QStringLiteral(
            "select prm_val from parameters where prm_libelle like 'CMP_ABONDONNEE'")));
    });

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The window first gets the screen's available size (never below its minimum), centred.
        // That becomes the normal geometry when it is restored from maximized.
        resize(area.size().expandedTo(minimumSize()));
        move(area.center() - rect().center());
    }
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TMainForm::setSplash(std::unique_ptr<TFSplashScreen> splash)
{
    m_splash = std::move(splash);
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // m_shown makes FormShow run on the first show only. Showing the window again later, for
    // example after it is restored, does not repeat the start-up steps.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TMainForm::FormShow()
{
    if (m_splash) {
        // release() hands the splash to Qt's deferred deletion instead of deleting it inside this
        // show event.
        m_splash->close();
        // Deleted once this show's events are through, as it may still be painting.
        m_splash.release()->deleteLater();
    }
    // Maximizing again here covers a show that did not keep the state set in FormCreate.
    setWindowState(windowState() | Qt::WindowMaximized);
    ActiverForme();
}

void TMainForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QMainWindow::changeEvent(event);
}

// Registering a kind again replaces the earlier entry. A null form can be stored, and showView
// then ignores that kind.
void TMainForm::setWorkingWindow(WindowKind kind, IForm *form)
{
    // Owned by the client panel from the moment it is set, docked or not: a start-up that fails
    // half-way leaves nothing behind.
    if (form && form->parentWidget() != m_clientPanel)
        form->setParent(m_clientPanel);
    m_windows[kind] = form;
    // A window that opens the contact import asks for it through this signal.
    if (form && form->metaObject()->indexOfSignal("importRequested()") >= 0)
        connect(form, SIGNAL(importRequested()), this, SLOT(dxBarButton6Click()));
}

IForm *TMainForm::workingWindow(WindowKind kind) const
{
    return m_windows.value(kind);
}

void TMainForm::dock(IForm *form)
{
    if (!form)
        return;
    // A window is added to the stack only if it is not already there. addWidget also reparents it
    // to the client panel.
    if (form->parentWidget() != m_clientPanel || m_stack->indexOf(form) < 0)
        m_stack->addWidget(form);
}

QWidget *TMainForm::frontWindow() const
{
    // Null while the stack is still empty.
    return m_stack->currentWidget();
}

QLabel *TMainForm::statusPanel(int index) const
{
    // Only indexes 0 and 1 exist; any other index gives null.
    return index >= 0 && index < 2 ? m_status[index] : nullptr;
}

QAction *TMainForm::action(const QString &name) const
{
    return m_actions.value(name);
}

QList<QMenu *> TMainForm::menus() const
{
    QList<QMenu *> list;
    // Menus come back in menu-bar order, taken from the bar's actions.
    for (QAction *a : menuBar()->actions())
        if (a->menu())
            list << a->menu();
    return list;
}

void TMainForm::setStatusText(const QString &text)
{
    SetStatusText(text);
}

int TMainForm::ReadLanguageID() const
{
    return LanguageSettings::ReadLanguageID(settingsPath());
}

void TMainForm::WriteLanguageID(int langId) const
{
    if (!LanguageSettings::WriteLanguageID(settingsPath(), langId))
        throw std::runtime_error("Cannot write " + settingsPath().toStdString());
}

void TMainForm::showView(WindowKind kind, bool reorganise)
{
    IForm *form = m_windows.value(kind);
    // An unregistered kind does nothing: the current view, the status text and the navigation
    // highlight all stay as they were.
    if (!form)
        return;
    dock(form);
    m_stack->setCurrentWidget(form);
    form->show();
    form->raise();
    form->activate();
    form->repaint();
    setStatusText(QString());
    // Only the contact import passes false, so opening it does not re-lay out the other windows or
    // call their refill slots.
    if (reorganise)
        ReorganiserComponentsAfterTraduction(this);
    // Runs after the window is current; for the import view the name is empty.
    m_navBar->setCurrentItem(navItemOf(kind));
    emit viewShown(form);
}

void TMainForm::contacListClick()
{
    showView(WindowKind::ListContact, true);
}
void TMainForm::groupListClick()
{
    showView(WindowKind::ListGroup, true);
}
void TMainForm::composerClick()
{
    showView(WindowKind::SMSCompose, true);
}
void TMainForm::InboxClick()
{
    showView(WindowKind::ListInbox, true);
}
void TMainForm::outboxClick()
{
    showView(WindowKind::ListOutbox, true);
}
void TMainForm::sentboxClick()
{
    showView(WindowKind::ListSentItem, true);
}
void TMainForm::Liste_campagneClick()
{
    showView(WindowKind::ListCampgne, true);
}
void TMainForm::indicatifsClick()
{
    showView(WindowKind::ListIndicatifs, true);
}
void TMainForm::dxBarButton6Click()
{
    showView(WindowKind::ImportContact, false);
}

void TMainForm::dxBarButton8Click()
{
    close();
}

void TMainForm::Paramtresdenvoi1Click()
{
    const QString folder = QDir(m_programFolder).filePath(QStringLiteral("Mirocatig"));
    const QString program = QDir(folder).filePath(QStringLiteral("mirocat"));
    // Started with an argument list, never through a shell; the client does not wait for it.
    if (!QFileInfo(program).isExecutable() || !QProcess::startDetached(program, {}, folder)) {
        Dialogs::error(this, Dialogs::applicationCaption(),
            tr("Impossible de lancer le configurateur %1").arg(program));
    }
}

void TMainForm::dxBarButton17Click()
{
    const QString address = QString::fromLatin1(TForm5::WebSite);
    // Without a browser (a bare desktop, a server) nothing would happen at all: say so.
    if (!QDesktopServices::openUrl(QUrl(address)))
        Dialogs::warning(this, Dialogs::applicationCaption(),
            tr("Aucun navigateur n'a pu ouvrir l'aide en ligne (%1).").arg(address));
}

void TMainForm::Apropos1Click()
{
    // The box is modal and lives on the stack, so it is destroyed when exec() returns.
    TForm5 box(m_programFolder, this);
    box.exec();
}

void TMainForm::dxBarButton14Click()
{
    switchLanguage(1034);
}
void TMainForm::dxBarButton15Click()
{
    switchLanguage(1033);
}
void TMainForm::dxBarButton19Click()
{
    switchLanguage(1035);
}
void TMainForm::dxBarButton20Click()
{
    switchLanguage(1036);
}
void TMainForm::dxBarButton21Click()
{
    switchLanguage(1037);
}
void TMainForm::dxBarButton22Click()
{
    switchLanguage(1038);
}

void TMainForm::checkActiveLanguage()
{
    for (QAction *a : m_languageGroup->actions())
        a->setChecked(a->data().toInt() == m_languages.activeLanguage());
}

void TMainForm::switchLanguage(int langId)
{
    // If no files are registered for langId, setActiveLanguage falls back to the default language.
    // The saved value below is still the requested langId. setActiveLanguage delivers
    // LanguageChange before returning, so every window has new texts before the re-layout runs.
    m_languages.setActiveLanguage(langId);
    checkActiveLanguage();
    ReorganiserComponentsAfterTraduction(this);
    IForm::guard([&] { WriteLanguageID(langId); });
}

void TMainForm::ActiverForme()
{
    // Restores the saved language, then opens the group list and the contact list. The contact
    // list is opened last, so it is the view left in front.
    m_languages.setActiveLanguage(ReadLanguageID());
    checkActiveLanguage();
    ReorganiserComponentsAfterTraduction(this);
    groupListClick();
    contacListClick();
}

void TMainForm::fixCaptionPanel(QWidget *form, int langId)
{
    // French captions keep their leading spaces. Other languages get exactly one: "   Mes
    // contacts" becomes " Mes contacts", and an empty caption becomes " ".
    if (langId == LanguageTable::French)
        return;
    QWidget *panel = TCaptionPanel::find(form);
    if (!panel)
        return;
    QString text = panel->property("text").toString();
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    panel->setProperty("text", QStringLiteral(" ") + text.mid(i));
}

void TMainForm::applyInboxTexts(int langId)
{
    // The inbox takes these texts from LanguageTable by language id instead of from the installed
    // translators.
    QWidget *inbox = m_windows.value(WindowKind::ListInbox);
    if (!inbox)
        return;
    using T = LanguageTable;
    if (QWidget *panel = TCaptionPanel::find(inbox))
        panel->setProperty("text", T::inboxText(T::InboxCaption, langId));
    setHint(inbox, "btnSupprimer1", T::inboxText(T::InboxDeleteHint, langId));
    setHint(inbox, "RefreshBtn", T::inboxText(T::InboxRefreshHint, langId));
    setHint(inbox, "btnreprendre", T::inboxText(T::InboxExportHint, langId));
    setText(inbox, "src_Tel_lebel", T::inboxText(T::InboxPhoneFilterLabel, langId));
    setText(inbox, "date_debut_label", T::inboxText(T::InboxFromLabel, langId));
    setText(inbox, "date_fin_label", T::inboxText(T::InboxToLabel, langId));
    setText(inbox, "Label4", T::inboxText(T::InboxReceivedLabel, langId));
    setText(inbox, "Label7", T::inboxText(T::InboxPhoneLabel, langId));
    setText(inbox, "Label8", T::inboxText(T::InboxMessageLabel, langId));
    if (auto *grid = inbox->findChild<IAdvGrid *>(QStringLiteral("gmessages"))) {
        const QStringList headers { T::inboxText(T::InboxHeader1, langId),
            T::inboxText(T::InboxHeader2, langId), T::inboxText(T::InboxHeader3, langId),
            T::inboxText(T::InboxHeader4, langId) };
        // This runs each time a view is shown: the header row changes, the listed messages stay.
        if (grid->ColCount() == headers.size()) {
            for (int c = 0; c < headers.size(); ++c)
                grid->setColumnHeader(c, headers[c]);
        } else {
            grid->setColumnHeaders(headers);
        }
    }
}

void TMainForm::ReorganiserComponentsAfterTraduction(QObject *sender)
{
    // Filter bars are fitted to the current language's texts. Because fitToText sizes each label
    // from its text, the inbox is laid out only after its table texts are set.
    const int lang = m_languages.activeLanguage();
    for (const Chain &chain : chains()) {
        if (chain.kind == WindowKind::ListInbox)
            continue;
        QWidget *form = m_windows.value(chain.kind);
        layoutChain(form, chain);
        fixCaptionPanel(form, lang);
    }
    // The import and compose windows have no filter bar, so only their caption panels are
    // adjusted.
    fixCaptionPanel(m_windows.value(WindowKind::ImportContact), lang);
    fixCaptionPanel(m_windows.value(WindowKind::SMSCompose), lang);

    // For a language LanguageTable does not know, the inbox keeps its previous texts but is still
    // re-laid out.
    if (LanguageTable::isKnownLanguage(lang)) {
        LanguageTable::apply(lang);
        applyInboxTexts(lang);
    }
    layoutChain(m_windows.value(WindowKind::ListInbox), chains().back());

    // Refill slots run last, after the texts and layout, and receive the caller as their argument
    // when they accept one.
    invokeIfPresent(m_windows.value(WindowKind::ImportContact), "InitialiserListe", sender);
    invokeIfPresent(m_windows.value(WindowKind::ListCampgne), "RempliCombo", sender);
    invokeIfPresent(m_windows.value(WindowKind::ListOutbox), "RempliCombo", sender);
    invokeIfPresent(m_windows.value(WindowKind::ListSentItem), "RempliCombo", sender);
}

} // namespace quorvel
