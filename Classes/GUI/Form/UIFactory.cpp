/*
 * Builds the forms and, for message boxes, also puts them on screen. The show operations pass
 * their form class, window id and constructor arguments to the show template, which asks UIManager
 * whether a form of that id lives. Forms register themselves while being constructed, so nothing
 * here writes to the registry, and the id given here has to be the one the class registers under.
 * Callers must expect null and add the returned form to a node themselves, except with
 * showMessgeBox.
 */
#include "GUI/Form/UIFactory.h"

#include "App/SupLayout.h"
#include "GUI/Form/Dialog_OK.h"
#include "GUI/Form/Dialog_YesNo.h"
#include "GUI/Form/Form.h"
#include "GUI/Form/HomeForm.h"
#include "GUI/Form/LoadingForm.h"
#include "GUI/Form/LogoForm.h"
#include "GUI/Form/MessageBoxArg.h"
#include "GUI/Game/BgForm.h"
#include "GUI/Game/CameraForm.h"
#include "GUI/Game/DressForm.h"
#include "GUI/Game/MagazineForm.h"
#include "GUI/Game/MakeupForm.h"
#include "GUI/Game/PersonLayer.h"
#include "GUI/Game/PhotoForm.h"
#include "GUI/Game/SpaForm.h"
#include "GUI/Game/UIComplete.h"
#include "GUI/Game/WellDoneForm.h"
#include "GUI/House/CongratulationForm.h"
#include "GUI/House/HouseForm.h"
#include "GUI/House/SelectForm.h"
#include "GUI/House/UnlockTipForm.h"
#include "GUI/Reward/BuySuccessForm.h"
#include "GUI/Reward/BuyTipForm.h"
#include "GUI/Reward/SettingForm.h"
#include "GUI/Reward/ShopForm.h"
#include "GUI/Reward/SigninForm.h"
#include "GUI/Reward/UIAchievement.h"
#include "GUI/Reward/UILuckyForm.h"
#include "GUI/Reward/VideoForm.h"

#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"

// Layout setup runs ahead of the first form built here, because the show operations need a
// constructed factory.
UIFactory::UIFactory() {
    SupLayout::SupLayoutInit();
}

Form* UIFactory::showLogoForm() {
    return show<LogoForm>(WND_LOGO);
}

Form* UIFactory::showHomeForm() {
    return show<HomeForm>(WND_HOME);
}

Form* UIFactory::showSelectForm() {
    return show<SelectForm>(WND_SELECT);
}

Form* UIFactory::showSpaForm() {
    return show<SpaForm>(WND_SPA);
}

Form* UIFactory::showMakeupForm() {
    return show<MakeupForm>(WND_MAKEUP);
}

Form* UIFactory::showDressForm() {
    return show<DressForm>(WND_DRESS);
}

Form* UIFactory::showCameraForm() {
    return show<CameraForm>(WND_CAMERA);
}

Form* UIFactory::showPersonForm(int role) {
    return show<PersonLayer>(WND_PERSON, role);
}

// BgForm registers as WND_BACKGROUND whichever room it shows, so a live background for one room
// blocks a new one for another until it leaves the registry.
Form* UIFactory::showBackgroundForm(EGameRoom room) {
    return show<BgForm>(WND_BACKGROUND, room);
}

// A first or second that is null or of another class reaches PhotoForm as null, since a failed
// dynamic_cast on a pointer does not throw.
Form* UIFactory::showPhotoForm(Form* first, Form* second) {
    return show<PhotoForm>(WND_PHOTO, dynamic_cast<BgForm*>(first), dynamic_cast<PersonLayer*>(second));
}

Form* UIFactory::showMagazineForm(Form* first, Form* second) {
    return show<MagazineForm>(WND_MAGAZINE, dynamic_cast<BgForm*>(first), dynamic_cast<PersonLayer*>(second));
}

Form* UIFactory::showStoreForm() {
    return show<ShopForm>(WND_STORE);
}

Form* UIFactory::showHouseForm() {
    return show<HouseForm>(WND_HOUSE);
}

Form* UIFactory::showCongratulationForm(int number, engine::ui::ImageView* image) {
    return show<CongratulationForm>(WND_CONGRATULATION, number, image);
}

Form* UIFactory::showWellDoneForm() {
    return show<WellDoneForm>(WND_WELLDONE);
}

Form* UIFactory::showLoadingForm() {
    return show<LoadingForm>(WND_LOADING);
}

Form* UIFactory::showVideoForm(int mode, int itemId) {
    return show<VideoForm>(WND_VIDEO, mode, itemId);
}

Form* UIFactory::showUnlockTipForm(int number) {
    return show<UnlockTipForm>(WND_UNLOCKTIP, number);
}

Form* UIFactory::showBuyTipForm(int first, int second) {
    return show<BuyTipForm>(WND_BUYTIP, first, second);
}

Form* UIFactory::showCompleteForm() {
    return show<UIComplete>(WND_COMPLETE);
}

Form* UIFactory::showAchievementForm() {
    return show<UIAchievement>(WND_ACHIEVEMENT);
}

Form* UIFactory::showLuckyForm() {
    return show<UILuckyForm>(WND_LUCKY);
}

Form* UIFactory::showSettingForm() {
    return show<SettingForm>(WND_SETTING);
}

Form* UIFactory::showSigninForm() {
    return show<SigninForm>(WND_SIGNIN);
}

// With a reward overlay already live the result is null, and callback is dropped without being
// run.
Form* UIFactory::showBuySuccessForm(const std::string& picture, int source, float scale, std::function<void()> callback,
                                    int number) {
    return show<BuySuccessForm>(WND_BUYSUCCESS, picture, source, scale, std::move(callback), number);
}

Form* UIFactory::showMessgeBox(MessageBoxArg& arg) {
    Form* box = nullptr;
    if (arg.type != MT_OK) {
        box = createInitialised<Dialog_YesNo>(arg);
    } else {
        box = createInitialised<Dialog_OK>(arg);
    }
    engine::Scene* scene = engine::Stage::instance().getRunningScene();
    // Without a running scene the box is still returned, but it has no parent.
    if (box && scene) {
        scene->addChild(box, 200);
    }
    return box;
}
