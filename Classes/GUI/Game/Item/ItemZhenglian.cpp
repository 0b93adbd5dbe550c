/*
 * Starts the use and hits on each trigger; on release the tool is done if no target is still in
 * state 0, and then goes home.
 */
#include "GUI/Game/Item/ItemZhenglian.h"

#include "GUI/Game/Monster/MonsterBase.h"

#include <algorithm>

bool ItemZhenglian::init() {
    if (!ItemBase::init()) {
        return false;
    }
    listenHitEnd();
    return true;
}

bool ItemZhenglian::onTriggerMonster() {
    startUse();
    hit();
    return true;
}

void ItemZhenglian::TouchEnd() {
    if (std::all_of(m_monsters.begin(), m_monsters.end(),
                    [](const MonsterBase* target) { return target->getMonsterState() != 0; })) {
        setUse(ITEM_USE_DONE);
    }
    goHome();
}
