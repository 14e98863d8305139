-- The shared database of the client and the gateway. Columns keep their declared order:
-- OUTBOX and MESSAGES are copied into each other with SELECT *, and the client addresses
-- columns by position.

CREATE TABLE contact (
  CTC_ID INT NOT NULL PRIMARY KEY,
  CTC_CIVILITE INT NULL,
  CTC_NOM VARCHAR(100) NULL,
  CTC_PRENOM VARCHAR(100) NULL,
  CTC_DATE_NAISSANCE DATETIME NULL,
  CTC_ADR1 VARCHAR(255) NULL,
  CTC_ADR2 VARCHAR(255) NULL,
  CTC_CP VARCHAR(20) NULL,
  CTC_VILLE VARCHAR(100) NULL,
  CTC_TEL VARCHAR(40) NULL,
  CTC_EMAIL VARCHAR(255) NULL,
  CTC_FONCTION VARCHAR(100) NULL,
  CTC_OBSOLETE INT NULL,
  CTC_STATUS INT NULL,
  CTC_GROUPS_ID VARCHAR(2000) NULL,
  CTC_OPERATEUR_ID INT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE `groups` (
  GRP_ID INT NOT NULL PRIMARY KEY,
  GRP_NOM VARCHAR(100) NULL,
  GRP_DESCRIPTION VARCHAR(255) NULL,
  GRP_DATE_CREATION DATETIME NULL,
  GRP_OBSOLETE INT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE compaign (
  CMP_ID INT NOT NULL PRIMARY KEY,
  CMP_DATE_DEB DATETIME NULL,
  CMP_DATE_FIN DATETIME NULL,
  CMP_ETAT INT NULL,
  CMP_TOTAL_SMS INT NULL,
  CMP_SENT_SMS INT NULL,
  CMP_NOM VARCHAR(255) NULL,
  CMP_MSG_DEFAULT TEXT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE outbox (
  MSG_ID INT NOT NULL PRIMARY KEY,
  MSG_TEXT TEXT NULL,
  MSG_DATETIME DATETIME NULL,
  MSG_ETAT INT NULL,
  MSG_CTC_ID INT NULL,
  MSG_CMP_ID INT NULL,
  MSG_NUM_TEL VARCHAR(40) NULL,
  MSG_DATE_ENVOI DATETIME NULL,
  MSG_UNICODE INT NULL,
  -- The gateway that took the row, and when: a claim keeps other gateways off it.
  MSG_GATEWAY VARCHAR(64) NULL,
  MSG_CLAIMED DATETIME NULL,
  -- A row whose send failed is not tried again before this time.
  MSG_NEXT_TRY DATETIME NULL,
  KEY outbox_due (MSG_ETAT, MSG_DATETIME),
  KEY outbox_cmp (MSG_CMP_ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Sent items: the columns of OUTBOX in the same order.
CREATE TABLE messages (
  MSG_ID INT NOT NULL PRIMARY KEY,
  MSG_TEXT TEXT NULL,
  MSG_DATETIME DATETIME NULL,
  MSG_ETAT INT NULL,
  MSG_CTC_ID INT NULL,
  MSG_CMP_ID INT NULL,
  MSG_NUM_TEL VARCHAR(40) NULL,
  MSG_DATE_ENVOI DATETIME NULL,
  MSG_UNICODE INT NULL,
  MSG_GATEWAY VARCHAR(64) NULL,
  MSG_CLAIMED DATETIME NULL,
  MSG_NEXT_TRY DATETIME NULL,
  KEY messages_cmp (MSG_CMP_ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE inbox (
  MSG_ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  MSG_TEXT TEXT NULL,
  MSG_DATETIME DATETIME NULL,
  MSG_ETAT INT NULL DEFAULT 0,
  MSG_NUM_TEL VARCHAR(40) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One row per sent message with the reference the network gave it; its status report, when
-- one comes back, fills DLV_STATUS (TP-Status), DLV_DELIVERED (1 delivered, 0 not delivered,
-- NULL no final report yet) and DLV_DATE_RAPPORT (discharge time).
CREATE TABLE delivery (
  DLV_ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  DLV_MSG_ID INT NOT NULL,
  DLV_REFERENCE INT NOT NULL,
  DLV_NUM_TEL VARCHAR(40) NULL,
  DLV_DATE_ENVOI DATETIME NOT NULL,
  DLV_STATUS INT NULL,
  DLV_DELIVERED INT NULL,
  DLV_DATE_RAPPORT DATETIME NULL,
  KEY delivery_msg (DLV_MSG_ID),
  KEY delivery_ref (DLV_REFERENCE, DLV_DATE_ENVOI)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE indicatif (
  IND_ID INT NOT NULL PRIMARY KEY,
  IND_INDICATIF VARCHAR(10) NULL,
  IND_ZONE VARCHAR(100) NULL,
  IND_PAYS VARCHAR(100) NULL,
  IND_IMG VARCHAR(255) NULL,
  IND_USED INT NULL,
  IND_DEF INT NULL,
  IND_NBRE_CHIF_TEL INT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE parameters (
  PRM_ID INT NOT NULL PRIMARY KEY,
  PRM_LIBELLE VARCHAR(100) NULL,
  PRM_VAL VARCHAR(255) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE operators (
  OPR_ID INT NOT NULL PRIMARY KEY,
  OPR_NOM VARCHAR(100) NULL,
  OPR_REGEXP VARCHAR(255) NULL,
  OPR_IMG VARCHAR(255) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE models (
  MDL_ID INT NOT NULL PRIMARY KEY,
  MDL_TEXT TEXT NULL,
  MDL_DATE_CREATION DATETIME NULL,
  MDL_DATE_MODIF DATETIME NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The id sequence: the last id handed out per table.
CREATE TABLE xxx_serial (
  id INT NOT NULL PRIMARY KEY,
  xxx_table VARCHAR(50) NOT NULL,
  xxx_id INT NOT NULL DEFAULT 0,
  UNIQUE KEY xxx_serial_table (xxx_table)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

INSERT INTO indicatif (IND_ID, IND_INDICATIF, IND_ZONE, IND_PAYS, IND_IMG, IND_USED, IND_DEF, IND_NBRE_CHIF_TEL) VALUES
  (1, '+216', 'Afrique', 'Tunisie', 'tn.png', 1, 1, 8),
  (2, '+33', 'Europe', 'France', 'fr.png', 1, 0, 9),
  (3, '+213', 'Afrique', 'Algérie', 'dz.png', 1, 0, 9),
  (4, '+212', 'Afrique', 'Maroc', 'ma.png', 1, 0, 9),
  (5, '+218', 'Afrique', 'Libye', 'ly.png', 1, 0, 9),
  (6, '+20', 'Afrique', 'Égypte', 'eg.png', 1, 0, 10),
  (7, '+221', 'Afrique', 'Sénégal', 'sn.png', 1, 0, 9),
  (8, '+225', 'Afrique', 'Côte d''Ivoire', 'ci.png', 1, 0, 10),
  (9, '+32', 'Europe', 'Belgique', 'be.png', 1, 0, 9),
  (10, '+41', 'Europe', 'Suisse', 'ch.png', 1, 0, 9),
  (11, '+352', 'Europe', 'Luxembourg', 'lu.png', 1, 0, 9),
  (12, '+49', 'Europe', 'Allemagne', 'de.png', 1, 0, 11),
  (13, '+39', 'Europe', 'Italie', 'it.png', 1, 0, 10),
  (14, '+34', 'Europe', 'Espagne', 'es.png', 1, 0, 9),
  (15, '+351', 'Europe', 'Portugal', 'pt.png', 1, 0, 9),
  (16, '+44', 'Europe', 'Royaume-Uni', 'gb.png', 1, 0, 10),
  (17, '+1', 'Amérique', 'Canada', 'ca.png', 1, 0, 10),
  (18, '+1', 'Amérique', 'États-Unis', 'us.png', 1, 0, 10),
  (19, '+966', 'Asie', 'Arabie saoudite', 'sa.png', 1, 0, 9),
  (20, '+971', 'Asie', 'Émirats arabes unis', 'ae.png', 1, 0, 9),
  (21, '+974', 'Asie', 'Qatar', 'qa.png', 1, 0, 8),
  (22, '+90', 'Europe', 'Turquie', 'tr.png', 1, 0, 10);

INSERT INTO parameters (PRM_ID, PRM_LIBELLE, PRM_VAL) VALUES
  (1, 'CMP_FRONT_COLOR', 'clGreen'),
  (2, 'CMP_BACKGROUND_COLOR', 'clWhite'),
  (3, 'CMP_ABONDONNEE', 'clRed');

INSERT INTO xxx_serial (id, xxx_table, xxx_id) VALUES
  (1, 'CONTACT', 0),
  (2, 'GROUPS', 0),
  (3, 'COMPAIGN', 0),
  (4, 'MESSAGES', 0),
  (5, 'INDICATIF', 22),
  (6, 'OUTBOX', 0);

-- The schema this file creates, as the number of the last script in db/upgrades.
CREATE TABLE schema_version (
  version INT NOT NULL
) ENGINE=InnoDB;
INSERT INTO schema_version (version) VALUES (3);
