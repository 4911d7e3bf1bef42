-- A user database of schema version 18: today's message table with chat rows (apostrophes and
-- brackets in their text) and JSON application messages, which the upgrade to 19 deletes.
CREATE TABLE paramdef (name text PRIMARY KEY NOT NULL, value text);
INSERT INTO paramdef (name, value) VALUES ('version', '18');
CREATE TABLE rolelist (uid integer NOT NULL UNIQUE, username text, type integer, workid text, studentid text,
                       duty text, mobilephone text, email text, sysavatar integer, unitid integer, unitname text,
                       unittype integer, joindate text);
CREATE TABLE msg (msg TEXT DEFAULT NULL,decodemsg TEXT,id integer  PRIMARY KEY DEFAULT NULL,[uidfrom] integer,[uidto] integer,[time] integer DEFAULT 0,[type] integer,[mutiid] integer,[mutidesc] text,[ackid] integer,[ack] boolean DEFAULT 'false',[read] boolean DEFAULT 'false',[omsid] integer,[uidfrnd] integer,[appid] integer DEFAULT 0,[subtype] integer,[isplayed] Boolean DEFAULT 'false',[appcode] Varchar,[sendStatus] VARCHAR);
CREATE INDEX IF NOT EXISTS [idx_msg_time] ON [msg] ([time]);
CREATE INDEX IF NOT EXISTS [idx_msg_read_type] ON [msg] ([read], [type]);
INSERT INTO msg (msg, decodemsg, uidfrom, uidto, time, type, ackid, ack, read, omsid, uidfrnd, appid, subtype, isplayed, appcode, sendStatus)
  VALUES ('it''s [a] test&<fmt>4278190079:67108864:9:0:Tahoma<fmt>&', 'it''s [a] test', 3000002, 3000001, 100, 0, 7, 1, 1, 70, 3000002, 0, 1, 0, '', 1);
INSERT INTO msg (msg, decodemsg, uidfrom, uidto, time, type, ackid, ack, read, omsid, uidfrnd, appid, subtype, isplayed, appcode, sendStatus)
  VALUES ('[', '[', 3000001, 3000002, 101, 195, 0, 0, 1, 0, 3000002, 0, 3, 0, '', 2);
INSERT INTO msg (msg, decodemsg, uidfrom, uidto, time, type, ackid, ack, read, omsid, uidfrnd, appid, subtype, isplayed, appcode, sendStatus)
  VALUES ('{"title":"O''Neil"}', '', 0, 3000001, 102, 100, 8, 0, 0, 80, 0, 12, 1, 0, 'news', 1);
INSERT INTO msg (msg, decodemsg, uidfrom, uidto, time, type, ackid, ack, read, omsid, uidfrnd, appid, subtype, isplayed, appcode, sendStatus)
  VALUES ('<xml/>', '', 0, 3000001, 103, 101, 9, 0, 0, 90, 0, 12, 1, 0, 'news', 1);
-- A second friend whose newest message would break a statement built from its text.
INSERT INTO msg (msg, decodemsg, uidfrom, uidto, time, type, ackid, ack, read, omsid, uidfrnd, appid, subtype, isplayed, appcode, sendStatus)
  VALUES ('it''s''); DROP TABLE recent; --&<fmt>4278190079:67108864:9:0:Tahoma<fmt>&', 'old', 3000003, 3000001, 104, 0, 10, 1, 1, 0, 3000003, 0, 1, 0, '', 1);
-- The conversation rows since version 17: friends under 4000, before the raw text and pin time.
CREATE TABLE recent (rid integer NOT NULL PRIMARY KEY AUTOINCREMENT, "time" integer NOT NULL DEFAULT 0,
                     type integer NOT NULL, uid text NOT NULL, detail text, appid integer NOT NULL DEFAULT 0,
                     appcode Varchar, localtime integer);
INSERT INTO recent (time, type, uid, detail) VALUES (101, 4000, '3000002', 'stale');
INSERT INTO recent (time, type, uid, detail) VALUES (104, 4000, '3000003', 'stale');
INSERT INTO recent (time, type, uid, detail) VALUES (99, 4001, '5-u', '公告');
INSERT INTO recent (time, type, uid, detail, appid, appcode) VALUES (103, 4003, '12_news', 'x', 12, 'news');
