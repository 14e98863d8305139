-- A failed send waits before its next try: the time before which the row is not due. The
-- sent items get the same column in the same place, since rows are copied with SELECT *.
-- Idempotent; existing rows keep NULL (due as before).
ALTER TABLE outbox ADD COLUMN IF NOT EXISTS MSG_NEXT_TRY DATETIME NULL AFTER MSG_CLAIMED;
ALTER TABLE messages ADD COLUMN IF NOT EXISTS MSG_NEXT_TRY DATETIME NULL AFTER MSG_CLAIMED;
