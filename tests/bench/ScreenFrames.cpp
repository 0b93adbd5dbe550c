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

#include "engine/core/SettingsStore.h"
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

// The sign-in of a fresh game, opened by the hub on the arrival from the home screen; today's gift is collected
// a second in, so its congratulation plays too.
void collectToday(int frame) {
    Form* signin = UIManager::instance()->findForm(WND_SIGNIN);
    engine::Node* get = signin ? engine::ui::findNode(signin, "Button_get") : nullptr;
    if (!get || (frame != 60 && frame != 61)) {
        return;
    }
    touch(frame == 60 ? engine::TouchPhase::Began : engine::TouchPhase::Ended,
          get->convertToWorldSpaceAR(engine::Vec2{}));
}

// The achievements over the hub on the second day played, as the hub's button opens them.
void openAchievements() {
    engine::SettingsStore::instance().setInt("Achievement1", 2);
    bench::enterScene(SCENE_SELECT)();
    if (Form* form = UIFactory::instance()->showAchievementForm()) {
        engine::Stage::instance().getRunningScene()->addChild(form, 1);
    }
}

// The list dragged up through its rows and back down, over and over.
void scrollTheList(int frame) {
    const int step = frame % 40;
    const float up = (frame / 40) % 2 == 0 ? 1.0f : -1.0f;
    const engine::Vec2 from{320.0f, up > 0 ? 250.0f : 650.0f};
    if (step == 0) {
        touch(engine::TouchPhase::Began, from);
    } else if (step < 20) {
        touch(engine::TouchPhase::Moved, {from.x, from.y + up * 20.0f * static_cast<float>(step)});
    } else if (step == 20) {
        touch(engine::TouchPhase::Ended, {from.x, from.y + up * 400.0f});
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
    bench::registerFrameBenchmark("signin", {openHub, {}, collectToday}) &&
    bench::registerFrameBenchmark("achievement", {openAchievements, {}, scrollTheList});

} // namespace
