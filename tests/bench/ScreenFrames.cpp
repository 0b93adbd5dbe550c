// The frame benchmark of every screen (see FrameBench.h): one line each.
#include "bench/FrameBench.h"

namespace {

const bool registered = bench::registerFrameBenchmark("home", {bench::enterScene(SCENE_HOME), {}});

} // namespace
