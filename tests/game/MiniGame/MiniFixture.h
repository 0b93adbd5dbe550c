#pragma once

// The mini-game tests run the real world over the built assets (the screens' fixture), in English unless a test
// says otherwise, with every hook of the toolkit empty but the sound switch, and the audio volumes at 1.

#include "MiniHooks.h"
#include "game/Screens/ScreensFixture.h"

#include "MiniGame/MiniGTools.h"
#include "Platform/DeviceLanguage.h"

#include "engine/audio/AudioEngine.h"
#include "engine/ui/Widget.h"
#include "support/RunningScene.h"

#include <optional>

namespace mini {

class MiniTest : public screens::ScreensTest {
protected:
    void SetUp() override {
        screens::ScreensTest::SetUp();
        DeviceLanguage::set("en");
        clearHooks();
        tools()->isSoundEnabledHook = [] { return true; };
        tools()->SetResultCallback([this](int result) { m_result = result; });
        engine::AudioEngine::instance().setMusicVolume(1.0f);
        engine::AudioEngine::instance().setEffectsVolume(1.0f);
        engine::AudioEngine::instance().clearHistory();
    }
    void TearDown() override {
        clearHooks();
        tools()->SetResultCallback(nullptr);
        tools()->stopAllSound();
        DeviceLanguage::set("");
        screens::ScreensTest::TearDown();
    }

    static MiniGTools* tools() { return MiniGTools::getInstance(); }

    static engine::Scene* running() { return engine::Stage::instance().getRunningScene(); }
    template <class T = engine::Node> static T* onScreen(const std::string& name) {
        return running() ? findIn<T>(running(), name) : nullptr;
    }
    // Taps the middle of a widget of the running scene.
    static void tapNode(const std::string& name) {
        engine::ui::Widget* widget = onScreen<engine::ui::Widget>(name);
        ASSERT_NE(widget, nullptr) << name;
        tap(widget->getWorldPosition());
    }
    static void runSeconds(float seconds) { support::runFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    std::optional<int> m_result;
};

} // namespace mini
