/*
 * Describes each working window and builds one on demand. The kWindows table holds one row per
 * window kind: its translation context, object name, caption, navigation text and icon resource.
 * info finds the row for a kind, and create returns a new form of that window's class, or a
 * pending window for any kind the switch does not list.
 */
#include "client_shell/WorkingWindows.h"

#include "client_contacts/TFListContact.h"
#include "client_contacts/TFListGroup.h"
#include "client_contacts/TFListIndicatifs.h"
#include "client_contacts/TFMListImportContact.h"
#include "client_messages/TFListCampgne.h"
#include "client_messages/TFListInbox.h"
#include "client_messages/TFListOutbox.h"
#include "client_messages/TFListSentItem.h"
#include "client_messages/TFSMSCompose.h"
#include "client_shell/TFPendingWindow.h"

#include <QtGlobal>

namespace quorvel {

namespace {

// The captions are marked for translation in their window's context.
const WorkingWindowInfo kWindows[] = {
    { WindowKind::ListContact, "quorvel::TFListContact", "FListContact",
        QT_TRANSLATE_NOOP("quorvel::TFListContact", "Gestion des contacts"),
        QT_TRANSLATE_NOOP("quorvel::TFListContact", " Gestion des contacts"),
        ":/shell/icons/contacts.svg" },
    { WindowKind::ImportContact, "quorvel::TFMListImportContact", "FMListImportContact",
        QT_TRANSLATE_NOOP("quorvel::TFMListImportContact", "Import de contacts"),
        QT_TRANSLATE_NOOP("quorvel::TFMListImportContact", " Import de contacts"),
        ":/shell/icons/import.svg" },
    { WindowKind::ListGroup, "quorvel::TFListGroup", "FListGroup",
        QT_TRANSLATE_NOOP("quorvel::TFListGroup", "Gestion des Groupes de contacts"),
        QT_TRANSLATE_NOOP("quorvel::TFListGroup", " Gestion des Groupes"),
        ":/shell/icons/groups.svg" },
    { WindowKind::ListIndicatifs, "quorvel::TFListIndicatifs", "FListIndicatifs",
        QT_TRANSLATE_NOOP("quorvel::TFListIndicatifs", "Gestion des Indicatifs de pays"),
        QT_TRANSLATE_NOOP("quorvel::TFListIndicatifs", " Gestion des Indicatifs"),
        ":/shell/icons/globe.svg" },
    { WindowKind::SMSCompose, "quorvel::TFSMSCompose", "FSMSCompose",
        QT_TRANSLATE_NOOP("quorvel::TFSMSCompose", "Composer SMS Message"),
        QT_TRANSLATE_NOOP("quorvel::TFSMSCompose", " Composer SMS Message"),
        ":/shell/icons/compose.svg" },
    { WindowKind::ListCampgne, "quorvel::TFListCampgne", "FListCampgne",
        QT_TRANSLATE_NOOP("quorvel::TFListCampgne", "Gestion des campagnes d'envoi"),
        QT_TRANSLATE_NOOP("quorvel::TFListCampgne", " Gestion des campagnes d'envoi"),
        ":/shell/icons/campaigns.svg" },
    { WindowKind::ListOutbox, "quorvel::TFListOutbox", "FListOutbox",
        QT_TRANSLATE_NOOP("quorvel::TFListOutbox", "Gestion des messages à envoyer"),
        QT_TRANSLATE_NOOP("quorvel::TFListOutbox", " Boite d'envoi"), ":/shell/icons/outbox.svg" },
    { WindowKind::ListSentItem, "quorvel::TFListSentItem", "FListSentItem",
        QT_TRANSLATE_NOOP("quorvel::TFListSentItem", "Historique"),
        QT_TRANSLATE_NOOP("quorvel::TFListSentItem", " Historique"), ":/shell/icons/history.svg" },
    { WindowKind::ListInbox, "quorvel::TFListInbox", "FListInbox",
        QT_TRANSLATE_NOOP("quorvel::TFListInbox", "Gestion des messages reçus"),
        QT_TRANSLATE_NOOP("quorvel::TFListInbox", " Boite de réception"),
        ":/shell/icons/inbox.svg" },
};

} // namespace

// The search is linear over the table's nine rows. The returned reference points into a static
// table, so it stays valid for the whole run.
const WorkingWindowInfo &WorkingWindows::info(WindowKind kind)
{
    for (const WorkingWindowInfo &w : kWindows)
        if (w.kind == kind)
            return w;
    // A kind with no row in kWindows ends up here. Q_UNREACHABLE is undefined behaviour in release
    // builds, so every kind passed to info needs a row.
    Q_UNREACHABLE();
}

// Each call makes a new form, and the caller decides who owns it.
IForm *WorkingWindows::create(WindowKind kind)
{
    // Each window gets its own class as its module lands; until then it is a pending window.
    switch (kind) {
    case WindowKind::ListContact:
        return IForm::create<quorvel::TFListContact>();
    case WindowKind::ImportContact:
        return IForm::create<quorvel::TFMListImportContact>();
    case WindowKind::ListGroup:
        return IForm::create<quorvel::TFListGroup>();
    case WindowKind::ListIndicatifs:
        return IForm::create<quorvel::TFListIndicatifs>();
    case WindowKind::SMSCompose:
        return IForm::create<quorvel::TFSMSCompose>();
    case WindowKind::ListCampgne:
        return IForm::create<quorvel::TFListCampgne>();
    case WindowKind::ListOutbox:
        return IForm::create<quorvel::TFListOutbox>();
    case WindowKind::ListSentItem:
        return IForm::create<quorvel::TFListSentItem>();
    case WindowKind::ListInbox:
        return IForm::create<quorvel::TFListInbox>();
    // Any kind the cases above do not name gets a TFPendingWindow built with that kind.
    default:
        return IForm::create<TFPendingWindow>(kind);
    }
}

} // namespace quorvel
