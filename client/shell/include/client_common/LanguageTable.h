#pragma once

#include <QString>

namespace quorvel {

// The client's run-time texts in its six languages: questions, messages, count words, export
// file prefixes, state labels, import field names and the inbox window's texts. The table is
// compiled in; the current texts are empty until the first apply() and then follow the
// language of the last apply() (the main window runs it after every language change).
class LanguageTable
{
public:
    // One row per text, in the order of the tables; the comment is the French text.
    enum Row {
        // Questions and messages
        ConfirmDeletion, // "Confirmer la suppression de la sélection ?"
        ConfirmDeletionCaption, // "Attention"
        ExportFileHead, // "Fichier "
        ExportFileTail, // " crée !"
        ContactNameMissing, // "Veuillez renseigner le nom ou le prénom du contact!"
        PhoneNumberIncorrect, // "Numéro de téléphone incorrect!"
        AddToGroupsPrompt, // "Vous allez ajouter les contacts séléctionnés au groupes suivants:"
        ContactsCreated, // " contacts créés avec succès!"
        ConfirmSendHead, // "Valider l'envoi de "
        ConfirmSendTail, // " messages ? "
        NoGroup, // "Aucun"
        // Count words
        ContactSingular, // " contact"
        ContactPlural, // " contacts"
        GroupSingular, // " groupe"
        GroupPlural, // " groupes"
        MessageSingular, // " message"
        MessagePlural, // " messages"
        CampaignSingular, // " campagne"
        CampaignPlural, // " campagnes"
        CharacterSingular, // " caractère"
        CharacterPlural, // " caractères"
        CountryCodes, // " indicatifs"
        // Export file name prefixes
        PrefixContacts, // "Contacts_"
        PrefixGroups, // "Groupes_"
        PrefixMessages, // "Messages_"
        PrefixCountryCodes, // "Indicatifs_"
        PrefixCampaigns, // "Campagnes_"
        // Message state labels: 1, 10 to 14, 4, 2, 3, 15
        MessagePending, // "En attente"
        MessageOngoing, // "En cours"
        MessageSuspended, // "Suspendu"
        MessageSent, // "Envoyé"
        MessageAbandoned, // "Abandonné"
        MessageFailed, // "Echec"
        // Campaign state labels: 1, 2, 3, 4
        CampaignOngoing, // "En cours"
        CampaignCompleted, // "Finie"
        CampaignAbandoned, // "Abandonnée"
        CampaignSuspended, // "Suspendue"
        // Contact field names of the import, in its order
        FieldSurname, // "Nom"
        FieldFirstName, // "Prénom"
        FieldBirthDate, // "Date de naissance"
        FieldAddress1, // "Adresse 1"
        FieldAddress2, // "Adresse 2"
        FieldPostalCode, // "Code postal"
        FieldCity, // "Ville"
        FieldPhone, // "Téléphone"
        FieldEmail, // "Email"
        FieldFunction, // "Fonction"
        RowCount
    };

    // The inbox window's texts, set on its controls by the main window.
    enum InboxText {
        InboxCaption, // caption panel LMDCaptionPanel1
        InboxDeleteHint, // hint of btnSupprimer1
        InboxRefreshHint, // hint of RefreshBtn
        InboxExportHint, // hint of btnreprendre
        InboxPhoneFilterLabel, // src_Tel_lebel
        InboxFromLabel, // date_debut_label
        InboxToLabel, // date_fin_label
        InboxReceivedLabel, // Label4
        InboxPhoneLabel, // Label7
        InboxMessageLabel, // Label8
        InboxHeader1, // column headers of gmessages
        InboxHeader2,
        InboxHeader3,
        InboxHeader4,
        InboxTextCount
    };

    static constexpr int French = 1033;
    static constexpr int English = 1034;
    static constexpr int Spanish = 1035;
    static constexpr int German = 1036;
    static constexpr int Italian = 1037;
    static constexpr int Portuguese = 1038;

    static bool isKnownLanguage(int langId) { return langId >= French && langId <= Portuguese; }

    // The compiled-in text of a row in a language (1033 to 1038); empty for any other id.
    static QString text(Row row, int langId);
    static QString inboxText(InboxText item, int langId);

    // The current text of a row: empty before the first apply().
    static QString current(Row row);
    // The language of the last apply(), 0 before the first one.
    static int currentLanguage();
    // Sets every row to its text in langId; an unknown id changes nothing and returns false.
    static bool apply(int langId);
    // Back to the empty table (for tests and a fresh start).
    static void reset();

    // A count as the status bar shows it: fewer than two records give " n " and the singular
    // word, otherwise the number followed by the plural word.
    static QString countText(int count, Row singular, Row plural);
};

} // namespace quorvel
