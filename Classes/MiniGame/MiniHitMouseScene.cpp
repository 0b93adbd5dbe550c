/*
 * Runs one round: init loads the content and places the field, the countdown chains itself step by
 * step, and then two schedules drive the play, one counting seconds down and one sending waves. A
 * mouse carries its path as an action sequence that ends in escape, unless a tap reaches hitCheck
 * first and hit cuts the path short. Both outcomes throw a picture at a label, and the point or
 * penalty counts only when it lands. tick and the landing penalties share m_timeLeft, and tick
 * ends the round at zero. Mice are held by the playfield and by m_pausableNodes and must leave
 * both together.
 */
#include "MiniGame/MiniHitMouseScene.h"

#include "App/createInitialised.h"
#include "GUI/Form/LayoutNodes.h"
#include "MiniGame/MiniGTools.h"
#include "MiniGame/MiniGameTable.h"
#include "MiniGame/MiniLayout.h"
#include "Sup/GTools.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/anim/ArmatureLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/core/Touch.h"
#include "engine/particles/ParticleBatch.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdlib>

using engine::ui::TouchEventType;

namespace {

constexpr const char* kArmature = "HitMouseAni";
constexpr const char* kBurstEffect = "HitMouse/effect_dalaoshu_bao_add.plist";
constexpr const char* kStarEffect = "HitMouse/effect_dalaoshu_star.plist";
constexpr const char* kCountdownPictures[] = {"Common/countdown_03.png", "Common/countdown_02.png",
                                              "Common/countdown_01.png", "Common/countdown_go.png"};
constexpr int kLastCountdownStep = 3;
constexpr float kCountdownStepSeconds = 0.6f;
// Draw order inside m_gamePanel: mice lie under the hammer, the hammer under the particles, and
// thrown pictures over all of these.
constexpr int kMouseZOrder = 3;
constexpr int kHammerZOrder = 8;
constexpr int kEffectZOrder = 9;
constexpr int kRewardZOrder = 10;
constexpr int kHammerStrike = 0;
constexpr int kHammerRest = 1;
constexpr std::size_t kParticleCapacity = 500;
// How far below the playfield mice start, and how far above its top they escape.
constexpr float kStartBelow = 100.0f;
constexpr float kEscapeAbove = 150.0f;

} // namespace

engine::Scene* MiniHitMouseScene::createScene() {
    return MiniGTools::sceneWith(create());
}

MiniHitMouseScene* MiniHitMouseScene::create() {
    return createInitialised<MiniHitMouseScene>();
}

MiniHitMouseScene::MiniHitMouseScene() : MiniBaseLayer(MiniGameTable::kHitMouse) {}

MiniHitMouseScene::~MiniHitMouseScene() = default;

int MiniHitMouseScene::random(int n) {
    return GTools::random(0, n);
}

bool MiniHitMouseScene::init() {
    // The order matters: buildLayout creates the hammer from the armature loaded here, so it comes
    // last and is skipped when a load fails.
    if (!engine::SpriteFrameCache::instance().addSheet(m_folder + "HitMouse/hitmouse.plist") ||
        !engine::ArmatureLibrary::instance().loadFile(m_folder + "HitMouse/HitMouseAni.json") || !buildLayout()) {
        engine::log("HITMOUSE: the round cannot be built: its content is missing");
        return false;
    }
    listenForTouches();
    startGame();
    return true;
}

bool MiniHitMouseScene::buildLayout() {
    LayoutNodes layout(m_folder + "Mini_Game_HitMouse.json");
    auto* gamePanel = layout.find<engine::ui::Widget>("Panel_Game");
    engine::Node* top = layout.find("Panel_Top");
    engine::Node* barBackground = layout.find("Img_Bar_Bg");
    auto* pauseButton = layout.find<engine::ui::Button>("Button_Pause");
    engine::Node* background = layout.find("Image_Bg");
    engine::Node* house = layout.find("Image_House");
    engine::Node* line = layout.find("Image_Line");
    engine::Node* board = layout.find("Image_Board");
    m_timeLabel = layout.find<engine::ui::Text>("Label_Time");
    m_scoreLabel = layout.find<engine::ui::Text>("Label_Coin");
    auto* targetLabel = layout.find<engine::ui::Text>("Label_Target");
    // These two emitters are not added to the scene; they only lend their textures to the batches
    // below. Creating them up front also lets a missing effect fail the build before the layout is
    // attached.
    auto* burst = engine::ParticleEmitter::create(m_folder + kBurstEffect);
    auto* star = engine::ParticleEmitter::create(m_folder + kStarEffect);
    m_hammer = engine::ArmatureNode::create(kArmature);
    if (!layout.isComplete() || burst == nullptr || star == nullptr || m_hammer == nullptr) {
        return false;
    }
    addChild(layout.getRoot(), 0);
    m_gamePanel = gamePanel;
    const engine::Size window = engine::Stage::instance().getWindowSize();

    MiniLayout::placeAtTop(top);
    MiniLayout::stretchToWindowWidth(barBackground);
    pauseButton->setPositionX(window.width - pauseButton->getContentSize().width / 2.0f);
    pauseButton->setTouchCallback([this](engine::ui::Widget*, TouchEventType type) {
        if (type == TouchEventType::Ended) {
            MiniGTools::getInstance()->playEffect(EFFECT_BUTTON);
            showPausePanel();
        }
    });
    m_pauseButtonPosition = pauseButton->getWorldPosition();

    MiniLayout::stretchToWindowWidth(background);
    m_backgroundHeight = background->getContentSize().height;
    house->setPositionY(window.height);
    MiniLayout::stretchToWindowWidth(house);
    house->setScaleY((window.height - m_backgroundHeight) / house->getContentSize().height);
    MiniLayout::stretchToWindowWidth(line);
    board->setPositionX(window.width / 2.0f);

    m_hammer->setPosition(window.width / 2.0f, m_backgroundHeight + 10.0f);
    m_gamePanel->addChild(m_hammer, kHammerZOrder);
    m_hammer->play(kHammerRest);

    // Splits the board into four equal lanes around its x, which must be set by now. For a window
    // 640 wide and a board of 560, a lane is 140, the bounds are 40, 180, 320, 460 and 600, and
    // the centres 110, 250, 390 and 530.
    m_laneWidth = board->getContentSize().width / 4.0f;
    m_laneBounds[0] = board->getPosition().x - 2.0f * m_laneWidth;
    for (int i = 1; i < 5; ++i) {
        m_laneBounds[i] = m_laneBounds[i - 1] + m_laneWidth;
    }
    for (int i = 0; i < 4; ++i) {
        m_laneCentres[i] = m_laneBounds[i] + m_laneWidth / 2.0f;
        m_hitZones[i] = engine::Rect{m_laneBounds[i], kHitZoneBottom, m_laneWidth, kHitZoneHeight};
    }
    targetLabel->setString(std::to_string(getTarget()));

    m_burstBatch = engine::ParticleBatch::create(burst->getTexture(), kParticleCapacity);
    m_starBatch = engine::ParticleBatch::create(star->getTexture(), kParticleCapacity);
    m_gamePanel->addChild(m_burstBatch, kEffectZOrder);
    m_gamePanel->addChild(m_starBatch, kEffectZOrder);
    return true;
}

void MiniHitMouseScene::startGame() {
    m_waves = 0;
    m_score = 0;
    m_countdownStep = 0;
    m_currentLane = -1;
    m_timeLeft = kRoundSeconds;
    refresh();
    m_phase = kPhaseCountdown;
    showCountdownStep();
}

void MiniHitMouseScene::showCountdownStep() {
    MiniGTools* tools = MiniGTools::getInstance();
    // Steps 0 to 2 show the numbers; step 3 shows go and switches the phase, one step of 0.6 s
    // before the first mice are sent.
    if (m_countdownStep < kLastCountdownStep) {
        tools->playEffect(EFFECT_COUNTDOWN);
    } else {
        tools->playEffect(EFFECT_GO);
        m_phase = kPhasePlaying;
    }
    if (m_countdownStep == 0) {
        tools->playBgMusic(MUSIC_MOUSE_BG, true);
    }
    if (engine::Sprite* picture = engine::Sprite::create(m_folder + kCountdownPictures[m_countdownStep])) {
        const engine::Size window = engine::Stage::instance().getWindowSize();
        picture->setPosition(window.width / 2.0f, window.height / 2.0f);
        picture->setScale(4.0f);
        addChild(picture, kRewardZOrder);
        picture->runAction(engine::Sequence::create({engine::ScaleTo::create(0.5f, 1.0f), engine::FadeOut::create(0.5f),
                                                     engine::DelayTime::create(0.5f), engine::RemoveSelf::create()}));
    }
    // Also armed after the last step: the advance to 4 is what starts the play, 4 * 0.6 = 2.4 s
    // after the countdown began.
    scheduleOnce([this](float) { advanceCountdown(); }, kCountdownStepSeconds, "advanceCountdown");
}

void MiniHitMouseScene::advanceCountdown() {
    ++m_countdownStep;
    if (m_countdownStep <= kLastCountdownStep) {
        showCountdownStep();
        return;
    }
    schedule([this](float) { tick(); }, "tick", 1.0f);
    schedule([this](float) { createMouseWave(); }, "createMouseWave", kWaveInterval);
    createMouseWave();
}

void MiniHitMouseScene::tick() {
    // A landing penalty may already have brought the time to 0 between two ticks; the clamp keeps
    // it there and this tick then ends the round.
    m_timeLeft = std::max(m_timeLeft - 1, 0);
    refresh();
    if (m_timeLeft == 0) {
        unschedule("tick");
        unschedule("createMouseWave");
        showGameOverPanel();
    }
}

void MiniHitMouseScene::refresh() {
    m_timeLabel->setString(MiniGTools::intToTime(m_timeLeft));
    m_scoreLabel->setString(std::to_string(m_score));
}

void MiniHitMouseScene::restartGame() {
    MiniBaseLayer::restartGame();
    engine::Stage::instance().replace(createScene());
}

// waves counts from 0, so pairs can come with the fifth, ninth and thirteenth wave (4, 8, 12) and
// so on, each time on a coin of 1.
int MiniHitMouseScene::getMouseCount(int waves, int coin) {
    return waves > 0 && waves % 4 == 0 && coin == 1 ? 2 : 1;
}

// The first four waves (0 to 3) are all plain. After that rolls 0-49 give plain, 50-79 zigzag and
// 80-99 fast: 50, 30 and 20 in a hundred.
MOUSE MiniHitMouseScene::getMouseKind(int waves, int roll) {
    if (waves <= 3 || roll <= 49) {
        return MOUSE_PLAIN;
    }
    return roll <= 79 ? MOUSE_ZIGZAG : MOUSE_FAST;
}

float MiniHitMouseScene::getZigzagRise(float height, long draw) {
    // A short playfield would make the modulus 0.
    const long spread = std::max(1L, static_cast<long>(height * 0.25f));
    return height * 0.5f + static_cast<float>(draw % spread);
}

// An inner bound belongs to the lane on its right, while both outer bounds count as inside: with
// bounds 40, 180, 320, 460 and 600, x = 180 is lane 1 and x = 600 is lane 3.
int MiniHitMouseScene::getLaneAt(float x) const {
    if (x < m_laneBounds[0] || x > m_laneBounds[4]) {
        return -1;
    }
    for (int lane = 0; lane < 3; ++lane) {
        if (x < m_laneBounds[lane + 1]) {
            return lane;
        }
    }
    return 3;
}

// Mice have no list of their own: they are picked out of the pausable nodes by type. A hit mouse
// stays included until its dying movement ends, so hitCheck has to look at getState.
std::vector<Mouse*> MiniHitMouseScene::getMice() const {
    std::vector<Mouse*> mice;
    for (const engine::RefPtr<engine::Node>& node : m_pausableNodes) {
        if (auto* mouse = dynamic_cast<Mouse*>(node.get())) {
            mice.push_back(mouse);
        }
    }
    return mice;
}

void MiniHitMouseScene::createMouseWave() {
    const int count = getMouseCount(m_waves, random(2));
    m_waveLanes.clear();
    for (int i = 0; i < count; ++i) {
        const MOUSE kind = getMouseKind(m_waves, m_waves <= 3 ? 0 : random(100));
        int lane = random(4);
        // Draws again until the lane is free, so two mice of a wave never share one. It ends
        // because a wave has at most two mice for four lanes.
        while (std::find(m_waveLanes.begin(), m_waveLanes.end(), lane) != m_waveLanes.end()) {
            lane = random(4);
        }
        m_waveLanes.push_back(lane);
        const float delay = i == 0 ? 0.0f : static_cast<float>(random(100)) / 100.0f + 0.2f;
        createMouse(kind, lane, delay);
    }
    ++m_waves;
}

Mouse* MiniHitMouseScene::createMouse(MOUSE kind, int lane, float delay) {
    Mouse* mouse = Mouse::create(kArmature, kind);
    if (mouse == nullptr) {
        return nullptr;
    }
    mouse->play(Mouse::getRunMovement(kind));
    mouse->setPosition(m_laneCentres[lane], -kStartBelow);
    m_gamePanel->addChild(mouse, kMouseZOrder);

    const float height = m_backgroundHeight;
    // Starting 100 below the field and travelling its height plus 150, a mouse ends 50 above the
    // top. With a height of 600 the distance is 750, which a plain mouse covers in 6 s and a fast
    // one in 1.5 s.
    const float distance = height + kEscapeAbove;
    std::vector<engine::IntervalAction*> path{engine::DelayTime::create(delay)};
    switch (kind) {
    case MOUSE_PLAIN:
        path.push_back(engine::MoveBy::create(6.0f, {0.0f, distance}));
        break;
    case MOUSE_FAST:
        path.push_back(engine::MoveBy::create(1.5f, {0.0f, distance}));
        break;
    case MOUSE_ZIGZAG: {
        // All three legs share one speed, distance / 3 per second. With a distance of 750, a rise
        // of 300 and a lane of 150 they last 1.2, 0.6 and 1.8 s, so the sidestep adds to the 3 s
        // climb.
        const float first = getZigzagRise(height, lrand48());
        const bool right = lane == 0 || (lane != 3 && random(2) == 0);
        path.push_back(engine::MoveBy::create(first / distance * 3.0f, {0.0f, first}));
        path.push_back(
            engine::MoveBy::create(m_laneWidth / distance * 3.0f, {right ? m_laneWidth : -m_laneWidth, 0.0f}));
        path.push_back(engine::MoveBy::create((distance - first) / distance * 3.0f, {0.0f, distance - first}));
        break;
    }
    }
    path.push_back(engine::CallFunc::create([this, mouse] { escape(mouse); }));
    mouse->runAction(engine::Sequence::create(path));
    addPausableNode(mouse);
    return mouse;
}

bool MiniHitMouseScene::onTouchBegan(const engine::Touch& touch) {
    const int lane = getLaneAt(touch.getLocation().x);
    if (lane >= 0) {
        m_currentLane = lane;
        m_hammer->setPositionX(m_laneCentres[lane]);
        hitCheck();
    }
    return true;
}

// A box half the picture's size, from 0.3 of the height below the position to 0.2 above it. A
// mouse 200 high thus overlaps the zone of 540 to 640 while its y is between 500 and 700.
engine::Rect MiniHitMouseScene::getCollisionRect(const Mouse& mouse) {
    const engine::Vec2 at = mouse.getPosition();
    const engine::Size size = mouse.getContentSize();
    return engine::Rect{at.x - size.width * 0.25f, at.y - size.height * 0.3f, size.width * 0.5f, size.height * 0.5f};
}

void MiniHitMouseScene::hitCheck() {
    m_hammer->play(kHammerStrike);
    if (m_currentLane < 0) {
        return;
    }
    const engine::Rect& zone = m_hitZones[m_currentLane];
    // Goes through a copy, newest first, so changes to the pausable nodes cannot disturb the loop.
    // One tap can hit several running mice in the zone.
    std::vector<Mouse*> mice = getMice();
    for (auto it = mice.rbegin(); it != mice.rend(); ++it) {
        Mouse* mouse = *it;
        if (mouse->getState() != MOUSESTATE_RUNNING) {
            continue;
        }
        if (getCollisionRect(*mouse).intersects(zone)) {
            hit(mouse);
        } else {
            MiniGTools::getInstance()->playEffect(static_cast<EFFECT_MUSIC>(EFFECT_HIT1 + m_currentLane));
        }
    }
}

void MiniHitMouseScene::hit(Mouse* mouse) {
    MiniGTools* tools = MiniGTools::getInstance();
    const MOUSE kind = mouse->getMouse();
    const engine::Vec2 at = mouse->getPosition();
    // Stopping the actions also drops the pending escape, so a hit mouse costs no time. The dead
    // state keeps later taps from paying for it twice while its dying movement plays.
    mouse->stopAllActions();
    mouse->setState(MOUSESTATE_DEAD);
    // The listener is set before play so that the end of the dying movement is caught; the mouse
    // is removed only then.
    mouse->setMovementListener(
        [this](engine::ArmatureNode& armature, engine::ArmatureNode::MovementEvent event, const std::string&) {
            if (event == engine::ArmatureNode::MovementEvent::Finished) {
                removeMouse(static_cast<Mouse*>(&armature));
            }
        });
    mouse->play(Mouse::getDieMovement(kind));

    tools->playEffect(EFFECT_HIT_MOUSE);
    for (auto [batch, effect] : {std::pair{m_burstBatch, kBurstEffect}, std::pair{m_starBatch, kStarEffect}}) {
        if (engine::ParticleEmitter* emitter = engine::ParticleEmitter::create(m_folder + effect)) {
            emitter->setPosition(at);
            emitter->setAutoRemoveOnFinish(true);
            batch->addChild(emitter);
        }
    }
    tools->playEffect(EFFECT_COIN2);
    // One star per point, so a fast mouse throws three. Each adds its point on landing, and a star
    // that lands after the round is over adds nothing.
    for (int i = 0; i < Mouse::getPoints(kind); ++i) {
        engine::Sprite* star = engine::Sprite::create(m_folder + "Common/ui_minigame_floor_stars.png");
        if (star == nullptr) {
            continue;
        }
        const engine::Vec2 jump{static_cast<float>(random(100) - 50), static_cast<float>(random(60) - 30 - 100)};
        throwReward(star, at, jump, m_scoreLabel, [this] {
            if (m_phase == kPhaseOver) {
                return;
            }
            ++m_score;
            refresh();
            MiniGTools::getInstance()->playEffect(EFFECT_COIN1);
        });
    }
}

void MiniHitMouseScene::escape(Mouse* mouse) {
    const MOUSE kind = mouse->getMouse();
    MiniGTools::getInstance()->playEffect(EFFECT_ESCAPE);
    if (engine::Sprite* clock = engine::Sprite::create(m_folder + "Common/mini_ui_info_time.png")) {
        clock->setAnchorPoint({1.0f, 0.5f});
        if (engine::Sprite* penalty = engine::Sprite::createWithSpriteFrameName(Mouse::getPenaltyFrame(kind))) {
            const engine::Size size = clock->getContentSize();
            penalty->setScale(0.6f);
            penalty->setAnchorPoint({0.0f, 0.5f});
            penalty->setPosition(size.width * 1.1f, size.height / 2.0f);
            clock->addChild(penalty);
        }
        const int seconds = Mouse::getPenaltySeconds(kind);
        // The time goes down when the clock lands, not at the escape. It stops at 0, and the next
        // tick ends the round.
        throwReward(clock, mouse->getPosition(), {0.0f, static_cast<float>(random(60) - 30 - 100)}, m_timeLabel,
                    [this, seconds] {
                        m_timeLeft = std::max(m_timeLeft - seconds, 0);
                        refresh();
                        MiniGTools::getInstance()->playEffect(EFFECT_DECREASE_TIME);
                    });
    }
    removeMouse(mouse);
}

void MiniHitMouseScene::removeMouse(Mouse* mouse) {
    // The playfield and the pausable nodes may hold the last references; keep holds the mouse
    // alive until both have let go.
    engine::RefPtr<Mouse> keep(mouse);
    mouse->removeFromParent();
    removePausableNode(mouse);
}

void MiniHitMouseScene::throwReward(engine::Node* picture, engine::Vec2 from, engine::Vec2 jump, engine::Node* label,
                                    std::function<void()> land) {
    picture->setPosition(from);
    m_gamePanel->addChild(picture, kRewardZOrder);
    // The label's place is converted into playfield coordinates because the picture moves inside
    // m_gamePanel; it is taken once, at the throw.
    const engine::Vec2 target = m_gamePanel->convertToNodeSpace(MiniGTools::toWorldPoint(label));
    const float height = static_cast<float>(random(60) - 30 + 100);
    // The flight takes 0.3 + 0.3 + 0.5 = 1.1 s, then land runs before the picture removes itself.
    picture->runAction(engine::Sequence::create(
        {engine::JumpBy::create(0.3f, jump, height, 1), engine::DelayTime::create(0.3f),
         engine::Spawn::create({engine::MoveTo::create(0.5f, target), engine::ScaleTo::create(0.5f, 0.2f)}),
         engine::CallFunc::create(std::move(land)), engine::RemoveSelf::create()}));
}
