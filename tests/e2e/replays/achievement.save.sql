-- Two days played: the first yesterday; this launch counts the second, which completes "play on 2 days".
CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value);
INSERT OR REPLACE INTO settings(key, value) VALUES
    ('JumpLanguageType', 1), ('TotalGoldSum', 150), ('CurrHouseID', -1), ('role_id', 4),
    ('TIME_DAY', 1), ('TIME_JILU', 1766913000), ('SigninDays', 1), ('SigninDate', 1766913000),
    ('IsGetSigninDays1', 1), ('Achievement1', 1), ('Daoju_fan', 1);
