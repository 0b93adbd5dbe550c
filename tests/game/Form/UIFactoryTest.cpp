/*
 * Checks that UIFactory returns null, not a second form, while a form with the same id is alive;
 * callers have to expect that null.
 */
#include "GUI/Form/UIFactory.h"

#include "support/GameTest.h"

namespace {

using support::TestForm;

class UIFactoryTest : public support::GameTest {};

} // namespace

TEST_F(UIFactoryTest, AFormOfALiveIdIsNotBuiltAgain) {
    showScene(SCENE_HOME);
    TestForm* logo = open(WND_LOGO);
    // The living form is a plain test form, so the id decides, not the type.
    EXPECT_EQ(UIFactory::instance()->showLogoForm(), nullptr);
    support::runFrames(1);
    EXPECT_EQ(find(WND_LOGO), logo);
}

// The last two screens to come: each is built once, and not again while it lives.
TEST_F(UIFactoryTest, SignInAndAchievementsAreBuiltOnce) {
    for (const WINDOW_ID id : {WND_SIGNIN, WND_ACHIEVEMENT}) {
        UIFactory* factory = UIFactory::instance();
        const auto show = [factory, id] {
            return id == WND_SIGNIN ? factory->showSigninForm() : factory->showAchievementForm();
        };
        Form* form = show();
        ASSERT_NE(form, nullptr) << id;
        // Joining the scene keeps the form alive and registered for the second call.
        m_scene->addChild(form, 30);
        EXPECT_EQ(find(id), form);
        EXPECT_EQ(show(), nullptr) << id;
    }
}
