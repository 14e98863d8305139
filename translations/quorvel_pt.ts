<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt" sourcelanguage="fr">
<context>
    <name>quorvel::IDateEdit</name>
    <message>
        <source>Calendrier</source>
        <translation>Calendário</translation>
    </message>
</context>
<context>
    <name>quorvel::IFileEdit</name>
    <message>
        <source>Parcourir...</source>
        <translation>Procurar...</translation>
    </message>
</context>
<context>
    <name>quorvel::IListForm</name>
    <message>
        <source>rafraîchir</source>
        <translation>atualizar</translation>
    </message>
    <message>
        <source>Rafraîchir</source>
        <translation>Atualizar</translation>
    </message>
</context>
<context>
    <name>quorvel::TFChoiGroup</name>
    <message>
        <source>Choix d&apos;un groupe</source>
        <translation>Escolha de um grupo</translation>
    </message>
    <message>
        <source>Groupes</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>&amp;Valider</source>
        <translation>&amp;Confirmar</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <translation>&amp;Sair</translation>
    </message>
    <message>
        <source>Sélectionnez au moins un groupe !</source>
        <translation>Selecione pelo menos um grupo!</translation>
    </message>
    <message>
        <source>Etes-vous sûr ?</source>
        <translation>Tem certeza?</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListCampgne</name>
    <message>
        <source>Gestion des campagnes d&apos;envoi</source>
        <translation>Gestão de campanhas de envio</translation>
    </message>
    <message>
        <source> Gestion des campagnes d&apos;envoi</source>
        <translation>Gestão de campanhas de envio</translation>
    </message>
    <message>
        <source>Suspendre</source>
        <translation>Suspender</translation>
    </message>
    <message>
        <source>Suspendre campagne</source>
        <translation>Suspender campanha</translation>
    </message>
    <message>
        <source>Reprendre</source>
        <translation>Retomar</translation>
    </message>
    <message>
        <source>Reprendre campagne</source>
        <translation>Retomar campanha</translation>
    </message>
    <message>
        <source>Abandonner</source>
        <translation>Abandonar</translation>
    </message>
    <message>
        <source>Abandonner campagne</source>
        <translation>Abandonar campanha</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Exportar Excel</translation>
    </message>
    <message>
        <source>Campagne</source>
        <translation>Campanha</translation>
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
        <translation>E</translation>
    </message>
    <message>
        <source>Renvoyer SMS échoués</source>
        <translation>Reenviar SMS com falha</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensagem</translation>
    </message>
    <message>
        <source>Total sms</source>
        <translation>Total de SMS</translation>
    </message>
    <message>
        <source>Sms envoyés</source>
        <translation>SMS enviados</translation>
    </message>
    <message>
        <source>Envoi</source>
        <translation>Envio</translation>
    </message>
    <message>
        <source>Début d&apos;envoi</source>
        <translation>Início do envio</translation>
    </message>
    <message>
        <source>Fin de l&apos;envoi</source>
        <translation>Fim do envio</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListContact</name>
    <message>
        <source>Gestion des contacts</source>
        <translation>Gestão de contatos</translation>
    </message>
    <message>
        <source> Gestion des contacts</source>
        <translation>Gestão de contatos</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>Nouveau contact</source>
        <translation>Novo contato</translation>
    </message>
    <message>
        <source>modifier</source>
        <translation>modificar</translation>
    </message>
    <message>
        <source>Modifier contact</source>
        <translation>Modificar contato</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>Supprimer contact</source>
        <translation>Excluir contato</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Exportar para Excel</translation>
    </message>
    <message>
        <source>Importation contact</source>
        <translation>Importação de contatos</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Confirmar</translation>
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
        <translation>Sobrenome</translation>
    </message>
    <message>
        <source>Prénom</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Téléphone</source>
        <translation>Telefone</translation>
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
        <translation>Tratamento</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Endereço</translation>
    </message>
    <message>
        <source>CP</source>
        <translation>CEP</translation>
    </message>
    <message>
        <source>Ville</source>
        <translation>Cidade</translation>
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
        <translation>Tratamento:</translation>
    </message>
    <message>
        <source>Nom :</source>
        <translation>Sobrenome:</translation>
    </message>
    <message>
        <source>Prénom :</source>
        <translation>Nome:</translation>
    </message>
    <message>
        <source>Date de naissance :</source>
        <translation>Data de nascimento:</translation>
    </message>
    <message>
        <source>Adresse :</source>
        <translation>Endereço:</translation>
    </message>
    <message>
        <source>CP :</source>
        <translation>CEP:</translation>
    </message>
    <message>
        <source>Ville :</source>
        <translation>Cidade:</translation>
    </message>
    <message>
        <source>Téléphone :</source>
        <translation>Telefone:</translation>
    </message>
    <message>
        <source>Indicatif</source>
        <translation>Código do país</translation>
    </message>
    <message>
        <source>Email :</source>
        <translation>E-mail:</translation>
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
        <translation>Selecionar tudo</translation>
    </message>
    <message>
        <source>Ajouter à un groupe existant</source>
        <translation>Adicionar a um grupo existente</translation>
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
        <translation>Gestão de grupos de contatos</translation>
    </message>
    <message>
        <source> Gestion des Groupes</source>
        <translation>Gestão de grupos</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>Nouveau groupe</source>
        <translation>Novo grupo</translation>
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
        <translation>Excluir</translation>
    </message>
    <message>
        <source>Supprimer groupe</source>
        <translation>Excluir grupo</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Exportar para Excel</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Confirmar</translation>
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
        <translation>Nome</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Descrição</translation>
    </message>
    <message>
        <source>Afficher obsolètes</source>
        <translation>Mostrar obsoletos</translation>
    </message>
    <message>
        <source>Désignation</source>
        <translation>Designação</translation>
    </message>
    <message>
        <source>Date de création</source>
        <translation>Data de criação</translation>
    </message>
    <message>
        <source>Nombre de contacts</source>
        <translation>Número de contatos</translation>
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
        <translation>Telefone</translation>
    </message>
    <message>
        <source>Prénom</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Désignation :</source>
        <translation>Designação:</translation>
    </message>
    <message>
        <source>Description :</source>
        <translation>Descrição:</translation>
    </message>
    <message>
        <source>Date de création :</source>
        <translation>Data de criação:</translation>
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
        <translation>Mensagens recebidas</translation>
    </message>
    <message>
        <source> Boite de réception</source>
        <translation>Caixa de entrada</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListIndicatifs</name>
    <message>
        <source>Gestion des Indicatifs de pays</source>
        <translation>Gestão de códigos de país</translation>
    </message>
    <message>
        <source> Gestion des Indicatifs</source>
        <translation>Códigos de país</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>modifier</source>
        <translation>modificar</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Exportar para Excel</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Confirmar</translation>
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
        <translation>Código do país</translation>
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
        <translation>Usado</translation>
    </message>
    <message>
        <source>N° Interne</source>
        <translation>N.º interno</translation>
    </message>
    <message>
        <source>Indicatif :</source>
        <translation>Código do país:</translation>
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
        <translation>Usar este código do país</translation>
    </message>
    <message>
        <source>Définir comme Indicatif par défaut</source>
        <translation>Definir como código do país padrão</translation>
    </message>
    <message>
        <source>Image :</source>
        <translation>Imagem:</translation>
    </message>
    <message>
        <source>Images (*.bmp *.png *.jpg *.gif);;Tous les fichiers (*)</source>
        <translation>Imagens (*.bmp *.png *.jpg *.gif);;Todos os arquivos (*)</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListMessages</name>
    <message>
        <source>Supprimer message</source>
        <translation>Excluir mensagem</translation>
    </message>
    <message>
        <source>Export Excel</source>
        <translation>Exportação Excel</translation>
    </message>
    <message>
        <source>Téléphone</source>
        <translation>Telefone</translation>
    </message>
    <message>
        <source>Nom</source>
        <translation>Nome</translation>
    </message>
    <message>
        <source>Campagne</source>
        <translation>Campanha</translation>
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
        <translation>E</translation>
    </message>
    <message>
        <source>Nom &amp; Prénom</source>
        <translation>Nome e apelido</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensagem</translation>
    </message>
    <message>
        <source>Date d&apos;envoi prévue</source>
        <translation>Data de envio prevista</translation>
    </message>
    <message>
        <source>Date effective de l&apos;envoi</source>
        <translation>Data efetiva do envio</translation>
    </message>
    <message>
        <source>Message :</source>
        <translation>Mensagem :</translation>
    </message>
    <message>
        <source>Date d&apos;envoi prévue :</source>
        <translation>Data de envio prevista :</translation>
    </message>
    <message>
        <source>Etat :</source>
        <translation>Estado :</translation>
    </message>
    <message>
        <source>Nom :</source>
        <translation>Apelido :</translation>
    </message>
    <message>
        <source>Prénom :</source>
        <translation>Nome :</translation>
    </message>
    <message>
        <source>Campagne :</source>
        <translation>Campanha :</translation>
    </message>
    <message>
        <source>Téléphone :</source>
        <translation>Telefone :</translation>
    </message>
    <message>
        <source>Date effective de l&apos;envoi :</source>
        <translation>Data efetiva do envio :</translation>
    </message>
    <message>
        <source>Encodage :</source>
        <translation>Codificação :</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListOutbox</name>
    <message>
        <source>Gestion des messages à envoyer</source>
        <translation>Mensagens a enviar</translation>
    </message>
    <message>
        <source> Boite d&apos;envoi</source>
        <translation>Caixa de saída</translation>
    </message>
</context>
<context>
    <name>quorvel::TFListSentItem</name>
    <message>
        <source>Historique</source>
        <translation>Histórico</translation>
    </message>
    <message>
        <source> Historique</source>
        <translation>Histórico</translation>
    </message>
    <message>
        <source>Accusé de réception :</source>
        <translation>Relatório de entrega :</translation>
    </message>
    <message>
        <source>Passerelle :</source>
        <translation>Gateway :</translation>
    </message>
    <message>
        <source>Délivré</source>
        <translation>Entregue</translation>
    </message>
    <message>
        <source>Non délivré</source>
        <translation>Não entregue</translation>
    </message>
</context>
<context>
    <name>quorvel::TFMListImportContact</name>
    <message>
        <source>Import de contacts</source>
        <translation>Importação de contatos</translation>
    </message>
    <message>
        <source> Import de contacts</source>
        <translation>Importação de contatos</translation>
    </message>
    <message>
        <source>Fichier :</source>
        <translation>Arquivo:</translation>
    </message>
    <message>
        <source>Classeurs (*.xlsx *.xls *.csv)</source>
        <translation>Pastas de trabalho (*.xlsx *.xls *.csv)</translation>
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
        <translation>Estrutura</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Adicionar</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Remover</translation>
    </message>
    <message>
        <source>Valider</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>Anuuler</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>%1 ligne(s) non importée(s)</source>
        <translation>%1 linha(s) não importada(s)</translation>
    </message>
</context>
<context>
    <name>quorvel::TFSMSCompose</name>
    <message>
        <source>Composer SMS Message</source>
        <translation>Escrever mensagem SMS</translation>
    </message>
    <message>
        <source> Composer SMS Message</source>
        <translation>Escrever mensagem SMS</translation>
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
        <translation>Digite os números separados por ponto e vírgula</translation>
    </message>
    <message>
        <source>Groupe(s)</source>
        <translation>Grupo(s)</translation>
    </message>
    <message>
        <source>Contact(s)</source>
        <translation>Contato(s)</translation>
    </message>
    <message>
        <source>campagne</source>
        <translation>campanha</translation>
    </message>
    <message>
        <source>Planification :</source>
        <translation>Agendamento:</translation>
    </message>
    <message>
        <source>Heure d&apos;envoi</source>
        <translation>Hora de envio</translation>
    </message>
    <message>
        <source>Encodage </source>
        <translation>Codificação </translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Mensagem</translation>
    </message>
    <message>
        <source>Progression</source>
        <translation>Progresso</translation>
    </message>
</context>
<context>
    <name>quorvel::TForm5</name>
    <message>
        <source>A propos de Quorvel</source>
        <translation>Sobre o Quorvel</translation>
    </message>
    <message>
        <source>Logiciel de communication SMS</source>
        <translation>Software de comunicação SMS</translation>
    </message>
    <message>
        <source>Site web :</source>
        <translation>Site:</translation>
    </message>
    <message>
        <source>Support technique :</source>
        <translation>Suporte técnico:</translation>
    </message>
    <message>
        <source>Impossible de lire le fichier %1 : %2</source>
        <translation>Não é possível ler o arquivo %1: %2</translation>
    </message>
</context>
<context>
    <name>quorvel::TMainForm</name>
    <message>
        <source>&amp;Fichier</source>
        <translation>&amp;Arquivo</translation>
    </message>
    <message>
        <source>&amp;Affichage</source>
        <translation>&amp;Exibir</translation>
    </message>
    <message>
        <source>&amp;Langues</source>
        <translation>&amp;Idiomas</translation>
    </message>
    <message>
        <source>&amp;Paramètres</source>
        <translation>&amp;Configurações</translation>
    </message>
    <message>
        <source>&amp;?</source>
        <translation>&amp;?</translation>
    </message>
    <message>
        <source>&amp;Nouveau SMS</source>
        <translation>&amp;Novo SMS</translation>
    </message>
    <message>
        <source>Import Contacts</source>
        <translation>Importar contatos</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <translation>&amp;Sair</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Contatos</translation>
    </message>
    <message>
        <source>Groupes</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>Boite d&apos;envoi</source>
        <translation>Caixa de saída</translation>
    </message>
    <message>
        <source>Historique</source>
        <translation>Histórico</translation>
    </message>
    <message>
        <source>Campagnes</source>
        <translation>Campanhas</translation>
    </message>
    <message>
        <source>Options GSM</source>
        <translation>Opções GSM</translation>
    </message>
    <message>
        <source>Aide en ligne...</source>
        <translation>Ajuda online...</translation>
    </message>
    <message>
        <source>A propos</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>Anglais</source>
        <translation>Inglês</translation>
    </message>
    <message>
        <source>Français</source>
        <translation>Francês</translation>
    </message>
    <message>
        <source>Espagnol</source>
        <translation>Espanhol</translation>
    </message>
    <message>
        <source>Allemand</source>
        <translation>Alemão</translation>
    </message>
    <message>
        <source>Italien</source>
        <translation>Italiano</translation>
    </message>
    <message>
        <source>Portugais</source>
        <translation>Português</translation>
    </message>
    <message>
        <source>Mes contacts</source>
        <translation>Meus contatos</translation>
    </message>
    <message>
        <source>Mes groupes</source>
        <translation>Meus grupos</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Mensagens</translation>
    </message>
    <message>
        <source>Nouveau SMS</source>
        <translation>Novo SMS</translation>
    </message>
    <message>
        <source>Boite de réception</source>
        <translation>Caixa de entrada</translation>
    </message>
    <message>
        <source>Liste des campagnes</source>
        <translation>Campanhas</translation>
    </message>
    <message>
        <source>Paramètres</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>Indicatifs Pays</source>
        <translation>Códigos de país</translation>
    </message>
    <message>
        <source>Impossible de lancer le configurateur %1</source>
        <translation>Não é possível iniciar o configurador %1</translation>
    </message>
    <message>
        <source>Aucun navigateur n&apos;a pu ouvrir l&apos;aide en ligne (%1).</source>
        <translation>Nenhum navegador conseguiu abrir a ajuda online (%1).</translation>
    </message>
</context>
<context>
    <name>quorvel::WorkbookError</name>
    <message>
        <source>Impossible d&apos;ouvrir le fichier %1</source>
        <translation>Não é possível abrir o arquivo %1</translation>
    </message>
    <message>
        <source>Le fichier %1 n&apos;est pas un classeur lisible</source>
        <translation>O arquivo %1 não é uma pasta de trabalho legível</translation>
    </message>
    <message>
        <source>Le classeur %1 est endommagé ou incomplet</source>
        <translation>A pasta de trabalho %1 está danificada ou incompleta</translation>
    </message>
    <message>
        <source>La feuille du classeur %1 a plus de %2 colonnes</source>
        <translation>A planilha da pasta de trabalho %1 tem mais de %2 colunas</translation>
    </message>
    <message>
        <source>Le classeur %1 est trop volumineux pour être importé</source>
        <translation>A pasta de trabalho %1 é grande demais para ser importada</translation>
    </message>
    <message>
        <source>Format de fichier non pris en charge (xlsx, xls ou csv attendu) : %1</source>
        <translation>Formato de arquivo não suportado (esperado xlsx, xls ou csv): %1</translation>
    </message>
</context>
</TS>
