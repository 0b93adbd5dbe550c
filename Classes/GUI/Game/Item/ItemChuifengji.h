#pragma once

#include "GUI/Game/Item/ItemBase.h"

// The hair dryer: each gesture over a drip dries it. Once no drip shows, the dryer is done and, unless the
// hair was combed already, the hair fades to its dried picture. Done, it blows no more.
class ItemChuifengji : public ItemBase {
public:
    using ItemBase::ItemBase;

    bool init() override;
    [[nodiscard]] bool onTriggerMonster() override;
    // wet: the hair is wet again. Not wet: the dryer starts over and the drips run.
    void initMonsterImage(bool wet) override;

private:
    void checkDriedHair();
};
