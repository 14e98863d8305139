<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="fr">
<context>
    <name>quorvel::IDateEdit</name>
    <message>
        <source>Calendrier</source>
        <translation>Calendario</translation>
    </message>
</context>
<context>
    <name>quorvel::IFileEdit</name>
    <message>
        <source>Parcourir...</source>
        <translation>Examinar...</translation>
    </message>
</context>
<context>
    <name>quorvel::IListForm</name>
    <message>
        <source>rafraîchir</source>
        <translation>actualizar</translation>
    </message>
    <message>
        <source>Rafraîchir</source>
        <translation>Actualizar</translation>
    </message>
</context>
<context>
    <name>quorvel::TFChoiGroup</name>
    <message>
        <source>Choix d&apos;un groupe</source>
        <translation>Elegir un grupo</translation>
    </message>
    <message>
        <source>Groupes</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>&amp;Valider</source>
        <translation>&amp;Validar</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Sélectionnez au moins un groupe !</source>
        <translation>¡Seleccione al menos un grupo!</translation>
    </message>
    <message>
        <source>Etes-vous sûr ?</source>
        <translation>¿Está seguro?</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListCampgne</name>
    <message>
        <source>Gestion des campagnes d&apos;envoi</source>
        <translation>Gestión de campañas de envío</translation>
    </message>
    <message>
        <source> Gestion des campagnes d&apos;envoi</source>
        <translation>Gestión de campañas de envío</translation>
    </message>
    <message>
        <source>Suspendre</source>
        <translation>Suspender</translation>
    </message>
    <message>
        <source>Suspendre campagne</source>
        <translation>Suspender campaña</translation>
    </message>
    <message>
        <source>Reprendre</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <source>Reprendre campagne</source>
        <translation>Reanudar campaña</translation>
    </message>
    <message>
        <source>Abandonner</source>
        <translation>Abandonar</translation>
    </message>
    <message>
        <source>Abandonner campagne</source>
        <translation>Abandonar campaña</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Exportar a Excel</translation>
    </message>
    <message>
        <source>Campagne</source>
        <translation>Campaña</translation>
    </message>
    <message>
        <source>Etat</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Entre</source>
        <translation>Entre</translation>
    </message>
    <message>
        <source>Et</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Renvoyer SMS échoués</source>
        <translation>Reenviar SMS fallidos</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Total sms</source>
        <translation>Total SMS</translation>
    </message>
    <message>
        <source>Sms envoyés</source>
        <translation>SMS enviados</translation>
    </message>
    <message>
        <source>Envoi</source>
        <translation>Envío</translation>
    </message>
    <message>
        <source>Début d&apos;envoi</source>
        <translation>Inicio del envío</translation>
    </message>
    <message>
        <source>Fin de l&apos;envoi</source>
        <translation>Fin del envío</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListContact</name>
    <message>
        <source>Gestion des contacts</source>
        <translation>Gestión de contactos</translation>
    </message>
    <message>
        <source> Gestion des contacts</source>
        <translation>Gestión de contactos</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Nouveau contact</source>
        <translation>Nuevo contacto</translation>
    </message>
    <message>
        <source>modifier</source>
        <translation>modificar</translation>
    </message>
    <message>
        <source>Modifier contact</source>
        <translation>Modificar contacto</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Supprimer contact</source>
        <translation>Eliminar contacto</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Exportar a Excel</translation>
    </message>
    <message>
        <source>Importation contact</source>
        <translation>Importación de contactos</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Validar</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Apellido</translation>
    </message>
    <message>
        <source>Prénom</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Téléphone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>Groupes</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>Afficher obsolètes</source>
        <translation>Mostrar obsoletos</translation>
    </message>
    <message>
        <source>Civilité</source>
        <translation>Tratamiento</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>CP</source>
        <translation>CP</translation>
    </message>
    <message>
        <source>Ville</source>
        <translation>Ciudad</translation>
    </message>
    <message>
        <source>obsolete</source>
        <translation>obsoleto</translation>
    </message>
    <message>
        <source>Mr</source>
        <translation>Sr.</translation>
    </message>
    <message>
        <source>Mme</source>
        <translation>Sra.</translation>
    </message>
    <message>
        <source>Mlle</source>
        <translation>Srta.</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Civilité :</source>
        <translation>Tratamiento:</translation>
    </message>
    <message>
        <source>Nom :</source>
        <translation>Apellido:</translation>
    </message>
    <message>
        <source>Prénom :</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>Date de naissance :</source>
        <translation>Fecha de nacimiento:</translation>
    </message>
    <message>
        <source>Adresse :</source>
        <translation>Dirección:</translation>
    </message>
    <message>
        <source>CP :</source>
        <translation>CP:</translation>
    </message>
    <message>
        <source>Ville :</source>
        <translation>Ciudad:</translation>
    </message>
    <message>
        <source>Téléphone :</source>
        <translation>Teléfono:</translation>
    </message>
    <message>
        <source>Indicatif</source>
        <translation>Prefijo</translation>
    </message>
    <message>
        <source>Email :</source>
        <translation>Correo electrónico:</translation>
    </message>
    <message>
        <source>Fonction :</source>
        <translation>Cargo:</translation>
    </message>
    <message>
        <source>Obsolete</source>
        <translation>Obsoleto</translation>
    </message>
    <message>
        <source>Groupes :</source>
        <translation>Grupos:</translation>
    </message>
    <message>
        <source>Selectionner tout</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Ajouter à un groupe existant</source>
        <translation>Añadir a un grupo existente</translation>
    </message>
    <message>
        <source>Groupes : </source>
        <translation>Grupos: </translation>
    </message>
</context>
<context>
    <name>quorvel::TFListGroup</name>
    <message>
        <source>Gestion des Groupes de contacts</source>
        <translation>Gestión de grupos de contactos</translation>
    </message>
    <message>
        <source> Gestion des Groupes</source>
        <translation>Gestión de grupos</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Nouveau groupe</source>
        <translation>Nuevo grupo</translation>
    </message>
    <message>
        <source>modifier</source>
        <translation>modificar</translation>
    </message>
    <message>
        <source>Modifier groupe</source>
        <translation>Modificar grupo</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Supprimer groupe</source>
        <translation>Eliminar grupo</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Exportar a Excel</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Validar</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Afficher obsolètes</source>
        <translation>Mostrar obsoletos</translation>
    </message>
    <message>
        <source>Désignation</source>
        <translation>Denominación</translation>
    </message>
    <message>
        <source>Date de création</source>
        <translation>Fecha de creación</translation>
    </message>
    <message>
        <source>Nombre de contacts</source>
        <translation>Número de contactos</translation>
    </message>
    <message>
        <source>Obsolète</source>
        <translation>Obsoleto</translation>
    </message>
    <message>
        <source>id</source>
        <translation>id</translation>
    </message>
    <message>
        <source>Téléphone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>Prénom</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Désignation :</source>
        <translation>Denominación:</translation>
    </message>
    <message>
        <source>Description :</source>
        <translation>Descripción:</translation>
    </message>
    <message>
        <source>Date de création :</source>
        <translation>Fecha de creación:</translation>
    </message>
    <message>
        <source>Obsolete</source>
        <translation>Obsoleto</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListInbox</name>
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
    <name>quorvel::TFListIndicatifs</name>
    <message>
        <source>Gestion des Indicatifs de pays</source>
        <translation>Gestión de prefijos de país</translation>
    </message>
    <message>
        <source> Gestion des Indicatifs</source>
        <translation>Prefijos de país</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>modifier</source>
        <translation>modificar</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Exportar a Excel</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Validar</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Zona</translation>
    </message>
    <message>
        <source>Pays</source>
        <translation>País</translation>
    </message>
    <message>
        <source>Indicatif</source>
        <translation>Prefijo</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Nombre de chiffres</source>
        <translation>Número de dígitos</translation>
    </message>
    <message>
        <source>Utilisé</source>
        <translation>Utilizado</translation>
    </message>
    <message>
        <source>N° Interne</source>
        <translation>N.º interno</translation>
    </message>
    <message>
        <source>Indicatif :</source>
        <translation>Prefijo:</translation>
    </message>
    <message>
        <source>Zone :</source>
        <translation>Zona:</translation>
    </message>
    <message>
        <source>Pays :</source>
        <translation>País:</translation>
    </message>
    <message>
        <source>Nombre de Chiffres :</source>
        <translation>Número de dígitos:</translation>
    </message>
    <message>
        <source>Utiliser cet Indicatif</source>
        <translation>Usar este prefijo</translation>
    </message>
    <message>
        <source>Définir comme Indicatif par défaut</source>
        <translation>Definir como prefijo predeterminado</translation>
    </message>
    <message>
        <source>Image :</source>
        <translation>Imagen:</translation>
    </message>
    <message>
        <source>Images (*.bmp *.png *.jpg *.gif);;Tous les fichiers (*)</source>
        <translation>Imágenes (*.bmp *.png *.jpg *.gif);;Todos los archivos (*)</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListMessages</name>
    <message>
        <source>Supprimer message</source>
        <translation>Borrar mensaje</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Export Excel</translation>
    </message>
    <message>
        <source>Téléphone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Campagne</source>
        <translation>Campaña</translation>
    </message>
    <message>
        <source>Etat</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Entre</source>
        <translation>Entre</translation>
    </message>
    <message>
        <source>Et</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Nom &amp; Prénom</source>
        <translation>Nombre y apellido</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Date d&apos;envoi prévue</source>
        <translation>Fecha de envío prevista</translation>
    </message>
    <message>
        <source>Date effective de l&apos;envoi</source>
        <translation>Fecha efectiva del envío</translation>
    </message>
    <message>
        <source>Message :</source>
        <translation>Mensaje :</translation>
    </message>
    <message>
        <source>Date d&apos;envoi prévue :</source>
        <translation>Fecha de envío prevista :</translation>
    </message>
    <message>
        <source>Etat :</source>
        <translation>Estado :</translation>
    </message>
    <message>
        <source>Nom :</source>
        <translation>Apellido :</translation>
    </message>
    <message>
        <source>Prénom :</source>
        <translation>Nombre :</translation>
    </message>
    <message>
        <source>Campagne :</source>
        <translation>Campaña :</translation>
    </message>
    <message>
        <source>Téléphone :</source>
        <translation>Teléfono :</translation>
    </message>
    <message>
        <source>Date effective de l&apos;envoi :</source>
        <translation>Fecha efectiva del envío :</translation>
    </message>
    <message>
        <source>Encodage :</source>
        <translation>Codificación :</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListOutbox</name>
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
    <name>quorvel::TFListSentItem</name>
    <message>
        <source>Historique</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source> Historique</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Accusé de réception :</source>
        <translation>Acuse de recibo :</translation>
    </message>
    <message>
        <source>Passerelle :</source>
        <translation>Pasarela :</translation>
    </message>
    <message>
        <source>Délivré</source>
        <translation>Entregado</translation>
    </message>
    <message>
        <source>Non délivré</source>
        <translation>No entregado</translation>
    </message>
</context>
<context>
    <name>quorvel::TFMListImportContact</name>
    <message>
        <source>Import de contacts</source>
        <translation>Importación de contactos</translation>
    </message>
    <message>
        <source> Import de contacts</source>
        <translation>Importación de contactos</translation>
    </message>
    <message>
        <source>Fichier :</source>
        <translation>Archivo:</translation>
    </message>
    <message>
        <source>Classeurs (*.xlsx *.xls *.csv)</source>
        <translation>Libros (*.xlsx *.xls *.csv)</translation>
    </message>
    <message>
        <source>Groupes :</source>
        <translation>Grupos:</translation>
    </message>
    <message>
        <source>Champs</source>
        <translation>Campos</translation>
    </message>
    <message>
        <source>Structure</source>
        <translation>Estructura</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Validar</translation>
    </message>
    <message>
        <source>Anuuler</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>%1 ligne(s) non importée(s)</source>
        <translation>%1 fila(s) no importada(s)</translation>
    </message>
</context>
<context>
    <name>quorvel::TFSMSCompose</name>
    <message>
        <source>Composer SMS Message</source>
        <translation>Redactar mensaje SMS</translation>
    </message>
    <message>
        <source> Composer SMS Message</source>
        <translation>Redactar mensaje SMS</translation>
    </message>
    <message>
        <source>7 bits</source>
        <translation>7 bits</translation>
    </message>
    <message>
        <source>8 bits</source>
        <translation>8 bits</translation>
    </message>
    <message>
        <source>Unicode</source>
        <translation>Unicode</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Numéro(s)</source>
        <translation>Número(s)</translation>
    </message>
    <message>
        <source>Saisissez les numéros séparés par des points-virgule</source>
        <translation>Escriba los números separados por punto y coma</translation>
    </message>
    <message>
        <source>Groupe(s)</source>
        <translation>Grupo(s)</translation>
    </message>
    <message>
        <source>Contact(s)</source>
        <translation>Contacto(s)</translation>
    </message>
    <message>
        <source>campagne</source>
        <translation>campaña</translation>
    </message>
    <message>
        <source>Planification :</source>
        <translation>Programación:</translation>
    </message>
    <message>
        <source>Heure d&apos;envoi</source>
        <translation>Hora de envío</translation>
    </message>
    <message>
        <source>Encodage </source>
        <translation>Codificación </translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>Progression</source>
        <translation>Progreso</translation>
    </message>
</context>
<context>
    <name>quorvel::TForm5</name>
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
    <name>quorvel::TMainForm</name>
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
    <message>
        <source>Aucun navigateur n&apos;a pu ouvrir l&apos;aide en ligne (%1).</source>
        <translation>Ningún navegador ha podido abrir la ayuda en línea (%1).</translation>
    </message>
</context>
<context>
    <name>quorvel::WorkbookError</name>
    <message>
        <source>Impossible d&apos;ouvrir le fichier %1</source>
        <translation>No se puede abrir el archivo %1</translation>
    </message>
    <message>
        <source>Le fichier %1 n&apos;est pas un classeur lisible</source>
        <translation>El archivo %1 no es un libro legible</translation>
    </message>
    <message>
        <source>Le classeur %1 est endommagé ou incomplet</source>
        <translation>El libro %1 está dañado o incompleto</translation>
    </message>
    <message>
        <source>La feuille du classeur %1 a plus de %2 colonnes</source>
        <translation>La hoja del libro %1 tiene más de %2 columnas</translation>
    </message>
    <message>
        <source>Le classeur %1 est trop volumineux pour être importé</source>
        <translation>El libro %1 es demasiado grande para importarlo</translation>
    </message>
    <message>
        <source>Format de fichier non pris en charge (xlsx, xls ou csv attendu) : %1</source>
        <translation>Formato de archivo no admitido (se espera xlsx, xls o csv): %1</translation>
    </message>
</context>
</TS>
