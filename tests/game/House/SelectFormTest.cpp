/*
 * Drives the hub, where the rooms, the customer's request, the rewards and the menus meet. The
 * arrive helper saves a progress, replaces the running scene and shows the hub anew, because
 * curtains, requests and the house reward are decided on arrival. Tests then tap nodes, post
 * notifications and run frames at 60 a second, and compare the scene tree with the player and the
 * settings store. The gift tests add a recording host that answers whether a video is ready and
 * keeps the calls made to it.
 */
#include "GUI/House/SelectForm.h"

#include "GUI/House/UIChooseColor.h"
#include "GUI/House/UnlockTipForm.h"
#include "GUI/Reward/UILuckyForm.h"
#include "GUI/Reward/VideoForm.h"

#include "GUI/Form/UIFactory.h"

#include "support/GameTest.h"
#include "support/LogCapture.h"
#include "support/RecordingHost.h"

#include "App/SelectScene.h"
#include "Entity/RandomData.h"

#include "engine/anim/SkeletonNode.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/RefCounted.h"
#include "engine/core/SettingsStore.h"
#include "engine/scene/RenderTexture.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "host/HostBridge.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Both tags are looked up on a room's image, not on the form.
constexpr int kCurtainTag = 10;
constexpr int kCustomerTag = 77777;

// The test tables fill this by position, so the order of the fields matters. The first three say
// that a room is open, the last three that its opening has already been shown. {true, false,
// false, true} is an open make-up room whose curtain has already risen.
struct Arrival {
    bool makeup = false;
    bool dress = false;
    bool camera = false;
    bool makeupAction = false;
    bool dressAction = false;
    bool cameraAction = false;
};

class SelectFormTest : public support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        clearKeys({"MakeupLock", "DressLock", "CameraLock", "MakeupAction", "DressAction", "CameraAction",
                   "IsShowBAOXIANG", "XIANSHIlucky", "NEWHOUSE_DONG", "LIANGXU_DIAN", "CurrHouseID", "role_id"});
        // The request is drawn with drand48's generator family, so a fixed seed makes each run
        // repeat.
        srand48(3);
    }

    // The hub as it is reached from a room with the given progress, 0.5 s and a little later.
    SelectForm* arrive(const Arrival& a, bool fromHome = false) {
        engine::SettingsStore& store = engine::SettingsStore::instance();
        store.setBool("MakeupLock", a.makeup);
        store.setBool("DressLock", a.dress);
        store.setBool("CameraLock", a.camera);
        store.setBool("MakeupAction", a.makeupAction);
        store.setBool("DressAction", a.dressAction);
        store.setBool("CameraAction", a.cameraAction);
        // Has to come after the writes above, so that the player's lock status matches the store.
        m_player->readRoomLockStatus();
        // Set before the hub is shown, because the arrival decides from it whether the role choice
        // opens.
        m_player->m_fromHome = fromHome;
        // A new arrival, after the hub of an earlier row has gone.
        showScene(SCENE_NONE);
        engine::Stage::instance().replace(engine::Scene::create());
        support::runFrames(2);
        showScene(SCENE_SELECT);
        auto* form = dynamic_cast<SelectForm*>(find(WND_SELECT));
        // 40 frames are about 0.67 s, enough to pass the half second after which the request is
        // made.
        support::runFrames(40);
        return form;
    }

    // The curtain's animation on a room, or "" when the room has none.
    static std::string curtain(SelectForm* form, int room) {
        // The cast of a null child gives null, so a room without a curtain ends up as the empty
        // string below.
        auto* skeleton = dynamic_cast<engine::SkeletonNode*>(form->getRoomImage(room)->getChildByTag(kCurtainTag));
        return skeleton != nullptr ? skeleton->getCurrentAnimationName(0) : "";
    }

    RandomData& role0() { return *m_player->m_randomDataList.getRandomDataByID(0); }
    // The same items go into all three pools of role 0, so the room that is drawn has no influence
    // on which items can come. Only that role is changed; SetUp clears role_id, and the draws that
    // follow rely on role 0 being the current one.
    void setPools(const std::vector<int>& pool) {
        role0().m_spaPool = pool;
        role0().m_makeupPool = pool;
        role0().m_dressPool = pool;
    }
};

} // namespace

TEST_F(SelectFormTest, AFreshHouseIsLevelOneAndSavesTheFirstHouse) {
    SelectForm* form = arrive({});
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(findIn<engine::ui::Text>(form, "Text_level")->getString(), "1");
    // SetUp removed this key, so the value can only come from the arrival itself.
    EXPECT_EQ(engine::SettingsStore::instance().getInt("CurrHouseID", -1), 208);
}

// The hub's picture: the window's size, the house drawn, and the buttons it leaves out shown again after.
TEST_F(SelectFormTest, ThePictureOfTheHubLeavesOutItsButtonsOnlyWhileItIsTaken) {
    SelectForm* form = arrive({});
    ASSERT_NE(form, nullptr);
    // Holds the picture for as long as its size and pixels are read.
    engine::RefPtr<engine::RenderTexture> picture(form->getPictureRender());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getWidth(), 640);
    EXPECT_EQ(picture->getHeight(), 960);
    // The centre of a 640 x 960 picture; full alpha means that something opaque was drawn there.
    EXPECT_EQ(picture->newImage().getPixel(320, 480).a, 255) << "the house";
    for (const char* name : {"Button_houselevel", "Button_cheng", "Image_1"}) {
        EXPECT_TRUE(findIn(form, name)->isVisible()) << name;
    }
}

TEST_F(SelectFormTest, TheAchievementsButtonOpensTheAchievements) {
    SelectForm* form = arrive({});
    ASSERT_NE(form, nullptr);
    tap(findIn(form, "Button_cheng")->convertToWorldSpaceAR(engine::Vec2{}));
    support::runFrames(2);
    EXPECT_NE(find(WND_ACHIEVEMENT), nullptr);
}

// Each row is an arrival from a room: which curtains hang (and what they play), which Action keys are then set
// and where the customer waits with which item (-1: any item of the room's pool, drawn).
TEST_F(SelectFormTest, UnlockOrder) {
    struct Row {
        const char* name;
        Arrival arrival;
        // Indexed by room: spa, make-up, dress-up, camera. A locked room plays "animation2", a
        // room opened since the last visit plays "animation" once, and a room already shown has no
        // curtain.
        const char* curtains[4];
        bool actions[3];
        // -1 in the two camera rows means that the room is left to the draw, so only its range is
        // checked.
        int room;
        int item;
    };
    const Row rows[] = {
        {"only the spa", {}, {"", "animation2", "animation2", "animation2"}, {false, false, false}, 0, 202},
        {"make-up just opened", {true}, {"", "animation", "animation2", "animation2"}, {true, false, false}, 1, 100},
        {"make-up, second return",
         {true, false, false, true},
         {"", "", "animation2", "animation2"},
         {true, false, false},
         1,
         100},
        {"dress-up just opened",
         {true, true, false, true},
         {"", "", "animation", "animation2"},
         {true, true, false},
         2,
         182},
        {"dress-up, second return",
         {true, true, false, true, true},
         {"", "", "", "animation2"},
         {true, true, false},
         2,
         182},
        {"camera just opened", {true, true, true, true, true}, {"", "", "", "animation"}, {true, true, true}, -1, -1},
        {"all open and shown", {true, true, true, true, true, true}, {"", "", "", ""}, {true, true, true}, -1, -1},
    };
    // Take "dress-up just opened": make-up is open and shown, so its curtain is gone; dress-up is
    // open but not yet shown, so it plays "animation"; the camera is still locked. The arrival
    // then sets DressAction, which is why the next row passes it as true.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The previous row's request would otherwise be barred from coming again; -1 matches no
        // room and no item.
        m_player->m_lastRequestRoom = -1;
        m_player->m_lastRequestItem = -1;
        SelectForm* form = arrive(row.arrival);
        ASSERT_NE(form, nullptr);
        for (int room = 0; room < 4; ++room) {
            EXPECT_EQ(curtain(form, room), row.curtains[room]) << "room " << room;
        }
        engine::SettingsStore& store = engine::SettingsStore::instance();
        EXPECT_EQ(store.getBool("MakeupAction", false), row.actions[0]);
        EXPECT_EQ(store.getBool("DressAction", false), row.actions[1]);
        EXPECT_EQ(store.getBool("CameraAction", false), row.actions[2]);
        // Requests exist for rooms 0 to 2 only. The camera room gets no customer, even when it is
        // open.
        ASSERT_GE(m_player->m_lastRequestRoom, 0);
        ASSERT_LE(m_player->m_lastRequestRoom, 2);
        if (row.room >= 0) {
            EXPECT_EQ(m_player->m_lastRequestRoom, row.room);
            EXPECT_EQ(m_player->m_lastRequestItem, row.item);
        }
        EXPECT_NE(form->getRoomImage(m_player->m_lastRequestRoom)->getChildByTag(kCustomerTag), nullptr);
        EXPECT_EQ(form->getRoomImage(3)->getChildByTag(kCustomerTag), nullptr);
    }
}

TEST_F(SelectFormTest, FromHomeTheRoleChoiceOpensAndPickingTheThirdGuestBringsHerRequest) {
    engine::SettingsStore::instance().setInt("SigninDays", 7); // no sign-in day is due
    SelectForm* form = arrive({}, true);
    ASSERT_NE(form, nullptr);
    Form* choice = find(WND_CHOOSECOLOR);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(m_player->m_lastRequestRoom, -1); // the request waits for the choice
    // Tapping earlier would miss, since the card is still moving.
    support::runFrames(60);                     // the cards have flown to their places
    tap(findIn(choice, "Image_house3")->convertToWorldSpaceAR(engine::Vec2{}));
    support::runFrames(4 * 60 + 40); // the spin, the stamp and the request's half second
    EXPECT_EQ(find(WND_CHOOSECOLOR), nullptr);
    // Role ids count from 0, so the third card saves 2, while its picture file counts from 1.
    EXPECT_EQ(engine::SettingsStore::instance().getInt("role_id", -1), 2);
    // The choice uses up the flag that opened it.
    EXPECT_FALSE(m_player->m_fromHome);
    EXPECT_EQ(m_player->m_lastRequestRoom, 0);
    EXPECT_EQ(m_player->m_lastRequestItem, 202);
    auto* customer = dynamic_cast<engine::ui::ImageView*>(form->getRoomImage(0)->getChildByTag(kCustomerTag));
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(customer->getTextureName(), "res/house/house_girl_3.png");
}

TEST_F(SelectFormTest, ClosingTheRoleChoiceKeepsTheRoleAndStillBringsTheRequest) {
    // A role other than the first, so that a reset to 0 would be noticed.
    engine::SettingsStore::instance().setInt("role_id", 1);
    engine::SettingsStore::instance().setInt("SigninDays", 7);
    SelectForm* form = arrive({}, true);
    ASSERT_NE(form, nullptr);
    Form* choice = find(WND_CHOOSECOLOR);
    ASSERT_NE(choice, nullptr);
    tap(findIn(choice, "Image_close")->convertToWorldSpaceAR(engine::Vec2{}));
    // One second for closing, then the same 40 frames that the request needs after an arrival.
    support::runFrames(60 + 40);
    EXPECT_EQ(find(WND_CHOOSECOLOR), nullptr);
    EXPECT_EQ(engine::SettingsStore::instance().getInt("role_id", -1), 1);
    EXPECT_FALSE(m_player->m_fromHome);
    EXPECT_EQ(m_player->m_lastRequestRoom, 0);
}

// The sign-in's "SHOW_CHOOSE" and the role button may both ask for the role choice: one opens, one request follows.
TEST_F(SelectFormTest, ARoleChoiceIsNeverOpenedTwice) {
    SelectForm* form = arrive({});
    ASSERT_NE(form, nullptr);
    engine::NotificationCenter::instance().post("SHOW_CHOOSE");
    Form* choice = find(WND_CHOOSECOLOR);
    ASSERT_NE(choice, nullptr);
    // The button that opens the choice is tapped while one is already open; the same form has to
    // stay.
    tap(findIn(form, "Image_1")->convertToWorldSpaceAR(engine::Vec2{}));
    EXPECT_EQ(find(WND_CHOOSECOLOR), choice);
    // The creator itself refuses a second instance, whoever asks for it.
    EXPECT_EQ(UIChooseColor::createInst(), nullptr);
    // A lookup by window id returns one form and would hide a double. The choice may hang on the
    // hub or on the scene, so the direct children of both are counted.
    int choices = 0;
    for (engine::Node* node :
         {static_cast<engine::Node*>(form), static_cast<engine::Node*>(engine::Stage::instance().getRunningScene())}) {
        for (engine::Node* child : node->getChildren()) {
            choices += dynamic_cast<UIChooseColor*>(child) != nullptr ? 1 : 0;
        }
    }
    EXPECT_EQ(choices, 1);
}

TEST_F(SelectFormTest, TheRoleChoiceTitleIsLetteredInTheSessionsLanguage) {
    struct Case {
        int languageFlag;
        const char* title;
    };
    const Case cases[] = {{1, "res/common/fuse_xuanze_title_cn.png"}, {0, "res/common/fuse_xuanze_title.png"}};
    const int kept = m_player->m_languageFlag;
    for (const Case& c : cases) {
        m_player->m_languageFlag = c.languageFlag;
        UIChooseColor* choice = UIChooseColor::createInst();
        ASSERT_NE(choice, nullptr);
        // createInst gives a form without a parent; adding it to the scene also lets it be removed
        // below.
        m_scene->addChild(choice, 20);
        auto* title = dynamic_cast<engine::ui::ImageView*>(findIn(choice, "Image_title"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getTextureName(), c.title) << c.languageFlag;
        EXPECT_GT(title->getContentSize().width, 100.0f) << "the picture is there";
        choice->removeFromParent();
        // The frame lets the last reference go; while the old choice lives, the next createInst
        // would give null.
        support::runFrames(1);
    }
    m_player->m_languageFlag = kept;
}

TEST_F(SelectFormTest, TheDrawIsSeededAndNeverRepeatsTheRoomOrTheItem) {
    SelectForm* form = arrive({true, true, true, true, true, true});
    ASSERT_NE(form, nullptr);
    // Restarts the generator and forgets the last request, so that two runs with one seed begin
    // from the same state. Each draw is packed into one number for comparing: room 2 with item 182
    // becomes 2182.
    const auto draws = [&](long seed) {
        srand48(seed);
        m_player->m_lastRequestRoom = -1;
        m_player->m_lastRequestItem = -1;
        std::vector<int> out;
        for (int i = 0; i < 200; ++i) {
            int room = -1;
            int role = -1;
            int item = -1;
            EXPECT_TRUE(form->randomAllData(room, role, item));
            EXPECT_GE(room, 0);
            EXPECT_LE(room, 2);
            // Compared before the new values are stored, so this checks against the previous draw.
            // The draw itself does not record its result; the two assignments below do, and
            // without them the rule against repeats would have nothing to work on.
            EXPECT_NE(room, m_player->m_lastRequestRoom);
            EXPECT_NE(item, m_player->m_lastRequestItem);
            m_player->m_lastRequestRoom = room;
            m_player->m_lastRequestItem = item;
            out.push_back(room * 1000 + item);
        }
        return out;
    };
    EXPECT_EQ(draws(7), draws(7));
    // Guards against a draw that ignores the seed and would pass the line above with a constant
    // sequence.
    EXPECT_NE(draws(7), draws(8));
}

TEST_F(SelectFormTest, TheDrawFollowsTheWeights) {
    SelectForm* form = arrive({true, true, true, true, true, true});
    ASSERT_NE(form, nullptr);
    setPools({200, 201});
    // Weights 3 and 1 give item 200 three draws out of four: 4000 * 3 / 4 = 3000. The standard
    // deviation is about 27, so the margin of 150 leaves ample room for chance.
    m_player->m_itemSubMenuList.getItemSubMenuByID(200)->m_weight = 3;
    m_player->m_itemSubMenuList.getItemSubMenuByID(201)->m_weight = 1;
    int first = 0;
    for (int i = 0; i < 4000; ++i) {
        int room = 0;
        int role = 0;
        int item = 0;
        // Reset on each pass: with only two items the rule against repeats would make them
        // alternate, and the weights would not show.
        m_player->m_lastRequestRoom = -1;
        m_player->m_lastRequestItem = -1;
        ASSERT_TRUE(form->randomAllData(room, role, item));
        first += item == 200 ? 1 : 0;
    }
    EXPECT_NEAR(first, 3000, 150);
}

TEST_F(SelectFormTest, AOneItemPoolRepeatsItsItemAndAnEmptyPoolMakesNoRequest) {
    SelectForm* form = arrive({true, true, true, true, true, true});
    ASSERT_NE(form, nullptr);
    setPools({200});
    // The only item in the pool was also the last one asked for, so here the rule against repeats
    // has to give way.
    m_player->m_lastRequestItem = 200;
    int room = 0;
    int role = 0;
    int item = 0;
    EXPECT_TRUE(form->randomAllData(room, role, item));
    EXPECT_EQ(item, 200);

    setPools({});
    support::LogCapture log;
    // Known values that a failed request must leave as they are, checked after the call.
    m_player->m_lastRequestRoom = 1;
    m_player->m_lastRequestItem = 200;
    EXPECT_FALSE(form->randomAllData(room, role, item));
    // The step that turns a draw into a request. With empty pools it logs and returns before it
    // touches the last request.
    form->AssignmentSystem();
    EXPECT_TRUE(log.contains("has no tickets; no request"));
    EXPECT_EQ(m_player->m_lastRequestRoom, 1);
    EXPECT_EQ(m_player->m_lastRequestItem, 200);
}

TEST_F(SelectFormTest, ALockedRoomOpensOneTipAndTheSpaEntersThroughTheLoadingScreen) {
    SelectForm* form = arrive({});
    ASSERT_NE(form, nullptr);
    // Nothing is unlocked in this arrival, so room 1, make-up, is still closed.
    tap(form->getRoomImage(1)->convertToWorldSpaceAR(engine::Vec2{}));
    support::runFrames(40);
    EXPECT_EQ(find(WND_LOADING), nullptr);
    Form* tip = find(WND_UNLOCKTIP);
    ASSERT_NE(tip, nullptr);
    // Counts the tips directly, since the lookup by id would not reveal a second one.
    int tips = 0;
    for (engine::Node* child : form->getChildren()) {
        tips += dynamic_cast<UnlockTipForm*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(tips, 1);
    EXPECT_TRUE(findIn(tip, "Panel_makeup")->isVisible());
    EXPECT_FALSE(findIn(tip, "Panel_dress")->isVisible());
    // The tip has to be gone before the spa is tapped, or it would still lie over the rooms.
    tap(findIn(tip, "Button_ok")->convertToWorldSpaceAR(engine::Vec2{}));
    support::runFrames(40);
    EXPECT_EQ(find(WND_UNLOCKTIP), nullptr);

    tap(form->getRoomImage(0)->convertToWorldSpaceAR(engine::Vec2{}));
    // Entering is delayed: after 20 frames, a third of a second, there is no loading screen yet,
    // and after 40 there is.
    support::runFrames(20);
    EXPECT_EQ(find(WND_LOADING), nullptr);
    support::runFrames(20);
    EXPECT_NE(find(WND_LOADING), nullptr);
    EXPECT_EQ(m_player->m_currRoom, ROOM_SPA);
}

// The tip's kind picks its explanation: 0 make-up, 1 dress-up, 2 camera, anything else the free house.
TEST_F(SelectFormTest, TheUnlockTipExplainsItsKind) {
    const char* const panels[4] = {"Panel_makeup", "Panel_dress", "Panel_camera", "Panel_freehouse"};
    for (int kind : {0, 1, 2, 3, 7}) {
        SCOPED_TRACE(kind);
        Form* tip = UIFactory::instance()->showUnlockTipForm(kind);
        ASSERT_NE(tip, nullptr);
        // While one tip is alive the factory gives null for the next.
        EXPECT_EQ(UIFactory::instance()->showUnlockTipForm(kind), nullptr);
        m_scene->addChild(tip);
        for (int panel = 0; panel < 4; ++panel) {
            // The expected panel is the kind itself below 3 and the last panel otherwise: kind 1
            // shows Panel_dress, kind 7 shows Panel_freehouse.
            EXPECT_EQ(findIn(tip, panels[panel])->isVisible(), panel == (kind < 3 ? kind : 3)) << panels[panel];
        }
        tip->removeFromParent();
        support::runFrames(1); // the factory's reference goes at the end of the frame
    }
}

TEST_F(SelectFormTest, TwoQuickTapsOnTheMenuOpenItOnce) {
    SelectForm* form = arrive({});
    ASSERT_NE(form, nullptr);
    engine::Node* open = findIn(form, "Btn_Open");
    engine::Node* close = findIn(form, "Btn_Close");
    engine::Node* home = findIn(form, "Btn_Home");
    // Taken once, because both taps have to hit the same spot even after the buttons have changed
    // places.
    const engine::Vec2 where = open->convertToWorldSpaceAR(engine::Vec2{});
    tap(where);
    EXPECT_TRUE(close->isVisible());
    tap(where); // the close button now sits there, but the menu is busy
    support::runFrames(70);
    EXPECT_TRUE(close->isVisible());
    EXPECT_TRUE(home->isVisible());
    // Once unfolded, the home button rests 110 below the open button.
    EXPECT_NEAR(home->getPosition().y, open->getPosition().y - 110, 1.0f);
}

// A won mini-game over the hub: the coins fly into the counter, the gold is paid once at the last coin, and
// touches and the back key wait for the flight. An amount of nothing pays nothing and blocks nothing.
TEST_F(SelectFormTest, TheGoldFlightPaysOnceAtItsLastCoin) {
    struct Case {
        int amount;
        int paid;
    };
    // One winning amount and two that must pay nothing. Each row arrives anew and starts from 300
    // gold, so the rows do not add up.
    for (const Case& c : {Case{100, 100}, Case{0, 0}, Case{-5, 0}}) {
        SelectForm* form = arrive({});
        ASSERT_NE(form, nullptr);
        m_player->m_gold = 300;
        m_player->saveTotalGoldSum();
        engine::SettingsStore& store = engine::SettingsStore::instance();
        store.setInt("Daoju_fan", 0); // as the mini-game's settlement leaves it
        // The amount travels with the notification as a boxed integer.
        engine::NotificationCenter::instance().post("Glob_lucky", engine::IntegerBox::create(c.amount));
        if (c.amount > 0) {
            // One second in, the coins are still on their way, so neither the gold nor the flag
            // may have changed.
            support::runFrames(60);
            EXPECT_NE(form->getChildByTag(333), nullptr) << "the mask holds during the flight";
            EXPECT_EQ(m_player->m_gold, 300) << "nothing is paid before the last coin";
            EXPECT_EQ(store.getInt("Daoju_fan", -1), 0);
        }
        support::runFrames(300);
        EXPECT_EQ(m_player->m_gold, 300 + c.paid) << c.amount;
        EXPECT_EQ(store.getInt("TotalGoldSum", 0), 300 + c.paid) << c.amount;
        EXPECT_EQ(form->getChildByTag(333), nullptr) << c.amount;
        // The flag returns to 1 in the rows without a payment too, so that the hub is not left
        // waiting.
        EXPECT_EQ(store.getInt("Daoju_fan", -1), 1) << c.amount;
    }
}

TEST_F(SelectFormTest, GoldWonDuringAFlightFliesAfterIt) {
    SelectForm* form = arrive({});
    ASSERT_NE(form, nullptr);
    m_player->m_gold = 300;
    m_player->saveTotalGoldSum();
    engine::NotificationCenter::instance().post("Glob_lucky", engine::IntegerBox::create(100));
    support::runFrames(60);
    // Arrives one second into the first flight. It is neither merged into that payment nor lost,
    // but waits for its turn.
    engine::NotificationCenter::instance().post("Glob_lucky", engine::IntegerBox::create(7));
    // 60 + 240 = 300 frames are enough for the first flight and too few for the second: 300 + 100
    // = 400 now, and 407 after the next one.
    support::runFrames(240);
    EXPECT_EQ(m_player->m_gold, 400) << "the first flight ends on its own";
    EXPECT_NE(form->getChildByTag(333), nullptr) << "the second one is on its way";
    support::runFrames(300);
    EXPECT_EQ(m_player->m_gold, 407);
    EXPECT_EQ(engine::SettingsStore::instance().getInt("TotalGoldSum", 0), 407);
    EXPECT_EQ(form->getChildByTag(333), nullptr);
}

namespace {

// The hub with a host that has its gift video ready (or not).
class SelectFormGiftTest : public SelectFormTest {
protected:
    void SetUp() override {
        SelectFormTest::SetUp();
        clearKeys({"ifrate", "rateclose"});
        // The answers are in place before the host is attached, so the hub gets them from its
        // first question.
        giftVideoReady(true);
        host::HostBridge::instance().setHost(&m_host);
    }
    void TearDown() override {
        // The bridge holds a plain pointer to a member of this fixture, so it is detached before
        // the fixture goes.
        host::HostBridge::instance().setHost(nullptr);
        SelectFormTest::TearDown();
    }
    void giftVideoReady(bool ready) {
        // The queries are switched together, so one call moves the host between ready and not
        // ready.
        for (const char* query : {"isIncludeAd", "isShowJiLi", "hasAwardVideoGiftAd", "isShowRate"}) {
            m_host.answers[query] = ready;
        }
    }
    // "BAOXIANG", the timer's 5 s and the drop until the box has landed.
    static void dropBox() {
        engine::NotificationCenter::instance().post("BAOXIANG", engine::IntegerBox::create(10));
        support::runFrames(5 * 60 + 60);
    }
    // A point of the box given in its own space, in the world.
    static engine::Vec2 onBox(SelectForm* form, engine::Vec2 local) {
        return form->getGiftBox()->convertToWorldSpace(local);
    }

    RecordingHost m_host;
};

} // namespace

TEST_F(SelectFormGiftTest, ABoxDropsOnlyWhileAGiftVideoIsReadyAndNoneIsOnScreen) {
    SelectForm* form = arrive({});
    ASSERT_NE(form, nullptr);
    giftVideoReady(false);
    dropBox();
    EXPECT_EQ(form->getGiftBox(), nullptr) << "no video, no box; the timer keeps asking";
    giftVideoReady(true);
    // No new notification is posted: only the host's answer changes, and the running timer has to
    // notice it within its 5 s.
    support::runFrames(5 * 60);
    ASSERT_NE(form->getGiftBox(), nullptr);

    // Takes the box away at once, without a frame in between.
    engine::NotificationCenter::instance().post("SELECTBAO");
    EXPECT_EQ(form->getGiftBox(), nullptr);
    // A plain test form under the video's window id is enough to hold the box back.
    support::TestForm* video = open(WND_VIDEO);
    dropBox();
    EXPECT_EQ(form->getGiftBox(), nullptr) << "not while the video form is open";
    video->removeFromParent();
}

TEST_F(SelectFormGiftTest, OnlyATapInsideTheBoxOpensTheGiftVideoAndEveryBoxSharesOneListener) {
    SelectForm* form = arrive({});
    ASSERT_NE(form, nullptr);
    dropBox();
    ASSERT_NE(form->getGiftBox(), nullptr);
    // Counted while the first box is on screen and compared when the second one is, so a listener
    // added for each box would show as a higher number.
    const std::size_t listeners = engine::Stage::instance().getEventDispatcher().getListenerCount();

    tap(onBox(form, {150.0f, 60.0f}));
    support::runFrames(2);
    EXPECT_EQ(find(WND_VIDEO), nullptr) << "beside the box";
    // Same box, different point: x 150 missed it, x 0 at a height of 90 lies inside.
    tap(onBox(form, {0.0f, 90.0f}));
    support::runFrames(2);
    auto* video = dynamic_cast<VideoForm*>(find(WND_VIDEO));
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->getMode(), 1);
    EXPECT_EQ(m_player->m_videoPurpose, 2);

    // Looked up through its panel, so that the button of the box's own panel is the one tapped.
    tap(findIn<engine::ui::Widget>(findIn(video, "Panel_video_bao"), "Button_video")->getWorldPosition());
    support::runFrames(40);
    EXPECT_EQ(form->getGiftBox(), nullptr) << "the video's request takes the box away";
    EXPECT_EQ(find(WND_VIDEO), nullptr);
    // Exactly one request reaches the host for one tap.
    EXPECT_EQ(std::count(m_host.calls.begin(), m_host.calls.end(), "playVideoGiftAD()"), 1);

    dropBox();
    ASSERT_NE(form->getGiftBox(), nullptr);
    EXPECT_EQ(engine::Stage::instance().getEventDispatcher().getListenerCount(), listeners);
}

TEST_F(SelectFormGiftTest, TheHostsRewardsPayTheirGoldThroughTheRoomBar) {
    SelectForm* form = arrive({});
    ASSERT_NE(form, nullptr);
    m_player->m_gold = 300;
    engine::NotificationCenter::instance().post("rewardgift");
    support::runFrames(10);
    // 300 + 20 for the gift; the rating below adds 200 more, which makes 520.
    EXPECT_EQ(m_player->m_gold, 320);
    EXPECT_EQ(engine::SettingsStore::instance().getInt("TotalGoldSum", 0), 320);
    engine::NotificationCenter::instance().post("rate");
    support::runFrames(10);
    EXPECT_EQ(m_player->m_gold, 520);
    // Once the rating has been rewarded, its button is taken off the hub.
    EXPECT_FALSE(findIn(form, "Img_Rate")->isVisible());
}

TEST_F(SelectFormGiftTest, FinishedVideosOpenOneLuckyDrawAtATime) {
    SelectForm* form = arrive({});
    ASSERT_NE(form, nullptr);
    // Two at once and a third after the draw has opened, to cover both a request still pending and
    // one already answered.
    engine::NotificationCenter::instance().post("ENotify_Finish_WatchVideo");
    engine::NotificationCenter::instance().post("ENotify_Finish_WatchVideo");
    support::runFrames(10);
    ASSERT_NE(find(WND_LUCKY), nullptr);
    engine::NotificationCenter::instance().post("ENotify_Finish_WatchVideo");
    support::runFrames(10);
    // The draws are counted among the scene's direct children, because finding one by id does not
    // rule out a second.
    int draws = 0;
    for (engine::Node* child : engine::Stage::instance().getRunningScene()->getChildren()) {
        draws += dynamic_cast<UILuckyForm*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(draws, 1);
}

TEST_F(SelectFormGiftTest, APrizeIsShownThenFliesToTheDoorOfItsRoom) {
    SelectForm* form = arrive({});
    ASSERT_NE(form, nullptr);
    const ItemSubMenu* item = m_player->m_itemSubMenuList.getItemSubMenuByID(12);
    ASSERT_NE(item, nullptr);
    // Set to 0 as at a mini-game's end, so that the 1 at the end of this test must come from the
    // prize's arrival.
    engine::SettingsStore::instance().setInt("Daoju_fan", 0);
    engine::NotificationCenter::instance().post("Daoju_lucky", engine::IntegerBox::create(12));
    support::runFrames(2);
    engine::Node* prize = form->getChildByTag(5000);
    ASSERT_NE(prize, nullptr);
    EXPECT_NE(prize->getChildByTag(6000), nullptr) << "its light";
    EXPECT_NE(form->getChildByTag(333), nullptr);
    // With the 2 frames above this is 184 frames, about 3 s: the prize has been shown and has
    // reached the door, but is not yet removed.
    support::runFrames(120 + 62);
    // The door's name is built from the item's room number, so the target follows the item table.
    engine::Node* door = findIn(form, "im_" + std::to_string(item->m_room));
    // Both points are anchors brought into world space. The prize and the door have different
    // parents, so their own positions could not be compared.
    const engine::Vec2 at = prize->convertToWorldSpace(prize->getAnchorPointInPoints());
    const engine::Vec2 doorAt = door->getParent()->convertToWorldSpace(door->getPosition());
    EXPECT_NEAR(at.x, doorAt.x, 1.0f);
    EXPECT_NEAR(at.y, doorAt.y, 1.0f);
    support::runFrames(70);
    EXPECT_EQ(form->getChildByTag(5000), nullptr);
    EXPECT_EQ(form->getChildByTag(333), nullptr);
    // The prize, its mask and the waiting flag end together; a mask left behind would go on
    // blocking touches.
    EXPECT_EQ(engine::SettingsStore::instance().getInt("Daoju_fan", -1), 1);
}

TEST_F(SelectFormTest, TheHouseRewardHoldsTheBackKeyUntilItsCongratulationHasClosed) {
    engine::SettingsStore& store = engine::SettingsStore::instance();
    // This key is not in the fixture's list; a house already owned would leave nothing to reward.
    clearKeys({"SubmenuItem209"});
    // These two flags are written after SetUp cleared them and before the arrival, which reads
    // them. With all rooms open they make the hub give house 209.
    store.setBool("IsShowBAOXIANG", true);
    store.setBool("LIANGXU_DIAN", true);
    SelectForm* form = arrive({true, true, true, true, true, true});
    ASSERT_NE(form, nullptr);
    Form* congratulation = find(WND_CONGRATULATION);
    ASSERT_NE(congratulation, nullptr);
    // The popup hangs on the hub itself, not on the scene.
    EXPECT_EQ(congratulation->getParent(), form);
    EXPECT_TRUE(store.getBool("SubmenuItem209", false));
    // True while the reward holds the back key, and false again once the popup has closed.
    EXPECT_TRUE(store.getBool("IsFANHUI", false));
    pressBack();
    support::runFrames(2);
    EXPECT_EQ(find(WND_MESSAGEBOX), nullptr); // the back key waits for the reward
    support::runFrames(150);                  // its 2 s and the shrink
    EXPECT_EQ(find(WND_CONGRATULATION), nullptr);
    EXPECT_FALSE(store.getBool("IsFANHUI", true));
    // The child with this tag must not outlive the reward.
    EXPECT_EQ(form->getChildByTag(999), nullptr);
    // Removes the house that was just won, so that later tests do not start with it.
    clearKeys({"SubmenuItem209"});
}
