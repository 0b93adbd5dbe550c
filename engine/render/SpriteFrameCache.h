#pragma once

#include "engine/core/RefCounted.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

class SpriteFrame;

// Named sprite frames from sprite sheets: XML property lists of formats 2 and 3 with trimmed and rotated
// frames, the texture named by the sheet (next to it). The cache retains its frames; a frame name added
// again replaces the older frame. Main thread only.
class SpriteFrameCache {
public:
    [[nodiscard]] static SpriteFrameCache& instance();

    // Adds every frame of the sheet; false (one log line, nothing added) when the sheet or its texture is
    // missing or malformed. Adding a sheet again reloads it.
    bool addSheet(const std::string& plistPath);
    // Drops the frames the sheet added.
    void removeSheet(const std::string& plistPath);
    [[nodiscard]] bool hasSheet(const std::string& plistPath) const { return m_sheets.count(plistPath) != 0; }

    void addFrame(const std::string& name, SpriteFrame* frame);
    // Null, with a log line, for an unknown name.
    [[nodiscard]] SpriteFrame* getFrame(const std::string& name) const;
    [[nodiscard]] bool hasFrame(const std::string& name) const { return m_frames.count(name) != 0; }

    // Drops the frames nobody but the cache holds.
    void purgeUnused();
    void clear();

private:
    std::map<std::string, RefPtr<SpriteFrame>> m_frames;
    std::map<std::string, std::vector<std::string>> m_sheets; // sheet → its frame names
};

} // namespace engine
