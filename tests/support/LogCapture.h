#pragma once

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace support {

// Collects the engine's log lines while it lives, so a test can check the line a failure must produce.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](const std::string& line) { m_lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<std::string>& lines() const { return m_lines; }
    [[nodiscard]] bool contains(const std::string& part) const {
        for (const std::string& line : m_lines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    std::vector<std::string> m_lines;
};

} // namespace support
