#pragma once

#include "GUI/Game/Item/ItemBase.h"

// A choice tool (hair, eyes, ornaments, garments): it is never dragged; choosing an entry of its sub-menu
// dresses the customer at once and counts as done. The hair, eyes, earrings and head ornament change the
// customer's own pictures; the others fill their places on her, where a top, a skirt, a dress and a coat
// take turns with each other.
class ItemReplace : public ItemBase {
public:
    // The sub-menu's "nothing" entry: the place is left empty.
    static constexpr int kNothingEntry = 215;

    using ItemBase::ItemBase;

    void TouchBegin() override;
    void TouchMove() override;
    void TouchEnd() override;
    void RefreshItemAndMonsterImage(int subMenuId) override;

private:
    // The hair, eyes, head ornament and earrings: true when the choice was one of theirs.
    [[nodiscard]] bool refreshCustomer(const ItemSubMenu& entry);
    // One place of the tool; false leaves it empty.
    [[nodiscard]] bool dressTarget(MonsterBase* target, const ItemSubMenu& entry);
};
