#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefCounted.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {
class Renderer;
class Sprite;
} // namespace engine

namespace engine::ui {

// A picture a widget draws stretched over a box: a picture file or a sprite frame, by name. Copies share
// the texture but nothing else. A picture file not yet in the texture cache is decoded when it is first
// drawn (its size comes from the file's header), so the pictures of hidden panels and of looks not shown
// yet (a button's pressed picture) take no memory until they show.
class Picture {
public:
    Picture();
    ~Picture();
    Picture(const Picture& other);
    Picture& operator=(const Picture& other);

    // False, with nothing loaded, when the name finds no picture (an empty name just clears).
    bool load(const std::string& name, TextureType type);
    void clear();
    [[nodiscard]] bool isLoaded() const;
    [[nodiscard]] const std::string& getName() const { return m_name; }
    [[nodiscard]] TextureType getType() const { return m_type; }
    // The picture's own size; (0, 0) when nothing is loaded.
    [[nodiscard]] Size getSize() const;

    // Draws the picture over the box (0, 0)-(box) of the node space given by nodeToWorld.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, Size box, uint8_t opacity, Color3B color,
              bool flippedX = false, bool flippedY = false);

private:
    RefPtr<Sprite> m_sprite; // null for a picture file not drawn yet
    std::string m_name;
    Size m_size;
    TextureType m_type = TextureType::File;
};

} // namespace engine::ui
