#include "App/SceneManager.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/UIManager.h"
#include "MiniGame/MiniGTools.h"
#include "e2e/GamePlay.h"

#include "engine/core/Scheduler.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct TableDamage {
    const char* name;
    const char* table; // the message table's text; nullptr: the built one
    const char* line;  // the log line that reports it, or ""
};

void PrintTo(const TableDamage& damage, std::ostream* os) {
    *os << damage.name;
}

class MessageTable : public testing::TestWithParam<TableDamage> {};

} // namespace

// A mini-game won from the home screen pays 100 gold and tells it in a reward box whose texts come from the message
// table. With the table damaged the box still opens, the gold is still saved, and the damage is in the log.
TEST_P(MessageTable, DamagedTableStillLetsTheRewardBoxOpen) {
    const TableDamage& damage = GetParam();
    const std::string data = e2e::prepareGame(1767000000, 5);
    ASSERT_FALSE(data.empty());
    if (damage.table) {
        // A folder searched before the assets holds the damaged table; the game's own "res" folder is added to
        // the first search path, so the assets' one is named here.
        const std::filesystem::path overlay = std::filesystem::path(data) / "overlay";
        std::filesystem::create_directories(overlay / "res/Config");
        std::ofstream(overlay / "res/Config/messageBox.json") << damage.table;
        const std::string assets = std::getenv("MAKEOVER_ASSETS");
        engine::FileSystem::instance().setSearchPaths({overlay.string(), assets, assets + "/res"});
    }

    // The mini-game world is not part of these runs: an empty scene stands in for it, won as soon as it is in.
    engine::Scheduler& scheduler = engine::Stage::instance().getScheduler();
    const int target = 0;
    ESceneID sceneAtResult = SCENE_NONE;
    int goldBefore = 0;
    bool boxOpen = false;
    int goldAfter = 0;
    scheduler.scheduleOnce([](float) { SceneManager::instance()->gotoMinigame(engine::Scene::create()); }, &target,
                           4.0f, "enter");
    scheduler.scheduleOnce(
        [&](float) {
            sceneAtResult = SceneManager::instance()->getCurrentSceneId();
            goldBefore = EntityMgr::instance()->m_player->m_gold;
            MiniGTools::getInstance()->returnGameMainScene(1);
        },
        &target, 4.3f, "won");
    scheduler.scheduleOnce(
        [&](float) {
            boxOpen = UIManager::instance()->findForm(WND_MESSAGEBOX) != nullptr;
            goldAfter = engine::SettingsStore::instance().getInt("TotalGoldSum");
        },
        &target, 4.9f, "look");

    support::LogCapture log;
    ASSERT_EQ(e2e::playGame(e2e::headlessRun(300)), 0);

    EXPECT_EQ(sceneAtResult, SCENE_HOME);
    EXPECT_TRUE(boxOpen);
    EXPECT_EQ(goldAfter, goldBefore + 100);
    EXPECT_TRUE(log.contains(damage.line)) << damage.name;
    EXPECT_EQ(log.contains("JSON:"), damage.table != nullptr);
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, MessageTable,
    testing::Values(TableDamage{"Intact", nullptr, ""},
                    TableDamage{"CutTable", "[{\"Item9\": \"", "JSON: cannot parse (res/Config/messageBox.json): "},
                    TableDamage{"ObjectForTheList", "{\"Item9\": \"Well done!\"}",
                                "JSON: message table has no element 1 (res/Config/messageBox.json)"},
                    TableDamage{"ListOfOneLanguage", "[{\"Item9\": \"Well done!\"}]",
                                "JSON: message table has no element 1 (res/Config/messageBox.json)"}),
    [](const testing::TestParamInfo<TableDamage>& info) { return std::string(info.param.name); });
