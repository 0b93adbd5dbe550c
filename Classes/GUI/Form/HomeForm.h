#pragma once

#include "GUI/Form/Form.h"

#include "engine/anim/SkeletonBounds.h"

#include <memory>

namespace engine {
class SkeletonNode;
class Touch;
} // namespace engine
namespace engine::ui {
class Button;
class Widget;
} // namespace engine::ui

// The home screen: the cover girl, the big animated start button (its hit area is the "collision" polygon
// of the start animation), the mini-game entry with its pointing hand, the settings and the for-parents
// buttons. The first tap on the start polygon plays "start"; when it ends the house hub replaces the home
// scene. After a won mini-game started from here it shows the reward box. Without its layout it shows the
// start button alone.
class HomeForm : public Form {
public:
    HomeForm();
    ~HomeForm() override;

    [[nodiscard]] bool init() override;

    // Always true: the listener keeps every touch without swallowing it.
    bool onTouchBeginListener(const engine::Touch& touch);

private:
    // False, with nothing added, when the layout is missing or incomplete.
    [[nodiscard]] bool buildFromLayout();
    // The start animation in m_starPanel.
    void addStartButton();
    // Taps anywhere on the area reach onTouchBeginListener, which looks for the start polygon.
    void listenForStart(engine::Node* area);
    void tankuang(engine::RefCounted* object);
    void moredot_can(engine::RefCounted* object);
    void coinsdot_can(engine::RefCounted* object);
    void onHideoffer(engine::RefCounted* object);
    void onShowoffer(engine::RefCounted* object);
    void updatedui(float dt);

    void onMinigameButtonClicked(engine::ui::Widget* sender, int type);
    void onSettingButtonClicked(engine::ui::Widget* sender, int type);
    void onParentsButtonClicked(engine::ui::Widget* sender, int type);
    void onMoreButtonClicked(engine::ui::Widget* sender, int type);
    void onCoinsButtonClicked(engine::ui::Widget* sender, int type);
    void onStartAnimationEnded(int track);

    engine::SkeletonNode* m_startAnimation = nullptr;
    std::unique_ptr<engine::SkeletonBounds> m_startBounds;
    engine::SkeletonBounds::Polygon m_startPolygon;
    engine::Node* m_starPanel = nullptr;
    engine::Node* m_titlePanel = nullptr;
    engine::Node* m_coinsDot = nullptr;
    engine::Node* m_moreDot = nullptr;
    engine::ui::Button* m_coinsButton = nullptr;
    engine::ui::Button* m_moreButton = nullptr;
    engine::Node* m_hand = nullptr;
    bool m_started = false;
};
