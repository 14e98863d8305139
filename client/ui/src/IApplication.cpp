/*
 * Sends every event first through the form key preview, then normal delivery. An exception thrown
 * while handling an event is shown in an error dialog rather than leaving the event loop.
 */
#include "client_ui/IApplication.h"

#include "client_ui/IForm.h"
#include "dialogs/Dialogs.h"

#include <exception>

namespace quorvel {

IApplication::IApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{ }

bool IApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        if (IForm::previewKey(receiver, event))
            return true;
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        Dialogs::showError(QString::fromUtf8(e.what()));
    } catch (...) {
        Dialogs::showError(QStringLiteral("Erreur inconnue"));
    }
    // After a caught exception the event counts as handled.
    return true;
}

} // namespace quorvel
