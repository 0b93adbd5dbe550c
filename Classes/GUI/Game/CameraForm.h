#pragma once

#include "GUI/Game/GameForm.h"

#include "engine/ui/ScrollView.h"

namespace engine {
class Node;
}

// The camera room: the studio with its backdrops in the sub-menu, and the viewfinder, where scrolling the
// focus scale zooms the customer and the photo backdrop together and the shutter makes a magazine cover.
// The zoom sound loops while the scale moves and stops once it has rested for 0.2 s. Built afresh each time
// the player comes in.
class CameraForm : public GameForm {
public:
    static constexpr int kBackdropTool = 44;
    // The scale marks' height at the far placement, and the span up to the near one.
    static constexpr float kZoomBottom = 54.0f;
    static constexpr float kZoomSpan = 145.0f;
    // The photo backdrop never shrinks to nothing, however far the zoom extrapolates.
    static constexpr float kMinBackdropScale = 0.05f;

    CameraForm();
    ~CameraForm() override;

    bool init() override;

    void RefreshBackgroundImage(int subMenuId) override;
    void onDanfanButtonClicked(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void onReturnButtonClicked(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void onPaizhaoButtonClicked(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void onScrollJiaojuEvent(engine::ui::ScrollView* sender, engine::ui::ScrollEventType type);
    void PaizhaoCallback();
    // Back to the studio: the room backdrop, the customer at her camera place, the zoom at its far end.
    void initPersonPos();
    void ModifyPersonPosition(engine::Vec2 position, float scale);
    void judgeScrollStop(float dt);

    [[nodiscard]] bool isScrollEnabled() const { return m_scrollEnabled; }
    [[nodiscard]] bool isShootEnabled() const { return m_shootEnabled; }
    [[nodiscard]] bool isZoomSoundOn() const { return m_zoomSound; }
    [[nodiscard]] engine::ui::Widget* getStudio() const { return m_studio; }
    [[nodiscard]] engine::ui::Widget* getViewfinder() const { return m_viewfinder; }
    [[nodiscard]] engine::ui::ScrollView* getZoomList() const { return m_zoomList; }

private:
    void showStudio(bool studio);
    void stopZoomSound();

    bool m_scrollEnabled = true;
    bool m_shootEnabled = true;
    bool m_zoomSound = false;
    engine::Vec2 m_pointerPos;
    engine::Vec2 m_lastCheckedPos;
    engine::ui::Widget* m_studio = nullptr;
    engine::ui::Widget* m_focusHint = nullptr;
    engine::ui::Widget* m_viewfinder = nullptr;
    engine::ui::Widget* m_focusBar = nullptr;
    engine::ui::ScrollView* m_zoomList = nullptr;
    engine::ui::Widget* m_scaleMarks = nullptr;
    engine::ui::Widget* m_pointer = nullptr;
    engine::ui::Widget* m_hand = nullptr;
};
