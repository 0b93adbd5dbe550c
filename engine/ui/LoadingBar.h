#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

// A progress bar: its picture shown over the part of its content box given by the percent, growing from
// the left or from the right. The cut is made on screen, so the bar is meant to stand upright. Loading the
// picture makes the content size its size. create() returns it autoreleased.
class LoadingBar : public Widget {
public:
    enum class Direction { LeftToRight, RightToLeft };

    [[nodiscard]] static LoadingBar* create();

    // False when the name finds no picture (the caches log it).
    bool loadTexture(const std::string& name, TextureType type = TextureType::File);
    [[nodiscard]] const std::string& getTextureName() const { return m_picture.getName(); }
    // Clamped to [0, 100].
    void setPercent(float percent);
    [[nodiscard]] float getPercent() const { return m_percent; }
    void setDirection(Direction direction) { m_direction = direction; }
    [[nodiscard]] Direction getDirection() const { return m_direction; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    template <class T, class... Args> friend T* engine::createAutoreleased(Args&&... args);
    LoadingBar();

    [[nodiscard]] Widget* createEmpty() const override;
    void copyProperties(const Widget& source) override;

private:
    Picture m_picture;
    float m_percent = 100.0f;
    Direction m_direction = Direction::LeftToRight;
};

} // namespace engine::ui
