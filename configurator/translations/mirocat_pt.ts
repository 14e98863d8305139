<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt" sourcelanguage="fr">
<context>
    <name>TForm1</name>
    <message>
        <source>Quorvel Service Configuration</source>
        <translation>Configuração do serviço Quorvel</translation>
    </message>
    <message>
        <source>Service</source>
        <translation>Serviço</translation>
    </message>
    <message>
        <source>Modem</source>
        <translation>Modem</translation>
    </message>
    <message>
        <source>Base de données</source>
        <translation>Base de dados</translation>
    </message>
    <message>
        <source>Paramètres d&apos;envoi</source>
        <translation>Envio</translation>
    </message>
    <message>
        <source>Contrôle du Service</source>
        <translation>Controlo do serviço</translation>
    </message>
    <message>
        <source>Etat du service :</source>
        <translation>Estado do serviço:</translation>
    </message>
    <message>
        <source>Démarrer</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <source>Arrêter</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Démarrage automatique</source>
        <translation>Arranque automático</translation>
    </message>
    <message>
        <source>Statistiques</source>
        <translation>Estatísticas</translation>
    </message>
    <message>
        <source>SMS envoyés :</source>
        <translation>SMS enviados:</translation>
    </message>
    <message>
        <source>SMS échoués :</source>
        <translation>SMS falhados:</translation>
    </message>
    <message>
        <source>inconnu</source>
        <translation>desconhecido</translation>
    </message>
    <message>
        <source>Afficher Log</source>
        <translation>Mostrar registo</translation>
    </message>
    <message>
        <source>Choix du modem</source>
        <translation>Escolha do modem</translation>
    </message>
    <message>
        <source>Tester</source>
        <translation>Testar</translation>
    </message>
    <message>
        <source>Code PIN :</source>
        <translation>Código PIN:</translation>
    </message>
    <message>
        <source>Paramètres du modem</source>
        <translation>Parâmetros do modem</translation>
    </message>
    <message>
        <source>Centre de messagerie :</source>
        <translation>Centro de mensagens:</translation>
    </message>
    <message>
        <source>Connexion pertinente :</source>
        <translation>Ligação persistente:</translation>
    </message>
    <message>
        <source>Paramètres de la base de données :</source>
        <translation>Parâmetros da base de dados:</translation>
    </message>
    <message>
        <source>Protocole :</source>
        <translation>Protocolo:</translation>
    </message>
    <message>
        <source>Nom de l&apos;hôte du serveur :</source>
        <translation>Nome do servidor:</translation>
    </message>
    <message>
        <source>Nom d&apos;utilisateur :</source>
        <translation>Nome de utilizador:</translation>
    </message>
    <message>
        <source>Mot de passe :</source>
        <translation>Palavra-passe:</translation>
    </message>
    <message>
        <source>Base de données :</source>
        <translation>Base de dados:</translation>
    </message>
    <message>
        <source>Paramètres d&apos;envoi :</source>
        <translation>Parâmetros de envio:</translation>
    </message>
    <message>
        <source>Pause (en sec.) après chaque SMS:</source>
        <translation>Pausa (em seg.) após cada SMS:</translation>
    </message>
    <message>
        <source>Raccrocher appels entrants :</source>
        <translation>Desligar chamadas recebidas:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
        <translation>Testar o modem</translation>
    </message>
    <message>
        <source>Port du serveur</source>
        <translation>Porta do servidor</translation>
    </message>
    <message>
        <source>Tester la base de données</source>
        <translation>Testar a base de dados</translation>
    </message>
    <message>
        <source>Configuration File Not Found</source>
        <translation>Ficheiro de configuração não encontrado</translation>
    </message>
    <message>
        <source>Arrêté</source>
        <translation>Parado</translation>
    </message>
    <message>
        <source>En cours d&apos;exécution</source>
        <translation>Em execução</translation>
    </message>
    <message>
        <source>Inconnu</source>
        <translation>Desconhecido</translation>
    </message>
    <message>
        <source>Echec de communication avec le service SMS</source>
        <translation>Falha de comunicação com o serviço SMS</translation>
    </message>
    <message>
        <source>Echec de démarrage du service SMS</source>
        <translation>Não foi possível iniciar o serviço SMS</translation>
    </message>
    <message>
        <source>Echec d&apos;arrêt du service SMS</source>
        <translation>Não foi possível parar o serviço SMS</translation>
    </message>
    <message>
        <source>Le démarrage automatique du service SMS n&apos;a pas pu être modifié.</source>
        <translation>Não foi possível alterar o arranque automático do serviço SMS.</translation>
    </message>
    <message>
        <source>Connexion à la base de données réussie.</source>
        <translation>Ligação à base de dados bem-sucedida.</translation>
    </message>
    <message>
        <source>Echec de connexion à la base de données :
%1</source>
        <translation>Falha na ligação à base de dados:
%1</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir le modem désigné</source>
        <translation>Não é possível abrir o modem escolhido</translation>
    </message>
    <message>
        <source>Le code PIN a été refusé par la carte SIM.</source>
        <translation>O cartão SIM recusou o código PIN.</translation>
    </message>
    <message>
        <source>La carte SIM est bloquée : elle attend son code PUK.</source>
        <translation>O cartão SIM está bloqueado: aguarda o código PUK.</translation>
    </message>
    <message>
        <source>Modem testé avec succès</source>
        <translation>Modem testado com sucesso</translation>
    </message>
    <message>
        <source>Le modem n&apos;offre pas les fonctionnalités SMS</source>
        <translation>O modem não oferece as funções SMS</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas un nombre entier de secondes : la pause reste à %2.</source>
        <translation>«%1» não é um número inteiro de segundos: a pausa fica em %2.</translation>
    </message>
    <message>
        <source>La carte SIM attend son code PIN : saisissez-le dans « Code PIN ».</source>
        <translation>O cartão SIM aguarda o código PIN: introduza-o em «Código PIN».</translation>
    </message>
    <message>
        <source>Les noms COM des ports série n&apos;ont pas pu être mis à jour dans %1 : %2
La liste ne montre que les ports déjà nommés.</source>
        <translation>Não foi possível atualizar os nomes COM das portas série em %1: %2
A lista mostra apenas as portas já nomeadas.</translation>
    </message>
</context>
<context>
    <name>TLogViewer</name>
    <message>
        <source>Journal du service SMS</source>
        <translation>Registo do serviço SMS</translation>
    </message>
    <message>
        <source>Le journal %1 n&apos;existe pas encore : il apparaîtra ici dès que le service SMS l&apos;aura écrit.</source>
        <translation>O registo %1 ainda não existe: aparecerá aqui assim que o serviço SMS o escrever.</translation>
    </message>
</context>
</TS>
