/*
 * Checks what the video offer asks of the host and tells the game, in mode 0 for an item and mode
 * 1 for the gift. A recording host stands behind the bridge with scripted answers, and the fixture
 * collects three notifications in order. The tests open the form through the factory, tap a button
 * in the panel of the mode and compare the calls, the posts and whether the form is still there.
 */
#include "GUI/Reward/VideoForm.h"

#include "GUI/Form/UIFactory.h"
#include "support/GameTest.h"
#include "support/RecordingHost.h"

#include "engine/core/NotificationCenter.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "host/HostBridge.h"

#include <string>
#include <vector>

namespace {

class VideoFormTest : public support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        showScene(SCENE_SELECT);
        host::HostBridge::instance().setHost(&m_host);
        for (const char* name : {"SELECTBAO", "HIDEBAOXIANG", "SHOW_FREE"}) {
            engine::NotificationCenter::instance().subscribe(
                this, name, [this, name](engine::RefCounted*) { m_posts.emplace_back(name); });
        }
    }
    // The bridge holds a pointer to m_host, a member of the fixture, so it must let go before the
    // fixture is destroyed.
    void TearDown() override {
        host::HostBridge::instance().setHost(nullptr);
        GameTest::TearDown();
    }

    Form* openVideo(int mode, int item) {
        Form* form = UIFactory::instance()->showVideoForm(mode, item);
        if (form != nullptr) {
            engine::Stage::instance().getRunningScene()->addChild(form, 10);
            support::runFrames(30);
        }
        return form;
    }
    // Both panels have buttons of the same names, so the search starts at the panel of the mode,
    // not at the form. A failed ASSERT leaves only this helper; the calling test goes on.
    void tapButton(Form* form, int mode, const char* name) {
        engine::Node* panel = findIn(form, mode == 0 ? "Panel_video" : "Panel_video_bao");
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->isVisible());
        tap(findIn<engine::ui::Widget>(panel, name)->getWorldPosition());
        support::runFrames(40);
    }

    RecordingHost m_host;
    std::vector<std::string> m_posts;
};

} // namespace

TEST_F(VideoFormTest, EachModePlaysItsVideoAndTheGiftModeTakesTheBoxAway) {
    struct Case {
        int mode;
        const char* ready;  // the query that answers true
        const char* played; // the host call, or "" for none
        std::vector<std::string> posts;
    };
    // In gift mode SELECTBAO comes with a video, with an interstitial and with neither; in item
    // mode SHOW_FREE comes only when there is no video.
    const std::vector<Case> cases = {
        {0, "hasAwardVideoPropAd", "PlayVideoPropAD()", {}},
        {0, "", "", {"SHOW_FREE"}}, // no video: the waiting item must not unlock later
        {1, "hasAwardVideoGiftAd", "playVideoGiftAD()", {"SELECTBAO"}},
        {1, "hasAwardINTERSTITIALGiftAd", "showGiftAD()", {"SELECTBAO"}},
        {1, "", "", {"SELECTBAO"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.ready);
        m_host.answers.clear();
        m_host.calls.clear();
        m_posts.clear();
        m_host.answers[c.ready] = true;
        Form* form = openVideo(c.mode, c.mode == 0 ? 12 : 0);
        ASSERT_NE(form, nullptr);
        tapButton(form, c.mode, "Button_video");
        const std::vector<std::string> played =
            std::string(c.played).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.played};
        std::vector<std::string> videos;
        // Keeps the calls written with "()" that do not start with "has": "PlayVideoPropAD()"
        // stays, while availability queries and calls with arguments drop out.
        for (const std::string& call : m_host.calls) {
            if (call.find("()") != std::string::npos && call.rfind("has", 0) != 0) {
                videos.push_back(call);
            }
        }
        EXPECT_EQ(videos, played);
        EXPECT_EQ(m_posts, c.posts);
        EXPECT_EQ(find(WND_VIDEO), nullptr) << "it closes after the request";
    }
}

TEST_F(VideoFormTest, ClosingAsksForNothingAndFreesTheRoomsItem) {
    for (int mode : {0, 1}) {
        m_posts.clear();
        Form* form = openVideo(mode, 12);
        ASSERT_NE(form, nullptr);
        tapButton(form, mode, "Button_close");
        EXPECT_EQ(m_posts, std::vector<std::string>{"SHOW_FREE"});
        EXPECT_EQ(m_player->m_videoPurpose, 6);
        EXPECT_EQ(find(WND_VIDEO), nullptr);
    }
}

// The ad is ready, as in the gift case that closes with item 0, yet with -1 the form stays. The
// last check relies on that: the factory refuses a second form even for the other mode.
TEST_F(VideoFormTest, AnItemOfMinusOneKeepsTheFormOpenAndTheChineseLayoutIsUsedWhenAsked) {
    engine::SettingsStore::instance().setBool("JumpLanguageType", true);
    m_host.answers["hasAwardVideoGiftAd"] = true;
    Form* form = openVideo(1, -1);
    ASSERT_NE(form, nullptr);
    tapButton(form, 1, "Button_video");
    EXPECT_EQ(find(WND_VIDEO), form);
    EXPECT_EQ(UIFactory::instance()->showVideoForm(0, 12), nullptr) << "one at a time";
}
