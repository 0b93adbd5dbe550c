#pragma once

#include "host/Host.h"

#include <string>
#include <vector>

namespace host {

// One static method of the host activity, looked up by name and JNI signature. The signatures the game uses
// take "I" and "Ljava/lang/String;" arguments and return "V", "Z" or "Ljava/lang/String;". A method that was
// not found, a call with arguments that do not fit the signature, or a call of the wrong result kind does
// nothing (one log line) and gives the default: false, or an empty text. A plain value; the host must outlive
// it. Game-loop thread only.
class HostMethod {
public:
    enum class Type { Void, Bool, Int, String };

    // A null host, a signature outside the supported set or a method the host lacks gives a method that is not
    // found; each reason is logged.
    [[nodiscard]] static HostMethod find(Host* host, const std::string& name, const std::string& signature);

    [[nodiscard]] bool isFound() const { return m_handle != 0; }
    [[nodiscard]] const std::string& getName() const { return m_name; }
    [[nodiscard]] const std::string& getSignature() const { return m_signature; }

    void callVoid(const HostArguments& arguments = {}) const;
    [[nodiscard]] bool callBool(const HostArguments& arguments = {}) const;
    [[nodiscard]] std::string callString(const HostArguments& arguments = {}) const;

private:
    HostMethod(std::string name, std::string signature);
    [[nodiscard]] bool canCall(Type result, const HostArguments& arguments) const;

    std::string m_name;
    std::string m_signature;
    std::vector<Type> m_parameters;
    Type m_result = Type::Void;
    Host* m_host = nullptr;
    HostMethodHandle m_handle = 0;
};

} // namespace host
