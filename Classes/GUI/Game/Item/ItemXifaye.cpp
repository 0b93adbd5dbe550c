/*
 * Starts the use and hits on each trigger, then judges completion on release from how many targets
 * are in state 1.
 */
#include "GUI/Game/Item/ItemXifaye.h"

#include "GUI/Game/Monster/MonsterBase.h"

#include <algorithm>

bool ItemXifaye::init() {
    if (!ItemBase::init()) {
        return false;
    }
    listenHitEnd();
    return true;
}

bool ItemXifaye::onTriggerMonster() {
    startUse();
    hit();
    return true;
}

void ItemXifaye::TouchEnd() {
    // An empty list is kept out because the test below would read 0 >= 0 and finish the tool. With
    // 7 places all are needed: 6 gives 60 against 63.
    if (getUse() != ITEM_USE_DONE && !m_monsters.empty()) {
        const auto foamed = std::count_if(m_monsters.begin(), m_monsters.end(),
                                          [](const MonsterBase* target) { return target->getMonsterState() == 1; });
        // Nine in ten, counted in whole places so that 9 of 10 is exactly enough.
        if (foamed * 10 >= static_cast<long>(m_monsters.size()) * 9) {
            setUse(ITEM_USE_DONE);
        }
    }
    goHome();
}
