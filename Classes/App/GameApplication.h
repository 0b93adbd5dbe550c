#pragma once

#include "Entity/EGameRoom.h"

#include "engine/platform/Application.h"

#include <cstdint>
#include <memory>

namespace engine {
class View;
}

// The game's side of the program frame: the rendering context it asks for, the launch (screen adaptation,
// the player, the launch keys, the day count, then the scene manager), and the reactions to the
// application leaving and returning to the foreground, which only stop and restart the frame loop.
class GameApplication : public engine::Application {
public:
    // Where the launch leads: the logo as players see it, or (for testers) the mini-game world opened over
    // the home screen, the house hub as reached from the home screen's start button, the shop over the hub as
    // its gold button opens it, or a room (setStartRoom).
    enum class StartScreen { Logo, Minigames, Hub, Shop, Room };

    GameApplication();
    ~GameApplication() override;

    [[nodiscard]] engine::ContextAttributes getContextAttributes() const override;
    [[nodiscard]] bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;

    // The daily bookkeeping of a launch at `now` (seconds since the epoch): the first launch of a calendar
    // day resets the customer of the day and counts the day in "TIME_DAY", for at most 8 days. The player
    // must exist.
    static void countLaunchDay(int64_t now);

    // Before run().
    void setStartScreen(StartScreen screen) { m_startScreen = screen; }
    // For testers: the launch opens the game scene in this room for the saved customer instead of the logo.
    void setStartRoom(EGameRoom room) {
        m_startScreen = StartScreen::Room;
        m_startRoom = room;
    }

private:
    EGameRoom m_startRoom = ROOM_SPA;
    // Only where the platform has not opened a view before the launch.
    std::unique_ptr<engine::View> m_ownView;
    StartScreen m_startScreen = StartScreen::Logo;
};
