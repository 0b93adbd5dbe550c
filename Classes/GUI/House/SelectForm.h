#pragma once

#include "GUI/Form/Form.h"
#include "GUI/Form/GoldFlight.h"

#include "engine/anim/SkeletonBounds.h"

#include <vector>

namespace engine {
class RefCounted;
class SkeletonNode;
class Touch;
} // namespace engine
namespace engine::ui {
class Button;
class ImageView;
class Text;
class TextAtlas;
class Widget;
} // namespace engine::ui

class MenuControl;

// The house hub: the house with its four rooms behind their doors and curtains, the waiting customer with
// her request bubble, the house level, role, sign-in, achievement and mini-game buttons and the side menu.
// Each arrival decides which curtain opens and where the customer waits (unLockRoomFunc). A room is entered
// through the loading screen.
class SelectForm : public Form {
public:
    SelectForm();
    ~SelectForm() override;

    [[nodiscard]] bool init() override;
    // The hub as drawn now, without its level, achievements and role buttons; null (logged) when it cannot
    // be made.
    [[nodiscard]] engine::RenderTexture* getPictureRender() override;

    // The arrival decision: curtains, unlock animations, the house reward and the customer's request.
    void unLockRoomFunc();
    // Sets the number of rooms after the spa that are open (0 to 3).
    void onfang();
    // Draws a request: a room other than the last one, the stored role and an item of that room's pool,
    // by the items' weights, other than the last item when the pool allows it. False when the pool has no
    // ticket: then no request is made.
    bool randomAllData(int& room, int& roleId, int& itemId);
    // The guided request while rooms are still locked, the random one once all are open.
    void KaignmentSystem();
    void AssignmentSystem();
    void HomejiesuoAction();

    [[nodiscard]] int getUnlockingRoomCount() const { return m_unlockingRoomCount; }
    // The room image of a request room (0 spa, 1 make-up, 2 dress-up) or of the camera (3).
    [[nodiscard]] engine::ui::ImageView* getRoomImage(int room) const { return m_roomImages[room]; }
    // The dropped gift box, or null.
    [[nodiscard]] engine::SkeletonNode* getGiftBox() const;
    // Shows or hides the rating icon.
    void setrateicon(bool visible);

private:
    void onRoomButtonClicked(int room, engine::ui::Widget* sender, int type);
    void enterRoom(int room);
    void openUnlockTip(int room);
    void turnToGameScene(float delay);
    void showAchievement(float delay);
    // The role choice on parent at z-order 20, unless one is open.
    static void openRoleChoice(engine::Node* parent);
    void showMenu();
    void hideMenu();
    void menuItemMoveTo(engine::Node* node, engine::Vec2 target, bool opaque, bool showing, bool elasticOut);
    void setSwitchShown(engine::ui::Widget* on, engine::ui::Widget* off, bool switchOn);

    void RefreshBuilding(engine::RefCounted* object);
    void RefreshBuildingCallback(engine::ui::ImageView* fading, engine::ui::ImageView* showing);
    void showtip(engine::RefCounted* object);
    void updateroleIm(engine::RefCounted* object);
    void unLocunlockRoom(engine::RefCounted* object);
    void updaterolewaiIm(engine::RefCounted* object);
    void onshowchoose(engine::RefCounted* object);
    void onshowhometip(engine::RefCounted* object);
    void onshowsignti(engine::RefCounted* object);

    // The gold flight: coins pop out of the middle, fly one by one into the room bar's gold counter while a
    // count rises, and the amount is paid once, at the last coin. Touches and the back key wait for it.
    void ShowJiesuanLucky(engine::RefCounted* object);
    void hideGoldAction();

    // The gift box: a timer started by "BAOXIANG" drops one while the host has a gift video ready; a tap
    // inside its "collision" polygon offers the video.
    void onshowbaoxiang(engine::RefCounted* object);
    void DropGiftTimer(float dt);
    void onGiftBoxLanded();
    bool onTouchBeginListener(const engine::Touch& touch);
    void onHidebaoxiang(engine::RefCounted* object);
    // The lucky draw's item prize: shown big with its light, then flown to its room's door.
    void showdaojuluky(engine::RefCounted* object);
    void showdaojuupdat(float dt);
    void Removeshowdaojuluky();
    // The host's rewards: the gift video's 20 gold and the rating's 200.
    void rewardvideo(engine::RefCounted* object);
    void rewardrate(engine::RefCounted* object);
    // The lucky draw, shortly after the host reports a finished video.
    void FinishWatchVideo(engine::RefCounted* object);
    void updatefinish(float dt);

    void unLockRoom(int room);
    void showNewHouse(float delay);
    void addCurtain(engine::ui::ImageView* image, float dy, bool mirrored);
    void showRequest(int room, int roleId, int itemId, float sparkleX);
    [[nodiscard]] int countAchievementsDue(bool ignoreShown) const;

    engine::Node* m_housePanel = nullptr;
    std::vector<engine::Node*> m_roomEntries;
    engine::ui::ImageView* m_roomImages[4] = {};
    engine::ui::ImageView* m_houseImages[2] = {};
    engine::ui::Button* m_houseLevelButton = nullptr;
    engine::ui::Text* m_levelText = nullptr;
    engine::Node* m_houseDot = nullptr;
    engine::ui::ImageView* m_roleButton = nullptr;
    engine::ui::Button* m_signinButton = nullptr;
    engine::Node* m_signinDot = nullptr;
    engine::ui::Button* m_chengButton = nullptr;
    engine::Node* m_chengDot = nullptr;
    engine::ui::TextAtlas* m_chengSum = nullptr;
    engine::Node* m_requestPicture = nullptr;
    int m_unlockingRoomCount = 0;
    MenuControl* m_menu = nullptr;
    engine::ui::Widget* m_rateIcon = nullptr;
    engine::ui::Widget* m_menuOpen = nullptr;
    engine::ui::Widget* m_menuClose = nullptr;
    engine::ui::Widget* m_menuHome = nullptr;
    engine::ui::Widget* m_soundOn = nullptr;
    engine::ui::Widget* m_soundOff = nullptr;
    engine::ui::Widget* m_musicOn = nullptr;
    engine::ui::Widget* m_musicOff = nullptr;
    bool m_menuBusy = false;
    GoldFlight m_goldFlight{*this};
    int m_queuedGold = 0; // won during a flight, flown after it
    engine::Node* m_giftPanel = nullptr;
    engine::SkeletonBounds m_giftBounds;
    engine::SkeletonBounds::Polygon m_giftPolygon;
    bool m_giftListening = false;
    int m_prizeItem = 0;
    engine::Node* m_prize = nullptr;
};
