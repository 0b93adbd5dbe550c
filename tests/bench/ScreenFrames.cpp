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

// The spa's results with every tool of the room done (twenty coins), collected at once; whenever a payout
// has ended, gold won elsewhere flies in the same way, so coins fly through all 600 frames.
void flyTheCoins(int frame) {
    GameScene* scene = GameScene::current();
    GameForm* spa = scene ? scene->getGameForm() : nullptr;
    if (!spa) {
        return;
    }
    if (frame == 0) {
        Player* player = EntityMgr::instance()->createPlayer();
        for (int type = 0; type < 20; ++type) {
            player->setItemUse(type, ITEM_USE_DONE);
        }
        engine::NotificationCenter::instance().post("ENotify_Jiesuan_Form");
        return;
    }
    engine::Node* collect = spa->getResults() ? engine::ui::findNode(spa->getResults(), "Button_get") : nullptr;
    if (frame <= 2 && collect) {
        touch(frame == 1 ? engine::TouchPhase::Began : engine::TouchPhase::Ended,
              collect->convertToWorldSpaceAR(engine::Vec2{}));
        return;
    }
    if (!spa->getChildByTag(GameForm::kPayoutMaskTag)) {
        engine::NotificationCenter::instance().post("GAME_ZHONG_GLOB", engine::IntegerBox::create(100));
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
    bench::registerFrameBenchmark("results", {openSpa, {}, flyTheCoins}) &&
    bench::registerFrameBenchmark("hub", {openHub, {}, tapTheSideMenu});

} // namespace
