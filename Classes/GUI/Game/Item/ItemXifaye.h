#pragma once

#include "GUI/Game/Item/ItemBase.h"

// A liquid (the shampoo, the face wash): each gesture over a foam place raises the foam there. Let go, it
// is done once nine foam places in ten have been foamed.
class ItemXifaye : public ItemBase {
public:
    using ItemBase::ItemBase;

    bool init() override;
    void TouchEnd() override;
    [[nodiscard]] bool onTriggerMonster() override;
};
