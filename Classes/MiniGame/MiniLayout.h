#pragma once

namespace engine {
class Node;
}

// The placements the mini-game screens share: their layouts are drawn for 640 x 960 and follow the window
// (design points) with these instead of the main game's scale rule.
class MiniLayout {
public:
    // Anchored at its lower-left corner at the origin and scaled to cover the window, x and y apart.
    static void stretchToWindow(engine::Node* node);
    // Scaled in x to the window width.
    static void stretchToWindowWidth(engine::Node* node);
    // Moved so that its top touches the window top (its anchor taken as the lower-left corner).
    static void placeAtTop(engine::Node* node);
    // Its centre at the window centre.
    static void centre(engine::Node* node);
};
