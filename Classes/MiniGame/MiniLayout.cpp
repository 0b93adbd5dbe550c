/*
 * Sets the position and scale of layout nodes from the window size at the moment of the call,
 * leaving the scale alone where a zero size would be the divisor.
 */
#include "MiniGame/MiniLayout.h"

#include "engine/core/Stage.h"
#include "engine/scene/Node.h"

namespace {

engine::Size window() {
    return engine::Stage::instance().getWindowSize();
}

} // namespace

void MiniLayout::stretchToWindow(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    node->setAnchorPoint({0.0f, 0.0f});
    node->setPosition(0.0f, 0.0f);
    if (size.width > 0.0f && size.height > 0.0f) {
        node->setScale(window().width / size.width, window().height / size.height);
    }
}

void MiniLayout::stretchToWindowWidth(engine::Node* node) {
    const float width = node->getContentSize().width;
    if (width > 0.0f) {
        node->setScaleX(window().width / width);
    }
}

// Uses the node's scale, so scale it first: in a window 960 high, a node of 100 at scale 1.5 goes
// to y = 810.
void MiniLayout::placeAtTop(engine::Node* node) {
    node->setPositionY(window().height - node->getContentSize().height * node->getScaleY());
}

void MiniLayout::centre(engine::Node* node) {
    node->setPosition(window().width / 2.0f, window().height / 2.0f);
}
