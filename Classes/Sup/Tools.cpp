#include "Sup/Tools.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <cstdlib>

namespace {

// Draws of 0 … 2^31 - 1 become a fraction in [0, 1] through 4.656613e-10f, 2^-31 to seven digits. Every
// pick in the game uses this one constant, so keep it as it is.
float unitFromDraw(long value) {
    return static_cast<float>(value) * 4.656613e-10f;
}

} // namespace

int64_t Tools::getCurrentTimeMS() {
    return engine::Clock::instance().nowMilliseconds();
}

void Tools::initSrand() {
    srand48(static_cast<long>(static_cast<uint32_t>(getCurrentTimeMS())));
}

int Tools::random(int a, int n) {
    if (n < 1) {
        engine::log("TOOLS: random refused (%d, %d): no value lies in an empty range", a, n);
        return a;
    }
    return a + static_cast<int>(lrand48() % n);
}

float Tools::randomUnit() {
    return unitFromDraw(lrand48());
}

int Tools::randomIndex(int n) {
    return indexFromDraw(lrand48(), n);
}

int Tools::indexFromDraw(long value, int n) {
    if (n < 1) {
        return 0;
    }
    int index = static_cast<int>(unitFromDraw(value) * static_cast<float>(n));
    return index < n ? index : n - 1;
}
