/*
 * Turns armature files into shared skeleton data looked up by armature name. loadFile() reads the
 * text and lets SkeletonJson build the armatures, while a callback turns each sprite frame it asks
 * for into a texture region; the library changes only once that has given armatures. Two maps
 * share the data: one by armature name, which find() reads, and one by file path, which tells
 * unloadFile() what a file brought.
 */
#include "engine/anim/ArmatureLibrary.h"

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

#include <deque>

namespace engine {

namespace {

// A sprite frame as a texture region. Frames are stored turned clockwise, atlas regions counter-clockwise,
// hence the corner order of a rotated frame.
TextureRegion regionOf(const SpriteFrame& frame) {
    TextureRegion region;
    Texture2D* texture = frame.getTexture();
    region.texture = texture;
    const Rect& rect = frame.getRect();
    region.packedSize = rect.size;
    // For example, a 60 × 40 cut of a 100 × 80 original with frame offset (5, -10) gets region
    // offset (20 + 5, 20 - 10) = (25, 10).
    region.originalSize = frame.getOriginalSize();
    // The frame's offset is from the original centre to the trimmed centre; the region's from the corner.
    region.offset = {(region.originalSize.width - rect.size.width) / 2.0f + frame.getOffset().x,
                     (region.originalSize.height - rect.size.height) / 2.0f + frame.getOffset().y};
    float textureWidth = texture ? static_cast<float>(texture->getPixelsWide()) : 1.0f;
    float textureHeight = texture ? static_cast<float>(texture->getPixelsHigh()) : 1.0f;
    bool rotated = frame.isRotated();
    float left = rect.minX() / textureWidth;
    float top = rect.minY() / textureHeight;
    // The rect keeps the unturned size, so a rotated 60 × 40 frame at (10, 20) covers x 10 to 50
    // and y 20 to 80 on the sheet.
    float right = (rect.minX() + (rotated ? rect.size.height : rect.size.width)) / textureWidth;
    float bottom = (rect.minY() + (rotated ? rect.size.width : rect.size.height)) / textureHeight;
    if (rotated) {
        region.uvs = {Vec2{left, top}, Vec2{left, bottom}, Vec2{right, bottom}, Vec2{right, top}};
    } else {
        region.uvs = {Vec2{left, bottom}, Vec2{right, bottom}, Vec2{right, top}, Vec2{left, top}};
    }
    return region;
}

} // namespace

ArmatureLibrary& ArmatureLibrary::instance() {
    static ArmatureLibrary library;
    return library;
}

bool ArmatureLibrary::loadFile(const std::string& path) {
    std::string text = FileSystem::instance().readText(path);
    if (text.empty()) {
        log("ARMATURE: cannot load armatures (%s): the file is missing or empty", path.c_str());
        return false;
    }
    std::deque<TextureRegion> regions; // a deque keeps the handed-out pointers valid while it grows
    SpriteFrameCache& frames = SpriteFrameCache::instance();
    std::vector<std::shared_ptr<SkeletonData>> armatures =
        SkeletonJson::readArmatures(text, path, [&](const std::string& name) -> const TextureRegion* {
            if (!frames.hasFrame(name)) {
                return nullptr;
            }
            // The pointer leads into `regions`, which ends with this call, so nothing that
            // outlives loadFile() may keep it.
            regions.push_back(regionOf(*frames.getFrame(name)));
            return &regions.back();
        });
    if (armatures.empty()) {
        return false;
    }
    // Comes after the check above, so a failed reload leaves the earlier armatures in place. It
    // also drops names the file no longer holds.
    unloadFile(path);
    std::vector<std::shared_ptr<const SkeletonData>>& loaded = m_files[path];
    for (std::shared_ptr<SkeletonData>& armature : armatures) {
        // Must precede the move below, which empties `armature`. When names repeat, the last
        // armature read takes the name.
        m_armatures[armature->name] = armature;
        loaded.push_back(std::move(armature));
    }
    return true;
}

void ArmatureLibrary::unloadFile(const std::string& path) {
    auto file = m_files.find(path);
    if (file == m_files.end()) {
        return;
    }
    for (const std::shared_ptr<const SkeletonData>& armature : file->second) {
        auto found = m_armatures.find(armature->name);
        // A later file may have replaced the armature of that name; that one stays.
        if (found != m_armatures.end() && found->second == armature) {
            // If files A and B both bring "hero" and B came last, unloading A keeps B's, while
            // unloading B removes the name and does not bring A's back.
            m_armatures.erase(found);
        }
    }
    m_files.erase(file);
}

void ArmatureLibrary::clear() {
    m_armatures.clear();
    m_files.clear();
}

std::shared_ptr<const SkeletonData> ArmatureLibrary::find(const std::string& name) const {
    auto found = m_armatures.find(name);
    return found == m_armatures.end() ? nullptr : found->second;
}

} // namespace engine
