/*
 * Plays the spa room through queued touches and direct calls to its form, and checks what the
 * player meets there: pages, tools, sub-menus, purchases, the customer's request, photos and the
 * ways out. A gesture is a press, moves and a release that run a frame apiece, and a tool let go
 * needs about 30 more frames to get home, so icon and target positions are read once the page has
 * slid and the tool has landed. Hits, use states and stains carry over from one gesture to the
 * next within a test, which makes the order of the tools matter.
 */
#include "GUI/Game/SpaForm.h"

#include "SpaFixture.h"

#include "GUI/Form/MenuControl.h"
#include "GUI/Game/BgForm.h"
#include "support/LogCapture.h"
#include "support/RecordingHost.h"

#include "App/ScreenGlobals.h"
#include "host/HostBridge.h"

#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace {

// Where a tool is let go to watch its flight home; it has to lie off the tools' targets, or the
// drag would land a hit instead.
constexpr engine::Vec2 kAside{40.0f, 330.0f};

class SpaFormTest : public rooms::SpaTest {
protected:
    // The pages lie side by side on one bar that slides left, so on page n this reads the starting
    // x less n page widths.
    [[nodiscard]] float barX() const { return m_form->getToolBar()->getPosition().x; }
};

// The tools of each page, in the bar's order.
const std::vector<std::vector<int>> kPages = {{0, 1}, {2, 3},       {4, 5},           {6, 7},
                                              {8, 9}, {10, 11, 12}, {13, 14, 15, 16}, {17, 18, 19}};

// Searches the page table for the tool, so 9 gives page 4 and 16 gives page 6.
int pageOf(int tool) {
    for (size_t page = 0; page < kPages.size(); ++page) {
        for (int type : kPages[page]) {
            if (type == tool) {
                return static_cast<int>(page);
            }
        }
    }
    // No page holds the tool. Passed on to goToPage, -1 would leave the room on the page it shows.
    return -1;
}

} // namespace

TEST_F(SpaFormTest, TheRoomStandsWithTheCustomerTwentyToolsAndTheFirstPageLit) {
    EXPECT_NE(m_game->getBgForm(), nullptr);
    EXPECT_EQ(m_game->getGameForm()->getLocalZOrder(), 3);
    EXPECT_EQ(m_game->getChildByTag(GameScene::kSpaTag), m_form);
    for (int type = 0; type < 20; ++type) {
        ItemBase* tool = m_form->getItem(type);
        ASSERT_NE(tool, nullptr) << type;
        EXPECT_EQ(tool->getIcon()->getTag(), type);
        // Home positions are measured along the whole bar, so dividing by the page width and
        // cutting off the fraction gives the page: a tool 2.4 widths along belongs to page 2.
        EXPECT_EQ(pageOf(type), static_cast<int>(tool->getHomePosition().x / SpaForm::kPageWidth)) << type;
    }
    // Types run from 0 to 19, so 20 is the first one past the end and has to give null, not a
    // stray tool.
    EXPECT_EQ(m_form->getItem(20), nullptr);
    // The picture ending in 01 marks the current page and 02 marks the others.
    EXPECT_EQ(dot(0), "res/common/common_daojulan_xia_yeshu01.png");
    EXPECT_EQ(dot(1), "res/common/common_daojulan_xia_yeshu02.png");
    EXPECT_FALSE(m_form->getSubMenuPanel()->isVisible());
    EXPECT_EQ(m_person->getHair()->getTextureName(), m_player->getCurrRole()->m_spaToufa);
}

TEST_F(SpaFormTest, ArrowsStepThroughTheEightPagesAndTheLastOpensTheCompletion) {
    const float start = barX();
    auto* left = findIn(m_form->getMenu(), "Button_left");
    EXPECT_FALSE(left->isVisible());
    // Seven steps lead from page 0 to page 7. SpaForm::kPages is the form's page count, not the
    // table of the same name above.
    for (int page = 1; page < SpaForm::kPages; ++page) {
        m_form->RightBtnCallBackFunc();
        // A slide of 0.3 takes 18 frames at the 60 frames to 1.0 these tests count by; the 19th
        // leaves one to spare before the bar is measured.
        support::runFrames(19);
        EXPECT_EQ(m_form->getCurrentPage(), page);
        EXPECT_NEAR(barX(), start - SpaForm::kPageWidth * static_cast<float>(page), 1e-2f) << "in 0.3";
        EXPECT_EQ(dot(page), "res/common/common_daojulan_xia_yeshu01.png");
        EXPECT_EQ(dot(page - 1), "res/common/common_daojulan_xia_yeshu02.png");
    }
    EXPECT_TRUE(left->isVisible());
    // The eighth step has no page to go to: the page number and the bar stay put, and the
    // completion form appears on the game scene.
    m_form->RightBtnCallBackFunc();
    support::runFrames(20);
    EXPECT_EQ(m_form->getCurrentPage(), 7) << "the last page opens the completion screen instead";
    EXPECT_NEAR(barX(), start - SpaForm::kPageWidth * 7.0f, 1e-2f);
    Form* done = find(WND_WELLDONE);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->getParent(), m_game);
    EXPECT_EQ(done->getLocalZOrder(), 5);
    // The completion form is taken off again so that the way back is walked without it.
    done->removeFromParent(true);

    for (int page = 6; page >= 0; --page) {
        m_form->LeftBtnCallBackFunc();
        support::runFrames(19);
        EXPECT_EQ(m_form->getCurrentPage(), page);
    }
    EXPECT_NEAR(barX(), start, 1e-2f);
    EXPECT_FALSE(left->isVisible());
    // On page 0 another step left must change neither the page number nor the bar.
    m_form->LeftBtnCallBackFunc();
    support::runFrames(20);
    EXPECT_EQ(m_form->getCurrentPage(), 0);
    EXPECT_NEAR(barX(), start, 1e-2f) << "no page before the first";
}

TEST_F(SpaFormTest, TheRoomBarsArrowsTurnThePages) {
    // The arrows are tapped on screen here, where the test above calls their handlers directly, so
    // this one fails if a button is not wired to its handler.
    tap(findIn(m_form->getMenu(), "Button_right")->convertToWorldSpaceAR(engine::Vec2{}));
    support::runFrames(20);
    EXPECT_EQ(m_form->getCurrentPage(), 1);
    tap(findIn(m_form->getMenu(), "Button_left")->convertToWorldSpaceAR(engine::Vec2{}));
    support::runFrames(20);
    EXPECT_EQ(m_form->getCurrentPage(), 0);
}

TEST_F(SpaFormTest, ASwipeOverTheBarTurnsOnePagePerTouch) {
    // Between two tools of the first page, on the bar and on no icon.
    const engine::Vec2 onBar{60.0f, 60.0f};
    press(onBar);
    // A single move of 60 points to the left is enough to turn the page, even before the finger is
    // lifted.
    move({onBar.x - 60.0f, onBar.y});
    support::runFrames(20);
    EXPECT_EQ(m_form->getCurrentPage(), 1);
    // This move is 70 points long, more than the one that turned the page, but the touch has
    // already had its turn.
    move({onBar.x - 130.0f, onBar.y});
    support::runFrames(20);
    EXPECT_EQ(m_form->getCurrentPage(), 1) << "one page per touch";
    release({onBar.x - 130.0f, onBar.y});
    press(onBar);
    move({onBar.x + 60.0f, onBar.y});
    release({onBar.x + 60.0f, onBar.y});
    support::runFrames(20);
    EXPECT_EQ(m_form->getCurrentPage(), 0);
    press(onBar);
    // Two moves of 30 add up to the same 60 points that turned the page above, yet nothing turns:
    // the length of a single move counts, not the distance from where the finger went down.
    move({onBar.x - 30.0f, onBar.y});
    move({onBar.x - 60.0f, onBar.y});
    release({onBar.x - 60.0f, onBar.y});
    support::runFrames(20);
    EXPECT_EQ(m_form->getCurrentPage(), 0) << "short moves are no swipe";
    // At 120 points this move is twice as long as a working swipe; it fails because it starts at y
    // 600, far above the bar.
    press({320.0f, 600.0f});
    move({200.0f, 600.0f});
    release({200.0f, 600.0f});
    EXPECT_EQ(m_form->getCurrentPage(), 0) << "a swipe over the customer turns nothing";
}

// Every spa tool: a drag onto one of its targets lands a hit (the tools that paint come with their boards,
// and the shower head rinses the foam the shampoo raised), a drag elsewhere flies home in 0.5, and working
// through its targets one after the other brings the use state its kind gives it: the liquids foam every
// place, the dryer and the steamer each miss a place that another one covers, the towel wipes the stains
// the steamer left, the eye masks are still on when the tool is let go, and the patches stay
// on every place they are laid on.
TEST_F(SpaFormTest, EveryToolOfTheSpaHitsItsTargetsAndFliesHome) {
    // One tool's expected outcome: whether at least one gesture lands on a target, and the use
    // state left after all its targets have been worked.
    struct Case {
        int tool;
        bool hits;
        EItemUseType done;
    };
    // The order is part of the test. goToPage goes forward and not back, so the tools must follow
    // the pages, and within page 4 the steamer (9) comes before the towel (8), which needs the
    // stains the steamer leaves. Moving a row can change the result of a later one.
    const Case cases[] = {
        {0, true, ITEM_USE_DONE},      {1, true, ITEM_USE_NONE},     {2, true, ITEM_USE_NONE},
        {3, true, ITEM_USE_NONE},      {4, true, ITEM_USE_STARTED},  {5, true, ITEM_USE_DONE},
        {6, true, ITEM_USE_DONE},      {7, true, ITEM_USE_NONE},     {9, true, ITEM_USE_STARTED},
        {8, true, ITEM_USE_DONE},      {10, true, ITEM_USE_DONE},    {11, true, ITEM_USE_DONE},
        {12, true, ITEM_USE_DONE},     {13, true, ITEM_USE_STARTED}, {14, true, ITEM_USE_DONE},
        {15, false, ITEM_USE_STARTED}, {16, true, ITEM_USE_DONE},    {17, false, ITEM_USE_STARTED},
        {18, true, ITEM_USE_DONE},     {19, true, ITEM_USE_DONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tool " + std::to_string(c.tool));
        goToPage(pageOf(c.tool));
        ItemBase* tool = m_form->getItem(c.tool);
        ASSERT_NE(tool, nullptr);
        // Read after the page change, because the slide carries the icons with the bar and an
        // earlier position would miss the tool.
        const engine::Vec2 home = iconCentre(tool);

        press(home);
        dragTo(home, kAside, 3);
        release(kAside);
        // With the frame that release runs this makes 29, one short of the 30 that 0.5 takes, so
        // the icon must still be off its place. The two frames further down bring it home.
        support::runFrames(28);
        EXPECT_GT(std::abs(iconCentre(tool).x - home.x) + std::abs(iconCentre(tool).y - home.y), 0.01f);
        support::runFrames(2);
        EXPECT_NEAR(iconCentre(tool).x, home.x, 1e-2f) << "home in 0.5";
        EXPECT_NEAR(iconCentre(tool).y, home.y, 1e-2f);
        EXPECT_EQ(tool->getIcon()->getOpacity(), 255);

        bool landed = false;
        // Held: the tool lands on whichever of its targets it meets first, and that one may go.
        const std::vector<engine::RefPtr<MonsterBase>> targets(tool->getMonsters().begin(), tool->getMonsters().end());
        ASSERT_FALSE(targets.empty());
        for (const engine::RefPtr<MonsterBase>& target : targets) {
            // An earlier gesture may have finished this target on its way to another one; once out
            // of the scene it has no place to aim at.
            if (!target->getParent()) {
                continue;
            }
            // Kept to compare with the count after the gesture. A count of -1 is treated apart
            // below.
            const int before = target->getRemainingHits();
            bool sentHome = false;
            bool hit = false;
            const engine::Vec2 aim = aimAt(target.get());
            press(home);
            dragTo(home, aim);
            // Until its last hit has landed, or five gestures.
            for (int frame = 0; frame < 130 && target->getParent(); ++frame) {
                // Swaying one point to either side sends a move in each frame while the tool stays
                // on its aim.
                move(aim + engine::Vec2{frame % 2 == 0 ? 1.0f : -1.0f, 0.0f});
                // Latched, because the tool may have left the hit state again by the time the loop
                // ends.
                hit = hit || tool->getState() == ItemBase::TOOL_HIT;
                // For a target whose count is -1 the first hit is proof enough, so the loop stops
                // there and does not wait for the target to go.
                if (before == -1 && hit) {
                    break;
                }
                if (tool->getState() == ItemBase::TOOL_IDLE) {
                    sentHome = true; // the job was done at once and the tool left the finger
                    break;
                }
            }
            // Four signs count as a landing: the tool went idle under the finger, it was seen
            // hitting, the target left the scene, or its count changed. One target that shows one
            // of them is enough for the tool.
            landed = landed || sentHome || hit || !target->getParent() || target->getRemainingHits() != before;
            release(aim);
            // Longer than the flight home, so that the next press at `home` finds the icon there
            // again.
            support::runFrames(35);
        }
        EXPECT_EQ(landed, c.hits);
        // Checked after the last target, since a tool can be started by one place and done by a
        // later one.
        EXPECT_EQ(m_player->getItemUse(c.tool), c.done);
    }
}

// The sponge's stains dry with the page change; on the towel's own page the steamer mists them back, and the
// towel wipes them away and is done, as each other tool is done on its page.
TEST_F(SpaFormTest, TheTowelWipesTheStainsTheSteamerLeavesOnItsPageAndIsDone) {
    // The first three are tool types; kStain is the m_type of a target's record. The sponge is on
    // page 3, and the towel and the steamer share page 4.
    constexpr int kSponge = 7;
    constexpr int kTowel = 8;
    constexpr int kSteamer = 9;
    constexpr int kStain = 6;
    // Holds the tool on each stain that `wanted` accepts until it no longer does, or five gestures.
    auto work = [this](int type, auto wanted) {
        ItemBase* tool = m_form->getItem(type);
        const engine::Vec2 home = iconCentre(tool);
        // A copy that holds its targets, so a hit that changes the tool's own list cannot upset
        // the loop.
        const std::vector<engine::RefPtr<MonsterBase>> targets(tool->getMonsters().begin(), tool->getMonsters().end());
        for (const engine::RefPtr<MonsterBase>& target : targets) {
            if (target->getMonster()->m_type != kStain) {
                continue;
            }
            const engine::Vec2 aim = aimAt(target.get());
            press(home);
            dragTo(home, aim);
            // The condition is asked anew before each move, so the tool comes off a stain as soon
            // as the wanted change shows and does not go on to spend further hits.
            for (int frame = 0; frame < 130 && wanted(target.get()); ++frame) {
                move(aim + engine::Vec2{frame % 2 == 0 ? 1.0f : -1.0f, 0.0f});
            }
            release(aim);
            support::runFrames(35);
        }
    };
    // Reads the towel's list afresh at each call, so the checks see the stains the towel can reach
    // at that moment.
    auto stains = [this] {
        std::vector<MonsterBase*> found;
        for (MonsterBase* target : m_form->getItem(kTowel)->getMonsters()) {
            if (target->getMonster()->m_type == kStain) {
                found.push_back(target);
            }
        }
        return found;
    };
    // A stain without its visual counts as dry. It stays among the towel's targets, so this is
    // asked of the stain and not of the list.
    const auto dry = [](MonsterBase* stain) { return !stain->getMonsterVisual(); };
    ASSERT_EQ(stains().size(), 3u);

    goToPage(pageOf(kSponge));
    work(kSponge, dry);
    for (MonsterBase* stain : stains()) {
        EXPECT_TRUE(stain->getPicture()->isVisible()) << "the sponge leaves stains";
    }
    goToPage(pageOf(kTowel));
    for (MonsterBase* stain : stains()) {
        EXPECT_FALSE(stain->getMonsterVisual()) << "the page change dries them";
        // Drying takes the visual away but leaves both hits, so the stain can still be wiped once
        // it is misted again.
        EXPECT_EQ(stain->getRemainingHits(), 2);
    }
    // This stops early if a dry stain loses a hit. As none should, the towel is held for the full
    // 130 frames on each of the three.
    work(kTowel, [](MonsterBase* stain) { return stain->getRemainingHits() == 2; });
    EXPECT_EQ(m_player->getItemUse(kTowel), ITEM_USE_NONE) << "nothing to wipe on a dry face";

    // The steamer is on the towel's page, so no page change comes between the misting and the
    // wiping to dry the stains again.
    work(kSteamer, dry);
    for (MonsterBase* stain : stains()) {
        EXPECT_TRUE(stain->getMonsterVisual()) << "misted again";
        EXPECT_EQ(stain->getMonsterState(), 1);
    }
    work(kTowel, [](MonsterBase* stain) { return stain->getRemainingHits() > 0; });
    for (MonsterBase* stain : stains()) {
        EXPECT_EQ(stain->getRemainingHits(), 0);
        EXPECT_FALSE(stain->getPicture()->isVisible()) << "wiped away";
    }
    EXPECT_EQ(m_player->getItemUse(kTowel), ITEM_USE_DONE);
}

TEST_F(SpaFormTest, ATouchedToolClosesTheEyesAndOpensItsSubMenuWithBadges) {
    // The host is a local that the bridge is pointed at, so the bridge must be set back to null
    // before the test returns.
    RecordingHost host;
    host.answers = {{"isIncludeAd", true}, {"isShowJiLi", true}, {"hasAwardVideoPropAd", true}};
    host::HostBridge::instance().setHost(&host);
    // These three entries are marked as not owned so that they have a badge to wear; 200 is left
    // as it is and must show none.
    m_player->SetSubMenuItemStatusByID(201, false);
    m_player->SetSubMenuItemStatusByID(204, false);
    m_player->SetSubMenuItemStatusByID(205, false);
    goToPage(6);
    ItemBase* patch = m_form->getItem(13);
    press(iconCentre(patch));
    EXPECT_TRUE(findIn(m_person, "Image_biyanLeft")->isVisible()) << "the eye mask closes her eyes";
    EXPECT_TRUE(m_form->getSubMenuPanel()->isVisible());
    engine::Node* list = m_form->getSubMenuList()->getInnerContainer();
    EXPECT_EQ(list->getChildrenCount(), 6u);
    struct Badge {
        int id;
        const char* picture; // empty: none
    };
    const Badge badges[] = {{200, ""},
                            {201, "res/common/commonl_button_shipin.png"},
                            {204, "res/common/commonl_button_shipin.png"},
                            {205, "res/common/commonl_button_suo.png"}};
    for (const Badge& b : badges) {
        engine::Node* entry = list->getChildByTag(b.id);
        ASSERT_NE(entry, nullptr) << b.id;
        // The cast gives null when the entry has no badge child, which the next check reads as an
        // empty picture name.
        auto* badge = dynamic_cast<engine::ui::ImageView*>(entry->getChildByTag(GameForm::kBadgeTag));
        EXPECT_EQ(badge ? badge->getTextureName() : "", b.picture) << b.id;
    }
    release(iconCentre(patch));
    EXPECT_FALSE(findIn(m_person, "Image_biyanLeft")->isVisible());
    // Let go off the face, the patch falls away and grows back in the bar before it can be taken again.
    support::runFrames(65);

    // Without a video to play the video entries wear the lock and ask for gold.
    host.answers.clear();
    // Touching the tool again makes the form choose the badges anew from the host's answers, which
    // are now gone.
    press(iconCentre(patch));
    release(iconCentre(patch));
    auto* badge = dynamic_cast<engine::ui::ImageView*>(list->getChildByTag(201)->getChildByTag(GameForm::kBadgeTag));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getTextureName(), "res/common/commonl_button_suo.png");
    // The refusal does two things besides returning false: it opens the purchase prompt and keeps
    // the entry's id as pending until the purchase is reported.
    EXPECT_FALSE(m_form->JudgeSubmenuItemBuy(201));
    Form* prompt = find(WND_BUYTIP);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(m_form->getPendingItem(), 201);
    prompt->removeFromParent();

    // A tool without a sub-menu hides it.
    ItemBase* nose = m_form->getItem(16);
    // Tool 16 is on the same page as the patch, so the panel is hidden by the touch and not by a
    // page change.
    press(iconCentre(nose));
    EXPECT_FALSE(m_form->getSubMenuPanel()->isVisible());
    release(iconCentre(nose));
    host::HostBridge::instance().setHost(nullptr);
}

TEST_F(SpaFormTest, OnlyTheFormOfTheCurrentRoomPaysForABoughtEntry) {
    m_form->getMenu()->setGoldTotalSum(1000);
    m_player->SetSubMenuItemStatusByID(205, false);
    // Asking for an entry that is not owned leaves it pending, as if the player had reached the
    // prompt.
    EXPECT_FALSE(m_form->JudgeSubmenuItemBuy(205));
    ASSERT_EQ(m_form->getPendingItem(), 205);
    // As a hidden room form would: the player is elsewhere.
    m_player->m_currRoom = ROOM_MAKEUP;
    // The notice carries the right id while the entry is pending, so the current room is the one
    // thing that can stop the payment.
    engine::NotificationCenter::instance().post("ENotify_AFTERBUYITEMSUCCESSFUNC", engine::IntegerBox::create(205));
    EXPECT_EQ(m_player->m_gold, 1000);
    EXPECT_FALSE(m_player->GetSubMenuItemStatusByID(205));
    m_player->m_currRoom = ROOM_SPA;
    engine::NotificationCenter::instance().post("ENotify_AFTERBUYITEMSUCCESSFUNC", engine::IntegerBox::create(205));
    // The entry costs 300: 1000 less 300 leaves 700.
    EXPECT_EQ(m_player->m_gold, 700);
    EXPECT_TRUE(m_player->GetSubMenuItemStatusByID(205));
    EXPECT_EQ(m_form->getPendingItem(), -1);
    // Marked as not owned again, so the purchase is not left in the player's data.
    m_player->SetSubMenuItemStatusByID(205, false);
}

TEST_F(SpaFormTest, LeavingForTheMakeupRoomTakesTheSpaAndItsTargetsAway) {
    goToPage(2);
    // The comb's job is done at once; its use state is written 0.5 later, after the spa has gone.
    ItemBase* comb = m_form->getItem(5);
    // Held here so that the target can still be asked for its parent once the spa has let go of
    // it.
    engine::RefPtr<MonsterBase> hair(comb->getMonsters().front());
    const engine::Vec2 aim = aimAt(hair.get());
    press(iconCentre(comb));
    dragTo(iconCentre(comb), aim, 40);
    // The room changes while the finger is still down on the tool, so the release that follows
    // ends a touch whose form has gone.
    m_game->ExChangeAndBgAndGameForm(ROOM_MAKEUP);
    release(aim);
    EXPECT_EQ(UIManager::instance()->findForm(WND_SPA), nullptr);
    EXPECT_EQ(hair->getParent(), nullptr) << "no target outlives the tools it points to";
    EXPECT_EQ(m_player->m_currRoom, ROOM_MAKEUP);
    EXPECT_EQ(m_game->getBgForm()->getRoom(), ROOM_MAKEUP);
    EXPECT_EQ(m_person->getHair()->getTextureName(), m_player->getCurrRole()->m_toufa) << "her own hair again";
    // Gives anything still scheduled by the spa time to run; the person layer must come through it
    // as the same object.
    support::runFrames(6 * 60);
    EXPECT_EQ(m_game->getPersonLayer(), m_person);
}

TEST_F(SpaFormTest, TheRequestBubbleShowsOnItsPageAndTheTickFollowsTheChoice) {
    m_player->m_lastRequestRoom = ROOM_SPA;
    m_player->m_lastRequestItem = 202;
    // The request is set before the room is built again, so that the new room's customer comes
    // with her bubble.
    rebuildRoom();
    ASSERT_NE(m_person->getPaoPao(), nullptr);
    EXPECT_FALSE(m_person->getPaoPao()->isVisible()) << "the request is on page 6";
    m_person->setPersonPosition(SUP_ROLE_VECSPAPOS, SUP_ROLE_SCALE_SPA);
    int bubbles = 0;
    for (engine::Node* child : m_person->getDressPanel()->getChildren()) {
        // Counts the known bubble and any other picture with the bubble's texture, so a second one
        // added by the placing would make 2.
        bubbles += child == m_person->getPaoPao() ||
                   (dynamic_cast<engine::ui::ImageView*>(child) &&
                    static_cast<engine::ui::ImageView*>(child)->getTextureName() == "res/common/common_demand.png");
    }
    EXPECT_EQ(bubbles, 1) << "placing her again reuses the bubble";
    goToPage(6);
    EXPECT_TRUE(m_person->getPaoPao()->isVisible());
    EXPECT_FALSE(m_person->getDuihao()->isVisible());

    ItemBase* patch = m_form->getItem(13);
    press(iconCentre(patch));
    release(iconCentre(patch));
    support::runFrames(40);
    engine::Node* list = m_form->getSubMenuList()->getInnerContainer();
    // The assertion inside leaves this lambda alone, not the test, so a missing entry fails here
    // and the checks below still run.
    auto chooseEntry = [&](int id) {
        engine::Node* entry = list->getChildByTag(id);
        ASSERT_NE(entry, nullptr) << id;
        tap(entry->convertToWorldSpaceAR(engine::Vec2{}));
    };
    chooseEntry(202);
    EXPECT_TRUE(m_player->m_requestFulfilled);
    EXPECT_TRUE(m_person->getDuihao()->isVisible());
    EXPECT_EQ(m_form->getRequestTool(), 13);
    chooseEntry(200);
    EXPECT_FALSE(m_player->m_requestFulfilled) << "another entry with the same tool undoes it";
    EXPECT_FALSE(m_person->getDuihao()->isVisible());
    // No frames are run after the step: the bubble has to go with the page number, not at the end
    // of the slide.
    m_form->RightBtnCallBackFunc();
    EXPECT_FALSE(m_person->getPaoPao()->isVisible());
}

TEST_F(SpaFormTest, NoBubbleWithoutARequestForThisRoom) {
    // The item stays 202 in both rounds, so the room decides: -1 is no request and the other value
    // is a request for another room.
    for (int room : {-1, static_cast<int>(ROOM_MAKEUP)}) {
        m_player->m_lastRequestRoom = room;
        m_player->m_lastRequestItem = 202;
        rebuildRoom();
        EXPECT_EQ(m_person->getPaoPao(), nullptr) << room;
    }
}

TEST_F(SpaFormTest, TheRoomBarsMakeupButtonSwitchesRooms) {
    MenuControl* bar = m_form->getMenu();
    bar->setToMakeupBtnVisible(true);
    tap(findIn(bar, "Button_tomakeup")->convertToWorldSpaceAR(engine::Vec2{}));
    EXPECT_EQ(m_player->m_currRoom, ROOM_MAKEUP);
    EXPECT_EQ(UIManager::instance()->findForm(WND_SPA), nullptr);
    EXPECT_EQ(m_game->getGameForm(), UIManager::instance()->findForm(WND_MAKEUP));
    EXPECT_EQ(m_game->getChildByTag(GameScene::kMakeupTag), m_game->getGameForm());
    EXPECT_FALSE(engine::SettingsStore::instance().getBool("LIANGXU_DIAN", false));
    support::runFrames(60);
}

TEST_F(SpaFormTest, PhotosTakeTheCustomerAloneAndTheBackgroundWithoutItsResults) {
    engine::RefPtr<engine::RenderTexture> customer(m_person->getPictureRender());
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(customer->getWidth(), 640);
    EXPECT_EQ(customer->getHeight(), 960);
    const engine::Image alone = customer->newImage();
    // Her face is there; the room's corner is not.
    const engine::Vec2 face = m_person->getBodyPanel()->convertToWorldSpace({0.0f, 340.0f});
    // The scene counts y from the bottom and the image counts rows from the top, hence 960 less y:
    // a face at y 600 is read from row 360.
    EXPECT_EQ(alone.getPixel(static_cast<int>(face.x), 960 - static_cast<int>(face.y)).a, 255);
    // An alpha of 0 shows that the background was not drawn into the customer's picture.
    EXPECT_EQ(alone.getPixel(5, 5).a, 0);

    BgForm* background = m_game->getBgForm();
    // The results panel is put up first, since hiding it for the capture could not be seen
    // otherwise.
    background->setJiesuanBg(1, true);
    engine::RefPtr<engine::RenderTexture> room(background->getPictureRender());
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->newImage().getPixel(5, 5).a, 255);
    engine::Node* results = findIn(background, "Panel_1");
    EXPECT_FALSE(results->isVisible()) << "hidden for the capture";
    support::runFrames(2);
    EXPECT_TRUE(results->isVisible()) << "and shown again just after";
    background->setJiesuanBg(1, false);
}

TEST_F(SpaFormTest, GoingToTheHubMidHitLeavesNothingBehind) {
    goToPage(5);
    ItemBase* swab = m_form->getItem(11);
    const engine::Vec2 aim = aimAt(swab->getMonsters().front());
    press(iconCentre(swab));
    // Stays on the target for 40 frames and is not let go, so the scene changes in the middle of
    // the work.
    dragTo(iconCentre(swab), aim, 40);
    SceneManager::instance()->onStatusChanged(SCENE_SELECT);
    // Long enough for a delayed step of the swab to come due after its form has gone.
    support::runFrames(120);
    EXPECT_EQ(UIManager::instance()->findForm(WND_SPA), nullptr);
    EXPECT_EQ(UIManager::instance()->findForm(WND_PERSON), nullptr);
    EXPECT_EQ(m_player->m_monsterList.getMonsterType(ROOM_SPA), nullptr) << "the targets' records went with the scene";
}
