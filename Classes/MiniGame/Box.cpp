/*
 * Creates boxes from loaded armature data and computes the rectangle they occupy.
 */
#include "MiniGame/Box.h"

#include "engine/anim/ArmatureLibrary.h"
#include "engine/core/Log.h"

Box* Box::create(const std::string& name, BOXSTATE state) {
    std::shared_ptr<const engine::SkeletonData> data = engine::ArmatureLibrary::instance().find(name);
    // Looked up first, so no box is ever built around null data.
    if (!data) {
        engine::log("FINDCAT: cannot create box (%s): no loaded armature file holds it", name.c_str());
        return nullptr;
    }
    Box* box = engine::createAutoreleased<Box>(std::move(data));
    box->m_state = state;
    return box;
}

engine::Rect Box::getCollisionRect() const {
    // The position is the centre: a 40 by 20 box at (100, 50) gives {80, 40, 40, 20}.
    const engine::Vec2 position = getPosition();
    const engine::Size size = getContentSize();
    return {position.x - size.width / 2.0f, position.y - size.height / 2.0f, size.width, size.height};
}
