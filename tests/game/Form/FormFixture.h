#pragma once

// The game-test fixture under its first name; new tests include "support/GameTest.h".
#include "support/GameTest.h"

namespace fixtures {
using FormTest = support::GameTest;
using support::TestForm;
} // namespace fixtures
