#pragma once

#include "engine/scene/ColorLayer.h"

// The layer laid under pop-ups and reward animations: it covers the window (dark, or clear) and swallows
// every touch, so nothing below it, the buttons of the form that made it included, can be touched until it
// is removed. It keeps one number for its maker. create() returns it autoreleased.
class UIMask : public engine::ColorLayer {
public:
    [[nodiscard]] static UIMask* create(int value, bool transparent = false);

    [[nodiscard]] int getValue() const { return m_value; }

protected:
    UIMask(engine::Color4B color, int value);
    template <class T, class... Args> friend T* engine::createAutoreleased(Args&&... args);

private:
    int m_value;
};
