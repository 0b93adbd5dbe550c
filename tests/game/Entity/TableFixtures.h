#pragma once

#include "Entity/JsonReader.h"

#include "engine/core/FileSystem.h"
#include "support/TempFolder.h"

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

using support::TempFolder;
using support::useTestDataFolder;

} // namespace fixtures
