/*
 * Keeps the fixed records of the mini-games in index order and hands out pointers into that static
 * table, so a caller has nothing to free and must check for null.
 */
#include "MiniGame/MiniGameTable.h"

namespace {

const MiniGameRecord kGames[MiniGameTable::kGameCount] = {
    {"HitMouse", "HitMouse/mini_game_hitmouse.png", "HitMouse/ui_name_hitmouse.png",
     "HitMouse/mini_preview_hitmouse.png", 40},
    {"FindCat", "FindCat/mini_game_findcat.png", "FindCat/ui_name_findcat.png", "FindCat/mini_preview_findcat.png", 20},
    {"Fishing", "Fishing/mini_game_fishingt.png", "Fishing/ui_name_fishing.png", "Fishing/mini_preview_fishing.png",
     35}};

} // namespace

const MiniGameRecord* MiniGameTable::getRecord(int index) {
    return index >= 0 && index < kGameCount ? &kGames[index] : nullptr;
}
