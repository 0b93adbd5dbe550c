/*
 * Draws one picture stretched over the widget's content box, which takes the picture's size only
 * when a load succeeds.
 */
#include "engine/ui/ImageView.h"

namespace engine::ui {

ImageView::ImageView() {
    setAnchorPoint({0.5f, 0.5f});
}

ImageView* ImageView::create() {
    return createAutoreleased<ImageView>();
}

ImageView* ImageView::create(const std::string& name, TextureType type) {
    ImageView* image = create();
    // The widget is autoreleased, so dropping it on failure leaks nothing.
    return image->loadTexture(name, type) ? image : nullptr;
}

bool ImageView::loadTexture(const std::string& name, TextureType type) {
    if (!m_picture.load(name, type)) {
        return false;
    }
    setContentSize(m_picture.getSize());
    return true;
}

void ImageView::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    m_picture.draw(renderer, nodeToWorld, getContentSize(), getDisplayedOpacity(), getDisplayedColor(), m_flippedX,
                   m_flippedY);
}

Widget* ImageView::createEmpty() const {
    return create();
}

void ImageView::copyProperties(const Widget& source) {
    Widget::copyProperties(source);
    const auto& image = static_cast<const ImageView&>(source);
    // Assigned directly rather than through loadTexture(), which would set the content size back
    // to the picture's own and lose a stretch.
    m_picture = image.m_picture;
    m_flippedX = image.m_flippedX;
    m_flippedY = image.m_flippedY;
}

} // namespace engine::ui
