#include "engine/core/SettingsStore.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace engine {

namespace {

// How long a write waits for a lock held by another connection (a second copy of the game, a sqlite3
// shell) before it gives up. Being locked out is never taken for corruption.
constexpr int busyTimeoutMs = 2000;
constexpr int checkpointRetryMs = 5;

bool isCorruption(int result) {
    return result == SQLITE_CORRUPT || result == SQLITE_NOTADB;
}

} // namespace

struct SettingsStore::Stored {
    bool found = false;
    int type = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0.0;
    std::string text;

    [[nodiscard]] bool isNumber() const { return type == SQLITE_INTEGER || type == SQLITE_FLOAT; }
};

SettingsStore& SettingsStore::instance() {
    static SettingsStore store(FileSystem::instance().userDataDir());
    return store;
}

SettingsStore::SettingsStore(const std::string& dataDir) : m_path((fs::path(dataDir) / "settings.db").string()) {
    std::error_code error;
    fs::create_directories(dataDir, error); // a failure shows up, with its reason, when the file will not open
    // A folder in the store's place can never hold the settings: it is kept aside like a damaged file.
    const bool folder = fs::is_directory(m_path, error);
    std::string why = folder ? "a folder, not a file" : "";
    int result = folder ? SQLITE_NOTADB : connect(m_path, why);
    if (isCorruption(result) && moveAside(why)) {
        why.clear();
        result = connect(m_path, why);
    }
    if (result != SQLITE_OK) {
        log("SETTINGS: cannot open store (%s): %s; settings are kept in memory for this run", m_path.c_str(),
            why.c_str());
        m_path = ":memory:";
        connect(m_path, why);
    }
}

SettingsStore::~SettingsStore() {
    disconnect();
}

int SettingsStore::connect(const std::string& path, std::string& why) {
    int result = sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (result == SQLITE_OK) {
        sqlite3_busy_timeout(m_db, busyTimeoutMs);
        result = checkIntegrity(why);
    }
    // WAL with synchronous=NORMAL: a commit is in the log, and so in the operating system's hands, when the
    // statement returns, which is what a killed process needs; only a power cut can lose it (see flush()).
    if (result == SQLITE_OK) {
        result = sqlite3_exec(m_db,
                              "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                              "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value)",
                              nullptr, nullptr, nullptr);
    }
    if (result == SQLITE_OK) {
        result = sqlite3_prepare_v2(m_db, "SELECT value FROM settings WHERE key = ?1", -1, &m_select, nullptr);
    }
    if (result == SQLITE_OK) {
        result = sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)", -1, &m_upsert,
                                    nullptr);
    }
    if (result == SQLITE_OK) {
        result = sqlite3_prepare_v2(m_db, "DELETE FROM settings WHERE key = ?1", -1, &m_delete, nullptr);
    }
    if (result != SQLITE_OK) {
        if (why.empty()) {
            why = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(result);
        }
        disconnect();
    }
    return result;
}

int SettingsStore::checkIntegrity(std::string& why) {
    sqlite3_stmt* check = nullptr;
    int result = sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &check, nullptr);
    if (result == SQLITE_OK) {
        result = sqlite3_step(check);
    }
    if (result == SQLITE_ROW) {
        const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        if (verdict && std::strcmp(verdict, "ok") == 0) {
            result = SQLITE_OK;
        } else {
            why = verdict ? verdict : "integrity check failed";
            std::replace(why.begin(), why.end(), '\n', ' '); // keep the report on one log line
            result = SQLITE_CORRUPT;
        }
    }
    sqlite3_finalize(check);
    return result;
}

void SettingsStore::disconnect() {
    for (sqlite3_stmt** statement : {&m_select, &m_upsert, &m_delete}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(m_db);
    m_db = nullptr;
}

bool SettingsStore::moveAside(const std::string& why) {
    std::error_code error;
    std::string aside;
    for (int n = 1; aside.empty() || fs::exists(aside, error); ++n) {
        aside = m_path + ".corrupt-" + std::to_string(n);
    }
    fs::rename(m_path, aside, error);
    if (error) {
        log("SETTINGS: store corrupt (%s): %s; cannot move it aside: %s", m_path.c_str(), why.c_str(),
            error.message().c_str());
        return false;
    }
    // The log of a killed run belongs to the old file; the shared-memory index is rebuilt by SQLite.
    fs::rename(m_path + "-wal", aside + "-wal", error);
    fs::remove(m_path + "-shm", error);
    log("SETTINGS: store corrupt (%s): %s; moved aside to %s", m_path.c_str(), why.c_str(), aside.c_str());
    return true;
}

SettingsStore::Stored SettingsStore::lookup(const std::string& key) const {
    Stored stored;
    sqlite3_bind_text(m_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int result = sqlite3_step(m_select);
    if (result == SQLITE_ROW) {
        stored.found = true;
        stored.type = sqlite3_column_type(m_select, 0);
        if (stored.isNumber()) {
            stored.integer = sqlite3_column_int64(m_select, 0);
            stored.real = sqlite3_column_double(m_select, 0);
        }
        // Last: converting a number to text is allowed after reading it as a number, not before.
        if (stored.isNumber() || stored.type == SQLITE_TEXT) {
            if (const unsigned char* text = sqlite3_column_text(m_select, 0)) {
                stored.text.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(m_select, 0));
            }
        }
    } else if (result != SQLITE_DONE) {
        log("SETTINGS: cannot read (%s): %s", key.c_str(), sqlite3_errmsg(m_db));
    }
    sqlite3_reset(m_select);
    sqlite3_clear_bindings(m_select);
    return stored;
}

int SettingsStore::getInt(const std::string& key, int defaultValue) const {
    Stored stored = lookup(key);
    return stored.isNumber() ? static_cast<int>(stored.integer) : defaultValue;
}

bool SettingsStore::getBool(const std::string& key, bool defaultValue) const {
    Stored stored = lookup(key);
    return stored.isNumber() ? stored.real != 0.0 : defaultValue;
}

float SettingsStore::getFloat(const std::string& key, float defaultValue) const {
    Stored stored = lookup(key);
    return stored.isNumber() ? static_cast<float>(stored.real) : defaultValue;
}

std::string SettingsStore::getString(const std::string& key, const std::string& defaultValue) const {
    Stored stored = lookup(key);
    return stored.isNumber() || stored.type == SQLITE_TEXT ? stored.text : defaultValue;
}

bool SettingsStore::hasKey(const std::string& key) const {
    return lookup(key).found;
}

void SettingsStore::setInt(const std::string& key, int value) {
    sqlite3_bind_int64(m_upsert, 2, value);
    execute(m_upsert, key, "cannot save");
}

void SettingsStore::setBool(const std::string& key, bool value) {
    sqlite3_bind_int(m_upsert, 2, value ? 1 : 0);
    execute(m_upsert, key, "cannot save");
}

void SettingsStore::setFloat(const std::string& key, float value) {
    sqlite3_bind_double(m_upsert, 2, value);
    execute(m_upsert, key, "cannot save");
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
    sqlite3_bind_text(m_upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    execute(m_upsert, key, "cannot save");
}

void SettingsStore::removeKey(const std::string& key) {
    execute(m_delete, key, "cannot remove");
}

void SettingsStore::execute(sqlite3_stmt* statement, const std::string& key, const char* failure) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        log("SETTINGS: %s (%s): %s", failure, key.c_str(), sqlite3_errmsg(m_db));
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

void SettingsStore::flush() {
    int result = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // A checkpoint never calls the busy handler: while another program checkpoints the same store it is
    // refused at once, so it waits here as long as a write would.
    for (int waited = 0; result == SQLITE_BUSY && waited < busyTimeoutMs; waited += checkpointRetryMs) {
        sqlite3_sleep(checkpointRetryMs);
        result = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    if (result != SQLITE_OK) {
        log("SETTINGS: cannot flush (%s): %s", m_path.c_str(), sqlite3_errmsg(m_db));
    }
}

} // namespace engine
