#pragma once

#include "host/Host.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// A host that has every static method except the ones marked missing, and records what the game asked:
// each look-up as "name signature" and each call as "name(1, \"text\")". Queries answer from `answers`
// (false when absent), text methods from `texts`.
class RecordingHost : public host::Host {
public:
    std::set<std::string> missing;
    std::map<std::string, bool> answers;
    std::map<std::string, std::string> texts;
    std::vector<std::string> lookUps;
    std::vector<std::string> calls;

    host::HostMethodHandle findStaticMethod(const std::string& name, const std::string& signature) override {
        lookUps.push_back(name + " " + signature);
        if (missing.count(name) != 0) {
            return 0;
        }
        m_found.push_back(name);
        return m_found.size();
    }
    void callVoid(host::HostMethodHandle method, const host::HostArguments& arguments) override {
        record(method, arguments);
    }
    bool callBool(host::HostMethodHandle method, const host::HostArguments& arguments) override {
        auto answer = answers.find(record(method, arguments));
        return answer != answers.end() && answer->second;
    }
    std::string callString(host::HostMethodHandle method, const host::HostArguments& arguments) override {
        auto text = texts.find(record(method, arguments));
        return text == texts.end() ? std::string() : text->second;
    }

private:
    const std::string& record(host::HostMethodHandle method, const host::HostArguments& arguments) {
        const std::string& name = m_found.at(method - 1);
        std::string call = name + "(";
        for (size_t i = 0; i < arguments.size(); ++i) {
            call += i > 0 ? ", " : "";
            if (const int32_t* number = std::get_if<int32_t>(&arguments[i])) {
                call += std::to_string(*number);
            } else {
                call += "\"" + std::get<std::string>(arguments[i]) + "\"";
            }
        }
        calls.push_back(call + ")");
        return name;
    }

    std::vector<std::string> m_found;
};
