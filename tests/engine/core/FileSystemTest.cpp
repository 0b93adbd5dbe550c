/*
 * Checks how FileSystem finds, reads and writes files, using real files in a temporary folder that
 * the fixture builds and deletes around each test. Two search folders partly share file names, so
 * a resolved path shows which folder won. The engine log is redirected into a vector, which lets
 * the tests assert on messages as well as results. Lookup and user folder rules run as tables of
 * cases that hold paths relative to the temporary root; under() completes them inside the test,
 * because the root's name is not known when the tables are built.
 */
#include "engine/core/FileSystem.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using engine::FileSystem;

namespace {

// Missing parent folders are created first, since an ofstream does not make them and nothing here
// would report the failed open. The temporary stream closes at the end of its statement, so the
// content is readable on return.
void writeFile(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// Sets (or, with nullptr, unsets) an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // The old value is copied into a string before the variable changes, because setenv may
        // invalidate the pointer that getenv returned.
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty optional means the variable did not exist before, so it is unset again instead of
    // being left as an empty string.
    ~ScopedEnv() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

private:
    // Just the pointer is kept for the destructor, so the name must outlive this object; the tests
    // pass string literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

// Two search folders a/ and b/ under a fresh temporary root, and the log lines of the test.
class FileSystemTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "files-XXXXXX";
        // mkdtemp overwrites the six X characters in place, so the buffer must be writable and
        // holds the real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        writeFile(m_root / "a/only-first.txt", "first only");
        // This name exists in both folders with different content, so the content read back tells
        // which copy was used.
        writeFile(m_root / "a/both.txt", "first");
        writeFile(m_root / "a/sub/deep.txt", "deep");
        writeFile(m_root / "b/both.txt", "second");
        writeFile(m_root / "b/only-second.txt", "second only");
        m_files.setSearchPaths({(m_root / "a").string(), (m_root / "b").string()});
        // The sink captures the fixture by pointer, so TearDown must remove it before the fixture
        // is destroyed.
        engine::setLogSink([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink({});
        fs::remove_all(m_root);
    }
    [[nodiscard]] std::string under(const std::string& relative) const { return (m_root / relative).string(); }

    fs::path m_root;
    FileSystem m_files;
    std::vector<std::string> m_log;
};

} // namespace

struct ResolveCase {
    const char* name;
    std::string path;  // relative to the temporary root when `absolute`
    std::string found; // relative to the temporary root; empty: not found
    bool absolute = false;
    bool logged = false; // a content error
};

void PrintTo(const ResolveCase& c, std::ostream* os) {
    *os << c.name;
}

class FileSystemResolve : public FileSystemTest, public testing::WithParamInterface<ResolveCase> {};

// Runs one table row through resolve() and then exists(), which must agree. exists() is asked
// last, so a line it might log cannot change the log checks above it.
TEST_P(FileSystemResolve, FindsTheFirstMatchInsideTheSearchPaths) {
    const ResolveCase& c = GetParam();
    std::string path = c.absolute ? under(c.path) : c.path;
    std::string expected = c.found.empty() ? std::string() : under(c.found);
    EXPECT_EQ(m_files.resolve(path), expected);
    if (c.logged) {
        ASSERT_EQ(m_log.size(), 1u);
        // rfind with start position 0 can match only at the beginning, which makes this a prefix
        // test. The text after the colon is left open.
        EXPECT_EQ(m_log[0].rfind("FILES: path leaves the resource folders (" + path + "): ", 0), 0u) << m_log[0];
    } else {
        EXPECT_TRUE(m_log.empty());
    }
    EXPECT_EQ(m_files.exists(path), !expected.empty());
}

// "sub/../both.txt" climbs back only to a/ and is found there, while "sub/../../b/both.txt" climbs
// one level further and is refused with a log line, although the file it points to exists. A file
// that is simply missing gives an empty result without a log line. The last argument turns the
// case name into part of the test name, so the names must be unique.
INSTANTIATE_TEST_SUITE_P(FileSystem, FileSystemResolve,
                         testing::Values(ResolveCase{"OnlyInFirst", "only-first.txt", "a/only-first.txt"},
                                         ResolveCase{"FirstWins", "both.txt", "a/both.txt"},
                                         ResolveCase{"OnlyInSecond", "only-second.txt", "b/only-second.txt"},
                                         ResolveCase{"Subfolder", "sub/deep.txt", "a/sub/deep.txt"},
                                         ResolveCase{"Folder", "sub", "a/sub"},
                                         ResolveCase{"DotDotThatStaysInside", "sub/../both.txt", "a/both.txt"},
                                         ResolveCase{"LeadingDot", "./only-second.txt", "b/only-second.txt"},
                                         ResolveCase{"Missing", "missing.txt", ""}, ResolveCase{"Empty", "", ""},
                                         ResolveCase{"DotDotOutOfTheRoot", "../b/only-second.txt", "", false, true},
                                         ResolveCase{"DotDotDeepOutOfTheRoot", "sub/../../b/both.txt", "", false, true},
                                         ResolveCase{"AbsolutePassesThrough", "b/both.txt", "b/both.txt", true},
                                         ResolveCase{"AbsoluteMissing", "b/missing.txt", "", true}),
                         [](const testing::TestParamInfo<ResolveCase>& info) { return std::string(info.param.name); });

TEST_F(FileSystemTest, RelativeSearchPathsLieInsideTheFirst) {
    m_files.setSearchPaths({m_root.string()});
    m_files.addSearchPath("a");
    m_files.addSearchPath("b/");
    // "a" and "b/" are both joined to the first search path, and the trailing slash of "b/" is
    // gone from the stored form.
    EXPECT_EQ(m_files.getSearchPaths(), (std::vector<std::string>{m_root.string(), under("a"), under("b")}));
    EXPECT_EQ(m_files.resolve("only-second.txt"), under("b/only-second.txt"));
    EXPECT_EQ(m_files.resolve("a/both.txt"), under("a/both.txt"));
    // The root itself holds no both.txt, so the search goes on to the second path, a/, and stops
    // there before b/.
    EXPECT_EQ(m_files.resolve("both.txt"), under("a/both.txt"));
}

TEST_F(FileSystemTest, ReadsWholeFiles) {
    EXPECT_EQ(m_files.readText("both.txt"), "first");
    EXPECT_EQ(m_files.readBytes("only-second.txt"),
              (std::vector<uint8_t>{'s', 'e', 'c', 'o', 'n', 'd', ' ', 'o', 'n', 'l', 'y'}));
    EXPECT_TRUE(m_log.empty());
}

TEST_F(FileSystemTest, MissingFileIsLoggedAndEmpty) {
    EXPECT_EQ(m_files.readText("missing.txt"), "");
    EXPECT_TRUE(m_files.readBytes("missing.png").empty());
    // "sub" does resolve, to a folder, so this fails at reading and not at lookup. Its message
    // therefore differs and carries the resolved path.
    EXPECT_EQ(m_files.readText("sub"), "");
    EXPECT_EQ(m_log, (std::vector<std::string>{"FILES: not found (missing.txt)", "FILES: not found (missing.png)",
                                               "FILES: cannot read (" + under("a/sub") + "): not a file"}));
}

TEST_F(FileSystemTest, WriteBytesCreatesFoldersAndReplacesWholeFiles) {
    std::vector<uint8_t> bytes;
    // All 256 byte values are written, so a stop at a zero byte or a newline conversion would show
    // up in the comparison.
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<uint8_t>(i));
    }
    std::string target = under("saves/photos/cover.png");
    ASSERT_TRUE(m_files.writeBytes(target, bytes.data(), bytes.size()));
    EXPECT_EQ(m_files.readBytes(target), bytes);

    // Two bytes replace 256, so leftovers of the longer content would be seen in the next read.
    ASSERT_TRUE(m_files.writeBytes(target, "ab", 2));
    EXPECT_EQ(m_files.readText(target), "ab");
    // A single entry in the folder means that no helper file stays behind next to the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(under("saves/photos")), fs::directory_iterator()), 1);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(FileSystemTest, WriteBytesFailureIsLogged) {
    // only-first.txt is a regular file, so no folder of that name can be made to hold inside.png.
    // The last check confirms that the file in the way keeps its content.
    std::string target = under("a/only-first.txt/inside.png");
    EXPECT_FALSE(m_files.writeBytes(target, "x", 1));
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_EQ(m_log[0].rfind("FILES: cannot write (" + target + "): ", 0), 0u) << m_log[0];
    EXPECT_EQ(m_files.readText("only-first.txt"), "first only");
}

struct DataDirCase {
    const char* name;
    const char* xdgDataHome; // in the temporary root, except "relative" (set as it is); nullptr: unset
    const char* dataDir;     // relative to the temporary root; nullptr: none
    const char* expected;    // relative to the temporary root
};

void PrintTo(const DataDirCase& c, std::ostream* os) {
    *os << c.name;
}

class FileSystemUserDataDir : public FileSystemTest, public testing::WithParamInterface<DataDirCase> {};

TEST_P(FileSystemUserDataDir, FollowsOverrideThenXdgThenHome) {
    const DataDirCase& c = GetParam();
    std::optional<std::string> xdg;
    if (c.xdgDataHome) {
        // The word "relative" goes in unchanged, because under() would turn it into an absolute
        // path and defeat the case.
        xdg = std::string(c.xdgDataHome) == "relative" ? c.xdgDataHome : under(c.xdgDataHome);
    }
    // HOME points into the temporary root in each case, so the fallback creates its folders there
    // and not in the real home folder.
    ScopedEnv home("HOME", under("home").c_str());
    ScopedEnv xdgDataHome("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
    if (c.dataDir) {
        m_files.setUserDataDir(under(c.dataDir));
    }
    EXPECT_EQ(m_files.userDataDir(), under(c.expected));
    // Nothing in the fixture creates this folder, so it must come from the userDataDir() call
    // above.
    EXPECT_TRUE(fs::is_directory(under(c.expected)));
}

// An override is used exactly as given, while the XDG and HOME locations get a "makeover"
// subfolder. In the first case both an override and XDG are set, which shows that the override
// wins.
INSTANTIATE_TEST_SUITE_P(FileSystem, FileSystemUserDataDir,
                         testing::Values(DataDirCase{"Override", "xdg", "mydata", "mydata"},
                                         DataDirCase{"XdgDataHome", "xdg", nullptr, "xdg/makeover"},
                                         DataDirCase{"HomeWithoutXdg", nullptr, nullptr, "home/.local/share/makeover"},
                                         DataDirCase{"RelativeXdgIsIgnored", "relative", nullptr,
                                                     "home/.local/share/makeover"}),
                         [](const testing::TestParamInfo<DataDirCase>& info) { return std::string(info.param.name); });
