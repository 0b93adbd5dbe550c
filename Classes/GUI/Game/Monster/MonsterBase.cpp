/*
 * Gives tool targets their picture, their count of hits and their links to the tools. A tool calls
 * onHitStart, which picks a reaction by process id and runs it on the picture; its end calls
 * onHitComplete, and with no hits left that asks the hitting tool to remove the target. The
 * reaction lives on the picture under kBusyTag, while calls back to the tool live on this node
 * under kToolCallTag. Links are kept on both sides, so leaveTools and unlinkTool clear them before
 * a pointer can go stale.
 */
#include "GUI/Game/Monster/MonsterBase.h"

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Game/Item/ItemBase.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Ease.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/ui/ImageView.h"

#include <algorithm>

// The record is read at once and must not be null. Its m_doneNum is the number of hits the target
// takes.
MonsterBase::MonsterBase(Monster* record) : m_record(record), m_remainingHits(record->m_doneNum) {}

MonsterBase::~MonsterBase() {
    leaveTools();
}

void MonsterBase::leaveTools() {
    // A call to the tool that hit last would find it gone.
    stopActionByTag(kToolCallTag);
    m_hittingTool = nullptr;
    // The list is moved out first, so a tool that answers forgetMonster with unlinkTool cannot
    // change the vector being walked.
    const std::vector<ItemBase*> tools = std::move(m_tools);
    m_tools.clear();
    for (ItemBase* tool : tools) {
        tool->forgetMonster(this);
    }
}

void MonsterBase::beginDrawing(engine::Vec2 lastPaintPoint) {
    m_lastPaintPoint = lastPaintPoint;
    m_drawing = true;
}

bool MonsterBase::init() {
    if (!BaseControl::init()) {
        return false;
    }
    // "NA" stands for no picture: init still succeeds, with an empty content size, and onHitStart
    // then ignores hits. A named picture that cannot be created fails init.
    if (m_record->m_defaultPic != "NA") {
        m_picture = engine::ui::ImageView::create(m_record->m_defaultPic);
        if (!m_picture) {
            return false;
        }
        m_picture->setAnchorPoint({0.5f, 0.5f});
        m_picture->setVisible(m_record->m_visible);
        m_picture->setRotation(static_cast<float>(m_record->m_rotation));
        m_picture->setScale(static_cast<float>(m_record->m_scale) / 10.0f);
        addChild(m_picture);
    }
    setContentSize(m_picture ? m_picture->getContentSize() : engine::Size{});
    return true;
}

bool MonsterBase::hasGraphicsBoard() const {
    return m_record->m_graphicsBoardMode != -1;
}

// Tests run from cheapest refusal to counting. A null tool only clears m_hittingTool, and
// HIT_PROCESS_COMPLETE skips both the busy test and the count. Ids 5 to 10 change nothing here
// beyond the remembered tool.
void MonsterBase::onHitStart(ItemBase* tool, EGameItemHitProcessId processId, bool) {
    if (!m_picture) {
        return;
    }
    m_hittingTool = tool;
    if (!tool) {
        return;
    }
    if (processId == HIT_PROCESS_COMPLETE) {
        onComplete();
        return;
    }
    if (processId < HIT_PROCESS_COUNT || processId > HIT_PROCESS_SLIDE_OUT) {
        return;
    }
    // Tested before the count goes down, so a hit ignored during a reaction costs nothing. Plain
    // counting has no reaction to wait for and takes hits at any pace.
    if (processId != HIT_PROCESS_COUNT && isBusy()) {
        return;
    }
    --m_remainingHits;
    // Hits after the last one take the count below zero and end here, so completion is not started
    // again.
    if (m_remainingHits < 0) {
        return;
    }
    // The share left after this hit: with m_doneNum 4 the first hit gives 3 / 4 = 0.75 and the
    // last 0. The zero test avoids a division by zero.
    const float left = m_record->m_doneNum != 0 ? static_cast<float>(m_remainingHits) / m_record->m_doneNum : 0.0f;
    engine::IntervalAction* reaction = nullptr;
    switch (processId) {
    case HIT_PROCESS_SHRINK:
        reaction = engine::ScaleTo::create(0.5f, left);
        break;
    case HIT_PROCESS_FADE:
        reaction = engine::FadeTo::create(0.5f, hitsOpacity());
        break;
    case HIT_PROCESS_DROP:
        reaction =
            engine::Ease::create(engine::EaseCurve::ExponentialIn, engine::MoveBy::create(0.5f, {0.0f, -150.0f}));
        break;
    case HIT_PROCESS_SLIDE_OUT:
        // Earlier hits only count; with m_doneNum 3 the first two show nothing and the third
        // slides the picture out as it shrinks.
        if (m_remainingHits != 0) {
            return;
        }
        reaction = engine::Spawn::create(
            {engine::MoveBy::create(0.25f, {-80.0f, 0.0f}), engine::ScaleTo::create(0.25f, 0.0f)});
        break;
    default:
        onHitComplete();
        return;
    }
    // onHitComplete waits for the reaction, so the picture is not hidden before its last movement
    // has been seen.
    runBusy(engine::Sequence::create({reaction, engine::CallFunc::create([this] { onHitComplete(); })}));
}

bool MonsterBase::isBusy() const {
    engine::Action* busy = m_picture ? m_picture->getActionByTag(kBusyTag) : nullptr;
    return busy && (m_remainingHits == 0 || !busy->isDone());
}

void MonsterBase::resetPicture() {
    if (!m_picture) {
        return;
    }
    m_picture->setPosition({0.0f, 0.0f});
    m_picture->setVisible(false);
    m_picture->setOpacity(255);
}

// The picture must exist here, unlike in resetPicture, which checks for it.
void MonsterBase::popIn(std::function<void()> then) {
    m_picture->setVisible(true);
    m_picture->setScale(0.0f);
    std::vector<engine::IntervalAction*> steps{engine::ScaleTo::create(0.5f, 1.2f),
                                               engine::ScaleTo::create(0.5f, 1.0f)};
    if (then) {
        steps.push_back(engine::CallFunc::create(std::move(then)));
    }
    m_picture->runAction(engine::Sequence::create(steps));
}

uint8_t MonsterBase::hitsOpacity() const {
    if (m_record->m_doneNum == 0) {
        return 0;
    }
    const float share = static_cast<float>(m_remainingHits) / static_cast<float>(m_record->m_doneNum);
    // With 3 of 4 hits left, 0.75 * 255 is 191.25, cut to 191. The clamp matters because
    // m_remainingHits can fall below zero, which would not fit a byte.
    return static_cast<uint8_t>(std::clamp(share, 0.0f, 1.0f) * 255.0f);
}

void MonsterBase::runBusy(engine::Action* reaction) {
    reaction->setTag(kBusyTag);
    m_picture->runAction(reaction);
}

void MonsterBase::onHitComplete() {
    if (m_remainingHits >= 1) {
        return;
    }
    if (m_picture) {
        m_picture->setVisible(false);
    }
    // Removal runs as a tagged action rather than directly, so unlinkTool can cancel it. The tool
    // is looked up when the action runs, as it may have been cleared by then.
    engine::Action* removal = engine::CallFunc::create([this] {
        if (m_hittingTool) {
            m_hittingTool->removeHitMonster(this);
        }
    });
    removal->setTag(kToolCallTag);
    runAction(removal);
}

void MonsterBase::onComplete() {
    if (m_picture) {
        m_picture->setVisible(false);
    }
    if (!m_hittingTool) {
        return;
    }
    // The tool type, not the tool: the write is due even when the tool has gone by then.
    const int type = m_hittingTool->getItemType();
    engine::Action* done = engine::Sequence::create(
        {engine::DelayTime::create(0.5f),
         engine::CallFunc::create([type] { EntityMgr::instance()->createPlayer()->setItemUse(type, ITEM_USE_DONE); })});
    done->setTag(kToolCallTag);
    runAction(done);
    // The touch ends last, after the tool's type has been read and the delayed write has been
    // queued.
    m_hittingTool->TouchEnd();
}

// This and the empty methods below are defaults: tools call them on their targets without knowing
// the kind, and a kind that does not override them simply does not react.
bool MonsterBase::DrawBoard(engine::Vec2) {
    return false;
}

void MonsterBase::SetBrushOrEraser(bool) {}

void MonsterBase::ChangeGraphicsBoard(int, bool) {}

void MonsterBase::ChangeMonsterImage(int) {}

void MonsterBase::initMonsterStatus() {}

bool MonsterBase::getCurrMonsterGraphicsNotZeroPixel() {
    return false;
}

void MonsterBase::RefreshMonster(bool) {}

void MonsterBase::runTwinkle(bool on) {
    if (!m_picture) {
        return;
    }
    if (on) {
        m_picture->setVisible(true);
        // One cycle lasts two seconds and repeats until runTwinkle(false), which stops all the
        // picture's actions, a hit reaction included.
        m_picture->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::FadeOut::create(1.0f), engine::FadeIn::create(1.0f)})));
    } else {
        m_picture->stopAllActions();
        m_picture->setVisible(false);
    }
}

void MonsterBase::runParticle(bool on) {
    if (m_particle) {
        m_particle->setVisible(on);
    }
}

void MonsterBase::removeParticle() {
    if (m_particle) {
        m_particle->removeFromParent();
        // Cleared so that later runParticle and removeParticle calls find nothing to act on.
        m_particle = nullptr;
    }
}

void MonsterBase::runAnimation(bool on) {
    if (!m_animation) {
        return;
    }
    m_animation->setVisible(on);
    auto* skeleton = dynamic_cast<engine::SkeletonNode*>(m_animation);
    if (!skeleton) {
        return;
    }
    if (!on) {
        // Emptying the tracks also lets the next runAnimation(true) pass the check for an empty
        // track 0 and start the loop again.
        skeleton->clearTracks();
        return;
    }
    const std::string name = EntityMgr::instance()->createPlayer()->getAnimationName(m_record->m_aniID);
    // An animation already on track 0 is left running, so repeated calls do not restart it.
    if (!name.empty() && skeleton->getCurrentAnimationName(0).empty()) {
        skeleton->setAnimation(0, name, true);
    }
}

void MonsterBase::linkTool(ItemBase* tool) {
    // A tool is listed once however often it links, so leaveTools tells it to forget this target
    // only once.
    if (std::find(m_tools.begin(), m_tools.end(), tool) == m_tools.end()) {
        m_tools.push_back(tool);
    }
}

void MonsterBase::unlinkTool(ItemBase* tool) {
    m_tools.erase(std::remove(m_tools.begin(), m_tools.end(), tool), m_tools.end());
    if (m_hittingTool == tool) {
        m_hittingTool = nullptr;
        // onHitComplete and onComplete share this tag, so several calls may be waiting; the loop
        // stops them until none is left.
        while (getActionByTag(kToolCallTag)) {
            stopActionByTag(kToolCallTag);
        }
    }
}
