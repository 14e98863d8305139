<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="fr">
<context>
    <name>TForm1</name>
    <message>
        <source>Quorvel Service Configuration</source>
        <translation>Konfiguration des Quorvel-Dienstes</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Dienst</translation>
    </message>
    <message>
        <source>Modem</source>
        <translation>Modem</translation>
    </message>
    <message>
        <source>Base de données</source>
        <translation>Datenbank</translation>
    </message>
    <message>
        <source>Paramètres d&apos;envoi</source>
        <translation>Versand</translation>
    </message>
    <message>
        <source>Contrôle du Service</source>
        <translation>Dienststeuerung</translation>
    </message>
    <message>
        <source>Etat du service :</source>
        <translation>Dienststatus:</translation>
    </message>
    <message>
        <source>Démarrer</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Arrêter</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Démarrage automatique</source>
        <translation>Automatischer Start</translation>
    </message>
    <message>
        <source>Statistiques</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>SMS envoyés :</source>
        <translation>Gesendete SMS:</translation>
    </message>
    <message>
        <source>SMS échoués :</source>
        <translation>Fehlgeschlagene SMS:</translation>
    </message>
    <message>
        <source>inconnu</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>Afficher Log</source>
        <translation>Protokoll anzeigen</translation>
    </message>
    <message>
        <source>Choix du modem</source>
        <translation>Modemauswahl</translation>
    </message>
    <message>
        <source>Tester</source>
        <translation>Testen</translation>
    </message>
    <message>
        <source>Code PIN :</source>
        <translation>PIN-Code:</translation>
    </message>
    <message>
        <source>Paramètres du modem</source>
        <translation>Modemeinstellungen</translation>
    </message>
    <message>
        <source>Centre de messagerie :</source>
        <translation>Kurzmitteilungszentrale:</translation>
    </message>
    <message>
        <source>Connexion pertinente :</source>
        <translation>Dauerhafte Verbindung:</translation>
    </message>
    <message>
        <source>Paramètres de la base de données :</source>
        <translation>Datenbankeinstellungen:</translation>
    </message>
    <message>
        <source>Protocole :</source>
        <translation>Protokoll:</translation>
    </message>
    <message>
        <source>Nom de l&apos;hôte du serveur :</source>
        <translation>Hostname des Servers:</translation>
    </message>
    <message>
        <source>Nom d&apos;utilisateur :</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Mot de passe :</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>Base de données :</source>
        <translation>Datenbank:</translation>
    </message>
    <message>
        <source>Paramètres d&apos;envoi :</source>
        <translation>Versandeinstellungen:</translation>
    </message>
    <message>
        <source>Pause (en sec.) après chaque SMS:</source>
        <translation>Pause (in Sek.) nach jeder SMS:</translation>
    </message>
    <message>
        <source>Raccrocher appels entrants :</source>
        <translation>Eingehende Anrufe auflegen:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Appliquer</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Tester le modem</source>
        <translation>Modem testen</translation>
    </message>
    <message>
        <source>Port du serveur</source>
        <translation>Port des Servers</translation>
    </message>
    <message>
        <source>Tester la base de données</source>
        <translation>Datenbank testen</translation>
    </message>
    <message>
        <source>Configuration File Not Found</source>
        <translation>Konfigurationsdatei nicht gefunden</translation>
    </message>
    <message>
        <source>Arrêté</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>En cours d&apos;exécution</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Inconnu</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Echec de communication avec le service SMS</source>
        <translation>Kommunikation mit dem SMS-Dienst fehlgeschlagen</translation>
    </message>
    <message>
        <source>Echec de démarrage du service SMS</source>
        <translation>Der SMS-Dienst konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>Echec d&apos;arrêt du service SMS</source>
        <translation>Der SMS-Dienst konnte nicht angehalten werden</translation>
    </message>
    <message>
        <source>Le démarrage automatique du service SMS n&apos;a pas pu être modifié.</source>
        <translation>Der automatische Start des SMS-Dienstes konnte nicht geändert werden.</translation>
    </message>
    <message>
        <source>Connexion à la base de données réussie.</source>
        <translation>Verbindung zur Datenbank hergestellt.</translation>
    </message>
    <message>
        <source>Echec de connexion à la base de données :
%1</source>
        <translation>Verbindung zur Datenbank fehlgeschlagen:
%1</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir le modem désigné</source>
        <translation>Das gewählte Modem kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Le code PIN a été refusé par la carte SIM.</source>
        <translation>Die SIM-Karte hat den PIN-Code abgelehnt.</translation>
    </message>
    <message>
        <source>La carte SIM est bloquée : elle attend son code PUK.</source>
        <translation>Die SIM-Karte ist gesperrt: sie wartet auf ihren PUK-Code.</translation>
    </message>
    <message>
        <source>Modem testé avec succès</source>
        <translation>Modem erfolgreich getestet</translation>
    </message>
    <message>
        <source>Le modem n&apos;offre pas les fonctionnalités SMS</source>
        <translation>Das Modem bietet keine SMS-Funktionen</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas un nombre entier de secondes : la pause reste à %2.</source>
        <translation>„%1“ ist keine ganze Zahl von Sekunden: die Pause bleibt bei %2.</translation>
    </message>
    <message>
        <source>La carte SIM attend son code PIN : saisissez-le dans « Code PIN ».</source>
        <translation>Die SIM-Karte wartet auf ihren PIN-Code: geben Sie ihn unter „PIN-Code“ ein.</translation>
    </message>
    <message>
        <source>Les noms COM des ports série n&apos;ont pas pu être mis à jour dans %1 : %2
La liste ne montre que les ports déjà nommés.</source>
        <translation>Die COM-Namen der seriellen Anschlüsse konnten in %1 nicht aktualisiert werden: %2
Die Liste zeigt nur die bereits benannten Anschlüsse.</translation>
    </message>
</context>
<context>
    <name>TLogViewer</name>
    <message>
        <source>Journal du service SMS</source>
        <translation>Protokoll des SMS-Dienstes</translation>
    </message>
    <message>
        <source>Le journal %1 n&apos;existe pas encore : il apparaîtra ici dès que le service SMS l&apos;aura écrit.</source>
        <translation>Das Protokoll %1 existiert noch nicht: es erscheint hier, sobald der SMS-Dienst es schreibt.</translation>
    </message>
</context>
</TS>
