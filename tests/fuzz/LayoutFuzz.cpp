// libFuzzer target: layout documents from arbitrary bytes must load or fail cleanly, and whatever loads
// must play its timeline on its tree, copy and take a touch without fault.

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/RefCounted.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Runs the timeline on the tree through each animation it holds, first without and then with
// looping. The steps include a zero step and a long one of 3 s. All actions are stopped at the
// end, so the caller clones a tree with nothing playing on it.
void play(engine::ui::Widget& tree, engine::ui::Timeline* timeline) {
    tree.runAction(timeline);
    for (const engine::ui::TimelineData::Animation& animation : timeline->getData().animations) {
        for (bool loop : {false, true}) {
            timeline->play(animation.name, loop);
            for (float step : {0.0f, 0.016f, 0.5f, 3.0f}) {
                timeline->step(step);
            }
        }
    }
    // Stands outside the loop, so a timeline without animations still gets played and stepped.
    timeline->playFrom(timeline->getData().lastFrame / 2, false);
    timeline->step(1.0f);
    tree.stopAllActions();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool quiet = [] {
        engine::setLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    engine::RefPtr<engine::ui::Widget> tree = engine::ui::LayoutLoader::readNodeTree(text, "fuzz.csb");
    engine::ui::Timeline* timeline = engine::ui::LayoutLoader::readTimeline(text, "fuzz.csb");
    if (tree && timeline) {
        play(*tree, timeline);
    }
    // Needs no timeline: a tree whose timeline failed to load is still copied and touched.
    if (tree) {
        engine::RefPtr<engine::ui::Widget> copy = tree->clone();
        (void)copy->hitTest({0.0f, 0.0f});
    }
    // Our own reference goes first, then the pool releases whatever this input left in it, since
    // no frame loop runs here between inputs.
    tree.reset();
    engine::AutoreleasePool::instance().drain();
    return 0;
}
