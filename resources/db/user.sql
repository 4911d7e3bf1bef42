-- The template of every user's own database (encrypted once copied). Each module adds its
-- tables here and its migration steps to its module interface.

-- The schema version of the database, in the row named 'version'.
CREATE TABLE paramdef (name text PRIMARY KEY NOT NULL, value text);
INSERT INTO paramdef (name, value) VALUES ('version', '26');

-- The login user's identities (one user id in one unit each), in the order they were written.
CREATE TABLE rolelist (uid integer NOT NULL UNIQUE, username text, type integer, workid text, studentid text,
                       duty text, mobilephone text, email text, sysavatar integer, unitid integer, unitname text,
                       unittype integer, joindate text);

-- Known people, one row per uid (the user module's user table).
CREATE TABLE info (uid integer NOT NULL, wemuid integer, username text, nickname text, notename text, signature text,
                   workid text, type integer, duty text, unitid integer, unitname text, avatarchange integer,
                   sex integer, blood integer, birthday text, mobilephone text, telephone text, site text,
                   description text, email text, addr text, fax text, postcode text, spell1 text, spell2 text,
                   status integer, sysavatar integer, studentid text, unitshortname text, avatarcheckcode text,
                   updatetime integer, joindate text, political text, isactive integer, contact_open integer,
                   extra1 text, extra2 text, extra3 text, province text, city text);
CREATE UNIQUE INDEX info_uid ON info (uid);

-- The newest avatar and show-picture change seen per uid.
CREATE TABLE userfaceincrement (uid integer PRIMARY KEY NOT NULL, avatar_updatetime integer,
                                show_updatetime integer, type integer);

-- One-to-one chat messages, task reminders and application messages (the message module's
-- MsgDao). Its upgrade creates the table in a database made before it existed.
CREATE TABLE msg (msg TEXT DEFAULT NULL,decodemsg TEXT,id integer  PRIMARY KEY DEFAULT NULL,[uidfrom] integer,[uidto] integer,[time] integer DEFAULT 0,[type] integer,[mutiid] integer,[mutidesc] text,[ackid] integer,[ack] boolean DEFAULT 'false',[read] boolean DEFAULT 'false',[omsid] integer,[uidfrnd] integer,[appid] integer DEFAULT 0,[subtype] integer,[isplayed] Boolean DEFAULT 'false',[appcode] Varchar,[sendStatus] VARCHAR);
CREATE INDEX IF NOT EXISTS [idx_msg_time] ON [msg] ([time]);
CREATE INDEX IF NOT EXISTS [idx_msg_read_type] ON [msg] ([read], [type]);
CREATE INDEX IF NOT EXISTS [idx_msg_uidfrnd_id] ON [msg] ([uidfrnd], [id]);
CREATE INDEX IF NOT EXISTS [idx_msg_ackid] ON [msg] ([ackid]);
CREATE INDEX IF NOT EXISTS [idx_msg_omsid] ON [msg] ([omsid]);

-- Group chat and discussion messages (the message module's GroupDao). The message table's
-- upgrade creates it in a database made before it existed.
CREATE TABLE groupmsg ([id] integer NOT NULL PRIMARY KEY AUTOINCREMENT,[time] integer DEFAULT 0,[type] integer,[content] text,[ack] boolean DEFAULT 'false',[read] boolean DEFAULT 'false',[gid] text,[gType] integer,[msgid] integer,[subtype] integer,[isplayed] Boolean DEFAULT 'false',[sendStatus] VARCHAR,decodemsg TEXT DEFAULT NULL);
CREATE INDEX IF NOT EXISTS [idx_groupmsg_time] ON [groupmsg] ([time]);
CREATE INDEX IF NOT EXISTS [idx_groupmsg_read_type] ON [groupmsg] ([read], [type]);
CREATE INDEX IF NOT EXISTS [idx_groupmsg_gid_id] ON [groupmsg] ([gid], [id]);
CREATE INDEX IF NOT EXISTS [idx_groupmsg_msgid] ON [groupmsg] ([msgid]);

-- System notices (the message module's SysMsgDao), created the same way.
CREATE TABLE sysmsg ([id] INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT DEFAULT 0,[time] INTEGER,[type] INTEGER,[msgid] INTEGER,[uidfrom] INTEGER,[uidto] INTEGER,[multiid] INTEGER,[multidesc] VARCHAR,[ackid] INTEGER,[omsid] INTEGER,[msg] VARCHAR,[gid] VARCHAR,[gType] INTEGER,[gapprvtype] INTEGER,[gapprvstr] VARCHAR,[gapprvresult] INTEGER,[isread] BOOLEAN DEFAULT false,[isack] BOOLEAN DEFAULT false,isaction integer default 0,decodemsg TEXT);
CREATE INDEX IF NOT EXISTS [idx_sysmsg_time] ON [sysmsg] ([time]);
CREATE INDEX IF NOT EXISTS [idx_sysmsg_ackid] ON [sysmsg] ([ackid]);
CREATE INDEX IF NOT EXISTS [idx_sysmsg_omsid] ON [sysmsg] ([omsid]);

-- The stored part of the conversation rows (the message module's RecentDao). Its upgrade creates
-- it in a database made before it existed.
CREATE TABLE recent (rid integer NOT NULL PRIMARY KEY AUTOINCREMENT,"time" integer NOT NULL DEFAULT 0,type integer NOT NULL,uid text NOT NULL,detail text,appid integer  NOT NULL DEFAULT 0,appcode Varchar,localtime integer,original text,stick integer);
