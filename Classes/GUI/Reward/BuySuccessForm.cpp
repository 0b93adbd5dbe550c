/*
 * Builds a full-window overlay that stacks a turning light, sparkles, the reward's picture and,
 * for a positive amount, a rising number, all as children of one touchable cover. The constructor
 * just stores its arguments and init() turns them into nodes, so a later setNumber() does not
 * change a label already built. A light, effect or picture that cannot be created is left out,
 * while a failing base init() stops the build. A tap on the cover leads to onTapped(), which runs
 * the stored callback and then takes the overlay out of its parent.
 */
#include "GUI/Reward/BuySuccessForm.h"

#include "App/createInitialised.h"

#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Log.h"
#include "engine/core/RefCounted.h"
#include "engine/core/Stage.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

#include <utility>

using engine::ui::TouchEventType;

namespace {

// The home screen's lettering: white inside the one plum outline, so it reads over the yellow light.
constexpr engine::Color4B kLetterFill{255, 255, 255, 255};
constexpr engine::Color4B kPlum{122, 52, 96, 255};
constexpr int kOutline = 5;

constexpr const char* kEffects[2] = {"imgs/common/effect_jiesuo.plist", "imgs/common/effect_huodedaoju_star2.plist"};

} // namespace

BuySuccessForm::BuySuccessForm(std::string picture, int source, float scale, Callback callback, int number)
    : Form(WND_BUYSUCCESS), m_picture(std::move(picture)), m_source(source), m_scale(scale),
      m_callback(std::move(callback)), m_number(number) {}

BuySuccessForm* BuySuccessForm::create(const std::string& picture, int source, float scale, Callback callback,
                                       int number) {
    return createInitialised<BuySuccessForm>(picture, source, scale, std::move(callback), number);
}

bool BuySuccessForm::init() {
    if (!Form::init()) {
        return false;
    }
    // The cover spans the window and takes the touches itself. Its handler may hold a bare this
    // because the cover is a child of the form.
    auto* cover = engine::ui::Layout::create();
    cover->setContentSize(m_windowSize);
    cover->setBackgroundColor(engine::Color3B::black(), 150);
    cover->setTouchEnabled(true);
    cover->setTouchCallback([this](engine::ui::Widget*, TouchEventType type) {
        if (type == TouchEventType::Ended) {
            onTapped();
        }
    });
    m_rootNode = cover;
    addChild(cover);

    const engine::Vec2 centre{m_windowSize.width / 2, m_windowSize.height / 2};
    if (auto* light = engine::Sprite::create(kLight)) {
        light->setPosition(centre);
        light->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360.0f)));
        cover->addChild(light);
    }
    for (const char* effect : kEffects) {
        if (auto* sparkle = engine::ParticleEmitter::create(effect)) {
            sparkle->setPosition(centre);
            sparkle->setAutoRemoveOnFinish(true);
            cover->addChild(sparkle, 1);
        }
    }
    // Stays 0 when the picture cannot be created, so the amount then starts at the centre.
    float pictureHeight = 0.0f;
    // A source other than SOURCE_FRAME is read as a file.
    const auto type = m_source == SOURCE_FRAME ? engine::ui::TextureType::SpriteFrame : engine::ui::TextureType::File;
    if (auto* reward = engine::ui::ImageView::create(m_picture, type)) {
        reward->setPosition(centre);
        reward->setScale(m_scale);
        cover->addChild(reward, 2);
        pictureHeight = reward->getContentSize().height * m_scale;
    } else {
        engine::log("REWARD: picture not found (%s): the overlay shows no picture", m_picture.c_str());
    }
    if (m_number >= 1) {
        auto* amount = engine::Label::create("+" + std::to_string(m_number), kFont, 50.0f);
        amount->setTextColor(kLetterFill);
        amount->enableOutline(kPlum, kOutline);
        amount->setAnchorPoint({0.5f, 0.5f});
        // Starts at the picture's lower edge: a picture 200 high at scale 1.5 gives 300, so the
        // label begins 150 below the centre and, after rising 200 in 1.5 s, ends 50 above it and
        // is removed.
        amount->setPosition({centre.x, centre.y - pictureHeight / 2});
        amount->runAction(
            engine::Sequence::create({engine::MoveBy::create(1.5f, {0.0f, 200.0f}), engine::RemoveSelf::create()}));
        cover->addChild(amount, 99);
    }
    return true;
}

void BuySuccessForm::show() {
    // Without a running scene the overlay is not added anywhere.
    if (engine::Scene* scene = engine::Stage::instance().getRunningScene()) {
        scene->addChild(this, 10);
    }
}

void BuySuccessForm::onTapped() {
    // The callback may do anything, so the form stays alive until it is done and removed.
    engine::RefPtr<Form> self(this);
    // An empty callback is allowed; the tap then just removes the overlay.
    if (m_callback) {
        m_callback();
    }
    removeFromParent();
}
