/*
 * Counts a hit on each trigger and, for item types 1 and 3, also shows the hair drips during the
 * gesture and ends the person's rinse animation once the touch is over.
 */
#include "GUI/Game/Item/ItemGeneral.h"

#include "Entity/Monster.h"
#include "GUI/Game/Monster/MonsterBase.h"
#include "GUI/Game/PersonLayer.h"

namespace {

constexpr int kHairDripType = 2;

bool rinses(EGameItemType type) {
    return type == 1 || type == 3;
}

} // namespace

bool ItemGeneral::init() {
    if (!ItemBase::init()) {
        return false;
    }
    listenHitEnd();
    return true;
}

void ItemGeneral::TouchEnd() {
    ItemBase::TouchEnd();
    if (rinses(m_type)) {
        if (PersonLayer* person = PersonLayer::find()) {
            person->playChoutoufaAni(false);
        }
    }
}

bool ItemGeneral::onTriggerMonster() {
    hit();
    if (rinses(m_type)) {
        for (MonsterBase* target : m_monsters) {
            // Drips whose visual flag is already set are skipped, so repeated hits do not refresh
            // them again.
            if (target->getMonster()->m_type == kHairDripType && !target->getMonsterVisual()) {
                target->RefreshMonster(true);
            }
        }
    }
    return true;
}
