-- Every room open and a house chosen, three launch days counted, the last one the day before.
CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value);
INSERT OR REPLACE INTO settings(key, value) VALUES
    ('JumpLanguageType', 1), ('TotalGoldSum', 800), ('CurrHouseID', 1), ('role_id', 2),
    ('MakeupLock', 1), ('DressLock', 1), ('CameraLock', 1), ('Achievement', 1),
    ('TIME_DAY', 3), ('TIME_JILU', 1766913600), ('SigninDays', 3), ('SigninDate', 1766913600),
    ('IsGetSigninDays1', 1), ('IsGetSigninDays2', 1), ('IsGetSigninDays3', 1),
    ('SubmenuItem84', 1), ('SubmenuItem85', 1), ('SHOW_TIP', 1), ('shou', 0), ('Daoju_fan', 1);
