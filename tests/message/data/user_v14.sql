-- A user database of schema version 14: the message, group message and system message tables
-- of that time, without the columns added since, with rows the upgrade empties.
CREATE TABLE paramdef (name text PRIMARY KEY NOT NULL, value text);
INSERT INTO paramdef (name, value) VALUES ('version', '14');
CREATE TABLE rolelist (uid integer NOT NULL UNIQUE, username text, type integer, workid text, studentid text,
                       duty text, mobilephone text, email text, sysavatar integer, unitid integer, unitname text,
                       unittype integer, joindate text);
INSERT INTO rolelist (uid, username, type) VALUES (3000001, 'O''Neil', 1);
CREATE TABLE msg (msg TEXT DEFAULT NULL, id integer PRIMARY KEY DEFAULT NULL, [uidfrom] integer, [uidto] integer,
                  [time] integer DEFAULT 0, [type] integer, [ackid] integer, [ack] boolean DEFAULT 'false',
                  [read] boolean DEFAULT 'false', [uidfrnd] integer);
INSERT INTO msg (msg, uidfrom, uidto, time, type, ackid, uidfrnd)
  VALUES ('it''s [old] markup', 3000002, 3000001, 100, 0, 1, 3000002);
INSERT INTO msg (msg, uidfrom, uidto, time, type, ackid, uidfrnd)
  VALUES ('[', 3000001, 3000002, 101, 0, 2, 3000002);
-- The conversation rows of that time, before the table had its summary's raw text and pin time.
CREATE TABLE recent (rid integer NOT NULL PRIMARY KEY AUTOINCREMENT, "time" integer NOT NULL DEFAULT 0,
                     type integer NOT NULL, uid text NOT NULL, detail text, appid integer NOT NULL DEFAULT 0,
                     appcode Varchar, localtime integer);
INSERT INTO recent (time, type, uid, detail) VALUES (100, 0, '3000002', 'O''Neil''s row');
-- The group and system message tables of that time, before the decoded text and the send state.
CREATE TABLE groupmsg ([id] integer NOT NULL PRIMARY KEY AUTOINCREMENT, [time] integer DEFAULT 0, [type] integer,
                       [content] text, [ack] boolean DEFAULT 'false', [read] boolean DEFAULT 'false', [gid] text,
                       [gType] integer, [msgid] integer);
INSERT INTO groupmsg (time, type, content, gid, msgid) VALUES (100, 0, 'old markup', '500001', 7);
CREATE TABLE sysmsg ([id] INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT DEFAULT 0, [time] INTEGER, [type] INTEGER,
                     [msgid] INTEGER, [uidfrom] INTEGER, [uidto] INTEGER, [msg] VARCHAR, [isread] BOOLEAN DEFAULT false,
                     [isack] BOOLEAN DEFAULT false);
INSERT INTO sysmsg (time, type, msgid, uidfrom, uidto, msg) VALUES (100, 1, 8, 3000002, 3000001, 'old notice');
