#pragma once

#include "host/Host.h"
#include "host/ParentalGate.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace host {

class HostCallbacks;

// The stand-in for the host activity on the desktop. It shows no ads: ad and video queries answer false, the
// queries that only switch on the game's own content (isLittlegameTip, isshowEmailTip) answer true. With
// `ads` set it has rewarded videos ready and finishes each started one `videoSeconds` later from a thread of
// its own, through the reward callback that belongs to the video; as many seconds after a gift video (the
// gift box's) it also reports the watched view (finishWatchView) on the game-loop thread, which opens the
// lucky draw once the gift's reward has been seen. With
// `runLater` set (headless runs count on the game's fixed steps) the seconds are counted by it and the video
// ends on the game-loop thread, so a replay's video ends on the same frame every time. Mail goes into files in the data
// folder, captured pictures get fresh paths there, and every operation that would leave the game first passes the
// parental gate. Game-loop thread only, apart from its own video thread.
class DesktopHost : public Host {
public:
    // Filled by the desktop program from its command line.
    struct Options {
        bool ads = false;                                         // --host-ads
        ParentalGate::Mode parentGate = ParentalGate::Mode::Fail; // Ask in a window, else --parent-gate
        std::string dataDir;                                      // FileSystem's user data folder when empty
        double videoSeconds = 2.0;                                // how long a rewarded video "plays"
        // Runs done after the seconds on the game-loop thread; unset, the host's own thread waits them out.
        std::function<void(double seconds, std::function<void()> done)> runLater;
    };

    explicit DesktopHost(Options options);
    // Videos still playing are dropped, as when the player leaves one.
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    [[nodiscard]] HostMethodHandle findStaticMethod(const std::string& name, const std::string& signature) override;
    void callVoid(HostMethodHandle method, const HostArguments& arguments) override;
    [[nodiscard]] bool callBool(HostMethodHandle method, const HostArguments& arguments) override;
    [[nodiscard]] std::string callString(HostMethodHandle method, const HostArguments& arguments) override;

    // Blocks until every started video has finished and reported.
    void waitForVideos();

private:
    struct Method {
        std::string name;
        std::string signature;
        std::function<void(const HostArguments&)> action;
        std::function<bool()> query;
        std::function<std::string()> text;
    };
    struct Video {
        std::chrono::steady_clock::time_point due;
        void (HostCallbacks::*complete)(); // null: the watched view, reported on the game-loop thread
        const char* callback;
        bool gift;
    };

    void addAction(const char* name, const char* signature, std::function<void(const HostArguments&)> action);
    void addQuery(const char* name, bool answer);
    void addVideo(const char* name, void (HostCallbacks::*complete)(), const char* callback, bool gift = false);
    void addGated(const char* name, const char* signature, std::function<void(const HostArguments&)> action);
    void startVideo(const char* name, const Video& video);
    void runVideos();
    [[nodiscard]] std::chrono::steady_clock::time_point afterVideo() const;
    // The video's own callback, from a thread of its own, waited for (game-time videos).
    static void finishVideo(const Video& video);
    // Game-loop thread.
    static void reportWatchedView();

    // The first file folder/<stem>-N<extension> of the data folder that does not exist, N counting on from
    // `number`, so two requests never share a path.
    [[nodiscard]] std::string freshPath(const char* folder, const char* stem, const char* extension, int& number);
    void writeMail(const std::string& body);

    Options m_options;
    ParentalGate m_gate;
    std::vector<Method> m_methods;
    int m_mailNumber = 0;
    int m_photoNumber = 0;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Video> m_videos; // waiting, earliest first
    int m_reporting = 0;         // videos taken off the list whose callback is running
    bool m_stopping = false;
    std::thread m_videoThread; // started with the first video
};

} // namespace host
