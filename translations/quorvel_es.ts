<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="fr">
<context>
    <name>IDateEdit</name>
    <message>
        <source>Calendrier</source>
        <translation>Calendario</translation>
    </message>
</context>
<context>
    <name>IFileEdit</name>
    <message>
        <source>Parcourir...</source>
        <translation>Examinar...</translation>
    </message>
</context>
<context>
    <name>TFListCampgne</name>
    <message>
        <source>Gestion des campagnes d&apos;envoi</source>
        <translation>Gestión de campañas de envío</translation>
    </message>
    <message>
        <source> Gestion des campagnes d&apos;envoi</source>
        <translation>Gestión de campañas de envío</translation>
    </message>
</context>
<context>
    <name>TFListContact</name>
    <message>
        <source>Gestion des contacts</source>
        <translation>Gestión de contactos</translation>
    </message>
    <message>
        <source> Gestion des contacts</source>
        <translation>Gestión de contactos</translation>
    </message>
</context>
<context>
    <name>TFListGroup</name>
    <message>
        <source>Gestion des Groupes de contacts</source>
        <translation>Gestión de grupos de contactos</translation>
    </message>
    <message>
        <source> Gestion des Groupes</source>
        <translation>Gestión de grupos</translation>
    </message>
</context>
<context>
    <name>TFListInbox</name>
    <message>
        <source>Gestion des messages reçus</source>
        <translation>Mensajes recibidos</translation>
    </message>
    <message>
        <source> Boite de réception</source>
        <translation>Bandeja de entrada</translation>
    </message>
</context>
<context>
    <name>TFListIndicatifs</name>
    <message>
        <source>Gestion des Indicatifs de pays</source>
        <translation>Gestión de prefijos de país</translation>
    </message>
    <message>
        <source> Gestion des Indicatifs</source>
        <translation>Prefijos de país</translation>
    </message>
</context>
<context>
    <name>TFListOutbox</name>
    <message>
        <source>Gestion des messages à envoyer</source>
        <translation>Mensajes por enviar</translation>
    </message>
    <message>
        <source> Boite d&apos;envoi</source>
        <translation>Bandeja de salida</translation>
    </message>
</context>
<context>
    <name>TFListSentItem</name>
    <message>
        <source>Historique</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source> Historique</source>
        <translation>Historial</translation>
    </message>
</context>
<context>
    <name>TFMListImportContact</name>
    <message>
        <source>Import de contacts</source>
        <translation>Importación de contactos</translation>
    </message>
    <message>
        <source> Import de contacts</source>
        <translation>Importación de contactos</translation>
    </message>
</context>
<context>
    <name>TFSMSCompose</name>
    <message>
        <source>Composer SMS Message</source>
        <translation>Redactar mensaje SMS</translation>
    </message>
    <message>
        <source> Composer SMS Message</source>
        <translation>Redactar mensaje SMS</translation>
    </message>
</context>
<context>
    <name>TForm5</name>
    <message>
        <source>A propos de Quorvel</source>
        <translation>Acerca de Quorvel</translation>
    </message>
    <message>
        <source>Logiciel de communication SMS</source>
        <translation>Software de comunicación SMS</translation>
    </message>
    <message>
        <source>Site web :</source>
        <translation>Sitio web:</translation>
    </message>
    <message>
        <source>Support technique :</source>
        <translation>Soporte técnico:</translation>
    </message>
    <message>
        <source>Impossible de lire le fichier %1 : %2</source>
        <translation>No se puede leer el archivo %1: %2</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>&amp;Fichier</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Affichage</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>&amp;Langues</source>
        <translation>&amp;Idiomas</translation>
    </message>
    <message>
        <source>&amp;Paramètres</source>
        <translation>&amp;Configuración</translation>
    </message>
    <message>
        <source>&amp;?</source>
        <translation>&amp;?</translation>
    </message>
    <message>
        <source>&amp;Nouveau SMS</source>
        <translation>&amp;Nuevo SMS</translation>
    </message>
    <message>
        <source>Import Contacts</source>
        <translation>Importar contactos</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Contactos</translation>
    </message>
    <message>
        <source>Groupes</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>Boite d&apos;envoi</source>
        <translation>Bandeja de salida</translation>
    </message>
    <message>
        <source>Historique</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Campagnes</source>
        <translation>Campañas</translation>
    </message>
    <message>
        <source>Options GSM</source>
        <translation>Opciones GSM</translation>
    </message>
    <message>
        <source>Aide en ligne...</source>
        <translation>Ayuda en línea...</translation>
    </message>
    <message>
        <source>A propos</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Anglais</source>
        <translation>Inglés</translation>
    </message>
    <message>
        <source>Français</source>
        <translation>Francés</translation>
    </message>
    <message>
        <source>Espagnol</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>Allemand</source>
        <translation>Alemán</translation>
    </message>
    <message>
        <source>Italien</source>
        <translation>Italiano</translation>
    </message>
    <message>
        <source>Portugais</source>
        <translation>Portugués</translation>
    </message>
    <message>
        <source>Mes contacts</source>
        <translation>Mis contactos</translation>
    </message>
    <message>
        <source>Mes groupes</source>
        <translation>Mis grupos</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Mensajes</translation>
    </message>
    <message>
        <source>Nouveau SMS</source>
        <translation>Nuevo SMS</translation>
    </message>
    <message>
        <source>Boite de réception</source>
        <translation>Bandeja de entrada</translation>
    </message>
    <message>
        <source>Liste des campagnes</source>
        <translation>Campañas</translation>
    </message>
    <message>
        <source>Paramètres</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Indicatifs Pays</source>
        <translation>Prefijos de país</translation>
    </message>
    <message>
        <source>Impossible de lancer le configurateur %1</source>
        <translation>No se puede iniciar el configurador %1</translation>
    </message>
</context>
</TS>
