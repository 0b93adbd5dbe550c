/*
 * Runs a shell game as a chain of one-shot timers on the layer. The countdown ends in
 * createBoxWave, which lays out the boxes and shows the cat; randomSwapeBox then repeats itself
 * until the swaps are done and opens phase 2, the only phase in which a tap counts. pick closes it
 * again and, two seconds later, leads either to the next createBoxWave or to the game-over panel.
 * A box is known by its target, the slot it stands on, and m_pausableNodes doubles as the list of
 * boxes, so nothing but boxes may be put into it.
 */
#include "MiniGame/MiniFindCatScene.h"

#include "MiniGame/Box.h"
#include "MiniGame/FindCatLevel.h"
#include "App/createInitialised.h"
#include "GUI/Form/LayoutNodes.h"
#include "MiniGame/MiniCountdown.h"
#include "MiniGame/MiniGTools.h"
#include "MiniGame/MiniGameTable.h"
#include "MiniGame/MiniLayout.h"
#include "Sup/Tools.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/anim/ArmatureLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/core/Touch.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodeTree.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

constexpr const char* kArmature = "FindCatAni";

engine::Size windowSize() {
    return engine::Stage::instance().getWindowSize();
}

} // namespace

engine::Scene* MiniFindCatScene::createScene() {
    return MiniGTools::sceneWith(create());
}

MiniFindCatScene* MiniFindCatScene::create() {
    return createInitialised<MiniFindCatScene>();
}

MiniFindCatScene::MiniFindCatScene() : MiniBaseLayer(MiniGameTable::kFindCat) {
    // The sheet and the armature have to be loaded before init, whose startGame already creates
    // boxes from them.
    engine::SpriteFrameCache::instance().addSheet(m_folder + "FindCat/FindCatAni.plist");
    engine::ArmatureLibrary::instance().loadFile(m_folder + "FindCat/FindCatAni.json");
}

MiniFindCatScene::~MiniFindCatScene() {
    MiniGTools::getInstance()->stopAllSound();
}

bool MiniFindCatScene::init() {
    if (!buildLayout()) {
        return false;
    }
    listenForTouches();
    startGame();
    return true;
}

bool MiniFindCatScene::buildLayout() {
    LayoutNodes layout(m_folder + "Mini_Game_FindCat.json");
    m_gamePanel = layout.find<engine::ui::Widget>("Panel_Game");
    engine::Node* top = layout.find("Panel_Top");
    engine::Node* bar = layout.find("Img_Bar_Bg");
    auto* pause = layout.find<engine::ui::Widget>("Button_Pause");
    engine::Node* background = layout.find("Image_Bg");
    auto* target = layout.find<engine::ui::Text>("Label_Target");
    m_roundLabel = layout.find<engine::ui::Text>("Label_Round");
    m_scoreLabel = layout.find<engine::ui::Text>("Label_Coin");
    // One test covers all the lookups above, so it has to stay ahead of the first use of their
    // results.
    if (!layout.isComplete()) {
        return false;
    }
    addChild(layout.getRoot(), 0);
    const engine::Size window = windowSize();
    MiniLayout::placeAtTop(top);
    MiniLayout::stretchToWindowWidth(bar);
    pause->setPositionX(window.width - pause->getContentSize().width / 2.0f);
    onButtonEnded(pause, [this] { showPausePanel(); });
    m_pauseButtonPosition = pause->getWorldPosition();
    MiniLayout::centre(background);
    background->setScale(window.width / background->getContentSize().width,
                         window.height / background->getContentSize().height);
    // Only the label's text is set here; isWon reads the target from the game table, so a new
    // target means changing both.
    target->setString("20");
    m_boxLayer = engine::Node::create();
    m_boxLayer->setContentSize(window);
    m_boxLayer->setAnchorPoint({0.5f, 0.5f});
    MiniLayout::centre(m_boxLayer);
    addChild(m_boxLayer, 10);
    return true;
}

void MiniFindCatScene::startGame() {
    m_round = 1;
    m_phase = 1;
    m_countdownStep = 0;
    m_score = 0;
    refresh();
    // Two closed boxes wait on the floor while the countdown runs.
    engine::Node* holder = engine::Node::create();
    const engine::Size window = windowSize();
    for (float x : {0.25f, 0.75f}) {
        if (Box* box = Box::create(kArmature, BOX_STATE_EMPTY)) {
            box->setPosition(x * window.width, 0.4f * window.height);
            box->play(2);
            holder->addChild(box);
        }
    }
    addChild(holder, 9, TAG_HOLDER);
    advanceCountdown();
}

// Shows one picture and books the next call 0.6 s later. Steps 0-3 show at 0, 0.6, 1.2 and 1.8 s;
// at 2.4 s the counter reads 4 and the first wave replaces the waiting boxes.
void MiniFindCatScene::advanceCountdown() {
    MiniCountdown::showStep(this, m_folder, m_countdownStep, MUSIC_CAT_BG);
    scheduleOnce(
        [this](float) {
            ++m_countdownStep;
            if (m_countdownStep < MiniCountdown::STEPS) {
                advanceCountdown();
                return;
            }
            removeChildByTag(TAG_HOLDER);
            createBoxWave();
        },
        MiniCountdown::STEP_TIME, "countdown");
}

// Builds a round from the level row of m_round, then raises m_round, so from here on the counter
// is one ahead of the round in play. The label is not redrawn here; it changes as the stars of a
// right pick land.
void MiniFindCatScene::createBoxWave() {
    m_boxLayer->removeAllChildren();
    m_pausableNodes.clear();
    const FindCatLevel& row = FindCatLevel::forRound(m_round);
    m_boxes = row.boxes;
    m_swaps = row.swaps;
    m_swapTime = row.swapTime;
    m_slots = FindCatLevel::slots(m_boxes, windowSize());
    m_boxLayer->runAction(engine::ScaleTo::create(0.2f, FindCatLevel::layerScale(m_boxes)));
    m_catSlot = Tools::random(0, m_boxes);
    for (int slot = 0; slot < m_boxes; ++slot) {
        Box* box = Box::create(kArmature, slot == m_catSlot ? BOX_STATE_CAT : BOX_STATE_EMPTY);
        if (!box) {
            continue;
        }
        box->setPosition(m_slots[static_cast<size_t>(slot)]);
        box->setTarget(slot);
        m_boxLayer->addChild(box, FindCatLevel::slotZOrder(slot));
        addPausableNode(box);
        // The player sees where the cat is before the boxes move.
        box->play(box->getState() == BOX_STATE_CAT ? Box::MOVEMENT_REST_CAT : Box::MOVEMENT_REST_EMPTY);
    }
    m_found = false;
    m_phase = 1;
    m_swapsDone = 0;
    // Phase 1 keeps taps out during these two seconds and through the swaps.
    scheduleOnce([this](float) { randomSwapeBox(); }, 2.0f, "randomSwapeBox");
    ++m_round;
}

// Carries out one swap and books the next. The boxes are first put exactly on their slots: the
// timer lasts as long as the move and may fire before the move's last step, and the small offset
// would otherwise carry over into the next swap.
void MiniFindCatScene::randomSwapeBox() {
    const auto [a, b] = FindCatLevel::drawSwap(m_swapsDone, m_catSlot, m_boxes);
    for (const auto& node : m_pausableNodes) {
        auto* box = static_cast<Box*>(node.get());
        box->stopAllActions();
        box->setPosition(m_slots[static_cast<size_t>(box->getTarget())]);
        box->setLocalZOrder(FindCatLevel::slotZOrder(box->getTarget()));
    }
    // Both boxes are looked up before either target changes. With a = 0 and b = 2, giving the
    // first box target 2 beforehand would leave two boxes on slot 2, and the second lookup could
    // return the wrong one.
    Box* first = getBoxByIndex(a);
    Box* second = getBoxByIndex(b);
    ++m_swapsDone;
    for (auto [box, to] : {std::pair{first, b}, std::pair{second, a}}) {
        if (!box) {
            continue;
        }
        box->setTarget(to);
        box->setLocalZOrder(FindCatLevel::slotZOrder(to));
        box->runAction(engine::MoveTo::create(m_swapTime, m_slots[static_cast<size_t>(to)]));
        if (box->getState() == BOX_STATE_CAT) {
            m_catSlot = to;
        }
    }
    scheduleOnce(
        [this](float) {
            if (m_swapsDone < m_swaps) {
                randomSwapeBox();
                return;
            }
            m_phase = 2;
            // A short pulse on every box marks the moment from which taps count.
            for (const auto& node : m_pausableNodes) {
                node->runAction(engine::Sequence::create(
                    {engine::ScaleTo::create(0.2f, 1.1f), engine::ScaleTo::create(0.2f, 1.0f)}));
            }
        },
        m_swapTime, "swapDone");
}

Box* MiniFindCatScene::getBoxByIndex(int slot) const {
    for (const auto& node : m_pausableNodes) {
        auto* box = static_cast<Box*>(node.get());
        if (box->getTarget() == slot) {
            return box;
        }
    }
    return nullptr;
}

bool MiniFindCatScene::onTouchBegan(const engine::Touch& touch) {
    if (m_phase != 2) {
        return false;
    }
    // The box layer may be scaled, so the touch is taken into its space, where the box positions
    // lie.
    const engine::Vec2 at = m_boxLayer->convertTouchToNodeSpace(touch);
    // Slots without a box give null and are passed over. A tap beside the boxes leaves phase 2
    // open for another try.
    for (int slot = 0; slot < FindCatLevel::MAX_BOXES; ++slot) {
        Box* box = getBoxByIndex(slot);
        if (box && box->getCollisionRect().contains(at)) {
            pick(box);
            break;
        }
    }
    return true;
}

void MiniFindCatScene::pick(Box* box) {
    // Closing the phase first makes the first tapped box the only pick of the round.
    m_phase = 1;
    box->setSelected(true);
    MiniGTools* tools = MiniGTools::getInstance();
    if (box->getState() == BOX_STATE_CAT) {
        box->play(Box::MOVEMENT_OPEN_CAT);
        tools->playEffect(EFFECT_CAT_FOUND);
        m_found = true;
        // The round counter already names the next round.
        throwStars(convertToNodeSpace(m_boxLayer->convertToWorldSpace(box->getPosition())),
                   FindCatLevel::forRound(m_round - 1).stars);
    } else {
        box->play(Box::MOVEMENT_OPEN_WRONG);
        tools->playEffect(EFFECT_JUNK);
        // Half a second after the wrong box the others open, the cat's included; the picked one is
        // left out, as it has played its own movement.
        scheduleOnce(
            [this](float) {
                for (const auto& node : m_pausableNodes) {
                    auto* other = static_cast<Box*>(node.get());
                    if (!other->isSelected()) {
                        other->play(other->getState() == BOX_STATE_CAT ? Box::MOVEMENT_OPEN_CAT
                                                                       : Box::MOVEMENT_OPEN_EMPTY);
                    }
                }
            },
            0.5f, "reveal");
    }
    // Two seconds leave time for the stars, which need 1.6 s, to land and be counted before the
    // next wave.
    scheduleOnce(
        [this](float) {
            if (m_found) {
                createBoxWave();
            } else {
                showGameOverPanel();
            }
        },
        2.0f, "afterPick");
}

void MiniFindCatScene::throwStars(engine::Vec2 from, int count) {
    const engine::Vec2 counter = convertToNodeSpace(MiniGTools::toWorldPoint(m_scoreLabel));
    for (int i = 0; i < count; ++i) {
        engine::Sprite* star = engine::Sprite::create(m_folder + "Common/ui_minigame_floor_stars.png");
        if (!star) {
            return;
        }
        star->setPosition(from);
        star->setVisible(false);
        addChild(star, 10);
        const float jumpX = static_cast<float>(Tools::random(0, 100) - 50);
        const float jumpY = static_cast<float>(Tools::random(0, 60) - 30 - 100);
        const float height = static_cast<float>(Tools::random(0, 60) - 30 + 100);
        star->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.5f), engine::Show::create(),
             engine::CallFunc::create([] { MiniGTools::getInstance()->playEffect(EFFECT_COIN2); }),
             engine::JumpBy::create(0.3f, {jumpX, jumpY}, height, 1), engine::DelayTime::create(0.3f),
             engine::Spawn::create({engine::MoveTo::create(0.5f, counter), engine::ScaleTo::create(0.5f, 0.2f)}),
             engine::CallFunc::create([this] {
                 if (m_phase != 6) {
                     ++m_score;
                     refresh();
                     MiniGTools::getInstance()->playEffect(EFFECT_COIN1);
                 }
             }),
             engine::RemoveSelf::create()}));
    }
}

void MiniFindCatScene::refresh() {
    m_roundLabel->setString(std::to_string(m_round));
    m_scoreLabel->setString(std::to_string(m_score));
}

void MiniFindCatScene::restartGame() {
    // createScene builds and starts the new round at once, so the base part must be done with the
    // old round's sounds first.
    MiniBaseLayer::restartGame();
    engine::Stage::instance().replace(createScene());
}
