/*
 * Puts the picture of a chosen sub-menu entry on the target and shows it. The entry is looked up
 * by id in the player's list; an unknown id is logged and leaves the picture as it was. Types 29
 * and 35 also read the player's m_alternativePictures and write the current garment back to the
 * player.
 */
#include "GUI/Game/Monster/MonsterReplace.h"

#include "Entity/EntityMgr.h"
#include "Entity/Monster.h"
#include "Entity/Player.h"

#include "engine/core/Log.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/ui/ImageView.h"

namespace {

constexpr int kTopType = 29;
constexpr int kDressType = 35;
constexpr int kTopTool = 37;
constexpr int kDressTool = 42;

} // namespace

void MonsterReplace::ChangeMonsterImage(int subMenuId) {
    if (!m_picture) {
        return;
    }
    Player* player = EntityMgr::instance()->createPlayer();
    ItemSubMenu* entry = player->m_itemSubMenuList.getItemSubMenuByID(subMenuId);
    if (!entry) {
        engine::log("%s function:%s line:%d", "Classes/GUI/Game/Monster/MonsterWidget", __func__, __LINE__);
        return;
    }
    const int type = m_record->m_type;
    const bool twoPictures = type == kTopType || type == kDressType;
    m_picture->loadTexture(twoPictures && player->m_alternativePictures ? entry->m_image2 : entry->m_image);
    if (twoPictures) {
        // Choice 5 on a type 35 target stores item 5 with slot 42, on type 29 with slot 37; on
        // type 27 both fields keep their values.
        player->m_garmentItem = subMenuId;
        player->m_garmentSlot = type == kTopType ? kTopTool : kDressTool;
    }
    if (auto* sparkle = engine::ParticleEmitter::create("res/effect/effect_facelift_star.plist")) {
        // A choice after a choice must not pile sparkles up on the picture.
        sparkle->setAutoRemoveOnFinish(true);
        sparkle->setPosition({150.0f, 70.0f});
        m_picture->addChild(sparkle, 3);
    }
    m_picture->setVisible(true);
}
