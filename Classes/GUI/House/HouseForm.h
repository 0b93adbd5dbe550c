#pragma once

#include "GUI/Form/Form.h"

#include "engine/core/RefCounted.h"

namespace engine {
class RefCounted;
}
namespace engine::ui {
class ImageView;
class ScrollView;
class Widget;
} // namespace engine::ui

// The house choice: the four houses in a row, the current one in its light. Houses are free, won by progress
// (the first photo), bought with gold or still to come; choosing an owned one makes it the hub's house.
class HouseForm : public Form {
public:
    HouseForm();
    ~HouseForm() override;

    [[nodiscard]] bool init() override;

    // The houses, in the order of the list.
    static constexpr int kHouses[4] = {208, 209, 210, 214};

private:
    void RefreshSubMenu();
    void onSelectHouseButtonClicked(engine::ui::Widget* sender, int type);
    // True when the house can be chosen; otherwise opens the gold prompt or the house's tip.
    bool JudgeSubmenuItemBuy(int id);
    void refreshSubmenuLockStatus(int id);
    void onCloseButtonClicked(engine::ui::Widget* sender, int type);
    void onChangeHouseAndCloseCallback();
    void ReOpenHouseSelect(engine::RefCounted* object);
    void afterBuyItemSuccessFunc(engine::RefCounted* object);
    void onCloseCallback(engine::RefCounted* object);
    void addHighlight(engine::Node* entry);
    // Shrinks the board to 0.2, then fn.
    void shrinkBoard(Callback fn);

    engine::Node* m_board = nullptr;
    engine::ui::ScrollView* m_list = nullptr;
    // The entry the list is cloned from, kept out of the list.
    engine::RefPtr<engine::ui::ImageView> m_template;
    int m_buyingId = -1;
};
