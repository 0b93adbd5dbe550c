/*
 * Wraps the usual widget drawing in an optional clip and adds an overlay step. visit() pushes the
 * clip, lets Widget::visit draw the panel and its children, calls drawOverlay() and pops the clip.
 * draw() supplies only the background, premultiplied for fillRect(), and drawOverlay() is an empty
 * hook for subclasses.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Renderer.h"

namespace engine::ui {

Layout* Layout::create() {
    return createAutoreleased<Layout>();
}

void Layout::setBackgroundColor(Color3B color, uint8_t opacity) {
    m_backgroundColor = color;
    m_backgroundOpacity = opacity;
    m_hasBackground = true;
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) {
        // Leaves before the clip is pushed, so pushes and pops stay paired.
        return;
    }
    // Worked out here for the clip and the overlay; Widget::visit is still given the parent's
    // transform.
    const AffineTransform nodeToWorld = parentToWorld.concat(getNodeToParentTransform());
    const Size box = getContentSize();
    if (m_clipping) {
        renderer.pushClip(nodeToWorld.apply(Rect(0.0f, 0.0f, box.width, box.height)));
    }
    Widget::visit(renderer, parentToWorld);
    drawOverlay(renderer, nodeToWorld);
    if (m_clipping) {
        renderer.popClip();
    }
}

void Layout::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!m_hasBackground) {
        return;
    }
    // Products are divided by 255 and rounded down. Background and displayed opacity of 128 each
    // give alpha 64; a channel of 200 under a white tint then becomes 200 × 64 / 255 = 50.
    const unsigned alpha = m_backgroundOpacity * getDisplayedOpacity() / 255;
    const Color3B tint = getDisplayedColor();
    auto channel = [alpha](unsigned own, unsigned tinted) {
        return static_cast<uint8_t>(own * tinted / 255 * alpha / 255);
    };
    const Color4B color{channel(m_backgroundColor.r, tint.r), channel(m_backgroundColor.g, tint.g),
                        channel(m_backgroundColor.b, tint.b), static_cast<uint8_t>(alpha)};
    const Size box = getContentSize();
    fillRect(renderer, nodeToWorld, Rect(0.0f, 0.0f, box.width, box.height), color);
}

void Layout::fillRect(Renderer& renderer, const AffineTransform& nodeToWorld, const Rect& rect, Color4B color) {
    // Counter-clockwise from the bottom-left, the same corner order as a sprite's quad. There is
    // no texture, so the coordinates stay zero.
    const Vec2 corners[4] = {
        {rect.minX(), rect.minY()}, {rect.maxX(), rect.minY()}, {rect.maxX(), rect.maxY()}, {rect.minX(), rect.maxY()}};
    TexturedVertex quad[4];
    for (int i = 0; i < 4; ++i) {
        quad[i] = {nodeToWorld.apply(corners[i]), color, 0.0f, 0.0f};
    }
    renderer.drawQuad(nullptr, RenderState{}, quad);
}

void Layout::drawOverlay(Renderer&, const AffineTransform&) {}

Widget* Layout::createEmpty() const {
    return create();
}

void Layout::copyProperties(const Widget& source) {
    Widget::copyProperties(source);
    const auto& panel = static_cast<const Layout&>(source);
    // Fields are copied one by one because setBackgroundColor() would also switch the background
    // on, even when the source has none.
    m_backgroundColor = panel.m_backgroundColor;
    m_backgroundOpacity = panel.m_backgroundOpacity;
    m_hasBackground = panel.m_hasBackground;
    m_clipping = panel.m_clipping;
}

} // namespace engine::ui
