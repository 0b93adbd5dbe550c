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

// The make-up room of the first customer, on the page of the foundation brush.
void openMakeupOnTheBrushes() {
    Player* player = EntityMgr::instance()->createPlayer();
    player->m_currRoleId = 0;
    player->m_currRoom = ROOM_MAKEUP;
    bench::enterScene(SCENE_GAME)();
    if (GameScene* scene = GameScene::current(); scene && scene->getGameForm()) {
        scene->getGameForm()->RightBtnCallBackFunc();
    }
}

// The foundation brush picked up and circled over her whole face, painting its board, all 600 frames.
void brushTheFace(int frame) {
    constexpr int kFoundation = 22;
    GameScene* scene = GameScene::current();
    ItemBase* brush = scene && scene->getGameForm() ? scene->getGameForm()->getItem(kFoundation) : nullptr;
    if (!brush) {
        return;
    }
    if (frame == 0) {
        touch(engine::TouchPhase::Began, brush->getIcon()->convertToWorldSpaceAR(engine::Vec2{}));
        return;
    }
    // A spiral in and out over the face, so every stroke lands on fresh and painted places alike.
    const float angle = static_cast<float>(frame) * 0.11f;
    const float radius = 40.0f + 140.0f * std::fabs(std::sin(static_cast<float>(frame) * 0.01f));
    const engine::Vec2 point{300.0f + radius * std::cos(angle), 450.0f + radius * std::sin(angle)};
    touch(frame == 599 ? engine::TouchPhase::Ended : engine::TouchPhase::Moved, point);
}

// The dress-up room of the first customer.
void openDress() {
    Player* player = EntityMgr::instance()->createPlayer();
    player->m_currRoleId = 0;
    player->m_currRoom = ROOM_DRESS;
    bench::enterScene(SCENE_GAME)();
}

// Every 40 frames a carousel icon tapped into the middle, the customer walking there, and the first garment
// of its sub-menu put on her.
void dressFromTheCarousel(int frame) {
    constexpr engine::Vec2 kIcons[] = {{64.0f, 104.0f}, {192.0f, 104.0f}, {448.0f, 104.0f}, {576.0f, 104.0f}};
    constexpr engine::Vec2 kFirstGarment{76.0f, 731.0f};
    const int step = frame % 40;
    const engine::Vec2 icon = kIcons[(frame / 40) % 4];
    if (step < 2) {
        touch(step == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Ended, icon);
    } else if (step == 20 || step == 21) {
        touch(step == 20 ? engine::TouchPhase::Began : engine::TouchPhase::Ended, kFirstGarment);
    }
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
    bench::registerFrameBenchmark("makeup", {openMakeupOnTheBrushes, {}, brushTheFace}) &&
    bench::registerFrameBenchmark("dress", {openDress, {}, dressFromTheCarousel}) &&
    bench::registerFrameBenchmark("hub", {openHub, {}, tapTheSideMenu});

} // namespace
