#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's random numbers: uniform integers from a Mersenne twister. seed() also seeds the C library's
// 48-bit generator (lrand48), which the game draws from directly, so one seed (--seed N) makes a whole run
// repeatable. Until seed() is called both are seeded from the clock. Main thread only.
class Random {
public:
    [[nodiscard]] static Random& instance();

    void seed(uint32_t value);
    // A value in [low, high], both ends included; low must not exceed high.
    [[nodiscard]] int uniformInt(int low, int high);

private:
    Random();

    std::mt19937 m_engine;
};

} // namespace engine
