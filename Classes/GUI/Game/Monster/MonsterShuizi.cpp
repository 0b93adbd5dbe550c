#include "GUI/Game/Monster/MonsterShuizi.h"

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "engine/ui/ImageView.h"

void MonsterShuizi::onHitStart(ItemBase* tool, EGameItemHitProcessId processId, bool) {
    if (!m_picture || !tool) {
        return;
    }
    m_hittingTool = tool;
    // A cleared stain stays cleared: counting on would wrap its opacity and finish the tool again.
    if (m_remainingHits == 0) {
        return;
    }
    if (processId == HIT_PROCESS_WATER && !m_visual) {
        m_visual = true;
        // Wetted counts as treated for the steamer, whose job is done once every place has been misted.
        m_monsterState = 1;
        m_picture->setVisible(true);
        m_picture->setOpacity(0);
        m_picture->runAction(engine::FadeIn::create(0.5f));
    } else if (processId == HIT_PROCESS_FADE && m_visual && !isBusy()) {
        --m_remainingHits;
        std::vector<engine::IntervalAction*> steps{engine::FadeTo::create(0.5f, hitsOpacity())};
        if (m_remainingHits <= 0) {
            steps.push_back(engine::CallFunc::create([this] {
                initMonsterStatus();
                EntityMgr::instance()->createPlayer()->setItemUse(kWipeTool, ITEM_USE_DONE);
            }));
        }
        runBusy(engine::Sequence::create(steps));
    }
}

void MonsterShuizi::initMonsterStatus() {
    resetPicture();
    m_visual = false;
}
