#pragma once

#include "GUI/Form/Form.h"
#include "GUI/Form/GoldFlight.h"
#include "GUI/Game/Item/EGameItemType.h"

#include "engine/ui/Widget.h"

#include <array>
#include <functional>
#include <vector>

class ItemBase;
class LayoutNodes;
class MenuControl;
class MonsterBase;

namespace engine::ui {
class ImageView;
class ScrollView;
class TextAtlas;
} // namespace engine::ui

// What the four room forms share: the room bar, the tools of the room and their drags, the tool's sub-menu
// with its lock and video badges and the unlocking of its entries by video or gold, the page dots of the
// tool bar, the customer's face while a tool is held, and the request tick. Only the form of the room the
// player is in answers the notifications, so a hidden room never pays or plays twice. Its tools and the
// targets they act on live as long as the form. At the end of a room it shows the results: the gold the
// tools earned, paid coin by coin into the room bar, the camera button and the reporter of a fulfilled request.
class GameForm : public Form {
public:
    static constexpr int kToolSlots = 49;
    static constexpr int kBadgeTag = 30000;
    // One page of a paged tool bar, in design points.
    static constexpr float kPageWidth = 640.0f;
    // The page field after the results: paging has ended.
    static constexpr int kResultsPage = 9;
    static constexpr int kResultsTag = 60000;
    static constexpr int kFirstCoinTag = 80000;
    static constexpr int kPayoutMaskTag = 444;
    static constexpr int kFlashTag = 100;

    GameForm(WINDOW_ID id, std::vector<int> itemTypes);

    bool init() override;

    virtual void showTips() {}
    virtual void hideTips() {}
    virtual void RefreshSubMenu(const std::vector<int>& ids);
    virtual void refreshjindutiaoForItem() {}
    virtual void RefreshBackgroundImage(int /*subMenuId*/) {}
    virtual void refreshStarStatusFunc();
    virtual void setSubMenuStatus(bool visible);
    virtual void TurnToJiesuanFormFuc() {}
    virtual void moveJiesuanAction() {}
    virtual void RefreshIcon(const std::vector<int>& ids);
    // The room bar's way into the make-up and dress-up rooms clears what they keep on tag 60000.
    virtual void rest() {}
    // The dress-up room puts the current garment on again when the coat changes the top's and the dress's
    // pictures; the other rooms have no garments.
    virtual void RefreshClothesLogic() {}

    void onItemTouchListener(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void onSubMenuItemTouchListener(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void refreshSubmenuLockStatus(int id);
    // Whether entry id may be used now; false when a video or gold prompt was opened for it.
    [[nodiscard]] bool JudgeSubmenuItemBuy(int id);
    void refreshPaopaoStatus();
    void runRoleExpression(int expression);
    void stopRoleExpression();
    void SelectSubMenuRandomPlaySound();
    void turnToJiesuanForm();

    // The results panel, once per visit: the room's gold, the camera and the way on to the next room.
    void ShowJiesuanForm();
    // The gold the tools earned by their use states (doubled for a fulfilled request); every use state goes
    // back to none, so a second count in the visit earns nothing.
    int CountGoldforItemUse();
    void onGetGoldButtonClicked(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    // Pays the earned gold coin by coin, from the reward picture or from the middle of the screen; touches
    // and the back key wait until the last coin has landed.
    void showGoldCreateAction(bool fromReward);
    void showGoldPlusAction(int paid);
    void hideGoldPlusAction();
    // Gold won elsewhere while the room is open ("GAME_ZHONG_GLOB").
    void showluckyglob(engine::RefCounted* amount);
    void onCameraButtonClicked(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void cameraCallback();
    // The press reporter walks in, flashes her camera and walks out again.
    void showReporterAction();
    void showLightAction();
    void hideReporterAction(float dt);
    void afterBuyItemSuccessFunc(engine::RefCounted* item);
    void afterBuyLuckySuccessFunc(int id);
    void FinishWatchVideo();
    void onHouseButtonClicked(engine::ui::Widget* sender, engine::ui::TouchEventType type);
    void onChangeBgButtonClicked(engine::ui::Widget* sender, engine::ui::TouchEventType type);

    // The look this room gave her stays on the customer when the form goes (the camera room photographs
    // it): every target leaves its tools but not her.
    void leaveTargetsOnCustomer();
    // The tool of a type, or null where the room has none.
    [[nodiscard]] ItemBase* getItem(int type) const;
    [[nodiscard]] MenuControl* getMenu() const { return m_menu; }
    [[nodiscard]] int getCurrentPage() const { return m_currPage; }
    [[nodiscard]] int getPageCount() const { return m_pageCount; }
    [[nodiscard]] int getPendingItem() const { return m_pendingItem; }
    [[nodiscard]] int getRequestTool() const { return m_requestTool; }
    [[nodiscard]] bool isDragging() const { return m_dragging; }
    [[nodiscard]] engine::ui::Widget* getToolBar() const { return m_toolBar; }
    [[nodiscard]] engine::ui::Widget* getSubMenuPanel() const { return m_subMenuPanel; }
    [[nodiscard]] engine::ui::ScrollView* getSubMenuList() const { return m_subMenuList; }
    [[nodiscard]] engine::ui::Widget* getResults() const { return m_results; }
    [[nodiscard]] int getEarnedGold() const { return m_earnedGold; }

protected:
    // The form's targets leave the customer with it: none may outlive the tools they point to.
    ~GameForm() override;

    // Calls `act` on every target of every tool, over a copy of each tool's list, since a target may leave
    // it on the way.
    void forEachTarget(const std::function<void(MonsterBase&)>& act) const;

    // Finds what every room's layout has and adds its root: the tool bar, placed in the middle of the window
    // at its scaled height; the page dots; the sub-menu panel (hidden) with its list (no scroll bar) and its
    // template (hidden). False when a node is missing.
    [[nodiscard]] bool loadRoomLayout(LayoutNodes& layout);
    // The tool bar's x: the 640 points of the bar in the middle of the window.
    [[nodiscard]] float toolBarX() const;
    // The page dots "Image_1" ... take the tags 0 ... page count - 1.
    void tagStarDots();
    // Builds the tool of type n - 1 over the bar's "Image_<n>" and "Image_di_<n>" for each listed type, wired
    // to onItemTouchListener and added to the form.
    void createItems(engine::Node* toolBar);
    // The tool leaves the form, with its gesture in the bar; its targets stay on the customer.
    void removeItem(int type);
    // Every tool leaves the form, and the targets they act on leave the customer.
    void removeItemsAndTargets();
    // A swipe over the tool bar: a move of more than 50 points to the left calls toLeft, to the right
    // toRight, once per touch, while `enabled` (when given) says so; the tools above the bar still take
    // their own touches.
    void addToolBarSwipe(std::function<void()> toLeft, std::function<void()> toRight,
                         std::function<bool()> enabled = {});
    // The paged tool bar one page along (+1 next, -1 previous) in 0.3.
    void slidePage(int direction);
    // The results panel leaves the form, and nothing points into it any more: a fresh start of the room
    // shows the next results as the first.
    void closeResults();
    // The completion screen over the running scene (z 5).
    void showWellDoneForm();
    // The pop-up ad the room choice asked for on the way in, once.
    void showEntryAd();
    // The end of the room: paging ends, the room and the room bar's arrows hide, the next room is unlocked
    // (`nextRoomLock`, one of the player state's room flags) with the flags stored, and the results come.
    void endRoomWithResults(bool& nextRoomLock);
    // After the payout: the results' reward panel gone and its camera button shown, the room bar's lower part
    // shown, the pop-up ad asked for, the reporter when the request was met, and the results background
    // `backgroundPanel` hidden.
    void showRoomAfterResults(bool adFlag, int backgroundPanel);
    // Whether this is the form of the room the player is in.
    [[nodiscard]] bool isCurrentRoom() const;
    // The choice of entry id for the current tool (the two eye-patch tools take it together).
    void applyChoice(int id);
    void onfinshvoid();
    // The end of the results after the payout: the reward picture goes (at the next step, as an action), the
    // decoration with it, and the camera button comes.
    void removeRewardImage();

    MenuControl* m_menu = nullptr;
    std::array<ItemBase*, kToolSlots> m_items{};
    engine::ui::Widget* m_toolBar = nullptr;
    engine::ui::Widget* m_subMenuPanel = nullptr;
    engine::ui::ImageView* m_subMenuTemplate = nullptr;
    engine::ui::ScrollView* m_subMenuList = nullptr;
    engine::Node* m_starPanel = nullptr;
    std::vector<int> m_itemTypes;
    bool m_swipe = false;
    int m_currPage = 0;
    int m_pageCount = 0;
    ItemBase* m_currItem = nullptr;
    bool m_dragging = false;
    int m_pendingItem = -1;
    int m_requestTool = -1;
    bool m_cameraEnabled = true;
    // The entry a finished video unlocked, applied 0.1 after.
    int m_videoItem = -1;

    engine::ui::Widget* m_results = nullptr;
    engine::ui::Widget* m_rewardImage = nullptr;
    engine::ui::Widget* m_rewardGold = nullptr;
    engine::ui::Widget* m_cameraButton = nullptr;
    engine::ui::Widget* m_decoration = nullptr;
    engine::ui::Widget* m_reporter = nullptr;
    engine::ui::TextAtlas* m_coinsLabel = nullptr;
    int m_earnedGold = 0;
    int m_goldBefore = 0;
    engine::Vec2 m_reporterRest;
    GoldFlight m_goldFlight{*this};
};
