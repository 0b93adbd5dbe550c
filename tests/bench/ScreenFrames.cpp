// The frame benchmark of every screen (see FrameBench.h): one entry each.
#include "bench/FrameBench.h"

#include "App/GameScene.h"
#include "App/SceneManager.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/Form.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/GameForm.h"
#include "GUI/Game/Item/ItemBase.h"
#include "GUI/Reward/Rate.h"
#include "GUI/Reward/UILuckyForm.h"

#include "engine/core/NotificationCenter.h"
#include "engine/core/RefCounted.h"
#include "engine/core/Stage.h"
#include "engine/core/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/NodeTree.h"

#include <cmath>

namespace {

constexpr int TouchId = 1;

void touch(engine::TouchPhase phase, engine::Vec2 point) {
    engine::Stage::instance().queueTouch(phase, TouchId, point);
}

// The spa of the first customer.
void openSpa() {
    Player* player = EntityMgr::instance()->createPlayer();
    player->m_currRoleId = 0;
    player->m_currRoom = ROOM_SPA;
    bench::enterScene(SCENE_GAME)();
}

// The shampoo picked up and circled over her hair, its gesture playing and hits landing, all 600 frames.
void circleTheShampoo(int frame) {
    GameScene* scene = GameScene::current();
    ItemBase* shampoo = scene && scene->getGameForm() ? scene->getGameForm()->getItem(0) : nullptr;
    if (!shampoo) {
        return;
    }
    if (frame == 0) {
        touch(engine::TouchPhase::Began, shampoo->getIcon()->convertToWorldSpaceAR(engine::Vec2{}));
        return;
    }
    const float angle = static_cast<float>(frame) * 0.05f;
    const engine::Vec2 point{340.0f + 170.0f * std::cos(angle), 680.0f + 110.0f * std::sin(angle)};
    touch(frame == 599 ? engine::TouchPhase::Ended : engine::TouchPhase::Moved, point);
}

// The hub of a fresh game as reached from the home screen.
void openHub() {
    EntityMgr::instance()->createPlayer()->m_fromHome = true;
    bench::enterScene(SCENE_SELECT)();
}

// The side menu tapped open and shut every 1.5 s.
void tapTheSideMenu(int frame) {
    Form* hub = UIManager::instance()->findForm(WND_SELECT);
    engine::Node* open = hub ? engine::ui::findNode(hub, "Btn_Open") : nullptr;
    if (!open || frame % 90 > 1) {
        return;
    }
    touch(frame % 90 == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Ended,
          open->convertToWorldSpaceAR(engine::Vec2{}));
}

// The hub as reached back from a room: no pop-up of its own on arrival.
void openHubFromRoom() {
    EntityMgr::instance()->createPlayer()->m_fromHome = false;
    bench::enterScene(SCENE_SELECT)();
}

// The lucky draw over the hub; its first card is tapped on the first timed frame, so the frames hold the
// cards opening, the reveal with its stars and, at the end, the prize on its way to its room.
void openLuckyDraw() {
    openHubFromRoom();
    if (Form* lucky = UIFactory::instance()->showLuckyForm()) {
        SceneManager::instance()->getCurrentScene()->addChild(lucky, 20);
    }
}

void tapTheFirstCard(int frame) {
    if (frame != 0) {
        return;
    }
    if (auto* lucky = dynamic_cast<UILuckyForm*>(UIManager::instance()->findForm(WND_LUCKY))) {
        lucky->ActionLuckySpecial(1);
    }
}

// A 100-gold flight into the room bar's counter every 5 s.
void flyHundredGold(int frame) {
    if (frame % 300 == 0) {
        engine::NotificationCenter::instance().post("Glob_lucky", engine::IntegerBox::create(100));
    }
}

const bool registered =
    bench::registerFrameBenchmark("home", {bench::enterScene(SCENE_HOME), {}}) &&
    // The settings pop-up over the home screen, added as the home screen's button adds it.
    bench::registerFrameBenchmark("settings", {[] {
                                                   bench::enterScene(SCENE_HOME)();
                                                   if (Form* form = UIFactory::instance()->showSettingForm()) {
                                                       SceneManager::instance()->getCurrentScene()->addChild(form, 10);
                                                   }
                                               },
                                               {}}) &&
    bench::registerFrameBenchmark("spa", {openSpa, {}, circleTheShampoo}) &&
    bench::registerFrameBenchmark("hub", {openHub, {}, tapTheSideMenu}) &&
    bench::registerFrameBenchmark("lucky", {openLuckyDraw, {}, tapTheFirstCard}) &&
    bench::registerFrameBenchmark("coins", {openHubFromRoom, {}, flyHundredGold}) &&
    // The gift-box video's offer over the hub, added as the box's tap adds it.
    bench::registerFrameBenchmark("video", {[] {
                                                openHubFromRoom();
                                                if (Form* video = UIFactory::instance()->showVideoForm(1, 0)) {
                                                    SceneManager::instance()->getCurrentScene()->addChild(video, 10);
                                                }
                                            },
                                            {}}) &&
    bench::registerFrameBenchmark("rate", {[] {
                                               openHubFromRoom();
                                               if (Rate* rate = Rate::create()) {
                                                   SceneManager::instance()->getCurrentScene()->addChild(rate, 10);
                                               }
                                           },
                                           {}});

} // namespace
