-- The spa finished for the first customer: the make-up room open, the spa's gold earned.
CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value);
INSERT OR REPLACE INTO settings(key, value) VALUES
    ('JumpLanguageType', 1), ('TotalGoldSum', 400), ('role_id', 0), ('MakeupLock', 1), ('TIME_DAY', 1),
    ('TIME_JILU', 1798027200), ('Daoju_fan', 1);
