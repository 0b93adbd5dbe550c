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
#include "GUI/Game/PersonLayer.h"
#include "GUI/Game/SpaForm.h"
#include "GUI/House/HouseForm.h"
#include "GUI/House/SelectForm.h"
#include "GUI/House/UnlockTipForm.h"
#include "GUI/Reward/SettingForm.h"
#include "GUI/Reward/SigninForm.h"
#include "GUI/Reward/UIAchievement.h"

#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"

UIFactory::UIFactory() {
    SupLayout::SupLayoutInit();
}

Form* UIFactory::notBuiltYet(const char* form) {
    engine::log("FORM: %s not built yet", form);
    return nullptr;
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
    return notBuiltYet("MakeupForm");
}

Form* UIFactory::showDressForm() {
    return notBuiltYet("DressForm");
}

Form* UIFactory::showCameraForm() {
    return notBuiltYet("CameraForm");
}

Form* UIFactory::showPersonForm(int role) {
    return show<PersonLayer>(WND_PERSON, role);
}

Form* UIFactory::showBackgroundForm(EGameRoom room) {
    return show<BgForm>(WND_BACKGROUND, room);
}

Form* UIFactory::showPhotoForm(Form*, Form*) {
    return notBuiltYet("PhotoForm");
}

Form* UIFactory::showMagazineForm(Form*, Form*) {
    return notBuiltYet("MagazineForm");
}

Form* UIFactory::showStoreForm() {
    return notBuiltYet("ShopForm");
}

Form* UIFactory::showHouseForm() {
    return show<HouseForm>(WND_HOUSE);
}

Form* UIFactory::showCongratulationForm(int, engine::ui::ImageView*) {
    return notBuiltYet("CongratulationForm");
}

Form* UIFactory::showWellDoneForm() {
    return notBuiltYet("WellDoneForm");
}

Form* UIFactory::showLoadingForm() {
    return show<LoadingForm>(WND_LOADING);
}

Form* UIFactory::showVideoForm(int, int) {
    return notBuiltYet("VideoForm");
}

Form* UIFactory::showUnlockTipForm(int number) {
    return show<UnlockTipForm>(WND_UNLOCKTIP, number);
}

Form* UIFactory::showBuyTipForm(int, int) {
    return notBuiltYet("BuyTipForm");
}

Form* UIFactory::showCompleteForm() {
    return notBuiltYet("UIComplete");
}

Form* UIFactory::showAchievementForm() {
    return show<UIAchievement>(WND_ACHIEVEMENT);
}

Form* UIFactory::showLuckyForm() {
    return notBuiltYet("UILuckyForm");
}

Form* UIFactory::showSettingForm() {
    return show<SettingForm>(WND_SETTING);
}

Form* UIFactory::showSigninForm() {
    return show<SigninForm>(WND_SIGNIN);
}

Form* UIFactory::showMessgeBox(MessageBoxArg& arg) {
    Form* box = nullptr;
    if (arg.type != MT_OK) {
        box = createInitialised<Dialog_YesNo>(arg);
    } else {
        box = createInitialised<Dialog_OK>(arg);
    }
    engine::Scene* scene = engine::Stage::instance().getRunningScene();
    if (box && scene) {
        scene->addChild(box, 200);
    }
    return box;
}
