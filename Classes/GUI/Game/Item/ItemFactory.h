#pragma once

#include "GUI/Game/Item/EGameItemType.h"
#include "Sup/Singleton.h"

class ItemBase;

namespace engine::ui {
class ImageView;
}

// Builds the tool of a tool type over its tool-bar icon and base. Made on first use, never destroyed.
class ItemFactory : public sup::Singleton<ItemFactory> {
public:
    // The initialised tool, autoreleased; null, with an assertion line, for type -1 or a failed initialisation.
    [[nodiscard]] ItemBase* Create(EGameItemType type, engine::ui::ImageView* icon, engine::ui::ImageView* iconBase);
};
