-- The template of every user's own database (encrypted once copied). Each module adds its
-- tables here and its migration steps to its module interface.

-- The schema version of the database, in the row named 'version'.
CREATE TABLE paramdef (name text PRIMARY KEY NOT NULL, value text);
INSERT INTO paramdef (name, value) VALUES ('version', '17');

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
