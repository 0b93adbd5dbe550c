#pragma once

#include <cstdint>

// Time and the game's draws from the C library's 48-bit generator (lrand48).
class Tools {
public:
    // Milliseconds since the epoch, from the engine clock.
    [[nodiscard]] static int64_t getCurrentTimeMS();
    // Seeds the 48-bit generator with the low 32 bits of getCurrentTimeMS().
    static void initSrand();
    // a + (lrand48() mod n), a value in [a, a + n). n below 1 has no such value: a, with a log line.
    [[nodiscard]] static int random(int a, int n);
    // u = lrand48() * 4.656613e-10f, in single precision: spread evenly over [0, 1).
    [[nodiscard]] static float randomUnit();
    // One of n choices, trunc(u * n) of a new draw (randomUnit).
    [[nodiscard]] static int randomIndex(int n);
    // trunc(u * n) for the draw `value`. The constant is a little above 2^-31, so the topmost draws give a u of
    // 1 or more; they are kept to the last choice so the index always lies in [0, n). n below 1 gives 0.
    [[nodiscard]] static int indexFromDraw(long value, int n);
    // Listener of skeletal animations that wants no reaction.
    static void touchSpineFunc() {}
};
