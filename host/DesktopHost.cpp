/*
 * Answers the game's host calls on a desktop, where most requests are only logged. The constructor
 * fills m_methods with entries found by name and signature; findStaticMethod() hands out a handle,
 * and callVoid(), callBool() or callString() runs the entry behind it. Video requests report back
 * through HostCallbacks after a delay, either by the runLater option or on a worker thread started
 * with the first video. That thread shares m_videos, m_reporting and m_stopping with its callers
 * under m_mutex, and m_changed signals their changes.
 */
#include "host/DesktopHost.h"

#include "host/HostBridge.h"
#include "host/HostCallbacks.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

#include <cassert>
#include <filesystem>

namespace host {

namespace {

// Signatures in JNI notation: the argument types in parentheses, then the result, where V is void.
// They are compared as plain text, so they must match the caller's exactly.
constexpr const char* kNoArguments = "()V";
constexpr const char* kText = "(Ljava/lang/String;)V";

// "name(1, 2)" or "name("text")": what the game asked for, for the log.
std::string describe(const std::string& name, const HostArguments& arguments) {
    std::string text = name + "(";
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        // Whatever is not a 32-bit integer is read as a string.
        if (const int32_t* number = std::get_if<int32_t>(&arguments[i])) {
            text += std::to_string(*number);
        } else {
            text += "\"" + std::get<std::string>(arguments[i]) + "\"";
        }
    }
    return text + ")";
}

} // namespace

DesktopHost::DesktopHost(Options options) : m_options(std::move(options)), m_gate(m_options.parentGate) {
    if (m_options.dataDir.empty()) {
        m_options.dataDir = engine::FileSystem::instance().userDataDir();
    }
    // Makes a handler that owns a copy of its name, so it can outlive this constructor.
    auto logOnly = [](const std::string& name) {
        return [name](const HostArguments& arguments) {
            engine::log("HOST: %s: the desktop host has nothing to show", describe(name, arguments).c_str());
        };
    };
    for (const char* name :
         {"showBannerAD", "hideBannerAD", "hideInterestAD", "hideOptAD", "showPrivacyPolicy", "showFullAD",
          "showSuccessAdBegin", "showSuccessAdEnd", "showNativeAd", "showNativeAdForLoading", "hideNativeAd",
          "gamePause", "gameAgain", "devAdClick", "exitADComplete", "playRewardVideo", "playVideoGift"}) {
        addAction(name, kNoArguments, logOnly(name));
    }
    for (const char* name : {"showPopAD", "showInterstitialVideoAd", "censusEventTimes"}) {
        addAction(name, kText, logOnly(name));
    }
    for (const char* name : {"showNativeAdWithRect", "showNativeAdWithMessageRect", "showNativeAdRect"}) {
        addAction(name, "(IIIII)V", logOnly(name));
    }
    addAction("showOptAD", "(IIII)V", logOnly("showOptAD"));

    // The exit flow of a host with nothing to show ends at once; the window's close button quits.
    addAction("exitAD", kNoArguments, [](const HostArguments&) {
        // The callback runs inside the game's own call to exitAD, before that call returns.
        // Without registered callbacks nothing happens.
        if (HostCallbacks* callbacks = HostBridge::instance().getCallbacks("gameExitComplete")) {
            callbacks->gameExitComplete();
        }
    });

    addVideo("playVideoAD", &HostCallbacks::watchVideoCompleteFree1, "watchVideoCompleteFree1");
    addVideo("showGift", &HostCallbacks::watchVideoCompleteFree2, "watchVideoCompleteFree2");
    addVideo("PlayVideoPropAD", &HostCallbacks::watchVideoPropCompleteGift, "watchVideoPropCompleteGift");
    // The final true marks a gift video, which reports finishWatchView one video length after its
    // completion callback.
    addVideo("playVideoGiftAD", &HostCallbacks::watchVideoCompleteGift, "watchVideoCompleteGift", true);
    addVideo("showGiftAD", &HostCallbacks::watchVideoCompleteGift, "watchVideoCompleteGift", true);

    for (const char* name : {"More", "showOffer", "share", "showFacebook"}) {
        // Capturing the bare pointer is fine because the names are string literals, which live as
        // long as the program.
        addGated(name, kNoArguments, [name](const HostArguments&) {
            engine::log("HOST: %s: a real host would leave the game here", name);
        });
    }
    addGated("comment", kNoArguments, [](const HostArguments&) {
        engine::log("HOST: comment: a real host would open the rating page here");
        if (HostCallbacks* callbacks = HostBridge::instance().getCallbacks("rateReward")) {
            callbacks->rateReward();
        }
    });
    addGated("showParentsMail", kNoArguments, [this](const HostArguments&) {
        writeMail("Subject: For parents\n\nA note from the makeover game to the grown-ups.\n");
    });
    addGated("sendEmail", kText, [this](const HostArguments& arguments) {
        // The signature promises one text argument; std::get throws if the first argument holds
        // another type.
        writeMail("Subject: My makeover photo\nAttachment: " + std::get<std::string>(arguments[0]) + "\n");
    });

    addAction("flushCameraEnviroment", kText, [](const HostArguments& arguments) {
        const std::string& path = std::get<std::string>(arguments[0]);
        std::error_code error;
        // The error_code form reports a path that cannot be examined as not a file instead of
        // throwing. The picture itself is neither copied nor moved.
        if (std::filesystem::is_regular_file(path, error)) {
            engine::log("HOST: picture added to the gallery (%s)", path.c_str());
        } else {
            engine::log("HOST: picture not added to the gallery (%s): no such file", path.c_str());
        }
    });
    // The empty braces leave the action and the query unset, so only callString() may use this
    // entry. The path is only picked here; writing the file is up to the caller.
    m_methods.push_back({"getCaptureImgPath", "()Ljava/lang/String;", {}, {}, [this] {
                             std::string path = freshPath("gallery", "photo", ".png", m_photoNumber);
                             engine::log("HOST: getCaptureImgPath: %s", path.c_str());
                             return path;
                         }});

    addQuery("isLittlegameTip", true);
    addQuery("isshowEmailTip", true);
    for (const char* name : {"isIncludeAd", "isShowJiLi", "isShowRate", "hasAwardVideoAd", "hasAwardINTERSTITIALAd",
                             "hasAwardVideoPropAd", "hasAwardVideoGiftAd", "hasAwardINTERSTITIALGiftAd"}) {
        // The answer is copied now, so a later change of the option would not reach these queries.
        addQuery(name, m_options.ads);
    }
    for (const char* name : {"isNativeWithPop", "canShowOptAD", "isNetworkAvailable", "getGift", "giftType",
                             "canPlayVideoGift", "getFacebookType", "checkPlayServices", "isDevAdSwitch", "canGoolge",
                             "hasFacebook", "isShareTip", "isShowAdTip"}) {
        addQuery(name, false);
    }
}

DesktopHost::~DesktopHost() {
    {
        // Set under the lock so that the worker cannot miss it between testing the flag and
        // starting to wait.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_videoThread.joinable()) {
        // A callback already running finishes first; videos still waiting are dropped without a
        // report.
        m_videoThread.join();
    }
}

void DesktopHost::addAction(const char* name, const char* signature, std::function<void(const HostArguments&)> action) {
    m_methods.push_back({name, signature, std::move(action), {}, {}});
}

void DesktopHost::addQuery(const char* name, bool answer) {
    m_methods.push_back({name, "()Z", {}, [answer] { return answer; }, {}});
}

void DesktopHost::addVideo(const char* name, void (HostCallbacks::*complete)(), const char* callback, bool gift) {
    addAction(name, kNoArguments, [this, name, complete, callback, gift](const HostArguments&) {
        // The due time stays empty here; startVideo() fills it in when the worker thread is used.
        startVideo(name, {{}, complete, callback, gift});
    });
}

void DesktopHost::addGated(const char* name, const char* signature, std::function<void(const HostArguments&)> action) {
    addAction(name, signature, [this, name, action = std::move(action)](const HostArguments& arguments) {
        // The gate is asked on every call, and a refusal skips the action without telling the
        // game.
        if (m_gate.check(name)) {
            action(arguments);
        }
    });
}

HostMethodHandle DesktopHost::findStaticMethod(const std::string& name, const std::string& signature) {
    for (size_t i = 0; i < m_methods.size(); ++i) {
        if (m_methods[i].name == name && m_methods[i].signature == signature) {
            // Handles are the index plus one, so the first entry is 1 and 0 is left to mean not
            // found. New entries must go at the back of the table, or handles already given out
            // would point to other methods.
            return i + 1;
        }
    }
    return 0;
}

void DesktopHost::callVoid(HostMethodHandle method, const HostArguments& arguments) {
    // The handle must belong to an entry with an action; one from a query or text entry trips the
    // assertion. The arguments are passed on without a check against the signature.
    assert(method > 0 && method <= m_methods.size() && m_methods[method - 1].action &&
           "DesktopHost: not a void method");
    m_methods[method - 1].action(arguments);
}

bool DesktopHost::callBool(HostMethodHandle method, const HostArguments&) {
    assert(method > 0 && method <= m_methods.size() && m_methods[method - 1].query && "DesktopHost: not a query");
    return m_methods[method - 1].query();
}

std::string DesktopHost::callString(HostMethodHandle method, const HostArguments&) {
    assert(method > 0 && method <= m_methods.size() && m_methods[method - 1].text && "DesktopHost: not a text");
    return m_methods[method - 1].text();
}

void DesktopHost::startVideo(const char* name, const Video& started) {
    // With ads off the completion callback never comes, so no reward is given.
    if (!m_options.ads) {
        engine::log("HOST: %s: no video ready", name);
        return;
    }
    engine::log("HOST: %s: video playing, %s in %.1f s", name, started.callback, m_options.videoSeconds);
    if (m_options.runLater) {
        const auto runLater = m_options.runLater;
        const double seconds = m_options.videoSeconds;
        // Captures copies and not this object, so the delayed call does not depend on the host
        // still existing. With 3 seconds per video, a gift completes at 3 s and reports
        // finishWatchView about 3 s after that.
        runLater(seconds, [started, runLater, seconds] {
            finishVideo(started);
            if (started.gift) {
                runLater(seconds, &DesktopHost::reportWatchedView);
            }
        });
        return;
    }
    Video video = started;
    video.due = afterVideo();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Every video plays equally long, so appending keeps the list in order of their ends.
        m_videos.push_back(video);
    }
    m_changed.notify_all();
    // One thread serves all videos; later ones only join the list.
    if (!m_videoThread.joinable()) {
        m_videoThread = std::thread(&DesktopHost::runVideos, this);
    }
}

std::chrono::steady_clock::time_point DesktopHost::afterVideo() const {
    return std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                  std::chrono::duration<double>(m_options.videoSeconds));
}

void DesktopHost::finishVideo(const Video& video) {
    // The callback runs on a thread of its own, off the caller's thread as it would be with the
    // worker. The join blocks until it returns, which also keeps the reference to the video valid.
    std::thread([&video] {
        if (HostCallbacks* callbacks = HostBridge::instance().getCallbacks(video.callback)) {
            (callbacks->*video.complete)();
        }
    }).join();
}

void DesktopHost::reportWatchedView() {
    if (HostCallbacks* callbacks = HostBridge::instance().getCallbacks("finishWatchView")) {
        callbacks->finishWatchView();
    }
}

void DesktopHost::runVideos() {
    std::unique_lock<std::mutex> lock(m_mutex);
    // After each wait the loop starts over and looks at the list again, so an early wake-up or a
    // stop request is handled in the same place.
    while (!m_stopping) {
        if (m_videos.empty()) {
            m_changed.wait(lock);
            continue;
        }
        Video video = m_videos.front();
        if (std::chrono::steady_clock::now() < video.due) {
            m_changed.wait_until(lock, video.due);
            continue;
        }
        m_videos.erase(m_videos.begin());
        // Counted before the lock is released, so waitForVideos() does not take an empty list for
        // finished while the callback still runs.
        ++m_reporting;
        // Released during the callback, which may start another video and so need the same mutex.
        lock.unlock();
        // A null completion marks the second report of a gift. It is posted to the main thread,
        // while completion callbacks run right here on the worker.
        if (video.complete == nullptr) {
            engine::postToMainThread(&DesktopHost::reportWatchedView);
        } else if (HostCallbacks* callbacks = HostBridge::instance().getCallbacks(video.callback)) {
            (callbacks->*video.complete)();
        }
        lock.lock();
        if (video.gift) {
            // Queued before m_reporting drops, leaving no moment at which a gift looks finished
            // between its two reports. Its time counts from the return of the completion callback.
            m_videos.push_back({afterVideo(), nullptr, "finishWatchView", false});
        }
        --m_reporting;
        m_changed.notify_all();
    }
}

void DesktopHost::waitForVideos() {
    std::unique_lock<std::mutex> lock(m_mutex);
    // Covers only videos on the worker thread; those given to runLater never enter the list. A
    // finishWatchView report has been posted by then but may not have run yet. A stopping host
    // ends the wait early.
    m_changed.wait(lock, [this] { return (m_videos.empty() && m_reporting == 0) || m_stopping; });
}

// Counts up until a name is free: from 0, with photo-1.png on disk, the result is photo-2.png. The
// caller's counter keeps the number, so a second call gives a new name even if the first was never
// written.
std::string DesktopHost::freshPath(const char* folder, const char* stem, const char* extension, int& number) {
    std::string path;
    std::error_code error;
    do {
        path = m_options.dataDir + "/" + folder + "/" + stem + "-" + std::to_string(++number) + extension;
    } while (std::filesystem::exists(path, error));
    return path;
}

void DesktopHost::writeMail(const std::string& body) {
    std::string path = freshPath("mail", "mail", ".txt", m_mailNumber);
    // Only a successful write is logged here.
    if (engine::FileSystem::instance().writeBytes(path, body.data(), body.size())) {
        engine::log("HOST: mail written (%s)", path.c_str());
    }
}

} // namespace host
