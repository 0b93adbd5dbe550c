#pragma once

#include "GUI/Game/Monster/MonsterBase.h"

// An eye bag: the eye mask lies on it for five seconds, and then the bag is gone with the mask. The left
// and the right one ("Flag" 0 and 1) have masks of their own.
class MonsterYandai : public MonsterBase {
public:
    using MonsterBase::MonsterBase;

    bool init() override;
    void onHitStart(ItemBase* tool, EGameItemHitProcessId processId, bool flag) override;

    [[nodiscard]] engine::ui::ImageView* getOverlay() const { return m_overlay; }
    [[nodiscard]] bool isApplied() const { return m_applied; }

private:
    engine::ui::ImageView* m_overlay = nullptr; // a child of the picture
    bool m_applied = false;
};
