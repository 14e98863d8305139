<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="fr">
<context>
    <name>TForm1</name>
    <message>
        <source>Quorvel Service Configuration</source>
        <translation>Configurazione del servizio Quorvel</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Servizio</translation>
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
        <translation>Invio</translation>
    </message>
    <message>
        <source>Contrôle du Service</source>
        <translation>Controllo del servizio</translation>
    </message>
    <message>
        <source>Etat du service :</source>
        <translation>Stato del servizio:</translation>
    </message>
    <message>
        <source>Démarrer</source>
        <translation>Avvia</translation>
    </message>
    <message>
        <source>Arrêter</source>
        <translation>Arresta</translation>
    </message>
    <message>
        <source>Démarrage automatique</source>
        <translation>Avvio automatico</translation>
    </message>
    <message>
        <source>Statistiques</source>
        <translation>Statistiche</translation>
    </message>
    <message>
        <source>SMS envoyés :</source>
        <translation>SMS inviati:</translation>
    </message>
    <message>
        <source>SMS échoués :</source>
        <translation>SMS non riusciti:</translation>
    </message>
    <message>
        <source>inconnu</source>
        <translation>sconosciuto</translation>
    </message>
    <message>
        <source>Afficher Log</source>
        <translation>Mostra log</translation>
    </message>
    <message>
        <source>Choix du modem</source>
        <translation>Scelta del modem</translation>
    </message>
    <message>
        <source>Tester</source>
        <translation>Prova</translation>
    </message>
    <message>
        <source>Code PIN :</source>
        <translation>Codice PIN:</translation>
    </message>
    <message>
        <source>Paramètres du modem</source>
        <translation>Parametri del modem</translation>
    </message>
    <message>
        <source>Centre de messagerie :</source>
        <translation>Centro messaggi:</translation>
    </message>
    <message>
        <source>Connexion pertinente :</source>
        <translation>Connessione persistente:</translation>
    </message>
    <message>
        <source>Paramètres de la base de données :</source>
        <translation>Parametri del database:</translation>
    </message>
    <message>
        <source>Protocole :</source>
        <translation>Protocollo:</translation>
    </message>
    <message>
        <source>Nom de l&apos;hôte du serveur :</source>
        <translation>Nome host del server:</translation>
    </message>
    <message>
        <source>Nom d&apos;utilisateur :</source>
        <translation>Nome utente:</translation>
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
        <translation>Parametri di invio:</translation>
    </message>
    <message>
        <source>Pause (en sec.) après chaque SMS:</source>
        <translation>Pausa (in sec.) dopo ogni SMS:</translation>
    </message>
    <message>
        <source>Raccrocher appels entrants :</source>
        <translation>Riagganciare chiamate in arrivo:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Appliquer</source>
        <translation>Applica</translation>
    </message>
    <message>
        <source>Tester le modem</source>
        <translation>Prova il modem</translation>
    </message>
    <message>
        <source>Port du serveur</source>
        <translation>Porta del server</translation>
    </message>
    <message>
        <source>Tester la base de données</source>
        <translation>Prova il database</translation>
    </message>
    <message>
        <source>Configuration File Not Found</source>
        <translation>File di configurazione non trovato</translation>
    </message>
    <message>
        <source>Arrêté</source>
        <translation>Arrestato</translation>
    </message>
    <message>
        <source>En cours d&apos;exécution</source>
        <translation>In esecuzione</translation>
    </message>
    <message>
        <source>Inconnu</source>
        <translation>Sconosciuto</translation>
    </message>
    <message>
        <source>Echec de communication avec le service SMS</source>
        <translation>Comunicazione con il servizio SMS non riuscita</translation>
    </message>
    <message>
        <source>Echec de démarrage du service SMS</source>
        <translation>Impossibile avviare il servizio SMS</translation>
    </message>
    <message>
        <source>Echec d&apos;arrêt du service SMS</source>
        <translation>Impossibile arrestare il servizio SMS</translation>
    </message>
    <message>
        <source>Le démarrage automatique du service SMS n&apos;a pas pu être modifié.</source>
        <translation>Impossibile modificare l&apos;avvio automatico del servizio SMS.</translation>
    </message>
    <message>
        <source>Connexion à la base de données réussie.</source>
        <translation>Connessione al database riuscita.</translation>
    </message>
    <message>
        <source>Echec de connexion à la base de données :
%1</source>
        <translation>Connessione al database non riuscita:
%1</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir le modem désigné</source>
        <translation>Impossibile aprire il modem scelto</translation>
    </message>
    <message>
        <source>Le code PIN a été refusé par la carte SIM.</source>
        <translation>La SIM ha rifiutato il codice PIN.</translation>
    </message>
    <message>
        <source>La carte SIM est bloquée : elle attend son code PUK.</source>
        <translation>La SIM è bloccata: attende il codice PUK.</translation>
    </message>
    <message>
        <source>Modem testé avec succès</source>
        <translation>Modem testato con successo</translation>
    </message>
    <message>
        <source>Le modem n&apos;offre pas les fonctionnalités SMS</source>
        <translation>Il modem non offre le funzioni SMS</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas un nombre entier de secondes : la pause reste à %2.</source>
        <translation>«%1» non è un numero intero di secondi: la pausa resta %2.</translation>
    </message>
    <message>
        <source>La carte SIM attend son code PIN : saisissez-le dans « Code PIN ».</source>
        <translation>La SIM attende il codice PIN: inserirlo in «Codice PIN».</translation>
    </message>
    <message>
        <source>Les noms COM des ports série n&apos;ont pas pu être mis à jour dans %1 : %2
La liste ne montre que les ports déjà nommés.</source>
        <translation>Non è stato possibile aggiornare i nomi COM delle porte seriali in %1: %2
L&apos;elenco mostra solo le porte già nominate.</translation>
    </message>
</context>
<context>
    <name>TLogViewer</name>
    <message>
        <source>Journal du service SMS</source>
        <translation>Log del servizio SMS</translation>
    </message>
    <message>
        <source>Le journal %1 n&apos;existe pas encore : il apparaîtra ici dès que le service SMS l&apos;aura écrit.</source>
        <translation>Il log %1 non esiste ancora: apparirà qui appena il servizio SMS lo scriverà.</translation>
    </message>
</context>
</TS>
