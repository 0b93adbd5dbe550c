/*
 * Builds the pointing hand and gives it an endless motion chosen by the tip type. Each motion is
 * one round trip wrapped in RepeatForever. The moves are relative, because the caller places the
 * hand only after it has been returned.
 */
#include "Sup/SupTips.h"

#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/ui/ImageView.h"

namespace sup {

namespace {

// Out by `delta` and back, each way in `seconds`.
engine::IntervalAction* thereAndBack(engine::Vec2 delta, float seconds) {
    // The second move undoes the first exactly; any remainder would add up with each repeat and
    // the hand would drift away.
    return engine::Sequence::create({engine::MoveBy::create(seconds, delta), engine::MoveBy::create(seconds, -delta)});
}

// Each Spawn moves and scales at the same time, so a tap takes 0.5 s and ends with no offset and a
// scale of 1.
engine::IntervalAction* press() {
    const engine::Vec2 push{20.0f, 20.0f};
    return engine::Sequence::create(
        {engine::Spawn::create({engine::MoveBy::create(0.25f, push), engine::ScaleTo::create(0.25f, 1.2f)}),
         engine::Spawn::create({engine::MoveBy::create(0.25f, -push), engine::ScaleTo::create(0.25f, 1.0f)})});
}

} // namespace

engine::ui::ImageView* SupTips::ShowHandTips(ETipsType type, int distance) {
    engine::ui::ImageView* hand =
        engine::ui::ImageView::create("ani_tip_shou.png", engine::ui::TextureType::SpriteFrame);
    if (hand == nullptr) {
        return nullptr;
    }
    const float d = static_cast<float>(distance);
    // The time grows with the distance, so the speed stays at 500 points per second: 100 points
    // take 0.2 s each way.
    const float seconds = d * 0.002f;
    engine::IntervalAction* motion = nullptr;
    switch (type) {
    case TIPS_MOVE_RIGHT:
        motion = thereAndBack({d, 0.0f}, seconds);
        break;
    case TIPS_MOVE_LEFT:
        motion = thereAndBack({-d, 0.0f}, seconds);
        break;
    case TIPS_MOVE_DOWN:
        motion = thereAndBack({0.0f, -d}, seconds);
        break;
    case TIPS_PRESS:
        hand->setAnchorPoint({0.0f, 1.0f});
        motion = press();
        break;
    // TIPS_STILL and unknown values leave motion null, and the hand is returned without an action.
    default:
        break;
    }
    if (motion != nullptr) {
        hand->runAction(engine::RepeatForever::create(motion));
    }
    return hand;
}

engine::ui::ImageView* SupTips::ShowArrowsTips(ETipsType type, int distance) {
    return ShowHandTips(type, distance);
}

} // namespace sup
