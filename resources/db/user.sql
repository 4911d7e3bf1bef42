-- The template of every user's own database (encrypted once copied). Each module adds its
-- tables here and its migration steps to its module interface.

-- The schema version of the database, in the row named 'version'.
CREATE TABLE paramdef (name text PRIMARY KEY NOT NULL, value text);
INSERT INTO paramdef (name, value) VALUES ('version', '1');
