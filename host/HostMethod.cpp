/*
 * Turns a JNI signature into a list of parameter types and a result type, then uses them to check
 * calls before they reach the host. find does the parsing and the look-up once; the call methods
 * go through canCall, which compares the wanted result and the arguments with what was parsed. The
 * handle stays 0 unless both parsing and look-up succeed, so a half-parsed method can never be
 * called.
 */
#include "host/HostMethod.h"

#include "engine/core/Log.h"

#include <optional>

namespace host {

namespace {

constexpr const char* kStringType = "Ljava/lang/String;";

// Reads one type at `pos` of a JNI signature and moves past it; nullopt for anything the bridge cannot pass.
std::optional<HostMethod::Type> readType(const std::string& signature, size_t& pos) {
    if (pos >= signature.size()) {
        return std::nullopt;
    }
    switch (signature[pos]) {
    case 'V':
        ++pos;
        return HostMethod::Type::Void;
    case 'Z':
        ++pos;
        return HostMethod::Type::Bool;
    case 'I':
        ++pos;
        return HostMethod::Type::Int;
    case 'L':
        // Strings are the only class type accepted. compare takes at most the characters that are
        // left, so a signature cut short inside the class name fails to match.
        if (signature.compare(pos, std::char_traits<char>::length(kStringType), kStringType) == 0) {
            pos += std::char_traits<char>::length(kStringType);
            return HostMethod::Type::String;
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

const char* typeName(HostMethod::Type type) {
    switch (type) {
    case HostMethod::Type::Void:
        return "void";
    case HostMethod::Type::Bool:
        return "boolean";
    case HostMethod::Type::Int:
        return "int";
    case HostMethod::Type::String:
        return "string";
    }
    return "?";
}

HostMethod::Type argumentType(const HostArgument& argument) {
    return std::holds_alternative<int32_t>(argument) ? HostMethod::Type::Int : HostMethod::Type::String;
}

} // namespace

HostMethod::HostMethod(std::string name, std::string signature)
    : m_name(std::move(name)), m_signature(std::move(signature)) {}

HostMethod HostMethod::find(Host* host, const std::string& name, const std::string& signature) {
    HostMethod method(name, signature);
    bool parsed = !signature.empty() && signature[0] == '(';
    // Starts behind the '('. For "(ILjava/lang/String;)V" the loop reads the int at 1 and the 18
    // characters of the string type from 2, and stops at the ')' at 20; the result type at 21 then
    // ends the 22 characters.
    size_t pos = 1;
    while (parsed && pos < signature.size() && signature[pos] != ')') {
        std::optional<Type> type = readType(signature, pos);
        // A HostArgument holds an int32_t or a text and nothing else, so a void or boolean
        // parameter could never be filled.
        parsed = type && *type != Type::Void && *type != Type::Bool;
        if (parsed) {
            method.m_parameters.push_back(*type);
        }
    }
    // When the ')' is missing, the loop runs to the end of the signature and this test fails.
    if (parsed && pos < signature.size()) {
        ++pos; // ')'
        std::optional<Type> result = readType(signature, pos);
        // An int result is refused because there is no call that returns one. Characters left over
        // behind the result type make the signature invalid too.
        parsed = result && *result != Type::Int && pos == signature.size();
        if (parsed) {
            method.m_result = *result;
        }
    } else {
        parsed = false;
    }
    if (!parsed) {
        engine::log("HOST: cannot call method (%s %s): unsupported signature", name.c_str(), signature.c_str());
        return method;
    }
    if (host == nullptr) {
        engine::log("HOST: method not found (%s %s): no host", name.c_str(), signature.c_str());
        return method;
    }
    method.m_handle = host->findStaticMethod(name, signature);
    if (method.m_handle == 0) {
        engine::log("HOST: method not found (%s %s): the host has no such static method", name.c_str(),
                    signature.c_str());
        return method;
    }
    method.m_host = host;
    return method;
}

bool HostMethod::canCall(Type result, const HostArguments& arguments) const {
    // Silent, because find has already logged why the method is missing.
    if (!isFound()) {
        return false;
    }
    if (result != m_result) {
        engine::log("HOST: wrong call (%s %s): asked for a %s result", m_name.c_str(), m_signature.c_str(),
                    typeName(result));
        return false;
    }
    bool fits = arguments.size() == m_parameters.size();
    // A wrong count leaves fits false and skips the loop, so m_parameters is never read beyond its
    // end.
    for (size_t i = 0; fits && i < arguments.size(); ++i) {
        fits = argumentType(arguments[i]) == m_parameters[i];
    }
    if (!fits) {
        engine::log("HOST: wrong call (%s %s): the arguments (%zu) do not fit the signature", m_name.c_str(),
                    m_signature.c_str(), arguments.size());
    }
    return fits;
}

void HostMethod::callVoid(const HostArguments& arguments) const {
    if (canCall(Type::Void, arguments)) {
        m_host->callVoid(m_handle, arguments);
    }
}

bool HostMethod::callBool(const HostArguments& arguments) const {
    return canCall(Type::Bool, arguments) && m_host->callBool(m_handle, arguments);
}

std::string HostMethod::callString(const HostArguments& arguments) const {
    if (!canCall(Type::String, arguments)) {
        return {};
    }
    std::string text = m_host->callString(m_handle, arguments);
    // The game hands these texts on as C strings (file paths); a NUL inside would silently cut them short.
    if (text.find('\0') != std::string::npos) {
        engine::log("HOST: text result refused (%s %s): it holds a NUL byte", m_name.c_str(), m_signature.c_str());
        return {};
    }
    return text;
}

} // namespace host
