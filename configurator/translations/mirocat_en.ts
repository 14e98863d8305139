<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>TForm1</name>
    <message>
        <source>Quorvel Service Configuration</source>
        <translation>Quorvel Service Configuration</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>Modem</source>
        <translation>Modem</translation>
    </message>
    <message>
        <source>Base de données</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>Paramètres d&apos;envoi</source>
        <translation>Sending</translation>
    </message>
    <message>
        <source>Contrôle du Service</source>
        <translation>Service control</translation>
    </message>
    <message>
        <source>Etat du service :</source>
        <translation>Service state:</translation>
    </message>
    <message>
        <source>Démarrer</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Arrêter</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Démarrage automatique</source>
        <translation>Automatic start</translation>
    </message>
    <message>
        <source>Statistiques</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>SMS envoyés :</source>
        <translation>SMS sent:</translation>
    </message>
    <message>
        <source>SMS échoués :</source>
        <translation>SMS failed:</translation>
    </message>
    <message>
        <source>inconnu</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>Afficher Log</source>
        <translation>Show Log</translation>
    </message>
    <message>
        <source>Choix du modem</source>
        <translation>Modem choice</translation>
    </message>
    <message>
        <source>Tester</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Code PIN :</source>
        <translation>PIN code:</translation>
    </message>
    <message>
        <source>Paramètres du modem</source>
        <translation>Modem settings</translation>
    </message>
    <message>
        <source>Centre de messagerie :</source>
        <translation>Message centre:</translation>
    </message>
    <message>
        <source>Connexion pertinente :</source>
        <translation>Persistent connection:</translation>
    </message>
    <message>
        <source>Paramètres de la base de données :</source>
        <translation>Database settings:</translation>
    </message>
    <message>
        <source>Protocole :</source>
        <translation>Protocol:</translation>
    </message>
    <message>
        <source>Nom de l&apos;hôte du serveur :</source>
        <translation>Server host name:</translation>
    </message>
    <message>
        <source>Nom d&apos;utilisateur :</source>
        <translation>User name:</translation>
    </message>
    <message>
        <source>Mot de passe :</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Base de données :</source>
        <translation>Database:</translation>
    </message>
    <message>
        <source>Paramètres d&apos;envoi :</source>
        <translation>Sending settings:</translation>
    </message>
    <message>
        <source>Pause (en sec.) après chaque SMS:</source>
        <translation>Pause (in sec.) after each SMS:</translation>
    </message>
    <message>
        <source>Raccrocher appels entrants :</source>
        <translation>Hang up incoming calls:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Appliquer</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Tester le modem</source>
        <translation>Test the modem</translation>
    </message>
    <message>
        <source>Port du serveur</source>
        <translation>Server port</translation>
    </message>
    <message>
        <source>Tester la base de données</source>
        <translation>Test the database</translation>
    </message>
    <message>
        <source>Configuration File Not Found</source>
        <translation>Configuration file not found</translation>
    </message>
    <message>
        <source>Arrêté</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>En cours d&apos;exécution</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>Inconnu</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Echec de communication avec le service SMS</source>
        <translation>Communication with the SMS service failed</translation>
    </message>
    <message>
        <source>Echec de démarrage du service SMS</source>
        <translation>The SMS service could not be started</translation>
    </message>
    <message>
        <source>Echec d&apos;arrêt du service SMS</source>
        <translation>The SMS service could not be stopped</translation>
    </message>
    <message>
        <source>Le démarrage automatique du service SMS n&apos;a pas pu être modifié.</source>
        <translation>The automatic start of the SMS service could not be changed.</translation>
    </message>
    <message>
        <source>Connexion à la base de données réussie.</source>
        <translation>Connected to the database.</translation>
    </message>
    <message>
        <source>Echec de connexion à la base de données :
%1</source>
        <translation>The database connection failed:
%1</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir le modem désigné</source>
        <translation>The chosen modem cannot be opened</translation>
    </message>
    <message>
        <source>Le code PIN a été refusé par la carte SIM.</source>
        <translation>The SIM card refused the PIN code.</translation>
    </message>
    <message>
        <source>La carte SIM est bloquée : elle attend son code PUK.</source>
        <translation>The SIM card is blocked: it is waiting for its PUK code.</translation>
    </message>
    <message>
        <source>Modem testé avec succès</source>
        <translation>Modem tested successfully</translation>
    </message>
    <message>
        <source>Le modem n&apos;offre pas les fonctionnalités SMS</source>
        <translation>The modem does not offer SMS functions</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas un nombre entier de secondes : la pause reste à %2.</source>
        <translation>&quot;%1&quot; is not a whole number of seconds: the pause stays at %2.</translation>
    </message>
    <message>
        <source>La carte SIM attend son code PIN : saisissez-le dans « Code PIN ».</source>
        <translation>The SIM card is waiting for its PIN code: enter it in &quot;PIN code&quot;.</translation>
    </message>
    <message>
        <source>Les noms COM des ports série n&apos;ont pas pu être mis à jour dans %1 : %2
La liste ne montre que les ports déjà nommés.</source>
        <translation>The COM names of the serial ports could not be updated in %1: %2
The list shows only the ports already named.</translation>
    </message>
</context>
<context>
    <name>TLogViewer</name>
    <message>
        <source>Journal du service SMS</source>
        <translation>SMS service log</translation>
    </message>
    <message>
        <source>Le journal %1 n&apos;existe pas encore : il apparaîtra ici dès que le service SMS l&apos;aura écrit.</source>
        <translation>The log %1 does not exist yet: it will appear here as soon as the SMS service writes it.</translation>
    </message>
</context>
</TS>
