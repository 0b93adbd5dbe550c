/*
 * Runs a timed fishing round. Two repeating timers send in fish and count the seconds down, while
 * update, once a frame, ties the rope to the hook, tests for a catch and clears fish that have
 * swum out. A touch starts cast; the hook comes back by itself, or through pullIn after a catch or
 * at a window edge, and both roads end in onHookBack, which lands the fish and frees the next
 * cast. m_phase steers this: 0 countdown, 1 ready, 2 hook out, 6 over. m_pausableNodes holds only
 * fish, and update casts its entries on that ground.
 */
#include "MiniGame/MiniFishingScene.h"

#include "MiniGame/Fish.h"
#include "App/createInitialised.h"
#include "GUI/Form/LayoutNodes.h"
#include "MiniGame/MiniCountdown.h"
#include "MiniGame/MiniGTools.h"
#include "MiniGame/MiniGameTable.h"
#include "MiniGame/MiniLayout.h"
#include "Sup/Tools.h"

#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Hide.h"
#include "engine/actions/Spawn.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/core/Touch.h"
#include "engine/particles/ParticleBatch.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodeTree.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int kOverlayTag = 7;
constexpr const char* kAddAnimation = "ANI_ZENGYI";
constexpr const char* kSubAnimation = "ANI_JIANYI";

engine::Size windowSize() {
    return engine::Stage::instance().getWindowSize();
}

// A reward piece's road: it pops out of the fish, waits, and flies into its counter while shrinking.
engine::Sequence* flyToCounter(float jumpX, engine::Vec2 counter, const std::function<void()>& arrived) {
    // The piece comes down roughly 70 to 130 below its start, at random, so several pieces spread
    // out. `arrived` runs after 1.3 s: 0.2 wait, 0.3 jump, 0.3 rest and 0.5 flight.
    const float jumpY = static_cast<float>(Tools::random(0, 60) - 30 - 100);
    const float height = static_cast<float>(Tools::random(0, 60) - 30 + 100);
    return engine::Sequence::create(
        {engine::DelayTime::create(0.2f), engine::Show::create(),
         engine::JumpBy::create(0.3f, {jumpX, jumpY}, height, 1), engine::DelayTime::create(0.3f),
         engine::Spawn::create({engine::MoveTo::create(0.5f, counter), engine::ScaleTo::create(0.5f, 0.2f)}),
         engine::CallFunc::create(arrived), engine::RemoveSelf::create()});
}

} // namespace

engine::Scene* MiniFishingScene::createScene() {
    return MiniGTools::sceneWith(create());
}

MiniFishingScene* MiniFishingScene::create() {
    return createInitialised<MiniFishingScene>();
}

MiniFishingScene::MiniFishingScene() : MiniBaseLayer(MiniGameTable::kFishing) {
    engine::SpriteFrameCache::instance().addSheet(m_folder + "Fishing/Fishing.plist");
    MiniGTools::addAnimation("fish_ani_zengyi_", kAddAnimation, 99);
    MiniGTools::addAnimation("fish_ani_jianyi_", kSubAnimation, 99);
}

MiniFishingScene::~MiniFishingScene() {
    MiniGTools::getInstance()->stopAllSound();
}

bool MiniFishingScene::init() {
    if (!buildLayout()) {
        return false;
    }
    listenForTouches();
    // update uses the rope and the hook without a null test, so it may start only after
    // buildLayout has succeeded.
    scheduleUpdate();
    startGame();
    return true;
}

bool MiniFishingScene::buildLayout() {
    LayoutNodes layout(m_folder + "Mini_Game_Fishing.json");
    engine::Node* top = layout.find("Panel_Top");
    engine::Node* bar = layout.find("Img_Bar_Bg");
    auto* pause = layout.find<engine::ui::Widget>("Button_Pause");
    engine::Node* sea = layout.find("Image_Sea");
    engine::Node* sky = layout.find("Image_Sky");
    auto* target = layout.find<engine::ui::Text>("Label_Target");
    m_timeLabel = layout.find<engine::ui::Text>("Label_Time");
    m_scoreLabel = layout.find<engine::ui::Text>("Label_Coin");
    if (!layout.isComplete()) {
        return false;
    }
    engine::ui::Widget* root = layout.getRoot();
    addChild(root, 0);
    m_gamePanel = root;
    const engine::Size window = windowSize();
    MiniLayout::placeAtTop(top);
    MiniLayout::stretchToWindowWidth(bar);
    pause->setPositionX(window.width - pause->getContentSize().width / 2.0f);
    onButtonEnded(pause, [this] { showPausePanel(); });
    m_pauseButtonPosition = pause->getWorldPosition();
    MiniLayout::stretchToWindowWidth(sea);
    const float seaHeight = sea->getContentSize().height;
    MiniLayout::stretchToWindowWidth(sky);
    // The sky takes the height the sea leaves, plus 40 for an overlap: window 1136, sea 700 and a
    // picture 400 high give 476 / 400 = 1.19.
    sky->setScaleY((window.height - seaHeight + 40.0f) / sky->getContentSize().height);
    sky->setPositionY(window.height);
    target->setString("35");

    m_boat = engine::Sprite::createWithSpriteFrameName("fishing_ani_chuang.png");
    m_hook = engine::Sprite::createWithSpriteFrameName("fishing_ani_hook.png");
    m_rope = engine::NineSliceSprite::create(m_folder + "Fishing/fishrope.png", {1, 0, 6, 2});
    // Every cast needs the rope and the hook, so the layer fails without these pictures; the
    // bubbles below are decoration and may be missing.
    if (!m_boat || !m_hook || !m_rope) {
        return false;
    }
    m_boat->setAnchorPoint({0, 0});
    m_boat->setPosition(window.width / 2.0f, 670.0f);
    root->addChild(m_boat, 2);

    if (auto* bubbles = engine::ParticleEmitter::create(m_folder + "Fishing/effect_diaoyu_paopao.plist")) {
        auto* batch = engine::ParticleBatch::create(bubbles->getTexture(), 500);
        bubbles->setPosition(window.width / 2.0f, 0.0f);
        batch->addChild(bubbles);
        addChild(batch, 10);
    }

    // Both points are offsets from the boat's lower left corner, its anchor, so they must be taken
    // after the boat is placed. The rope starts at the first; a landed fish jumps to the second.
    m_ropeOrigin = m_boat->getPosition() + engine::Vec2{5, 165};
    m_landingPoint = m_boat->getPosition() + engine::Vec2{188, 88};
    // 100 is the rope's rest length. cast, pullIn and the pull times in update and catchFish use
    // the same number, so they change together.
    m_rope->setContentSize({100, 2});
    m_rope->setAnchorPoint({0, 0.5f});
    m_rope->setColor(engine::Color3B{0, 0, 0});
    // The rope's black tint would otherwise pass on to its child, the hook.
    m_rope->setCascadeColorEnabled(false);
    m_rope->setPosition(m_ropeOrigin);
    m_rope->setRotation(90.0f);
    addChild(m_rope, 10);
    // Angles run clockwise with 90 pointing straight down, so the swing goes 45 degrees to either
    // side.
    m_rope->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::RotateTo::create(2.5f, 135.0f), engine::RotateTo::create(2.5f, 45.0f)})));
    m_hook->setAnchorPoint({0.5f, 1.0f});
    // Cancels the rope's 90 degrees: the hook hangs upright when the rope points down, its top on
    // the rope's end.
    m_hook->setRotation(-90.0f);
    m_hook->setPosition(m_rope->getContentSize().width, m_rope->getContentSize().height / 2.0f);
    m_rope->addChild(m_hook);
    return true;
}

void MiniFishingScene::startGame() {
    m_score = 0;
    m_phase = 0;
    m_countdownStep = 0;
    m_waves = 0;
    m_timeLeft = START_TIME;
    refresh();
    advanceCountdown();
    // Fish swim and the clock runs from the first step of the countdown; only casting waits for it.
    schedule([this](float dt) { createWaveFish(dt); }, "createWaveFish", 2.0f);
    schedule([this](float dt) { cunDownTick(dt); }, "cunDownTick", 1.0f);
}

void MiniFishingScene::advanceCountdown() {
    MiniCountdown::showStep(this, m_folder, m_countdownStep, MUSIC_FISH_BG);
    scheduleOnce(
        [this](float) {
            ++m_countdownStep;
            if (m_countdownStep < MiniCountdown::STEPS) {
                advanceCountdown();
                return;
            }
            m_phase = 1;
        },
        MiniCountdown::STEP_TIME, "countdown");
}

// Ends the round, the one place here that does; the timers stop first, so the panel opens once. A
// penalty that empties the clock in onSubTimeCallback takes effect at the next tick: max(0 - 1, 0)
// gives 0 again and the panel opens.
void MiniFishingScene::cunDownTick(float) {
    m_timeLeft = std::max(m_timeLeft - 1, 0);
    refresh();
    if (m_timeLeft == 0) {
        unschedule("createWaveFish");
        unschedule("cunDownTick");
        showGameOverPanel();
    }
}

void MiniFishingScene::createWaveFish(float) {
    const int count = Fish::waveSize(m_waves);
    for (int i = 0; i < count; ++i) {
        const float delay = i == 0 ? 0.0f : static_cast<float>(Tools::random(0, 30)) / 100.0f + 0.1f;
        spawnFish(Fish::idForRoll(Tools::random(0, 100)), delay);
    }
    ++m_waves;
}

Fish* MiniFishingScene::spawnFish(FISH_ID id, float delay) {
    const _FishData& data = Fish::getData(id);
    Fish* fish = Fish::create(data.frame, data.id);
    if (!fish) {
        return nullptr;
    }
    addChild(fish, 5);
    const engine::Size size = fish->getContentSize();
    // Time fish wear a pulsing sign: minus for a penalty, plus for a bonus.
    const char* overlay = data.kind == FISH_KIND_SUB_TIME   ? kSubAnimation
                          : data.kind == FISH_KIND_ADD_TIME ? kAddAnimation
                                                            : nullptr;
    engine::AnimationCache& animations = engine::AnimationCache::instance();
    if (overlay && animations.has(overlay)) {
        engine::Sprite* sprite = engine::Sprite::create();
        sprite->setPosition(data.kind == FISH_KIND_SUB_TIME ? engine::Vec2{0.7f * size.width, 0.44f * size.height}
                                                            : engine::Vec2{0.5f * size.width, 0.5f * size.height});
        sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animations.get(overlay))));
        fish->addChild(sprite, 1, kOverlayTag);
    }
    const float y = Fish::spawnHeight(size.height, m_lastSpawnHeight, m_lastSpawnHalfHeight);
    m_lastSpawnHeight = y;
    m_lastSpawnHalfHeight = size.height / 2.0f;
    const engine::Size window = windowSize();
    // The path runs from just outside one edge to just outside the other. With a window 640 wide
    // and a fish of 100, a right swimmer starts at x = -50, moves 740 and stops at 690; a left
    // swimmer goes from 690 to -50.
    float distance = window.width + size.width;
    if (Tools::random(0, 10) > 4) {
        fish->setDirection(FISH_DIRECTION_RIGHT);
        fish->setScaleX(-1.0f);
        fish->setPosition(-size.width / 2.0f, y);
    } else {
        fish->setPosition(window.width + size.width / 2.0f, y);
        distance = -distance;
    }
    fish->runAction(engine::Sequence::create({engine::DelayTime::create(delay),
                                              engine::MoveBy::create(data.swimTime, {distance, 0}),
                                              engine::CallFunc::createWithNode([](engine::Node* node) {
                                                  // Only marks the fish; removeFinishedFish takes it
                                                  // out later, from update, instead of inside the
                                                  // fish's own running action.
                                                  static_cast<Fish*>(node)->setFinished(true);
                                                  node->setVisible(false);
                                              })}));
    // Besides freezing with the round, the fish becomes catchable here, as update searches this
    // list.
    addPausableNode(fish);
    return fish;
}

bool MiniFishingScene::onTouchBegan(const engine::Touch&) {
    if (m_phase != 1) {
        return false;
    }
    cast();
    return true;
}

void MiniFishingScene::cast() {
    m_rope->pause();
    m_phase = 2;
    const float y = m_hook->getPosition().y;
    // The hook moves along the rope's own x axis, so its x is the rope's length: out from 100 to
    // 800 in 3 s and back in 3 s, unless a catch or an edge cuts it short.
    auto* out =
        engine::Sequence::create({engine::MoveTo::create(3.0f, {800, y}), engine::MoveTo::create(3.0f, {100, y}),
                                  engine::CallFunc::create([this] { onHookBack(); })});
    out->setTag(TAG_CAST);
    m_hook->runAction(out);
}

// Brings the hook back to the rest length in `seconds`. The caller must have stopped the hook's
// earlier move, or two moves would fight over it and onHookBack would run twice.
void MiniFishingScene::pullIn(float seconds) {
    auto* back = engine::Sequence::create({engine::MoveTo::create(seconds, {100, m_hook->getPosition().y}),
                                           engine::CallFunc::create([this] { onHookBack(); })});
    back->setTag(TAG_PULL);
    m_hook->runAction(back);
    restartRopeSound();
}

void MiniFishingScene::update(float) {
    m_rope->setContentSize({m_hook->getPosition().x, m_rope->getContentSize().height});
    if (m_phase == 2) {
        const float theta = m_rope->getRotation() * static_cast<float>(M_PI) / 180.0f;
        const float length = m_rope->getContentSize().width;
        const float k = m_hook->getContentSize().height;
        // This is the hook's centre: the hook reaches k beyond the rope's end, and y is subtracted
        // because angles run clockwise. At 90 degrees, length 400 and k = 40 it lies 420 straight
        // below the origin.
        const engine::Vec2 tip{m_ropeOrigin.x + std::cos(theta) * (length + k / 2.0f),
                               m_ropeOrigin.y - std::sin(theta) * (length + k / 2.0f)};
        // Only a cast is cut off at the edge. A pull carries another tag, so it is not restarted
        // on each frame in which the tip still lies outside. At length 450 the way back takes 350
        // / 700 * 5 = 2.5 s.
        if (m_hook->getActionByTag(TAG_CAST) && (tip.x <= 0.0f || tip.x >= windowSize().width)) {
            m_hook->stopActionByTag(TAG_CAST);
            pullIn((length - 100.0f) / 700.0f * 5.0f);
        }
        // An empty hook can still catch on its way back, since a pull does not change the phase.
        if (!m_hookedFish) {
            const engine::Rect hook{tip.x - k / 2.0f, tip.y - k / 2.0f, k, k};
            for (auto it = m_pausableNodes.rbegin(); it != m_pausableNodes.rend(); ++it) {
                auto* fish = static_cast<Fish*>(it->get());
                // A fish counts as a square with its height as the side, centred on it, so the
                // ends of a long fish do not catch.
                const float side = fish->getContentSize().height;
                const engine::Vec2 at = fish->getPosition();
                if (!fish->isFinished() && hook.intersects({at.x - side / 2.0f, at.y - side / 2.0f, side, side})) {
                    catchFish(fish);
                    // catchFish has just changed the list, so the loop must not go on with its
                    // iterator.
                    break;
                }
            }
        }
    }
    removeFinishedFish();
}

void MiniFishingScene::catchFish(Fish* fish) {
    // Leaving the list and the parent drops their references; this one keeps the fish alive until
    // the hook takes it.
    engine::RefPtr<Fish> keep(fish);
    fish->stopAllActions();
    removePausableNode(fish);
    if (engine::Node* overlay = fish->getChildByTag(kOverlayTag)) {
        overlay->removeFromParent();
    }
    fish->removeFromParent();
    const _FishData& data = Fish::getData(fish->getId());
    const float k = m_hook->getContentSize().height;
    fish->setAnchorPoint(data.hookAnchor);
    fish->setRotation(data.hookRotation);
    // Undoes the mirroring of a fish that swam right.
    fish->setScaleX(1.0f);
    fish->setPosition(0.0f, k / 2.0f);
    m_hook->addChild(fish);
    m_hookedFish = fish;
    // Stops the cast or an empty pull, whose own onHookBack would otherwise fire as well.
    m_hook->stopAllActions();
    const float length = m_rope->getContentSize().width;
    engine::log("_soundid stop step20 =%d", static_cast<int>(m_ropeSoundId));
    // Weight stretches the empty hook's time: weight 2 at length 450 takes 2 * 5 * 350 / 700 = 5 s
    // instead of 2.5.
    pullIn(data.weight * 5.0f * (length - 100.0f) / 700.0f);
    engine::log("_soundid  2 =%d", static_cast<int>(m_ropeSoundId));
}

void MiniFishingScene::onHookBack() {
    if (m_hookedFish) {
        engine::RefPtr<Fish> fish(m_hookedFish);
        m_hookedFish = nullptr;
        landFish(fish.get());
    }
    m_rope->resume();
    // A round that ended while the hook was out stays over.
    if (m_phase != 6) {
        m_phase = 1;
    }
    stopRopeSound();
}

void MiniFishingScene::landFish(Fish* fish) {
    // Taken while the fish still hangs on the hook, since its world place depends on that parent.
    const engine::Vec2 at = convertToNodeSpace(fish->convertToWorldSpaceAR({}));
    fish->removeFromParent();
    fish->setPosition(at);
    addChild(fish, 5);
    const _FishData& data = Fish::getData(fish->getId());
    MiniGTools* tools = MiniGTools::getInstance();
    switch (data.kind) {
    case FISH_KIND_POINTS:
        tools->playEffect(EFFECT_COIN2);
        throwStars(at, data.value);
        break;
    case FISH_KIND_SUB_TIME: {
        const engine::Size window = windowSize();
        if (engine::Sprite* flash = engine::Sprite::createWithSpriteFrameName("fish_attack_effect.png")) {
            flash->setPosition(window.width / 2.0f, window.height / 2.0f);
            flash->setScale(window.width / flash->getContentSize().width,
                            window.height / flash->getContentSize().height);
            addChild(flash, 10);
            flash->runAction(engine::Sequence::create(
                {engine::Repeat::create(
                     engine::Sequence::create({engine::FadeOut::create(0.1f), engine::FadeIn::create(0.1f)}), 3),
                 engine::RemoveSelf::create()}));
        }
        tools->playEffect(EFFECT_DAMAGE);
        // Any value other than 5 shows the 10 s picture, while the seconds taken off come from
        // data.value.
        throwClock(at, data.value == 5 ? "fish_sub_5s.png" : "fish_sub_10s.png", false, data.value);
        break;
    }
    case FISH_KIND_ADD_TIME:
        throwClock(at, data.value == 5 ? "fish_add_5s.png" : "fish_add_10s.png", true, data.value);
        break;
    }
    fish->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::JumpTo::create(1.0f, m_landingPoint, 200.0f, 1),
                                engine::ScaleTo::create(1.0f, 0.0f), engine::RotateBy::create(1.0f, 360.0f)}),
         engine::RemoveSelf::create()}));
}

// Throws one star per point; the score grows only as each lands, in onAddCoinCallback.
void MiniFishingScene::throwStars(engine::Vec2 from, int count) {
    const engine::Vec2 counter = convertToNodeSpace(MiniGTools::toWorldPoint(m_scoreLabel));
    for (int i = 0; i < count; ++i) {
        engine::Sprite* star = engine::Sprite::create(m_folder + "Common/ui_minigame_floor_stars.png");
        if (!star) {
            return;
        }
        star->setPosition(from);
        star->setVisible(false);
        addChild(star, 10);
        star->runAction(
            flyToCounter(static_cast<float>(Tools::random(0, 100) - 50), counter, [this] { onAddCoinCallback(); }));
    }
}

// The time changes when the clock picture arrives, 1.3 s later, not when it is thrown. The tag is
// its child and so moves and shrinks with it.
void MiniFishingScene::throwClock(engine::Vec2 from, const char* tagFrame, bool bonus, int seconds) {
    engine::Sprite* clock = engine::Sprite::create(m_folder + "Common/mini_ui_info_time.png");
    if (!clock) {
        return;
    }
    if (engine::Sprite* tag = engine::Sprite::createWithSpriteFrameName(tagFrame)) {
        tag->setAnchorPoint({0, 0.5f});
        tag->setScale(0.6f);
        tag->setPosition(1.1f * clock->getContentSize().width, clock->getContentSize().height / 2.0f);
        clock->addChild(tag);
    }
    clock->setPosition(from);
    clock->setVisible(false);
    addChild(clock, 10);
    const engine::Vec2 counter = convertToNodeSpace(MiniGTools::toWorldPoint(m_timeLabel));
    clock->runAction(flyToCounter(0.0f, counter, [this, bonus, seconds] {
        if (bonus) {
            onAddTimeCallback(seconds);
        } else {
            onSubTimeCallback(seconds);
        }
    }));
}

void MiniFishingScene::removeFinishedFish() {
    // Walks from the end, so a removal does not shift the entries still to be visited. The extra
    // reference keeps the fish alive for removeFromParent after the list has let it go.
    for (size_t i = m_pausableNodes.size(); i-- > 0;) {
        engine::RefPtr<engine::Node> node = m_pausableNodes[i];
        if (static_cast<Fish*>(node.get())->isFinished()) {
            removePausableNode(node.get());
            node->removeFromParent();
        }
    }
}

// A catch during an empty pull gets here while the loop is still playing. That loop is stopped
// first, or its id would be overwritten and stopRopeSound could no longer reach it.
void MiniFishingScene::restartRopeSound() {
    stopRopeSound();
    m_ropeSoundId = MiniGTools::getInstance()->playEffect(EFFECT_ROPE, true);
}

void MiniFishingScene::stopRopeSound() {
    if (m_ropeSoundId != 0) {
        MiniGTools::getInstance()->stopEffect(m_ropeSoundId);
        m_ropeSoundId = 0;
    }
}

void MiniFishingScene::onAddCoinCallback() {
    if (m_phase == 6) {
        return;
    }
    ++m_score;
    refresh();
    MiniGTools::getInstance()->playEffect(EFFECT_COIN1);
}

void MiniFishingScene::onAddTimeCallback(int seconds) {
    if (m_phase == 6) {
        return;
    }
    // Bonus time cannot lift the clock above its start: at 3 s below it, a 5 s bonus adds 3.
    m_timeLeft = std::min(m_timeLeft + seconds, START_TIME);
    refresh();
    MiniGTools::getInstance()->playEffect(EFFECT_INCREASE_TIME);
}

void MiniFishingScene::onSubTimeCallback(int seconds) {
    if (m_phase == 6) {
        return;
    }
    m_timeLeft = std::max(m_timeLeft - seconds, 0);
    refresh();
    MiniGTools::getInstance()->playEffect(EFFECT_DECREASE_TIME);
}

void MiniFishingScene::refresh() {
    m_timeLabel->setString(MiniGTools::intToTime(m_timeLeft));
    m_scoreLabel->setString(std::to_string(m_score));
}

void MiniFishingScene::restartGame() {
    MiniBaseLayer::restartGame();
    engine::Stage::instance().replace(createScene());
}

void MiniFishingScene::pauseMiniGame() {
    MiniBaseLayer::pauseMiniGame();
    // The rope and the hook are frozen by hand, since they cannot join m_pausableNodes, whose
    // entries are cast to Fish.
    m_rope->pause();
    m_hook->pause();
}

void MiniFishingScene::resumeMiniGame() {
    MiniBaseLayer::resumeMiniGame();
    // The hook always thaws, or the next cast would hang in the air; the swing stays stopped while the hook
    // is out.
    m_hook->resume();
    if (m_phase != 2) {
        m_rope->resume();
    }
}
