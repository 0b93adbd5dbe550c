#pragma once

#include "Entity/JsonReader.h"

#include "engine/core/FileSystem.h"

#include <cstdlib>
#include <filesystem>
#include <string>

// The fixture tables next to this file and throwaway folders for settings stores.
namespace fixtures {

// fixtures/<set>, the resource root of one set of tables ("tables", "broken").
inline std::string tableFolder(const std::string& set) {
    return (std::filesystem::path(__FILE__).parent_path() / "fixtures" / set).string();
}

// Resolves "res/Config/..." inside the given set only, with nothing cached from another set.
inline void useTables(const std::string& set) {
    engine::FileSystem::instance().setSearchPaths({tableFolder(set)});
    JsonReader::instance()->purgeAll();
}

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

} // namespace fixtures
