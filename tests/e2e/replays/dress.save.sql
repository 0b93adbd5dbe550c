-- The spa and the make-up room done: the dress-up room open.
CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value);
INSERT OR REPLACE INTO settings(key, value) VALUES ('MakeupLock', 1), ('DressLock', 1);
