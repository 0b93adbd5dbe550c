/*
 * Runs a loop on one picture: showing it resets it and pops it in, the pop-in's callback starts a
 * two-second slide with a fade, and the end of that shows it again. Hiding it clears m_visual and
 * stops the picture's actions, which breaks the loop. A drying hit on a shown picture hides it
 * that way, plays the splash and sets the state to 1.
 */
#include "GUI/Game/Monster/MonsterChuifengji.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/ui/ImageView.h"

void MonsterChuifengji::onHitStart(ItemBase* tool, EGameItemHitProcessId processId, bool) {
    if (!m_picture || !tool) {
        return;
    }
    m_hittingTool = tool;
    if (processId != HIT_PROCESS_DRY || !m_visual) {
        return;
    }
    RefreshMonster(false);
    if (auto* splash = engine::SkeletonNode::create("res/spa/shuidi.json", "res/spa/shuidi.atlas", 1.0f)) {
        addChild(splash);
        splash->setAnimation(0, "animation", false);
        // Played once, the splash has nothing more to show.
        splash->setEndListener([splash](int) { splash->runAction(engine::RemoveSelf::create()); });
    }
    m_monsterState = 1;
}

void MonsterChuifengji::RefreshMonster(bool shown) {
    if (!m_picture) {
        return;
    }
    m_visual = shown;
    // drip() ends with the picture 20 lower and at opacity 0, so place and opacity are put back
    // here, or the next round would start displaced and invisible.
    m_picture->setPosition({0.0f, 0.0f});
    m_picture->setVisible(shown);
    m_picture->setScale(1.0f);
    m_picture->setOpacity(255);
    if (!shown) {
        m_picture->stopAllActions();
        return;
    }
    popIn([this] { drip(); });
}

void MonsterChuifengji::drip() {
    if (isBusy()) {
        return;
    }
    runBusy(engine::Sequence::create(
        {engine::Spawn::create({engine::FadeOut::create(2.0f), engine::MoveBy::create(2.0f, {0.0f, -20.0f})}),
         engine::CallFunc::create([this] { RefreshMonster(true); })}));
}
