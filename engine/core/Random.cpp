/*
 * Keeps one process-wide generator, created and clock-seeded on first use, and gives the C
 * library's 48-bit generator the same seed each time, so both sequences restart together.
 */
#include "engine/core/Random.h"

#include "engine/core/Clock.h"

#include <cassert>
#include <cstdlib>

namespace engine {

Random& Random::instance() {
    static Random random;
    return random;
}

Random::Random() {
    seed(static_cast<uint32_t>(Clock::instance().nowMilliseconds()));
}

void Random::seed(uint32_t value) {
    m_engine.seed(value);
    srand48(static_cast<long>(value));
}

int Random::uniformInt(int low, int high) {
    assert(low <= high && "Random::uniformInt: low must not exceed high");
    return std::uniform_int_distribution<int>(low, high)(m_engine);
}

} // namespace engine
