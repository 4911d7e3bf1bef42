-- The school source database: the high schools that are imported into the region database's
-- school table when that database is built.
CREATE TABLE school_items (school_code TEXT NOT NULL, school_name TEXT NOT NULL);
BEGIN;
INSERT INTO school_items VALUES ('35020001', '厦门第一中学');
INSERT INTO school_items VALUES ('35020002', '厦门双十中学');
INSERT INTO school_items VALUES ('35010001', '福州第一中学');
INSERT INTO school_items VALUES ('35010002', '福州第三中学');
INSERT INTO school_items VALUES ('33010001', '杭州第二中学');
INSERT INTO school_items VALUES ('33010002', '杭州学军中学');
INSERT INTO school_items VALUES ('32010001', '南京外国语学校');
INSERT INTO school_items VALUES ('32010002', '南京金陵中学');
INSERT INTO school_items VALUES ('44030001', '深圳中学');
INSERT INTO school_items VALUES ('44030002', '深圳实验学校');
INSERT INTO school_items VALUES ('51010001', '成都第七中学');
INSERT INTO school_items VALUES ('51010002', '成都石室中学');
INSERT INTO school_items VALUES ('42010001', '武汉第二中学');
INSERT INTO school_items VALUES ('42010002', '武汉外国语学校');
INSERT INTO school_items VALUES ('37020001', '青岛第二中学');
INSERT INTO school_items VALUES ('37020002', '青岛第一中学');
COMMIT;
