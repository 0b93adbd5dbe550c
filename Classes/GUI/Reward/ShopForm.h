#pragma once

#include "GUI/Form/Form.h"

namespace engine::ui {
class Text;
class Widget;
} // namespace engine::ui

// The shop: two free ways to gold, the mini-games and a rewarded video that pays 60 gold, at most ten videos
// a day and one per 120 s wait of the online reward. Only an open shop pays for its videos.
class ShopForm : public Form {
public:
    ShopForm();
    ~ShopForm() override;

    [[nodiscard]] bool init() override;

    static constexpr int kVideosPerDay = 10;
    static constexpr int kVideoGold = 60;
    static constexpr int kDaySeconds = 86400;
    static constexpr float kRefreshEvery = 0.1f;

private:
    void onCloseButtonClicked();
    void onFreeGameButtonClicked();
    void onFreeVideoButtonClicked();
    void showTab(bool gold);
    // The clock over the video button while the online reward is still waiting.
    void InitOnlineReward();
    void RefreshOnlineReward();
    // A new day's count once a full day has passed since the last reset.
    void Initcount();
    // A finished shop video, of either kind: one video fewer today, 60 gold and the reward overlay.
    void rewardvideo();
    void rewardITIAL();
    [[nodiscard]] bool canTakeVideo() const;
    // The shop's buttons: press animation and click (on the release for the video button), 0.5 s without
    // touches after the release, and the action 0.2 s after it.
    void bindShopButton(engine::ui::Widget* button, Callback action, bool pressOnRelease);

    engine::Node* m_center = nullptr;
    engine::ui::Widget* m_freeVideo = nullptr;
    engine::Node* m_clock = nullptr;
    engine::ui::Text* m_clockText = nullptr;
    engine::ui::Text* m_countText = nullptr;
    engine::Node* m_goldPanel = nullptr;
    engine::Node* m_propsPanel = nullptr;
    engine::ui::Widget* m_goldTab = nullptr;
    engine::ui::Widget* m_propsTab = nullptr;
    engine::ui::Widget* m_close = nullptr;
    int m_count = kVideosPerDay;
    bool m_adsShown = false;
    bool m_waiting = false;
};
