#pragma once

// How far a tool type got in the current room visit; the results panel pays by it.
enum EItemUseType : int { ITEM_USE_NONE = 0, ITEM_USE_STARTED = 1, ITEM_USE_DONE = 2 };
