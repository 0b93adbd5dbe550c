/*
 * Drives DesktopHost the way the game does: a call goes by name and signature through the
 * HostBridge singleton to the host, and answers come back through callbacks that a recorder notes
 * together with their thread. The tests cover queries, videos, the parental gate, mail, pictures
 * and the exit flow. The fixture gives each test its own data folder and registers the recorder,
 * while every test builds its own host from options. Videos may finish on another thread, so a
 * test has to wait for them or take over their timing before it reads the arrivals.
 */
#include "host/DesktopHost.h"

#include "host/HostBridge.h"
#include "host/HostCallbacks.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

using host::DesktopHost;
using host::HostBridge;
using host::ParentalGate;

namespace {

// Records which callback arrived on which thread.
class RecordingCallbacks : public host::HostCallbacks {
public:
    struct Arrival {
        std::string callback;
        std::thread::id thread;
    };

    void finishgift(int32_t amount) override { add("finishgift " + std::to_string(amount)); }
    void finishWatchView() override { add("finishWatchView"); }
    void watchVideoCompleteFree1() override { add("watchVideoCompleteFree1"); }
    void watchVideoCompleteFree2() override { add("watchVideoCompleteFree2"); }
    void watchVideoCompleteGift() override { add("watchVideoCompleteGift"); }
    void watchVideoPropCompleteGift() override { add("watchVideoPropCompleteGift"); }
    void rateReward() override { add("rateReward"); }
    void gameExitComplete() override { add("gameExitComplete"); }

    std::vector<Arrival> arrivals() {
        // Videos report from other threads, so the list is read and written under the lock, and
        // callers get a copy they can walk without it.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_arrivals;
    }

private:
    void add(std::string callback) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The thread id is taken here, inside the callback itself, so it names the thread the host
        // called on.
        m_arrivals.push_back({std::move(callback), std::this_thread::get_id()});
    }

    std::mutex m_mutex;
    std::vector<Arrival> m_arrivals;
};

// Gives an empty string if the file cannot be opened, so a search in the result then fails the
// test.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DesktopHostTest : public testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the running test, so tests do not see each other's mails and
        // pictures.
        m_dataDir = std::filesystem::path(testing::TempDir()) /
                    ("desktop-host-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An earlier run that was cut off may have left files, which would upset the checks on
        // counts and photo numbers.
        std::filesystem::remove_all(m_dataDir);
        HostBridge::instance().setCallbacks(&m_callbacks);
    }
    // The bridge outlives the fixture, while the recorder and each test's local host do not. Both
    // pointers are therefore cleared before the next test can call through them.
    void TearDown() override {
        HostBridge::instance().setCallbacks(nullptr);
        HostBridge::instance().setHost(nullptr);
        std::filesystem::remove_all(m_dataDir);
    }

    // The defaults suit most tests: a gate that refuses, and videos of zero length so that nobody
    // waits.
    DesktopHost::Options options(bool ads, ParentalGate::Mode gate = ParentalGate::Mode::Fail) const {
        DesktopHost::Options o;
        o.ads = ads;
        o.parentGate = gate;
        o.dataDir = m_dataDir.string();
        o.videoSeconds = 0.0;
        return o;
    }
    // Calls through the bridge, as the game does.
    static void call(DesktopHost& desktop, const char* name, const char* signature,
                     host::HostArguments arguments = {}) {
        // The host is set on each call, so a test with two hosts always reaches the one it names.
        HostBridge::instance().setHost(&desktop);
        HostBridge::instance().findMethod(name, signature).callVoid(arguments);
    }
    static bool ask(DesktopHost& desktop, const char* name) {
        HostBridge::instance().setHost(&desktop);
        return HostBridge::instance().findMethod(name, "()Z").callBool();
    }
    // A folder that does not exist gives an empty list, because the error code keeps the iterator
    // from throwing. The order of the entries is unspecified, so callers that index the result
    // must sort it first.
    std::vector<std::filesystem::path> files(const char* folder) const {
        std::vector<std::filesystem::path> found;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(m_dataDir / folder, error)) {
            found.push_back(entry.path());
        }
        return found;
    }

    std::filesystem::path m_dataDir;
    RecordingCallbacks m_callbacks;
};

} // namespace

TEST_F(DesktopHostTest, HasEveryHostMethodOfTheGame) {
    // These strings are the contract between game and host. A changed letter, even an odd spelling
    // or capital, makes the look-up fail.
    const std::pair<const char*, const char*> methods[] = {
        {"showBannerAD", "()V"},
        {"hideBannerAD", "()V"},
        {"showPopAD", "(Ljava/lang/String;)V"},
        {"showInterstitialVideoAd", "(Ljava/lang/String;)V"},
        {"hideInterestAD", "()V"},
        {"showNativeAdWithRect", "(IIIII)V"},
        {"showNativeAdWithMessageRect", "(IIIII)V"},
        {"showNativeAdRect", "(IIIII)V"},
        {"showOptAD", "(IIII)V"},
        {"hideOptAD", "()V"},
        {"More", "()V"},
        {"showOffer", "()V"},
        {"comment", "()V"},
        {"showParentsMail", "()V"},
        {"showPrivacyPolicy", "()V"},
        {"sendEmail", "(Ljava/lang/String;)V"},
        {"getCaptureImgPath", "()Ljava/lang/String;"},
        {"flushCameraEnviroment", "(Ljava/lang/String;)V"},
        {"isshowEmailTip", "()Z"},
        {"isLittlegameTip", "()Z"},
        {"isShowRate", "()Z"},
        {"isIncludeAd", "()Z"},
        {"isShowJiLi", "()Z"},
        {"isNativeWithPop", "()Z"},
        {"hasAwardVideoAd", "()Z"},
        {"hasAwardINTERSTITIALAd", "()Z"},
        {"hasAwardVideoPropAd", "()Z"},
        {"hasAwardVideoGiftAd", "()Z"},
        {"hasAwardINTERSTITIALGiftAd", "()Z"},
        {"playVideoAD", "()V"},
        {"showGift", "()V"},
        {"PlayVideoPropAD", "()V"},
        {"playVideoGiftAD", "()V"},
        {"showGiftAD", "()V"},
        {"exitAD", "()V"},
    };
    DesktopHost desktop(options(false));
    for (const auto& [name, signature] : methods) {
        EXPECT_NE(desktop.findStaticMethod(name, signature), 0u) << name << " " << signature;
    }
    // The name alone is not enough: a known method with another signature gives 0, the value for
    // not found.
    EXPECT_EQ(desktop.findStaticMethod("showBannerAD", "(I)V"), 0u);
}

TEST_F(DesktopHostTest, AnswersQueriesByItsAdsSwitch) {
    struct Case {
        const char* query;
        bool withoutAds;
        bool withAds;
    };
    // The queries fall into three groups: true in both cases, following the switch, and false in
    // both cases.
    const Case cases[] = {
        {"isLittlegameTip", true, true},
        {"isshowEmailTip", true, true},
        {"isIncludeAd", false, true},
        {"isShowJiLi", false, true},
        {"isShowRate", false, true},
        {"hasAwardVideoAd", false, true},
        {"hasAwardINTERSTITIALAd", false, true},
        {"hasAwardVideoPropAd", false, true},
        {"hasAwardVideoGiftAd", false, true},
        {"hasAwardINTERSTITIALGiftAd", false, true},
        {"isNativeWithPop", false, false},
        {"canShowOptAD", false, false},
        {"isNetworkAvailable", false, false},
        {"canPlayVideoGift", false, false},
        {"hasFacebook", false, false},
    };
    DesktopHost plain(options(false));
    DesktopHost withAds(options(true));
    for (const Case& c : cases) {
        EXPECT_EQ(ask(plain, c.query), c.withoutAds) << c.query;
        EXPECT_EQ(ask(withAds, c.query), c.withAds) << c.query;
    }
}

TEST_F(DesktopHostTest, EachStartedVideoFinishesFromAnotherThreadThroughItsOwnCallback) {
    // Two methods share watchVideoCompleteGift, so the callback alone does not tell which of them
    // was called.
    const std::pair<const char*, const char*> videos[] = {
        {"playVideoAD", "watchVideoCompleteFree1"},        {"showGift", "watchVideoCompleteFree2"},
        {"PlayVideoPropAD", "watchVideoPropCompleteGift"}, {"playVideoGiftAD", "watchVideoCompleteGift"},
        {"showGiftAD", "watchVideoCompleteGift"},
    };
    DesktopHost desktop(options(true));
    for (const auto& [method, callback] : videos) {
        call(desktop, method, "()V");
    }
    // The callbacks come from other threads; without this wait the list could be read before all
    // five have arrived.
    desktop.waitForVideos();

    std::vector<RecordingCallbacks::Arrival> arrivals = m_callbacks.arrivals();
    // This has to be an ASSERT, since the loop below indexes both lists by the same position.
    // Arrivals are expected in the order the videos were started.
    ASSERT_EQ(arrivals.size(), std::size(videos));
    for (size_t i = 0; i < arrivals.size(); ++i) {
        EXPECT_EQ(arrivals[i].callback, videos[i].second);
        EXPECT_NE(arrivals[i].thread, std::this_thread::get_id());
    }
}

TEST_F(DesktopHostTest, OnGameTimeAGiftVideoAlsoReportsTheWatchedViewOnTheGameThread) {
    DesktopHost::Options onSteps = options(true);
    onSteps.videoSeconds = 2.0;
    std::vector<std::pair<double, std::function<void()>>> waiting;
    // Taking over runLater puts time into the test's hands: a finished video is only an entry in
    // the list until the test runs it. The list is declared before the host, so it is destroyed
    // after it and the captured reference stays valid.
    onSteps.runLater = [&waiting](double seconds, std::function<void()> done) {
        waiting.emplace_back(seconds, std::move(done));
    };
    DesktopHost desktop(onSteps);
    call(desktop, "PlayVideoPropAD", "()V");
    call(desktop, "playVideoGiftAD", "()V");
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_TRUE(m_callbacks.arrivals().empty()) << "nothing ends before its seconds have passed";
    // Only the two entries made by the calls above are run here. Each is copied first, because a
    // new entry may make the vector reallocate and destroy a function that is still running.
    for (size_t i = 0; i < 2; ++i) {
        const std::function<void()> done = waiting[i].second; // running it may add to the list
        done();
    }
    // The prop video adds nothing on finishing; only the gift video queues a second step, which
    // makes 2 + 1 = 3.
    ASSERT_EQ(waiting.size(), 3u) << "the watched view comes as long after the gift video's reward";
    waiting[2].second();
    for (const auto& [seconds, done] : waiting) {
        EXPECT_EQ(seconds, 2.0);
    }

    const std::vector<RecordingCallbacks::Arrival> arrivals = m_callbacks.arrivals();
    ASSERT_EQ(arrivals.size(), 3u);
    EXPECT_EQ(arrivals[0].callback, "watchVideoPropCompleteGift");
    EXPECT_EQ(arrivals[1].callback, "watchVideoCompleteGift");
    // The test ran this step on its own thread, yet the reward must come from a different one. The
    // watched view, by contrast, has to stay on the thread that runs the step.
    EXPECT_NE(arrivals[1].thread, std::this_thread::get_id()) << "as a device's host calls it";
    EXPECT_EQ(arrivals[2].callback, "finishWatchView");
    EXPECT_EQ(arrivals[2].thread, std::this_thread::get_id()) << "it must run on the game-loop thread";
}

TEST_F(DesktopHostTest, WithoutAdsNoVideoPlaysOrFinishes) {
    support::LogCapture log;
    {
        // The inner scope destroys the host before the checks, so a callback made during its
        // shutdown would be noticed too.
        DesktopHost desktop(options(false));
        call(desktop, "playVideoGiftAD", "()V");
        desktop.waitForVideos();
    }
    EXPECT_TRUE(m_callbacks.arrivals().empty());
    EXPECT_TRUE(log.contains("HOST: playVideoGiftAD: no video ready"));
}

TEST_F(DesktopHostTest, AVideoStillPlayingAtShutdownIsDropped) {
    DesktopHost::Options longVideos = options(true);
    // An hour is far longer than the test may take: leaving the scope must neither wait for the
    // video nor report it as finished.
    longVideos.videoSeconds = 3600.0;
    {
        DesktopHost desktop(longVideos);
        call(desktop, "playVideoAD", "()V");
    }
    EXPECT_TRUE(m_callbacks.arrivals().empty());
}

TEST_F(DesktopHostTest, OperationsThatLeaveTheGameStopAtARefusedGate) {
    support::LogCapture log;
    // With a refusing gate, each operation must leave no mail and no rate reward, only a log line
    // that carries its own name.
    DesktopHost desktop(options(false, ParentalGate::Mode::Fail));
    call(desktop, "sendEmail", "(Ljava/lang/String;)V", {std::string("/photos/a.png")});
    call(desktop, "showParentsMail", "()V");
    call(desktop, "comment", "()V");
    call(desktop, "More", "()V");
    call(desktop, "showOffer", "()V");

    EXPECT_TRUE(files("mail").empty());
    EXPECT_TRUE(m_callbacks.arrivals().empty());
    for (const char* operation : {"sendEmail", "showParentsMail", "comment", "More", "showOffer"}) {
        EXPECT_TRUE(log.contains("HOST: parental gate refused (" + std::string(operation) + ")")) << operation;
    }
}

TEST_F(DesktopHostTest, PassedGateWritesMailIntoTheDataFolder) {
    support::LogCapture log;
    DesktopHost desktop(options(false, ParentalGate::Mode::Pass));
    call(desktop, "sendEmail", "(Ljava/lang/String;)V", {std::string("/photos/a.png")});
    call(desktop, "showParentsMail", "()V");

    std::vector<std::filesystem::path> mails = files("mail");
    ASSERT_EQ(mails.size(), 2u);
    // The folder is listed in no fixed order. The checks below rely on the file names sorting in
    // the order the mails were written.
    std::sort(mails.begin(), mails.end());
    EXPECT_NE(readFile(mails[0]).find("Attachment: /photos/a.png"), std::string::npos);
    EXPECT_NE(readFile(mails[1]).find("For parents"), std::string::npos);
    EXPECT_TRUE(log.contains("HOST: mail written (" + mails[0].string() + ")"));
}

// The reward follows from passing the gate alone and has arrived when the call returns, so there
// is nothing to wait for.
TEST_F(DesktopHostTest, PassedGateOnTheRatingPageReportsTheRateReward) {
    DesktopHost desktop(options(false, ParentalGate::Mode::Pass));
    call(desktop, "comment", "()V");
    std::vector<RecordingCallbacks::Arrival> arrivals = m_callbacks.arrivals();
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].callback, "rateReward");
}

TEST_F(DesktopHostTest, CapturePathsAreFreshFilesInTheGallery) {
    DesktopHost desktop(options(false));
    HostBridge::instance().setHost(&desktop);
    // The method is looked up once and called twice, so any difference between the results comes
    // from the host and not from the look-up.
    host::HostMethod capture = HostBridge::instance().findMethod("getCaptureImgPath", "()Ljava/lang/String;");

    std::filesystem::create_directories(m_dataDir / "gallery");
    // With photo-2.png already there, the first path is photo-1 and the second must step over 2 to
    // photo-3. The test never creates photo-1.png, so a path once handed out is not given again
    // even if nothing was saved to it.
    std::ofstream(m_dataDir / "gallery" / "photo-2.png") << "taken before";
    std::string first = capture.callString();
    std::string second = capture.callString();

    EXPECT_EQ(first, (m_dataDir / "gallery" / "photo-1.png").string());
    EXPECT_EQ(second, (m_dataDir / "gallery" / "photo-3.png").string());
}

TEST_F(DesktopHostTest, FlushedPictureIsReportedOnlyWhenItExists) {
    support::LogCapture log;
    DesktopHost desktop(options(false));
    std::filesystem::create_directories(m_dataDir);
    std::string saved = (m_dataDir / "saved.png").string();
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // host looks for it.
    std::ofstream(saved) << "png";
    call(desktop, "flushCameraEnviroment", "(Ljava/lang/String;)V", {saved});
    call(desktop, "flushCameraEnviroment", "(Ljava/lang/String;)V", {std::string("/nowhere/none.png")});

    EXPECT_TRUE(log.contains("HOST: picture added to the gallery (" + saved + ")"));
    EXPECT_TRUE(log.contains("HOST: picture not added to the gallery (/nowhere/none.png): no such file"));
}

TEST_F(DesktopHostTest, ExitFlowCompletesAtOnceOnTheCallingThread) {
    DesktopHost desktop(options(false));
    call(desktop, "exitAD", "()V");
    std::vector<RecordingCallbacks::Arrival> arrivals = m_callbacks.arrivals();
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].callback, "gameExitComplete");
    // Unlike the videos, the exit flow calls back on the caller's own thread before exitAD
    // returns.
    EXPECT_EQ(arrivals[0].thread, std::this_thread::get_id());
}
