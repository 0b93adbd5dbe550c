#pragma once

#include "engine/core/FileSystem.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace support {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "makeover-test-XXXXXX").string();
        m_path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    [[nodiscard]] const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// Points the game's own settings store at a folder of this test process, before anything opens it.
inline void useTestDataFolder() {
    static TempFolder folder;
    engine::FileSystem::instance().setUserDataDir(folder.path());
}

} // namespace support
