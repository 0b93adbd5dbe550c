#pragma once

#include "App/createInitialised.h"
#include "Entity/EGameRoom.h"
#include "GUI/Form/UIManager.h"
#include "Sup/Singleton.h"

#include <functional>
#include <string>

class Form;
struct MessageBoxArg;

namespace engine::ui {
class ImageView;
}

// The one place that builds forms. Each show operation returns null, building nothing, while a form of its
// id lives; otherwise the new form, initialised and autoreleased, for the caller to add where it wants it.
// Made on first use.
class UIFactory : public sup::Singleton<UIFactory> {
public:
    UIFactory();

    [[nodiscard]] Form* showLogoForm();
    [[nodiscard]] Form* showHomeForm();
    [[nodiscard]] Form* showSelectForm();
    [[nodiscard]] Form* showSpaForm();
    [[nodiscard]] Form* showMakeupForm();
    [[nodiscard]] Form* showDressForm();
    [[nodiscard]] Form* showCameraForm();
    // role: the customer's role id.
    [[nodiscard]] Form* showPersonForm(int role);
    [[nodiscard]] Form* showBackgroundForm(EGameRoom room);
    [[nodiscard]] Form* showPhotoForm(Form* first, Form* second);
    [[nodiscard]] Form* showMagazineForm(Form* first, Form* second);
    [[nodiscard]] Form* showStoreForm();
    [[nodiscard]] Form* showHouseForm();
    [[nodiscard]] Form* showCongratulationForm(int number, engine::ui::ImageView* image);
    [[nodiscard]] Form* showWellDoneForm();
    [[nodiscard]] Form* showLoadingForm();
    [[nodiscard]] Form* showVideoForm(int first, int second);
    [[nodiscard]] Form* showUnlockTipForm(int number);
    [[nodiscard]] Form* showBuyTipForm(int first, int second);
    [[nodiscard]] Form* showCompleteForm();
    [[nodiscard]] Form* showAchievementForm();
    [[nodiscard]] Form* showLuckyForm();
    [[nodiscard]] Form* showSettingForm();
    [[nodiscard]] Form* showSigninForm();
    // The reward overlay: a picture (source 0 a file, 1 a sprite frame) at scale, its shine and a rising
    // "+number"; onTap runs when it is tapped.
    [[nodiscard]] Form* showBuySuccessForm(const std::string& picture, int source, float scale,
                                           std::function<void()> onTap, int number);
    // Never checks the registry: adds the box to the running scene at z-order 200 itself.
    Form* showMessgeBox(MessageBoxArg& arg);

private:
    // The pattern of every show operation: nothing while a form of id lives, else T built from args.
    template <class T, class... Args> [[nodiscard]] static T* show(WINDOW_ID id, Args&&... args) {
        if (UIManager::instance()->findForm(id) != nullptr) {
            return nullptr;
        }
        return createInitialised<T>(std::forward<Args>(args)...);
    }
};
