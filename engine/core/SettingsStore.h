#pragma once

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The player's saved settings: typed values by key in the SQLite file settings.db of a data folder. Every
// set is durable when it returns: a process killed right after it loses nothing. A corrupt store (or a
// folder in its place) is logged, moved aside (kept, never deleted) and replaced by an empty one; a store
// that cannot be opened at all is logged and the settings live in memory for this run. Reads never fail:
// an absent key, or a value of an unfitting kind, gives the caller's default. Main thread only; not copyable.
class SettingsStore {
public:
    // The game's store, in FileSystem's user data folder, opened on first use.
    [[nodiscard]] static SettingsStore& instance();

    // Opens (or creates) dataDir/settings.db.
    explicit SettingsStore(const std::string& dataDir);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Numbers read as each other (a float read as an int is truncated, a non-zero number is true) and as
    // their text; text is never parsed as a number.
    [[nodiscard]] int getInt(const std::string& key, int defaultValue = 0) const;
    [[nodiscard]] bool getBool(const std::string& key, bool defaultValue = false) const;
    [[nodiscard]] float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    [[nodiscard]] std::string getString(const std::string& key, const std::string& defaultValue = {}) const;
    [[nodiscard]] bool hasKey(const std::string& key) const;

    // A failed write is logged and leaves the old value.
    void setInt(const std::string& key, int value);
    void setBool(const std::string& key, bool value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    void removeKey(const std::string& key);

    // Copies the write-ahead log into the main file and syncs it, so the settings also survive a power
    // cut. Cheap when there is nothing to copy; the values are already safe from a crash without it.
    void flush();

    // The store's file; ":memory:" when it could not be opened.
    [[nodiscard]] const std::string& getPath() const { return m_path; }

private:
    struct Stored;

    int connect(const std::string& path, std::string& why);
    int checkIntegrity(std::string& why);
    void disconnect();
    [[nodiscard]] bool moveAside(const std::string& why);
    [[nodiscard]] Stored lookup(const std::string& key) const;
    // Runs an insert or delete whose key is parameter 1 (a value, if any, is already bound).
    void execute(sqlite3_stmt* statement, const std::string& key, const char* failure);

    std::string m_path;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_delete = nullptr;
};

} // namespace engine
