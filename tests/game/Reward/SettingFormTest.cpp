/*
 * Tests the settings pop-up over the home screen and over a room: which panel and buttons it
 * shows, its music and sound switches, the mail for parents, the way home and the back key.
 * openSettings() changes the scene if needed, gets the form from UIFactory, adds it to the running
 * scene and waits for its opening animation; tapNode() then drives it by tapping named widgets.
 * The factory gives out one form at a time, so a test that opens it twice in the same scene closes
 * it in between. Tests that need a host install a local one and detach it before it goes out of
 * scope.
 */
#include "GUI/Reward/SettingForm.h"

#include "GUI/Form/UIFactory.h"
#include "Platform/SoundManage.h"
#include "support/GameTest.h"
#include "support/LogCapture.h"
#include "support/RecordingHost.h"
#include "support/TempFolder.h"

#include "engine/core/SettingsStore.h"
#include "engine/core/Stage.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "host/DesktopHost.h"
#include "host/HostBridge.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using host::HostBridge;

class SettingFormTest : public support::GameTest {
protected:
    // SoundManage is a singleton and keeps its switches from test to test, so both are put back to
    // on here.
    void SetUp() override {
        GameTest::SetUp();
        SoundManage::instance()->setMusicOn(true);
        SoundManage::instance()->setSoundOn(true);
    }
    void TearDown() override {
        // Covers a test that stops at a failed ASSERT before it has detached its own host.
        HostBridge::instance().setHost(nullptr);
        GameTest::TearDown();
    }

    // Opens the form in the scene, as its buttons do, and lets the panel bulge in.
    Form* openSettings(ESceneID scene) {
        // A scene that is already running is kept, so a form opened again in the same room meets
        // the same scene.
        if (SceneManager::instance()->getCurrentSceneId() != scene) {
            showScene(scene);
        }
        Form* form = UIFactory::instance()->showSettingForm();
        // The factory returns null when a form is already open or the layout is refused. Nothing
        // is added then, and the caller gets the null to check.
        if (form != nullptr) {
            engine::Stage::instance().getRunningScene()->addChild(form, 10);
            support::runFrames(30);
        }
        return form;
    }
    static engine::ui::Widget* button(Form* form, const char* name) { return findIn<engine::ui::Widget>(form, name); }
    // Taps the named node of form and lets what it started run.
    void tapNode(engine::Node* root, const char* name) {
        auto* widget = findIn<engine::ui::Widget>(root, name);
        // A failed ASSERT leaves only this helper, not the test that called it, and it needs a
        // function returning void.
        ASSERT_NE(widget, nullptr) << name;
        // The tap goes to a screen position, not to the widget, so with a hidden button it would
        // reach whatever else lies there.
        ASSERT_TRUE(widget->isVisible()) << name;
        tap(widget->getWorldPosition());
        support::runFrames(40);
    }
    void closeSettings() {
        tapNode(find(WND_SETTING), "Image_close");
        ASSERT_EQ(find(WND_SETTING), nullptr);
    }
};

// The two buttons of one switch, of which one is visible at a time. The visible one shows the
// current state, and tapping it changes to the other.
struct SwitchCase {
    const char* on;
    const char* off;
    const char* key;
};
const SwitchCase kSwitches[] = {
    {"Button_music_on", "Button_music_off", "IS_MUSIC_ON"},
    {"Button_sound_on", "Button_sound_off", "IS_SOUND_ON"},
};

TEST_F(SettingFormTest, SwitchesAreStoredAndShownWhenReopened) {
    for (const SwitchCase& c : kSwitches) {
        SCOPED_TRACE(c.key);
        Form* form = openSettings(SCENE_GAME);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(button(form, c.on)->isVisible());
        EXPECT_FALSE(button(form, c.off)->isVisible());

        tapNode(form, c.on);
        EXPECT_FALSE(button(form, c.on)->isVisible());
        EXPECT_TRUE(button(form, c.off)->isVisible());
        // The default is the opposite of the expected value, so a key that was never written fails
        // the check. The same holds for the false default further down.
        EXPECT_FALSE(engine::SettingsStore::instance().getBool(c.key, true));
        closeSettings();

        // This is a new form, so its buttons can only be right if it reads the state left by the
        // first one.
        form = openSettings(SCENE_GAME);
        ASSERT_NE(form, nullptr);
        EXPECT_FALSE(button(form, c.on)->isVisible());
        EXPECT_TRUE(button(form, c.off)->isVisible());
        tapNode(form, c.off);
        EXPECT_TRUE(engine::SettingsStore::instance().getBool(c.key, false));
        EXPECT_TRUE(button(form, c.on)->isVisible());
        closeSettings();
    }
    // Each switch went off and on again, so the sound manager itself must agree with the stored
    // values at the end.
    EXPECT_TRUE(SoundManage::instance()->isMusicOn());
    EXPECT_TRUE(SoundManage::instance()->isSoundOn());
}

TEST_F(SettingFormTest, HomeScreenShowsThePanelWithoutHomeButton) {
    Form* form = openSettings(SCENE_HOME);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(findIn(form, "Image_bg_home")->isVisible());
    EXPECT_FALSE(findIn(form, "Image_bg")->isVisible());
    // The search is limited to the home panel because the layout's other panel, Image_bg, has a
    // Button_home of its own.
    EXPECT_EQ(findIn(findIn(form, "Image_bg_home"), "Button_home"), nullptr);
}

TEST_F(SettingFormTest, RoomPanelHidesShareAndRateAndShowsTheFaceBadge) {
    Form* form = openSettings(SCENE_GAME);
    ASSERT_NE(form, nullptr);
    engine::Node* panel = findIn(form, "Image_bg");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(findIn(form, "Image_bg_home")->isVisible());
    EXPECT_TRUE(findIn(panel, "Button_home")->isVisible());
    EXPECT_FALSE(findIn(panel, "Button_share")->isVisible());
    EXPECT_FALSE(findIn(panel, "Button_rate")->isVisible());
    EXPECT_TRUE(findIn(panel, "jb")->isVisible());
}

// A layout whose room panel lacks its switches: the form refuses to build and names what is missing.
TEST_F(SettingFormTest, LayoutWithoutTheSwitchesIsRefused) {
    support::TempFolder folder;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the form reads it. Its content is JSON despite the suffix, and Image_bg holds nothing
    // but the close button.
    std::ofstream(folder.path() + "/settingbox.csb")
        << R"({"root": {"type": "Layout", "name": "Panel_root", "children": [
        {"type": "Layout", "name": "Panel_geceng", "children": []},
        {"type": "ImageView", "name": "Image_bg", "children": [
            {"type": "ImageView", "name": "Image_close", "children": []}]}]}})";
    engine::FileSystem& files = engine::FileSystem::instance();
    std::vector<std::string> paths = files.getSearchPaths();
    // The first folder that has the file wins, so the temporary one goes in front of the game's
    // own settingbox.csb.
    paths.insert(paths.begin(), folder.path());
    files.setSearchPaths(paths);

    support::LogCapture log;
    EXPECT_EQ(openSettings(SCENE_GAME), nullptr);
    EXPECT_EQ(find(WND_SETTING), nullptr);
    EXPECT_TRUE(log.contains("LAYOUT: node \"Button_music_on\" not found (settingbox.csb)"));
    // FileSystem is shared by all tests, so the extra folder is taken out again. The checks above
    // are EXPECTs, which let the test reach this point even when they fail.
    paths.erase(paths.begin());
    files.setSearchPaths(paths);
}

// The dimmed screen around the panel keeps taps from the home screen under it (its start button here).
TEST_F(SettingFormTest, DimmingKeepsTapsFromTheScreenBelow) {
    ASSERT_NE(openSettings(SCENE_HOME), nullptr);
    tap({470.0f, 200.0f});
    // A scene change would not show at once, so the test waits 300 frames before it concludes that
    // the start button got no tap.
    support::runFrames(300);
    EXPECT_EQ(SceneManager::instance()->getCurrentSceneId(), SCENE_HOME);
    EXPECT_NE(find(WND_SETTING), nullptr);
}

TEST_F(SettingFormTest, OneFormAtATime) {
    ASSERT_NE(openSettings(SCENE_HOME), nullptr);
    EXPECT_EQ(UIFactory::instance()->showSettingForm(), nullptr);
}

// The for-parents mail goes through the desktop host, whose gate writes the mail only for a grown-up.
TEST_F(SettingFormTest, ParentsMailIsWrittenOnlyWhenTheGatePasses) {
    for (auto gate : {host::ParentalGate::Mode::Pass, host::ParentalGate::Mode::Fail}) {
        const bool passes = gate == host::ParentalGate::Mode::Pass;
        SCOPED_TRACE(passes ? "pass" : "fail");
        const std::filesystem::path data =
            std::filesystem::path(testing::TempDir()) / (std::string("settings-mail-") + (passes ? "pass" : "fail"));
        // A mail left by an earlier run would make the failing gate look as if it had written one,
        // so each mode starts with its own empty folder.
        std::filesystem::remove_all(data);
        host::DesktopHost::Options options;
        options.parentGate = gate;
        options.dataDir = data.string();
        host::DesktopHost desktop(options);
        HostBridge::instance().setHost(&desktop);

        Form* form = openSettings(SCENE_HOME);
        ASSERT_NE(form, nullptr);
        tapNode(findIn(form, "Image_bg_home"), "Button_forparents");
        std::error_code error;
        // When the mail folder does not exist, is_empty() sets error and returns false. The second
        // condition then turns the result into false, so a missing folder counts as no mail. The
        // call must stay on the left, because error is read only after it.
        EXPECT_EQ(!std::filesystem::is_empty(data / "mail", error) && !error, passes);
        closeSettings();
        // The host lives only for this turn of the loop, so it is detached first.
        HostBridge::instance().setHost(nullptr);
        std::filesystem::remove_all(data);
    }
}

TEST_F(SettingFormTest, HomeAsksFirstAndYesLeadsHome) {
    for (const char* answer : {"Button_no", "Button_yes"}) {
        SCOPED_TRACE(answer);
        // The scene is built anew for each answer, so neither turn depends on how the other ended.
        showScene(SCENE_GAME);
        Form* form = openSettings(SCENE_GAME);
        ASSERT_NE(form, nullptr);
        tapNode(findIn(form, "Image_bg"), "Button_home");
        Form* box = find(WND_MESSAGEBOX);
        ASSERT_NE(box, nullptr);
        tapNode(box, answer);
        support::runFrames(2); // the scene change takes effect on the next frame
        EXPECT_EQ(find(WND_MESSAGEBOX), nullptr);
        const bool yes = std::string(answer) == "Button_yes";
        EXPECT_EQ(SceneManager::instance()->getCurrentSceneId(), yes ? SCENE_HOME : SCENE_GAME);
        // After Button_no the same settings form is still open and the room is still running, so
        // it is closed before the next turn.
        if (!yes) {
            EXPECT_EQ(find(WND_SETTING), form);
            closeSettings();
        }
    }
}

// The back key keeps its usual rules over the pop-up, which stays open: on the home screen the host's exit
// flow, in a room the leave box.
TEST_F(SettingFormTest, BackKeyOverTheForm) {
    // The home turn leaves its form open. The room turn still gets a new one because
    // openSettings() changes the scene before it asks the factory.
    for (ESceneID scene : {SCENE_HOME, SCENE_GAME}) {
        SCOPED_TRACE(scene);
        // A new recorder for each scene starts with no calls, so the count below belongs to this
        // key press alone.
        RecordingHost recording;
        HostBridge::instance().setHost(&recording);
        Form* form = openSettings(scene);
        ASSERT_NE(form, nullptr);
        pressBack();
        support::runFrames(1);
        EXPECT_EQ(find(WND_SETTING), form);
        EXPECT_EQ(std::count(recording.calls.begin(), recording.calls.end(), "exitAD()"), scene == SCENE_HOME ? 1 : 0);
        // Compares two truth values: the message box must be there in the room and must be absent
        // on the home screen.
        EXPECT_EQ(find(WND_MESSAGEBOX) != nullptr, scene == SCENE_GAME);
        HostBridge::instance().setHost(nullptr);
    }
}

} // namespace
