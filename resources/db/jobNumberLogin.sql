-- The template of the job-number store ("jobNumberLogin.db"): one row per remembered job number
-- in its stored form ("<number>@<unit code>"). The ticket and blowfish columns hold sealed values.

CREATE TABLE paramdef (name text PRIMARY KEY NOT NULL, value text);

CREATE TABLE account (uid integer, unitid integer, wemuid integer, username text, unitcode text,
                      jobnumber text NOT NULL UNIQUE, ticket text, blowfish text, status integer, lasttime integer,
                      autorole integer, savepassword integer, autologin integer, groupmsg text, voice text,
                      vibra text, autorotate integer, recvpush integer, sysavatar integer);
CREATE INDEX account_lasttime ON account (lasttime);
