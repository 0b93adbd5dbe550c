/*
 * Tests typed saves over a settings store in a temporary folder, addressed either by a SAVE_ID or
 * by a text key. An id is mapped to its key first, so a value saved by id can be read straight
 * from the store under that name. With a number that is no save id, reads give the caller's
 * default, writes are dropped and each call logs a line.
 */
#include "Entity/SaveManage.h"

#include "TableFixtures.h"

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SaveManageTest : public ::testing::Test {
protected:
    // The order of these members matters: the store needs the folder's path, and m_save needs the
    // store.
    fixtures::TempFolder m_folder;
    engine::SettingsStore m_store{m_folder.path()};
    SaveManage m_save{m_store};
};

} // namespace

TEST_F(SaveManageTest, SaveIdsNameTheirKeys) {
    EXPECT_EQ(SaveMapping::getSaveKey(SAVE_ID_IS_MUSIC_ON), "IS_MUSIC_ON");
    EXPECT_EQ(SaveMapping::getSaveKey(SAVE_ID_IS_SOUND_ON), "IS_SOUND_ON");
    m_save.setBoolSave(SAVE_ID_IS_MUSIC_ON, false);
    m_save.setIntSave(SAVE_ID_IS_SOUND_ON, 7);
    EXPECT_FALSE(m_store.getBool("IS_MUSIC_ON", true));
    EXPECT_EQ(m_store.getInt("IS_SOUND_ON"), 7);
    EXPECT_EQ(m_save.getIntSave(SAVE_ID_IS_SOUND_ON, 0), 7);
}

TEST_F(SaveManageTest, TypedValuesByKeyWithDefaults) {
    // Nothing is stored yet, so each read gives back the default passed to it.
    EXPECT_EQ(m_save.getIntSave("n", 5), 5);
    EXPECT_FLOAT_EQ(m_save.getFloatSave("f", 0.5f), 0.5f);
    EXPECT_TRUE(m_save.getBoolSave("b", true));
    m_save.setIntSave("n", -3);
    m_save.setFloatSave("f", 2.25f);
    m_save.setBoolSave("b", false);
    EXPECT_EQ(m_save.getIntSave("n", 5), -3);
    EXPECT_FLOAT_EQ(m_save.getFloatSave("f", 0.5f), 2.25f);
    EXPECT_FALSE(m_save.getBoolSave("b", true));
    m_save.setFloatSave(SAVE_ID_IS_MUSIC_ON, 1.5f);
    EXPECT_FLOAT_EQ(m_save.getFloatSave(SAVE_ID_IS_MUSIC_ON, 0.0f), 1.5f);
}

TEST_F(SaveManageTest, NumbersThatAreNoSaveIdReadDefaultsAndWriteNothing) {
    std::vector<std::string> lines;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    for (int id : {0, 3, -1}) {
        SAVE_ID bad = static_cast<SAVE_ID>(id);
        m_save.setBoolSave(bad, true);
        m_save.setIntSave(bad, 1);
        EXPECT_EQ(m_save.getIntSave(bad, 9), 9);
        EXPECT_FALSE(m_save.getBoolSave(bad, false));
    }
    // The sink refers to the local vector, so it is removed before the test ends.
    engine::setLogSink({});
    EXPECT_FALSE(m_store.hasKey(""));
    // Three numbers times four calls, with one line each.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "SAVE: no key for id 0: ids are 1 and 2");
}
