-- A player with 2500 gold on her first day: only the first house is hers.
CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value);
INSERT OR REPLACE INTO settings(key, value) VALUES ('TotalGoldSum', 2500);
