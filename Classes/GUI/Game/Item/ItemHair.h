#pragma once

#include "GUI/Game/Item/ItemBase.h"

// The comb: the first stroke over the hair combs it (the customer's hair becomes the combed picture, the
// drips stop) and the comb is done.
class ItemHair : public ItemBase {
public:
    using ItemBase::ItemBase;

    bool init() override;
    [[nodiscard]] bool onTriggerMonster() override;
    // keepHair leaves the hair as it is and only stops the drips.
    void initMonsterImage(bool keepHair) override;
};
