/*
 * Drives the dress-up room through touches and direct calls, then checks what depends on the
 * selected tool: the seven-icon carousel, the sub-menu, the customer's place and the request
 * bubble. Helpers turn a carousel index into a tool type before they reach an icon. A turn
 * switches touches off for about half a second, so a test must run enough frames between two
 * gestures or the second is ignored. The later tests reuse the same form after the results page
 * and press the two arrows.
 */
#include "GUI/Game/DressForm.h"

#include "RoomFormFixture.h"

#include "App/ScreenGlobals.h"
#include "App/SupLayout.h"
#include "GUI/Form/MenuControl.h"
#include "GUI/Form/UIManager.h"
#include "support/LogCapture.h"

#include "engine/core/NotificationCenter.h"
#include "engine/ui/ScrollView.h"

#include <array>

namespace {

using Carousel = std::array<float, DressForm::kTools>;

class DressFormTest : public rooms::RoomFormTest<DressForm, ROOM_DRESS> {
protected:
    // The form looks tools up by type, not by carousel place, so the index goes through
    // getToolType first: index 3 gives type 40, whose icon is returned.
    [[nodiscard]] engine::Node* iconOf(int index) const {
        return m_form->getItem(m_form->getToolType(index))->getIcon();
    }
    // Where a finger finds the icon now.
    [[nodiscard]] engine::Vec2 iconCentre(int index) const {
        return iconOf(index)->convertToWorldSpaceAR(engine::Vec2{});
    }
    void tapIcon(int index) {
        press(iconCentre(index));
        release(iconCentre(index));
    }
    // One move of 70 points over the icon in the middle.
    void swipe(float dx) {
        // A negative dx selects the next index and a positive one the previous, wrapping at both
        // ends: from 6, -70 leads to 0, and from 0, +70 leads to 6.
        const engine::Vec2 from = iconCentre(m_form->getCurrIndex());
        press(from);
        move(from + engine::Vec2{dx, 0.0f});
        release(from + engine::Vec2{dx, 0.0f});
    }
    // Calls the selection handler directly instead of tapping. The 40 frames outlast the rest of
    // touches, which is over after 32, so a gesture may follow at once.
    void select(int index) {
        m_form->clickBtnPanelFunc(index);
        support::runFrames(40);
    }
    [[nodiscard]] engine::Vec2 customerAt() const { return m_person->getBodyPanel()->getPosition(); }
};

struct CarouselCase {
    const char* name;
    int start;
    // A tap on this icon, or a swipe when -1.
    int tap;
    float swipe;
    int index;
    // Icon x by tool index, not from left to right: 64 + 128 * ((i - index + 2) mod 7). With index
    // 4, icon 0 takes slot -2 mod 7 = 5 and stands at 704, while icon 4 takes slot 2 and stands at
    // 320.
    Carousel xs;
    bool near;
};

// The places of the seven icons, by the tool selected: 320 in the middle, 128 apart, two to the left.
const CarouselCase kCarousel[] = {
    {"tap two right of the middle", 2, 4, 0.0f, 4, {704, 832, 64, 192, 320, 448, 576}, false},
    {"tap the leftmost", 2, 0, 0.0f, 0, {320, 448, 576, 704, 832, 64, 192}, true},
    {"swipe left from the last", 6, -1, -70.0f, 0, {320, 448, 576, 704, 832, 64, 192}, true},
    {"swipe right from the first", 0, -1, 70.0f, 6, {448, 576, 704, 832, 64, 192, 320}, false},
    {"swipe left from the start", 2, -1, -70.0f, 3, {832, 64, 192, 320, 448, 576, 704}, false},
};

// Direct comparison of floats works here because x comes from the table of whole numbers, which a
// float holds exactly; a measured position would need a tolerance.
float expectedScale(float x) {
    if (x == 320.0f) {
        return 1.2f;
    }
    return x == 192.0f || x == 448.0f ? 1.0f : 0.8f;
}

} // namespace

TEST_F(DressFormTest, TheRoomStandsWithSevenGarmentToolsAndTheTopInTheMiddle) {
    EXPECT_EQ(m_game->getChildByTag(GameScene::kDressTag), m_form);
    EXPECT_EQ(m_form->getCurrIndex(), DressForm::kStartIndex);
    // Types in carousel order, so types[i] belongs to icon i. Type 37 at index 2 is selected at
    // the start, which is why its garments fill the sub-menu below.
    const int types[] = {36, 41, 37, 40, 42, 47, 43};
    for (int i = 0; i < DressForm::kTools; ++i) {
        ItemBase* tool = m_form->getItem(types[i]);
        ASSERT_NE(tool, nullptr) << types[i];
        EXPECT_EQ(tool->getIconBase(), nullptr);
        EXPECT_NEAR(tool->getIcon()->getPosition().x, 64.0f + 128.0f * static_cast<float>(i), 1e-3f);
        EXPECT_FALSE(tool->getMonsters().empty()) << "each garment tool dresses a place on her, " << types[i];
    }
    EXPECT_EQ(dot(2), "res/common/common_daojulan_xia_yeshu01.png");
    EXPECT_EQ(dot(0), "res/common/common_daojulan_xia_yeshu02.png");
    EXPECT_TRUE(m_form->getSubMenuPanel()->isVisible()) << "the tops are on offer";
    EXPECT_EQ(m_form->getSubMenuList()->getInnerContainer()->getChildrenCount(),
              m_form->getItem(37)->getItem()->m_iconResID.size());
    EXPECT_TRUE(findIn(m_form->getMenu(), "Button_tomakeup")->isVisible());
}

TEST_F(DressFormTest, TapsAndSwipesTurnTheCarouselAndTheCustomerWalks) {
    for (const CarouselCase& c : kCarousel) {
        SCOPED_TRACE(c.name);
        select(c.start);
        if (c.tap >= 0) {
            tapIcon(c.tap);
        } else {
            swipe(c.swipe);
        }
        EXPECT_FALSE(m_form->isTouchEnabled()) << "touches rest";
        support::runFrames(20);
        ASSERT_EQ(m_form->getCurrIndex(), c.index);
        for (int i = 0; i < DressForm::kTools; ++i) {
            EXPECT_NEAR(iconOf(i)->getPosition().x, c.xs[static_cast<size_t>(i)], 1e-3f) << "icon " << i;
            EXPECT_NEAR(iconOf(i)->getScale(), expectedScale(c.xs[static_cast<size_t>(i)]), 1e-3f) << "icon " << i;
        }
        EXPECT_EQ(dot(c.index), "res/common/common_daojulan_xia_yeshu01.png");
        const engine::Vec2 place = c.near ? SUP_ROLE_VECDRESSPOSNEAR : SUP_ROLE_VECDRESSPOSFARIN;
        const float scale = c.near ? SUP_ROLE_SCALE_DRESSNEAR : SUP_ROLE_SCALE_DRESSFARIN;
        EXPECT_NEAR(customerAt().x, place.x * SUP_SCALE_X, 1e-2f);
        EXPECT_NEAR(customerAt().y, place.y * SUP_SCALE_Y, 1e-2f);
        EXPECT_NEAR(m_person->getBodyPanel()->getScale(), scale, 1e-3f);
        EXPECT_EQ(m_form->getSubMenuList()->getInnerContainer()->getChildrenCount(),
                  m_form->getItem(m_form->getToolType(c.index))->getItem()->m_iconResID.size())
            << "the middle tool's garments";
        support::runFrames(20);
    }
}

TEST_F(DressFormTest, TouchesRestHalfASecondAfterATurn) {
    tapIcon(3);
    ASSERT_EQ(m_form->getCurrIndex(), 3);
    support::runFrames(20);
    // Only 20 frames have passed, so touches still rest. The 12 below make 32, just over the 30
    // that half a second takes at 60 frames a second, and the same tap then succeeds.
    tapIcon(5);
    EXPECT_EQ(m_form->getCurrIndex(), 3) << "a tap while touches rest does nothing";
    swipe(-70.0f);
    EXPECT_EQ(m_form->getCurrIndex(), 3) << "nor does a swipe";
    support::runFrames(12);
    EXPECT_TRUE(m_form->isTouchEnabled());
    tapIcon(5);
    EXPECT_EQ(m_form->getCurrIndex(), 5);
}

TEST_F(DressFormTest, TheBubbleFollowsHerNearAndFar) {
    m_player->m_lastRequestRoom = ROOM_DRESS;
    m_player->m_lastRequestItem = 76;
    rebuildRoom();
    ASSERT_NE(m_person->getPaoPao(), nullptr);
    EXPECT_FALSE(m_person->getPaoPao()->isVisible()) << "the socks are not in the middle";
    select(0);
    // Index 0 brings her near and puts the bubble at x -213; index 1 sends her far and puts it at
    // -300. The height stays 650 in both.
    EXPECT_EQ(m_person->getPaoPao()->getPosition(), (engine::Vec2{-213.0f, 650.0f}));
    EXPECT_TRUE(m_person->getPaoPao()->isVisible()) << "the socks are chosen now";
    select(1);
    EXPECT_EQ(m_person->getPaoPao()->getPosition(), (engine::Vec2{-300.0f, 650.0f}));
    EXPECT_FALSE(m_person->getPaoPao()->isVisible());
}

TEST_F(DressFormTest, TheResultsUnlockTheCameraAndAFreshStartRelinksEveryGarment) {
    // Leaves the start index, so that finding kStartIndex again below shows a real reset.
    select(5);
    // Copies of the target lists in carousel order. The pointers are compared after the fresh
    // start, so a tool passes only when it is linked to the very same objects, not to equal new
    // ones.
    std::vector<std::vector<MonsterBase*>> garments;
    for (int i = 0; i < DressForm::kTools; ++i) {
        garments.push_back(m_form->getItem(m_form->getToolType(i))->getMonsters());
    }
    const size_t onCustomer = targetsOnCustomer().size();
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        openResults();
        EXPECT_TRUE(m_player->m_cameraLock);
        EXPECT_EQ(m_form->getCurrentPage(), GameForm::kResultsPage);
        EXPECT_FALSE(findIn(m_form, "Panel_root")->isVisible());
        EXPECT_FALSE(findIn(m_form->getMenu(), "Button_right")->isVisible());

        MenuControl* bar = m_form->getMenu();
        bar->setToDressBtnVisible(true);
        tap(findIn(bar, "Button_todress")->convertToWorldSpaceAR(engine::Vec2{}));
        support::runFrames(40);
        ASSERT_EQ(m_game->getGameForm(), m_form) << "the same form, reused";
        m_form->removeChildByTag(GameForm::kResultsTag);
        EXPECT_TRUE(findIn(m_form, "Panel_root")->isVisible());
        EXPECT_EQ(m_form->getCurrIndex(), DressForm::kStartIndex);
        EXPECT_TRUE(findIn(m_form->getMenu(), "Button_right")->isVisible());
        for (int i = 0; i < DressForm::kTools; ++i) {
            ItemBase* tool = m_form->getItem(m_form->getToolType(i));
            ASSERT_NE(tool, nullptr);
            EXPECT_EQ(tool->getMonsters(), garments[static_cast<size_t>(i)]) << "the new tool dresses the same place";
            EXPECT_NEAR(tool->getIcon()->getPosition().x, 64.0f + 128.0f * static_cast<float>(i), 1e-3f);
            EXPECT_NEAR(tool->getIcon()->getScale(), i == 2 ? 1.2f : (i == 1 || i == 3 ? 1.0f : 0.8f), 1e-3f);
        }
        EXPECT_EQ(targetsOnCustomer().size(), onCustomer) << "the garments she wears stay";
        // The carousel and its sub-menu work as on the first visit.
        tapIcon(3);
        support::runFrames(40);
        EXPECT_EQ(m_form->getCurrIndex(), 3);
        EXPECT_EQ(m_form->getSubMenuList()->getInnerContainer()->getChildrenCount(),
                  m_form->getItem(40)->getItem()->m_iconResID.size());
        // A skirt chosen in the list goes on her.
        const int skirt = visit == 0 ? 88 : 85;
        // An entry carries the item's id as its tag. The second pass picks 85, since choosing 88
        // again could not tell a new texture from the one the first pass left on her.
        engine::Node* entry = m_form->getSubMenuList()->getInnerContainer()->getChildByTag(skirt);
        ASSERT_NE(entry, nullptr);
        tap(entry->convertToWorldSpaceAR(engine::Vec2{}));
        support::runFrames(2);
        const std::vector<MonsterBase*>& places = m_form->getItem(40)->getMonsters();
        ASSERT_EQ(places.size(), 1u);
        EXPECT_EQ(places.front()->getPicture()->getTextureName(),
                  m_player->m_itemSubMenuList.getItemSubMenuByID(skirt)->m_image);
        support::runFrames(30);
    }
}

TEST_F(DressFormTest, TheRightArrowOpensTheCompletionScreen) {
    // The capture has to exist before the call or the message would be missed. Either the log line
    // or a form found under WND_WELLDONE counts as asking for the screen.
    support::LogCapture log;
    m_form->RightBtnCallBackFunc();
    EXPECT_TRUE(log.contains("WellDoneForm not built yet") || UIManager::instance()->findForm(WND_WELLDONE))
        << "the completion screen is asked for";
    m_form->LeftBtnCallBackFunc();
    EXPECT_EQ(m_form->getCurrIndex(), DressForm::kStartIndex);
}
