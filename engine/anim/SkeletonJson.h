#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SkeletonData;
struct TextureRegion;

// Reads skeleton documents (bones, slots, the default skin with region and bounding-box attachments, events
// and animations with bone, slot, event and draw-order timelines) into SkeletonData. A malformed document
// gives null and one log line "SKELETON: cannot read ... (file): why"; features outside that subset
// (constraints, meshes, other skins, ...) are skipped and named in one log line per file.
class SkeletonJson {
public:
    // The picture a region attachment names (by its path), or null when there is none.
    using RegionLookup = std::function<const TextureRegion*(const std::string& path)>;

    // `scale` multiplies every length and position of the document; `file` names it in log lines.
    [[nodiscard]] static std::shared_ptr<SkeletonData> readSkeleton(const std::string& text, const std::string& file,
                                                                    float scale, const RegionLookup& regions);

    // Reads an armature file: {"armatures": {name: skeleton document, ...}}. Each result carries its name;
    // the file fails as a whole (empty result, one log line) when any armature in it is malformed.
    [[nodiscard]] static std::vector<std::shared_ptr<SkeletonData>>
    readArmatures(const std::string& text, const std::string& file, const RegionLookup& regions);
};

} // namespace engine
