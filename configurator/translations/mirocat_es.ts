<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="fr">
<context>
    <name>TForm1</name>
    <message>
        <source>Quorvel Service Configuration</source>
        <translation>Configuración del servicio Quorvel</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Servicio</translation>
    </message>
    <message>
        <source>Modem</source>
        <translation>Módem</translation>
    </message>
    <message>
        <source>Base de données</source>
        <translation>Base de datos</translation>
    </message>
    <message>
        <source>Paramètres d&apos;envoi</source>
        <translation>Envío</translation>
    </message>
    <message>
        <source>Contrôle du Service</source>
        <translation>Control del servicio</translation>
    </message>
    <message>
        <source>Etat du service :</source>
        <translation>Estado del servicio:</translation>
    </message>
    <message>
        <source>Démarrer</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Arrêter</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Démarrage automatique</source>
        <translation>Inicio automático</translation>
    </message>
    <message>
        <source>Statistiques</source>
        <translation>Estadísticas</translation>
    </message>
    <message>
        <source>SMS envoyés :</source>
        <translation>SMS enviados:</translation>
    </message>
    <message>
        <source>SMS échoués :</source>
        <translation>SMS fallidos:</translation>
    </message>
    <message>
        <source>inconnu</source>
        <translation>desconocido</translation>
    </message>
    <message>
        <source>Afficher Log</source>
        <translation>Mostrar registro</translation>
    </message>
    <message>
        <source>Choix du modem</source>
        <translation>Elección del módem</translation>
    </message>
    <message>
        <source>Tester</source>
        <translation>Probar</translation>
    </message>
    <message>
        <source>Code PIN :</source>
        <translation>Código PIN:</translation>
    </message>
    <message>
        <source>Paramètres du modem</source>
        <translation>Parámetros del módem</translation>
    </message>
    <message>
        <source>Centre de messagerie :</source>
        <translation>Centro de mensajes:</translation>
    </message>
    <message>
        <source>Connexion pertinente :</source>
        <translation>Conexión persistente:</translation>
    </message>
    <message>
        <source>Paramètres de la base de données :</source>
        <translation>Parámetros de la base de datos:</translation>
    </message>
    <message>
        <source>Protocole :</source>
        <translation>Protocolo:</translation>
    </message>
    <message>
        <source>Nom de l&apos;hôte du serveur :</source>
        <translation>Nombre del servidor:</translation>
    </message>
    <message>
        <source>Nom d&apos;utilisateur :</source>
        <translation>Nombre de usuario:</translation>
    </message>
    <message>
        <source>Mot de passe :</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>Base de données :</source>
        <translation>Base de datos:</translation>
    </message>
    <message>
        <source>Paramètres d&apos;envoi :</source>
        <translation>Parámetros de envío:</translation>
    </message>
    <message>
        <source>Pause (en sec.) après chaque SMS:</source>
        <translation>Pausa (en seg.) tras cada SMS:</translation>
    </message>
    <message>
        <source>Raccrocher appels entrants :</source>
        <translation>Colgar llamadas entrantes:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Appliquer</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Tester le modem</source>
        <translation>Probar el módem</translation>
    </message>
    <message>
        <source>Port du serveur</source>
        <translation>Puerto del servidor</translation>
    </message>
    <message>
        <source>Tester la base de données</source>
        <translation>Probar la base de datos</translation>
    </message>
    <message>
        <source>Configuration File Not Found</source>
        <translation>No se encuentra el archivo de configuración</translation>
    </message>
    <message>
        <source>Arrêté</source>
        <translation>Detenido</translation>
    </message>
    <message>
        <source>En cours d&apos;exécution</source>
        <translation>En ejecución</translation>
    </message>
    <message>
        <source>Inconnu</source>
        <translation>Desconocido</translation>
    </message>
    <message>
        <source>Echec de communication avec le service SMS</source>
        <translation>Fallo de comunicación con el servicio SMS</translation>
    </message>
    <message>
        <source>Echec de démarrage du service SMS</source>
        <translation>No se pudo iniciar el servicio SMS</translation>
    </message>
    <message>
        <source>Echec d&apos;arrêt du service SMS</source>
        <translation>No se pudo detener el servicio SMS</translation>
    </message>
    <message>
        <source>Le démarrage automatique du service SMS n&apos;a pas pu être modifié.</source>
        <translation>No se pudo cambiar el inicio automático del servicio SMS.</translation>
    </message>
    <message>
        <source>Connexion à la base de données réussie.</source>
        <translation>Conexión a la base de datos correcta.</translation>
    </message>
    <message>
        <source>Echec de connexion à la base de données :
%1</source>
        <translation>Fallo de conexión a la base de datos:
%1</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir le modem désigné</source>
        <translation>No se puede abrir el módem elegido</translation>
    </message>
    <message>
        <source>Le code PIN a été refusé par la carte SIM.</source>
        <translation>La tarjeta SIM rechazó el código PIN.</translation>
    </message>
    <message>
        <source>La carte SIM est bloquée : elle attend son code PUK.</source>
        <translation>La tarjeta SIM está bloqueada: espera su código PUK.</translation>
    </message>
    <message>
        <source>Modem testé avec succès</source>
        <translation>Módem probado con éxito</translation>
    </message>
    <message>
        <source>Le modem n&apos;offre pas les fonctionnalités SMS</source>
        <translation>El módem no ofrece las funciones SMS</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas un nombre entier de secondes : la pause reste à %2.</source>
        <translation>«%1» no es un número entero de segundos: la pausa sigue en %2.</translation>
    </message>
    <message>
        <source>La carte SIM attend son code PIN : saisissez-le dans « Code PIN ».</source>
        <translation>La tarjeta SIM espera su código PIN: escríbalo en «Código PIN».</translation>
    </message>
    <message>
        <source>Les noms COM des ports série n&apos;ont pas pu être mis à jour dans %1 : %2
La liste ne montre que les ports déjà nommés.</source>
        <translation>No se pudieron actualizar los nombres COM de los puertos serie en %1: %2
La lista solo muestra los puertos ya nombrados.</translation>
    </message>
</context>
<context>
    <name>TLogViewer</name>
    <message>
        <source>Journal du service SMS</source>
        <translation>Registro del servicio SMS</translation>
    </message>
    <message>
        <source>Le journal %1 n&apos;existe pas encore : il apparaîtra ici dès que le service SMS l&apos;aura écrit.</source>
        <translation>El registro %1 todavía no existe: aparecerá aquí en cuanto el servicio SMS lo escriba.</translation>
    </message>
</context>
</TS>
