/*
 * Shows the customer as two panels of one layout that are kept at the same place and scale. init()
 * looks up the nodes and has to succeed first, because the other methods use them without tests.
 * RefreshRole() fills in the pictures of the player's current role, and the smaller setters swap
 * or hide single parts afterwards. The request bubble hangs on the dress panel and moves with it.
 * addMonstersToPerson() builds a room's targets, puts them on the panels and hands them to the
 * tools of the room's form.
 */
#include "GUI/Game/PersonLayer.h"

#include "App/ScreenGlobals.h"
#include "App/SupLayout.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "GUI/Form/LayoutNodes.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/GameForm.h"
#include "GUI/Game/Item/ItemBase.h"
#include "GUI/Game/Monster/MonsterBase.h"
#include "GUI/Game/Monster/MonsterFactory.h"
#include "Sup/SupActions.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Timeline.h"

namespace {

constexpr const char* kLayout = "person.csb";
// One id for both lookups: the animation's file in init() and its name in playChoutoufaAni().
constexpr int kCombingAni = 76;
constexpr const char* kCombedHair = "res/makeup/makeup_toufa03.png";

Player* player() {
    return EntityMgr::instance()->createPlayer();
}

// Positions from layouts and callers are in design units. With factors of 1.5 and 1.2, (100, 200)
// becomes (150, 240).
engine::Vec2 scaled(engine::Vec2 p) {
    return {p.x * SUP_SCALE_X, p.y * SUP_SCALE_Y};
}

// The request bubble's place and size in the rooms that show it.
bool bubblePlace(EGameRoom room, engine::Vec2& position, float& scale) {
    if (room == ROOM_SPA || room == ROOM_MAKEUP) {
        position = {-200.0f, 700.0f};
        scale = 1.2f;
        return true;
    }
    if (room == ROOM_DRESS) {
        position = {-350.0f, 650.0f};
        scale = 3.5f;
        return true;
    }
    // The outputs are untouched here, so callers must test the result before using them.
    return false;
}

// The bubble belongs to the room of the last request; in other rooms, placing the customer neither
// creates nor moves it.
bool inRequestedRoom() {
    Player* state = player();
    return state->m_currRoom == state->m_lastRequestRoom;
}

void pulse(engine::Node* bubble, float scale) {
    sup::SupActions::PulseNode(bubble, scale * 1.1f, scale * 0.9f, 1.0f, true, true);
}

} // namespace

PersonLayer::PersonLayer(int role) : Form(WND_PERSON), m_role(role) {
    engine::NotificationCenter::instance().subscribe(this, "UPDATE_HAIR",
                                                     [this](engine::RefCounted*) { updatehair(); });
}

PersonLayer::~PersonLayer() {
    // The subscribed callback captures this, so it must not outlive the layer.
    engine::NotificationCenter::instance().unsubscribeAll(this);
}

// Null while the form is not open, so callers have to test the result.
PersonLayer* PersonLayer::find() {
    return dynamic_cast<PersonLayer*>(UIManager::instance()->findForm(WND_PERSON));
}

bool PersonLayer::init() {
    if (!Form::init()) {
        return false;
    }
    LayoutNodes layout(kLayout);
    m_rootNode = layout.getRoot();
    m_bodyPanel = layout.find<engine::ui::Widget>("Panel_person");
    m_dressPanel = layout.find<engine::ui::Widget>("Panel_2");
    m_yanbaiLeft = layout.find<engine::ui::ImageView>("Image_yanbai_left", m_bodyPanel);
    m_yanbaiRight = layout.find<engine::ui::ImageView>("Image_yanbai_right", m_bodyPanel);
    m_eyeballLeft = layout.find<engine::ui::ImageView>("Image_eyeball_left", m_bodyPanel);
    m_eyeballRight = layout.find<engine::ui::ImageView>("Image_eyeball_right", m_bodyPanel);
    m_shangbanshen = layout.find<engine::ui::ImageView>("Image_shangbanshen", m_bodyPanel);
    m_biyanLeft = layout.find<engine::ui::ImageView>("Image_biyanLeft", m_bodyPanel);
    m_biyanRight = layout.find<engine::ui::ImageView>("Image_biyanRight", m_bodyPanel);
    m_xiabanshen = layout.find<engine::ui::ImageView>("Image_xiabanshen", m_dressPanel);
    m_yifu = layout.find<engine::ui::ImageView>("Image_yifu", m_dressPanel);
    m_yingzi = layout.find<engine::ui::ImageView>("Image_yingzi", m_dressPanel);
    m_hair = layout.find<engine::ui::ImageView>("Image_toufa", m_dressPanel);
    m_shangyi = layout.find<engine::ui::ImageView>("Image_shangyi", m_dressPanel);
    m_duanqun = layout.find<engine::ui::ImageView>("Image_duanqun", m_dressPanel);
    m_wazi = layout.find<engine::ui::ImageView>("Image_wazi", m_dressPanel);
    m_shoes = layout.find("monster_shoes01_1", m_dressPanel);
    m_xianglian = layout.find<engine::ui::ImageView>("Image_xianglian", m_dressPanel);
    m_ditan = layout.find("sprite_ditan", m_dressPanel);
    m_erhuan = layout.find<engine::ui::ImageView>("Image_erhuan", m_dressPanel);
    m_toushi = layout.find<engine::ui::ImageView>("Image_toushi", m_dressPanel);
    // One check stands for all the lookups above. Everything after it uses the nodes without null
    // tests, so a newly added node must be looked up before this line.
    if (!layout.isComplete()) {
        return false;
    }
    addChild(m_rootNode);
    setKeyboardEnabled(false);

    m_bodyPanel->setPosition(scaled(m_bodyPanel->getPosition()));
    // The closed eyes lie over the open ones and stay hidden until setPersonExpression() shows
    // them.
    for (engine::Node* eye : {m_biyanLeft, m_biyanRight}) {
        eye->setLocalZOrder(6);
        eye->setVisible(false);
    }
    m_dressPanel->setPosition(scaled(m_dressPanel->getPosition()));
    // Higher numbers are drawn on top: m_shangyi (6) covers m_duanqun (5), which covers m_wazi
    // (4), and m_yifu (8) lies over all three. m_erhuan and m_toushi (11) must stay above m_hair
    // (10), or the hair would hide them.
    const std::pair<engine::Node*, int> orders[] = {{m_yifu, 8},      {m_hair, 10},   {m_shangyi, 6},
                                                    {m_duanqun, 5},   {m_wazi, 4},    {m_shoes, 10},
                                                    {m_xianglian, 9}, {m_erhuan, 11}, {m_toushi, 11}};
    for (const auto& [node, z] : orders) {
        node->setLocalZOrder(z);
    }
    m_erhuan->setVisible(false);
    m_toushi->setVisible(false);
    m_ditan->setVisible(false);
    m_shangyi->setVisible(true);
    m_duanqun->setVisible(true);

    const std::string combing = player()->getFilePath(kCombingAni);
    m_combingNode = combing.empty() ? nullptr : engine::ui::LayoutLoader::loadNodeTree(combing);
    m_combingTimeline = combing.empty() ? nullptr : engine::ui::LayoutLoader::loadTimeline(combing);
    if (m_combingNode && m_combingTimeline) {
        // The timeline has to run as an action on the node before play() can move anything. Both
        // live as long as the layer; playChoutoufaAni() just shows and hides the node.
        m_combingNode->runAction(m_combingTimeline);
        m_dressPanel->addChild(m_combingNode, 10);
        m_combingNode->setPosition(m_hair->getPosition());
        m_combingNode->setScale(4.0f);
        m_combingNode->setVisible(false);
    } else {
        engine::log("PERSON: the hair rinse (animation %d) cannot be loaded", kCombingAni);
        // Both are cleared even if one of them did load, so testing m_combingNode alone tells
        // whether the timeline can be used. The layer works on without the animation.
        m_combingNode = nullptr;
        m_combingTimeline = nullptr;
    }
    RefreshRole();
    return true;
}

// The record comes from the player's current role; m_role appears just in the log line. Without a
// record the layout's own pictures stay, and init() still succeeds.
void PersonLayer::RefreshRole() {
    Role* role = player()->getCurrRole();
    if (!role) {
        engine::log("PERSON: customer %d has no Role record", m_role);
        return;
    }
    m_yanbaiLeft->loadTexture(role->m_yanbai);
    m_yanbaiRight->loadTexture(role->m_yanbai);
    m_yanbaiLeft->setPosition(role->m_yanbaiLeftPos);
    m_yanbaiRight->setPosition(role->m_yanbaiRightPos);
    m_eyeballLeft->loadTexture(role->m_eyeball);
    m_eyeballRight->loadTexture(role->m_eyeball);
    m_eyeballLeft->setPosition(role->m_eyeBallLeftPos);
    m_eyeballRight->setPosition(role->m_eyeBallRightPos);
    m_shangbanshen->loadTexture(role->m_bodyUp);
    m_biyanLeft->loadTexture(role->m_closeEye);
    m_biyanRight->loadTexture(role->m_closeEye);
    m_biyanLeft->setPosition(role->m_closeEyeLeftPos);
    m_biyanRight->setPosition(role->m_closeEyeRightPos);
    m_xiabanshen->loadTexture(role->m_bodyDown);
    // The spa has a hair picture of its own, so the room must be set on the player before this
    // runs.
    m_hair->loadTexture(player()->m_currRoom == ROOM_SPA ? role->m_spaToufa : role->m_toufa);
}

// Called for the UPDATE_HAIR notification. It loads m_toufa whatever the room is, unlike
// RefreshRole(), which takes m_spaToufa in the spa.
void PersonLayer::updatehair() {
    if (Role* role = player()->getCurrRole()) {
        m_hair->loadTexture(role->m_toufa);
    }
}

// Places the customer at once, where MoveToPersonPosition() glides. The position is in design
// units and scaled here, so callers must not scale it themselves.
void PersonLayer::setPersonPosition(engine::Vec2 position, float scale) {
    const engine::Vec2 place = scaled(position);
    engine::log("pos======%f,%f", place.x, place.y);
    for (engine::Node* panel : {static_cast<engine::Node*>(m_bodyPanel), static_cast<engine::Node*>(m_dressPanel)}) {
        panel->setPosition(place);
        panel->setScale(scale);
    }
    engine::Vec2 bubble;
    float bubbleScale = 1.0f;
    if (inRequestedRoom() && bubblePlace(player()->m_currRoom, bubble, bubbleScale)) {
        // One bubble for the whole visit: placing her again only moves it.
        if (m_paoPao) {
            SetPaoPaoPosAndScale(bubble, bubbleScale);
        } else {
            CreatePaoPao(bubble, bubbleScale);
        }
    }
}

// The bubble gets its new place and scale at once while the panels glide for 0.3 seconds. This
// works because its position is relative to the dress panel, which carries it along.
void PersonLayer::MoveToPersonPosition(engine::Vec2 position, float scale) {
    engine::Vec2 bubble;
    float bubbleScale = 1.0f;
    if (inRequestedRoom() && bubblePlace(player()->m_currRoom, bubble, bubbleScale)) {
        if (m_paoPao) {
            SetPaoPaoPosAndScale(bubble, bubbleScale);
        } else {
            CreatePaoPao(bubble, bubbleScale);
        }
    }
    const engine::Vec2 place = scaled(position);
    for (engine::Node* panel : {static_cast<engine::Node*>(m_bodyPanel), static_cast<engine::Node*>(m_dressPanel)}) {
        // A move still running would pull the panel towards its old goal at the same time as the
        // new one.
        panel->stopAllActions();
        panel->runAction(
            engine::Spawn::create({engine::MoveTo::create(0.3f, place), engine::ScaleTo::create(0.3f, scale)}));
    }
}

// The bubble is created hidden and appears through isShowPaoPao(). If its picture fails to load,
// m_paoPao stays null and the next placement tries again.
void PersonLayer::CreatePaoPao(engine::Vec2 position, float scale) {
    m_paoPao = engine::ui::ImageView::create("res/common/common_demand.png");
    if (!m_paoPao) {
        return;
    }
    m_dressPanel->addChild(m_paoPao, 20);
    m_paoPao->setPosition(position);
    m_paoPao->setScale(scale);
    m_paoPao->setVisible(false);
    m_paoPao->setFlippedX(true);
    // The icon is chosen once, here; later placements move the bubble without looking at the
    // request again. An unknown request gives a bubble without an icon.
    ItemSubMenu* request = player()->m_itemSubMenuList.getItemSubMenuByID(player()->m_lastRequestItem);
    m_paoPaoItem = request ? engine::ui::ImageView::create(request->m_missionIcon) : nullptr;
    if (m_paoPaoItem) {
        m_paoPao->addChild(m_paoPaoItem);
        m_paoPaoItem->setPosition({80.0f, 51.0f});
        m_paoPaoItem->setScale(0.8f);
        m_paoPaoItem->setFlippedX(true);
    }
    m_duihao = engine::ui::ImageView::create("res/common/common_demand_duigou.png");
    if (m_duihao) {
        // Order 1 puts the tick over the icon, which is added with the default order 0.
        m_paoPao->addChild(m_duihao, 1);
        m_duihao->setPosition({90.0f, 41.0f});
        m_duihao->setVisible(false);
        m_duihao->setFlippedX(true);
    }
    pulse(m_paoPao, scale);
}

void PersonLayer::SetPaoPaoPosAndScale(engine::Vec2 position, float scale) {
    if (!m_paoPao) {
        return;
    }
    m_paoPao->setPosition(position);
    m_paoPao->setScale(scale);
    // The pulse's limits come from the scale, so they have to be set again with it: at 1.2 they
    // are 1.32 and 1.08, at 3.5 they are 3.85 and 3.15.
    pulse(m_paoPao, scale);
}

void PersonLayer::isShowPaoPao(bool visible) {
    if (m_paoPao) {
        m_paoPao->setVisible(visible);
    }
}

// The tick is a child of the bubble, so it can be seen only while the bubble is shown too.
void PersonLayer::isShowDuihao(bool visible) {
    if (m_duihao) {
        m_duihao->setVisible(visible);
    }
}

void PersonLayer::setPersonExpression(int expression) {
    // Other expressions leave the eyes as they are instead of opening them.
    if (expression != EXPR_NORMAL && expression != EXPR_EYES_CLOSED) {
        return;
    }
    m_biyanLeft->setVisible(expression == EXPR_EYES_CLOSED);
    m_biyanRight->setVisible(expression == EXPR_EYES_CLOSED);
}

void PersonLayer::playChoutoufaAni(bool on) {
    if (!m_combingNode) {
        return;
    }
    m_combingNode->setVisible(on);
    if (!on) {
        return;
    }
    const std::string name = player()->getAnimationName(kCombingAni);
    // Without a name the node is shown but stands still.
    if (!name.empty()) {
        m_combingTimeline->play(name, true);
    }
}

void PersonLayer::RefreshHair(const std::string& picture) {
    m_hair->loadTexture(picture);
    // Any other picture clears the flag, so it tells whether the last picture set through this
    // method was the combed one.
    m_combedHair = picture == kCombedHair;
}

// Cross-fades from the old hair to the new: a copy of the old picture fades out over 1.5 seconds
// and removes itself while m_hair fades in over 0.8.
void PersonLayer::RefreshDryHair(const std::string& picture) {
    engine::Node* parent = m_hair->getParent();
    // The copy must be made before loadTexture() below, while m_hair still names the old picture.
    auto* old = engine::ui::ImageView::create(m_hair->getTextureName());
    if (old) {
        old->setAnchorPoint(m_hair->getAnchorPoint());
        old->setPosition(m_hair->getPosition());
        // Order 3 keeps the copy beneath m_hair at 10, so the new hair appears over the old.
        parent->addChild(old, 3);
        old->runAction(engine::Sequence::create({engine::FadeOut::create(1.5f), engine::RemoveSelf::create()}));
    }
    m_hair->loadTexture(picture);
    // Set to 0 by hand, or the new picture would flash up in full before the fade-in starts.
    m_hair->setOpacity(0);
    m_hair->runAction(engine::FadeIn::create(0.8f));
}

void PersonLayer::RefreshEyeBall(const std::string& picture) {
    m_eyeballLeft->loadTexture(picture);
    m_eyeballRight->loadTexture(picture);
}

void PersonLayer::RefreshToushi(const std::string& picture) {
    m_toushi->loadTexture(picture);
    // init() hides this node, so the first chosen picture has to show it as well; RefreshErhuan()
    // does the same.
    m_toushi->setVisible(true);
}

void PersonLayer::RefreshErhuan(const std::string& picture) {
    m_erhuan->loadTexture(picture);
    m_erhuan->setVisible(true);
}

void PersonLayer::setVisbleToushi(bool visible) {
    m_toushi->setVisible(visible);
}

void PersonLayer::setVisbleErhuan(bool visible) {
    m_erhuan->setVisible(visible);
}

// Switches m_yifu, not m_shangyi as the name suggests; that one belongs to setshangyiVisble().
void PersonLayer::setDefaultShangyiVisble(bool visible) {
    m_yifu->setVisible(visible);
}

void PersonLayer::setshangyiVisble(bool visible) {
    m_shangyi->setVisible(visible);
}

void PersonLayer::setduanqunVisble(bool visible) {
    m_duanqun->setVisible(visible);
}

void PersonLayer::setxieVisble(bool visible) {
    m_shoes->setVisible(visible);
}

void PersonLayer::setditanVisble(bool visible) {
    m_ditan->setVisible(visible);
}

void PersonLayer::showClearFaceEffect() {
    if (auto* sparkle = engine::ParticleEmitter::create("res/spa/effect_faceclean_star.plist")) {
        m_bodyPanel->addChild(sparkle, 20);
        // The place is in the body panel's own space, so the sparkle follows the customer's
        // position and scale.
        sparkle->setPosition({8.0f, 330.0f});
    }
}

engine::RenderTexture* PersonLayer::getPictureRender() {
    // Captures from the root node down, so whatever is visible on either panel, the bubble
    // included, belongs to the picture.
    return Form::captureNode(*m_rootNode, m_windowSize);
}

// Each call builds new targets from the player's records for the room. The room's form should
// already have its tools, because they are looked up here once.
void PersonLayer::addMonstersToPerson(EGameRoom room) {
    MonsterList::MonsterTypes* kinds = player()->m_monsterList.getMonsterType(room);
    if (!kinds) {
        return;
    }
    // The window id is computed, so the rooms and their windows must be numbered in the same
    // order: room 2 has the window WND_SPA + 2. Without an open form the targets still appear, but
    // no tool is told of them.
    auto* form = dynamic_cast<GameForm*>(UIManager::instance()->findForm(static_cast<WINDOW_ID>(WND_SPA + room)));
    for (auto& [kind, records] : *kinds) {
        for (auto& record : records) {
            MonsterBase* target = MonsterFactory::instance()->Create(record.get());
            // A record without a target is skipped and the rest of the room is still built.
            if (!target) {
                continue;
            }
            // An m_addType of 0 means the body panel, any other value the dress panel.
            engine::Node* panel = record->m_addType == 0 ? m_bodyPanel : m_dressPanel;
            panel->addChild(target, record->m_zorder);
            target->setPosition(record->m_pos);
            target->setVisible(true);
            // A target can belong to several tools: with item types 3 and 8, both get the same
            // object. Types for which the form has no tool are passed over.
            for (int type : record->m_itemType) {
                if (ItemBase* tool = form ? form->getItem(type) : nullptr) {
                    tool->addMonsterWidget(target);
                }
            }
        }
    }
}
