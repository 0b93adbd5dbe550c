/*
 * Shows the achievements as a scrolling list and pays out the gold of the finished ones. init
 * loads the layout, LuckyJie sorts the rows by state, and RefreshSubMenu clones one hidden
 * template row per entry of m_order. A row's button carries its index in m_order as its tag, which
 * is how a tap finds its achievement again. A tap stores the collected mark, locks input with a
 * mask and then runs jiesuan, hideGoldAction and ActionLucky in that order, with m_reward carrying
 * the amount between them. Both ways of closing the form send out the player's gold first.
 */
#include "GUI/Reward/UIAchievement.h"

#include "GUI/Form/GoldFlight.h"
#include "GUI/Form/LayoutNodes.h"
#include "GUI/Form/UIFactory.h"
#include "GUI/Form/UIMask.h"

#include "App/SceneManager.h"
#include "Entity/AchievementData.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "Platform/SoundManage.h"
#include "Sup/SupActions.h"

#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/RefCounted.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/NodeTree.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextAtlas.h"

#include <algorithm>
#include <cmath>
#include <string>

using engine::ui::TouchEventType;

namespace {

constexpr int kMaskTag = 333;
constexpr int kFirstCoinTag = 456;
constexpr float kRowGap = 20.0f;
constexpr int kGoldShownCap = 100000;

Player* player() {
    return EntityMgr::instance()->createPlayer();
}

// The pick button's picture of each row state, without and with the Chinese variant.
const char* pickPicture(bool collected, bool collectable, bool chinese) {
    if (collectable) {
        return chinese ? "res/common/common_button_hui_pick_2_cn.png" : "res/common/common_button_pick.png";
    }
    if (collected) {
        return chinese ? "res/common/common_button_hui_pickde_cn.png" : "res/common/common_button_hui_pickde.png";
    }
    return chinese ? "res/common/common_button_hui_pick_cn.png" : "res/common/common_button_hui_pick.png";
}

// All three button states get the same picture: a row that cannot be collected has its touch
// disabled and must still show its own state.
void loadPick(engine::ui::Button* button, const char* picture) {
    button->loadTextureNormal(picture);
    button->loadTexturePressed(picture);
    button->loadTextureDisabled(picture);
}

} // namespace

UIAchievement::UIAchievement() : Form(WND_ACHIEVEMENT), m_goldFlight(*this) {
    engine::NotificationCenter::instance().subscribe(this, "REMOVE_UIAchievement",
                                                     [this](engine::RefCounted* object) { removeuiach(object); });
}

UIAchievement::~UIAchievement() {
    engine::NotificationCenter::instance().unsubscribeAll(this);
}

bool UIAchievement::init() {
    if (!Form::init()) {
        return false;
    }
    engine::NotificationCenter::instance().post("REMOVE_COMMPLT");
    Player* me = player();
    m_chinese = me->m_languageFlag == 1;
    m_reward = 0;
    const bool chineseLayout = engine::SettingsStore::instance().getBool("JumpLanguageType", false);
    LayoutNodes layout(chineseLayout ? "Achievement_cn.csb" : "Achievement.csb");
    engine::Node* dimming = layout.find("Panel_geceng");
    m_template = layout.find<engine::ui::Widget>("Image_bg");
    engine::Node* decoration = layout.find("Image_2");
    auto* close = layout.find<engine::ui::Widget>("Image_close");
    m_scroll = layout.find<engine::ui::ScrollView>("ScrollView_cheng");
    engine::Node* goldBox = layout.find("Image_gold_bg");
    auto* shop = layout.find<engine::ui::Widget>("Image_game", goldBox);
    m_goldIcon = layout.find("Image_gold", goldBox);
    m_goldLabel = layout.find<engine::ui::TextAtlas>("AtlasLabel_value", goldBox);
    m_goldPlus = layout.find("Image_plus", goldBox);
    // The results are dropped on purpose: these lookups only let isComplete notice a missing part
    // of the template. RefreshSubMenu finds parts by these names in each clone and uses them
    // without a null test.
    for (const char* name :
         {"Image_icon", "LoadingBar_1", "Image_dollar", "message_1", "message_0", "message_0_1", "message_0_2",
          "atl_num", "AtlasLabel_1", "Button_1", "AtlasLabel_bai", "Image_fuhao", "load_bg"}) {
        (void)layout.find(name, m_template);
    }
    if (!layout.isComplete()) {
        return false;
    }
    me->m_removeAchievementForm = true;
    m_rootNode = layout.getRoot();
    addChild(m_rootNode);
    LayoutNodes::stretch(dimming);
    m_template->setVisible(false);
    decoration->setLocalZOrder(-1);
    LayoutNodes::placeScaled(close);
    close->setTouchEnabled(true);
    bindButton(close, [this] { onCloseButtonCallback(); });
    LayoutNodes::placeScaled(goldBox);
    bindButton(shop, [this] { onBuyGoldButtonClicked(); });
    m_goldPlus->setVisible(false);
    m_scroll->setScrollBarEnabled(false);
    m_scroll->setBounceEnabled(false);
    setTotalSum(me->m_gold);
    m_order.clear();
    LuckyJie();
    sup::SupActions::BulgeNode(m_template, 0.0f, 1.0f, [this] { RefreshSubMenu(); });
    return true;
}

const AchievementData* UIAchievement::record(int id) const {
    return player()->m_achievementDataList.getAchievementDataByID(id);
}

UIAchievement::RowState UIAchievement::stateOf(int id) const {
    Player* me = player();
    if (me->readAchievementStutueID(id) != 0) {
        return RowState::Collected;
    }
    // The record is used unchecked, so id must be in the table unless it is already collected;
    // LuckyJie tests the record before it asks for the state. Reaching the requirement is enough:
    // with a requirement of 10, a counter of 10 is Collectable and 9 is Open.
    const AchievementData* data = record(id);
    return me->readAchievementID(id) >= data->m_requirement ? RowState::Collectable : RowState::Open;
}

void UIAchievement::LuckyJie() {
    // An edited save may hold a collected achievement whose counter is below its requirement again: it is still
    // collected and still listed, last.
    for (RowState pass : {RowState::Collectable, RowState::Open, RowState::Collected}) {
        // The ids are walked once per state, which gives the grouping. If 9 is collectable, 8 open
        // and 10 collected, the three passes list 9, then 8, then 10.
        for (int id = kFirstId; id <= kLastId; ++id) {
            if (record(id) == nullptr) {
                engine::log("UIAchievement: achievement %d is not in the table; it is not listed", id);
                continue;
            }
            if (stateOf(id) == pass) {
                // The entry stored is m_sorting, and later code hands it to record and stateOf as
                // an id, so every m_sorting must itself be an id in the table.
                m_order.push_back(record(id)->m_sorting);
            }
        }
    }
}

std::string UIAchievement::picture(const AchievementData& data) const {
    return m_chinese ? data.m_imageCn : data.m_image;
}

void UIAchievement::RefreshSubMenu() {
    Player* me = player();
    const engine::Size view = m_scroll->getContentSize();
    const float rowHeight = m_template->getContentSize().height;
    const int rows = static_cast<int>(m_order.size());
    // The inner height is one gap plus a row and a gap for each entry, but at least the visible
    // height, so a short list still starts at the top. With rows 100 high and 15 entries it is 20
    // + 120 * 15 = 1820; row 0 then sits at y 1770 and row 14 at y 90.
    const float height = std::max(kRowGap + (rowHeight + kRowGap) * static_cast<float>(rows), view.height);
    m_scroll->setInnerContainerSize({view.width, height});
    const engine::SettingsStore& store = engine::SettingsStore::instance();
    const bool allRoomsOpen =
        store.getBool("MakeupLock", false) && store.getBool("DressLock", false) && store.getBool("CameraLock", false);
    m_rowButtons.clear();
    for (int i = 0; i < rows; ++i) {
        const int id = m_order[i];
        const AchievementData& data = *record(id);
        engine::ui::Widget* row = m_template->clone();
        row->setVisible(true);
        row->setScale(1.0f);
        row->setPosition({view.width / 2, height - rowHeight / 2 - (kRowGap + rowHeight) * static_cast<float>(i)});
        m_scroll->addChild(row);
        const auto part = [row](const char* name) { return engine::ui::findNode(row, name); };
        part("message_1")->setVisible(i > 2);
        part("atl_num")->setVisible(i > 2);

        auto* button = engine::ui::findNode<engine::ui::Button>(row, "Button_1");
        // onItemTouchListener reads this index back to find the entry in m_order, so the order
        // must not change while the rows exist.
        button->setTag(i);
        const RowState state = stateOf(id);
        loadPick(button, pickPicture(state == RowState::Collected, state == RowState::Collectable, m_chinese));
        button->setTouchEnabled(state == RowState::Collectable);
        if (state == RowState::Collectable) {
            button->setTouchCallback(
                [this](engine::ui::Widget* sender, TouchEventType type) { onItemTouchListener(sender, type); });
        }
        m_rowButtons.push_back(button);

        engine::ui::findNode<engine::ui::ImageView>(row, "Image_icon")->loadTexture(data.m_icon);
        engine::ui::findNode<engine::ui::TextAtlas>(row, "atl_num")->setString(std::to_string(data.m_requirement));
        auto* own = engine::ui::findNode<engine::ui::ImageView>(row, "message_0");
        // While rooms are still locked the first rows also show, below their own, the message of the
        // achievement three places further down, when there is one.
        if (i <= 2 && !allRoomsOpen) {
            own->setVisible(false);
            engine::ui::findNode<engine::ui::ImageView>(row, "message_0_1")->loadTexture(picture(data));
            // Row 0 borrows from row 3 and row 2 from row 5; the test keeps the index inside
            // m_order when there are fewer than six rows.
            if (i + 3 < rows) {
                engine::ui::findNode<engine::ui::ImageView>(row, "message_0_2")
                    ->loadTexture(picture(*record(m_order[i + 3])));
            }
        } else {
            own->loadTexture(picture(data));
        }

        // A requirement of 0 or less is always met.
        const float p = data.m_requirement > 0 ? static_cast<float>(me->readAchievementID(id)) /
                                                     static_cast<float>(data.m_requirement) * 100.0f
                                               : 100.0f;
        // The counter can run past the requirement, so the bar and the label stop at 100. A
        // counter of 20 out of 30 gives about 66.67: the bar takes it as it is and the label cuts
        // it to 66, so a value just short of 100 still reads 99.
        const float shown = std::min(p, 100.0f);
        engine::ui::findNode<engine::ui::TextAtlas>(row, "AtlasLabel_bai")
            ->setString(std::to_string(static_cast<int>(std::trunc(shown))));
        engine::ui::findNode<engine::ui::LoadingBar>(row, "LoadingBar_1")->setPercent(shown);
        engine::ui::findNode<engine::ui::TextAtlas>(row, "AtlasLabel_1")->setString(std::to_string(data.m_reward));
    }
    m_scroll->scrollToTop(0.5f);
}

void UIAchievement::onItemTouchListener(engine::ui::Widget* button, TouchEventType type) {
    if (!isButtonRelease(button, type)) {
        return;
    }
    const int row = button->getTag();
    if (row < 0 || row >= static_cast<int>(m_order.size())) {
        return;
    }
    const int id = m_order[row];
    // The state is read again because the touch flag and the picture date from when the rows were
    // built; a row that is no longer collectable must not pay.
    if (stateOf(id) != RowState::Collectable) {
        return;
    }
    allowBackKey(false);
    // Clear: it lies above the coins, which must shine, not sit in the dark.
    addChild(UIMask::create(0, true), 20, kMaskTag);
    engine::SettingsStore& store = engine::SettingsStore::instance();
    // The mark is stored and flushed before the coins start, while the gold itself is added only
    // in hideGoldAction.
    store.setInt("Achievement_stute" + std::to_string(id), 1);
    store.flush();
    m_reward = record(id)->m_reward;
    jiesuan();
    loadPick(static_cast<engine::ui::Button*>(button), pickPicture(true, false, m_chinese));
    button->setTouchEnabled(false);
}

// The counter callback adds the part of the reward counted so far to m_gold, which this form
// leaves unchanged until hideGoldAction. With 200 gold and a reward of 50 the label climbs to 250
// while m_gold is still 200; adding the reward earlier would count it twice on the label.
void UIAchievement::jiesuan() {
    const engine::Size window = engine::Stage::instance().getWindowSize();
    GoldFlight::Path path;
    path.start = {window.width / 2, window.height / 2};
    path.firstCoinTag = kFirstCoinTag;
    path.fadeIn = true;
    path.picture = m_chinese ? "res/libao/achievement/common_gold_cn.png" : "res/libao/achievement/common_gold.png";
    path.spread = 200;
    // The gold box counts up with the coins; the reward is paid once, at the last one.
    m_goldFlight.start(
        m_reward, path, m_goldIcon->convertToWorldSpaceAR({}),
        [this](int paid) { setTotalSum(paid + player()->m_gold); }, [this] { hideGoldAction(); });
}

// Pays the reward once the flight is over and saves the new sum at once. The mask and the back key
// lock stay for another half second, until ActionLucky lifts them.
void UIAchievement::hideGoldAction() {
    removeChildByTag(GoldFlight::kCountTag);
    Player* me = player();
    me->addGold(m_reward);
    me->saveTotalGoldSum();
    scheduleOnce([this](float dt) { ActionLucky(dt); }, 0.5f, "ActionLucky");
}

void UIAchievement::ActionLucky(float) {
    removeChildByTag(kMaskTag);
    allowBackKey(true);
}

// The label shows at most five digits: 99999 appears as it is, and 100000 or more becomes 99999
// with the plus sign beside it.
void UIAchievement::setTotalSum(int n) {
    const bool capped = n >= kGoldShownCap;
    m_goldLabel->setString(capped ? "99999" : std::to_string(n));
    m_goldPlus->setVisible(capped);
}

void UIAchievement::tellHub() {
    engine::NotificationCenter& center = engine::NotificationCenter::instance();
    center.post("TOTAL_GLOB", engine::IntegerBox::create(player()->m_gold));
    center.post("UPDATE_TIP");
}

void UIAchievement::onCloseButtonCallback() {
    player()->m_removeAchievementForm = false;
    tellHub();
    showPopAD(0.5f, false);
    // Comes last, because it may release the last reference to the form.
    removeFromParent();
}

void UIAchievement::removeuiach(engine::RefCounted*) {
    tellHub();
    removeFromParent();
}

void UIAchievement::onBuyGoldButtonClicked() {
    engine::Node* scene = SceneManager::instance()->getCurrentScene();
    if (Form* shop = scene != nullptr ? UIFactory::instance()->showStoreForm() : nullptr) {
        scene->addChild(shop, 100);
    }
}
