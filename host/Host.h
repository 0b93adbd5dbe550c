#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace host {

// A value passed to a host method: "I" takes an int32_t, "Ljava/lang/String;" a UTF-8 text.
using HostArgument = std::variant<int32_t, std::string>;
using HostArguments = std::vector<HostArgument>;

// Identifies a static method the host found; 0 means none.
using HostMethodHandle = std::uintptr_t;

// The host activity's side of the bridge: static methods found by name and JNI signature. DesktopHost answers
// them in C++, JniHost forwards them to the Java activity. HostMethod checks the arguments and the result kind
// against the signature before it calls, so a host only sees calls that fit the method. Game-loop thread only.
class Host {
public:
    virtual ~Host() = default;

    [[nodiscard]] virtual HostMethodHandle findStaticMethod(const std::string& name, const std::string& signature) = 0;
    virtual void callVoid(HostMethodHandle method, const HostArguments& arguments) = 0;
    [[nodiscard]] virtual bool callBool(HostMethodHandle method, const HostArguments& arguments) = 0;
    [[nodiscard]] virtual std::string callString(HostMethodHandle method, const HostArguments& arguments) = 0;
};

} // namespace host
