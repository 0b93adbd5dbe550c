#pragma once

#include <jni.h>

#include <gtest/gtest.h>

#include <string>

// One desktop Java VM per test process, started on first use on the calling thread (the tests' game-loop
// thread) with the Java activity on its class path and every JNI call checked. A VM cannot be started twice
// in one process, so it lives until the process ends.
namespace jvm {

inline JNIEnv* env() {
    static JNIEnv* started = [] {
        std::string classPath = std::string("-Djava.class.path=") + MAKEOVER_JAVA_CLASSES;
        // A small heap and one collector thread: several test processes start a VM each at the same time.
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>("-Xcheck:jni"), nullptr},
                                  {const_cast<char*>("-Xmx64m"), nullptr},
                                  {const_cast<char*>("-XX:+UseSerialGC"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = sizeof(options) / sizeof(options[0]);
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* vm = nullptr;
        JNIEnv* env = nullptr;
        return JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) == JNI_OK ? env : nullptr;
    }();
    return started;
}

// Fails the test when a Java exception is pending (and clears it, printing its stack trace).
inline void expectNoException(JNIEnv* env) {
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        ADD_FAILURE() << "a Java exception is pending";
    }
}

} // namespace jvm
