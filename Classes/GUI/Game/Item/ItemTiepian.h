#pragma once

#include "GUI/Game/Item/ItemBase.h"

// The eye patch and the eye mask: laid on a free place under the eye it stays there (the tool stops
// following the finger) and, let go, a new one grows in the tool bar; dropped anywhere else it falls away
// as it fades and then grows back. The sub-menu chooses the patch's picture. Done when every place has
// been laid once.
class ItemTiepian : public ItemBase {
public:
    using ItemBase::ItemBase;

    bool init() override;
    void TouchEnd() override;
    [[nodiscard]] bool onTriggerMonster() override;
    void ItemShowImg() override;
    void RefreshItemAndMonsterImage(int subMenuId) override;

    // The icon drops by offset while it fades, in 0.5, then `then`; it takes no touches meanwhile.
    void ShowDisappearAni(engine::Vec2 offset, std::function<void()> then);
};
