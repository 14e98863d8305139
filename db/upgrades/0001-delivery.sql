-- Delivery reports: the reference the network gave each sent message, and the status report
-- that came back for it. Idempotent; touches no existing row.
CREATE TABLE IF NOT EXISTS delivery (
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
