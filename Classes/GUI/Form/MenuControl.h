#pragma once

#include "GUI/Form/BaseControl.h"
#include "GUI/Form/AlertHandler.h"

#include "engine/core/Geometry.h"
#include "engine/ui/Widget.h"

namespace engine {
class RefCounted;
}
namespace engine::ui {
class Button;
class TextAtlas;
} // namespace engine::ui

// The bar over the house hub and the rooms: the gold counter with the shop entry, the settings button, the
// way back to the hub, the jumps between rooms and the arrows that page through a room's tools. It shows
// and saves every gold total posted as "TOTAL_GLOB". The screen that creates it shows or hides its parts.
class MenuControl : public BaseControl {
public:
    static constexpr int kGoldDisplayCap = 99999;
    static constexpr int kBoxTag = 90000;

    [[nodiscard]] static MenuControl* create();
    MenuControl();
    ~MenuControl() override;

    bool init() override;

    // Shows n and makes it the player's saved gold.
    void setGoldTotalSum(int n);
    // Shows n only (a count-up while coins fly in).
    void setGoldsetTotalSum(int n);
    void setGenXinTotalSum(engine::RefCounted* object);
    void HidBox(engine::RefCounted* object);
    void hiddenbox();

    void setCommonPanelVisible(bool visible);
    void setStoreBtnVisible(bool visible);
    void setToDressBtnVisible(bool visible);
    void setToMakeupBtnVisible(bool visible);
    void setToCameraBtnVisible(bool visible);
    void setSettingBtnVisible(bool visible);
    void setSelectBtnVisible(bool visible);
    void setLeftBtnVisible(bool visible);
    void setRightBtnVisible(bool visible);
    void setgameBtnVisible(bool visible);
    void setGoldImgBtnVisible(bool visible);
    void setPanelPosVisible(bool visible);

    void onSelectBtnCallBack(MBCLICK_TYPE click, void* data);

    // World position of the gold icon's anchor: where flying coins go.
    [[nodiscard]] engine::Vec2 getGoldIconPosition() const { return m_goldIconPosition; }

private:
    void onSelectButtonClicked(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void onSettingButtonClicked(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void onStoreButtonClicked(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void onLeftButtonClicked(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void onRightButtonClicked(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void onToDressButtonClicked(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void onToMakeupButtonClicked(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void onToCameraButtonClicked(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void showGold(int n);

    engine::Node* m_root = nullptr;
    engine::ui::Widget* m_commonPanel = nullptr;
    engine::ui::Button* m_selectButton = nullptr;
    engine::ui::Button* m_settingButton = nullptr;
    engine::ui::Button* m_gameButton = nullptr;
    engine::ui::Button* m_toDressButton = nullptr;
    engine::ui::Button* m_toMakeupButton = nullptr;
    engine::ui::Button* m_toCameraButton = nullptr;
    engine::ui::Button* m_leftButton = nullptr;
    engine::ui::Button* m_rightButton = nullptr;
    engine::ui::Widget* m_goldPanel = nullptr;
    engine::ui::TextAtlas* m_goldLabel = nullptr;
    engine::ui::Widget* m_plusSign = nullptr;
    engine::ui::Widget* m_storeEntry = nullptr;
    engine::Vec2 m_goldIconPosition;
    engine::ui::Widget* m_panelPos = nullptr;
    engine::ui::Button* m_giftButton = nullptr;
    engine::ui::Widget* m_promotionPanel = nullptr;
};
