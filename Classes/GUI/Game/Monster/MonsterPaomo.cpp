/*
 * Switches foam on and off through m_visual: a foam hit counts while it is false, a water hit or
 * initMonsterStatus() while it is true. The wash drops the picture by 50 as it fades, then hands
 * it to resetPicture().
 */
#include "GUI/Game/Monster/MonsterPaomo.h"

#include "Entity/Monster.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/ui/ImageView.h"

void MonsterPaomo::onHitStart(ItemBase* tool, EGameItemHitProcessId processId, bool) {
    if (!m_picture || !tool) {
        return;
    }
    m_hittingTool = tool;
    if (processId == HIT_PROCESS_FOAM && !m_visual) {
        m_visual = true;
        setLocalZOrder(m_record->m_zorder);
        popIn();
        m_monsterState = 1;
    } else if (processId == HIT_PROCESS_WATER && m_visual) {
        washOff();
    }
}

void MonsterPaomo::initMonsterStatus() {
    if (m_visual) {
        washOff();
    }
}

void MonsterPaomo::washOff() {
    // Cleared when the wash begins, not when it ends, so a second water hit during the slide is
    // ignored.
    m_visual = false;
    if (isBusy()) {
        return;
    }
    runBusy(engine::Sequence::create(
        {engine::Spawn::create({engine::FadeOut::create(0.5f), engine::MoveBy::create(0.5f, {0.0f, -50.0f})}),
         engine::CallFunc::create([this] { resetPicture(); })}));
}
