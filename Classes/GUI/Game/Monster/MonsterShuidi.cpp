/*
 * Shows drops that go away in one of two ways. Water pops them in while they are hidden, and the
 * pop-in's callback starts ShowAutoDisappear(), a slide of two seconds. A wipe that arrives while
 * nothing else is running takes one hit and dims them. Both ways end in resetHidden(), after which
 * water can show them again as long as hits remain.
 */
#include "GUI/Game/Monster/MonsterShuidi.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/ui/ImageView.h"

void MonsterShuidi::onHitStart(ItemBase* tool, EGameItemHitProcessId processId, bool) {
    if (!m_picture || !tool) {
        return;
    }
    m_hittingTool = tool;
    // Wiped drops stay wiped: counting on would wrap their opacity.
    if (m_remainingHits == 0) {
        return;
    }
    if (processId == HIT_PROCESS_WATER && !m_visual) {
        m_visual = true;
        popIn([this] { ShowAutoDisappear(); });
        m_monsterState = 1;
    } else if (processId == HIT_PROCESS_FADE && m_visual && !isBusy()) {
        --m_remainingHits;
        std::vector<engine::IntervalAction*> steps{engine::FadeTo::create(0.5f, hitsOpacity())};
        // With 2 hits, the first wipe leaves 1 and just dims the drops; the second reaches 0 and
        // hides them once its fade has ended.
        if (m_remainingHits <= 0) {
            steps.push_back(engine::CallFunc::create([this] { resetHidden(); }));
        }
        runBusy(engine::Sequence::create(steps));
    }
}

void MonsterShuidi::ShowAutoDisappear() {
    // Wiped during the pop-in, they are gone already.
    if (!m_visual || isBusy()) {
        return;
    }
    runBusy(engine::Sequence::create(
        {engine::Spawn::create({engine::FadeOut::create(2.0f), engine::MoveBy::create(2.0f, {0.0f, -20.0f})}),
         engine::CallFunc::create([this] { resetHidden(); })}));
}

void MonsterShuidi::resetHidden() {
    resetPicture();
    m_visual = false;
}
