#pragma once

// The spa as the player meets it: the game scene over the built content, in the spa room, for the first
// customer, with a finger that drags the room's tools.

#include "RoomsFixture.h"

#include "App/GameScene.h"
#include "GUI/Game/PersonLayer.h"
#include "GUI/Game/SpaForm.h"

namespace rooms {

class SpaTest : public RoomsTest {
protected:
    void SetUp() override {
        RoomsTest::SetUp();
        m_player->m_currRoom = ROOM_SPA;
        m_player->m_currRoleId = 0;
        m_player->m_requestFulfilled = false;
        enterSpa();
    }
    void TearDown() override {
        m_player->m_lastRequestRoom = -1;
        m_player->m_lastRequestItem = -1;
        m_player->m_currRoom = ROOM_SPA;
        RoomsTest::TearDown();
    }

    void enterSpa() {
        enterScene(SCENE_GAME);
        m_game = GameScene::current();
        ASSERT_NE(m_game, nullptr);
        findRooms();
    }
    // The rooms built again from scratch, as after a request was made.
    void resetSpa() {
        m_game->resetGame();
        findRooms();
    }
    void findRooms() {
        m_spa = dynamic_cast<SpaForm*>(m_game->getGameForm());
        m_person = m_game->getPersonLayer();
        ASSERT_NE(m_spa, nullptr);
        ASSERT_NE(m_person, nullptr);
        support::runFrames(2);
    }

    void goToPage(int page) {
        while (m_spa->getCurrentPage() < page) {
            m_spa->RightBtnCallBackFunc();
            support::runFrames(20);
        }
    }

    // Where a player aims: the middle of the target's picture, which is the corner of its hit area, under
    // the middle of the tool.
    static engine::Vec2 aimAt(const MonsterBase* target) { return target->convertToWorldSpace(engine::Vec2{}); }

    GameScene* m_game = nullptr;
    SpaForm* m_spa = nullptr;
    PersonLayer* m_person = nullptr;
};

} // namespace rooms
