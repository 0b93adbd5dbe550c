// libFuzzer target: skeleton and armature documents from arbitrary bytes must load or fail cleanly, and
// whatever loads must pose, play and hit-test without fault.

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonBounds.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/anim/TextureRegion.h"
#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Every picture name finds the same trimmed 20 × 10 region, so region attachments get built.
const engine::TextureRegion* anyRegion(const std::string&) {
    static const engine::TextureRegion region = [] {
        engine::TextureRegion r;
        r.packedSize = {16, 8};
        r.originalSize = {20, 10};
        r.offset = {2, 1};
        return r;
    }();
    return &region;
}

void play(const std::shared_ptr<engine::SkeletonData>& data) {
    engine::Skeleton skeleton(data);
    engine::AnimationState state(skeleton);
    engine::SkeletonBounds bounds;
    for (const engine::SkeletonAnimation& animation : data->animations) {
        state.setAnimation(0, &animation, true);
        state.addAnimation(0, &animation, false, 0.0f);
        for (float step : {0.0f, 0.016f, 0.5f, 3.0f}) {
            state.update(step);
            state.apply();
            skeleton.updateWorldTransform();
        }
        bounds.update(skeleton);
        (void)bounds.findAttachmentAt({0, 0});
        (void)skeleton.getRegionBounds();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool quiet = [] {
        engine::setLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(bytes), size);
    if (std::shared_ptr<engine::SkeletonData> data =
            engine::SkeletonJson::readSkeleton(text, "fuzz.json", 1.5f, anyRegion)) {
        play(data);
    }
    for (const auto& armature : engine::SkeletonJson::readArmatures(text, "fuzz.json", anyRegion)) {
        play(armature);
    }
    return 0;
}
