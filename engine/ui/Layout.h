#pragma once

#include "engine/core/Color.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A panel: a widget that holds others, optionally filled with a background colour and optionally clipping
// its children (drawing and touches) to its content box. The clip is the box's upright bounding rectangle
// on screen. create() returns it autoreleased.
class Layout : public Widget {
public:
    [[nodiscard]] static Layout* create();

    void setBackgroundColor(Color3B color, uint8_t opacity = 255);
    void removeBackgroundColor() { m_hasBackground = false; }
    [[nodiscard]] bool hasBackgroundColor() const { return m_hasBackground; }
    [[nodiscard]] Color3B getBackgroundColor() const { return m_backgroundColor; }
    [[nodiscard]] uint8_t getBackgroundOpacity() const { return m_backgroundOpacity; }

    void setClippingEnabled(bool enabled) { m_clipping = enabled; }
    [[nodiscard]] bool isClippingEnabled() const { return m_clipping; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    template <class T, class... Args> friend T* engine::createAutoreleased(Args&&... args);
    Layout() = default;

    [[nodiscard]] Widget* createEmpty() const override;
    void copyProperties(const Widget& source) override;
    // Drawn after the children, inside the clip; a scroll view draws its scroll bar here.
    virtual void drawOverlay(Renderer& renderer, const AffineTransform& nodeToWorld);
    // A plain quad over a rectangle of node space; the colour is premultiplied.
    static void fillRect(Renderer& renderer, const AffineTransform& nodeToWorld, const Rect& rect, Color4B color);

private:
    Color3B m_backgroundColor = Color3B::white();
    uint8_t m_backgroundOpacity = 255;
    bool m_hasBackground = false;
    bool m_clipping = false;
};

} // namespace engine::ui
