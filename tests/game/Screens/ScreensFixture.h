#pragma once

// The game-test fixture under its first name; new tests include "support/GameTest.h".
#include "support/GameTest.h"

namespace screens {
using ScreensTest = support::GameTest;
} // namespace screens
