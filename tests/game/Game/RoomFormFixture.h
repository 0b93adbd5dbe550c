#pragma once

// A room as the player meets it: the game scene over the built content for the first customer, started in
// the room of the form under test.

#include "RoomsFixture.h"

#include "App/GameScene.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "GUI/Game/GameForm.h"
#include "GUI/Game/Monster/MonsterBase.h"
#include "GUI/Game/PersonLayer.h"

namespace rooms {

template <class RoomForm, EGameRoom kRoom> class RoomFormTest : public RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        m_player->m_currRoleId = 0;
        m_player->m_requestFulfilled = false;
        enterRoom();
    }
    void TearDown() override {
        m_player->m_lastRequestRoom = -1;
        m_player->m_lastRequestItem = -1;
        m_player->m_currRoom = ROOM_SPA;
        RoomsTest::TearDown();
    }

    void enterRoom() {
        m_player->m_currRoom = kRoom;
        enterScene(SCENE_GAME);
        m_game = GameScene::current();
        ASSERT_NE(m_game, nullptr);
        findRoom();
    }
    // The rooms built again from scratch, as for a new request.
    void rebuildRoom() {
        m_game->resetGame();
        findRoom();
    }
    void findRoom() {
        m_form = dynamic_cast<RoomForm*>(m_game->getGameForm());
        m_person = m_game->getPersonLayer();
        ASSERT_NE(m_form, nullptr);
        ASSERT_NE(m_person, nullptr);
        support::runFrames(2);
    }

    // The results of the room open, as the completion screen's next button opens them, and the gold they
    // pay, if any, is taken: the coins fly and the room bar comes back.
    void openResults() {
        engine::NotificationCenter::instance().post("ENotify_Jiesuan_Form");
        support::runFrames(2);
        ASSERT_NE(m_form->getChildByTag(GameForm::kResultsTag), nullptr);
        auto* get = findIn<engine::ui::Widget>(m_form->getResults(), "Button_get");
        if (get && get->isVisible() && get->getParent()->isVisible()) {
            support::runFrames(90);
            tap(get->convertToWorldSpaceAR(engine::Vec2{}));
            support::runFrames(300);
        }
    }

    // The targets on the customer now.
    [[nodiscard]] std::vector<MonsterBase*> targetsOnCustomer() const {
        std::vector<MonsterBase*> found;
        for (engine::Node* panel : {static_cast<engine::Node*>(m_person->getBodyPanel()),
                                    static_cast<engine::Node*>(m_person->getDressPanel())}) {
            for (engine::Node* child : panel->getChildren()) {
                if (auto* target = dynamic_cast<MonsterBase*>(child)) {
                    found.push_back(target);
                }
            }
        }
        return found;
    }

    [[nodiscard]] std::string dot(int i) const {
        auto* picture = dynamic_cast<engine::ui::ImageView*>(findIn(m_form, "Panel_star")->getChildByTag(i));
        return picture ? picture->getTextureName() : "";
    }

    GameScene* m_game = nullptr;
    RoomForm* m_form = nullptr;
    PersonLayer* m_person = nullptr;
};

} // namespace rooms
