#include "GUI/Game/Item/ItemFactory.h"

#include "App/createInitialised.h"
#include "GUI/Game/Item/ItemGeneral.h"

#include "engine/core/Log.h"

namespace {

void logAssertion(const char* function, int line) {
    engine::log("%s function:%s line:%d", "Classes/GUI/Game/Item/ItemFactory", function, line);
}

} // namespace

ItemBase* ItemFactory::Create(EGameItemType type, engine::ui::ImageView* icon, engine::ui::ImageView* iconBase) {
    if (type == -1) {
        logAssertion(__func__, __LINE__);
        return nullptr;
    }
    // The liquids, the dryer, the comb, the steamer, the pimple tools, the patches and the choice tools get
    // rules of their own on top of the general tool; until then every tool plays as a general one.
    ItemBase* item = createInitialised<ItemGeneral>(type, icon, iconBase);
    if (!item) {
        logAssertion(__func__, __LINE__);
    }
    return item;
}
