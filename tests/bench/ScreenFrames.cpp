// The frame benchmark of every screen (see FrameBench.h): one entry each.
#include "bench/FrameBench.h"

#include "App/GameScene.h"
#include "App/SceneManager.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/Form.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/CameraForm.h"
#include "GUI/Game/GameForm.h"
#include "GUI/Game/Item/ItemBase.h"
#include "GUI/Reward/Rate.h"
#include "GUI/Reward/UILuckyForm.h"

#include "engine/core/NotificationCenter.h"
#include "engine/core/RefCounted.h"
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

// The camera room's viewfinder, opened as its camera button opens it.
void openViewfinder() {
    Player* player = EntityMgr::instance()->createPlayer();
    player->m_currRoleId = 0;
    player->m_currRoom = ROOM_CAMERA;
    bench::enterScene(SCENE_GAME)();
    GameScene* scene = GameScene::current();
    if (auto* camera = scene ? dynamic_cast<CameraForm*>(scene->getGameForm()) : nullptr) {
        camera->onDanfanButtonClicked(nullptr, engine::ui::TouchEventType::Ended);
    }
}

// A finger on the focus scale, zooming all the way in and out again every two seconds, all 600 frames.
void zoomInAndOut(int frame) {
    GameScene* scene = GameScene::current();
    auto* camera = scene ? dynamic_cast<CameraForm*>(scene->getGameForm()) : nullptr;
    if (!camera) {
        return;
    }
    const engine::Vec2 top = camera->getZoomList()->convertToWorldSpace(
        {camera->getZoomList()->getContentSize().width * 0.5f, camera->getZoomList()->getContentSize().height});
    const float phase = static_cast<float>(frame % 120) / 60.0f; // 0 to 2
    const float down = CameraForm::kZoomSpan * (phase < 1.0f ? phase : 2.0f - phase);
    const engine::Vec2 point = top - engine::Vec2{0.0f, 20.0f + down};
    touch(frame == 0     ? engine::TouchPhase::Began
          : frame == 599 ? engine::TouchPhase::Ended
                         : engine::TouchPhase::Moved,
          point);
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

// The hub as reached back from a room: no pop-up of its own on arrival.
void openHubFromRoom() {
    EntityMgr::instance()->createPlayer()->m_fromHome = false;
    bench::enterScene(SCENE_SELECT)();
}

// The shop over the hub with the reward overlay of a finished free video on it: the turning light, the
// sparkles and the rising "+60".
void openShopReward() {
    openHubFromRoom();
    if (Form* shop = UIFactory::instance()->showStoreForm()) {
        SceneManager::instance()->getCurrentScene()->addChild(shop, 5);
        engine::NotificationCenter::instance().post("rewardfree");
    }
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
    openHubFromRoom();
    if (Form* form = UIFactory::instance()->showAchievementForm()) {
        SceneManager::instance()->getCurrentScene()->addChild(form, 1);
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
    bench::registerFrameBenchmark("results", {openSpa, {}, flyTheCoins}) &&
    bench::registerFrameBenchmark("makeup", {openMakeupOnTheBrushes, {}, brushTheFace}) &&
    bench::registerFrameBenchmark("dress", {openDress, {}, dressFromTheCarousel}) &&
    bench::registerFrameBenchmark("hub", {openHub, {}, tapTheSideMenu}) &&
    bench::registerFrameBenchmark("camera", {openViewfinder, {}, zoomInAndOut}) &&
    bench::registerFrameBenchmark("shop", {openShopReward, {}}) &&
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
                                           {}}) &&
    bench::registerFrameBenchmark("signin", {openHub, {}, collectToday}) &&
    bench::registerFrameBenchmark("achievement", {openAchievements, {}, scrollTheList});

} // namespace
