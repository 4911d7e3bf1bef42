-- The template of the pass-account store ("sys103.db"): one row per remembered account.
-- The ticket and blowfish columns hold sealed values (see docs/user.md), never the clear text.

CREATE TABLE paramdef (name text PRIMARY KEY NOT NULL, value text);

CREATE TABLE config (uid integer, unitid integer, wemuid integer, username text NOT NULL UNIQUE, ticket text,
                     blowfish text, status integer, lasttime integer, autorole integer, savepassword integer,
                     autologin integer, groupmsg text, voice text, vibra text, autorotate integer,
                     recvpush integer, sysavatar integer);
CREATE INDEX config_lasttime ON config (lasttime);
