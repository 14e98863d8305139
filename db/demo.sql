-- Demo data for make run, loaded once into a database it has just created: three groups,
-- twenty contacts in Tunisia and France, one finished campaign with its history, two received
-- messages. The sequences are moved past the ids used here.
INSERT INTO `groups` (GRP_ID, GRP_NOM, GRP_DESCRIPTION, GRP_DATE_CREATION, GRP_OBSOLETE) VALUES
  (1, 'Clients', 'Clients fidèles', NOW() - INTERVAL 30 DAY, 0),
  (2, 'Fournisseurs', 'Fournisseurs et partenaires', NOW() - INTERVAL 30 DAY, 0),
  (3, 'Équipe', 'Personnel de l''entreprise', NOW() - INTERVAL 20 DAY, 0);

INSERT INTO contact (CTC_ID, CTC_CIVILITE, CTC_NOM, CTC_PRENOM, CTC_VILLE, CTC_TEL, CTC_OBSOLETE, CTC_GROUPS_ID, CTC_OPERATEUR_ID) VALUES
  (1, 0, 'Ben Salah', 'Amine', 'Tunis', '98123456', 0, '1,3', 1),
  (2, 1, 'Trabelsi', 'Leila', 'Sfax', '97234567', 0, '1', 1),
  (3, 0, 'Gharbi', 'Karim', 'Sousse', '22345678', 0, '1', 1),
  (4, 1, 'Jaziri', 'Sonia', 'Tunis', '55456789', 0, '2', 1),
  (5, 0, 'Mansouri', 'Hichem', 'Bizerte', '98567890', 0, '1,2', 1),
  (6, 2, 'Haddad', 'Nour', 'Nabeul', '21678901', 0, '3', 1),
  (7, 0, 'Chaabane', 'Yassine', 'Monastir', '99789012', 0, '1', 1),
  (8, 1, 'Khelifi', 'Rim', 'Tunis', '50890123', 0, '1,3', 1),
  (9, 0, 'Belhadj', 'Walid', 'Gabès', '24901234', 0, '2', 1),
  (10, 1, 'Ayari', 'Ines', 'Ariana', '92012345', 0, '1', 1),
  (11, 0, 'Saidi', 'Mehdi', 'Kairouan', '53123450', 0, '3', 1),
  (12, 2, 'Zouari', 'Salma', 'Sfax', '96234501', 0, '1', 1),
  (13, 1, 'Martin', 'Julie', 'Paris', '612345678', 0, '1', 2),
  (14, 0, 'Bernard', 'Thomas', 'Lyon', '623456789', 0, '2', 2),
  (15, 1, 'Dubois', 'Camille', 'Marseille', '634567890', 0, '1,2', 2),
  (16, 0, 'Moreau', 'Nicolas', 'Lille', '645678901', 0, '3', 2),
  (17, 1, 'Laurent', 'Sophie', 'Nantes', '656789012', 0, '1', 2),
  (18, 0, 'Girard', 'Antoine', 'Bordeaux', '667890123', 0, '2', 2),
  (19, 2, 'Roux', 'Claire', 'Toulouse', '678901234', 0, '1', 2),
  (20, 0, 'Fournier', 'Hugo', 'Nice', '689012345', 0, '1,3', 2);

INSERT INTO compaign (CMP_ID, CMP_DATE_DEB, CMP_DATE_FIN, CMP_ETAT, CMP_TOTAL_SMS, CMP_SENT_SMS, CMP_NOM, CMP_MSG_DEFAULT) VALUES
  (1, NOW() - INTERVAL 3 DAY, NOW() - INTERVAL 3 DAY + INTERVAL 20 MINUTE, 2, 13, 13, 'Soldes d''hiver', 'Soldes d''hiver : -30 % sur tout le magasin jusqu''à dimanche.');

INSERT INTO messages (MSG_ID, MSG_TEXT, MSG_DATETIME, MSG_ETAT, MSG_CTC_ID, MSG_CMP_ID, MSG_NUM_TEL, MSG_DATE_ENVOI, MSG_UNICODE) VALUES
  (1, 'Soldes d''hiver : -30 % sur tout le magasin jusqu''à dimanche.', NOW() - INTERVAL 3 DAY, 2, 1, 1, '+21698123456', NOW() - INTERVAL 3 DAY + INTERVAL 1 MINUTE, 0),
  (2, 'Soldes d''hiver : -30 % sur tout le magasin jusqu''à dimanche.', NOW() - INTERVAL 3 DAY, 2, 2, 1, '+21697234567', NOW() - INTERVAL 3 DAY + INTERVAL 2 MINUTE, 0),
  (3, 'Soldes d''hiver : -30 % sur tout le magasin jusqu''à dimanche.', NOW() - INTERVAL 3 DAY, 2, 3, 1, '+21622345678', NOW() - INTERVAL 3 DAY + INTERVAL 3 MINUTE, 0),
  (4, 'Soldes d''hiver : -30 % sur tout le magasin jusqu''à dimanche.', NOW() - INTERVAL 3 DAY, 2, 5, 1, '+21698567890', NOW() - INTERVAL 3 DAY + INTERVAL 4 MINUTE, 0),
  (5, 'Soldes d''hiver : -30 % sur tout le magasin jusqu''à dimanche.', NOW() - INTERVAL 3 DAY, 2, 7, 1, '+21699789012', NOW() - INTERVAL 3 DAY + INTERVAL 5 MINUTE, 0),
  (6, 'Soldes d''hiver : -30 % sur tout le magasin jusqu''à dimanche.', NOW() - INTERVAL 3 DAY, 2, 8, 1, '+21650890123', NOW() - INTERVAL 3 DAY + INTERVAL 6 MINUTE, 0),
  (7, 'Soldes d''hiver : -30 % sur tout le magasin jusqu''à dimanche.', NOW() - INTERVAL 3 DAY, 2, 10, 1, '+21692012345', NOW() - INTERVAL 3 DAY + INTERVAL 7 MINUTE, 0),
  (8, 'Soldes d''hiver : -30 % sur tout le magasin jusqu''à dimanche.', NOW() - INTERVAL 3 DAY, 2, 12, 1, '+21696234501', NOW() - INTERVAL 3 DAY + INTERVAL 8 MINUTE, 0),
  (9, 'Soldes d''hiver : -30 % sur tout le magasin jusqu''à dimanche.', NOW() - INTERVAL 3 DAY, 2, 13, 1, '+33612345678', NOW() - INTERVAL 3 DAY + INTERVAL 9 MINUTE, 0),
  (10, 'Soldes d''hiver : -30 % sur tout le magasin jusqu''à dimanche.', NOW() - INTERVAL 3 DAY, 2, 15, 1, '+33634567890', NOW() - INTERVAL 3 DAY + INTERVAL 10 MINUTE, 0),
  (11, 'Soldes d''hiver : -30 % sur tout le magasin jusqu''à dimanche.', NOW() - INTERVAL 3 DAY, 2, 17, 1, '+33656789012', NOW() - INTERVAL 3 DAY + INTERVAL 11 MINUTE, 0),
  (12, 'Soldes d''hiver : -30 % sur tout le magasin jusqu''à dimanche.', NOW() - INTERVAL 3 DAY, 2, 19, 1, '+33678901234', NOW() - INTERVAL 3 DAY + INTERVAL 12 MINUTE, 0),
  (13, 'Soldes d''hiver : -30 % sur tout le magasin jusqu''à dimanche.', NOW() - INTERVAL 3 DAY, 2, 20, 1, '+33689012345', NOW() - INTERVAL 3 DAY + INTERVAL 13 MINUTE, 0);

INSERT INTO inbox (MSG_TEXT, MSG_DATETIME, MSG_NUM_TEL) VALUES
  ('Merci pour l''offre, je passe samedi.', CURDATE() - INTERVAL 2 DAY, '+21698123456'),
  ('STOP', CURDATE() - INTERVAL 1 DAY, '+33634567890');

UPDATE xxx_serial SET xxx_id = 20 WHERE xxx_table = 'CONTACT';
UPDATE xxx_serial SET xxx_id = 3 WHERE xxx_table = 'GROUPS';
UPDATE xxx_serial SET xxx_id = 1 WHERE xxx_table = 'COMPAIGN';
-- Sent rows keep their outbox id in the history: both sequences start after the demo's.
UPDATE xxx_serial SET xxx_id = 13 WHERE xxx_table IN ('MESSAGES', 'OUTBOX');
