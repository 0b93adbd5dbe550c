/*
 * Keeps one private sprite per picture and draws it outside the node tree, scaled to the box.
 * load() either builds the sprite at once or only reads the size, and draw() builds it later where
 * it is still missing. The name marks a picture as loaded, whether or not the sprite exists yet.
 */
#include "engine/ui/Picture.h"

#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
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
    m_size = other.m_size;
    m_sprite.reset();
    // A sprite of its own is needed because draw() writes flips, opacity and colour into it.
    // Without a sprite in the source, the copy builds one at its own first draw.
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
    if (type == TextureType::SpriteFrame || TextureCache::instance().get(name)) {
        Sprite* sprite =
            type == TextureType::SpriteFrame ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
        if (!sprite) {
            return false;
        }
        m_sprite = sprite;
        m_size = sprite->getContentSize();
    } else {
        m_size = Image::readSize(name);
        if (m_size.width <= 0.0f || m_size.height <= 0.0f) {
            m_size = {};
            return false;
        }
    }
    // Set only once loading has worked, since isLoaded() goes by the name.
    m_name = name;
    m_type = type;
    return true;
}

void Picture::clear() {
    m_sprite.reset();
    m_name.clear();
    m_type = TextureType::File;
    m_size = {};
}

bool Picture::isLoaded() const {
    return !m_name.empty();
}

Size Picture::getSize() const {
    return m_size;
}

void Picture::draw(Renderer& renderer, const AffineTransform& nodeToWorld, Size box, uint8_t opacity, Color3B color,
                   bool flippedX, bool flippedY) {
    if (!m_sprite && isLoaded()) {
        m_sprite = Sprite::create(m_name);
        if (!m_sprite) {
            clear(); // logged; a broken file is not read again every frame
        }
    }
    const Size own = getSize();
    if (!m_sprite || own.width <= 0.0f || own.height <= 0.0f) {
        return;
    }
    if (m_sprite->isFlippedX() != flippedX) {
        m_sprite->setFlippedX(flippedX);
    }
    if (m_sprite->isFlippedY() != flippedY) {
        m_sprite->setFlippedY(flippedY);
    }
    // A 100 x 100 picture in a 200 x 50 box is scaled by 2 across and 0.5 up; the size check above
    // rules out a division by zero.
    const AffineTransform stretch{box.width / own.width, 0.0f, 0.0f, box.height / own.height, 0.0f, 0.0f};
    drawDetached(*m_sprite, renderer, nodeToWorld.concat(stretch), opacity, color);
}

} // namespace engine::ui
