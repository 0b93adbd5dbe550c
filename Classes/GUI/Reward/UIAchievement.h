#pragma once

#include "GUI/Form/Form.h"
#include "GUI/Form/GoldFlight.h"

#include <vector>

namespace engine {
class RefCounted;
} // namespace engine
namespace engine::ui {
class ImageView;
class ScrollView;
class TextAtlas;
class Widget;
enum class TouchEventType;
} // namespace engine::ui

class AchievementData;

// The achievements list: achievements 8 to 22 with their progress, the collectable ones first, and the gold of
// each completed one collected once through a flight of coins into the form's own gold counter. Opened by the
// hub's achievements button and by the achievement-complete screen; "REMOVE_UIAchievement" closes it.
class UIAchievement : public Form {
public:
    static constexpr int kFirstId = 8;
    static constexpr int kLastId = 22;

    UIAchievement();
    ~UIAchievement() override;

    [[nodiscard]] bool init() override;

    // The display order: the collectable achievements, then the open ones, then the collected ones, each pass
    // in id order.
    void LuckyJie();
    [[nodiscard]] const std::vector<int>& getDisplayOrder() const { return m_order; }
    // The row buttons, in row order.
    [[nodiscard]] const std::vector<engine::ui::Widget*>& getRowButtons() const { return m_rowButtons; }

private:
    enum class RowState { Collectable, Open, Collected };

    void RefreshSubMenu();
    void onItemTouchListener(engine::ui::Widget* button, engine::ui::TouchEventType type);
    // The reward's coins fly into the gold box; hideGoldAction pays and ActionLucky lets touches through again.
    void jiesuan();
    void hideGoldAction();
    void ActionLucky(float dt);
    void setTotalSum(int n);
    void onCloseButtonCallback();
    void onBuyGoldButtonClicked();
    void removeuiach(engine::RefCounted* object);
    // Tells the hub the gold and the red dot after the form closes.
    static void tellHub();

    [[nodiscard]] RowState stateOf(int id) const;
    [[nodiscard]] const AchievementData* record(int id) const;
    [[nodiscard]] std::string picture(const AchievementData& data) const;

    std::vector<int> m_order;
    bool m_chinese = false;
    engine::ui::Widget* m_template = nullptr;
    engine::ui::ScrollView* m_scroll = nullptr;
    std::vector<engine::ui::Widget*> m_rowButtons;
    engine::Node* m_goldIcon = nullptr;
    engine::ui::TextAtlas* m_goldLabel = nullptr;
    engine::Node* m_goldPlus = nullptr;
    int m_reward = 0;
    GoldFlight m_goldFlight;
};
