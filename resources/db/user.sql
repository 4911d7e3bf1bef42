-- The template of every user's own database (encrypted once copied). Each module adds its
-- tables here and its migration steps to its module interface.

-- The schema version of the database, in the row named 'version'.
CREATE TABLE paramdef (name text PRIMARY KEY NOT NULL, value text);
INSERT INTO paramdef (name, value) VALUES ('version', '1');

-- The login user's identities (one user id in one unit each), in the order they were written.
CREATE TABLE rolelist (uid integer NOT NULL UNIQUE, username text, type integer, workid text, studentid text,
                       duty text, mobilephone text, email text, sysavatar integer, unitid integer, unitname text,
                       unittype integer, joindate text);
