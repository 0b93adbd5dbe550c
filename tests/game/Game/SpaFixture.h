#pragma once

// The spa as the player meets it: the game scene over the built content, in the spa room, for the first
// customer, with a finger that drags the room's tools.

#include "RoomFormFixture.h"

#include "GUI/Game/SpaForm.h"

namespace rooms {

class SpaTest : public RoomFormTest<SpaForm, ROOM_SPA> {
protected:
    void goToPage(int page) {
        while (m_form->getCurrentPage() < page) {
            m_form->RightBtnCallBackFunc();
            support::runFrames(20);
        }
    }

    // Where a player aims: the middle of the target's picture, which is the corner of its hit area, under
    // the middle of the tool.
    static engine::Vec2 aimAt(const MonsterBase* target) { return target->convertToWorldSpace(engine::Vec2{}); }
};

} // namespace rooms
