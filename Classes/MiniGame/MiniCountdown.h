#pragma once

#include "MiniGame/MiniGTools.h"

#include <string>

namespace engine {
class Node;
}

// The countdown that opens a round: "3", "2", "1", "go", one step every 0.6 s. Each picture lands on the
// window centre from four times its size, then fades away; the first step also starts the game's music.
class MiniCountdown {
public:
    static constexpr int STEPS = 4;
    static constexpr float STEP_TIME = 0.6f;

    // Shows step 0-3 on `layer` (z 10), pictures from the language folder.
    static void showStep(engine::Node* layer, const std::string& folder, int step, EFFECT_MUSIC music);
};
