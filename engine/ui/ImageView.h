#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

// A widget that shows one picture, stretched over its content box. Loading a picture makes the content
// size the picture's size; a later setContentSize stretches it. create() returns it autoreleased.
class ImageView : public Widget {
public:
    [[nodiscard]] static ImageView* create();
    // Null (logged) when the picture cannot be found.
    [[nodiscard]] static ImageView* create(const std::string& name, TextureType type = TextureType::File);

    // False when the name finds no picture (the caches log it); the widget then shows none.
    bool loadTexture(const std::string& name, TextureType type = TextureType::File);
    [[nodiscard]] const std::string& getTextureName() const { return m_picture.getName(); }
    [[nodiscard]] TextureType getTextureType() const { return m_picture.getType(); }

    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    [[nodiscard]] bool isFlippedX() const { return m_flippedX; }
    [[nodiscard]] bool isFlippedY() const { return m_flippedY; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    template <class T, class... Args> friend T* engine::createAutoreleased(Args&&... args);
    ImageView();

    [[nodiscard]] Widget* createEmpty() const override;
    void copyProperties(const Widget& source) override;

private:
    Picture m_picture;
    bool m_flippedX = false;
    bool m_flippedY = false;
};

} // namespace engine::ui
