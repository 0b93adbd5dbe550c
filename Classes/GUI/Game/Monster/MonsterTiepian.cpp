/*
 * Lays a picture on the face with a patch hit and takes it off with a short drop, after a tap, a
 * new choice or initMonsterStatus(). The drop ends in a callback that leads to RefreshMonster(),
 * which clears m_visual so that the place can be laid again. Until then m_visual stays true, and a
 * patch hit during the drop does nothing.
 */
#include "GUI/Game/Monster/MonsterTiepian.h"

#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "Platform/SoundManage.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/core/Log.h"
#include "engine/ui/ImageView.h"

namespace {

constexpr int kPeelSound = 20;
const engine::Vec2 kPeelDrop{0.0f, -100.0f};

} // namespace

bool MonsterTiepian::init() {
    if (!MonsterBase::init()) {
        return false;
    }
    m_visual = false;
    if (m_picture) {
        m_picture->setTouchCallback([this](engine::ui::Widget*, engine::ui::TouchEventType type) {
            if (type == engine::ui::TouchEventType::Began) {
                SoundManage::instance()->playSound(kPeelSound, false);
                peelOff([this] { RefreshMonster(); });
            }
        });
    }
    return true;
}

void MonsterTiepian::onHitStart(ItemBase* tool, EGameItemHitProcessId processId, bool) {
    if (!m_picture || !tool) {
        return;
    }
    m_hittingTool = tool;
    if (processId == HIT_PROCESS_PATCH && !m_visual) {
        m_visual = true;
        m_picture->setVisible(true);
        m_picture->setTouchEnabled(true);
        m_monsterState = 1;
    }
}

void MonsterTiepian::ChangeMonsterImage(int subMenuId) {
    // Kept in a field because the picture may be swapped only after the drop. If 7 and then 9 are
    // chosen during one drop, the second call cancels the first callback and 9 is loaded.
    m_nextImageId = subMenuId;
    if (m_visual) {
        peelOff([this] { changeMonsterAfter(); });
    } else {
        changeMonsterAfter();
    }
}

void MonsterTiepian::changeMonsterAfter() {
    ItemSubMenu* entry = EntityMgr::instance()->createPlayer()->m_itemSubMenuList.getItemSubMenuByID(m_nextImageId);
    if (!entry) {
        engine::log("%s function:%s line:%d", "Classes/GUI/Game/Monster/MonsterWidget", __func__, __LINE__);
    } else if (m_picture) {
        m_picture->loadTexture(entry->m_image);
    }
    // Runs for an unknown entry too; otherwise the peeled patch would stay faded with m_visual
    // still true, and no new one could be laid.
    RefreshMonster();
}

void MonsterTiepian::initMonsterStatus() {
    if (m_visual) {
        peelOff([this] { RefreshMonster(); });
    }
}

void MonsterTiepian::RefreshMonster() {
    resetPicture();
    m_visual = false;
}

void MonsterTiepian::peelOff(std::function<void()> then) {
    ShowDisappearAni(kPeelDrop, std::move(then));
}

// Without a picture nothing runs, and `then` is not called either.
void MonsterTiepian::ShowDisappearAni(engine::Vec2 offset, std::function<void()> then) {
    if (!m_picture) {
        return;
    }
    // Also cancels a drop already under way together with its callback, so a single `then` runs at
    // the end.
    m_picture->stopAllActions();
    // Keeps a second tap from starting the drop anew; onHitStart() turns touches on with the next
    // patch.
    m_picture->setTouchEnabled(false);
    m_picture->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveBy::create(0.5f, offset), engine::FadeOut::create(0.5f)}),
         engine::CallFunc::create(std::move(then))}));
}
