/*
 * Builds its picture and dots on entering the stage, asks for ads and replaces itself with the
 * mini-game scene after a fixed time. build arms both timers even when the layout is incomplete,
 * so finish still leads on. m_dots holds plain pointers into the layout tree: build fills it,
 * tickDots reads it and onExit empties it.
 */
#include "MiniGame/MiniLoadingLayer.h"

#include "App/createInitialised.h"
#include "GUI/Form/LayoutNodes.h"
#include "MiniGame/MiniGTools.h"
#include "MiniGame/MiniGame.h"
#include "MiniGame/MiniLayout.h"
#include "Platform/SupSDK.h"

#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kDotCount = 3;
constexpr float kDotInterval = 0.2f;
constexpr float kLoadingTime = 3.0f;

} // namespace

engine::Scene* MiniLoadingLayer::createScene() {
    return MiniGTools::sceneWith(create());
}

MiniLoadingLayer* MiniLoadingLayer::create() {
    return createInitialised<MiniLoadingLayer>();
}

void MiniLoadingLayer::onEnter() {
    engine::Layer::onEnter();
    setKeyboardEnabled(true);
    build();
}

void MiniLoadingLayer::onExit() {
    setKeyboardEnabled(false);
    m_dots.clear();
    engine::Layer::onExit();
}

void MiniLoadingLayer::build() {
    m_folder = SupSDK::instance()->getGameLanguage();
    LayoutNodes layout(m_folder + "Mini_UI_Loading.json");
    engine::Node* background = layout.find("Image_Bg");
    engine::Node* picture = layout.find("Image_Loading");
    for (int i = 1; i <= kDotCount; ++i) {
        if (engine::Node* dot = layout.find("Image_Loading_Dot" + std::to_string(i))) {
            m_dots.push_back(dot);
            dot->setVisible(false);
        }
    }
    // Only a complete layout is attached. Otherwise nothing here keeps the dots alive, so their
    // pointers must be dropped before tickDots runs.
    if (layout.isComplete()) {
        addChild(layout.getRoot());
        MiniLayout::stretchToWindow(background);
        const engine::Size window = engine::Stage::instance().getWindowSize();
        MiniGTools* tools = MiniGTools::getInstance();
        if (tools->isNativeAdLoaded()) {
            picture->setPosition(window.width / 2.0f, window.height * 0.25f);
            tools->showLoadingNativeAd();
        } else {
            picture->setPosition(window.width / 2.0f, window.height * 0.5f);
        }
    } else {
        // Without its picture the screen stays empty, but the world still opens.
        m_dots.clear();
    }
    SupSDK::instance()->showPopAD("loading");
    schedule([this](float) { tickDots(); }, "tickDots", kDotInterval);
    scheduleOnce([this](float) { finish(); }, kLoadingTime, "finish");
}

// m_dotCount runs on, and its remainder by 4 shows 0, 1, 2 and 3 dots in turn, so a cycle lasts 4
// * 0.2 = 0.8 s. With no dots the loop does nothing.
void MiniLoadingLayer::tickDots() {
    for (int i = 0; i < static_cast<int>(m_dots.size()); ++i) {
        m_dots[i]->setVisible(i < m_dotCount % 4);
    }
    ++m_dotCount;
}

void MiniLoadingLayer::finish() {
    unschedule("tickDots");
    MiniGTools::getInstance()->hideNativeAd();
    SupSDK::instance()->hideInterestAD();
    engine::Stage::instance().replace(MiniGame::createScene());
}
