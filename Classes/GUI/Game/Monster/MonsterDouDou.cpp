/*
 * Takes its hits in two stages gated by m_monsterState: a squeeze in state 0 swaps the picture and
 * sets 1, and fading hits after that dim the picture and set 2.
 */
#include "GUI/Game/Monster/MonsterDouDou.h"

#include "engine/actions/FadeTo.h"
#include "engine/ui/ImageView.h"

void MonsterDouDou::onHitStart(ItemBase* tool, EGameItemHitProcessId processId, bool) {
    if (!m_picture || !tool) {
        return;
    }
    m_hittingTool = tool;
    if (processId == HIT_PROCESS_SQUEEZE && m_monsterState == 0) {
        m_picture->setVisible(true);
        m_picture->loadTexture("res/spa/monster_doudou02.png");
        m_monsterState = 1;
    } else if (processId == HIT_PROCESS_FADE && m_monsterState != 0 && !isBusy()) {
        --m_remainingHits;
        // The hit that brings the count to 0 still fades; later ones change neither opacity nor
        // state.
        if (m_remainingHits >= 0) {
            runBusy(engine::FadeTo::create(0.5f, hitsOpacity()));
            m_monsterState = 2;
        }
    }
}
