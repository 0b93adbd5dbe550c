/*
 * Checks the native and optional ad calls of GTools by what they ask of the host. Each case goes
 * through callsOf, which empties the recorder, makes one call and hands back the recorded text.
 * The numbers depend on the design size and on the two GAME_DESTINY globals, so SetUp fixes them
 * and TearDown puts back 640 x 960 and 1.
 */
#include "Sup/GTools.h"

#include "../Entity/TableFixtures.h"
#include "App/ScreenGlobals.h"

#include "host/HostBridge.h"
#include "support/RecordingHost.h"

#include "engine/core/SettingsStore.h"
#include "engine/core/Stage.h"

#include <gtest/gtest.h>

#include <functional>

using Calls = std::vector<std::string>;

namespace {

// The ad placements on a 640 x 1136 window drawn at 1.6875 pixels a point across and 1.69 up, as on a
// 1080 x 1920 screen, with a host that records what it is asked.
class GToolsAdTest : public testing::Test {
protected:
    void SetUp() override {
        fixtures::useTestDataFolder();
        // The settings store is shared by the whole process, so a value saved earlier must not
        // decide whether these ads show.
        engine::SettingsStore::instance().removeKey("Enum_SaveID_IsShowAd");
        engine::Stage::instance().setDesignSize({640, 1136});
        GAME_DESTINY_X = 1.6875f;
        GAME_DESTINY_Y = 1.69f;
        host::HostBridge::instance().setHost(&m_host);
    }
    void TearDown() override {
        // The bridge outlives the fixture, and m_host dies with it, so the pointer has to be
        // withdrawn here.
        host::HostBridge::instance().setHost(nullptr);
        engine::Stage::instance().setDesignSize({640, 960});
        GAME_DESTINY_X = 1.0f;
        GAME_DESTINY_Y = 1.0f;
    }

    Calls callsOf(const std::function<void()>& show) {
        m_host.calls.clear();
        show();
        return m_host.calls;
    }

    RecordingHost m_host;
};

} // namespace

TEST_F(GToolsAdTest, NativeAdTakesHalfOfTheWindow) {
    // Half the window is 320 x 568 points, 540 x 959.92 pixels.
    struct Case {
        // 0 and 1 are the halves split by height, 2 and 3 those split by width, and -1 stands in
        // the fields that a half leaves open. Positions outside 0 to 3 ask nothing of the host.
        int position;
        bool withMessage;
        Calls calls;
    };
    const Case cases[] = {
        {0, false, {"showNativeAdWithRect(-1, 959, -1, 959, 0)"}},
        {1, false, {"showNativeAdWithRect(-1, 0, -1, 959, 0)"}},
        {2, false, {"showNativeAdWithRect(0, 0, 540, -1, 0)"}},
        {3, false, {"showNativeAdWithRect(540, 0, 540, -1, 0)"}},
        {0, true, {"showNativeAdWithMessageRect(-1, 959, -1, 959, 0)"}},
        {3, true, {"showNativeAdWithMessageRect(540, 0, 540, -1, 0)"}},
        {4, false, {}},
        {-1, true, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(callsOf([&] { GTools::showNativeAd(c.position, true, c.withMessage); }), c.calls)
            << "position " << c.position;
    }
}

TEST_F(GToolsAdTest, RectanglesGoOutInTruncatedPixels) {
    const engine::Rect rect{10, 100.5f, 320, 200};
    // 10 * 1.6875 = 16.875 goes out as 16 and 100.5 * 1.69 = 169.845 as 169: the fraction is cut,
    // not rounded. With the flag set, x is replaced by -1 and the other fields stay.
    EXPECT_EQ(callsOf([&] { GTools::showNativeWithRect(rect, false); }),
              Calls{"showNativeAdRect(16, 169, 540, 338, 0)"});
    EXPECT_EQ(callsOf([&] { GTools::showNativeWithRect(rect, true); }),
              Calls{"showNativeAdRect(-1, 169, 540, 338, 0)"});
    EXPECT_EQ(callsOf([&] { GTools::showOptAdWithRect(rect); }), Calls{"showOptAD(16, 169, 540, 338)"});
}
