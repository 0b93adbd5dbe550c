// Linked into every fuzz target: the loaders log each broken input, which would drown the fuzzer's output.

#include "engine/core/Log.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    return 0;
}
