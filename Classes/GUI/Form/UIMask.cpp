/*
 * Builds a colour layer with a touch listener that claims each touch it is offered.
 */
#include "GUI/Form/UIMask.h"

#include "engine/core/EventDispatcher.h"
#include "engine/core/Stage.h"
#include "engine/core/TouchListener.h"

UIMask* UIMask::create(int value, bool transparent) {
    // Alpha 85 of 255 makes the dark mask one third opaque.
    const engine::Color4B color = transparent ? engine::Color4B{0, 0, 0, 0} : engine::Color4B{0, 0, 0, 85};
    return engine::createAutoreleased<UIMask>(color, value);
}

UIMask::UIMask(engine::Color4B color, int value) : ColorLayer(color), m_value(value) {
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch, which swallowing it depends on.
    listener->onBegan = [](const engine::Touch&) { return true; };
    engine::Stage::instance().getEventDispatcher().addListenerForNode(listener, this);
}
