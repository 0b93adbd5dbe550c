// The results panel at the end of a room, in the spa: the gold the tools earned, its payout coin by coin into
// the room bar, gold won elsewhere paid the same way, the camera button and the reporter.

#include "SpaFixture.h"

#include "GUI/Form/GoldFlight.h"
#include "GUI/Form/MenuControl.h"
#include "GUI/Game/BgForm.h"
#include "support/LogCapture.h"

#include "engine/core/RefCounted.h"
#include "engine/ui/TextAtlas.h"

#include <set>

namespace {

class ResultsTest : public rooms::SpaTest {
protected:
    void SetUp() override {
        SpaTest::SetUp();
        m_player->m_gold = 300;
        m_player->saveTotalGoldSum();
    }
    void TearDown() override {
        m_player->m_requestFulfilled = false;
        SpaTest::TearDown();
    }

    void useTools(std::initializer_list<std::pair<int, EItemUseType>> uses) {
        for (const auto& [type, use] : uses) {
            m_player->setItemUse(type, use);
        }
    }
    // The room's end as the well-done screen's "next" brings it.
    void openResults() {
        engine::NotificationCenter::instance().post("ENotify_Jiesuan_Form");
        support::runFrames(2);
        ASSERT_NE(m_form->getResults(), nullptr);
    }
    [[nodiscard]] engine::Node* results(const std::string& name) const { return findIn(m_form->getResults(), name); }
    [[nodiscard]] engine::ui::TextAtlas* count() const {
        engine::Node* overlay = m_form->getChildByTag(GoldFlight::kCountTag);
        return overlay ? findIn<engine::ui::TextAtlas>(overlay, "AtlasLabel_count") : nullptr;
    }
    [[nodiscard]] int coinsOnScreen() const {
        int coins = 0;
        for (int i = 0; i < GoldFlight::kMostCoins; ++i) {
            coins += m_form->getChildByTag(GameForm::kFirstCoinTag + i) != nullptr;
        }
        return coins;
    }
    static int backKeyAllowed() { return engine::SettingsStore::instance().getInt("Daoju_fan", -1); }
    // Runs frames until the payout's mask has gone, noting each count shown; at most `frames`.
    std::vector<std::string> watchCount(int frames) {
        std::vector<std::string> shown;
        for (int i = 0; i < frames && m_form->getChildByTag(GameForm::kPayoutMaskTag); ++i) {
            support::runFrames(1);
            engine::ui::TextAtlas* label = count();
            if (label && label->getParent()->isVisible() && (shown.empty() || shown.back() != label->getString())) {
                shown.push_back(label->getString());
            }
        }
        return shown;
    }
};

int photos(const support::LogCapture& log) {
    int n = 0;
    for (const std::string& line : log.lines()) {
        n += line == "FORM: opened " + std::to_string(WND_PHOTO);
    }
    return n;
}

std::vector<std::string> countFrom(int first, int last) {
    std::vector<std::string> counts;
    for (int n = first; n <= last; ++n) {
        counts.push_back(std::to_string(n));
    }
    return counts;
}

} // namespace

// Each tool pays its "Coin_C" when done and its "Coin_DNC" when only started (tool 0: 5 and 2, tool 4: 8 and
// 3, tool 20: 10 and 0), whatever room it belongs to; a fulfilled request doubles the sum.
TEST_F(ResultsTest, TheToolsEarnByTheirUseStatesAndAFulfilledRequestDoubles) {
    struct Case {
        std::vector<std::pair<int, EItemUseType>> uses;
        bool request;
        int gold;
    };
    const Case cases[] = {
        {{}, false, 0},
        {{}, true, 0},
        {{{0, ITEM_USE_DONE}}, false, 5},
        {{{0, ITEM_USE_STARTED}}, false, 2},
        {{{0, ITEM_USE_NONE}, {4, ITEM_USE_STARTED}}, false, 3},
        {{{20, ITEM_USE_DONE}, {4, ITEM_USE_STARTED}}, true, 26},
        {{{0, ITEM_USE_DONE}, {4, ITEM_USE_DONE}, {20, ITEM_USE_STARTED}, {47, ITEM_USE_DONE}}, false, 23},
        {{{0, ITEM_USE_DONE}, {4, ITEM_USE_DONE}, {20, ITEM_USE_STARTED}, {47, ITEM_USE_DONE}}, true, 46},
    };
    for (const Case& c : cases) {
        for (const auto& [type, use] : c.uses) {
            m_player->setItemUse(type, use);
        }
        m_player->m_requestFulfilled = c.request;
        EXPECT_EQ(m_form->CountGoldforItemUse(), c.gold) << c.uses.size() << " tools, request " << c.request;
        for (int type = 0; type < Player::kItemUseSlots; ++type) {
            EXPECT_EQ(m_player->getItemUse(type), ITEM_USE_NONE) << type;
        }
        EXPECT_EQ(m_form->CountGoldforItemUse(), 0) << "a second count in the visit earns nothing";
    }
}

TEST_F(ResultsTest, TheResultsShowTheRoomsGoldAndUnlockTheMakeupRoom) {
    useTools({{0, ITEM_USE_DONE}, {4, ITEM_USE_STARTED}});
    openResults();
    EXPECT_EQ(m_form->getResults()->getLocalZOrder(), 9);
    EXPECT_EQ(m_form->getChildByTag(GameForm::kResultsTag), m_form->getResults());
    EXPECT_TRUE(engine::SettingsStore::instance().getBool("MakeupLock", false));
    EXPECT_TRUE(m_player->m_resultsShown);
    EXPECT_EQ(m_player->m_videoPurpose, 6);
    EXPECT_EQ(m_form->getCurrentPage(), SpaForm::kResultsPage);
    EXPECT_EQ(findIn<engine::ui::TextAtlas>(results("Image_reward"), "AtlasLabel_coins")->getString(), "8");
    EXPECT_TRUE(results("Image_reward")->isVisible());
    EXPECT_FALSE(results("Button_camera")->isVisible()) << "the camera comes after the payout";
    EXPECT_FALSE(results("Image_reporter")->isVisible());
    EXPECT_TRUE(findIn(m_form->getMenu(), "Button_tomakeup")->isVisible()) << "on to the make-up room";
    EXPECT_TRUE(findIn(m_game->getBgForm(), "Panel_1")->isVisible()) << "the results background";

    engine::NotificationCenter::instance().post("ENotify_Jiesuan_Form");
    m_form->ShowJiesuanForm();
    int panels = 0;
    for (engine::Node* child : m_form->getChildren()) {
        panels += child->getTag() == GameForm::kResultsTag;
    }
    EXPECT_EQ(panels, 1) << "once per visit";
}

// The collect button pays coin by coin: with less than 20 gold one coin a unit 0.06 apart, with more twenty
// coins 0.15 apart, the first bringing all but 19. Each coin's gold is stored as it lands; touches and the
// back key wait until the last, then the reward picture gives way to the camera button.
TEST_F(ResultsTest, CollectingPaysCoinByCoinIntoTheRoomBar) {
    struct Case {
        std::vector<std::pair<int, EItemUseType>> uses;
        int gold;
        int coins;
        int firstCount;
    };
    // 7 = 5 + 2; 45 = 4 tools done at 10 (20, 21, 35, 36) and one at 5.
    const Case cases[] = {
        {{{0, ITEM_USE_DONE}, {1, ITEM_USE_STARTED}}, 7, 7, 1},
        {{{20, ITEM_USE_DONE}, {21, ITEM_USE_DONE}, {35, ITEM_USE_DONE}, {36, ITEM_USE_DONE}, {0, ITEM_USE_DONE}},
         45,
         20,
         26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        rebuildRoom();
        m_player->m_gold = 300;
        m_player->saveTotalGoldSum();
        for (const auto& [type, use] : c.uses) {
            m_player->setItemUse(type, use);
        }
        openResults();
        tap(results("Button_get")->convertToWorldSpaceAR(engine::Vec2{}));
        EXPECT_NE(m_form->getChildByTag(GameForm::kPayoutMaskTag), nullptr);
        EXPECT_EQ(backKeyAllowed(), 0);
        EXPECT_EQ(coinsOnScreen(), c.coins);
        EXPECT_EQ(m_form->getChildByTag(GameForm::kFirstCoinTag)->getLocalZOrder(), 13);

        pressBack();
        EXPECT_EQ(find(WND_MESSAGEBOX), nullptr) << "no way out mid-flight";
        const std::vector<std::string> shown = watchCount(10 * 60);
        EXPECT_EQ(shown, countFrom(c.firstCount, c.gold));
        EXPECT_EQ(m_form->getChildByTag(GameForm::kPayoutMaskTag), nullptr);
        EXPECT_EQ(backKeyAllowed(), 1);
        EXPECT_EQ(coinsOnScreen(), 0);
        EXPECT_EQ(m_player->m_gold, 300 + c.gold);
        EXPECT_EQ(engine::SettingsStore::instance().getInt("TotalGoldSum", 0), 300 + c.gold);
        support::runFrames(2);
        EXPECT_EQ(results("Image_reward"), nullptr) << "the reward picture has gone";
        EXPECT_EQ(results("Panel_1_0"), nullptr);
        EXPECT_TRUE(results("Button_camera")->isVisible());
        EXPECT_TRUE(findIn(m_form->getMenu(), "Panel_menu")->isVisible());
        EXPECT_FALSE(findIn(m_game->getBgForm(), "Panel_1")->isVisible());
    }
}

TEST_F(ResultsTest, TheGoldStoredSoFarStaysWhenTheRoomGoesMidFlight) {
    useTools({{0, ITEM_USE_DONE}, {1, ITEM_USE_DONE}});
    openResults();
    tap(results("Button_get")->convertToWorldSpaceAR(engine::Vec2{}));
    support::runFrames(60); // the coins hang 0.5; the first lands 0.25 later, then one every 0.06
    const int landed = m_player->m_gold - 300;
    EXPECT_GT(landed, 0);
    EXPECT_LT(landed, 10);
    SceneManager::instance()->onStatusChanged(SCENE_SELECT);
    support::runFrames(120);
    EXPECT_EQ(engine::SettingsStore::instance().getInt("TotalGoldSum", 0), 300 + landed);
}

// Gold won elsewhere while the room is open flies in from the middle of the screen; nothing to pay unblocks
// the back key at once, and a room the player is not in pays nothing.
TEST_F(ResultsTest, GoldWonElsewhereFliesInAndNothingUnblocksAtOnce) {
    struct Case {
        int amount;
        EGameRoom room;
        int paid;
        int backKey;
    };
    const Case cases[] = {{100, ROOM_SPA, 100, 1}, {0, ROOM_SPA, 0, 1}, {-5, ROOM_SPA, 0, 1}, {100, ROOM_MAKEUP, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        m_player->m_gold = 300;
        m_player->saveTotalGoldSum();
        m_player->m_currRoom = c.room;
        engine::SettingsStore::instance().setInt("Daoju_fan", 0); // as the mini-game's settlement leaves it
        engine::NotificationCenter::instance().post("GAME_ZHONG_GLOB", engine::IntegerBox::create(c.amount));
        if (c.paid > 0) {
            support::runFrames(40);
            EXPECT_NE(m_form->getChildByTag(GameForm::kPayoutMaskTag), nullptr);
            EXPECT_EQ(backKeyAllowed(), 0);
        } else {
            EXPECT_EQ(m_form->getChildByTag(GameForm::kPayoutMaskTag), nullptr);
            EXPECT_EQ(backKeyAllowed(), c.backKey) << "at once";
        }
        support::runFrames(6 * 60);
        EXPECT_EQ(m_player->m_gold, 300 + c.paid);
        EXPECT_EQ(m_form->getChildByTag(GameForm::kPayoutMaskTag), nullptr);
        EXPECT_EQ(backKeyAllowed(), c.backKey);
        m_player->m_currRoom = ROOM_SPA;
    }
}

// Nothing earned: no reward picture, the camera at once, and for a fulfilled request the reporter walks in,
// flashes her camera and walks out again.
TEST_F(ResultsTest, NothingEarnedShowsTheCameraAndTheReporterOfAFulfilledRequest) {
    m_player->m_requestFulfilled = true;
    openResults();
    EXPECT_FALSE(results("Image_reward")->isVisible());
    EXPECT_EQ(results("Panel_1_0"), nullptr);
    EXPECT_TRUE(results("Button_camera")->isVisible());
    engine::Node* reporter = results("Image_reporter");
    ASSERT_TRUE(reporter->isVisible());
    const engine::Vec2 rest{150.0f, 250.0f};
    EXPECT_LT(reporter->getPosition().y, 0.0f) << "she starts below the screen";
    support::runFrames(61);
    EXPECT_NEAR(reporter->getPosition().y, rest.y, 1e-2f);
    support::runFrames(6);
    std::set<int> flashing;
    for (int frame = 0; frame < 30; ++frame) {
        for (int i = 0; i < 4; ++i) {
            flashing.insert(reporter->getChildByTag(i)->getScale() > 0.1f ? i : -1);
        }
        support::runFrames(1);
    }
    EXPECT_TRUE(flashing.count(0) && flashing.count(1) && flashing.count(2) && flashing.count(3));
    support::runFrames(2 * 60);
    EXPECT_LT(reporter->getPosition().y, 0.0f) << "and walks out";

    rebuildRoom();
    m_player->m_requestFulfilled = false;
    openResults();
    EXPECT_FALSE(results("Image_reporter")->isVisible()) << "no reporter without the request";
}

TEST_F(ResultsTest, TheCameraButtonFlashesAndOpensThePhoto) {
    openResults();
    engine::Node* camera = results("Button_camera");
    support::LogCapture log;
    tap(camera->convertToWorldSpaceAR(engine::Vec2{}));
    engine::Node* flash = m_form->getChildByTag(GameForm::kFlashTag);
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getLocalZOrder(), 100);
    tap(camera->convertToWorldSpaceAR(engine::Vec2{}));
    support::runFrames(25);
    EXPECT_EQ(m_form->getChildByTag(GameForm::kFlashTag), nullptr);
    EXPECT_EQ(photos(log), 1) << "one photo per flash";
    Form* photo = find(WND_PHOTO);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->getLocalZOrder(), 5);
    photo->removeFromParent(); // looked at and closed
    tap(camera->convertToWorldSpaceAR(engine::Vec2{}));
    support::runFrames(25);
    EXPECT_EQ(photos(log), 2) << "and the camera is ready again";
}

TEST_F(ResultsTest, APayoutOfNothingEndsAtOnceAndBlocksNothing) {
    openResults();
    ASSERT_EQ(m_form->getEarnedGold(), 0);
    m_form->showGoldCreateAction(true);
    EXPECT_EQ(m_form->getChildByTag(GameForm::kPayoutMaskTag), nullptr);
    EXPECT_EQ(backKeyAllowed(), 1);
    EXPECT_EQ(coinsOnScreen(), 0);
    EXPECT_EQ(m_player->m_gold, 300);
}
