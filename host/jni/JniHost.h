#pragma once

#include "host/Host.h"

#include <jni.h>

namespace host {

// The host activity on a Java VM: static methods of the activity class are found with GetStaticMethodID and
// called with their arguments as Java values. Texts go to Java as UTF-16 (so any UTF-8 the game holds
// arrives intact) and come back through String.getBytes("utf-8"). A Java exception is logged and cleared and
// the call gives its default. The class is kept as a global reference. Game-loop thread only; that thread is
// attached to the VM when it is not yet.
class JniHost : public Host {
public:
    // `env` belongs to the calling thread. A class that cannot be found gives a host without methods (logged).
    JniHost(JNIEnv* env, const char* activityClass);
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    [[nodiscard]] HostMethodHandle findStaticMethod(const std::string& name, const std::string& signature) override;
    void callVoid(HostMethodHandle method, const HostArguments& arguments) override;
    [[nodiscard]] bool callBool(HostMethodHandle method, const HostArguments& arguments) override;
    [[nodiscard]] std::string callString(HostMethodHandle method, const HostArguments& arguments) override;

private:
    // Java values for the arguments; the strings among them are local references that release() frees.
    class Arguments;

    [[nodiscard]] JNIEnv* currentEnv();
    // Logs and clears a pending exception; true when there was one.
    bool clearException(JNIEnv* env, const char* during);
    [[nodiscard]] std::string toUtf8(JNIEnv* env, jstring text);

    JavaVM* m_vm = nullptr;
    jclass m_class = nullptr;
};

} // namespace host
