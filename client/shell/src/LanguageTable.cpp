/*
 * Holds the client's fixed texts in six languages and the set of row texts currently applied. text
 * and inboxText look a string up by row and language identifier, and the column is the identifier
 * minus French. apply copies one language's rows into a process-wide cache that current and
 * countText read, so until apply has run those return only empty text. Inbox texts are never
 * cached; they are looked up on each call.
 */
#include "client_common/LanguageTable.h"

#include <array>

namespace quorvel {

namespace {

// Columns: French 1033, English 1034, Spanish 1035, German 1036, Italian 1037, Portuguese 1038.
// Blanks at either end are part of the texts: several are glued to a number or a file name.
using Texts = std::array<const char *, 6>;

// The rows stand in the order of the Row enumeration, because text indexes this array by the row's
// value; a row added here needs its Row entry at the same place. Repeated texts, such as the two
// En cours rows, are separate rows.
const std::array<Texts, LanguageTable::RowCount> kRows = { {
    // Questions and messages
    { "Confirmer la suppression de la sélection ?", "Confirm the deletion of the selection?",
        "Confirme la eliminación de la selección?", "  Bestätigen Sie das Löschen der Auswahl",
        "  Confermare l'eliminazione della selezione", "  Confirme a eliminação da seleção" },
    { "Attention", "Attention", "Atención", "Achtung", "Attenzione", "Atenção" },
    { "Fichier ", "File ", "Ficha ", "Datei ", "Datei", "Arquivo" },
    { " crée !", " is created !", " crea !", " erstellt!", " Viene creato!", " É criado!" },
    // The Italian column has no text of its own for this message: ours.
    { "Veuillez renseigner le nom ou le prénom du contact!",
        "Please fill in the first or last name of the contact!",
        "Por favor, compruebe el nombre o apellido del contacto!",
        "Bitte füllen in der ersten oder letzten Namen des Kontakts",
        "Si prega di inserire il nome o il cognome del contatto!",
        "Por favor, preencha o nome ou sobrenome do contato" },
    { "Numéro de téléphone incorrect!", "Incorrect phone number!",
        "Número de teléfono incorrectos!", "! Falsche Telefonnummer", " Numero di telefono errato!",
        " Número de telefone incorreto!" },
    { "Vous allez ajouter les contacts séléctionnés au groupes suivants:",
        "You will add the Selected contacts to the following groups:",
        "Va a agregar los contactos seleccionados a los siguientes grupos:",
        "Sie werden die ausgewählten Kontakte zu den folgenden Gruppen hinzu:",
        "Si aggiungere i contatti selezionati ai seguenti gruppi:",
        "Você vai adicionar os contatos selecionados para os seguintes grupos:" },
    { " contacts créés avec succès!", " contacts created successfully!",
        " contactos creados con éxito!", " Kontakte erfolgreich erstellt!",
        " Contatti creati con successo!", " Contatos criado com sucesso!" },
    { "Valider l'envoi de ", "Submit sending ", "Haga clic para enviar ", "bestätigen senden ",
        "Invia invio", "Enviar " },
    { " messages ? ", " messages ? ", " mensajes ? ", "Nachrichten  ", "Messaggi  ",
        "mensagens  " },
    { "Aucun", "None", "No", "none", "None", "Nenhum" },
    // Count words
    { " contact", " contact", " Contacto", "Kontakt", "contatto", "contato" },
    { " contacts", " contacts", " Contactos", "Kontakte", "contatti", "contatos" },
    { " groupe", " group", " groupo", "Gruppe", "gruppo", "grupo" },
    { " groupes", " groups", " groupos", "Gruppen", "gruppi", "grupos" },
    { " message", " message", " mensaje", "Nachricht", "messaggio", "mensagem" },
    { " messages", " messages", " mensajes", "Nachrichten", "messaggi", "mensagens" },
    { " campagne", " campaign", " campaña", "Kampagne", "campagna", "campanha" },
    { " campagnes", " campaigns", " campañas", "Kampagnen", "campagne", "campanhas" },
    { " caractère", " character", " carácter", "Charakter", "carattere", "caráter" },
    { " caractères", " characters", " carácters", "Charakter", "caratteri", "personagens" },
    { " indicatifs", " country codes", " códigos de país", "Ländercodes", "Codici paese",
        "Códigos de país" },
    // Export file name prefixes
    { "Contacts_", "Contacts_", "Contactos_", "Impressum_", "CONTATTI_", "Contactos_" },
    { "Groupes_", "Groups_", "Groupos_", "Gruppen_", "Gruppi_", "Grupos_" },
    { "Messages_", "Messages_", "Mensajes_", "Nachricht_", "Messaggi_", "Mensagens_" },
    { "Indicatifs_", "Codes_", "Los_códigos_", "Codes_", "Codici_", "Códigos_" },
    { "Campagnes_", "Campaigns_", "Campañas_", "Kampagnen_", "Campagne_", "Campanhas_" },
    // Message state labels
    { "En attente", "Pending", "Pendiente", "Anstehend", "Anstehend", "Pendentes" },
    { "En cours", "Ongoing", "En marcha", "Laufende", "Laufend", "Contínuo" },
    { "Suspendu", "Suspended", "Suspendido", "Suspendu", "Sospeso", "Suspenso" },
    { "Envoyé", "Sent", "Enviado", "Gesendet", "Gesendet", "Enviado" },
    { "Abandonné", "Abandoned", "abandonado", "Verlassen", "Abbandonata", "Abandonado" },
    { "Echec", "Failed", "Fracasado", "Gescheiterte", "Gescheitert", "Falha" },
    // Campaign state labels
    { "En cours", "Ongoing", "En marcha", "Laufende", "Laufend", "Contínuo" },
    { "Finie", "Completed", "terminado", "Abgeschlossen", "Completato", "Concluído" },
    { "Abandonnée", "Abandoned", "Abandonado", "Verlassen", "Abbandonata", "Abandonado" },
    { "Suspendue", "Suspended", "Suspendido", "Ausgesetzt", "Sospeso", "Suspenso" },
    // Contact field names of the import
    { "Nom", "Surname", "Apellido", "Nachname", "Cognome", "Sobrenome" },
    { "Prénom", "Name", "Nombre", "Vornamen", "Nome", "Nome" },
    { "Date de naissance", "Date of birth", "Fecha de nacimiento", "Geburtstag", "Geburtsdatum",
        "Data de nascimento" },
    { "Adresse 1", "Adress 1", "Dirección 1", "Adresse 1", "Indirizzo 1", "Endereço 1" },
    { "Adresse 2", "Adress 2", "Dirección 2", "Adresse 2", "Indirizzo 2", "Endereço 2" },
    { "Code postal", "Postal code", "Código Postal", "Postleitzahl", "CP", "Código Postal" },
    { "Ville", "City", "Ciudad", "Stadt", "City", "Cidade" },
    { "Téléphone", "Phone", "teléfono", "Telefon", "Phone", "Telefone" },
    { "Email", "E-mail", "E-mail", "E-Mail", "E-mail", "E-mail" },
    { "Fonction", "Function", "Función", "Funktion", "Function", "Função" },
} };

// Indexed by InboxText value in the same way, so the order of the entries must follow that
// enumeration.
const std::array<Texts, LanguageTable::InboxTextCount> kInbox = { {
    { " Boite de réception", " Inbox", " Bandeja de entrada", " Posteingang", " Ricevuti",
        " Caixa de entrada" },
    { "Supprimer message", "Delete message", "Borrar mensaje", "Nachricht löschen",
        "Elimina messaggio", "Excluir mensagem" },
    { "Rafraîchir", "Refresh", "Actualizar", "Aktualisieren", "Aggiorna", "Atualizar" },
    { "Export Excel", "Export Excel", "Export Excel", "Export Excel", "Export Excel",
        "Exportação Excel" },
    { "Téléphone", "Phone", "Teléfono", "Telefon", "Telefono", "Telefone" },
    { "Entre", "Between", "Entre", "Zwischen", "Fra", "Entre" },
    { "Et", "And", "Y", "Und", "E", "E" },
    { "Date de réception :", "Date of receipt :", "Fecha de recepción :", "Tag des Eingangs :",
        "Data di ricevimento :", "Data de recepção :" },
    { "Téléphone :", "Phone :", "Teléfono :", "Telefon :", "Telefono :", "Telefone :" },
    { "Message :", "Message :", "Mensajes :", "Nachricht :", "Messaggi :", "Mensagem :" },
    { "Téléphone", "Phone", "Teléfono", "Telefon", "Telefono", "Telefone" },
    { "Message", "Message", "Mensajes", "Nachricht", "Messaggi", "Mensagem" },
    { "Date de réception", "Date of receipt", "Fecha de recepción", "Tag des Eingangs",
        "Data di ricevimento", "Data de recepção" },
    { "msg_id", "msg_id", "msg_id", "msg_id", "msg_id", "msg_id" },
} };

// The texts of the last applied language, kept so that current does not rebuild a QString on each
// call.
struct Current
{
    std::array<QString, LanguageTable::RowCount> rows;
    // 0 until the first successful apply, and 0 again after reset.
    int language = 0;
};

// A function-local static, built on first use, so the cache exists before any caller needs it,
// whatever the order of static initialisation.
Current &current()
{
    static Current c;
    return c;
}

} // namespace

QString LanguageTable::text(Row row, int langId)
{
    // An unknown language, or a row outside 0 to RowCount-1, gives empty text instead of reading
    // past the arrays.
    if (!isKnownLanguage(langId) || row < 0 || row >= RowCount)
        return {};
    // The column is the identifier minus French: German, 1036, gives column 3. The literals are
    // read as UTF-8, so the accented texts need the source's narrow literals to be UTF-8 encoded.
    return QString::fromUtf8(kRows[row][langId - French]);
}

QString LanguageTable::inboxText(InboxText item, int langId)
{
    if (!isKnownLanguage(langId) || item < 0 || item >= InboxTextCount)
        return {};
    // Same column rule as text, but read straight from kInbox without the cache, so it works
    // before any apply.
    return QString::fromUtf8(kInbox[item][langId - French]);
}

QString LanguageTable::current(Row row)
{
    // A row out of range gives empty text, and so does every row before the first apply.
    if (row < 0 || row >= RowCount)
        return {};
    return quorvel::current().rows[row];
}

int LanguageTable::currentLanguage()
{
    return quorvel::current().language;
}

bool LanguageTable::apply(int langId)
{
    // An unknown language returns false and leaves the previously applied texts and language as
    // they were.
    if (!isKnownLanguage(langId))
        return false;
    Current &c = quorvel::current();
    // Every row is refilled before the language is recorded, so after a successful call the rows
    // and the language agree.
    for (int r = 0; r < RowCount; ++r)
        c.rows[r] = text(Row(r), langId);
    c.language = langId;
    return true;
}

void LanguageTable::reset()
{
    // Back to empty rows and language 0, as before any apply.
    quorvel::current() = Current {};
}

QString LanguageTable::countText(int count, Row singular, Row plural)
{
    // Counts below 2, zero and negatives included, take the singular with a blank on each side of
    // the number: 1 in French gives " 1 " plus " contact", that is " 1  contact" with two blanks.
    if (count < 2)
        return QStringLiteral(" %1 ").arg(count) + current(singular);
    // From 2 up the number comes bare before the plural, whose own leading blank separates them: 3
    // gives "3 contacts" in French.
    return QString::number(count) + current(plural);
}

} // namespace quorvel
