-- The template of every user's own database (encrypted once copied). Each module adds its
-- tables here and its migration steps to its module interface.

-- Named parameters: the schema version of the database in the row named 'version', and the
-- application centre's permission flag in the row 'sendpatchmessage'. Databases made before
-- `type`, `desc` and `remark` gain them in the application centre's upgrade.
CREATE TABLE paramdef (name text PRIMARY KEY NOT NULL, value text, type text, desc text, remark text);
INSERT INTO paramdef (name, value) VALUES ('version', '37');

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
-- A typed mention or a name looked up whole compares these three names for equality.
CREATE INDEX IF NOT EXISTS [idx_info_username] ON [info] ([username]);
CREATE INDEX IF NOT EXISTS [idx_info_notename] ON [info] ([notename]);
CREATE INDEX IF NOT EXISTS [idx_info_nickname] ON [info] ([nickname]);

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

-- The organisation directory (the organisation module's stores). The keys are what the stores'
-- REPLACE statements replace by. Their upgrade creates these tables in a database made before
-- they existed, from the statements here.
-- Units: the school and the units under it.
CREATE TABLE unit (unitid integer PRIMARY KEY NOT NULL, unitcode text, unitname text, shortname text, time integer,
                   type integer, parentid integer, seq integer);
CREATE INDEX IF NOT EXISTS [idx_unit_parentid] ON [unit] ([parentid]);
-- Departments of a unit; parentid 0 is a top department.
CREATE TABLE dept (deptid integer NOT NULL, deptname text, shortname text, time integer, gid integer,
                   unitid integer NOT NULL, parentid integer, managerid integer, seq integer, allowgroup boolean,
                   allowbatch boolean, subcount integer, usercount integer, PRIMARY KEY (deptid, unitid));
CREATE INDEX IF NOT EXISTS [idx_dept_unitid_parentid] ON [dept] ([unitid], [parentid]);
CREATE INDEX IF NOT EXISTS [idx_dept_gid] ON [dept] ([gid]);
-- Memberships of people in departments; deptid 0 is a member directly under the unit.
CREATE TABLE deptuser (uid integer NOT NULL, deptid integer NOT NULL, unitid integer NOT NULL, seq integer,
                       updatetime integer DEFAULT 0, PRIMARY KEY (uid, deptid, unitid));
CREATE INDEX IF NOT EXISTS [idx_deptuser_unitid_deptid] ON [deptuser] ([unitid], [deptid]);
-- The server versions the local trees stand at, one row per kind (1 departments, 2 classes).
CREATE TABLE orgversion (type integer PRIMARY KEY NOT NULL,orgver integer,unitver integer,deptver integer,userver integer,classver integer);
-- Grades and classes; grade is the node above (0 at the top).
CREATE TABLE class (classid integer PRIMARY KEY NOT NULL, classname text, shortname text, type integer, gid integer,
                    gid1 integer, unitid integer, time integer, grade integer, manager1 integer, manager2 integer,
                    usercount integer);
CREATE INDEX IF NOT EXISTS [idx_class_unitid] ON [class] ([unitid]);
-- Students, teachers and guardians of the classes.
CREATE TABLE student (uid integer NOT NULL, classid integer NOT NULL, wemuid integer, unitid integer,
                      updatetime integer DEFAULT 0, PRIMARY KEY (uid, classid));
CREATE INDEX IF NOT EXISTS [idx_student_classid] ON [student] ([classid]);
CREATE TABLE master (uid integer NOT NULL, wemuid integer, unitid integer, classid integer NOT NULL, courseid integer,
                     coursename text, PRIMARY KEY (uid, classid));
CREATE INDEX IF NOT EXISTS [idx_master_classid] ON [master] ([classid]);
CREATE TABLE guardian (uid integer NOT NULL, wemuid integer, studentuid integer NOT NULL, classid integer,
                       updatetime integer DEFAULT 0, PRIMARY KEY (uid, studentuid));
CREATE INDEX IF NOT EXISTS [idx_guardian_classid] ON [guardian] ([classid]);

-- The user's groups and discussions (the group module's GroupInfoDao), keyed by the group's text
-- key, and the fetched member lists of groups (GroupMemberDao). Their upgrade creates them in a
-- database made before them, from the statements here.
CREATE TABLE grouplist (gid varchar NOT NULL PRIMARY KEY,gname VARCHAR(20),category INTEGER,level INTEGER,isservice INTEGER,membernum INTEGER,introduction VARCHAR(255),notice VARCHAR(255),joinperm INTEGER DEFAULT 0,viewperm INTEGER DEFAULT 0,creatorid INTEGER,updatetime INTEGER,updatetime2 INTEGER,videotype INTEGER,project INTEGER,isalreadyjoin Boolean DEFAULT false,deptid  INTEGER DEFAULT(0),classid INTEGER  DEFAULT 0,unitid integer DEFAULT 0,newfield1 integer, club INTEGER DEFAULT(0), spell1 text, spell2 text);
CREATE TABLE [groupmember] ([gid] VARCHAR NOT NULL,[uid] LARGEINT NOT NULL,[grade] INTEGER,[sex] INTEGER,[nick] VARCHAR,[updatetime] INTEGER DEFAULT 0,[phone] VARCHAR,[email] VARCHAR,[allowadmin] INTEGER,[notes] VARCHAR,inneruid integer DEFAULT 0,CONSTRAINT [sqlite_autoindex_groupmember_1] PRIMARY KEY ([gid],[uid],[inneruid]));
CREATE INDEX IF NOT EXISTS [idx_groupmember_gid_uid] ON [groupmember] ([gid], [uid], [inneruid]);

-- Public-service accounts: the followed accounts' records and local settings, key by key, and
-- their messages (PublicSrvDao). Their upgrade creates them in a database made before them,
-- from the statements here.
CREATE TABLE PublicSrvInfo (pspid integer NOT NULL,pspkey text NOT NULL,pspvalue text  NOT NULL,constraint pk_PublicSrvInfo primary key (pspid,pspkey) );
CREATE TABLE pspmsg ([id] integer NOT NULL PRIMARY KEY AUTOINCREMENT,[time] integer DEFAULT 0,[type] integer,[psptype] integer,[acktype] integer,[content] text,[ack] boolean DEFAULT 'false',[read] boolean DEFAULT 'false',[gid] text,[gType] integer,[msgid] integer,[subtype] integer,[isplayed] Boolean DEFAULT 'false',[sendStatus] VARCHAR,decodemsg TEXT DEFAULT NULL);
CREATE INDEX IF NOT EXISTS [idx_pspmsg_time] ON [pspmsg] ([time]);
CREATE INDEX IF NOT EXISTS [idx_pspmsg_read_type] ON [pspmsg] ([read], [type]);
CREATE INDEX IF NOT EXISTS [idx_pspmsg_gid_id] ON [pspmsg] ([gid], [id]);
CREATE INDEX IF NOT EXISTS [idx_pspmsg_gid_msgid] ON [pspmsg] ([gid], [msgid]);

-- The application centre: the unit's applications (one row per appid and code) and the menu
-- types that group them into sections (AppDao). Their upgrade creates them in a database made
-- before them, from the statements here.
CREATE TABLE appinfo (appid integer NOT NULL, code text NOT NULL, name text, type text, url text, bussurl text, packetname text, productcode text, target text, display integer, updatetime integer, PRIMARY KEY (appid, code));
CREATE TABLE appmenutype (typevalue text NOT NULL PRIMARY KEY, typename text);

-- The login user's follow list and black list (the friends module): a row means the login user
-- follows, or has black-listed, that user; `ts` orders the follows, newest first.
CREATE TABLE followRelation (kivuid bigint NOT NULL PRIMARY KEY, nickname varchar(50), followIt integer, followMe integer, sn_wb_uid bigint, ts bigint, extra text);
CREATE TABLE blackRelation (kivuid bigint NOT NULL PRIMARY KEY, nickname varchar(50), blackIt integer, blackMe integer, sn_wb_uid bigint, ts bigint, extra text);
-- Customer-service staff of the units, one row per unit and user.
CREATE TABLE IF NOT EXISTS [customerservicestaff] (unitid integer,uid integer,servicecode varchar,servicenick varchar,servicetype varchar,notes text,PRIMARY KEY (unitid,uid));
-- The login user's friend groups as the friend service last sent them, and their members: one
-- row per group and member, so a friend in two groups has two rows and none twice in one.
CREATE TABLE friendgroup (group_id integer PRIMARY KEY, group_name text, group_comment text);
CREATE TABLE friendgroupmem (friendgroup_id integer, member_uid integer, expand text, UNIQUE (friendgroup_id, member_uid));
CREATE INDEX IF NOT EXISTS [idx_friendgroupmem_member_uid] ON [friendgroupmem] ([member_uid]);
-- The freshman welcome (JuniorAndSeniorDao): the seniors a junior has seen, a senior's agreed
-- juniors, the juniors' requests to the senior, and the login user's own role row.
CREATE TABLE seniorRelation(kivuid bigint NOT NULL,relationuid bigint NOT NULL PRIMARY KEY,nickname varchar(50),hometowncode varchar(50),highschoolcode varchar(50),signture varchar,classname varchar(50),professionname varchar(50),sex integer,joindate varchar(50),isapplyfortutor integer);
CREATE TABLE juniorRelation(kivuid bigint NOT NULL,relationuid bigint NOT NULL PRIMARY KEY,nickname varchar(50),professionname varchar(50),sex integer,joindate varchar(50),isagreefortutor integer);
CREATE TABLE juniorRequest(kivuid bigint NOT NULL,relationuid bigint NOT NULL PRIMARY KEY,nickname varchar(50),professionname varchar(50),sex integer,joindate varchar(50),isagreefortutor integer);
CREATE TABLE myJuniorAndSeniorInfo(kivuid bigint NOT NULL,isseniororjunior integer,myrelationship integer);
-- The item-type catalogue of the backpack: each type the item service defines, with its thank-you
-- texts as the JSON text [jsonstr] ([thankmsg] stays empty).
CREATE TABLE bpitemtypelist ([itemtype] integer, [monopoly] integer, [save_time] integer, [icontime] integer, [iconurl] varchar, [title] varchar, [desc] varchar, [thankmsg] varchar, [givemsg] varchar, [updatetime] integer, [jsonstr] varchar, Primary Key(itemtype));
