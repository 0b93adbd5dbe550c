-- Back from a first spa visit: the make-up room open and shown, the spa's tools counted as used once, which
-- completes the first tool-use achievement.
CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value);
INSERT OR REPLACE INTO settings(key, value) VALUES
    ('JumpLanguageType', 1), ('TotalGoldSum', 372), ('MakeupLock', 1), ('MakeupAction', 1),
    ('TIME_DAY', 1), ('TIME_JILU', 1798020000), ('Achievement1', 1), ('Achievement2', 2), ('Achievement6', 1);
