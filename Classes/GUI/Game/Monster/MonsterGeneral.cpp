/*
 * Lets the base build the picture first and then mirrors it for a type 14 record whose m_flag is
 * 1.
 */
#include "GUI/Game/Monster/MonsterGeneral.h"

#include "Entity/Monster.h"

#include "engine/ui/ImageView.h"

bool MonsterGeneral::init() {
    if (!MonsterBase::init()) {
        return false;
    }
    if (m_picture && m_record->m_type == 14 && m_record->m_flag == 1) {
        m_picture->setFlippedX(true);
    }
    return true;
}
