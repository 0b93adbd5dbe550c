/*
 * Offers four houses on a scrolling board. init takes the layout's sample entry out of the list as
 * a template, and RefreshSubMenu builds the entries from it and from the player's item data, each
 * tagged with its house id, by which later steps find it again. A tap goes through
 * JudgeSubmenuItemBuy, which either lets the player move in, closing the board, or opens the buy
 * prompt or the unlock tip. A finished purchase comes back as a notification, which marks the
 * house owned and puts a congratulation in this form's place.
 */
#include "GUI/House/HouseForm.h"

#include "GUI/Form/LayoutNodes.h"
#include "GUI/Form/MenuControl.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/UIManager.h"

#include "App/SupLayout.h"
#include "Entity/EntityMgr.h"
#include "Entity/ItemSubMenu.h"
#include "Entity/Player.h"
#include "Platform/SoundManage.h"
#include "Sup/SupActions.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/Ease.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/NodeTree.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextAtlas.h"

#include <string>

using engine::ui::TouchEventType;

namespace {

// Tags for the children of an entry. The entries themselves are tagged with their house ids, one
// level higher, so the two sets are never searched together.
constexpr int kLockTag = 30000;
constexpr int kPriceTag = 30001;
constexpr int kLightTag = 30002;
// Values of an item's m_lock: kBought leads to the buy prompt, kWon to the unlock tip, and kComing
// makes an entry that takes no touches. With any other value the house can be chosen without being
// owned.
constexpr int kBought = 2;
constexpr int kWon = -1;
constexpr int kComing = 3;

Player* player() {
    return EntityMgr::instance()->createPlayer();
}

// Gives null for a null node as well as for one that is not a widget, so the callers test the
// result instead of the argument.
engine::Node* cloneOf(engine::Node* node) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(node);
    return widget != nullptr ? widget->clone() : nullptr;
}

} // namespace

HouseForm::HouseForm() : Form(WND_HOUSE) {
    engine::NotificationCenter& center = engine::NotificationCenter::instance();
    center.subscribe(this, "ENotify_Reopenhouseselect", [this](engine::RefCounted* o) { ReOpenHouseSelect(o); });
    center.subscribe(this, "ENotify_AFTERBUYITEMSUCCESSFUNC",
                     [this](engine::RefCounted* o) { afterBuyItemSuccessFunc(o); });
    center.subscribe(this, "REMOVE_HOME", [this](engine::RefCounted* o) { onCloseCallback(o); });
}

// All three handlers capture a bare `this` and must not outlive the form.
HouseForm::~HouseForm() {
    engine::NotificationCenter::instance().unsubscribeAll(this);
}

bool HouseForm::init() {
    if (!Form::init()) {
        return false;
    }
    LayoutNodes layout("selecthouse.csb");
    engine::Node* dimming = layout.find("Panel_geceng");
    m_board = layout.find("Image_bg");
    auto* title = layout.find<engine::ui::ImageView>("biaoti_guang_1", m_board);
    engine::Node* dots[2] = {layout.find("tanuang_dian_02", m_board), layout.find("tanuang_dian_01", m_board)};
    auto* close = layout.find<engine::ui::Widget>("Image_close", m_board);
    m_list = layout.find<engine::ui::ScrollView>("ScrollView_shangpin", m_board);
    m_template = layout.find<engine::ui::ImageView>("Image_house1", m_list);
    if (!layout.isComplete()) {
        return false;
    }
    // Out of the list, the sample is not shown as a house and is not destroyed by
    // removeAllChildren in RefreshSubMenu. m_template keeps it, as its size, position and children
    // are still read there.
    m_template->removeFromParent();
    m_rootNode = layout.getRoot();
    addChild(m_rootNode);
    Player* me = player();
    me->m_removeHome = true;
    // Saved before the post, so a listener that reads the flag sees the new value.
    me->saveHometip(false);
    engine::NotificationCenter::instance().post("SHOW_HOMETIP");
    dimming->setScale(SUP_SCALE_X, SUP_SCALE_Y);
    LayoutNodes::placeScaled(m_board);
    // The title is lettered in the session's language, as the other pictures with words are.
    if (me->m_languageFlag == 1) {
        title->loadTexture("res/house/selecthouse_title_cn.png");
    }
    // The two dots get swapped scales, so they pulse against each other.
    sup::SupActions::PulseNode(dots[0], 1.2f, 0.8f, 1.0f, true, true);
    sup::SupActions::PulseNode(dots[1], 0.8f, 1.2f, 1.0f, true, true);
    close->setTouchEnabled(true);
    close->setTouchCallback([this](engine::ui::Widget* sender, TouchEventType type) {
        onCloseButtonClicked(sender, static_cast<int>(type));
    });
    SoundManage::instance()->playSound(SOUND_KUANGTANCHU, false);
    // The list is filled from the callback of the pop-in, not by init itself.
    sup::SupActions::BulgeNode(m_board, 0.0f, 1.0f, [this] { RefreshSubMenu(); });
    return true;
}

void HouseForm::RefreshSubMenu() {
    Player* me = player();
    const bool chinese = me->m_languageFlag == 1;
    m_list->setVisible(true);
    // Clearing first lets the method run again without doubling the entries.
    m_list->removeAllChildren();
    const engine::Size size = m_template->getContentSize();
    const int current = me->readCurrHouseID();
    for (int i = 1; i <= 4; ++i) {
        const int id = kHouses[i - 1];
        const ItemSubMenu* item = me->m_itemSubMenuList.getItemSubMenuByID(id);
        // An id without item data leaves a gap in the row, since the positions follow i and not
        // the number of entries made.
        if (item == nullptr) {
            continue;
        }
        auto* entry = engine::ui::ImageView::create(me->getIconResByID(id));
        // Entries stand 30 apart. With a template 200 wide the first centre is at 5 + 100 + 40 =
        // 145 and the second at 145 + 230 = 375, so the first ends at 245 and the second starts at
        // 275.
        entry->setPosition(
            {5 + size.width / 2 + 40 + static_cast<float>(i - 1) * (30 + size.width), m_template->getPosition().y});
        entry->setTouchEnabled(true);
        entry->setTag(id);
        entry->setTouchCallback([this](engine::ui::Widget* sender, TouchEventType type) {
            onSelectHouseButtonClicked(sender, static_cast<int>(type));
        });
        m_list->addChild(entry);
        const engine::Size own = entry->getContentSize();
        const bool owned = me->GetSubMenuItemStatusByID(id);
        // Lock and grey tint go together, and refreshSubmenuLockStatus takes both away after a
        // purchase. Owned houses get neither, whatever their m_lock says.
        if ((item->m_lock == kWon || item->m_lock == kBought) && !owned) {
            auto* lock = engine::ui::ImageView::create("res/common/commonl_button_suo.png");
            lock->setPosition({own.width / 2, own.height * 0.4f});
            entry->addChild(lock, 2, kLockTag);
            entry->setColor({128, 128, 128});
        }
        if (item->m_lock == kBought && !owned) {
            engine::Node* tag = cloneOf(engine::ui::findNode(m_template.get(), "Image_gold_di"));
            if (tag != nullptr) {
                // The label is looked up inside the clone, so the price is not written into the
                // template shared by all the entries.
                if (auto* label = dynamic_cast<engine::ui::TextAtlas*>(engine::ui::findNode(tag, "AtlasLabel_gold"))) {
                    label->setString(std::to_string(item->m_price));
                }
                entry->addChild(tag, 2, kPriceTag);
            }
        }
        if (item->m_lock == kComing) {
            auto* soon = engine::ui::ImageView::create(chinese ? "res/house/house_fangzishengji_fangzi04_zi_cn.png"
                                                               : "res/house/house_fangzishengji_fangzi04_zi.png");
            soon->setPosition({own.width / 2, own.height * 0.35f});
            entry->addChild(soon, 2);
            // Takes back the touch enabled above. JudgeSubmenuItemBuy has no case for kComing and
            // would let such a house through.
            entry->setTouchEnabled(false);
        }
        if (id == current) {
            addHighlight(entry);
        }
        if (item->m_lock != kComing) {
            engine::Node* words = engine::ui::findNode(m_template.get(), "Image_words");
            // The pictures are numbered by place in the row, not by house id: for i = 2 the file
            // is world2.png, or world_cn2.png in Chinese.
            const std::string name =
                std::string(chinese ? "res/house/world_cn" : "res/house/world") + std::to_string(i) + ".png";
            auto* picture = engine::ui::ImageView::create(name);
            picture->setPosition(words->getPosition());
            picture->setScale(words->getScaleX());
            entry->addChild(picture, 1);
            for (const char* level : {"AtlasLabel_level1", "AtlasLabel_level2"}) {
                if (auto* label =
                        dynamic_cast<engine::ui::TextAtlas*>(cloneOf(engine::ui::findNode(m_template.get(), level)))) {
                    // Both level labels show the same number, the house's place in the row.
                    label->setString(std::to_string(i));
                    entry->addChild(label, 1);
                }
            }
        }
    }
    // With entries 200 wide this gives 30 + 230 * 4 + 80 = 1030. The fourth entry ends at 145 +
    // 690 + 100 = 935, so 95 stay free behind it.
    m_list->setInnerContainerSize({30 + (size.width + 30) * 4 + 80, m_list->getContentSize().height});
    m_list->scrollToLeft(0.5f);
}

// The light lies behind the entry's picture and carries a tag, so that it can be found and hidden
// when another house is chosen. If it cannot be cloned the entry just stays without one.
void HouseForm::addHighlight(engine::Node* entry) {
    if (engine::Node* light = cloneOf(engine::ui::findNode(m_template.get(), "Image_light"))) {
        entry->addChild(light, -1, kLightTag);
    }
}

void HouseForm::onSelectHouseButtonClicked(engine::ui::Widget* sender, int type) {
    if (type == static_cast<int>(TouchEventType::Began)) {
        sup::SupActions::ButtonAction(sender);
        return;
    }
    if (type != static_cast<int>(TouchEventType::Ended)) {
        return;
    }
    // Undoes the scaling that ButtonAction began when the finger went down.
    sender->setScale(1.0f);
    SoundManage::instance()->playSound(SOUND_DIANJI, false);
    const int id = sender->getTag();
    Player* me = player();
    const int current = me->readCurrHouseID();
    // JudgeSubmenuItemBuy may open a prompt, so it is called once per tap. A tap on the current
    // house ends here.
    if (!JudgeSubmenuItemBuy(id) || id == current) {
        return;
    }
    // Entries are children of the scroll view's inner container, so the old one is looked up there
    // by its id. Its light is hidden, and the chosen entry gets a new one.
    if (engine::Node* old = m_list->getInnerContainer()->getChildByTag(current)) {
        if (engine::Node* light = old->getChildByTag(kLightTag)) {
            light->setVisible(false);
        }
    }
    me->saveHometip(false);
    engine::NotificationCenter::instance().post("SHOW_HOMETIP");
    // Saved before the board closes, because the notification posted at the end of the shrink may
    // make listeners read the current house.
    me->saveCurrHouseID(id);
    addHighlight(sender);
    shrinkBoard([this] { onChangeHouseAndCloseCallback(); });
}

// True means that the player may move in now. False means an unknown id, or a house still to be
// bought or won, for which the matching form has been requested.
bool HouseForm::JudgeSubmenuItemBuy(int id) {
    Player* me = player();
    const ItemSubMenu* item = me->m_itemSubMenuList.getItemSubMenuByID(id);
    // Settles two cases at once: an unknown id gives false and an owned house gives true.
    if (item == nullptr || me->GetSubMenuItemStatusByID(id)) {
        return item != nullptr;
    }
    if (item->m_lock == kBought) {
        // The board is put away first and the prompt follows 0.4 s later;
        // ENotify_Reopenhouseselect brings the board back. The delayed call copies the price and
        // id, so it needs neither the item record nor this form's members.
        sup::SupActions::BulgeNodeReverse(m_board, 0.0f, 1.0f);
        m_buyingId = id;
        const int price = item->m_price;
        delayExecute(this, 0.4f, [price, id] {
            if (Form* prompt = UIFactory::instance()->showBuyTipForm(price, id)) {
                engine::Stage::instance().getRunningScene()->addChild(prompt, 10);
            }
        });
        return false;
    }
    if (item->m_lock == kWon) {
        if (Form* tip = UIFactory::instance()->showUnlockTipForm(3)) {
            addChild(tip, 20);
        }
        return false;
    }
    return true;
}

// Reverses what RefreshSubMenu did to a locked entry. An entry that does not exist is ignored, and
// so is a missing child, such as the price tag that a house to be won never had.
void HouseForm::refreshSubmenuLockStatus(int id) {
    engine::Node* entry = m_list->getInnerContainer()->getChildByTag(id);
    if (entry == nullptr) {
        return;
    }
    entry->setColor({255, 255, 255});
    for (int tag : {kLockTag, kPriceTag}) {
        if (engine::Node* child = entry->getChildByTag(tag)) {
            child->removeFromParent();
        }
    }
}

// fn runs after the half second of shrinking, with the board still at a fifth of its size;
// removing the form is left to fn.
void HouseForm::shrinkBoard(Callback fn) {
    m_board->runAction(
        engine::Sequence::create({engine::Ease::create(engine::EaseCurve::BackIn, engine::ScaleTo::create(0.5f, 0.2f)),
                                  engine::CallFunc::create(fn)}));
}

void HouseForm::onChangeHouseAndCloseCallback() {
    // The form must outlast the listeners' work and its own removal, even if one of them drops the
    // last other reference.
    engine::RefPtr<HouseForm> self(this);
    engine::NotificationCenter::instance().post("ENotify_Refreshbuilding");
    removeFromParent();
}

void HouseForm::onCloseButtonClicked(engine::ui::Widget* sender, int type) {
    if (type != static_cast<int>(TouchEventType::Ended)) {
        return;
    }
    // A second tap during the shrink would otherwise queue another removal.
    sender->setTouchEnabled(false);
    SoundManage::instance()->playSound(SOUND_DIANJI, false);
    shrinkBoard([this] {
        engine::RefPtr<HouseForm> self(this);
        removeFromParent();
    });
}

// Counterpart of the reverse bulge in JudgeSubmenuItemBuy: the board pops in again with its
// entries as they were.
void HouseForm::ReOpenHouseSelect(engine::RefCounted*) {
    SoundManage::instance()->playSound(SOUND_KUANGTANCHU, false);
    sup::SupActions::BulgeNode(m_board, 0.0f, 1.0f);
}

void HouseForm::afterBuyItemSuccessFunc(engine::RefCounted* object) {
    // The bought house's id comes in the notification's object. Anything but an IntegerBox, or an
    // id without item data, is ignored.
    auto* box = dynamic_cast<engine::IntegerBox*>(object);
    if (box == nullptr) {
        return;
    }
    const int id = box->getValue();
    Player* me = player();
    const ItemSubMenu* item = me->m_itemSubMenuList.getItemSubMenuByID(id);
    if (item == nullptr) {
        return;
    }
    engine::RefPtr<HouseForm> self(this);
    if (Form* hub = UIManager::instance()->findForm(WND_SELECT)) {
        for (engine::Node* child : hub->getChildren()) {
            if (auto* menu = dynamic_cast<MenuControl*>(child)) {
                // Only the displayed total is set; m_gold is not written here. With 500 gold and a
                // price of 200 the menu shows 300, which holds only while m_gold is still the sum
                // from before the purchase.
                menu->setGoldTotalSum(me->m_gold - item->m_price);
            }
        }
    }
    // Ownership is recorded before the entry is unlocked and before the notification, so both work
    // from the new state.
    me->SetSubMenuItemStatusByID(id, true);
    refreshSubmenuLockStatus(id);
    me->saveHometip(true);
    engine::NotificationCenter::instance().post("SHOW_HOMETIP");
    engine::Scene* scene = engine::Stage::instance().getRunningScene();
    if (Form* congratulation = UIFactory::instance()->showCongratulationForm(id, nullptr)) {
        // Added to the running scene, the congratulation stays on screen when this form is removed
        // just below.
        scene->addChild(congratulation, 10);
    }
    removeFromParent();
}

void HouseForm::onCloseCallback(engine::RefCounted*) {
    engine::RefPtr<HouseForm> self(this);
    removeFromParent();
}
