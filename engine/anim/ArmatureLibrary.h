#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SkeletonData;

// Armature data by armature name, read from armature files (skeleton documents whose region attachments
// name sprite frames; see docs/armature-format.md). The sheets holding those frames must be in the
// SpriteFrameCache before a file is loaded. Main thread only.
class ArmatureLibrary {
public:
    [[nodiscard]] static ArmatureLibrary& instance();

    // Reads every armature of the file through the FileSystem; an armature name seen before is replaced.
    // Loading a file again reads it anew. False (one log line, nothing added) when the file is missing or
    // malformed or names a sprite frame the cache does not hold.
    bool loadFile(const std::string& path);
    // Forgets the armatures the file brought; nodes made from them keep their data.
    void unloadFile(const std::string& path);
    [[nodiscard]] bool isFileLoaded(const std::string& path) const { return m_files.count(path) != 0; }
    void clear();

    // The armature's data, or null.
    [[nodiscard]] std::shared_ptr<const SkeletonData> find(const std::string& name) const;

private:
    std::map<std::string, std::shared_ptr<const SkeletonData>> m_armatures;
    std::map<std::string, std::vector<std::shared_ptr<const SkeletonData>>> m_files;
};

} // namespace engine
