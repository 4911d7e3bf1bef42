-- The template of a student's own database: the user database, for now with nothing more.
.read user.sql
