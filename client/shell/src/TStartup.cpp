#include "client_shell/TStartup.h"

#include "client_shell/TFSplashScreen.h"
#include "client_shell/TMainForm.h"
#include "client_ui/IForm.h"
#include "client_ui/SqlUtils.h"
#include "dialogs/Dialogs.h"

#include "client_data/IDatabase.h"
#include "db/SchemaVersion.h"

#include <QProgressBar>

#include <exception>

namespace quorvel {

TStartup::TStartup(QString programFolder, WindowFactory factory)
    : m_programFolder(std::move(programFolder))
    , m_factory(std::move(factory))
{ }

TStartup::~TStartup()
{
    // The windows go before the connection they read through.
    m_main.reset();
    m_database.reset();
}

bool TStartup::connect()
{
    QString reason;
    try {
        m_database = std::make_unique<IDatabase>(
            IDatabase::iniPathInFolder(m_programFolder.toStdString()));
        SqlString(QString::fromLatin1(ConnectionTest));
        db::requireSchemaVersion(m_database->connection());
        return true;
    } catch (const db::SchemaTooOld &e) {
        // Reachable but older than this build: say how to bring it up to date.
        Dialogs::message(
            nullptr, QMessageBox::Critical, QStringLiteral("Quorvel"), QString::fromUtf8(e.what()));
        return false;
    } catch (const std::exception &e) {
        // Whatever went wrong (no server, no database, no xxx_serial), the operator sees the
        // one message below, with the server's reason under its details.
        reason = QString::fromUtf8(e.what());
    }
    Dialogs::message(nullptr, QMessageBox::Critical, QStringLiteral("Quorvel"),
        QStringLiteral("Error connecting to database!"), QMessageBox::Ok, QMessageBox::NoButton,
        reason);
    return false;
}

TMainForm *TStartup::start()
{
    auto splash = std::make_unique<TFSplashScreen>();
    if (!connect())
        return nullptr;

    splash->setStatus(QStringLiteral("Initialisation..."));
    splash->progressBar()->setMaximum(100);
    splash->show();
    splash->repaintNow();

    try {
        createWindows(*splash);
    } catch (const std::exception &e) {
        Dialogs::showError(QString::fromUtf8(e.what()));
        // The main window takes the working windows made so far with it.
        m_main.reset();
        return nullptr;
    }

    // The splash goes when the main window first shows; the contact list is then in front.
    m_main->setSplash(std::move(splash));
    m_main->show();
    if (IForm *contacts = m_main->workingWindow(WindowKind::ListContact))
        contacts->setVisible(true);
    return m_main.get();
}

void TStartup::createWindows(TFSplashScreen &splash)
{
    auto step = [&](const char *label, int progress, auto create) {
        if (label)
            splash.setStatus(QString::fromUtf8(label));
        create();
        splash.setProgress(progress);
        splash.repaintNow();
    };
    auto window = [&](WindowKind kind) {
        return [this, kind] { m_main->setWorkingWindow(kind, m_factory(kind)); };
    };

    step("Connexion base de données...", 10,
        [&] { m_main = std::make_unique<TMainForm>(m_programFolder); });
    step(nullptr, 30, window(WindowKind::ImportContact));
    step(nullptr, 40, window(WindowKind::SMSCompose));
    step("Chargement paramètres des contacts...", 50, window(WindowKind::ListContact));
    step("Chargement des paramètres de groupes...", 60, window(WindowKind::ListGroup));
    step("Chargement boite de réception...", 75, window(WindowKind::ListInbox));
    step("Chargement boite d'envoi...", 75, window(WindowKind::ListOutbox));
    step("Chargement Historique...", 80, window(WindowKind::ListSentItem));
    step("Chargement des campagnes d'envoi...", 90, window(WindowKind::ListCampgne));
    step("Chargement des paramètres indicatifs...", 100, window(WindowKind::ListIndicatifs));
    step("Chargement des messages reçus...", 100, [] {});

    for (WindowKind kind :
        { WindowKind::ImportContact, WindowKind::SMSCompose, WindowKind::ListContact,
            WindowKind::ListGroup, WindowKind::ListIndicatifs, WindowKind::ListOutbox,
            WindowKind::ListSentItem, WindowKind::ListCampgne, WindowKind::ListInbox })
        m_main->dock(m_main->workingWindow(kind));
}

} // namespace quorvel
