-- A user database as the first release made it: version 17 and no message table yet.
CREATE TABLE paramdef (name text PRIMARY KEY NOT NULL, value text);
INSERT INTO paramdef (name, value) VALUES ('version', '17');
CREATE TABLE rolelist (uid integer NOT NULL UNIQUE, username text, type integer, workid text, studentid text,
                       duty text, mobilephone text, email text, sysavatar integer, unitid integer, unitname text,
                       unittype integer, joindate text);
INSERT INTO rolelist (uid, username, type) VALUES (3000001, '[张] O''Neil', 1);
CREATE TABLE info (uid integer NOT NULL, wemuid integer, username text, nickname text, notename text, signature text,
                   workid text, type integer, duty text, unitid integer, unitname text, avatarchange integer,
                   sex integer, blood integer, birthday text, mobilephone text, telephone text, site text,
                   description text, email text, addr text, fax text, postcode text, spell1 text, spell2 text,
                   status integer, sysavatar integer, studentid text, unitshortname text, avatarcheckcode text,
                   updatetime integer, joindate text, political text, isactive integer, contact_open integer,
                   extra1 text, extra2 text, extra3 text, province text, city text);
CREATE UNIQUE INDEX info_uid ON info (uid);
CREATE TABLE userfaceincrement (uid integer PRIMARY KEY NOT NULL, avatar_updatetime integer,
                                show_updatetime integer, type integer);
