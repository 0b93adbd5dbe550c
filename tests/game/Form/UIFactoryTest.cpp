#include "GUI/Form/UIFactory.h"

#include "support/GameTest.h"
#include "support/LogCapture.h"

namespace {

using support::TestForm;

class UIFactoryTest : public support::GameTest {};

} // namespace

TEST_F(UIFactoryTest, AFormOfALiveIdIsNotBuiltAgain) {
    showScene(SCENE_HOME);
    TestForm* logo = open(WND_LOGO);
    EXPECT_EQ(UIFactory::instance()->showLogoForm(), nullptr);
    support::runFrames(1);
    EXPECT_EQ(find(WND_LOGO), logo);
}
