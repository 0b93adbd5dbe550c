/*
 * Exercises the JSON reader's cache of documents with files written into a temporary folder. That
 * folder is the only search path, so open finds just what write puts there. A parsed document
 * stays in the reader under its file name until purge or purgeAll drops it. A broken or missing
 * file gives a null value, logs a line and is not kept.
 */
#include "Entity/JsonReader.h"

#include "TableFixtures.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

class JsonReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileSystem::instance().setSearchPaths({m_folder.path()});
        engine::setLogSink([this](const std::string& line) { m_lines.push_back(line); });
    }
    void TearDown() override { engine::setLogSink({}); }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(m_folder.path() + "/" + name) << text;
    }

    fixtures::TempFolder m_folder;
    JsonReader m_reader;
    std::vector<std::string> m_lines;
};

} // namespace

TEST_F(JsonReaderTest, OpenParsesOnceAndKeepsTheDocument) {
    write("t.json", R"([{"ID": 1}])");
    const rapidjson::Value& first = m_reader.open("t.json");
    ASSERT_TRUE(first.IsArray());
    // With the file gone, the second open can succeed only from the document already held.
    std::filesystem::remove(m_folder.path() + "/t.json");
    const rapidjson::Value& second = m_reader.open("t.json");
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second[0]["ID"].GetInt(), 1);
    EXPECT_TRUE(m_lines.empty());
}

TEST_F(JsonReaderTest, PurgeDropsTheDocumentSoTheFileIsReadAgain) {
    // purge tells whether it dropped something, so a name not opened before gives false.
    EXPECT_FALSE(m_reader.purge("t.json"));
    write("t.json", "[1]");
    ASSERT_EQ(m_reader.open("t.json").Size(), 1u);
    write("t.json", "[1, 2]");
    EXPECT_TRUE(m_reader.purge("t.json"));
    EXPECT_FALSE(m_reader.purge("t.json"));
    EXPECT_EQ(m_reader.open("t.json").Size(), 2u);
    m_reader.purgeAll();
    EXPECT_FALSE(m_reader.purge("t.json"));
}

TEST_F(JsonReaderTest, BrokenOrMissingFileGivesNullAndIsTriedAgain) {
    write("t.json", R"([{"ID": )");
    EXPECT_TRUE(m_reader.open("t.json").IsNull());
    ASSERT_EQ(m_lines.size(), 1u);
    EXPECT_NE(m_lines[0].find("JSON: cannot parse (t.json)"), std::string::npos) << m_lines[0];
    // The same reader must pick up the repaired file without a purge, because the failure was not
    // kept.
    write("t.json", "[]");
    EXPECT_TRUE(m_reader.open("t.json").IsArray());

    EXPECT_TRUE(m_reader.open("absent.json").IsNull());
    ASSERT_EQ(m_lines.size(), 2u);
    EXPECT_NE(m_lines[1].find("JSON: not found (absent.json)"), std::string::npos) << m_lines[1];
    EXPECT_FALSE(m_reader.purge("absent.json"));
}
