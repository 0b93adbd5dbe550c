/*
 * Draws a picture stretched over the full content box and clips it to the shown share, so the
 * percent uncovers the picture rather than squeezing it.
 */
#include "engine/ui/LoadingBar.h"

#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine::ui {

LoadingBar* LoadingBar::create() {
    return createAutoreleased<LoadingBar>();
}

LoadingBar::LoadingBar() {
    setAnchorPoint({0.5f, 0.5f});
}

bool LoadingBar::loadTexture(const std::string& name, TextureType type) {
    if (!m_picture.load(name, type)) {
        return false;
    }
    // An empty name also gets here: the load succeeds with size (0, 0), and the bar's box shrinks
    // to nothing.
    setContentSize(m_picture.getSize());
    return true;
}

void LoadingBar::setPercent(float percent) {
    m_percent = std::clamp(percent, 0.0f, 100.0f);
}

void LoadingBar::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size box = getContentSize();
    const float shown = box.width * m_percent / 100.0f;
    if (shown <= 0.0f) {
        return;
    }
    // A box 200 wide at 25 percent shows 50: from 0 when growing from the left, from 150 when
    // growing from the right.
    const float left = m_direction == Direction::LeftToRight ? 0.0f : box.width - shown;
    renderer.pushClip(nodeToWorld.apply(Rect(left, 0.0f, shown, box.height)));
    m_picture.draw(renderer, nodeToWorld, box, getDisplayedOpacity(), getDisplayedColor());
    renderer.popClip();
}

Widget* LoadingBar::createEmpty() const {
    return create();
}

void LoadingBar::copyProperties(const Widget& source) {
    Widget::copyProperties(source);
    const auto& bar = static_cast<const LoadingBar&>(source);
    m_picture = bar.m_picture;
    m_percent = bar.m_percent;
    m_direction = bar.m_direction;
}

} // namespace engine::ui
