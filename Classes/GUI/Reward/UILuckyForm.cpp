/*
 * Runs a lucky draw with four cards, of which the player turns one. A tap makes ActionLuckySpecial
 * draw a prize for every card and put a reveal in each card's place; LuckyJie shows the prizes two
 * seconds later, and payAndClose hands over the chosen one seven seconds after that. m_cards,
 * m_prizes and m_reveals run in parallel, so card k from 1 to 4 is index k - 1 in all three.
 * m_chosen is 0 until the tap and is not reset, so one form gives one draw. Gold is posted for the
 * receiver to add, while an item is marked as owned here.
 */
#include "GUI/Reward/UILuckyForm.h"

#include "GUI/Form/LayoutNodes.h"
#include "GUI/Form/UIFactory.h"

#include "App/ESceneID.h"
#include "App/SceneManager.h"
#include "App/SupLayout.h"
#include "App/createInitialised.h"
#include "Entity/EntityMgr.h"
#include "Entity/Player.h"
#include "Entity/RandomData.h"
#include "Platform/SoundManage.h"
#include "Sup/Tools.h"

#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeTo.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Random.h"
#include "engine/core/RefCounted.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Stage.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodeTree.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

#include <string>

namespace {

constexpr int kCards = 4;
constexpr int kRevealZ = 20;
constexpr int kStarTag = 111;
constexpr int kIconTag = 9999;
constexpr float kRevealDelay = 2.0f;
// Longer than kFadeInTime, so the prizes of the other cards are fully visible for about two
// seconds before the form closes.
constexpr float kPayDelay = 7.0f;
constexpr float kFadeInTime = 5.0f;
constexpr uint8_t kDimmed = 150;

Player* player() {
    return EntityMgr::instance()->createPlayer();
}

engine::SettingsStore& store() {
    return engine::SettingsStore::instance();
}

int randint(int low, int high) {
    return engine::Random::instance().uniformInt(low, high);
}

// How many lucky prizes are in play: the length of the first prize pool.
int luckyCount() {
    // Callers treat the numbers from 1 to this length as lucky ids. A missing pool gives 0, which
    // sends both ways of drawing to gold.
    const RandomData* data = player()->m_randomDataList.getRandomDataByID(0);
    if (data == nullptr) {
        engine::log("UILuckyForm: no prize pool 0; every prize is gold");
        return 0;
    }
    return static_cast<int>(data->m_luckyPool.size());
}

// The item of lucky prize id when it can still be won (not recorded, not owned), else 0.
int freeLuckyItem(int id) {
    Player* me = player();
    const Lucky* lucky = me->m_luckyList.getLuckyByID(id);
    if (lucky == nullptr) {
        engine::log("UILuckyForm: no lucky prize %d", id);
        return 0;
    }
    // Two separate tests: the prize may be recorded from an earlier draw, or the item may have
    // become the player's in another way. The returned 0 means nothing to win, so an item whose id
    // is 0 could not be given out.
    if (me->readLuckyID(id) == id || me->GetSubMenuItemStatusByID(lucky->m_itemsubID)) {
        return 0;
    }
    return lucky->m_itemsubID;
}

} // namespace

UILuckyForm::UILuckyForm() : Form(WND_LUCKY) {
    engine::NotificationCenter& center = engine::NotificationCenter::instance();
    center.subscribe(this, "REMOVE_LUCKY", [this](engine::RefCounted* object) { onCloseButtonCallback(object); });
    // Sent after a paid prize in other versions of the draw; this one has nothing to do then.
    center.subscribe(this, "ENotify_AFTBUYPRICELUCKY", [](engine::RefCounted*) {});
}

UILuckyForm::~UILuckyForm() {
    engine::NotificationCenter::instance().unsubscribeAll(this);
}

UILuckyForm* UILuckyForm::createInst() {
    if (UIManager::instance()->findForm(WND_LUCKY) != nullptr) {
        return nullptr;
    }
    return createInitialised<UILuckyForm>();
}

bool UILuckyForm::init() {
    if (!Form::init()) {
        return false;
    }
    setKeyboardEnabled(false);
    LayoutNodes layout(store().getBool("JumpLanguageType", false) ? "UIlucky_cn.csb" : "UIlucky.csb");
    engine::Node* dimming = layout.find("Panel_geceng");
    engine::Node* background = layout.find("Image_bg");
    m_close = layout.find<engine::ui::Widget>("Image_close");
    std::vector<engine::Node*> backs;
    for (int k = 1; k <= kCards; ++k) {
        auto* card = layout.find<engine::ui::Widget>("Button_" + std::to_string(k));
        m_cards.push_back(card);
        // Cards count from 1 and their back pictures from 0, so Button_1 holds Image_bg_0. A
        // missing card puts null in both lists, and the isComplete test below returns before
        // either is used.
        backs.push_back(card ? layout.find("Image_bg_" + std::to_string(k - 1), card) : nullptr);
    }
    if (!layout.isComplete()) {
        return false;
    }
    m_rootNode = layout.getRoot();
    addChild(m_rootNode, 1);
    store().flush();
    dimming->setScale(SUP_SCALE_X, SUP_SCALE_Y);
    LayoutNodes::stretch(background);
    LayoutNodes::placeScaled(m_close);
    m_close->setTouchEnabled(true);
    bindButton(m_close, [this] { onCloseButtonClicked(); });
    for (int k = 1; k <= kCards; ++k) {
        engine::ui::Widget* card = m_cards[k - 1];
        card->setTag(k);
        card->setTouchCallback(
            [this](engine::ui::Widget* sender, engine::ui::TouchEventType type) { onItemTouchListener(sender, type); });
        backs[k - 1]->setLocalZOrder(-1);
    }
    SoundManage::instance()->playSound(SOUND_KUANGTANCHU, false);
    return true;
}

void UILuckyForm::onItemTouchListener(engine::ui::Widget* card, engine::ui::TouchEventType type) {
    if (type != engine::ui::TouchEventType::Ended || m_chosen != 0) {
        return;
    }
    SoundManage::instance()->playSound(SOUND_DIANJI, false);
    ActionLuckySpecial(card->getTag());
}

void UILuckyForm::onCloseButtonClicked() {
    if (m_chosen != 0) {
        return; // the prize is on its way
    }
    m_cards.clear();
    removeFromParent();
}

void UILuckyForm::onCloseButtonCallback(engine::RefCounted*) {
    removeFromParent();
}

void UILuckyForm::ActionLuckySpecial(int k) {
    // The back key waits until the prize has been handed over.
    allowBackKey(false);
    m_close->setTouchEnabled(false);
    // Actionte compares its card with m_chosen, so this has to be set before the reveals are made.
    // From here on it also blocks further taps and the close button.
    m_chosen = k;
    // One call adds exactly one prize, so after four calls m_prizes lines up with the cards.
    // Nothing is recorded as won while drawing, so two cards may show the same item.
    for (int i = 0; i < kCards; ++i) {
        results();
    }
    for (int i = 1; i <= kCards; ++i) {
        engine::ui::Widget* card = m_cards[i - 1];
        card->setTouchEnabled(false);
        card->setVisible(false);
        if (card->getTag() != k) {
            card->setOpacity(kDimmed);
        }
        Actionte(card->getPosition(), i);
    }
    const Prize& prize = m_prizes[k - 1];
    SoundManage::instance()->playSound(prize.kind == kPrizeItem ? SOUND_KAIBAOXIANGDAOJU : SOUND_KAIBAOXIANGJINBI,
                                       false);
}

void UILuckyForm::results() {
    // randomda sets luckyOne, so once it has run, later calls and later forms use the odds below.
    if (!store().getBool("luckyOne", false)) {
        randomda();
        return;
    }
    // An item is tried when the scaled value is at most 24: a unit value of 0.249 gives 24 and
    // passes, 0.25 gives 25 and goes on to the gold table. A try that lands on a prize already won
    // does not draw again but gives 40 to 70 gold, so the fewer prizes are left, the more often
    // this branch ends in a small sum.
    if (store().getInt("count", 0) < kMostLuckyPrizes && static_cast<int>(Tools::randomUnit() * 100) <= 24) {
        const int n = luckyCount();
        const int id = n > 0 ? randint(1, n) : 0;
        const int item = id > 0 ? freeLuckyItem(id) : 0;
        if (item != 0) {
            m_prizes.push_back({kPrizeItem, item, id});
        } else {
            appendGold(randint(40, 70));
        }
        return;
    }
    // Bigger sums take narrower bands: v up to 4 gives 150 to 300, 5 to 14 gives 100 to 150, 15 to
    // 34 gives 70 to 100 and the rest 40 to 70. A unit value of 0.3 becomes 29 and falls in the
    // third band.
    const int v = static_cast<int>(Tools::randomUnit() * 99);
    if (v <= 4) {
        appendGold(randint(150, 300));
    } else if (v <= 14) {
        appendGold(randint(100, 150));
    } else if (v <= 34) {
        appendGold(randint(70, 100));
    } else {
        appendGold(randint(40, 70));
    }
}

// Every lucky id, the last one included: a first draw must not give gold while an item is still to be won.
void UILuckyForm::randomda() {
    const int n = luckyCount();
    bool found = false;
    // The scan goes upwards and stops at the first hit, so the lowest free id is taken, not a
    // random one: if prize 1 is owned and 2 is free, 2 is given.
    for (int id = 1; id <= n && !found; ++id) {
        if (const int item = freeLuckyItem(id)) {
            m_prizes.push_back({kPrizeItem, item, id});
            found = true;
        }
    }
    if (!found) {
        appendGold(randint(40, 70));
    }
    store().setBool("luckyOne", true);
    store().flush();
}

void UILuckyForm::appendGold(int value) {
    m_prizes.push_back({kPrizeGold, value, 0});
}

void UILuckyForm::Actionte(engine::Vec2 position, int k) {
    LayoutNodes layout("res/common/LuckyAction.csb");
    auto* face = layout.find<engine::ui::ImageView>("Image_1");
    auto* left = layout.find<engine::ui::ImageView>("Image_2");
    auto* right = layout.find<engine::ui::ImageView>("Image_3");
    engine::Node* glow = layout.find("Particle_1");
    engine::Node* twinkle = layout.find("Particle_2");
    engine::ui::Timeline* timeline = engine::ui::LayoutLoader::loadTimeline("res/common/LuckyAction.csb");
    if (!layout.isComplete() || timeline == nullptr) {
        // The null keeps m_reveals in step with m_prizes; LuckyJie skips it.
        m_reveals.push_back(nullptr);
        return;
    }
    engine::ui::Widget* node = layout.getRoot();
    const std::string card = "res/common/common_button_" + std::to_string(k);
    face->loadTexture(card + ".png");
    left->loadTexture(card + "_0.png");
    right->loadTexture(card + "_1.png");
    twinkle->setVisible(false);
    glow->setVisible(false);
    node->setPosition(position);
    node->setVisible(true);
    m_rootNode->addChild(node, kRevealZ);
    m_reveals.push_back(node);
    if (k == m_chosen) {
        node->runAction(timeline);
        timeline->play("animation0", false);
    } else {
        for (engine::Node* part : {face, left, right}) {
            part->runAction(engine::FadeTo::create(4.0f, kDimmed));
        }
        node->setScale(0.8f);
    }
    scheduleOnce([this](float dt) { LuckyJie(dt); }, kRevealDelay, "LuckyJie");
}

void UILuckyForm::LuckyJie(float) {
    for (int i = 0; i < kCards; ++i) {
        if (m_reveals[i] != nullptr) {
            showPrize(m_reveals[i], m_prizes[i], i + 1 == m_chosen);
        }
    }
    const Prize& prize = m_prizes[m_chosen - 1];
    // An item is stored seven seconds before payAndClose announces it, whereas gold is handed over
    // only there.
    if (prize.kind == kPrizeItem) {
        // Owned at once, and recorded, so that no later draw offers it again.
        player()->SetSubMenuItemStatusByID(prize.value, true);
        player()->saveLuckyID(prize.luckyId);
    }
    scheduleOnce([this](float dt) { payAndClose(dt); }, kPayDelay, "payAndClose");
}

// A missing panel or item record costs only the picture: LuckyJie still records the prize and
// schedules the payment.
void UILuckyForm::showPrize(engine::Node* reveal, const Prize& prize, bool chosen) {
    engine::Node* items = engine::ui::findNode(reveal, "Panel_1_1");
    engine::Node* coins = engine::ui::findNode(reveal, "Panel_1");
    engine::Node* stars = engine::ui::findNode(reveal, "Panel_1_0");
    if (items == nullptr || coins == nullptr || stars == nullptr) {
        engine::log("UILuckyForm: res/common/LuckyAction.csb lacks a prize panel");
        return;
    }
    if (chosen) {
        if (auto* particles = engine::ParticleEmitter::create("res/common/effect_ star1.plist")) {
            particles->setPosition(stars->getPosition());
            particles->setTag(kStarTag);
            particles->setAutoRemoveOnFinish(true);
            stars->addChild(particles);
        }
    }
    std::vector<engine::Node*> shown;
    if (prize.kind == kPrizeItem) {
        const ItemSubMenu* item = player()->m_itemSubMenuList.getItemSubMenuByID(prize.value);
        if (item == nullptr) {
            engine::log("UILuckyForm: no sub-menu item %d to show", prize.value);
            return;
        }
        auto* icon = engine::ui::ImageView::create(item->m_icon);
        items->addChild(icon, 20, kIconTag);
        shown.push_back(icon);
    } else {
        auto* coin = engine::ui::ImageView::create("res/common/common_button_gold.png");
        coin->setScale(chosen ? 0.7f : 0.8f);
        coins->addChild(coin, 50);
        const engine::Vec2 at = coin->getPosition();
        const engine::Size size = coin->getContentSize();
        auto* amount =
            engine::ui::TextAtlas::create(std::to_string(prize.value), "res/achievement/common_shuzi.png", 50, 52, '0');
        amount->setScale(0.8f);
        // The amount and the plus sign are children of the coin, so their offsets count from it
        // and its scale acts on top of theirs: 0.8 becomes 0.56 on the chosen card. With a coin of
        // 100 by 80 at 0, 0 the amount lands at -40, 30 and the plus sign at -120, 30.
        amount->setPosition({at.x - size.width / 2 + 10, at.y + size.height / 2 - 10});
        coin->addChild(amount, chosen ? 60 : 10);
        auto* plus = engine::ui::ImageView::create("res/jiesuan/jiesuan_jia.png");
        plus->setScale(1.2f);
        plus->setPosition({at.x - size.width - 20, at.y + size.height / 2 - 10});
        coin->addChild(plus, 50);
        shown = {coin, amount, plus};
    }
    if (!chosen) {
        for (engine::Node* node : shown) {
            node->setOpacity(0);
            node->runAction(engine::FadeIn::create(kFadeInTime));
        }
    }
}

void UILuckyForm::payAndClose(float) {
    engine::RefPtr<UILuckyForm> self(this); // the hub's reveal may close the form while it pays
    if (m_prizes[m_chosen - 1].kind == kPrizeItem) {
        createdaoju();
    } else {
        createglob();
    }
    // A receiver of the post may have removed the form already, so the parent is tested first.
    if (getParent() != nullptr) {
        removeFromParent();
    }
}

// Posts the sum under one name in the game scene and under another elsewhere. This form does not
// add the gold itself, so the receiver has to.
void UILuckyForm::createglob() {
    const bool inRoom = SceneManager::instance()->getCurrentSceneId() == SCENE_GAME;
    engine::NotificationCenter::instance().post(inRoom ? "GAME_ZHONG_GLOB" : "Glob_lucky",
                                                engine::IntegerBox::create(m_prizes[m_chosen - 1].value));
}

void UILuckyForm::createdaoju() {
    const int item = m_prizes[m_chosen - 1].value;
    if (SceneManager::instance()->getCurrentSceneId() != SCENE_GAME) {
        engine::NotificationCenter::instance().post("Daoju_lucky", engine::IntegerBox::create(item));
        return;
    }
    // The item has been owned since LuckyJie, so without a form or a running scene only the
    // congratulation is missing.
    if (Form* congratulation = UIFactory::instance()->showCongratulationForm(item, nullptr)) {
        if (engine::Scene* scene = engine::Stage::instance().getRunningScene()) {
            scene->addChild(congratulation, 20);
        }
    }
    // No reveal follows in a room: the back key acts again now.
    allowBackKey(true);
}
