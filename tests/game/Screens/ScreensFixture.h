#pragma once

// The game-test fixture under its first name; new tests include "support/GameTest.h".
#include "support/GameTest.h"

namespace screens {

class ScreensTest : public support::GameTest {
protected:
    using GameTest::GameTest;
    // The first name of showScene.
    static void enterScene(ESceneID id) { showScene(id); }
};

} // namespace screens
