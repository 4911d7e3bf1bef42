-- A user database of schema version 16: one-to-one conversation rows still under the message
-- types 0 and 195, the unit's headline group "5-u", an application row, and texts with
-- apostrophes.
CREATE TABLE paramdef (name text PRIMARY KEY NOT NULL, value text);
INSERT INTO paramdef (name, value) VALUES ('version', '16');
CREATE TABLE msg (msg TEXT DEFAULT NULL,decodemsg TEXT,id integer  PRIMARY KEY DEFAULT NULL,[uidfrom] integer,[uidto] integer,[time] integer DEFAULT 0,[type] integer,[mutiid] integer,[mutidesc] text,[ackid] integer,[ack] boolean DEFAULT 'false',[read] boolean DEFAULT 'false',[omsid] integer,[uidfrnd] integer,[appid] integer DEFAULT 0,[subtype] integer,[isplayed] Boolean DEFAULT 'false',[appcode] Varchar,[sendStatus] VARCHAR);
INSERT INTO msg (msg, decodemsg, uidfrom, uidto, time, type, uidfrnd, subtype) VALUES ('a', 'older', 3000002, 3000001, 100, 0, 3000002, 1);
INSERT INTO msg (msg, decodemsg, uidfrom, uidto, time, type, uidfrnd, subtype) VALUES ('b', 'O''Neil''s newest', 3000002, 3000001, 101, 195, 3000002, 1);
CREATE TABLE groupmsg ([id] integer NOT NULL PRIMARY KEY AUTOINCREMENT,[time] integer DEFAULT 0,[type] integer,[content] text,[ack] boolean DEFAULT 'false',[read] boolean DEFAULT 'false',[gid] text,[gType] integer,[msgid] integer,[subtype] integer,[isplayed] Boolean DEFAULT 'false',[sendStatus] VARCHAR,decodemsg TEXT DEFAULT NULL);
INSERT INTO groupmsg (time, type, content, gid, decodemsg) VALUES (90, 0, '{}', '5-u', '校园''头条''');
CREATE TABLE recent (rid integer NOT NULL PRIMARY KEY AUTOINCREMENT, "time" integer NOT NULL DEFAULT 0,
                     type integer NOT NULL, uid text NOT NULL, detail text, appid integer NOT NULL DEFAULT 0,
                     appcode Varchar, localtime integer);
INSERT INTO recent (time, type, uid, detail) VALUES (101, 195, '3000002', 'stale');
INSERT INTO recent (time, type, uid, detail) VALUES (90, 4001, '5-u', 'stale');
INSERT INTO recent (time, type, uid, detail, appid, appcode) VALUES (80, 4003, '11_1110', 'x', 11, '1110');
