/*
 * Runs the drying gesture over the tool's targets until none of them shows, then records the tool
 * as done and swaps the hair picture. initMonsterImage(false) resets the state, after which
 * onTriggerMonster acts again.
 */
#include "GUI/Game/Item/ItemChuifengji.h"

#include "GUI/Game/Monster/MonsterBase.h"
#include "GUI/Game/PersonLayer.h"

#include <algorithm>

bool ItemChuifengji::init() {
    if (!ItemBase::init()) {
        return false;
    }
    listenHitEnd();
    return true;
}

bool ItemChuifengji::onTriggerMonster() {
    if (getUse() == ITEM_USE_DONE) {
        return true;
    }
    startUse();
    hit();
    checkDriedHair();
    return true;
}

void ItemChuifengji::checkDriedHair() {
    // With no targets at all none_of is true, and the tool is done at once.
    if (!std::none_of(m_monsters.begin(), m_monsters.end(),
                      [](const MonsterBase* target) { return target->getMonsterVisual(); })) {
        return;
    }
    setUse(ITEM_USE_DONE);
    PersonLayer* person = PersonLayer::find();
    if (person && !person->getHairShufa()) {
        person->RefreshDryHair("res/makeup/makeup_toufa02.png");
    }
}

void ItemChuifengji::initMonsterImage(bool wet) {
    if (wet) {
        if (PersonLayer* person = PersonLayer::find()) {
            person->RefreshHair("res/makeup/makeup_toufa01.png");
        }
        return;
    }
    setUse(ITEM_USE_NONE);
    // The copy keeps the loop valid should a refresh change m_monsters.
    const std::vector<MonsterBase*> targets = m_monsters;
    for (MonsterBase* target : targets) {
        target->RefreshMonster(true);
    }
}
