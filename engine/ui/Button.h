#pragma once

#include "engine/core/Color.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {
class Label;
}

namespace engine::ui {

// A touchable widget with a normal, a pressed and a disabled picture, stretched over its content box, and
// an optional title centred on it. It shows the pressed picture while a touch holds it and is inside, the
// disabled one while disabled or not bright; a picture that is not set falls back to the normal one.
// Touch is enabled from the start. Loading the normal picture makes the content size its size.
// create() returns it autoreleased.
class Button : public Widget {
public:
    [[nodiscard]] static Button* create();

    // Each false when the name finds no picture (the caches log it); the button then lacks that picture.
    bool loadTextureNormal(const std::string& name, TextureType type = TextureType::File);
    bool loadTexturePressed(const std::string& name, TextureType type = TextureType::File);
    bool loadTextureDisabled(const std::string& name, TextureType type = TextureType::File);
    [[nodiscard]] const std::string& getNormalTextureName() const { return m_normal.getName(); }
    [[nodiscard]] const std::string& getPressedTextureName() const { return m_pressed.getName(); }
    [[nodiscard]] const std::string& getDisabledTextureName() const { return m_disabled.getName(); }

    void setTitleText(const std::string& text);
    [[nodiscard]] std::string getTitleText() const;
    // An empty font path means the label font.
    void setTitleFont(const std::string& fontPath, float fontSize);
    void setTitleColor(Color3B color);
    [[nodiscard]] Color3B getTitleColor() const { return m_titleColor; }

    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    [[nodiscard]] bool isFlippedX() const { return m_flippedX; }
    [[nodiscard]] bool isFlippedY() const { return m_flippedY; }

    // The picture the button shows now: the normal, pressed or disabled one.
    [[nodiscard]] const std::string& getShownTextureName() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    template <class T, class... Args> friend T* engine::createAutoreleased(Args&&... args);
    Button();
    ~Button() override;

    [[nodiscard]] Widget* createEmpty() const override;
    void copyProperties(const Widget& source) override;

private:
    [[nodiscard]] Picture& shownPicture();
    [[nodiscard]] Label& title();

    Picture m_normal;
    Picture m_pressed;
    Picture m_disabled;
    RefPtr<Label> m_title; // made on first use
    Color3B m_titleColor = Color3B::white();
    bool m_flippedX = false;
    bool m_flippedY = false;
};

} // namespace engine::ui
