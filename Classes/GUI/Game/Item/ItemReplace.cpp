/*
 * Applies a sub-menu choice to the customer without any drag, which is why the touch handlers only
 * log. RefreshItemAndMonsterImage looks the entry up, marks the tool done and then takes one of
 * two paths. refreshCustomer serves four tools through PersonLayer and ends the work there; for
 * the rest, each linked target is hidden and dressTarget decides whether it gets the new picture.
 * The garment tools share the stored switch XIANSHI_SHANG, which lets a later top or skirt undo
 * what a dress hid.
 */
#include "GUI/Game/Item/ItemReplace.h"

#include "Entity/EntityMgr.h"
#include "Entity/Monster.h"
#include "Entity/Player.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/GameForm.h"
#include "GUI/Game/Monster/MonsterBase.h"
#include "GUI/Game/PersonLayer.h"

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/ui/ImageView.h"

namespace {

enum Tool {
    kHair = 20,
    kEyes = 21,
    kEarrings = 35,
    kSocks = 36,
    kTop = 37,
    kHeadOrnament = 38,
    kSkirt = 40,
    kNecklace = 41,
    kDress = 42,
    kShoes = 43,
    kCoat = 46,
    kBag = 47,
};

// Entries of the skirt tool that put the place back where and how large the table has it.
bool restoresPlace(int id) {
    // Both ends belong to the range, so 85 and 94 restore the place while 84 and 95 do not.
    return id >= 85 && id <= 94;
}

// For these tools the "nothing" entry has no further work: the target stays hidden. The coat is
// absent because dressTarget must also clear its stored switches.
bool leavesEmpty(int tool) {
    return tool == kEarrings || tool == kSocks || tool == kHeadOrnament || tool == kNecklace || tool == kShoes ||
           tool == kBag;
}

// The tools whose places are told apart by the entry's "Flag".
bool matchesFlag(int tool) {
    return tool == kTop || tool == kSkirt || tool == kDress || tool == kCoat;
}

} // namespace

void ItemReplace::TouchBegin() {
    engine::log("ItemReplace::TouchBegin\n");
}

void ItemReplace::TouchMove() {
    engine::log("ItemReplace::TouchMove\n");
}

void ItemReplace::TouchEnd() {
    engine::log("ItemReplace::TouchEnd\n");
}

void ItemReplace::RefreshItemAndMonsterImage(int subMenuId) {
    Player* player = EntityMgr::instance()->createPlayer();
    ItemSubMenu* entry = player->m_itemSubMenuList.getItemSubMenuByID(subMenuId);
    if (!entry) {
        engine::log("ROOM: choice %d of tool %d has no record", subMenuId, m_type);
        return;
    }
    if (m_type == kCoat) {
        // Set before RefreshClothesLogic so that the dress-up form's logic already sees the new
        // value.
        player->m_alternativePictures = subMenuId != kNothingEntry;
        if (auto* dress = dynamic_cast<GameForm*>(UIManager::instance()->findForm(WND_DRESS))) {
            dress->RefreshClothesLogic();
        }
    }
    setUse(ITEM_USE_DONE);
    if (refreshCustomer(*entry)) {
        return;
    }
    // A copy: a place's new picture never changes the list, but the dress-up form's logic may run tools.
    const std::vector<MonsterBase*> targets = m_monsters;
    // Hiding comes first, so a target that dressTarget refuses stays hidden; an accepted one is
    // handed the chosen entry.
    for (MonsterBase* target : targets) {
        if (target->getPicture()) {
            target->getPicture()->setVisible(false);
        }
        if (dressTarget(target, *entry)) {
            target->ChangeMonsterImage(subMenuId);
        }
    }
}

bool ItemReplace::refreshCustomer(const ItemSubMenu& entry) {
    if (m_type != kHair && m_type != kEyes && m_type != kHeadOrnament && m_type != kEarrings) {
        return false;
    }
    PersonLayer* person = PersonLayer::find();
    if (!person) {
        // Still true without a person: the choice belongs to one of these four tools, and false
        // would send it on to the target loop.
        return true;
    }
    const bool nothing = entry.m_id == kNothingEntry;
    switch (m_type) {
    case kHair:
        person->RefreshHair(entry.m_image);
        break;
    case kEyes:
        person->RefreshEyeBall(entry.m_image);
        break;
    case kHeadOrnament:
        nothing ? person->setVisbleToushi(false) : person->RefreshToushi(entry.m_image);
        break;
    // Only the earrings reach this case, since the check at the top lets just four tools in.
    default:
        nothing ? person->setVisbleErhuan(false) : person->RefreshErhuan(entry.m_image);
        break;
    }
    return true;
}

// The refusals stand before the garment changes, so a target with another flag or a graphics board
// leaves the person's clothes and the stored switch alone.
bool ItemReplace::dressTarget(MonsterBase* target, const ItemSubMenu& entry) {
    engine::SettingsStore& store = engine::SettingsStore::instance();
    PersonLayer* person = PersonLayer::find();
    const bool nothing = entry.m_id == kNothingEntry;
    if (nothing && leavesEmpty(m_type)) {
        return false;
    }
    if (nothing && m_type == kCoat) {
        store.setBool("XIANSHI_WAITAO", false);
        store.setBool("XIANSHI_WAITAO_2", false);
        store.flush();
        return false;
    }
    if (target->hasGraphicsBoard()) {
        return false;
    }
    if (matchesFlag(m_type)) {
        if (target->getMonster()->m_flag != entry.m_flag) {
            return false;
        }
        if ((m_type == kTop || m_type == kDress) && person) {
            person->setshangyiVisble(false);
        }
    }
    if ((m_type == kSkirt || m_type == kDress) && person) {
        person->setduanqunVisble(false);
    }
    if (m_type == kDress) {
        if (person) {
            person->setDefaultShangyiVisble(false);
        }
        store.setBool("XIANSHI_SHANG", true);
        store.flush();
    }
    if (m_type == kShoes && person) {
        person->setxieVisble(false);
    }
    // A dress hides both halves and sets the switch; the next top or skirt uses it once. With a
    // skirt (40), setduanqunVisble gets false and setshangyiVisble true; with a top (37) it is the
    // reverse. Clearing the switch keeps later choices from bringing a half back again.
    if ((m_type == kSkirt || m_type == kTop) && store.getBool("XIANSHI_SHANG", false)) {
        if (person) {
            person->setduanqunVisble(m_type == kTop);
            person->setshangyiVisble(m_type == kSkirt);
        }
        store.setBool("XIANSHI_SHANG", false);
        store.flush();
    }
    if (restoresPlace(entry.m_id)) {
        const Monster* record = target->getMonster();
        target->setPosition(record->m_pos);
        if (target->getPicture()) {
            // The record holds the scale in tenths: 12 gives 1.2.
            target->getPicture()->setScale(static_cast<float>(record->m_scale) / 10.0f);
        }
    }
    return true;
}
