-- Several gateways on one outbox: the gateway that took a row and when it took it. The sent
-- items get the same columns in the same place, since rows are copied with SELECT *.
-- Idempotent; existing rows keep NULL (no claim).
ALTER TABLE outbox ADD COLUMN IF NOT EXISTS MSG_GATEWAY VARCHAR(64) NULL AFTER MSG_UNICODE;
ALTER TABLE outbox ADD COLUMN IF NOT EXISTS MSG_CLAIMED DATETIME NULL AFTER MSG_GATEWAY;
ALTER TABLE messages ADD COLUMN IF NOT EXISTS MSG_GATEWAY VARCHAR(64) NULL AFTER MSG_UNICODE;
ALTER TABLE messages ADD COLUMN IF NOT EXISTS MSG_CLAIMED DATETIME NULL AFTER MSG_GATEWAY;
