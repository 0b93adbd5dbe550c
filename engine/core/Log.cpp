/*
 * Formats each log line once, then hands it to stderr, the optional file and the optional sink
 * under one mutex, so lines from different threads do not mix.
 */
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    std::function<void(const std::string&)> sink;
};

// Created on first use, so logging already works during static initialisation elsewhere.
LogState& state() {
    static LogState s;
    return s;
}

} // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures, and it uses up its argument list, hence the copy. "abc"
    // measures 3 and needs a buffer of 4 for the terminator.
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);

    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::fprintf(stderr, "%s\n", line.c_str());
    if (s.file) {
        std::fprintf(s.file, "%s\n", line.c_str());
        std::fflush(s.file);
    }
    if (s.sink) {
        // Runs with the mutex held, so a sink must not call log() or the setters here.
        s.sink(line);
    }
}

void setLogFile(const std::string& path) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (!path.empty()) {
        s.file = std::fopen(path.c_str(), "a");
    }
}

void setLogSink(std::function<void(const std::string&)> sink) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sink = std::move(sink);
}

} // namespace engine
