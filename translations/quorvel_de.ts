<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="fr">
<context>
    <name>quorvel::IDateEdit</name>
    <message>
        <source>Calendrier</source>
        <translation>Kalender</translation>
    </message>
</context>
<context>
    <name>quorvel::IFileEdit</name>
    <message>
        <source>Parcourir...</source>
        <translation>Durchsuchen...</translation>
    </message>
</context>
<context>
    <name>quorvel::IListForm</name>
    <message>
        <source>rafraîchir</source>
        <translation>aktualisieren</translation>
    </message>
    <message>
        <source>Rafraîchir</source>
        <translation>Aktualisieren</translation>
    </message>
</context>
<context>
    <name>quorvel::TFChoiGroup</name>
    <message>
        <source>Choix d&apos;un groupe</source>
        <translation>Gruppe auswählen</translation>
    </message>
    <message>
        <source>Groupes</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>&amp;Valider</source>
        <translation>&amp;Bestätigen</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Sélectionnez au moins un groupe !</source>
        <translation>Wählen Sie mindestens eine Gruppe!</translation>
    </message>
    <message>
        <source>Etes-vous sûr ?</source>
        <translation>Sind Sie sicher?</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListCampgne</name>
    <message>
        <source>Gestion des campagnes d&apos;envoi</source>
        <translation>Verwaltung der Versandkampagnen</translation>
    </message>
    <message>
        <source> Gestion des campagnes d&apos;envoi</source>
        <translation>Verwaltung der Versandkampagnen</translation>
    </message>
    <message>
        <source>Suspendre</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Suspendre campagne</source>
        <translation>Kampagne anhalten</translation>
    </message>
    <message>
        <source>Reprendre</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Reprendre campagne</source>
        <translation>Kampagne fortsetzen</translation>
    </message>
    <message>
        <source>Abandonner</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Abandonner campagne</source>
        <translation>Kampagne abbrechen</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Excel-Export</translation>
    </message>
    <message>
        <source>Campagne</source>
        <translation>Kampagne</translation>
    </message>
    <message>
        <source>Etat</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Entre</source>
        <translation>Zwischen</translation>
    </message>
    <message>
        <source>Et</source>
        <translation>Und</translation>
    </message>
    <message>
        <source>Renvoyer SMS échoués</source>
        <translation>Fehlgeschlagene SMS erneut senden</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>Total sms</source>
        <translation>SMS gesamt</translation>
    </message>
    <message>
        <source>Sms envoyés</source>
        <translation>Gesendete SMS</translation>
    </message>
    <message>
        <source>Envoi</source>
        <translation>Versand</translation>
    </message>
    <message>
        <source>Début d&apos;envoi</source>
        <translation>Versandbeginn</translation>
    </message>
    <message>
        <source>Fin de l&apos;envoi</source>
        <translation>Versandende</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListContact</name>
    <message>
        <source>Gestion des contacts</source>
        <translation>Kontaktverwaltung</translation>
    </message>
    <message>
        <source> Gestion des contacts</source>
        <translation>Kontaktverwaltung</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Nouveau contact</source>
        <translation>Neuer Kontakt</translation>
    </message>
    <message>
        <source>modifier</source>
        <translation>ändern</translation>
    </message>
    <message>
        <source>Modifier contact</source>
        <translation>Kontakt ändern</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Supprimer contact</source>
        <translation>Kontakt löschen</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Excel-Export</translation>
    </message>
    <message>
        <source>Importation contact</source>
        <translation>Kontaktimport</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Nachname</translation>
    </message>
    <message>
        <source>Prénom</source>
        <translation>Vorname</translation>
    </message>
    <message>
        <source>Téléphone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Groupes</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>Afficher obsolètes</source>
        <translation>Veraltete anzeigen</translation>
    </message>
    <message>
        <source>Civilité</source>
        <translation>Anrede</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>CP</source>
        <translation>PLZ</translation>
    </message>
    <message>
        <source>Ville</source>
        <translation>Stadt</translation>
    </message>
    <message>
        <source>obsolete</source>
        <translation>veraltet</translation>
    </message>
    <message>
        <source>Mr</source>
        <translation>Herr</translation>
    </message>
    <message>
        <source>Mme</source>
        <translation>Frau</translation>
    </message>
    <message>
        <source>Mlle</source>
        <translation>Fräulein</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Civilité :</source>
        <translation>Anrede:</translation>
    </message>
    <message>
        <source>Nom :</source>
        <translation>Nachname:</translation>
    </message>
    <message>
        <source>Prénom :</source>
        <translation>Vorname:</translation>
    </message>
    <message>
        <source>Date de naissance :</source>
        <translation>Geburtsdatum:</translation>
    </message>
    <message>
        <source>Adresse :</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>CP :</source>
        <translation>PLZ:</translation>
    </message>
    <message>
        <source>Ville :</source>
        <translation>Stadt:</translation>
    </message>
    <message>
        <source>Téléphone :</source>
        <translation>Telefon:</translation>
    </message>
    <message>
        <source>Indicatif</source>
        <translation>Vorwahl</translation>
    </message>
    <message>
        <source>Email :</source>
        <translation>E-Mail:</translation>
    </message>
    <message>
        <source>Fonction :</source>
        <translation>Funktion:</translation>
    </message>
    <message>
        <source>Obsolete</source>
        <translation>Veraltet</translation>
    </message>
    <message>
        <source>Groupes :</source>
        <translation>Gruppen:</translation>
    </message>
    <message>
        <source>Selectionner tout</source>
        <translation>Alle auswählen</translation>
    </message>
    <message>
        <source>Ajouter à un groupe existant</source>
        <translation>Zu einer bestehenden Gruppe hinzufügen</translation>
    </message>
    <message>
        <source>Groupes : </source>
        <translation>Gruppen: </translation>
    </message>
</context>
<context>
    <name>quorvel::TFListGroup</name>
    <message>
        <source>Gestion des Groupes de contacts</source>
        <translation>Verwaltung der Kontaktgruppen</translation>
    </message>
    <message>
        <source> Gestion des Groupes</source>
        <translation>Gruppenverwaltung</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Nouveau groupe</source>
        <translation>Neue Gruppe</translation>
    </message>
    <message>
        <source>modifier</source>
        <translation>ändern</translation>
    </message>
    <message>
        <source>Modifier groupe</source>
        <translation>Gruppe ändern</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Supprimer groupe</source>
        <translation>Gruppe löschen</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Excel-Export</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Afficher obsolètes</source>
        <translation>Veraltete anzeigen</translation>
    </message>
    <message>
        <source>Désignation</source>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>Date de création</source>
        <translation>Erstellungsdatum</translation>
    </message>
    <message>
        <source>Nombre de contacts</source>
        <translation>Anzahl der Kontakte</translation>
    </message>
    <message>
        <source>Obsolète</source>
        <translation>Veraltet</translation>
    </message>
    <message>
        <source>id</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Téléphone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Prénom</source>
        <translation>Vorname</translation>
    </message>
    <message>
        <source>Désignation :</source>
        <translation>Bezeichnung:</translation>
    </message>
    <message>
        <source>Description :</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Date de création :</source>
        <translation>Erstellungsdatum:</translation>
    </message>
    <message>
        <source>Obsolete</source>
        <translation>Veraltet</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListInbox</name>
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
    <name>quorvel::TFListIndicatifs</name>
    <message>
        <source>Gestion des Indicatifs de pays</source>
        <translation>Verwaltung der Ländervorwahlen</translation>
    </message>
    <message>
        <source> Gestion des Indicatifs</source>
        <translation>Ländervorwahlen</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>modifier</source>
        <translation>ändern</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Excel-Export</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>Pays</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Indicatif</source>
        <translation>Vorwahl</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Nombre de chiffres</source>
        <translation>Anzahl der Ziffern</translation>
    </message>
    <message>
        <source>Utilisé</source>
        <translation>Verwendet</translation>
    </message>
    <message>
        <source>N° Interne</source>
        <translation>Interne Nr.</translation>
    </message>
    <message>
        <source>Indicatif :</source>
        <translation>Vorwahl:</translation>
    </message>
    <message>
        <source>Zone :</source>
        <translation>Zone:</translation>
    </message>
    <message>
        <source>Pays :</source>
        <translation>Land:</translation>
    </message>
    <message>
        <source>Nombre de Chiffres :</source>
        <translation>Anzahl der Ziffern:</translation>
    </message>
    <message>
        <source>Utiliser cet Indicatif</source>
        <translation>Diese Vorwahl verwenden</translation>
    </message>
    <message>
        <source>Définir comme Indicatif par défaut</source>
        <translation>Als Standardvorwahl festlegen</translation>
    </message>
    <message>
        <source>Image :</source>
        <translation>Bild:</translation>
    </message>
    <message>
        <source>Images (*.bmp *.png *.jpg *.gif);;Tous les fichiers (*)</source>
        <translation>Bilder (*.bmp *.png *.jpg *.gif);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListMessages</name>
    <message>
        <source>Supprimer message</source>
        <translation>Nachricht löschen</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Export Excel</translation>
    </message>
    <message>
        <source>Téléphone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Campagne</source>
        <translation>Kampagne</translation>
    </message>
    <message>
        <source>Etat</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Entre</source>
        <translation>Zwischen</translation>
    </message>
    <message>
        <source>Et</source>
        <translation>Und</translation>
    </message>
    <message>
        <source>Nom &amp; Prénom</source>
        <translation>Name &amp; Vorname</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>Date d&apos;envoi prévue</source>
        <translation>Geplantes Sendedatum</translation>
    </message>
    <message>
        <source>Date effective de l&apos;envoi</source>
        <translation>Tatsächliches Sendedatum</translation>
    </message>
    <message>
        <source>Message :</source>
        <translation>Nachricht :</translation>
    </message>
    <message>
        <source>Date d&apos;envoi prévue :</source>
        <translation>Geplantes Sendedatum :</translation>
    </message>
    <message>
        <source>Etat :</source>
        <translation>Status :</translation>
    </message>
    <message>
        <source>Nom :</source>
        <translation>Name :</translation>
    </message>
    <message>
        <source>Prénom :</source>
        <translation>Vorname :</translation>
    </message>
    <message>
        <source>Campagne :</source>
        <translation>Kampagne :</translation>
    </message>
    <message>
        <source>Téléphone :</source>
        <translation>Telefon :</translation>
    </message>
    <message>
        <source>Date effective de l&apos;envoi :</source>
        <translation>Tatsächliches Sendedatum :</translation>
    </message>
    <message>
        <source>Encodage :</source>
        <translation>Kodierung :</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListOutbox</name>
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
    <name>quorvel::TFListSentItem</name>
    <message>
        <source>Historique</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source> Historique</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Accusé de réception :</source>
        <translation>Zustellbericht :</translation>
    </message>
    <message>
        <source>Passerelle :</source>
        <translation>Gateway :</translation>
    </message>
    <message>
        <source>Délivré</source>
        <translation>Zugestellt</translation>
    </message>
    <message>
        <source>Non délivré</source>
        <translation>Nicht zugestellt</translation>
    </message>
</context>
<context>
    <name>quorvel::TFMListImportContact</name>
    <message>
        <source>Import de contacts</source>
        <translation>Kontaktimport</translation>
    </message>
    <message>
        <source> Import de contacts</source>
        <translation>Kontaktimport</translation>
    </message>
    <message>
        <source>Fichier :</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <source>Classeurs (*.xlsx *.xls *.csv)</source>
        <translation>Arbeitsmappen (*.xlsx *.xls *.csv)</translation>
    </message>
    <message>
        <source>Groupes :</source>
        <translation>Gruppen:</translation>
    </message>
    <message>
        <source>Champs</source>
        <translation>Felder</translation>
    </message>
    <message>
        <source>Structure</source>
        <translation>Struktur</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Anuuler</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 ligne(s) non importée(s)</source>
        <translation>%1 Zeile(n) nicht importiert</translation>
    </message>
</context>
<context>
    <name>quorvel::TFSMSCompose</name>
    <message>
        <source>Composer SMS Message</source>
        <translation>SMS-Nachricht verfassen</translation>
    </message>
    <message>
        <source> Composer SMS Message</source>
        <translation>SMS-Nachricht verfassen</translation>
    </message>
    <message>
        <source>7 bits</source>
        <translation>7 Bit</translation>
    </message>
    <message>
        <source>8 bits</source>
        <translation>8 Bit</translation>
    </message>
    <message>
        <source>Unicode</source>
        <translation>Unicode</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Numéro(s)</source>
        <translation>Nummer(n)</translation>
    </message>
    <message>
        <source>Saisissez les numéros séparés par des points-virgule</source>
        <translation>Nummern durch Semikolons getrennt eingeben</translation>
    </message>
    <message>
        <source>Groupe(s)</source>
        <translation>Gruppe(n)</translation>
    </message>
    <message>
        <source>Contact(s)</source>
        <translation>Kontakt(e)</translation>
    </message>
    <message>
        <source>campagne</source>
        <translation>Kampagne</translation>
    </message>
    <message>
        <source>Planification :</source>
        <translation>Planung:</translation>
    </message>
    <message>
        <source>Heure d&apos;envoi</source>
        <translation>Sendezeit</translation>
    </message>
    <message>
        <source>Encodage </source>
        <translation>Kodierung </translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>Progression</source>
        <translation>Fortschritt</translation>
    </message>
</context>
<context>
    <name>quorvel::TForm5</name>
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
    <name>quorvel::TMainForm</name>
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
    <message>
        <source>Aucun navigateur n&apos;a pu ouvrir l&apos;aide en ligne (%1).</source>
        <translation>Kein Webbrowser konnte die Online-Hilfe öffnen (%1).</translation>
    </message>
</context>
<context>
    <name>quorvel::WorkbookError</name>
    <message>
        <source>Impossible d&apos;ouvrir le fichier %1</source>
        <translation>Die Datei %1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Le fichier %1 n&apos;est pas un classeur lisible</source>
        <translation>Die Datei %1 ist keine lesbare Arbeitsmappe</translation>
    </message>
    <message>
        <source>Le classeur %1 est endommagé ou incomplet</source>
        <translation>Die Arbeitsmappe %1 ist beschädigt oder unvollständig</translation>
    </message>
    <message>
        <source>La feuille du classeur %1 a plus de %2 colonnes</source>
        <translation>Das Blatt der Arbeitsmappe %1 hat mehr als %2 Spalten</translation>
    </message>
    <message>
        <source>Le classeur %1 est trop volumineux pour être importé</source>
        <translation>Die Arbeitsmappe %1 ist zu groß für den Import</translation>
    </message>
    <message>
        <source>Format de fichier non pris en charge (xlsx, xls ou csv attendu) : %1</source>
        <translation>Nicht unterstütztes Dateiformat (xlsx, xls oder csv erwartet): %1</translation>
    </message>
</context>
</TS>
