/*
 * Assembles a room from background, customer and room form, and later swaps rooms without leaving
 * the scene. The customer and the room come from the Player, so both must be set there before
 * create; a switch writes the new room back. The member pointers only follow children of this
 * scene and are cleared or replaced when those are removed. The player's monster list is set up in
 * init and released by the destructor and by resetGame.
 */
#include "App/GameScene.h"

#include "App/SceneManager.h"
#include "App/ScreenGlobals.h"
#include "App/createInitialised.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/MenuControl.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Game/BgForm.h"
#include "GUI/Game/GameForm.h"
#include "GUI/Game/PersonLayer.h"
#include "Platform/SoundManage.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Stage.h"

namespace {

Player* player() {
    return EntityMgr::instance()->createPlayer();
}

} // namespace

GameScene* GameScene::create() {
    return createInitialised<GameScene>();
}

// While a new game scene is still in init this does not return it: SceneManager records a scene
// only after it has been built.
GameScene* GameScene::current() {
    return dynamic_cast<GameScene*>(SceneManager::instance()->getCurrentScene());
}

bool GameScene::init() {
    Player* state = player();
    // The item slots live in the player and outlast the scene, so they are cleared before the new
    // room is built.
    for (int type = 0; type < Player::kItemUseSlots; ++type) {
        state->setItemUse(type, ITEM_USE_NONE);
    }
    state->m_monsterList.initMonsterList();
    state->initUseArr();

    UIFactory* factory = UIFactory::instance();
    const EGameRoom room = state->m_currRoom;
    // The casts turn a missing form, or one of another type, into null. Each part is optional:
    // init goes on without it and still returns true.
    m_bgForm = dynamic_cast<BgForm*>(factory->showBackgroundForm(room));
    m_person = dynamic_cast<PersonLayer*>(factory->showPersonForm(state->m_currRoleId));
    if (m_bgForm) {
        addChild(m_bgForm, 1);
    }
    if (m_person) {
        addChild(m_person, 2);
    }
    Form* form = nullptr;
    int tag = kSpaTag;
    switch (room) {
    case ROOM_DRESS:
        form = factory->showDressForm();
        tag = kDressTag;
        if (m_person) {
            m_person->setPersonPosition(SUP_ROLE_VECDRESSPOSFARIN, SUP_ROLE_SCALE_DRESSFARIN);
            m_person->setditanVisble(true);
        }
        break;
    case ROOM_CAMERA:
        form = factory->showCameraForm();
        // The camera form carries no tag of its own, so a lookup by tag cannot find it for reuse.
        tag = Node::InvalidTag;
        if (m_person) {
            m_person->setPersonPosition(SUP_ROLE_VECDRESSPOSCAR, SUP_ROLE_SCALE_DRESSCAR);
            m_person->setditanVisble(false);
        }
        break;
    // Spa and make-up share the customer's placement, and a room value not handled above gets the
    // spa form.
    default:
        form = room == ROOM_MAKEUP ? factory->showMakeupForm() : factory->showSpaForm();
        tag = room == ROOM_MAKEUP ? kMakeupTag : kSpaTag;
        if (m_person) {
            m_person->setPersonPosition(SUP_ROLE_VECSPAPOS, SUP_ROLE_SCALE_SPA);
        }
        break;
    }
    m_gameForm = dynamic_cast<GameForm*>(form);
    if (m_gameForm) {
        addChild(m_gameForm, 3, tag);
        if (room != ROOM_CAMERA) {
            m_gameForm->refreshPaopaoStatus();
        }
        // The submenu starts hidden; AfterWaveActionToDo, called at the end of init, shows it
        // again for the dress-up and camera rooms.
        m_gameForm->setSubMenuStatus(false);
    } else {
        engine::log("SCENE: room %d has no room form yet", room);
    }
    playRoomSound(room);
    if (m_person) {
        m_person->addMonstersToPerson(room);
    }
    AfterWaveActionToDo();
    return true;
}

GameScene::~GameScene() {
    // The list belongs to the player rather than to the scene, so it would stay filled if the
    // scene did not release it.
    player()->releaseMonsterList();
}

void GameScene::playRoomSound(EGameRoom room) {
    SoundManage::instance()->playSound(room == ROOM_DRESS ? 29 : 30, false);
}

void GameScene::AfterWaveActionToDo() {
    const EGameRoom room = player()->m_currRoom;
    if (m_gameForm && (room == ROOM_DRESS || room == ROOM_CAMERA)) {
        m_gameForm->setSubMenuStatus(true);
    }
}

// Monsters are added to the customer only along with a new form. A kept form had its own added
// when it was made, so a second visit does not add them twice.
GameForm* GameScene::reuseOrCreate(int tag, EGameRoom room) {
    if (auto* kept = dynamic_cast<GameForm*>(getChildByTag(tag))) {
        return kept;
    }
    UIFactory* factory = UIFactory::instance();
    auto* form = dynamic_cast<GameForm*>(room == ROOM_MAKEUP ? factory->showMakeupForm() : factory->showDressForm());
    if (form) {
        addChild(form, 3, tag);
        if (m_person) {
            m_person->addMonstersToPerson(room);
        }
    }
    return form;
}

// Going from spa to make-up removes the spa form and makes one under tag 20001. Going on to
// dress-up hides that one and makes 20002; going back hides 20002, finds 20001 by its tag and
// shows it again at the end.
void GameScene::ExChangeAndBgAndGameForm(EGameRoom room) {
    if (!m_bgForm || !m_gameForm) {
        engine::log("SCENE: no room to leave for room %d", room);
        return;
    }
    Player* state = player();
    state->m_resultsShown = false;
    m_bgForm->removeFromParent(true);
    m_bgForm = dynamic_cast<BgForm*>(UIFactory::instance()->showBackgroundForm(room));
    if (m_bgForm) {
        addChild(m_bgForm, 1);
        m_bgForm->setVisible(true);
    }
    // m_currRoom still names the room being left here. Storing the new room earlier would pick the
    // wrong branch, and the spa form would stay as a hidden child.
    if (state->m_currRoom == ROOM_SPA) {
        engine::NotificationCenter::instance().post("UPDATE_HAIR");
        m_gameForm->removeFromParent(true);
    } else {
        m_gameForm->setVisible(false);
    }
    m_gameForm = nullptr;
    // Stored before the new room is set up, because AfterWaveActionToDo in the camera case decides
    // by the player's room, not by the parameter.
    state->m_currRoom = room;

    // After the half second m_gameForm may be a different form or null, so the delayed steps read
    // the member again and test it instead of keeping the pointer they started with.
    auto later = [this](void (GameScene::*step)()) {
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.5f), engine::CallFunc::create([this, step] { (this->*step)(); })}));
    };
    switch (room) {
    case ROOM_MAKEUP:
    case ROOM_DRESS: {
        const bool makeup = room == ROOM_MAKEUP;
        m_gameForm = reuseOrCreate(makeup ? kMakeupTag : kDressTag, room);
        if (m_gameForm) {
            MenuControl* menu = m_gameForm->getMenu();
            // Each form hides the button that leads to the other room, and the delayed step below
            // brings it back. This holds off switching back during the first 0.5 s.
            void (MenuControl::*hide)(bool) =
                makeup ? &MenuControl::setToDressBtnVisible : &MenuControl::setToMakeupBtnVisible;
            (menu->*hide)(false);
            // A reused form was hidden while the player was elsewhere, so its gold total is
            // brought up to date on each entry.
            menu->setGoldTotalSum(state->m_gold);
        }
        if (m_person) {
            m_person->MoveToPersonPosition(makeup ? SUP_ROLE_VECSPAPOS : SUP_ROLE_VECDRESSPOSFARIN,
                                           makeup ? SUP_ROLE_SCALE_SPA : SUP_ROLE_SCALE_DRESSFARIN);
            if (!makeup) {
                m_person->setditanVisble(true);
            }
        }
        later(makeup ? &GameScene::setToDressBtnVisible : &GameScene::setToMakeupBtnVisible);
        playRoomSound(room);
        if (m_gameForm) {
            m_gameForm->refreshPaopaoStatus();
        }
        break;
    }
    case ROOM_CAMERA:
        // The form just left is among these when the player comes from make-up or dress-up: it was
        // only hidden above, and m_gameForm is already null, so no pointer to it remains. Targets
        // are handed over before the removal, while the form still exists.
        for (int tag : {kMakeupTag, kDressTag}) {
            if (auto* room = dynamic_cast<GameForm*>(getChildByTag(tag))) {
                room->leaveTargetsOnCustomer();
                room->removeFromParent(true);
            }
        }
        m_gameForm = dynamic_cast<GameForm*>(UIFactory::instance()->showCameraForm());
        if (m_person) {
            m_person->setPersonPosition(SUP_ROLE_VECDRESSPOSFARIN, SUP_ROLE_SCALE_DRESSFARIN);
            m_person->setditanVisble(false);
        }
        if (m_gameForm) {
            addChild(m_gameForm, 3);
            m_gameForm->setSubMenuStatus(false);
        }
        AfterWaveActionToDo();
        break;
    default:
        engine::log("SCENE: room %d cannot be switched to", room);
        break;
    }
    // Needed for a reused form, which was hidden when its room was left.
    if (m_gameForm) {
        m_gameForm->setVisible(true);
    }
}

void GameScene::setToMakeupBtnVisible() {
    if (m_gameForm) {
        m_gameForm->getMenu()->setToMakeupBtnVisible(true);
    }
}

void GameScene::setToDressBtnVisible() {
    // In spite of the name, m_dressLock has to be true for the button to appear.
    if (m_gameForm && player()->m_dressLock) {
        m_gameForm->getMenu()->setToDressBtnVisible(true);
    }
}

void GameScene::resetGame() {
    // The current form first: it may be one of the tagged ones.
    if (m_gameForm) {
        m_gameForm->removeFromParent(true);
    }
    // Forms kept hidden from earlier rooms are not reachable through m_gameForm, so they are
    // removed by tag. Otherwise reuseOrCreate would find them after the reset.
    for (int tag : {kSpaTag, kMakeupTag, kDressTag}) {
        removeChildByTag(tag);
    }
    if (m_person) {
        m_person->removeFromParent(true);
    }
    if (m_bgForm) {
        m_bgForm->removeFromParent(true);
    }
    m_gameForm = nullptr;
    m_person = nullptr;
    m_bgForm = nullptr;
    // Released before init sets the list up again. The scene object stays the same, so
    // SceneManager's current scene and id remain valid.
    player()->releaseMonsterList();
    init();
}

// The room's own parts take z 1 to 3, so a layer needs a higher z to lie in front. The scene keeps
// no pointer to it, and resetGame does not look for it.
void GameScene::addPopLayer(engine::Node* node, int z) {
    addChild(node, z);
}
