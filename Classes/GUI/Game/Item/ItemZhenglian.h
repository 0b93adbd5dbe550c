#pragma once

#include "GUI/Game/Item/ItemBase.h"

// The face steamer: each gesture over the face lets drops out. Let go, it is done once every place has
// had its drops.
class ItemZhenglian : public ItemBase {
public:
    using ItemBase::ItemBase;

    bool init() override;
    void TouchEnd() override;
    [[nodiscard]] bool onTriggerMonster() override;
};
