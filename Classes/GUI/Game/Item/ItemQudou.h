#pragma once

#include "GUI/Game/Item/ItemBase.h"

// The two pimple tools: the first (10) squeezes fresh pimples only, the second (11) takes away squeezed
// ones only. Let go, the first is done when no pimple is fresh, the second when every pimple is gone.
class ItemQudou : public ItemBase {
public:
    static constexpr int kSqueezer = 10;

    using ItemBase::ItemBase;

    bool init() override;
    void TouchEnd() override;
    [[nodiscard]] bool onTriggerMonster() override;
};
