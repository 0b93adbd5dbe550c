/*
 * Maps a tool type to the class that plays it and returns the tool ready for use. Create rejects
 * -1, picks a class in the switch and lets createInitialised construct and initialise it; both
 * failures log a line and give null, so the caller must test the result.
 */
#include "GUI/Game/Item/ItemFactory.h"

#include "App/createInitialised.h"
#include "GUI/Game/Item/ItemChuifengji.h"
#include "GUI/Game/Item/ItemGeneral.h"
#include "GUI/Game/Item/ItemHair.h"
#include "GUI/Game/Item/ItemQudou.h"
#include "GUI/Game/Item/ItemReplace.h"
#include "GUI/Game/Item/ItemTiepian.h"
#include "GUI/Game/Item/ItemXifaye.h"
#include "GUI/Game/Item/ItemZhenglian.h"

#include "engine/core/Log.h"

namespace {

void logAssertion(const char* function, int line) {
    engine::log("%s function:%s line:%d", "Classes/GUI/Game/Item/ItemFactory", function, line);
}

} // namespace

ItemBase* ItemFactory::Create(EGameItemType type, engine::ui::ImageView* icon, engine::ui::ImageView* iconBase) {
    // Tested before the switch, where -1 would fall to the default and be built as an ItemGeneral.
    if (type == -1) {
        logAssertion(__func__, __LINE__);
        return nullptr;
    }
    ItemBase* item = nullptr;
    switch (type) {
    case 0:
    case 6:
        item = createInitialised<ItemXifaye>(type, icon, iconBase);
        break;
    case 4:
        item = createInitialised<ItemChuifengji>(type, icon, iconBase);
        break;
    case 5:
        item = createInitialised<ItemHair>(type, icon, iconBase);
        break;
    case 9:
        item = createInitialised<ItemZhenglian>(type, icon, iconBase);
        break;
    case 10:
    case 11:
        item = createInitialised<ItemQudou>(type, icon, iconBase);
        break;
    case 13:
    case 14:
        item = createInitialised<ItemTiepian>(type, icon, iconBase);
        break;
    case 20:
    case 21:
    case 35:
    case 36:
    case 37:
    case 38:
    case 40:
    case 41:
    case 42:
    case 43:
    case 45:
    case 46:
    case 47:
        item = createInitialised<ItemReplace>(type, icon, iconBase);
        break;
    // Types without a case of their own land here, for example 1, 7 or 18. No upper bound is
    // checked; ItemBase::init refuses an id without an Item record.
    default:
        item = createInitialised<ItemGeneral>(type, icon, iconBase);
        break;
    }
    if (!item) {
        logAssertion(__func__, __LINE__);
    }
    return item;
}
