-- The template of every user's social database (square, news and microblog tables; plain).

-- The schema version of the database, in the row named 'version'.
CREATE TABLE paramdef (name text PRIMARY KEY NOT NULL, value text);
INSERT INTO paramdef (name, value) VALUES ('version', '37');

-- The square: the stored copy of the home record (one row of JSON text) and the stored
-- subscribed posts (JSON text columns).
CREATE TABLE square (content text);
CREATE TABLE post (id integer  PRIMARY KEY,user text,scope text,praiseNum integer DEFAULT 0,commentNum integer DEFAULT 0,article text,imageURLs text,isMoreActicle boolean DEFAULT 'false',isPraised boolean DEFAULT 'false',active integer DEFAULT 0,comments text,time integer DEFAULT 0);

-- School news: the stored main list and the stored items of special topics (`time`: the write
-- time in microseconds, the order rows are read back in), the heads of special topics, and the
-- ids of the news items the user opened.
CREATE TABLE newsinfo (id text PRIMARY KEY,topicid text,title text,summary text,type integer DEFAULT 0,url text,image text,hot integer,tag text,time integer);
CREATE TABLE topicnewsinfo (id text PRIMARY KEY,topicid text,title text,summary text,type integer DEFAULT 0,url text,image text,hot integer,tag text,time integer);
CREATE TABLE topicinfo (newsid text PRIMARY KEY,topicid text,title text,summary text,image text);
CREATE TABLE newsidreaded (id text PRIMARY KEY);

-- The microblog: the server's reply for the first page of each list (`type`: the list code),
-- and the unsent posts (`time`: the key, whole seconds since 1970 in decimal).
CREATE TABLE weibo (uid integer, type integer, content text);
CREATE TABLE draft(uid INTEGER NOT NULL,time TEXT NOT NULL PRIMARY KEY UNIQUE,content TEXT,at TEXT,picture TEXT,show BOOL,has3dpicture INTEGER);
