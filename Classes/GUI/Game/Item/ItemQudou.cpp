/*
 * Lets a hit through only when the current target's state suits the tool: 0 for kSqueezer, 1 for
 * the other, whose finished state is 2. A target in another state still starts the use but takes
 * no hit.
 */
#include "GUI/Game/Item/ItemQudou.h"

#include "GUI/Game/Monster/MonsterBase.h"

#include <algorithm>

bool ItemQudou::init() {
    if (!ItemBase::init()) {
        return false;
    }
    listenHitEnd();
    return true;
}

bool ItemQudou::onTriggerMonster() {
    startUse();
    const int wanted = m_type == kSqueezer ? 0 : 1;
    if (m_currentMonster && m_currentMonster->getMonsterState() == wanted) {
        hit();
    }
    return true;
}

void ItemQudou::TouchEnd() {
    const bool squeezer = m_type == kSqueezer;
    if (std::all_of(m_monsters.begin(), m_monsters.end(), [squeezer](const MonsterBase* target) {
            return squeezer ? target->getMonsterState() != 0 : target->getMonsterState() == 2;
        })) {
        setUse(ITEM_USE_DONE);
    }
    goHome();
}
