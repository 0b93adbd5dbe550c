#pragma once

// The rooms' tests run tools and targets over the built tables and pictures: a tool bar at an offset in the
// scene, tools built over its icons and fed their touches as a room form does, and targets from records the
// test writes itself.

#include "../Screens/ScreensFixture.h"

#include "Entity/Monster.h"
#include "GUI/Game/Item/ItemBase.h"
#include "GUI/Game/Item/ItemFactory.h"
#include "GUI/Game/Monster/MonsterWidget.h"

#include "engine/core/Touch.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <vector>

namespace rooms {

struct TargetSetup {
    int type = 9;
    int doneNum = 1;
    engine::Vec2 pos;
    int graphicsBoardMode = -1;
    std::string picture = "res/spa/monster_wuzi.png";
    std::string brush = "NA";
    int flag = 0;
};

inline std::unique_ptr<Monster> makeRecord(const TargetSetup& setup, int id) {
    const std::string text = R"({"SceneID":0,"Type":)" + std::to_string(setup.type) + R"(,"ItemType":"{}","ID":)" +
                             std::to_string(id) + R"(,"DefaultPic":")" + setup.picture + R"(","GraphicsBoardMode":)" +
                             std::to_string(setup.graphicsBoardMode) + R"(,"BrushImg":")" + setup.brush +
                             R"(","ImageID":"{}","Pos":"{0,0}","Visible":1,"DoneNum":)" +
                             std::to_string(setup.doneNum) + R"(,"Flag":)" + std::to_string(setup.flag) +
                             R"(,"Scale":10,"Rotation":0,"AniID":0,"AddType":0,"Zorder":3,"ProcessId":"{}"})";
    rapidjson::Document document;
    document.Parse(text.c_str());
    return std::make_unique<Monster>(document);
}

class RoomsTest : public screens::ScreensTest {
protected:
    static constexpr engine::Vec2 kBarOffset{40.0f, 60.0f};
    static constexpr int kFinger = 3;

    void SetUp() override {
        ScreensTest::SetUp();
        for (int type = 0; type < Player::kItemUseSlots; ++type) {
            m_player->setItemUse(type, ITEM_USE_NONE);
        }
        m_player->releaseMonsterList();
        m_bar = engine::ui::Layout::create();
        m_bar->setPosition(kBarOffset);
        m_bar->setContentSize({640.0f, 200.0f});
        m_scene->addChild(m_bar, 3);
        m_customer = engine::Node::create();
        m_scene->addChild(m_customer, 2);
    }
    void TearDown() override {
        m_customer = nullptr;
        m_bar = nullptr;
        ScreensTest::TearDown();
    }

    // A tool of `type` over an icon at `home` in the bar, its touches driving the tool as a room form does.
    ItemBase* addTool(int type, engine::Vec2 home, const std::string& picture = "res/tools/tool_tweezers.png") {
        auto* icon = engine::ui::ImageView::create(picture);
        auto* base = engine::ui::ImageView::create("res/tools/tool_di_spa.png");
        icon->setAnchorPoint({0.5f, 0.5f});
        base->setAnchorPoint({0.5f, 0.5f});
        icon->setPosition(home);
        base->setPosition(home);
        m_bar->addChild(base, 1);
        m_bar->addChild(icon, 2);
        ItemBase* tool = ItemFactory::instance()->Create(type, icon, base);
        if (!tool) {
            return nullptr;
        }
        icon->setTouchEnabled(true);
        icon->setTouchCallback([tool](engine::ui::Widget*, engine::ui::TouchEventType event) {
            switch (event) {
            case engine::ui::TouchEventType::Began:
                tool->TouchBegin();
                break;
            case engine::ui::TouchEventType::Moved:
                tool->TouchMove();
                break;
            default:
                tool->TouchEnd();
                break;
            }
        });
        m_scene->addChild(tool);
        return tool;
    }

    // A target on the customer at a world point, linked to the tools.
    MonsterBase* addTarget(const TargetSetup& setup, std::vector<ItemBase*> tools) {
        m_records.push_back(makeRecord(setup, static_cast<int>(m_records.size()) + 1));
        MonsterBase* target = MonsterFactory::instance()->Create(m_records.back().get());
        if (!target) {
            return nullptr;
        }
        m_customer->addChild(target);
        target->setPosition(setup.pos);
        for (ItemBase* tool : tools) {
            tool->addMonsterWidget(target);
        }
        return target;
    }

    // The icon's centre in the world.
    static engine::Vec2 iconCentre(const ItemBase* tool) {
        return tool->getIcon()->convertToWorldSpaceAR(engine::Vec2{});
    }

    static void press(engine::Vec2 at) {
        engine::Stage::instance().queueTouch(engine::TouchPhase::Began, kFinger, at);
        support::runFrames(1);
    }
    // Moves in steps of at most 20 points, one a frame, then jiggles there for `frames` more.
    static void dragTo(engine::Vec2 from, engine::Vec2 to, int frames = 0) {
        const engine::Vec2 delta = to - from;
        const int steps = std::max(1, static_cast<int>(std::max(std::abs(delta.x), std::abs(delta.y)) / 20.0f));
        for (int i = 1; i <= steps; ++i) {
            move(from + delta * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        for (int i = 0; i < frames; ++i) {
            move(to + engine::Vec2{i % 2 == 0 ? 2.0f : -2.0f, 0.0f});
        }
    }
    static void move(engine::Vec2 at) {
        engine::Stage::instance().queueTouch(engine::TouchPhase::Moved, kFinger, at);
        support::runFrames(1);
    }
    static void release(engine::Vec2 at) {
        engine::Stage::instance().queueTouch(engine::TouchPhase::Ended, kFinger, at);
        support::runFrames(1);
    }

    engine::ui::Layout* m_bar = nullptr;
    engine::Node* m_customer = nullptr;
    std::vector<std::unique_ptr<Monster>> m_records;
};

} // namespace rooms
