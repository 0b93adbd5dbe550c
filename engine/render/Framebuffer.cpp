/*
 * Makes a texture that can be drawn into and reads its pixels back. create() attaches a texture to
 * a new GL framebuffer and returns an object only if GL reports the pair complete. begin() pushes
 * a target on the renderer and end() pops one, so the calls must be paired and nested. Attaching
 * and reading go straight to GL instead, through a guard that restores the earlier binding.
 */
#include "engine/render/Framebuffer.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <string>
#include <vector>

namespace engine {

namespace {

// Binds a framebuffer and puts the previous one back when it goes out of scope.
class FramebufferBinding {
public:
    explicit FramebufferBinding(GLuint framebuffer) {
        // Asks GL instead of assuming 0, since another framebuffer may be bound at this point.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_previous);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    }
    ~FramebufferBinding() { glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(m_previous)); }

private:
    GLint m_previous = 0;
};

} // namespace

Framebuffer* Framebuffer::create(int width, int height) {
    const std::string id = std::to_string(width) + "x" + std::to_string(height);
    Texture2D* texture = Texture2D::create(nullptr, width, height, true);
    if (!texture) {
        return nullptr;
    }
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    GLenum status = GL_FRAMEBUFFER_COMPLETE;
    {
        // The inner scope ends the binding before the status is acted on, so a rejected
        // framebuffer is not bound when it is deleted.
        FramebufferBinding binding(framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(), 0);
        status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    }
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("RENDER: framebuffer incomplete (%s): status 0x%04x", id.c_str(), status);
        glDeleteFramebuffers(1, &framebuffer);
        return nullptr;
    }
    auto* result = new Framebuffer(framebuffer, texture, width, height);
    result->autorelease();
    return result;
}

Framebuffer::Framebuffer(unsigned int framebuffer, Texture2D* texture, int width, int height)
    : m_framebuffer(framebuffer), m_texture(texture), m_width(width), m_height(height) {}

Framebuffer::~Framebuffer() {
    GLuint framebuffer = m_framebuffer;
    // The framebuffer goes first; m_texture gives up its reference only after this body.
    glDeleteFramebuffers(1, &framebuffer);
}

void Framebuffer::begin(Renderer& renderer) const {
    RenderTarget target;
    target.framebuffer = m_framebuffer;
    target.viewportWidth = m_width;
    target.viewportHeight = m_height;
    target.area = {static_cast<float>(m_width), static_cast<float>(m_height)};
    renderer.pushTarget(target);
}

void Framebuffer::end(Renderer& renderer) const {
    renderer.popTarget();
}

void Framebuffer::readPixels(uint8_t* destination) const {
    FramebufferBinding binding(m_framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, destination);
    checkGl("RENDER", "read-back", "render texture");
}

Image Framebuffer::readImage() const {
    // Marked premultiplied, so that a later premultiply() does not darken the colours a second
    // time.
    Image image(m_width, m_height, true);
    readPixels(image.getData());
    // Rows 0, 1, 2 as GL delivers them become 2, 1, 0.
    image.flipVertical();
    return image;
}

} // namespace engine
