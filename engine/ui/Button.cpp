/*
 * Draws one of three pictures with an optional title over it. The picture is chosen from the
 * widget's state at each draw, so a state change needs no bookkeeping here. The title label is
 * held by the button but not added as a child: draw() centres it, tints it and passes it the
 * opacity itself through drawDetached.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Label.h"
#include "engine/ui/NodeTree.h"

namespace engine::ui {

Button* Button::create() {
    return createAutoreleased<Button>();
}

Button::Button() {
    setAnchorPoint({0.5f, 0.5f});
    setTouchEnabled(true);
}

Button::~Button() = default;

bool Button::loadTextureNormal(const std::string& name, TextureType type) {
    if (!m_normal.load(name, type)) {
        return false;
    }
    // Reached only after a successful load, so a failed one leaves the content size alone.
    setContentSize(m_normal.getSize());
    return true;
}

// Leaves the content size as it is; the picture is stretched over the existing box.
bool Button::loadTexturePressed(const std::string& name, TextureType type) {
    return m_pressed.load(name, type);
}

bool Button::loadTextureDisabled(const std::string& name, TextureType type) {
    return m_disabled.load(name, type);
}

// The disabled look wins over a touch: a highlighted button that looks disabled but has no
// disabled picture shows the normal one, not the pressed one.
Picture& Button::shownPicture() {
    if (showsDisabledLook() && m_disabled.isLoaded()) {
        return m_disabled;
    }
    if (isHighlighted() && !showsDisabledLook() && m_pressed.isLoaded()) {
        return m_pressed;
    }
    return m_normal;
}

const std::string& Button::getShownTextureName() const {
    // shownPicture() changes nothing itself; the cast lets this const getter share its choice with
    // draw().
    return const_cast<Button*>(this)->shownPicture().getName();
}

// Creates the label on demand, so only setters call it; getTitleText() and draw() test m_title and
// create nothing.
Label& Button::title() {
    if (!m_title) {
        m_title = Label::create("");
        m_title->setAnchorPoint({0.5f, 0.5f});
    }
    return *m_title;
}

void Button::setTitleText(const std::string& text) {
    title().setString(text);
}

std::string Button::getTitleText() const {
    return m_title ? m_title->getString() : std::string();
}

void Button::setTitleFont(const std::string& fontPath, float fontSize) {
    title().setFontFile(fontPath.empty() ? Label::DefaultFont : fontPath);
    title().setFontSize(fontSize);
}

void Button::setTitleColor(Color3B color) {
    // Kept here rather than in the label, so it can be set before a title exists. draw() combines
    // it with the displayed colour.
    m_titleColor = color;
}

void Button::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const uint8_t opacity = getDisplayedOpacity();
    const Color3B color = getDisplayedColor();
    shownPicture().draw(renderer, nodeToWorld, getContentSize(), opacity, color, m_flippedX, m_flippedY);
    if (m_title && !m_title->getString().empty()) {
        const Size box = getContentSize();
        // Set at each draw because the box may have changed size, and before the label's transform
        // is read below.
        m_title->setPosition(box.width * 0.5f, box.height * 0.5f);
        // Scales each channel and rounds down: title 200 under tint 128 gives 200 × 128 / 255 =
        // 100.
        const Color3B tinted{static_cast<uint8_t>(m_titleColor.r * color.r / 255),
                             static_cast<uint8_t>(m_titleColor.g * color.g / 255),
                             static_cast<uint8_t>(m_titleColor.b * color.b / 255)};
        drawDetached(*m_title, renderer, nodeToWorld.concat(m_title->getNodeToParentTransform()), opacity, tinted);
    }
}

Widget* Button::createEmpty() const {
    return create();
}

void Button::copyProperties(const Widget& source) {
    Widget::copyProperties(source);
    const auto& button = static_cast<const Button&>(source);
    m_normal = button.m_normal;
    m_pressed = button.m_pressed;
    m_disabled = button.m_disabled;
    m_titleColor = button.m_titleColor;
    m_flippedX = button.m_flippedX;
    m_flippedY = button.m_flippedY;
    // The label is not shared: the copy gets its own with the same font, size and text.
    if (button.m_title) {
        setTitleFont(button.m_title->getFontFile(), button.m_title->getFontSize());
        setTitleText(button.m_title->getString());
    }
}

} // namespace engine::ui
