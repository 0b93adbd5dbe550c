/*
 * Draws nodes into an off-screen framebuffer and gives the result out as a texture, an image or
 * raw pixels. begin() or beginWithClear() opens a pass, draw() needs an open one, and end() closes
 * it. m_openPasses counts them so that the asserts catch unbalanced calls.
 */
#include "engine/scene/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <cassert>

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
    Renderer* renderer = Renderer::current();
    if (!renderer) {
        log("RENDER: render texture not created (%dx%d): no open view", width, height);
        return nullptr;
    }
    Framebuffer* framebuffer = Framebuffer::create(width, height);
    if (!framebuffer) {
        return nullptr;
    }
    auto* texture = new RenderTexture(framebuffer, *renderer);
    texture->autorelease();
    return texture;
}

RenderTexture::RenderTexture(Framebuffer* framebuffer, Renderer& renderer)
    : m_framebuffer(framebuffer), m_sprite(Sprite::createWithTexture(framebuffer->getTexture())),
      m_renderer(&renderer) {
    // Without the flip the sprite would show the drawn picture upside down.
    m_sprite->setFlippedY(true);
}

RenderTexture::~RenderTexture() {
    assert(m_openPasses == 0 && "render texture destroyed inside begin/end");
}

void RenderTexture::begin() {
    ++m_openPasses;
    m_framebuffer->begin(*m_renderer);
}

void RenderTexture::beginWithClear(Color4F color) {
    begin();
    m_renderer->clear(color);
}

void RenderTexture::end() {
    assert(m_openPasses > 0 && "end without begin");
    --m_openPasses;
    m_framebuffer->end(*m_renderer);
}

// Opens and closes a pass of its own, so the caller needs none.
void RenderTexture::clear(Color4F color) {
    beginWithClear(color);
    end();
}

// Starting from the identity leaves out the transforms of the node's parents, while its own
// position, scale and rotation still count.
void RenderTexture::draw(Node& node) {
    assert(m_openPasses > 0 && "draw outside begin/end");
    node.visit(*m_renderer, AffineTransform::identity());
}

Texture2D* RenderTexture::getTexture() const {
    return m_framebuffer->getTexture();
}
int RenderTexture::getWidth() const {
    return m_framebuffer->getWidth();
}
int RenderTexture::getHeight() const {
    return m_framebuffer->getHeight();
}

Image RenderTexture::newImage() {
    // Drawing the renderer still holds back must reach the framebuffer before the pixels are read.
    m_renderer->flush();
    return m_framebuffer->readImage();
}

// The caller owns the destination, which must have room for the whole picture.
void RenderTexture::readPixels(uint8_t* destination) {
    m_renderer->flush();
    m_framebuffer->readPixels(destination);
}

bool RenderTexture::saveToFile(const std::string& fullPath) {
    const Image image = newImage();
    if (!image.savePng(fullPath)) {
        log("RENDER: render texture not saved (%s): the PNG could not be written", fullPath.c_str());
        return false;
    }
    return true;
}

} // namespace engine
