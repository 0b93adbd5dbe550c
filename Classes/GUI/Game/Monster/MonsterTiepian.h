#pragma once

#include "GUI/Game/Monster/MonsterBase.h"

#include <functional>

// A patch place under the eye: the patch tool lays a patch there, which stays until the player taps it to
// peel it off (it drops away as it fades). Laid once, it counts as laid (target state 1) even after
// peeling. A new patch picture chosen in the sub-menu waits until the patch on the face is off.
class MonsterTiepian : public MonsterBase {
public:
    using MonsterBase::MonsterBase;

    bool init() override;
    void onHitStart(ItemBase* tool, EGameItemHitProcessId processId, bool flag) override;
    void ChangeMonsterImage(int subMenuId) override;
    // A laid patch is peeled off.
    void initMonsterStatus() override;

    // Off the face, ready to be laid again; the target state stays.
    void RefreshMonster();
    // The patch drops by offset while it fades, in 0.5, then `then`; it takes no touches meanwhile.
    void ShowDisappearAni(engine::Vec2 offset, std::function<void()> then);
    void changeMonsterAfter();

    [[nodiscard]] int getNextImageId() const { return m_nextImageId; }

private:
    void peelOff(std::function<void()> then);

    int m_nextImageId = -1;
};
