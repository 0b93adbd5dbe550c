-- A player who has saved up: much gold, lucky-draw prizes won and achievements under way.
CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value);
INSERT OR REPLACE INTO settings(key, value) VALUES
    ('JumpLanguageType', 1), ('TotalGoldSum', 999999), ('CurrHouseID', 2), ('MakeupLock', 1),
    ('TIME_DAY', 5), ('TIME_JILU', 1766999000), ('lucky3', 3), ('lucky12', 12), ('count', 2),
    ('Achievement_stute1', 1), ('Achievement_show1', 1), ('Achievement1', 5), ('shop_jili_count', 4);
