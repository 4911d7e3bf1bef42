-- The template of a login-failure fragment: one record per row, as the record's JSON text,
-- with the format version in `ver` (1). Rows are read in rowid order.
CREATE TABLE loginFailRec (failContext text NOT NULL, ver integer NOT NULL DEFAULT 1);
