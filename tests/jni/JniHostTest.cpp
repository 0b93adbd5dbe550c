/*
 * Runs the game's SupSDK against a real Java VM, through the JNI host and a test activity class.
 * Calls go from SupSDK over the bridge into static Java methods, which record them as text for the
 * test to fetch. In the other direction Java calls the native callbacks, and their effect is seen
 * as notifications once frames are run. The Java VM, the activity's static fields, the bridge and
 * the notification center are shared by all tests, so the fixture resets what a test may have
 * changed.
 */
#include "TestJvm.h"

#include "../game/Entity/TableFixtures.h"
#include "Platform/NativeCallbacks.h"
#include "Platform/SupSDK.h"

#include "host/HostBridge.h"
#include "host/jni/JniHost.h"
#include "support/LogCapture.h"
#include "support/StageReset.h"

#include "engine/core/NotificationCenter.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kActivity = "org/makeover/game/GameActivity";

// The activity class, loaded once: its static initializer loads the game library, whose load hook makes the
// Java host the bridge's host.
jclass activity() {
    static jclass found = [] {
        JNIEnv* env = jvm::env();
        jclass local = env->FindClass(kActivity);
        jvm::expectNoException(env);
        // FindClass gives a local reference, which is not meant to be kept across native calls.
        // The global one stays valid for the whole process and also keeps the class from being
        // unloaded.
        auto global = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        return global;
    }();
    return found;
}

class JniHostTest : public testing::Test {
protected:
    // Installs the callbacks once the activity is loaded, then throws away calls recorded by
    // earlier tests, so that each test sees just its own.
    void SetUp() override {
        ASSERT_NE(jvm::env(), nullptr) << "the Java VM did not start";
        ASSERT_NE(activity(), nullptr);
        fixtures::useTestDataFolder();
        NativeCallbacks::install();
        (void)takeCalls();
    }
    // The listeners hold this fixture's address and must be gone before it is destroyed. The Java
    // fields are static and would otherwise carry their values into the next test.
    void TearDown() override {
        engine::NotificationCenter::instance().unsubscribeAll(this);
        setIncludeAd(false);
        setCaptureImgPath(nullptr);
    }

    static JNIEnv* env() { return jvm::env(); }

    // What the activity recorded since the last look, one call per line, as the UTF-16 text Java holds.
    static std::u16string takeCalls() {
        jmethodID take = env()->GetStaticMethodID(activity(), "takeCalls", "()Ljava/lang/String;");
        auto text = static_cast<jstring>(env()->CallStaticObjectMethod(activity(), take));
        jvm::expectNoException(env());
        // Read as UTF-16, because JNI's UTF functions use a modified encoding in which characters
        // beyond the basic plane look different from standard UTF-8.
        const jchar* chars = env()->GetStringChars(text, nullptr);
        std::u16string calls(reinterpret_cast<const char16_t*>(chars),
                             static_cast<size_t>(env()->GetStringLength(text)));
        // The characters are released only after the copy above, as the pointer is not valid
        // beyond this call.
        env()->ReleaseStringChars(text, chars);
        env()->DeleteLocalRef(text);
        return calls;
    }
    static void setIncludeAd(bool value) {
        jfieldID field = env()->GetStaticFieldID(activity(), "includeAd", "Z");
        env()->SetStaticBooleanField(activity(), field, value ? JNI_TRUE : JNI_FALSE);
        jvm::expectNoException(env());
    }
    static void setCaptureImgPath(const char* path) {
        jfieldID field = env()->GetStaticFieldID(activity(), "captureImgPath", "Ljava/lang/String;");
        // A null path stores a Java null, which is a different case from an empty Java string.
        jstring value = path ? env()->NewStringUTF(path) : nullptr;
        env()->SetStaticObjectField(activity(), field, value);
        if (value) {
            env()->DeleteLocalRef(value);
        }
        jvm::expectNoException(env());
    }
    // Makes Java call one native callback, on this thread or on a Java thread of its own.
    static void javaCallsBack(const char* helper, const char* callback) {
        // The helper decides the thread, and the callback travels as a name for the Java side to
        // act on.
        jmethodID method = env()->GetStaticMethodID(activity(), helper, "(Ljava/lang/String;)V");
        jstring name = env()->NewStringUTF(callback);
        env()->CallStaticVoidMethod(activity(), method, name);
        env()->DeleteLocalRef(name);
        jvm::expectNoException(env());
    }

    int& listen(const std::string& name) {
        // The listener keeps a reference to this counter. Adding other names to the map leaves it
        // valid, but clearing the map does not, so a test must unsubscribe before it clears.
        int& count = m_posts[name];
        engine::NotificationCenter::instance().subscribe(this, name, [this, &count](engine::RefCounted* object) {
            ++count;
            // The cast gives null for a missing object as well as for one of another type; both
            // are noted as -1.
            auto* box = dynamic_cast<engine::IntegerBox*>(object);
            m_lastObject = box ? box->getValue() : -1;
        });
        return count;
    }

    std::map<std::string, int> m_posts;
    int m_lastObject = -1; // the integer the last notification carried, -1 for none
};

} // namespace

TEST_F(JniHostTest, LoadingTheActivityMakesTheJavaHostTheBridgesHost) {
    EXPECT_NE(dynamic_cast<host::JniHost*>(host::HostBridge::instance().getHost()), nullptr);
}

TEST_F(JniHostTest, CallsReachTheJavaStaticMethodsWithTheirArguments) {
    SupSDK* sdk = SupSDK::instance();
    sdk->showBannerAD();
    sdk->showPopAD("loading");
    // The text outside ASCII shows that the path arrives as characters and not as single bytes.
    sdk->shareToEmail(u8"/data/照片-1.png");
    sdk->showNativeAdWithRect(-1, 20, 300, 400, 2);
    sdk->showOptAD(1, 2, 3, -4);
    EXPECT_EQ(takeCalls(), u"showBannerAD\nshowPopAD loading\nsendEmail /data/照片-1.png\n"
                           u"showNativeAdWithRect -1 20 300 400 2\nshowOptAD 1 2 3 -4");
}

TEST_F(JniHostTest, TextsReachJavaAsTheCharactersTheyHold) {
    // A character beyond the basic plane becomes a surrogate pair; a byte that starts no UTF-8 sequence, or a
    // sequence cut short, becomes U+FFFD.
    SupSDK::instance()->showPopAD(u8"\U0001F380 bow \xff end \xe7\x85");
    // The last two bytes begin a three-byte sequence that never ends, and each of them is replaced
    // on its own, hence two U+FFFD.
    EXPECT_EQ(takeCalls(), u"showPopAD \U0001F380 bow \uFFFD end \uFFFD\uFFFD");
}

TEST_F(JniHostTest, QueriesAndTextsComeBackFromJava) {
    SupSDK* sdk = SupSDK::instance();
    EXPECT_FALSE(sdk->getisIncludeAd());
    setIncludeAd(true);
    EXPECT_TRUE(sdk->getisIncludeAd());

    // The field is null at this point; null and an empty Java string both come back as empty text.
    EXPECT_EQ(sdk->getCaptureImgPath(), "");
    setCaptureImgPath(u8"/sdcard/相册/photo-7.png");
    EXPECT_EQ(sdk->getCaptureImgPath(), u8"/sdcard/相册/photo-7.png");
    setCaptureImgPath("");
    EXPECT_EQ(sdk->getCaptureImgPath(), "");
}

TEST_F(JniHostTest, MissingMethodsGiveTheDefaultWithoutAJavaException) {
    support::LogCapture log;
    SupSDK* sdk = SupSDK::instance();
    EXPECT_FALSE(sdk->getIsShowRate());
    // Only hideBannerAD(int) exists: the signature is part of the look-up.
    sdk->hideBannerAD();
    EXPECT_EQ(takeCalls(), u"");
    // A failed look-up in JNI leaves an exception pending, and most JNI calls are not allowed
    // until it is cleared, so the host must have done that.
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_TRUE(log.contains("HOST: method not found (isShowRate ()Z)"));
    EXPECT_TRUE(log.contains("HOST: method not found (hideBannerAD ()V)"));
}

TEST_F(JniHostTest, JavaExceptionInAHostMethodIsClearedAndGivesTheDefault) {
    support::LogCapture log;
    // The Java method throws here, so false is the default and not an answer.
    EXPECT_FALSE(SupSDK::instance()->getisShowJiLi());
    EXPECT_FALSE(env()->ExceptionCheck());
    EXPECT_TRUE(log.contains("HOST: Java exception during a boolean call"));
}

TEST_F(JniHostTest, ImmediateCallbacksFromAJavaThreadArriveOnTheNextFrame) {
    int& offerWall = listen("ENotify_OfferWall_Reward");
    int& watched = listen("ENotify_Finish_WatchVideo");
    javaCallsBack("callBackFromThread", "finishgift");
    // The callback has been made on a Java thread, but its notification waits for the game loop:
    // nothing is posted until a frame runs.
    EXPECT_EQ(offerWall, 0);
    support::runFrames(1);
    EXPECT_EQ(offerWall, 1);
    // The amount given to finishgift travels with the notification, while finishWatchView below
    // carries no object and so gives -1.
    EXPECT_EQ(m_lastObject, 7);
    javaCallsBack("callBackFromThread", "finishWatchView");
    EXPECT_EQ(watched, 0);
    support::runFrames(1);
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(m_lastObject, -1);
}

TEST_F(JniHostTest, ExitFlowOfTheJavaHostRunsTheKeptCallbackOnTheNextFrame) {
    int done = 0;
    SupSDK::instance()->exitAD([&done] { ++done; });
    EXPECT_EQ(takeCalls(), u"exitAD");
    EXPECT_EQ(done, 0);
    support::runFrames(1);
    EXPECT_EQ(done, 1);
    // The callback above refers to a local counter, so an empty one is handed over before that
    // counter goes out of scope.
    SupSDK::instance()->exitAD({});
}

TEST_F(JniHostTest, RewardCallbacksFromAJavaThreadArriveOnTheGameLoopAHundredthOfASecondLater) {
    const std::pair<const char*, const char*> deferred[] = {
        {"watchVideoCompleteFree1", "rewardfree"},
        {"watchVideoCompleteFree2", "rewardfree2"},
        {"watchVideoCompleteGift", "rewardgift"},
        {"watchVideoPropCompleteGift", "ENotify_Finish_WatchVideo"},
        {"rateReward", "rate"},
    };
    engine::Stage::instance().start(engine::Scene::create());
    for (const auto& [callback, notification] : deferred) {
        SCOPED_TRACE(callback);
        // Unsubscribing comes first, because the old listener still refers to a counter inside the
        // map that is cleared next.
        engine::NotificationCenter::instance().unsubscribeAll(this);
        m_posts.clear();
        int& posted = listen(notification);
        javaCallsBack("callBackFromThread", callback);
        EXPECT_EQ(posted, 0);
        // Steps of 4 ms: the hand-over arrives in the first frame, the post 0.01 s later, in the third.
        support::runFrames(2, 0.004f);
        EXPECT_EQ(posted, 0);
        support::runFrames(1, 0.004f);
        EXPECT_EQ(posted, 1);
    }
}
