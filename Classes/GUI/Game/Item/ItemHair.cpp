#include "GUI/Game/Item/ItemHair.h"

#include "Entity/Monster.h"
#include "GUI/Game/Monster/MonsterBase.h"
#include "GUI/Game/PersonLayer.h"

namespace {

constexpr int kHairDripType = 2;

} // namespace

bool ItemHair::init() {
    if (!ItemBase::init()) {
        return false;
    }
    listenHitEnd();
    return true;
}

bool ItemHair::onTriggerMonster() {
    if (getUse() == ITEM_USE_NONE) {
        setUse(ITEM_USE_DONE);
    }
    hit();
    initMonsterImage(false);
    return true;
}

void ItemHair::initMonsterImage(bool keepHair) {
    if (!keepHair) {
        if (PersonLayer* person = PersonLayer::find()) {
            person->RefreshHair("res/makeup/makeup_toufa03.png");
        }
    }
    // A copy: hiding a drip never changes the list, but stays safe if a kind ever did.
    const std::vector<MonsterBase*> targets = m_monsters;
    for (MonsterBase* target : targets) {
        if (target->getMonster()->m_type == kHairDripType) {
            target->RefreshMonster(false);
        }
    }
}
