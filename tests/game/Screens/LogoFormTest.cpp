/*
 * Checks how long the logo stays before the home screen takes over, what it draws, and which
 * loading text it picks. The timing test goes through the scene manager and counts frames; the
 * others take the form straight from the factory.
 */
#include "GUI/Form/LogoForm.h"

#include "support/GameTest.h"

#include "GUI/Form/UIFactory.h"

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

namespace {

class LogoFormTest : public support::GameTest {};

// Frames of 1/60 s in the logo's 3 s, less one for the rounding of the summed steps.
constexpr int kLogoFrames = 179;

} // namespace

TEST_F(LogoFormTest, HandsOverToTheHomeScreenAfterThreeSeconds) {
    SceneManager::instance()->onStatusChanged(SCENE_LOGO);
    support::runFrames(1);
    ASSERT_NE(UIManager::instance()->findForm(WND_LOGO), nullptr);
    // 1 + 177 = 178 frames have passed here and the logo must still stand. Four more make 182,
    // just past the 180 of three seconds, so the change has to fall in that gap.
    support::runFrames(kLogoFrames - 2);
    EXPECT_EQ(SceneManager::instance()->getCurrentSceneId(), SCENE_LOGO);
    EXPECT_NE(UIManager::instance()->findForm(WND_LOGO), nullptr);
    support::runFrames(4);
    EXPECT_EQ(SceneManager::instance()->getCurrentSceneId(), SCENE_HOME);
    EXPECT_EQ(UIManager::instance()->findForm(WND_LOGO), nullptr);
    EXPECT_NE(UIManager::instance()->findForm(WND_HOME), nullptr);
}

TEST_F(LogoFormTest, CoversTheScreenWithTheStudioMarkOnWhite) {
    Form* logo = UIFactory::instance()->showLogoForm();
    ASSERT_NE(logo, nullptr);
    m_scene->addChild(logo);
    // With one logo up, the factory gives no second.
    EXPECT_EQ(UIFactory::instance()->showLogoForm(), nullptr);
    engine::Node* loading = findIn(logo, "Panel_loading");
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getChildrenCount(), 1u);
    EXPECT_NE(findIn(logo, "Image_dot1"), nullptr);

    // The white cover over the whole window, above the layout, with the studio mark at its centre.
    engine::ColorLayer* cover = nullptr;
    for (engine::Node* child : logo->getChildren()) {
        // Keeps the first colour layer found and passes over later ones.
        cover = cover != nullptr ? cover : dynamic_cast<engine::ColorLayer*>(child);
    }
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getColor(), engine::Color3B::white());
    EXPECT_EQ(cover->getOpacity(), 255);
    EXPECT_EQ(cover->getContentSize(), engine::Stage::instance().getWindowSize());
    EXPECT_GT(cover->getLocalZOrder(), logo->getChildren().front()->getLocalZOrder());
    ASSERT_EQ(cover->getChildrenCount(), 1u);
    auto* mark = dynamic_cast<engine::Sprite*>(cover->getChildren().front());
    ASSERT_NE(mark, nullptr);
    // The mark's position is relative to the cover, which is as large as the window, so half the
    // window is also the cover's centre.
    const engine::Size window = engine::Stage::instance().getWindowSize();
    EXPECT_EQ(mark->getPosition(), (engine::Vec2{window.width * 0.5f, window.height * 0.5f}));
}

TEST_F(LogoFormTest, LoadingTextFollowsThePlayersLanguage) {
    struct Case {
        int languageFlag;
        const char* picture;
    };
    for (const Case& c : {Case{0, "res/logo/loading_text.png"}, Case{1, "res/logo/loading_text_cn.png"}}) {
        m_player->m_languageFlag = c.languageFlag;
        Form* logo = UIFactory::instance()->showLogoForm();
        // A null on the second round points to the first form still being alive.
        ASSERT_NE(logo, nullptr);
        auto* text = findIn<engine::ui::ImageView>(logo, "Image_text");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getTextureName(), c.picture);
        // Not added anywhere: the frame's end frees it.
        support::runFrames(1);
    }
    // Puts back the flag changed by the loop.
    m_player->m_languageFlag = 0;
}
