<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="fr">
<context>
    <name>IDateEdit</name>
    <message>
        <source>Calendrier</source>
        <translation>Kalender</translation>
    </message>
</context>
<context>
    <name>IFileEdit</name>
    <message>
        <source>Parcourir...</source>
        <translation>Durchsuchen...</translation>
    </message>
</context>
<context>
    <name>TFListCampgne</name>
    <message>
        <source>Gestion des campagnes d&apos;envoi</source>
        <translation>Verwaltung der Versandkampagnen</translation>
    </message>
    <message>
        <source> Gestion des campagnes d&apos;envoi</source>
        <translation>Verwaltung der Versandkampagnen</translation>
    </message>
</context>
<context>
    <name>TFListContact</name>
    <message>
        <source>Gestion des contacts</source>
        <translation>Kontaktverwaltung</translation>
    </message>
    <message>
        <source> Gestion des contacts</source>
        <translation>Kontaktverwaltung</translation>
    </message>
</context>
<context>
    <name>TFListGroup</name>
    <message>
        <source>Gestion des Groupes de contacts</source>
        <translation>Verwaltung der Kontaktgruppen</translation>
    </message>
    <message>
        <source> Gestion des Groupes</source>
        <translation>Gruppenverwaltung</translation>
    </message>
</context>
<context>
    <name>TFListInbox</name>
    <message>
        <source>Gestion des messages reçus</source>
        <translation>Empfangene Nachrichten</translation>
    </message>
    <message>
        <source> Boite de réception</source>
        <translation>Posteingang</translation>
    </message>
</context>
<context>
    <name>TFListIndicatifs</name>
    <message>
        <source>Gestion des Indicatifs de pays</source>
        <translation>Verwaltung der Ländervorwahlen</translation>
    </message>
    <message>
        <source> Gestion des Indicatifs</source>
        <translation>Ländervorwahlen</translation>
    </message>
</context>
<context>
    <name>TFListOutbox</name>
    <message>
        <source>Gestion des messages à envoyer</source>
        <translation>Zu sendende Nachrichten</translation>
    </message>
    <message>
        <source> Boite d&apos;envoi</source>
        <translation>Postausgang</translation>
    </message>
</context>
<context>
    <name>TFListSentItem</name>
    <message>
        <source>Historique</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source> Historique</source>
        <translation>Verlauf</translation>
    </message>
</context>
<context>
    <name>TFMListImportContact</name>
    <message>
        <source>Import de contacts</source>
        <translation>Kontaktimport</translation>
    </message>
    <message>
        <source> Import de contacts</source>
        <translation>Kontaktimport</translation>
    </message>
</context>
<context>
    <name>TFSMSCompose</name>
    <message>
        <source>Composer SMS Message</source>
        <translation>SMS-Nachricht verfassen</translation>
    </message>
    <message>
        <source> Composer SMS Message</source>
        <translation>SMS-Nachricht verfassen</translation>
    </message>
</context>
<context>
    <name>TForm5</name>
    <message>
        <source>A propos de Quorvel</source>
        <translation>Über Quorvel</translation>
    </message>
    <message>
        <source>Logiciel de communication SMS</source>
        <translation>SMS-Kommunikationssoftware</translation>
    </message>
    <message>
        <source>Site web :</source>
        <translation>Website:</translation>
    </message>
    <message>
        <source>Support technique :</source>
        <translation>Technischer Support:</translation>
    </message>
    <message>
        <source>Impossible de lire le fichier %1 : %2</source>
        <translation>Die Datei %1 kann nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>&amp;Fichier</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Affichage</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Langues</source>
        <translation>&amp;Sprachen</translation>
    </message>
    <message>
        <source>&amp;Paramètres</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;?</source>
        <translation>&amp;?</translation>
    </message>
    <message>
        <source>&amp;Nouveau SMS</source>
        <translation>&amp;Neue SMS</translation>
    </message>
    <message>
        <source>Import Contacts</source>
        <translation>Kontakte importieren</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>Groupes</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>Boite d&apos;envoi</source>
        <translation>Postausgang</translation>
    </message>
    <message>
        <source>Historique</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Campagnes</source>
        <translation>Kampagnen</translation>
    </message>
    <message>
        <source>Options GSM</source>
        <translation>GSM-Optionen</translation>
    </message>
    <message>
        <source>Aide en ligne...</source>
        <translation>Online-Hilfe...</translation>
    </message>
    <message>
        <source>A propos</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Anglais</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>Français</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>Espagnol</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <source>Allemand</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Italien</source>
        <translation>Italienisch</translation>
    </message>
    <message>
        <source>Portugais</source>
        <translation>Portugiesisch</translation>
    </message>
    <message>
        <source>Mes contacts</source>
        <translation>Meine Kontakte</translation>
    </message>
    <message>
        <source>Mes groupes</source>
        <translation>Meine Gruppen</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Nachrichten</translation>
    </message>
    <message>
        <source>Nouveau SMS</source>
        <translation>Neue SMS</translation>
    </message>
    <message>
        <source>Boite de réception</source>
        <translation>Posteingang</translation>
    </message>
    <message>
        <source>Liste des campagnes</source>
        <translation>Kampagnen</translation>
    </message>
    <message>
        <source>Paramètres</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Indicatifs Pays</source>
        <translation>Ländervorwahlen</translation>
    </message>
    <message>
        <source>Impossible de lancer le configurateur %1</source>
        <translation>Der Konfigurator %1 kann nicht gestartet werden</translation>
    </message>
</context>
</TS>
