#pragma once

// How a target answers one hit of a tool: the tool record's "ProcessID". The general targets understand -1 to 4;
// 5 to 10 belong to the target kinds that handle them themselves.
enum EGameItemHitProcessId : int {
    HIT_PROCESS_COMPLETE = -1,
    HIT_PROCESS_COUNT = 0,
    HIT_PROCESS_SHRINK = 1,
    HIT_PROCESS_FADE = 2,
    HIT_PROCESS_DROP = 3,
    HIT_PROCESS_SLIDE_OUT = 4,
    HIT_PROCESS_FOAM = 5,
    HIT_PROCESS_WATER = 6,
    HIT_PROCESS_EYE_PATCH = 7,
    HIT_PROCESS_SQUEEZE = 8,
    HIT_PROCESS_PATCH = 9,
    HIT_PROCESS_DRY = 10,
};
