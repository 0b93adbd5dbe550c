/*
 * Exercises the settings store against real SQLite files. Each test gets a temporary folder,
 * writes through a SettingsStore, then checks the outcome through a second store, a separate
 * SQLite connection or the raw bytes of the file. Most checks of durability depend on the first
 * store being destroyed before the next one opens. Log lines are collected per test: an empty log
 * stands for a run without complaint, while damaged files and unusable folders must be reported.
 * The last test forks a writer and kills it again and again to see that a set which has returned
 * is never lost.
 */
#include "engine/core/SettingsStore.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace fs = std::filesystem;
using engine::SettingsStore;

namespace {

using Value = std::variant<int, bool, float, std::string>;

// Picks the setter from the alternative the variant holds, so one table can drive all four typed
// setters. The last branch assumes text: std::get would throw if Value gained another alternative
// without a branch here.
void store(SettingsStore& settings, const std::string& key, const Value& value) {
    if (const int* i = std::get_if<int>(&value)) {
        settings.setInt(key, *i);
    } else if (const bool* b = std::get_if<bool>(&value)) {
        settings.setBool(key, *b);
    } else if (const float* f = std::get_if<float>(&value)) {
        settings.setFloat(key, *f);
    } else {
        settings.setString(key, std::get<std::string>(value));
    }
}

// Reads with the getter of the default's kind.
Value load(const SettingsStore& settings, const std::string& key, const Value& defaultValue) {
    // The stored kind plays no part here, which is what lets a case store the int 42 and read it
    // back as the text "42".
    if (const int* i = std::get_if<int>(&defaultValue)) {
        return settings.getInt(key, *i);
    }
    if (const bool* b = std::get_if<bool>(&defaultValue)) {
        return settings.getBool(key, *b);
    }
    if (const float* f = std::get_if<float>(&defaultValue)) {
        return settings.getFloat(key, *f);
    }
    return settings.getString(key, std::get<std::string>(defaultValue));
}

// Runs one statement on a file through a connection of its own and returns the first column of its rows,
// one per line. `key`, when given, is bound to ?1.
std::string query(const std::string& file, const char* sql, const std::optional<std::string>& key = {}) {
    // A failed open or prepare gives an empty string, the same result as a statement without rows.
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    std::string rows;
    // Without SQLITE_OPEN_CREATE a missing file is an error instead of a new, empty database.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        if (key) {
            // A length of -1 binds the text up to its first NUL, and SQLITE_TRANSIENT makes SQLite
            // take its own copy.
            sqlite3_bind_text(statement, 1, key->c_str(), -1, SQLITE_TRANSIENT);
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // SQL NULL comes back as a null pointer, from which no std::string may be built, hence
            // the written-out "NULL".
            const unsigned char* text = sqlite3_column_text(statement, 0);
            rows += (rows.empty() ? "" : "\n") + std::string(text ? reinterpret_cast<const char*>(text) : "NULL");
        }
    }
    // Both calls accept null, so a failed open or prepare needs no separate path. The statement
    // goes first, because sqlite3_close refuses a connection that still has one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// Returns the bytes unchanged, NULs included. A file that cannot be opened reads as empty.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes a repeatable pattern: byte i is i * 37 + 11 cut to eight bits, so it starts 11, 48, 85.
// The same size gives the same bytes, so a test can compare a file with a fresh call.
std::string garbage(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>(i * 37 + 11);
    }
    return bytes;
}

// A backward search from position 0 can match only at the very start, so the rest of the text is
// not scanned.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// A fresh data folder per test and the log lines the test caused.
class SettingsStoreTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "settings-XXXXXX";
        // mkdtemp creates the folder and overwrites the six X characters in place, so afterwards
        // the pattern holds the real path.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_file = m_dir + "/settings.db";
        // The sink keeps a pointer to this fixture, so TearDown has to take it out before the
        // fixture and its m_log are gone.
        engine::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink({});
        fs::remove_all(m_dir);
    }

    std::string m_dir;
    std::string m_file;
    std::vector<std::string> m_log;
};

// One write and read. `expected` must hold the same alternative as `defaultValue`, because
// variants with different alternatives never compare equal.
struct RoundTripCase {
    const char* name;
    std::string key;
    std::optional<Value> stored; // nullopt: the key is never written
    Value defaultValue;          // also picks the getter
    Value expected;
};

// GoogleTest finds this through the argument's namespace and shows the case name in failures
// instead of raw bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsStoreRoundTrip : public SettingsStoreTest, public testing::WithParamInterface<RoundTripCase> {};

} // namespace

// Each case is checked in the store that wrote it and again in a new one, so a value kept only in
// memory would fail the second time.
TEST_P(SettingsStoreRoundTrip, ReadsBackWhatWasSetAlsoAfterReopening) {
    const RoundTripCase& c = GetParam();
    {
        SettingsStore settings(m_dir);
        if (c.stored) {
            store(settings, c.key, *c.stored);
        }
        EXPECT_EQ(load(settings, c.key, c.defaultValue), c.expected);
        // Presence is judged apart from the value: a stored empty text counts as a key, while an
        // absent key does not, even though the getter returned its default.
        EXPECT_EQ(settings.hasKey(c.key), c.stored.has_value());
    }
    SettingsStore reopened(m_dir);
    EXPECT_EQ(load(reopened, c.key, c.defaultValue), c.expected) << "after reopening";
    // Reading a value as another kind, or an absent key, is ordinary use and must not be logged.
    EXPECT_TRUE(m_log.empty());
}

// The later rows pin the conversions between kinds. Numbers turn into text, floats read as ints
// lose their fraction towards zero (2.75 gives 2, -2.75 gives -2), and a nonzero int is true. Text
// is not parsed as a number, so "12" read as an int gives the default -1. TextWithNul passes the
// length 3 because the literal would otherwise end at its NUL.
INSTANTIATE_TEST_SUITE_P(
    SettingsStore, SettingsStoreRoundTrip,
    testing::Values(
        RoundTripCase{"Int", "TotalGoldSum", 1234, 0, 1234}, RoundTripCase{"NegativeInt", "CurrHouseID", -7, -1, -7},
        RoundTripCase{"SmallestInt", "k", INT_MIN, 0, INT_MIN}, RoundTripCase{"LargestInt", "k", INT_MAX, 0, INT_MAX},
        RoundTripCase{"True", "IS_MUSIC_ON", true, false, true}, RoundTripCase{"False", "k", false, true, false},
        RoundTripCase{"Float", "k", 0.1f, 0.0f, 0.1f},
        RoundTripCase{"TinyNegativeFloat", "k", -2.5e-8f, 0.0f, -2.5e-8f},
        RoundTripCase{"Utf8Text", "k", std::string("你好, Welt"), std::string(), std::string("你好, Welt")},
        RoundTripCase{"EmptyTextIsNotAbsent", "k", std::string(), std::string("x"), std::string()},
        RoundTripCase{"TextWithNul", "k", std::string("a\0b", 3), std::string(), std::string("a\0b", 3)},
        RoundTripCase{"TextThatLooksLikeSql", "k", std::string("'); DROP TABLE settings; --"), std::string(),
                      std::string("'); DROP TABLE settings; --")},
        RoundTripCase{"KeyWithQuotes", "it's \"quoted\"", 5, 0, 5},
        RoundTripCase{"AbsentInt", "k", std::nullopt, 42, 42},
        RoundTripCase{"AbsentBool", "k", std::nullopt, true, true},
        RoundTripCase{"AbsentFloat", "k", std::nullopt, 1.25f, 1.25f},
        RoundTripCase{"AbsentText", "k", std::nullopt, std::string("fallback"), std::string("fallback")},
        RoundTripCase{"IntAsText", "k", 42, std::string(), std::string("42")},
        RoundTripCase{"FloatAsText", "k", 1.5f, std::string(), std::string("1.5")},
        RoundTripCase{"IntAsFloat", "k", 42, 0.0f, 42.0f}, RoundTripCase{"FloatAsIntTruncates", "k", 2.75f, 0, 2},
        RoundTripCase{"NegativeFloatAsIntTruncates", "k", -2.75f, 0, -2},
        RoundTripCase{"NonZeroIntAsBool", "k", 5, false, true}, RoundTripCase{"ZeroAsBool", "k", 0, true, false},
        RoundTripCase{"BoolAsInt", "k", true, 0, 1},
        RoundTripCase{"TextAsIntGivesDefault", "k", std::string("12"), -1, -1},
        RoundTripCase{"TextAsBoolGivesDefault", "k", std::string("true"), false, false},
        RoundTripCase{"TextAsFloatGivesDefault", "k", std::string("1.5"), 0.5f, 0.5f}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

// Looks past the getters at the SQL types in the file. Bools are integers 1 and 0, and the text
// "7" has to stay text instead of becoming a number.
TEST_F(SettingsStoreTest, StoresNumbersAsSqlNumbersAndTextAsText) {
    struct Case {
        const char* key;
        Value value;
        const char* type;
        const char* text;
    };
    const Case cases[] = {{"int", 42, "integer", "42"},
                          {"true", true, "integer", "1"},
                          {"false", false, "integer", "0"},
                          {"float", 1.5f, "real", "1.5"},
                          {"text", std::string("7"), "text", "7"}};
    {
        SettingsStore settings(m_dir);
        for (const Case& c : cases) {
            store(settings, c.key, c.value);
        }
    }
    for (const Case& c : cases) {
        EXPECT_EQ(query(m_file, "SELECT typeof(value) FROM settings WHERE key = ?1", std::string(c.key)), c.type)
            << c.key;
        EXPECT_EQ(query(m_file, "SELECT value FROM settings WHERE key = ?1", std::string(c.key)), c.text) << c.key;
    }
    // WAL mode is recorded in the database file itself, so a new connection still reports it after
    // the store has closed.
    EXPECT_EQ(query(m_file, "PRAGMA journal_mode"), "wal");
}

// A second set under a key takes the place of the first whatever its kind: one row remains, and
// the int getter now meets text and falls back to -1.
TEST_F(SettingsStoreTest, SetReplacesAValueOfAnotherKind) {
    SettingsStore settings(m_dir);
    settings.setInt("k", 3);
    settings.setString("k", "three");
    EXPECT_EQ(settings.getString("k"), "three");
    EXPECT_EQ(settings.getInt("k", -1), -1);
    EXPECT_EQ(query(m_file, "SELECT count(*) FROM settings"), "1");
}

// The removal must hold in the open store and after reopening. Removing a key that was never
// written must do nothing, and the neighbouring "count" must survive.
TEST_F(SettingsStoreTest, RemoveKeyForgetsTheValueForGood) {
    {
        SettingsStore settings(m_dir);
        settings.setInt("lucky12", 12);
        settings.setInt("count", 1);
        settings.removeKey("lucky12");
        settings.removeKey("never-written");
        EXPECT_FALSE(settings.hasKey("lucky12"));
        EXPECT_EQ(settings.getInt("lucky12", -1), -1);
    }
    SettingsStore reopened(m_dir);
    EXPECT_FALSE(reopened.hasKey("lucky12"));
    EXPECT_EQ(reopened.getInt("count"), 1);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(SettingsStoreTest, FlushCopiesTheLogIntoTheMainFile) {
    SettingsStore settings(m_dir);
    settings.flush(); // nothing to copy yet
    settings.setInt("SigninDays", 3);
    std::string copy = m_dir + "/copy.db";

    // Until the flush the value lives only in the write-ahead log next to the file.
    fs::copy_file(m_file, copy);
    // The copy has no log beside it, so the row is missing. The store has to stay open up to here,
    // since closing the last connection normally moves the log into the main file.
    EXPECT_EQ(query(copy, "SELECT value FROM settings WHERE key = 'SigninDays'"), "");
    // copy_file fails when its target exists, so the first copy has to go before the second is
    // made.
    fs::remove(copy);

    settings.flush();
    fs::copy_file(m_file, copy);
    EXPECT_EQ(query(copy, "SELECT value FROM settings WHERE key = 'SigninDays'"), "3");
    EXPECT_TRUE(m_log.empty());
}

// Describes the damage: the first `keptBytes` of the file, then the garbage, then the untouched
// rest unless `truncate` is set.
struct CorruptionCase {
    const char* name;
    size_t keptBytes;   // bytes of the real file left in front
    size_t garbageSize; // garbage written after them
    bool truncate;      // cut the file after the garbage
};

void PrintTo(const CorruptionCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsStoreCorruption : public SettingsStoreTest, public testing::WithParamInterface<CorruptionCase> {};

TEST_P(SettingsStoreCorruption, IsMovedAsideAndTheStoreStartsAgainFromDefaults) {
    const CorruptionCase& c = GetParam();
    {
        SettingsStore settings(m_dir);
        // The file has to grow beyond 6000 bytes, or the TruncatedFile case would cut nothing off.
        for (int i = 0; i < 50; ++i) {
            settings.setInt("SubmenuItem" + std::to_string(i), i);
        }
    }
    // With 4096 kept and 4096 of garbage, bytes 0 to 4095 stay real, 4096 to 8191 become the
    // pattern, and the file goes on unchanged from 8192. The std::min below keeps substr from
    // throwing when the damage reaches past the end.
    std::string damaged = readFile(m_file).substr(0, c.keptBytes) + garbage(c.garbageSize);
    if (!c.truncate) {
        std::string whole = readFile(m_file);
        damaged += whole.substr(std::min(whole.size(), damaged.size()));
    }
    // The temporary stream closes at the end of this statement, so all bytes are written before
    // the store opens the file.
    std::ofstream(m_file, std::ios::binary | std::ios::trunc) << damaged;

    {
        SettingsStore settings(m_dir);
        std::string aside = m_file + ".corrupt-1";
        // An assertion that ends the test, because the next lines index m_log[0].
        ASSERT_EQ(m_log.size(), 1u);
        EXPECT_TRUE(startsWith(m_log[0], "SETTINGS: store corrupt (" + m_file + "): ")) << m_log[0];
        EXPECT_NE(m_log[0].find("moved aside to " + aside), std::string::npos) << m_log[0];
        EXPECT_EQ(readFile(aside), damaged) << "the damaged file is kept as it was";
        // The new store works at the original path, not in memory, and holds none of the old rows,
        // so the default -1 comes back.
        EXPECT_EQ(settings.getPath(), m_file);
        EXPECT_EQ(settings.getInt("SubmenuItem7", -1), -1);
        settings.setInt("TotalGoldSum", 200);
    }
    SettingsStore reopened(m_dir);
    EXPECT_EQ(reopened.getInt("TotalGoldSum"), 200);
    // Still the one line from before: the fresh file opens without a new complaint.
    EXPECT_EQ(m_log.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(SettingsStore, SettingsStoreCorruption,
                         testing::Values(CorruptionCase{"GarbageFile", 0, 8192, true},
                                         CorruptionCase{"GarbageAfterTheFirstPage", 4096, 4096, false},
                                         CorruptionCase{"TruncatedFile", 6000, 0, true}),
                         [](const testing::TestParamInfo<CorruptionCase>& info) {
                             return std::string(info.param.name);
                         });

// Each round damages settings.db anew and lets the constructor move it aside. The sizes 100 and
// 200 differ, so a second move that overwrote the first copy would show.
TEST_F(SettingsStoreTest, EarlierCorruptCopiesAreKept) {
    for (int time = 1; time <= 2; ++time) {
        std::ofstream(m_file, std::ios::binary | std::ios::trunc) << garbage(100 * time);
        SettingsStore settings(m_dir);
    }
    EXPECT_EQ(readFile(m_file + ".corrupt-1"), garbage(100));
    EXPECT_EQ(readFile(m_file + ".corrupt-2"), garbage(200));
}

TEST_F(SettingsStoreTest, UnusableFolderKeepsSettingsInMemory) {
    std::ofstream(m_dir + "/plain-file") << "not a folder";
    // A plain file stands where a parent folder is needed, so the folder cannot be created,
    // whatever permissions the user has.
    std::string folder = m_dir + "/plain-file/data";
    SettingsStore settings(folder);
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_TRUE(startsWith(m_log[0], "SETTINGS: cannot open store (" + folder + "/settings.db): ")) << m_log[0];
    // SQLite's name for an in-memory database shows the fallback, which must still take and return
    // values.
    EXPECT_EQ(settings.getPath(), ":memory:");
    settings.setBool("IS_SOUND_ON", true);
    EXPECT_TRUE(settings.getBool("IS_SOUND_ON"));
    EXPECT_EQ(readFile(m_dir + "/plain-file"), "not a folder");
}

TEST_F(SettingsStoreTest, WaitsForALockHeldElsewhereInsteadOfFailing) {
    {
        SettingsStore settings(m_dir);
        settings.setInt("role_id", 4);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(m_file.c_str(), &other), SQLITE_OK);
    // In WAL mode this blocks other writers but not readers, so it is the set below that surely
    // has to wait.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread holder([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // shorter than the store's busy timeout
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    SettingsStore settings(m_dir);
    settings.setInt("count", 1);
    // Joined before the close, since the thread may still be using the connection until then.
    holder.join();
    sqlite3_close(other);

    EXPECT_TRUE(m_log.empty());
    EXPECT_EQ(settings.getPath(), m_file);
    EXPECT_EQ(settings.getInt("role_id"), 4);
    EXPECT_EQ(settings.getInt("count"), 1);
}

// A child process writes numbered keys and reports each one over a pipe once its set has returned; it is
// killed at random moments, also while it opens the store. Every reported key must survive.
TEST_F(SettingsStoreTest, KeepsEveryAcknowledgedWriteAcrossKills) {
    constexpr int kills = 100;
    // The value follows from the key (key 3 gives 22), so the keys alone are enough to check the
    // survivors.
    auto valueFor = [](int key) { return key * 7 + 1; };
    std::mt19937 random(20160215); // fixed, so a failing run can be repeated
    std::vector<int> acknowledged;
    int next = 0;
    for (int round = 0; round < kills; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        // The store is created only in the child, so no open SQLite connection is carried across
        // the fork.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Without a read end of its own, the child's write fails once the parent is gone
            // instead of blocking for good.
            close(pipeEnds[0]);
            SettingsStore settings(m_dir);
            for (int key = next;; ++key) {
                settings.setInt("key" + std::to_string(key), valueFor(key));
                // The key is sent only after setInt has returned, which makes it the
                // acknowledgement. An int is far below PIPE_BUF, so a kill cannot leave half a key
                // in the pipe.
                if (write(pipeEnds[1], &key, sizeof key) != sizeof key) {
                    // Leaves without running the exit handlers and static destructors inherited
                    // from the parent.
                    _exit(1);
                }
            }
        }
        // Once the parent's copy of the write end is closed, read returns 0 after the child's
        // death; otherwise the draining loop below would block forever.
        close(pipeEnds[1]);
        // About one round in six kills the writer before its first set returns, mostly while it opens the store.
        int wanted = std::max(0, std::uniform_int_distribution<int>(-30, 150)(random));
        int key = 0;
        for (int got = 0; got < wanted && read(pipeEnds[0], &key, sizeof key) == sizeof key; ++got) {
            acknowledged.push_back(key);
        }
        // A pause of up to 300 microseconds lets the kill land anywhere inside a set, not just
        // after a report.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 300)(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself";
        // Keys sent between the last counted read and the kill are still in the pipe and were
        // acknowledged too.
        while (read(pipeEnds[0], &key, sizeof key) == sizeof key) {
            acknowledged.push_back(key);
        }
        close(pipeEnds[0]);
        // The key after the last reported one may already be stored. Writing it again is harmless,
        // because its value depends on the key alone.
        next = acknowledged.empty() ? 0 : acknowledged.back() + 1;
    }
    // With hardly any keys reported, the check for losses would pass without proving much.
    ASSERT_GT(acknowledged.size(), static_cast<size_t>(kills));

    EXPECT_EQ(query(m_file, "PRAGMA integrity_check"), "ok");
    SettingsStore settings(m_dir);
    std::vector<int> lost;
    for (int key : acknowledged) {
        if (settings.getInt("key" + std::to_string(key), -1) != valueFor(key)) {
            lost.push_back(key);
        }
    }
    EXPECT_TRUE(lost.empty()) << lost.size() << " of " << acknowledged.size() << " acknowledged keys lost";
    EXPECT_TRUE(m_log.empty());
    // A child logs into its own copy of m_log, which the parent never sees, so this file is what
    // would give away a store that a child found corrupt.
    EXPECT_FALSE(fs::exists(m_file + ".corrupt-1"));
}
