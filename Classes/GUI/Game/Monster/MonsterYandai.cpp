/*
 * Lays a hidden mask over the picture in init() and shows it on the first eye patch hit. That hit
 * sets m_applied, which blocks further ones, takes one hit off the count and starts the delay that
 * ends in onHitComplete(). A missing mask image does not fail init(): the hit and its delay then
 * run without it.
 */
#include "GUI/Game/Monster/MonsterYandai.h"

#include "Entity/Monster.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/ui/ImageView.h"

bool MonsterYandai::init() {
    if (!MonsterBase::init()) {
        return false;
    }
    if (!m_picture) {
        return true;
    }
    const bool right = m_record->m_flag == 1;
    m_overlay =
        engine::ui::ImageView::create(right ? "res/spa/spa_daoju_yantiemo_1.png" : "res/spa/spa_daoju_yantiemo.png");
    if (!m_overlay) {
        return true;
    }
    const engine::Size size = m_picture->getContentSize();
    m_overlay->setAnchorPoint({0.5f, 0.5f});
    // Centred on the picture, then lowered: on a picture of 100 by 60 the right mask sits at (50,
    // 22) and the left one at (50, 17).
    m_overlay->setPosition({size.width * 0.5f, size.height * 0.5f - (right ? 8.0f : 13.0f)});
    m_overlay->setScale(1.0f);
    m_overlay->setVisible(false);
    m_picture->addChild(m_overlay);
    return true;
}

void MonsterYandai::onHitStart(ItemBase* tool, EGameItemHitProcessId processId, bool) {
    if (!m_picture || !tool) {
        return;
    }
    m_hittingTool = tool;
    if (processId != HIT_PROCESS_EYE_PATCH || m_applied) {
        return;
    }
    m_applied = true;
    --m_remainingHits;
    if (m_overlay) {
        m_overlay->setVisible(true);
    }
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(5.0f), engine::CallFunc::create([this] { onHitComplete(); })}));
}
