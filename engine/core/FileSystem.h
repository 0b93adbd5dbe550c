#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Finds and reads the game's resources through an ordered list of search folders, and writes the player's
// files (saves, photos, screenshots) into the user data folder. Resource paths come from content (layouts,
// table rows), so a relative path is only ever looked up inside the search folders. Main thread only.
class FileSystem {
public:
    [[nodiscard]] static FileSystem& instance();

    // A relative folder is taken inside the first search folder (the resource root the platform sets), so
    // that adding "res" lets "Config/Item.json" resolve as well as "res/Config/Item.json".
    void addSearchPath(const std::string& folder);
    void setSearchPaths(const std::vector<std::string>& folders);
    [[nodiscard]] const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    // Full path of the first search folder that holds `path`; an absolute path stands for itself. Empty when
    // nothing exists there, and for a path whose ".." would climb out of the search folders (logged).
    [[nodiscard]] std::string resolve(const std::string& path) const;
    [[nodiscard]] bool exists(const std::string& path) const { return !resolve(path).empty(); }
    // The whole file; a missing or unreadable file is logged and gives an empty result.
    [[nodiscard]] std::string readText(const std::string& path) const;
    [[nodiscard]] std::vector<uint8_t> readBytes(const std::string& path) const;

    // Writes a whole file at a full path, creating its folders. The file is replaced only once the new
    // content is complete, so a crash never leaves half a picture. False (and a log line) on failure.
    [[nodiscard]] bool writeBytes(const std::string& fullPath, const void* data, size_t size) const;

    // Where the player's files live: the folder set by setUserDataDir (--data DIR), else
    // $XDG_DATA_HOME/makeover, else ~/.local/share/makeover. Created on demand.
    [[nodiscard]] std::string userDataDir() const;
    void setUserDataDir(const std::string& folder) { m_userDataDir = folder; }

private:
    std::vector<std::string> m_searchPaths;
    std::string m_userDataDir;
};

} // namespace engine
