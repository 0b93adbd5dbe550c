/*
 * Turns a setting number into its key by array index.
 */
#include "Entity/SaveMapping.h"

#include "engine/core/Log.h"

namespace {

// Entry 0 is not used.
const char* const em_save_mapping[] = {"", "IS_MUSIC_ON", "IS_SOUND_ON"};

} // namespace

std::string SaveMapping::getSaveKey(int id) {
    // The parameter is a plain int, so this range check guards the index below.
    if (id < SAVE_ID_IS_MUSIC_ON || id > SAVE_ID_IS_SOUND_ON) {
        engine::log("SAVE: no key for id %d: ids are 1 and 2", id);
        return {};
    }
    return em_save_mapping[id];
}
