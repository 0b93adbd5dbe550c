/*
 * Shows the congratulation popup through UIFactory and follows it from its first frame to its own
 * end. The factory hands back a form without a parent, so each test adds it to the scene. The
 * tests then judge it by the nodes under Panel_pos, the lookup by window id and the closing
 * callback.
 */
#include "GUI/House/CongratulationForm.h"

#include "support/GameTest.h"

#include "GUI/Form/UIFactory.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/ui/ImageView.h"

namespace {

class CongratulationFormTest : public support::GameTest {};

// Image_guang is an ImageView under the same panel, so it has to be skipped by name; null means
// that no other picture was added.
engine::ui::ImageView* shownPicture(Form* form) {
    engine::Node* place = engine::ui::findNode(form, "Panel_pos");
    for (engine::Node* child : place->getChildren()) {
        auto* picture = dynamic_cast<engine::ui::ImageView*>(child);
        if (picture != nullptr && picture->getName() != "Image_guang") {
            return picture;
        }
    }
    return nullptr;
}

} // namespace

TEST_F(CongratulationFormTest, ShowsTheItemsIconWithSparklesThenClosesItselfAfterTwoAndAHalfSeconds) {
    Form* form = UIFactory::instance()->showCongratulationForm(209, nullptr);
    ASSERT_NE(form, nullptr);
    int closed = 0;
    // The lambda writes to the local counter, so the form has to close before this test returns.
    dynamic_cast<CongratulationForm*>(form)->setOnClosed([&closed] { ++closed; });
    m_scene->addChild(form, 20);
    ASSERT_NE(shownPicture(form), nullptr);
    EXPECT_EQ(shownPicture(form)->getTextureName(), m_player->getIconResByID(209));
    int sparkles = 0;
    for (engine::Node* child : engine::ui::findNode(form, "Panel_pos")->getChildren()) {
        sparkles += dynamic_cast<engine::ParticleEmitter*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(sparkles, 2);
    support::runFrames(145); // 2.4 s: shrinking
    EXPECT_EQ(find(WND_CONGRATULATION), form);
    EXPECT_EQ(closed, 0);
    // 145 + 10 = 155 frames, about 2.58 s, just past the moment of closing.
    support::runFrames(10);
    EXPECT_EQ(find(WND_CONGRATULATION), nullptr);
    EXPECT_EQ(closed, 1);
}

TEST_F(CongratulationFormTest, WithoutAnItemItShowsTheGivenPicture) {
    auto* card = engine::ui::ImageView::create("imgs/bank/gold1.png");
    Form* form = UIFactory::instance()->showCongratulationForm(-1, card);
    ASSERT_NE(form, nullptr);
    m_scene->addChild(form, 30);
    EXPECT_EQ(shownPicture(form), card);
    EXPECT_EQ(UIFactory::instance()->showCongratulationForm(209, nullptr), nullptr); // one at a time
}
