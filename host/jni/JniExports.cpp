// The native methods of the game's activity class, exported under their standard JNI names, and the library's
// load hooks. The activity loads the library with System.loadLibrary("makeover"): on the device that finds
// libmakeover.so and calls JNI_OnLoad; a program that links the library in and starts a Java VM itself (the
// desktop tests) offers JNI_OnLoad_makeover, which the VM finds in the program. Either hook makes the Java
// host the bridge's host; the natives hand each callback to the callbacks the game registered.

#include "host/HostBridge.h"
#include "host/HostCallbacks.h"
#include "host/jni/JniHost.h"

#include "engine/core/Log.h"

#include <jni.h>

namespace {

constexpr const char* kActivityClass = "org/makeover/game/GameActivity";

void forward(const char* name, void (host::HostCallbacks::*callback)()) {
    if (host::HostCallbacks* callbacks = host::HostBridge::instance().getCallbacks(name)) {
        (callbacks->*callback)();
    }
}

void startHost(JavaVM* vm) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        engine::log("HOST: Java host not started: the loading thread has no JNI environment");
        return;
    }
    // Lives as long as the library, which a Java VM never unloads.
    static host::JniHost* javaHost = new host::JniHost(env, kActivityClass);
    host::HostBridge::instance().setHost(javaHost);
}

} // namespace

#define MAKEOVER_NATIVE_CALLBACK(name)                                                                                 \
    extern "C" JNIEXPORT void JNICALL Java_org_makeover_game_GameActivity_##name(JNIEnv*, jclass) {                    \
        forward(#name, &host::HostCallbacks::name);                                                                    \
    }

MAKEOVER_NATIVE_CALLBACK(finishWatchView)
MAKEOVER_NATIVE_CALLBACK(watchVideoCompleteFree1)
MAKEOVER_NATIVE_CALLBACK(watchVideoCompleteFree2)
MAKEOVER_NATIVE_CALLBACK(watchVideoCompleteGift)
MAKEOVER_NATIVE_CALLBACK(watchVideoPropCompleteGift)
MAKEOVER_NATIVE_CALLBACK(rateReward)
MAKEOVER_NATIVE_CALLBACK(gameExitComplete)

extern "C" JNIEXPORT void JNICALL Java_org_makeover_game_GameActivity_finishgift(JNIEnv*, jclass, jint amount) {
    if (host::HostCallbacks* callbacks = host::HostBridge::instance().getCallbacks("finishgift")) {
        callbacks->finishgift(amount);
    }
}

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    startHost(vm);
    return JNI_VERSION_1_6;
}

// A library linked into the program must ask for 1.8 or later to be accepted.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_makeover(JavaVM* vm, void*) {
    startHost(vm);
    return JNI_VERSION_1_8;
}
