-- The spa done: the make-up room open.
CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value);
INSERT OR REPLACE INTO settings(key, value) VALUES ('MakeupLock', 1);
