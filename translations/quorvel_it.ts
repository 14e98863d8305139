<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="fr">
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
        <translation>Sfoglia...</translation>
    </message>
</context>
<context>
    <name>quorvel::IListForm</name>
    <message>
        <source>rafraîchir</source>
        <translation>aggiorna</translation>
    </message>
    <message>
        <source>Rafraîchir</source>
        <translation>Aggiorna</translation>
    </message>
</context>
<context>
    <name>quorvel::TFChoiGroup</name>
    <message>
        <source>Choix d&apos;un groupe</source>
        <translation>Scelta di un gruppo</translation>
    </message>
    <message>
        <source>Groupes</source>
        <translation>Gruppi</translation>
    </message>
    <message>
        <source>&amp;Valider</source>
        <translation>&amp;Conferma</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <translation>&amp;Esci</translation>
    </message>
    <message>
        <source>Sélectionnez au moins un groupe !</source>
        <translation>Selezionare almeno un gruppo!</translation>
    </message>
    <message>
        <source>Etes-vous sûr ?</source>
        <translation>Sei sicuro?</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListCampgne</name>
    <message>
        <source>Gestion des campagnes d&apos;envoi</source>
        <translation>Gestione campagne di invio</translation>
    </message>
    <message>
        <source> Gestion des campagnes d&apos;envoi</source>
        <translation>Gestione campagne di invio</translation>
    </message>
    <message>
        <source>Suspendre</source>
        <translation>Sospendi</translation>
    </message>
    <message>
        <source>Suspendre campagne</source>
        <translation>Sospendi campagna</translation>
    </message>
    <message>
        <source>Reprendre</source>
        <translation>Riprendi</translation>
    </message>
    <message>
        <source>Reprendre campagne</source>
        <translation>Riprendi campagna</translation>
    </message>
    <message>
        <source>Abandonner</source>
        <translation>Abbandona</translation>
    </message>
    <message>
        <source>Abandonner campagne</source>
        <translation>Abbandona campagna</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Esporta Excel</translation>
    </message>
    <message>
        <source>Campagne</source>
        <translation>Campagna</translation>
    </message>
    <message>
        <source>Etat</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Entre</source>
        <translation>Tra</translation>
    </message>
    <message>
        <source>Et</source>
        <translation>E</translation>
    </message>
    <message>
        <source>Renvoyer SMS échoués</source>
        <translation>Reinvia SMS non riusciti</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Messaggio</translation>
    </message>
    <message>
        <source>Total sms</source>
        <translation>Totale SMS</translation>
    </message>
    <message>
        <source>Sms envoyés</source>
        <translation>SMS inviati</translation>
    </message>
    <message>
        <source>Envoi</source>
        <translation>Invio</translation>
    </message>
    <message>
        <source>Début d&apos;envoi</source>
        <translation>Inizio invio</translation>
    </message>
    <message>
        <source>Fin de l&apos;envoi</source>
        <translation>Fine invio</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListContact</name>
    <message>
        <source>Gestion des contacts</source>
        <translation>Gestione contatti</translation>
    </message>
    <message>
        <source> Gestion des contacts</source>
        <translation>Gestione contatti</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Nouveau contact</source>
        <translation>Nuovo contatto</translation>
    </message>
    <message>
        <source>modifier</source>
        <translation>modifica</translation>
    </message>
    <message>
        <source>Modifier contact</source>
        <translation>Modifica contatto</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Supprimer contact</source>
        <translation>Elimina contatto</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Esporta in Excel</translation>
    </message>
    <message>
        <source>Importation contact</source>
        <translation>Importazione contatti</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Cognome</translation>
    </message>
    <message>
        <source>Prénom</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Téléphone</source>
        <translation>Telefono</translation>
    </message>
    <message>
        <source>Groupes</source>
        <translation>Gruppi</translation>
    </message>
    <message>
        <source>Afficher obsolètes</source>
        <translation>Mostra obsoleti</translation>
    </message>
    <message>
        <source>Civilité</source>
        <translation>Titolo</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Indirizzo</translation>
    </message>
    <message>
        <source>CP</source>
        <translation>CAP</translation>
    </message>
    <message>
        <source>Ville</source>
        <translation>Città</translation>
    </message>
    <message>
        <source>obsolete</source>
        <translation>obsoleto</translation>
    </message>
    <message>
        <source>Mr</source>
        <translation>Sig.</translation>
    </message>
    <message>
        <source>Mme</source>
        <translation>Sig.ra</translation>
    </message>
    <message>
        <source>Mlle</source>
        <translation>Sig.na</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Civilité :</source>
        <translation>Titolo:</translation>
    </message>
    <message>
        <source>Nom :</source>
        <translation>Cognome:</translation>
    </message>
    <message>
        <source>Prénom :</source>
        <translation>Nome:</translation>
    </message>
    <message>
        <source>Date de naissance :</source>
        <translation>Data di nascita:</translation>
    </message>
    <message>
        <source>Adresse :</source>
        <translation>Indirizzo:</translation>
    </message>
    <message>
        <source>CP :</source>
        <translation>CAP:</translation>
    </message>
    <message>
        <source>Ville :</source>
        <translation>Città:</translation>
    </message>
    <message>
        <source>Téléphone :</source>
        <translation>Telefono:</translation>
    </message>
    <message>
        <source>Indicatif</source>
        <translation>Prefisso</translation>
    </message>
    <message>
        <source>Email :</source>
        <translation>Email:</translation>
    </message>
    <message>
        <source>Fonction :</source>
        <translation>Funzione:</translation>
    </message>
    <message>
        <source>Obsolete</source>
        <translation>Obsoleto</translation>
    </message>
    <message>
        <source>Groupes :</source>
        <translation>Gruppi:</translation>
    </message>
    <message>
        <source>Selectionner tout</source>
        <translation>Seleziona tutto</translation>
    </message>
    <message>
        <source>Ajouter à un groupe existant</source>
        <translation>Aggiungi a un gruppo esistente</translation>
    </message>
    <message>
        <source>Groupes : </source>
        <translation>Gruppi: </translation>
    </message>
</context>
<context>
    <name>quorvel::TFListGroup</name>
    <message>
        <source>Gestion des Groupes de contacts</source>
        <translation>Gestione gruppi di contatti</translation>
    </message>
    <message>
        <source> Gestion des Groupes</source>
        <translation>Gestione gruppi</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Nouveau groupe</source>
        <translation>Nuovo gruppo</translation>
    </message>
    <message>
        <source>modifier</source>
        <translation>modifica</translation>
    </message>
    <message>
        <source>Modifier groupe</source>
        <translation>Modifica gruppo</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Supprimer groupe</source>
        <translation>Elimina gruppo</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Esporta in Excel</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrizione</translation>
    </message>
    <message>
        <source>Afficher obsolètes</source>
        <translation>Mostra obsoleti</translation>
    </message>
    <message>
        <source>Désignation</source>
        <translation>Denominazione</translation>
    </message>
    <message>
        <source>Date de création</source>
        <translation>Data di creazione</translation>
    </message>
    <message>
        <source>Nombre de contacts</source>
        <translation>Numero di contatti</translation>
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
        <translation>Telefono</translation>
    </message>
    <message>
        <source>Prénom</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Désignation :</source>
        <translation>Denominazione:</translation>
    </message>
    <message>
        <source>Description :</source>
        <translation>Descrizione:</translation>
    </message>
    <message>
        <source>Date de création :</source>
        <translation>Data di creazione:</translation>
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
        <translation>Messaggi ricevuti</translation>
    </message>
    <message>
        <source> Boite de réception</source>
        <translation>Posta in arrivo</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListIndicatifs</name>
    <message>
        <source>Gestion des Indicatifs de pays</source>
        <translation>Gestione prefissi internazionali</translation>
    </message>
    <message>
        <source> Gestion des Indicatifs</source>
        <translation>Prefissi internazionali</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>modifier</source>
        <translation>modifica</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Elimina</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Esporta</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Esporta in Excel</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Zone</source>
        <translation>Zona</translation>
    </message>
    <message>
        <source>Pays</source>
        <translation>Paese</translation>
    </message>
    <message>
        <source>Indicatif</source>
        <translation>Prefisso</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Nombre de chiffres</source>
        <translation>Numero di cifre</translation>
    </message>
    <message>
        <source>Utilisé</source>
        <translation>Usato</translation>
    </message>
    <message>
        <source>N° Interne</source>
        <translation>N. interno</translation>
    </message>
    <message>
        <source>Indicatif :</source>
        <translation>Prefisso:</translation>
    </message>
    <message>
        <source>Zone :</source>
        <translation>Zona:</translation>
    </message>
    <message>
        <source>Pays :</source>
        <translation>Paese:</translation>
    </message>
    <message>
        <source>Nombre de Chiffres :</source>
        <translation>Numero di cifre:</translation>
    </message>
    <message>
        <source>Utiliser cet Indicatif</source>
        <translation>Usa questo prefisso</translation>
    </message>
    <message>
        <source>Définir comme Indicatif par défaut</source>
        <translation>Imposta come prefisso predefinito</translation>
    </message>
    <message>
        <source>Image :</source>
        <translation>Immagine:</translation>
    </message>
    <message>
        <source>Images (*.bmp *.png *.jpg *.gif);;Tous les fichiers (*)</source>
        <translation>Immagini (*.bmp *.png *.jpg *.gif);;Tutti i file (*)</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListMessages</name>
    <message>
        <source>Supprimer message</source>
        <translation>Elimina messaggio</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Export Excel</translation>
    </message>
    <message>
        <source>Téléphone</source>
        <translation>Telefono</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Campagne</source>
        <translation>Campagna</translation>
    </message>
    <message>
        <source>Etat</source>
        <translation>Stato</translation>
    </message>
    <message>
        <source>Entre</source>
        <translation>Fra</translation>
    </message>
    <message>
        <source>Et</source>
        <translation>E</translation>
    </message>
    <message>
        <source>Nom &amp; Prénom</source>
        <translation>Nome e cognome</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Messaggio</translation>
    </message>
    <message>
        <source>Date d&apos;envoi prévue</source>
        <translation>Data di invio prevista</translation>
    </message>
    <message>
        <source>Date effective de l&apos;envoi</source>
        <translation>Data effettiva dell&apos;invio</translation>
    </message>
    <message>
        <source>Message :</source>
        <translation>Messaggio :</translation>
    </message>
    <message>
        <source>Date d&apos;envoi prévue :</source>
        <translation>Data di invio prevista :</translation>
    </message>
    <message>
        <source>Etat :</source>
        <translation>Stato :</translation>
    </message>
    <message>
        <source>Nom :</source>
        <translation>Cognome :</translation>
    </message>
    <message>
        <source>Prénom :</source>
        <translation>Nome :</translation>
    </message>
    <message>
        <source>Campagne :</source>
        <translation>Campagna :</translation>
    </message>
    <message>
        <source>Téléphone :</source>
        <translation>Telefono :</translation>
    </message>
    <message>
        <source>Date effective de l&apos;envoi :</source>
        <translation>Data effettiva dell&apos;invio :</translation>
    </message>
    <message>
        <source>Encodage :</source>
        <translation>Codifica :</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListOutbox</name>
    <message>
        <source>Gestion des messages à envoyer</source>
        <translation>Messaggi da inviare</translation>
    </message>
    <message>
        <source> Boite d&apos;envoi</source>
        <translation>Posta in uscita</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListSentItem</name>
    <message>
        <source>Historique</source>
        <translation>Cronologia</translation>
    </message>
    <message>
        <source> Historique</source>
        <translation>Cronologia</translation>
    </message>
    <message>
        <source>Accusé de réception :</source>
        <translation>Conferma di consegna :</translation>
    </message>
    <message>
        <source>Passerelle :</source>
        <translation>Gateway :</translation>
    </message>
    <message>
        <source>Délivré</source>
        <translation>Consegnato</translation>
    </message>
    <message>
        <source>Non délivré</source>
        <translation>Non consegnato</translation>
    </message>
</context>
<context>
    <name>quorvel::TFMListImportContact</name>
    <message>
        <source>Import de contacts</source>
        <translation>Importazione contatti</translation>
    </message>
    <message>
        <source> Import de contacts</source>
        <translation>Importazione contatti</translation>
    </message>
    <message>
        <source>Fichier :</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>Classeurs (*.xlsx *.xls *.csv)</source>
        <translation>Cartelle di lavoro (*.xlsx *.xls *.csv)</translation>
    </message>
    <message>
        <source>Groupes :</source>
        <translation>Gruppi:</translation>
    </message>
    <message>
        <source>Champs</source>
        <translation>Campi</translation>
    </message>
    <message>
        <source>Structure</source>
        <translation>Struttura</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Aggiungi</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Rimuovi</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>Anuuler</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>%1 ligne(s) non importée(s)</source>
        <translation>%1 riga/e non importata/e</translation>
    </message>
</context>
<context>
    <name>quorvel::TFSMSCompose</name>
    <message>
        <source>Composer SMS Message</source>
        <translation>Scrivi messaggio SMS</translation>
    </message>
    <message>
        <source> Composer SMS Message</source>
        <translation>Scrivi messaggio SMS</translation>
    </message>
    <message>
        <source>7 bits</source>
        <translation>7 bit</translation>
    </message>
    <message>
        <source>8 bits</source>
        <translation>8 bit</translation>
    </message>
    <message>
        <source>Unicode</source>
        <translation>Unicode</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Invia</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Numéro(s)</source>
        <translation>Numero/i</translation>
    </message>
    <message>
        <source>Saisissez les numéros séparés par des points-virgule</source>
        <translation>Digitare i numeri separati da punto e virgola</translation>
    </message>
    <message>
        <source>Groupe(s)</source>
        <translation>Gruppo/i</translation>
    </message>
    <message>
        <source>Contact(s)</source>
        <translation>Contatto/i</translation>
    </message>
    <message>
        <source>campagne</source>
        <translation>campagna</translation>
    </message>
    <message>
        <source>Planification :</source>
        <translation>Pianificazione:</translation>
    </message>
    <message>
        <source>Heure d&apos;envoi</source>
        <translation>Ora di invio</translation>
    </message>
    <message>
        <source>Encodage </source>
        <translation>Codifica </translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Messaggio</translation>
    </message>
    <message>
        <source>Progression</source>
        <translation>Avanzamento</translation>
    </message>
</context>
<context>
    <name>quorvel::TForm5</name>
    <message>
        <source>A propos de Quorvel</source>
        <translation>Informazioni su Quorvel</translation>
    </message>
    <message>
        <source>Logiciel de communication SMS</source>
        <translation>Software di comunicazione SMS</translation>
    </message>
    <message>
        <source>Site web :</source>
        <translation>Sito web:</translation>
    </message>
    <message>
        <source>Support technique :</source>
        <translation>Supporto tecnico:</translation>
    </message>
    <message>
        <source>Impossible de lire le fichier %1 : %2</source>
        <translation>Impossibile leggere il file %1: %2</translation>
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
        <translation>&amp;Visualizza</translation>
    </message>
    <message>
        <source>&amp;Langues</source>
        <translation>&amp;Lingue</translation>
    </message>
    <message>
        <source>&amp;Paramètres</source>
        <translation>&amp;Impostazioni</translation>
    </message>
    <message>
        <source>&amp;?</source>
        <translation>&amp;?</translation>
    </message>
    <message>
        <source>&amp;Nouveau SMS</source>
        <translation>&amp;Nuovo SMS</translation>
    </message>
    <message>
        <source>Import Contacts</source>
        <translation>Importa contatti</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <translation>&amp;Esci</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Contatti</translation>
    </message>
    <message>
        <source>Groupes</source>
        <translation>Gruppi</translation>
    </message>
    <message>
        <source>Boite d&apos;envoi</source>
        <translation>Posta in uscita</translation>
    </message>
    <message>
        <source>Historique</source>
        <translation>Cronologia</translation>
    </message>
    <message>
        <source>Campagnes</source>
        <translation>Campagne</translation>
    </message>
    <message>
        <source>Options GSM</source>
        <translation>Opzioni GSM</translation>
    </message>
    <message>
        <source>Aide en ligne...</source>
        <translation>Guida in linea...</translation>
    </message>
    <message>
        <source>A propos</source>
        <translation>Informazioni</translation>
    </message>
    <message>
        <source>Anglais</source>
        <translation>Inglese</translation>
    </message>
    <message>
        <source>Français</source>
        <translation>Francese</translation>
    </message>
    <message>
        <source>Espagnol</source>
        <translation>Spagnolo</translation>
    </message>
    <message>
        <source>Allemand</source>
        <translation>Tedesco</translation>
    </message>
    <message>
        <source>Italien</source>
        <translation>Italiano</translation>
    </message>
    <message>
        <source>Portugais</source>
        <translation>Portoghese</translation>
    </message>
    <message>
        <source>Mes contacts</source>
        <translation>I miei contatti</translation>
    </message>
    <message>
        <source>Mes groupes</source>
        <translation>I miei gruppi</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Messaggi</translation>
    </message>
    <message>
        <source>Nouveau SMS</source>
        <translation>Nuovo SMS</translation>
    </message>
    <message>
        <source>Boite de réception</source>
        <translation>Posta in arrivo</translation>
    </message>
    <message>
        <source>Liste des campagnes</source>
        <translation>Campagne</translation>
    </message>
    <message>
        <source>Paramètres</source>
        <translation>Impostazioni</translation>
    </message>
    <message>
        <source>Indicatifs Pays</source>
        <translation>Prefissi paese</translation>
    </message>
    <message>
        <source>Impossible de lancer le configurateur %1</source>
        <translation>Impossibile avviare il configuratore %1</translation>
    </message>
    <message>
        <source>Aucun navigateur n&apos;a pu ouvrir l&apos;aide en ligne (%1).</source>
        <translation>Nessun browser ha potuto aprire la guida in linea (%1).</translation>
    </message>
</context>
<context>
    <name>quorvel::WorkbookError</name>
    <message>
        <source>Impossible d&apos;ouvrir le fichier %1</source>
        <translation>Impossibile aprire il file %1</translation>
    </message>
    <message>
        <source>Le fichier %1 n&apos;est pas un classeur lisible</source>
        <translation>Il file %1 non è una cartella di lavoro leggibile</translation>
    </message>
    <message>
        <source>Le classeur %1 est endommagé ou incomplet</source>
        <translation>La cartella di lavoro %1 è danneggiata o incompleta</translation>
    </message>
    <message>
        <source>La feuille du classeur %1 a plus de %2 colonnes</source>
        <translation>Il foglio della cartella di lavoro %1 ha più di %2 colonne</translation>
    </message>
    <message>
        <source>Le classeur %1 est trop volumineux pour être importé</source>
        <translation>La cartella di lavoro %1 è troppo grande per essere importata</translation>
    </message>
    <message>
        <source>Format de fichier non pris en charge (xlsx, xls ou csv attendu) : %1</source>
        <translation>Formato di file non supportato (previsto xlsx, xls o csv): %1</translation>
    </message>
</context>
</TS>
