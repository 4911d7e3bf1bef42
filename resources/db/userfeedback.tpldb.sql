-- The template of the feedback history: one row per question the user sent, keyed by its
-- number; rows are read per user and product, newest question first.
CREATE TABLE feedback (
    WEM_UID integer,
    QUEST_NO text UNIQUE,
    PRODUCT_ID integer,
    QUEST text,
    ASK_TIME text,
    ANSWER text,
    ANSWER_TIME text,
    FLAG integer
);
CREATE INDEX feedback_user_product_time ON feedback (WEM_UID, PRODUCT_ID, ASK_TIME);
