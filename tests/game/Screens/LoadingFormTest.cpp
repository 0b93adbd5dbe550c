/*
 * Checks that the loading form ignores the back key and, when its time is up, closes and moves
 * from the hub to the game scene.
 */
#include "GUI/Form/LoadingForm.h"

#include "support/GameTest.h"

#include "GUI/Form/UIFactory.h"

namespace {

class LoadingFormTest : public support::GameTest {};

} // namespace

TEST_F(LoadingFormTest, IgnoresTheBackKeyAndOpensTheRoomAfterThreeSeconds) {
    showScene(SCENE_SELECT);
    Form* loading = UIFactory::instance()->showLoadingForm();
    ASSERT_NE(loading, nullptr);
    SceneManager::instance()->getCurrentScene()->addChild(loading, 5);
    support::runFrames(60);
    pressBack();
    EXPECT_EQ(UIManager::instance()->findForm(WND_MESSAGEBOX), nullptr);
    EXPECT_EQ(UIManager::instance()->findForm(WND_LOADING), loading);
    EXPECT_EQ(SceneManager::instance()->getCurrentSceneId(), SCENE_SELECT);
    // 60 + 125 = 185 frames, at 1/60 s each five more than the 180 in three seconds.
    support::runFrames(125);
    EXPECT_EQ(UIManager::instance()->findForm(WND_LOADING), nullptr);
    EXPECT_EQ(SceneManager::instance()->getCurrentSceneId(), SCENE_GAME);
}
