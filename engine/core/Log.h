#pragma once

#include <functional>
#include <string>

namespace engine {

// printf-style log line to the engine log (stderr, plus a file when one is set). Lines have the shape
// `MODULE: what failed (file or id): why`; a trailing newline is added.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Also append every line to this file (empty path: stop).
void setLogFile(const std::string& path);

// Receives every line (without newline) in addition to stderr; tests use it to check log lines. Pass an
// empty function to remove it.
void setLogSink(std::function<void(const std::string&)> sink);

} // namespace engine
