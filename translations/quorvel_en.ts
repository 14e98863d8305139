<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>quorvel::IDateEdit</name>
    <message>
        <source>Calendrier</source>
        <translation>Calendar</translation>
    </message>
</context>
<context>
    <name>quorvel::IFileEdit</name>
    <message>
        <source>Parcourir...</source>
        <translation>Browse...</translation>
    </message>
</context>
<context>
    <name>quorvel::IListForm</name>
    <message>
        <source>rafraîchir</source>
        <translation>refresh</translation>
    </message>
    <message>
        <source>Rafraîchir</source>
        <translation>Refresh</translation>
    </message>
</context>
<context>
    <name>quorvel::TFChoiGroup</name>
    <message>
        <source>Choix d&apos;un groupe</source>
        <translation>Choose a group</translation>
    </message>
    <message>
        <source>Groupes</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>&amp;Valider</source>
        <translation>&amp;Confirm</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>Sélectionnez au moins un groupe !</source>
        <translation>Select at least one group!</translation>
    </message>
    <message>
        <source>Etes-vous sûr ?</source>
        <translation>Are you sure?</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListCampgne</name>
    <message>
        <source>Gestion des campagnes d&apos;envoi</source>
        <translation>Sending campaign management</translation>
    </message>
    <message>
        <source> Gestion des campagnes d&apos;envoi</source>
        <translation>Sending campaign management</translation>
    </message>
    <message>
        <source>Suspendre</source>
        <translation>Suspend</translation>
    </message>
    <message>
        <source>Suspendre campagne</source>
        <translation>Suspend campaign</translation>
    </message>
    <message>
        <source>Reprendre</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Reprendre campagne</source>
        <translation>Resume campaign</translation>
    </message>
    <message>
        <source>Abandonner</source>
        <translation>Abandon</translation>
    </message>
    <message>
        <source>Abandonner campagne</source>
        <translation>Abandon campaign</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Excel export</translation>
    </message>
    <message>
        <source>Campagne</source>
        <translation>Campaign</translation>
    </message>
    <message>
        <source>Etat</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Entre</source>
        <translation>Between</translation>
    </message>
    <message>
        <source>Et</source>
        <translation>And</translation>
    </message>
    <message>
        <source>Renvoyer SMS échoués</source>
        <translation>Resend failed SMS</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Total sms</source>
        <translation>Total SMS</translation>
    </message>
    <message>
        <source>Sms envoyés</source>
        <translation>SMS sent</translation>
    </message>
    <message>
        <source>Envoi</source>
        <translation>Sending</translation>
    </message>
    <message>
        <source>Début d&apos;envoi</source>
        <translation>Sending start</translation>
    </message>
    <message>
        <source>Fin de l&apos;envoi</source>
        <translation>Sending end</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListContact</name>
    <message>
        <source>Gestion des contacts</source>
        <translation>Contact management</translation>
    </message>
    <message>
        <source> Gestion des contacts</source>
        <translation>Contact management</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Nouveau contact</source>
        <translation>New contact</translation>
    </message>
    <message>
        <source>modifier</source>
        <translation>edit</translation>
    </message>
    <message>
        <source>Modifier contact</source>
        <translation>Edit contact</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Supprimer contact</source>
        <translation>Delete contact</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Excel export</translation>
    </message>
    <message>
        <source>Importation contact</source>
        <translation>Contact import</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Last name</translation>
    </message>
    <message>
        <source>Prénom</source>
        <translation>First name</translation>
    </message>
    <message>
        <source>Téléphone</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>Groupes</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>Afficher obsolètes</source>
        <translation>Show obsolete</translation>
    </message>
    <message>
        <source>Civilité</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>CP</source>
        <translation>Postcode</translation>
    </message>
    <message>
        <source>Ville</source>
        <translation>City</translation>
    </message>
    <message>
        <source>obsolete</source>
        <translation>obsolete</translation>
    </message>
    <message>
        <source>Mr</source>
        <translation>Mr</translation>
    </message>
    <message>
        <source>Mme</source>
        <translation>Mrs</translation>
    </message>
    <message>
        <source>Mlle</source>
        <translation>Miss</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Civilité :</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>Nom :</source>
        <translation>Last name:</translation>
    </message>
    <message>
        <source>Prénom :</source>
        <translation>First name:</translation>
    </message>
    <message>
        <source>Date de naissance :</source>
        <translation>Date of birth:</translation>
    </message>
    <message>
        <source>Adresse :</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>CP :</source>
        <translation>Postcode:</translation>
    </message>
    <message>
        <source>Ville :</source>
        <translation>City:</translation>
    </message>
    <message>
        <source>Téléphone :</source>
        <translation>Phone:</translation>
    </message>
    <message>
        <source>Indicatif</source>
        <translation>Dialling code</translation>
    </message>
    <message>
        <source>Email :</source>
        <translation>Email:</translation>
    </message>
    <message>
        <source>Fonction :</source>
        <translation>Job title:</translation>
    </message>
    <message>
        <source>Obsolete</source>
        <translation>Obsolete</translation>
    </message>
    <message>
        <source>Groupes :</source>
        <translation>Groups:</translation>
    </message>
    <message>
        <source>Selectionner tout</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Ajouter à un groupe existant</source>
        <translation>Add to an existing group</translation>
    </message>
    <message>
        <source>Groupes : </source>
        <translation>Groups: </translation>
    </message>
</context>
<context>
    <name>quorvel::TFListGroup</name>
    <message>
        <source>Gestion des Groupes de contacts</source>
        <translation>Contact group management</translation>
    </message>
    <message>
        <source> Gestion des Groupes</source>
        <translation>Group management</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Nouveau groupe</source>
        <translation>New group</translation>
    </message>
    <message>
        <source>modifier</source>
        <translation>edit</translation>
    </message>
    <message>
        <source>Modifier groupe</source>
        <translation>Edit group</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Supprimer groupe</source>
        <translation>Delete group</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Excel export</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Afficher obsolètes</source>
        <translation>Show obsolete</translation>
    </message>
    <message>
        <source>Désignation</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Date de création</source>
        <translation>Creation date</translation>
    </message>
    <message>
        <source>Nombre de contacts</source>
        <translation>Number of contacts</translation>
    </message>
    <message>
        <source>Obsolète</source>
        <translation>Obsolete</translation>
    </message>
    <message>
        <source>id</source>
        <translation>id</translation>
    </message>
    <message>
        <source>Téléphone</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>Prénom</source>
        <translation>First name</translation>
    </message>
    <message>
        <source>Désignation :</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Description :</source>
        <translation>Description:</translation>
    </message>
    <message>
        <source>Date de création :</source>
        <translation>Creation date:</translation>
    </message>
    <message>
        <source>Obsolete</source>
        <translation>Obsolete</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListInbox</name>
    <message>
        <source>Gestion des messages reçus</source>
        <translation>Received messages</translation>
    </message>
    <message>
        <source> Boite de réception</source>
        <translation>Inbox</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListIndicatifs</name>
    <message>
        <source>Gestion des Indicatifs de pays</source>
        <translation>Country code management</translation>
    </message>
    <message>
        <source> Gestion des Indicatifs</source>
        <translation>Country codes</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>modifier</source>
        <translation>edit</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Excel export</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Zone</translation>
    </message>
    <message>
        <source>Pays</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>Indicatif</source>
        <translation>Dialling code</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Nombre de chiffres</source>
        <translation>Number of digits</translation>
    </message>
    <message>
        <source>Utilisé</source>
        <translation>Used</translation>
    </message>
    <message>
        <source>N° Interne</source>
        <translation>Internal no.</translation>
    </message>
    <message>
        <source>Indicatif :</source>
        <translation>Dialling code:</translation>
    </message>
    <message>
        <source>Zone :</source>
        <translation>Zone:</translation>
    </message>
    <message>
        <source>Pays :</source>
        <translation>Country:</translation>
    </message>
    <message>
        <source>Nombre de Chiffres :</source>
        <translation>Number of digits:</translation>
    </message>
    <message>
        <source>Utiliser cet Indicatif</source>
        <translation>Use this dialling code</translation>
    </message>
    <message>
        <source>Définir comme Indicatif par défaut</source>
        <translation>Set as the default dialling code</translation>
    </message>
    <message>
        <source>Image :</source>
        <translation>Picture:</translation>
    </message>
    <message>
        <source>Images (*.bmp *.png *.jpg *.gif);;Tous les fichiers (*)</source>
        <translation>Pictures (*.bmp *.png *.jpg *.gif);;All files (*)</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListMessages</name>
    <message>
        <source>Supprimer message</source>
        <translation>Delete message</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Export Excel</translation>
    </message>
    <message>
        <source>Téléphone</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Campagne</source>
        <translation>Campaign</translation>
    </message>
    <message>
        <source>Etat</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Entre</source>
        <translation>Between</translation>
    </message>
    <message>
        <source>Et</source>
        <translation>And</translation>
    </message>
    <message>
        <source>Nom &amp; Prénom</source>
        <translation>Name &amp; first name</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Date d&apos;envoi prévue</source>
        <translation>Planned sending date</translation>
    </message>
    <message>
        <source>Date effective de l&apos;envoi</source>
        <translation>Actual sending date</translation>
    </message>
    <message>
        <source>Message :</source>
        <translation>Message :</translation>
    </message>
    <message>
        <source>Date d&apos;envoi prévue :</source>
        <translation>Planned sending date :</translation>
    </message>
    <message>
        <source>Etat :</source>
        <translation>State :</translation>
    </message>
    <message>
        <source>Nom :</source>
        <translation>Name :</translation>
    </message>
    <message>
        <source>Prénom :</source>
        <translation>First name :</translation>
    </message>
    <message>
        <source>Campagne :</source>
        <translation>Campaign :</translation>
    </message>
    <message>
        <source>Téléphone :</source>
        <translation>Phone :</translation>
    </message>
    <message>
        <source>Date effective de l&apos;envoi :</source>
        <translation>Actual sending date :</translation>
    </message>
    <message>
        <source>Encodage :</source>
        <translation>Encoding :</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListOutbox</name>
    <message>
        <source>Gestion des messages à envoyer</source>
        <translation>Messages to send</translation>
    </message>
    <message>
        <source> Boite d&apos;envoi</source>
        <translation>Outbox</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListSentItem</name>
    <message>
        <source>Historique</source>
        <translation>History</translation>
    </message>
    <message>
        <source> Historique</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Accusé de réception :</source>
        <translation>Delivery report :</translation>
    </message>
    <message>
        <source>Passerelle :</source>
        <translation>Gateway :</translation>
    </message>
    <message>
        <source>Délivré</source>
        <translation>Delivered</translation>
    </message>
    <message>
        <source>Non délivré</source>
        <translation>Not delivered</translation>
    </message>
</context>
<context>
    <name>quorvel::TFMListImportContact</name>
    <message>
        <source>Import de contacts</source>
        <translation>Contact import</translation>
    </message>
    <message>
        <source> Import de contacts</source>
        <translation>Contact import</translation>
    </message>
    <message>
        <source>Fichier :</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>Classeurs (*.xlsx *.xls *.csv)</source>
        <translation>Workbooks (*.xlsx *.xls *.csv)</translation>
    </message>
    <message>
        <source>Groupes :</source>
        <translation>Groups:</translation>
    </message>
    <message>
        <source>Champs</source>
        <translation>Fields</translation>
    </message>
    <message>
        <source>Structure</source>
        <translation>Structure</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>Anuuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 ligne(s) non importée(s)</source>
        <translation>%1 row(s) not imported</translation>
    </message>
</context>
<context>
    <name>quorvel::TFSMSCompose</name>
    <message>
        <source>Composer SMS Message</source>
        <translation>Compose SMS message</translation>
    </message>
    <message>
        <source> Composer SMS Message</source>
        <translation>Compose SMS message</translation>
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
        <translation>Send</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Numéro(s)</source>
        <translation>Number(s)</translation>
    </message>
    <message>
        <source>Saisissez les numéros séparés par des points-virgule</source>
        <translation>Type the numbers separated by semicolons</translation>
    </message>
    <message>
        <source>Groupe(s)</source>
        <translation>Group(s)</translation>
    </message>
    <message>
        <source>Contact(s)</source>
        <translation>Contact(s)</translation>
    </message>
    <message>
        <source>campagne</source>
        <translation>campaign</translation>
    </message>
    <message>
        <source>Planification :</source>
        <translation>Schedule:</translation>
    </message>
    <message>
        <source>Heure d&apos;envoi</source>
        <translation>Sending time</translation>
    </message>
    <message>
        <source>Encodage </source>
        <translation>Encoding </translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Progression</source>
        <translation>Progress</translation>
    </message>
</context>
<context>
    <name>quorvel::TForm5</name>
    <message>
        <source>A propos de Quorvel</source>
        <translation>About Quorvel</translation>
    </message>
    <message>
        <source>Logiciel de communication SMS</source>
        <translation>SMS communication software</translation>
    </message>
    <message>
        <source>Site web :</source>
        <translation>Website:</translation>
    </message>
    <message>
        <source>Support technique :</source>
        <translation>Technical support:</translation>
    </message>
    <message>
        <source>Impossible de lire le fichier %1 : %2</source>
        <translation>Cannot read the file %1: %2</translation>
    </message>
</context>
<context>
    <name>quorvel::TMainForm</name>
    <message>
        <source>&amp;Fichier</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Affichage</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Langues</source>
        <translation>&amp;Languages</translation>
    </message>
    <message>
        <source>&amp;Paramètres</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>&amp;?</source>
        <translation>&amp;?</translation>
    </message>
    <message>
        <source>&amp;Nouveau SMS</source>
        <translation>&amp;New SMS</translation>
    </message>
    <message>
        <source>Import Contacts</source>
        <translation>Import contacts</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>Groupes</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>Boite d&apos;envoi</source>
        <translation>Outbox</translation>
    </message>
    <message>
        <source>Historique</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Campagnes</source>
        <translation>Campaigns</translation>
    </message>
    <message>
        <source>Options GSM</source>
        <translation>GSM options</translation>
    </message>
    <message>
        <source>Aide en ligne...</source>
        <translation>Online help...</translation>
    </message>
    <message>
        <source>A propos</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Anglais</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Français</source>
        <translation>French</translation>
    </message>
    <message>
        <source>Espagnol</source>
        <translation>Spanish</translation>
    </message>
    <message>
        <source>Allemand</source>
        <translation>German</translation>
    </message>
    <message>
        <source>Italien</source>
        <translation>Italian</translation>
    </message>
    <message>
        <source>Portugais</source>
        <translation>Portuguese</translation>
    </message>
    <message>
        <source>Mes contacts</source>
        <translation>My contacts</translation>
    </message>
    <message>
        <source>Mes groupes</source>
        <translation>My groups</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>Nouveau SMS</source>
        <translation>New SMS</translation>
    </message>
    <message>
        <source>Boite de réception</source>
        <translation>Inbox</translation>
    </message>
    <message>
        <source>Liste des campagnes</source>
        <translation>Campaigns</translation>
    </message>
    <message>
        <source>Paramètres</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Indicatifs Pays</source>
        <translation>Country codes</translation>
    </message>
    <message>
        <source>Impossible de lancer le configurateur %1</source>
        <translation>Cannot start the configurator %1</translation>
    </message>
    <message>
        <source>Aucun navigateur n&apos;a pu ouvrir l&apos;aide en ligne (%1).</source>
        <translation>No web browser could open the online help (%1).</translation>
    </message>
</context>
<context>
    <name>quorvel::WorkbookError</name>
    <message>
        <source>Impossible d&apos;ouvrir le fichier %1</source>
        <translation>Cannot open the file %1</translation>
    </message>
    <message>
        <source>Le fichier %1 n&apos;est pas un classeur lisible</source>
        <translation>The file %1 is not a readable workbook</translation>
    </message>
    <message>
        <source>Le classeur %1 est endommagé ou incomplet</source>
        <translation>The workbook %1 is damaged or incomplete</translation>
    </message>
    <message>
        <source>La feuille du classeur %1 a plus de %2 colonnes</source>
        <translation>The sheet of the workbook %1 has more than %2 columns</translation>
    </message>
    <message>
        <source>Le classeur %1 est trop volumineux pour être importé</source>
        <translation>The workbook %1 is too large to be imported</translation>
    </message>
    <message>
        <source>Format de fichier non pris en charge (xlsx, xls ou csv attendu) : %1</source>
        <translation>Unsupported file format (xlsx, xls or csv expected): %1</translation>
    </message>
</context>
</TS>
