/*
 * The gateway's configuration dialog. Settings are loaded into m_options at creation, each
 * control's change handler writes its value straight back into m_options, and only Apply or OK
 * saves them to the settings file. The service page starts, stops and sets the start-up of the
 * system service at once, and shows sent and failed counts from DatabaseCheck. The modem page
 * tests a port with the modem client. The language is chosen on first show, and retranslateUi
 * rewrites every caption whenever the language changes.
 */
#include "configurator/TForm1.h"

#include "PortComboBox.h"
#include "configurator/DatabaseCheck.h"
#include "configurator/TLogViewer.h"
#include "dialogs/Dialogs.h"

#include "gateway_settings/TServiceManager.h"
#include "modem/AtParsers.h"
#include "modem/OsError.h"
#include "modem/PortsFolder.h"
#include "modem/SerialPortLinks.h"
#include "modem/TBFGSMModemClient.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStringList>
#include <QTabWidget>

#include <chrono>
#include <climits>
#include <exception>
#include <optional>

using gateway_settings::ServiceControl;
using gateway_settings::TServiceManager;

namespace {

// Height of the strip under the pages that holds OK, Cancel and Apply; the pages get ClientHeight
// minus this.
constexpr int BottomBarHeight = 41;
// The right edge viewLog keeps when widened: its initial x of 225 plus its width of 75.
constexpr int ViewLogRightEdge = 300;

// The pause as a decimal integer with an optional sign; nothing otherwise.
std::optional<int> decimalInteger(const QString &text)
{
    // Eleven characters is the length of "-2147483648", the longest int with its sign.
    if (text.isEmpty() || text.size() > 11)
        return std::nullopt;
    int start = (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')) ? 1 : 0;
    if (start == text.size())
        return std::nullopt;
    // Only ASCII digits may follow the sign: "+5" gives 5, while "1e3" or "5s" give nothing.
    for (int i = start; i < text.size(); ++i)
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return std::nullopt;
    const long long value = text.toLongLong();
    // Eleven digits such as "99999999999" pass the length test but exceed INT_MAX, so they are
    // refused here.
    if (value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

QString fromStd(const std::string &s)
{
    return QString::fromStdString(s);
}

// A wait cursor while the dialog blocks on a device or a server.
class BusyCursor
{
public:
    // The destructor restores the cursor, also when an exception leaves the scope. Most callers
    // close the scope before showing any message box.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

// Labels get the common height of 16 and no object name; retranslateUi sets their text.
QLabel *addLabel(QWidget *parent, int x, int y, int w)
{
    auto *l = new QLabel(parent);
    l->setGeometry(x, y, w, 16);
    return l;
}

} // namespace

TForm1::Environment TForm1::Environment::forProgramFolder(const QString &programFolder)
{
    Environment env;
    // Example: "/opt/q/bin" gives programFolder "/opt/q/bin/", home "/opt/q", the client file
    // "/opt/q/Quorvel.ini" and the log "/opt/q/ServiceLogFile.log". QUORVEL_PORTS_DIR, when set
    // and not empty, replaces "/opt/q/ports".
    env.programFolder = QDir::cleanPath(programFolder) + QLatin1Char('/');
    const QString home = QDir::cleanPath(env.programFolder + QStringLiteral(".."));
    env.clientIniPath = home + QStringLiteral("/Quorvel.ini");
    const QString ports = qEnvironmentVariable("QUORVEL_PORTS_DIR");
    env.portsFolder = ports.isEmpty() ? home + QStringLiteral("/ports") : ports;
    env.logPath = home + QStringLiteral("/ServiceLogFile.log");
    env.modemErrorLog = home + QStringLiteral("/log.txt");
    return env;
}

TForm1::TForm1(Environment environment, QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowCloseButtonHint)
    , m_env(std::move(environment))
    , BFGSMModemClient(std::make_unique<modem::TBFGSMModemClient>())
{
    setObjectName(QStringLiteral("Form1"));
    // The modem client's fixed settings are set once here; testModemClick sets only the port, PIN
    // and init command for each test.
    BFGSMModemClient->SetTransport(modem::atCOM);
    BFGSMModemClient->SetBaudRate(modem::br1200);
    BFGSMModemClient->SetEncoding(modem::se7Bit);
    BFGSMModemClient->SetKeypadStep(true);
    BFGSMModemClient->SetPortsFolder(m_env.portsFolder.toStdString());
    BFGSMModemClient->SetErrorLogPath(m_env.modemErrorLog.toStdString());
    // buildUi must come first because retranslateUi and FormCreate use its widgets; captions are
    // set before the loaded settings fill the controls.
    buildUi();
    retranslateUi();
    FormCreate();
}

TForm1::~TForm1() = default;

TLogViewer *TForm1::logViewer() const
{
    return m_logViewer;
}

// ---------------------------------------------------------------- layout

void TForm1::buildUi()
{
    // The dialog has a fixed size, and every widget is placed by absolute geometry.
    setFixedSize(ClientWidth, ClientHeight);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->setGeometry(0, 0, ClientWidth, ClientHeight - BottomBarHeight);
    // Four page captions side by side in the fixed width, French ones included.
    m_pages->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 5px; }"));

    // Tabs are added with empty captions; retranslateUi names them through indexOf.
    auto page = [this](const char *name) {
        auto *w = new QWidget;
        w->setObjectName(QLatin1String(name));
        m_pages->addTab(w, QString());
        return w;
    };
    auto group = [](QWidget *parent, const char *name, int y, int h) {
        auto *g = new QGroupBox(parent);
        g->setObjectName(QLatin1String(name));
        g->setGeometry(8, y, 334, h);
        return g;
    };
    auto named = [](QWidget *w, const char *name, int x, int y, int width, int height) {
        w->setObjectName(QLatin1String(name));
        w->setGeometry(x, y, width, height);
    };

    // Service
    m_pageService = page("TabSheetService");
    m_groupService = group(m_pageService, "GroupBoxService", 8, 120);
    m_labelState = addLabel(m_groupService, 16, 26, 110);
    lblservicestate = new QLabel(m_groupService);
    named(lblservicestate, "lblservicestate", 128, 26, 190, 16);
    Start = new QPushButton(m_groupService);
    named(Start, "Start", 16, 54, 96, 25);
    Stop = new QPushButton(m_groupService);
    named(Stop, "Stop", 120, 54, 96, 25);
    CheckBox1 = new QCheckBox(m_groupService);
    named(CheckBox1, "CheckBox1", 16, 88, 300, 20);

    m_groupStatistics = group(m_pageService, "GroupBoxStatistics", 136, 110);
    m_labelSent = addLabel(m_groupStatistics, 16, 26, 110);
    lbltotalsent = new QLabel(m_groupStatistics);
    named(lbltotalsent, "lbltotalsent", 128, 26, 190, 16);
    m_labelFail = addLabel(m_groupStatistics, 16, 50, 110);
    lbltotalfail = new QLabel(m_groupStatistics);
    named(lbltotalfail, "lbltotalfail", 128, 50, 190, 16);
    viewLog = new QPushButton(m_groupStatistics);
    named(viewLog, "viewLog", 225, 76, 75, 25);

    // Modem
    m_pageModem = page("TabSheetModem");
    m_groupModemChoice = group(m_pageModem, "GroupBoxModemChoice", 8, 100);
    ComboBoxModems = new PortComboBox(m_groupModemChoice);
    named(ComboBoxModems, "ComboBoxModems", 16, 26, 200, 24);
    testModem = new QPushButton(m_groupModemChoice);
    named(testModem, "testModem", 225, 25, 75, 25);
    m_labelPin = addLabel(m_groupModemChoice, 16, 66, 100);
    EditPin = new QLineEdit(m_groupModemChoice);
    named(EditPin, "EditPin", 120, 62, 96, 24);

    m_groupModemParameters = group(m_pageModem, "GroupBoxModemParameters", 116, 90);
    m_labelSMSC = addLabel(m_groupModemParameters, 16, 30, 150);
    EditSMSC = new QLineEdit(m_groupModemParameters);
    named(EditSMSC, "EditSMSC", 170, 26, 150, 24);
    m_labelPersistent = addLabel(m_groupModemParameters, 16, 62, 150);
    CheckBoxPertitente = new QCheckBox(m_groupModemParameters);
    named(CheckBoxPertitente, "CheckBoxPertitente", 170, 60, 20, 20);

    // Database
    m_pageDatabase = page("TabSheetDatabase");
    m_groupDatabase = group(m_pageDatabase, "GroupBoxDatabase", 8, 236);
    m_labelProtocol = addLabel(m_groupDatabase, 16, 30, 150);
    ComboBoxProtocol = new QComboBox(m_groupDatabase);
    named(ComboBoxProtocol, "ComboBoxProtocol", 170, 26, 150, 24);
    ComboBoxProtocol->setEditable(true);
    ComboBoxProtocol->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxProtocol->addItem(QStringLiteral("mysql-5"));
    m_labelHost = addLabel(m_groupDatabase, 16, 64, 150);
    EditHostname = new QLineEdit(m_groupDatabase);
    named(EditHostname, "EditHostname", 170, 60, 96, 24);
    EditPort = new QSpinBox(m_groupDatabase);
    named(EditPort, "EditPort", 270, 60, 50, 24);
    // Covers the full TCP port range; NoButtons hides the arrows.
    EditPort->setRange(0, 65535);
    EditPort->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_labelUser = addLabel(m_groupDatabase, 16, 98, 150);
    EditUsername = new QLineEdit(m_groupDatabase);
    named(EditUsername, "EditUsername", 170, 94, 150, 24);
    m_labelPassword = addLabel(m_groupDatabase, 16, 132, 150);
    EditPassword = new QLineEdit(m_groupDatabase);
    named(EditPassword, "EditPassword", 170, 128, 150, 24);
    // What is typed stays hidden from anyone looking at the screen.
    EditPassword->setEchoMode(QLineEdit::Password);
    m_labelDatabase = addLabel(m_groupDatabase, 16, 166, 150);
    ComboBoxDB = new QComboBox(m_groupDatabase);
    named(ComboBoxDB, "ComboBoxDB", 170, 162, 150, 24);
    ComboBoxDB->setEditable(true);
    ComboBoxDB->setInsertPolicy(QComboBox::NoInsert);
    testDB = new QPushButton(m_groupDatabase);
    named(testDB, "testDB", 245, 198, 75, 25);

    // Sending
    m_pageSending = page("TabSheetSending");
    m_groupSending = group(m_pageSending, "GroupBoxSending", 8, 124);
    m_labelPause = addLabel(m_groupSending, 16, 30, 210);
    EditPauseSMS = new QLineEdit(m_groupSending);
    named(EditPauseSMS, "EditPauseSMS", 230, 26, 60, 24);
    m_pauseError = new QLabel(m_groupSending);
    named(m_pauseError, "PauseError", 16, 54, 310, 30);
    m_pauseError->setWordWrap(true);
    // Plain text, because the message quotes what was typed and that must not be read as markup.
    m_pauseError->setTextFormat(Qt::PlainText);
    m_pauseError->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_labelHangup = addLabel(m_groupSending, 16, 94, 210);
    CheckBoxhangup = new QCheckBox(m_groupSending);
    named(CheckBoxhangup, "CheckBoxhangup", 230, 92, 20, 20);

    // Bottom bar
    const int y = ClientHeight - BottomBarHeight + 8;
    // The buttons sit 8 pixels below the pages' lower edge.
    validate = new QPushButton(this);
    named(validate, "validate", 110, y, 75, 25);
    // Enter presses OK unless the focused control uses the key itself.
    validate->setDefault(true);
    cancel = new QPushButton(this);
    named(cancel, "cancel", 191, y, 75, 25);
    Applicate = new QPushButton(this);
    named(Applicate, "Applicate", 272, y, 75, 25);

    // Labels lead to their controls (keyboard mnemonics, screen readers).
    m_labelPin->setBuddy(EditPin);
    m_labelSMSC->setBuddy(EditSMSC);
    m_labelPersistent->setBuddy(CheckBoxPertitente);
    m_labelProtocol->setBuddy(ComboBoxProtocol);
    m_labelHost->setBuddy(EditHostname);
    m_labelUser->setBuddy(EditUsername);
    m_labelPassword->setBuddy(EditPassword);
    m_labelDatabase->setBuddy(ComboBoxDB);
    m_labelPause->setBuddy(EditPauseSMS);
    m_labelHangup->setBuddy(CheckBoxhangup);

    connect(Start, &QPushButton::clicked, this, &TForm1::StartClick);
    connect(Stop, &QPushButton::clicked, this, &TForm1::StopClick);
    // Only the operator's click changes the unit; filling the box does not.
    connect(CheckBox1, &QCheckBox::clicked, this, &TForm1::CheckBox1Click);
    connect(viewLog, &QPushButton::clicked, this, &TForm1::viewLogClick);
    // Edits to ComboBoxModems write COMPort through currentTextChanged, which ComboBoxModemsClick
    // blocks while it refills the list.
    connect(ComboBoxModems, &PortComboBox::popupAboutToShow, this, &TForm1::ComboBoxModemsClick);
    connect(ComboBoxModems, &QComboBox::currentTextChanged, this, &TForm1::ComboBoxModemsChange);
    connect(testModem, &QPushButton::clicked, this, &TForm1::testModemClick);
    connect(EditPin, &QLineEdit::textChanged, this, &TForm1::EditPinChange);
    connect(EditSMSC, &QLineEdit::textChanged, this, &TForm1::EditSMSCChange);
    // toggled, unlike the clicked signal used for CheckBox1, also fires for setChecked, so loaded
    // values reach m_options too.
    connect(CheckBoxPertitente, &QCheckBox::toggled, this, &TForm1::CheckBoxPertitenteClick);
    connect(
        ComboBoxProtocol, &QComboBox::currentTextChanged, this, &TForm1::ComboBoxProtocolChange);
    connect(EditHostname, &QLineEdit::textChanged, this, &TForm1::EditHostnameChange);
    connect(EditPort, &QSpinBox::valueChanged, this, &TForm1::EditPortChange);
    connect(EditUsername, &QLineEdit::textChanged, this, &TForm1::EditUsernameChange);
    connect(EditPassword, &QLineEdit::textChanged, this, &TForm1::EditPasswordChange);
    connect(ComboBoxDB, &QComboBox::currentTextChanged, this, &TForm1::ComboBoxDBChange);
    connect(testDB, &QPushButton::clicked, this, &TForm1::testDBClick);
    connect(EditPauseSMS, &QLineEdit::textChanged, this, &TForm1::EditPauseSMSChange);
    connect(CheckBoxhangup, &QCheckBox::toggled, this, &TForm1::CheckBoxhangupClick);
    connect(Applicate, &QPushButton::clicked, this, &TForm1::ApplicateClick);
    connect(validate, &QPushButton::clicked, this, &TForm1::validateClick);
    connect(cancel, &QPushButton::clicked, this, &TForm1::cancelClick);
}

void TForm1::retranslateUi()
{
    setWindowTitle(tr("Quorvel Service Configuration"));
    m_pages->setTabText(m_pages->indexOf(m_pageService), tr("Service"));
    m_pages->setTabText(m_pages->indexOf(m_pageModem), tr("Modem"));
    m_pages->setTabText(m_pages->indexOf(m_pageDatabase), tr("Base de données"));
    m_pages->setTabText(m_pages->indexOf(m_pageSending), tr("Paramètres d'envoi"));

    m_groupService->setTitle(tr("Contrôle du Service"));
    m_labelState->setText(tr("Etat du service :"));
    // The service state, the totals and a pending pause error are rebuilt here so that they follow
    // the language. The source texts are French apart from the window title.
    lblservicestate->setText(stateText());
    Start->setText(tr("Démarrer"));
    Stop->setText(tr("Arrêter"));
    CheckBox1->setText(tr("Démarrage automatique"));
    m_groupStatistics->setTitle(tr("Statistiques"));
    m_labelSent->setText(tr("SMS envoyés :"));
    m_labelFail->setText(tr("SMS échoués :"));
    showStatistics();
    viewLog->setText(tr("Afficher Log"));

    m_groupModemChoice->setTitle(tr("Choix du modem"));
    testModem->setText(tr("Tester"));
    m_labelPin->setText(tr("Code PIN :"));
    m_groupModemParameters->setTitle(tr("Paramètres du modem"));
    m_labelSMSC->setText(tr("Centre de messagerie :"));
    m_labelPersistent->setText(tr("Connexion pertinente :"));

    m_groupDatabase->setTitle(tr("Paramètres de la base de données :"));
    m_labelProtocol->setText(tr("Protocole :"));
    m_labelHost->setText(tr("Nom de l'hôte du serveur :"));
    m_labelUser->setText(tr("Nom d'utilisateur :"));
    m_labelPassword->setText(tr("Mot de passe :"));
    m_labelDatabase->setText(tr("Base de données :"));
    testDB->setText(tr("Tester"));

    m_groupSending->setTitle(tr("Paramètres d'envoi :"));
    m_labelPause->setText(tr("Pause (en sec.) après chaque SMS:"));
    m_labelHangup->setText(tr("Raccrocher appels entrants :"));
    // Only an invalid pause has a message to retranslate; a valid one leaves the label empty.
    if (!m_pauseValid)
        showPauseError();

    validate->setText(tr("OK"));
    cancel->setText(tr("Annuler"));
    Applicate->setText(tr("Appliquer"));

    // Every control is named for screen readers after its caption or its label.
    const auto strip
        = [](QString s) { return s.remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed(); };
    // strip turns "&Démarrer :" into "Démarrer" by dropping mnemonic marks and colons.
    Start->setAccessibleName(strip(Start->text()));
    Stop->setAccessibleName(strip(Stop->text()));
    CheckBox1->setAccessibleName(strip(CheckBox1->text()));
    lblservicestate->setAccessibleName(strip(m_labelState->text()));
    lbltotalsent->setAccessibleName(strip(m_labelSent->text()));
    lbltotalfail->setAccessibleName(strip(m_labelFail->text()));
    viewLog->setAccessibleName(strip(viewLog->text()));
    ComboBoxModems->setAccessibleName(strip(m_groupModemChoice->title()));
    // Controls with no caption or label of their own get a written name.
    testModem->setAccessibleName(tr("Tester le modem"));
    EditPin->setAccessibleName(strip(m_labelPin->text()));
    EditSMSC->setAccessibleName(strip(m_labelSMSC->text()));
    CheckBoxPertitente->setAccessibleName(strip(m_labelPersistent->text()));
    ComboBoxProtocol->setAccessibleName(strip(m_labelProtocol->text()));
    EditHostname->setAccessibleName(strip(m_labelHost->text()));
    EditPort->setAccessibleName(tr("Port du serveur"));
    EditUsername->setAccessibleName(strip(m_labelUser->text()));
    EditPassword->setAccessibleName(strip(m_labelPassword->text()));
    ComboBoxDB->setAccessibleName(strip(m_labelDatabase->text()));
    testDB->setAccessibleName(tr("Tester la base de données"));
    EditPauseSMS->setAccessibleName(strip(m_labelPause->text()));
    CheckBoxhangup->setAccessibleName(strip(m_labelHangup->text()));
    validate->setAccessibleName(strip(validate->text()));
    cancel->setAccessibleName(strip(cancel->text()));
    Applicate->setAccessibleName(strip(Applicate->text()));
    // Before the first show, FormShow resizes the button itself after installing the language.
    if (m_shown)
        ReorganiserButton();
}

void TForm1::changeEvent(QEvent *event)
{
    // LanguageChange reaches the dialog when setActiveLanguage installs translators.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TForm1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow runs only on the first show, after the base class has handled the event.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

// ---------------------------------------------------------------- start-up and language

void TForm1::FormCreate()
{
    // Records which .qm files in the program folder serve which language; FormShow picks the
    // active one later.
    m_languages.registerFolder(m_env.programFolder);

    // The program folder for whoever looks for it (nothing of this system reads it back).
    QSettings user(QStringLiteral("Velmarin"), QStringLiteral("QuorvelDezezaduv"));
    user.setValue(QStringLiteral("BINPATH"), m_env.programFolder);
    user.sync();

    // A missing file leaves m_options at its defaults, which the controls then show and Apply
    // saves. Messages from FormCreate come before FormShow installs a translator, so they appear
    // in their source text.
    if (!m_options.LoadFromFile(settingsPath().toStdString()))
        quorvel::Dialogs::information(
            this, quorvel::Dialogs::applicationCaption(), tr("Configuration File Not Found"));

    // The statistics query the database with the settings just loaded.
    readServiceState();
    fillControls();
    initAutoStart();
    RefreshStatistics();
}

void TForm1::FormShow()
{
    // An id with no translation file falls back to French in setActiveLanguage.
    m_languageId = ConfiguratorLanguage::InitLangage(m_env.clientIniPath);
    m_languages.setActiveLanguage(m_languageId);
    retranslateUi();
    ReorganiserButton();
}

void TForm1::ReorganiserButton()
{
    // Example: if the caption needs 90 pixels and the button is 75 wide, it becomes 120 wide at x
    // 180, with its right edge staying at 300. It is never narrowed again.
    const int needed = QFontMetrics(viewLog->font()).horizontalAdvance(viewLog->text());
    if (viewLog->width() < needed) {
        const int width = needed + 30;
        viewLog->setGeometry(ViewLogRightEdge - width, viewLog->y(), width, viewLog->height());
    }
}

void TForm1::fillControls()
{
    // Each setter runs its change handler, which writes the same value back.
    ComboBoxModems->setEditText(fromStd(m_options.COMPort));
    EditPin->setText(fromStd(m_options.PIN));
    EditSMSC->setText(fromStd(m_options.SMSC));
    CheckBoxPertitente->setChecked(m_options.Persistent);
    ComboBoxProtocol->setEditText(fromStd(m_options.Protocol));
    EditHostname->setText(fromStd(m_options.HostName));
    EditPort->setValue(m_options.Port);
    EditUsername->setText(fromStd(m_options.User));
    EditPassword->setText(fromStd(m_options.Password));
    ComboBoxDB->setEditText(fromStd(m_options.Database));
    // This setText also runs EditPauseSMSChange, which marks the loaded pause as valid.
    EditPauseSMS->setText(QString::number(m_options.PauseSMSCount));
    CheckBoxhangup->setChecked(m_options.HangupIncomingCall);
}

// ---------------------------------------------------------------- service

ServiceControl TForm1::serviceControl() const
{
    // A new control object is built on each call from the service name, poll interval and wait
    // limit in m_env.
    ServiceControl control(m_env.serviceName.toStdString());
    control.setPollInterval(std::chrono::milliseconds(m_env.servicePollMs));
    control.setWaitLimit(std::chrono::milliseconds(m_env.serviceWaitLimitMs));
    return control;
}

QString TForm1::stateText() const
{
    // Lower-case "inconnu" means no state has ever been read; capitalised "Inconnu" means a read
    // state that is neither stopped nor running.
    if (!m_serviceKnown)
        return tr("inconnu");
    const std::string &label = m_service.stateLabel;
    if (label == ServiceControl::LabelStopped)
        return tr("Arrêté");
    if (label == ServiceControl::LabelRunning)
        return tr("En cours d'exécution");
    return tr("Inconnu");
}

void TForm1::showServiceView(const ServiceControl::View &view)
{
    m_service = view;
    // Once a state label has been seen, the state stays known even if a later view has an empty
    // label.
    m_serviceKnown = m_serviceKnown || !view.stateLabel.empty();
    lblservicestate->setText(stateText());
    Start->setEnabled(view.startEnabled);
    Stop->setEnabled(view.stopEnabled);
}

void TForm1::readServiceState()
{
    // The current view and button states are passed in as the starting view for readState.
    ServiceControl::View view = m_service;
    view.startEnabled = Start->isEnabled();
    view.stopEnabled = Stop->isEnabled();
    BusyCursor busy;
    view = serviceControl().readState(view);
    // The view is shown before the error box, so the buttons reflect whatever readState returned.
    showServiceView(view);
    if (!view.errorMessage.empty())
        quorvel::Dialogs::error(this, quorvel::Dialogs::applicationCaption(),
            tr("Echec de communication avec le service SMS"));
}

void TForm1::StartClick()
{
    ServiceControl::View view;
    {
        BusyCursor busy;
        // Start acts on the last view read; the cursor is restored before the result and any error
        // box are shown.
        view = serviceControl().start(m_service);
    }
    showServiceView(view);
    if (!view.errorMessage.empty())
        quorvel::Dialogs::error(
            this, quorvel::Dialogs::applicationCaption(), tr("Echec de démarrage du service SMS"));
}

void TForm1::StopClick()
{
    ServiceControl::View view;
    {
        BusyCursor busy;
        view = serviceControl().stop(m_service);
    }
    showServiceView(view);
    if (!view.errorMessage.empty())
        quorvel::Dialogs::error(
            this, quorvel::Dialogs::applicationCaption(), tr("Echec d'arrêt du service SMS"));
}

// The tick shows whether the unit starts with the system. Only when that cannot be read (no
// unit installed, no service manager) does the setting AutoStart decide it.
void TForm1::initAutoStart()
{
    std::string startType;
    {
        TServiceManager manager;
        if (manager.ConnectManager() && manager.OpenNamedService(m_env.serviceName.toStdString()))
            startType = manager.GetStartType();
    }
    // Example: with no unit installed the start type is empty, so an AutoStart of "1" ticks the
    // box. With a unit, its real start type decides, and AutoStart is rewritten to match.
    const bool automatic = startType.empty() ? m_options.AutoStart == "1"
                                             : TServiceManager::IsAutomaticStartType(startType);
    CheckBox1->setChecked(automatic);
    m_options.AutoStart = automatic ? "1" : "0";
}

bool TForm1::SetSvcStartup(int startMode)
{
    TServiceManager manager;
    if (!manager.ConnectManager() || !manager.OpenNamedService(m_env.serviceName.toStdString()))
        return false;
    // Only mode 2 asks for automatic start; 3, as passed by CheckBox1Click, or any other value
    // asks for the opposite. Returns false when the service manager or the service cannot be
    // opened.
    return manager.SetStartType(startMode == 2);
}

void TForm1::CheckBox1Click(bool checked)
{
    bool changed;
    {
        BusyCursor busy;
        changed = SetSvcStartup(checked ? 2 : 3);
    }
    if (!changed) {
        // The tick is put back to match the unit. setChecked does not emit clicked, so this does
        // not call the handler again.
        CheckBox1->setChecked(!checked);
        quorvel::Dialogs::warning(this, quorvel::Dialogs::applicationCaption(),
            tr("Le démarrage automatique du service SMS n'a pas pu être modifié."));
        return;
    }
    // AutoStart follows only a change the service manager accepted; it is saved with the rest on
    // Apply.
    m_options.AutoStart = checked ? "1" : "0";
}

// ---------------------------------------------------------------- log and statistics

void TForm1::viewLogClick()
{
    // One viewer is reused while it exists and is brought to the front; closing it deletes it.
    if (!m_logViewer) {
        m_logViewer = new TLogViewer(m_env.logPath, this);
        m_logViewer->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_logViewer->show();
    m_logViewer->raise();
    m_logViewer->activateWindow();
}

void TForm1::RefreshStatistics()
{
    std::optional<DatabaseCheck::Counts> counts;
    {
        BusyCursor busy;
        // Opens a fresh connection with the current settings, unsaved edits included.
        counts = DatabaseCheck(m_options).counts();
    }
    // With no counts, the totals show "inconnu" and the per-gateway lists are emptied.
    m_sentText = counts ? QString::number(counts->sent) : QString();
    m_failText = counts ? QString::number(counts->failed) : QString();
    m_sentByGateway = counts ? counts->sentByGateway : DatabaseCheck::PerGateway {};
    m_failedByGateway = counts ? counts->failedByGateway : DatabaseCheck::PerGateway {};
    showStatistics();
}

QString TForm1::perGatewayText(const DatabaseCheck::PerGateway &counts) const
{
    QStringList lines;
    // Example: {("gw1", 12), ("", 3)} gives "gw1 : 12" and "inconnu : 3" on two lines; an empty
    // list gives an empty text.
    for (const auto &[name, count] : counts)
        lines << (name.empty() ? tr("inconnu") : fromStd(name)) + QStringLiteral(" : ")
                + QString::number(count);
    return lines.join(QLatin1Char('\n'));
}

void TForm1::showStatistics()
{
    lbltotalsent->setText(m_sentText.isEmpty() ? tr("inconnu") : m_sentText);
    lbltotalfail->setText(m_failText.isEmpty() ? tr("inconnu") : m_failText);
    // Several gateways share one database: each total says, on hover, who did what.
    for (auto [label, counts] : { std::pair { lbltotalsent, &m_sentByGateway },
             std::pair { lbltotalfail, &m_failedByGateway } }) {
        // With no per-gateway counts, the tooltip and the description are cleared.
        const QString text = perGatewayText(*counts);
        label->setToolTip(text);
        label->setAccessibleDescription(text);
    }
}

void TForm1::testDBClick()
{
    DatabaseCheck::Outcome outcome;
    {
        BusyCursor busy;
        // Tests what the form holds now, including edits not yet saved.
        outcome = DatabaseCheck(m_options).tryConnection();
    }
    if (outcome.connected)
        quorvel::Dialogs::information(this, quorvel::Dialogs::applicationCaption(),
            tr("Connexion à la base de données réussie."));
    else
        quorvel::Dialogs::warning(this, quorvel::Dialogs::applicationCaption(),
            tr("Echec de connexion à la base de données :\n%1").arg(fromStd(outcome.message)));
}

// ---------------------------------------------------------------- modem

void TForm1::ComboBoxModemsClick()
{
    const std::string folder = m_env.portsFolder.toStdString();
    // A device plugged in since gets its COM name here, by its stable udev name when it has
    // one, so that the name still reaches it after a replug.
    QString failure;
    try {
        modem::SerialPortLinks::update(
            folder, m_env.devFolder.toStdString(), m_env.sysTtyFolder.toStdString());
    } catch (const std::exception &e) {
        failure = fromStd(e.what());
    }
    {
        // Signals are blocked while the list is refilled, so clear and addItem do not rewrite
        // COMPort; the typed text is put back afterwards. Example: ports 1 and 3 give "COM1" and
        // "COM3".
        const QString text = ComboBoxModems->currentText();
        const QSignalBlocker block(ComboBoxModems);
        ComboBoxModems->clear();
        for (int port : modem::PortsFolder::listPorts(folder))
            ComboBoxModems->addItem(QStringLiteral("COM%1").arg(port));
        ComboBoxModems->setEditText(text);
    }
    // Said once, not at every drop-down: the ports already named can still be chosen.
    if (!failure.isEmpty() && failure != m_portsFailure)
        quorvel::Dialogs::warning(this, quorvel::Dialogs::applicationCaption(),
            tr("Les noms COM des ports série n'ont pas pu être mis à jour dans %1 : %2\n"
               "La liste ne montre que les ports déjà nommés.")
                .arg(m_env.portsFolder, failure));
    // A success clears the remembered failure, so the same failure is reported again if it comes
    // back later.
    m_portsFailure = failure;
}

void TForm1::ComboBoxModemsChange(const QString &text)
{
    m_options.COMPort = text.toStdString();
}

void TForm1::testModemClick()
{
    int port = 0;
    try {
        // Text that names no port makes ComPortNumber throw; its message is shown and nothing is
        // opened.
        port = gateway_settings::TIniOptions::ComPortNumber(
            ComboBoxModems->currentText().toStdString());
    } catch (const std::exception &e) {
        quorvel::Dialogs::error(this, quorvel::Dialogs::applicationCaption(), fromStd(e.what()));
        return;
    }

    modem::TBFGSMModemClient &client = *BFGSMModemClient;
    client.SetCOMPort(port);
    const std::string pin = EditPin->text().toStdString();
    // An empty PIN sends no init command.
    client.SetInitCommand(pin.empty() ? std::string() : "AT+CPIN=" + pin);
    // Entered only when the SIM asks for it; once refused, not again until the PIN changes.
    client.SetPIN(pin);

    bool portFailure = false;
    std::string failure;
    {
        BusyCursor busy;
        try {
            // A client that is already open is reused.
            if (!client.Active())
                client.Open();
        } catch (const modem::OsError &) {
            portFailure = true; // no such port, or in use (the gateway holds its own)
        } catch (const std::exception &e) {
            failure = e.what();
        }
    }
    // Close runs on either failure before the message is shown.
    if (portFailure || !failure.empty()) {
        client.Close();
        if (portFailure)
            quorvel::Dialogs::warning(this, quorvel::Dialogs::applicationCaption(),
                tr("Impossible d'ouvrir le modem désigné"));
        else
            quorvel::Dialogs::error(this, quorvel::Dialogs::applicationCaption(), fromStd(failure));
        return;
    }

    // Without a PIN to give, a SIM that waits for one is said so: many modems accept the
    // message mode before the PIN, and nothing could be sent.
    bool pinAwaited = false;
    if (pin.empty()) {
        try {
            // Errors from this query are ignored, and the test goes on as if no PIN were awaited.
            pinAwaited = modem::parsePinState(client.ExecuteCommand("AT+CPIN?")) == "SIM PIN";
        } catch (const std::exception &) { }
    }

    using Pin = modem::TBFGSMModemClient::PinOutcome;
    // The first matching case wins, in this order: a PIN awaited, a PIN refused, a SIM blocked,
    // then SMS support.
    if (pinAwaited)
        quorvel::Dialogs::warning(this, quorvel::Dialogs::applicationCaption(),
            tr("La carte SIM attend son code PIN : saisissez-le dans « Code PIN »."));
    else if (client.PinState() == Pin::Refused)
        quorvel::Dialogs::warning(this, quorvel::Dialogs::applicationCaption(),
            tr("Le code PIN a été refusé par la carte SIM."));
    else if (client.PinState() == Pin::Blocked)
        quorvel::Dialogs::warning(this, quorvel::Dialogs::applicationCaption(),
            tr("La carte SIM est bloquée : elle attend son code PUK."));
    else if (client.Active() && client.SMSSupported())
        quorvel::Dialogs::information(
            this, quorvel::Dialogs::applicationCaption(), tr("Modem testé avec succès"));
    else
        quorvel::Dialogs::warning(this, quorvel::Dialogs::applicationCaption(),
            tr("Le modem n'offre pas les fonctionnalités SMS"));
    // The client is closed after every test that got this far.
    client.Close();
}

// ---------------------------------------------------------------- edits

void TForm1::EditPinChange(const QString &text)
{
    // Each edit handler copies its control straight into m_options; nothing reaches the file until
    // Apply.
    m_options.PIN = text.toStdString();
}

void TForm1::EditSMSCChange(const QString &text)
{
    m_options.SMSC = text.toStdString();
}

void TForm1::CheckBoxPertitenteClick(bool checked)
{
    m_options.Persistent = checked;
}

void TForm1::ComboBoxProtocolChange(const QString &text)
{
    m_options.Protocol = text.toStdString();
}

void TForm1::EditHostnameChange(const QString &text)
{
    m_options.HostName = text.toStdString();
}

void TForm1::EditPortChange(int port)
{
    m_options.Port = port;
}

void TForm1::EditUsernameChange(const QString &text)
{
    m_options.User = text.toStdString();
}

void TForm1::EditPasswordChange(const QString &text)
{
    m_options.Password = text.toStdString();
}

void TForm1::ComboBoxDBChange(const QString &text)
{
    m_options.Database = text.toStdString();
}

void TForm1::EditPauseSMSChange(const QString &text)
{
    // Surrounding spaces are ignored, so " 5 " gives 5. Text such as "5s" leaves PauseSMSCount at
    // its last valid value and sets m_pauseValid to false, which blocks Apply.
    const std::optional<int> value = decimalInteger(text.trimmed());
    m_pauseValid = value.has_value();
    if (m_pauseValid) {
        m_options.PauseSMSCount = *value;
        // A previous error disappears as soon as the text is valid again.
        m_pauseError->clear();
    } else {
        showPauseError();
    }
}

void TForm1::showPauseError()
{
    // Quotes the field as typed, untrimmed, together with the pause still in force.
    m_pauseError->setText(tr("« %1 » n'est pas un nombre entier de secondes : la pause reste à %2.")
                              .arg(EditPauseSMS->text())
                              .arg(m_options.PauseSMSCount));
}

void TForm1::CheckBoxhangupClick(bool checked)
{
    m_options.HangupIncomingCall = checked;
}

// ---------------------------------------------------------------- bottom bar

bool TForm1::ApplicateClick()
{
    // Returns false whenever nothing was saved, so validateClick keeps the dialog open.
    if (!m_pauseValid) {
        // Saving now would write the old pause while the field shows another text.
        m_pages->setCurrentWidget(m_pageSending);
        EditPauseSMS->setFocus();
        quorvel::Dialogs::warning(
            this, quorvel::Dialogs::applicationCaption(), m_pauseError->text());
        return false;
    }
    try {
        // Uses the same settingsPath that FormCreate loaded from.
        m_options.SaveToFile(settingsPath().toStdString());
    } catch (const std::exception &e) {
        quorvel::Dialogs::error(this, quorvel::Dialogs::applicationCaption(), fromStd(e.what()));
        return false;
    }
    // The totals are read again, since the database settings may have just changed.
    RefreshStatistics();
    return true;
}

void TForm1::validateClick()
{
    // The dialog closes only after a successful save.
    if (ApplicateClick())
        accept();
}

void TForm1::cancelClick()
{
    // Closes without saving. Service start, stop and start-up changes took effect at once and are
    // not undone.
    reject();
}
