#pragma once

#include "../Entity/TableFixtures.h"

#include "Platform/SoundMapping.h"

#include "engine/core/FileSystem.h"

#include <filesystem>
#include <fstream>

namespace fixtures {

// A resource folder with an empty file for every sound of both tables: enough for the audio engine, which
// without a device only looks the files up.
class SoundFolder {
public:
    SoundFolder() {
        for (int id = 0; id < kSoundCount; ++id) {
            for (const char* path : {g_arrSounds_cn[id], g_arrSounds_en[id]}) {
                std::filesystem::path file = std::filesystem::path(m_folder.path()) / path;
                std::filesystem::create_directories(file.parent_path());
                std::ofstream{file};
            }
        }
        engine::FileSystem::instance().setSearchPaths({m_folder.path()});
    }
    void remove(const char* path) const { std::filesystem::remove(std::filesystem::path(m_folder.path()) / path); }

private:
    TempFolder m_folder;
};

} // namespace fixtures
