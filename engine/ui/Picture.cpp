#include "engine/ui/Picture.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/NodeTree.h"

namespace engine::ui {

Picture::Picture() = default;

Picture::~Picture() = default;

Picture::Picture(const Picture& other) {
    *this = other;
}

Picture& Picture::operator=(const Picture& other) {
    if (this == &other) {
        return *this;
    }
    m_name = other.m_name;
    m_type = other.m_type;
    m_sprite.reset();
    if (other.m_sprite) {
        m_sprite = Sprite::createWithSpriteFrame(other.m_sprite->getSpriteFrame());
    }
    return *this;
}

bool Picture::load(const std::string& name, TextureType type) {
    clear();
    if (name.empty()) {
        return true;
    }
    Sprite* sprite = nullptr;
    if (type == TextureType::SpriteFrame) {
        sprite = Sprite::createWithSpriteFrameName(name);
    } else {
        sprite = Sprite::create(name);
    }
    if (!sprite) {
        return false;
    }
    m_sprite = sprite;
    m_name = name;
    m_type = type;
    return true;
}

void Picture::clear() {
    m_sprite.reset();
    m_name.clear();
    m_type = TextureType::File;
}

bool Picture::isLoaded() const {
    return static_cast<bool>(m_sprite);
}

Size Picture::getSize() const {
    return m_sprite ? m_sprite->getContentSize() : Size{};
}

void Picture::draw(Renderer& renderer, const AffineTransform& nodeToWorld, Size box, uint8_t opacity, Color3B color,
                   bool flippedX, bool flippedY) {
    const Size own = getSize();
    if (own.width <= 0.0f || own.height <= 0.0f) {
        return;
    }
    if (m_sprite->isFlippedX() != flippedX) {
        m_sprite->setFlippedX(flippedX);
    }
    if (m_sprite->isFlippedY() != flippedY) {
        m_sprite->setFlippedY(flippedY);
    }
    const AffineTransform stretch{box.width / own.width, 0.0f, 0.0f, box.height / own.height, 0.0f, 0.0f};
    drawDetached(*m_sprite, renderer, nodeToWorld.concat(stretch), opacity, color);
}

} // namespace engine::ui
