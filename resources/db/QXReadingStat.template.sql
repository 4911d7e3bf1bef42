-- The template of a microblog reading fragment: one read topic id per row, read back in rowid
-- order.
CREATE TABLE qxReadingRec (weiboId integer);
