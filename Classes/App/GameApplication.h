#pragma once

#include "engine/platform/Application.h"

// The game's side of the program frame: the rendering context it asks for, the launch, and the reactions
// to the application leaving and returning to the foreground.
class GameApplication : public engine::Application {
public:
    [[nodiscard]] engine::ContextAttributes getContextAttributes() const override;
    [[nodiscard]] bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;
};
