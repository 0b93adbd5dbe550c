#include "engine/render/Texture2D.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/Image.h"

#include <string>

namespace engine {

Texture2D* Texture2D::create(const Image& image) {
    if (image.isEmpty()) {
        log("TEXTURE: cannot create (empty image): no pixels");
        return nullptr;
    }
    if (image.isPremultiplied()) {
        return create(image.getData(), image.getWidth(), image.getHeight(), true);
    }
    Image premultiplied = image;
    premultiplied.premultiply();
    return create(premultiplied.getData(), premultiplied.getWidth(), premultiplied.getHeight(), true);
}

Texture2D* Texture2D::create(const uint8_t* pixels, int width, int height, bool premultiplied) {
    const std::string id = std::to_string(width) + "x" + std::to_string(height);
    if (width <= 0 || height <= 0) {
        log("TEXTURE: cannot create (%s): size must be positive", id.c_str());
        return nullptr;
    }
    glGetError();
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (!checkGl("TEXTURE", "upload", id.c_str())) {
        glDeleteTextures(1, &name);
        return nullptr;
    }
    return createAutoreleased<Texture2D>(name, width, height, premultiplied);
}

Texture2D::Texture2D(unsigned int name, int width, int height, bool premultiplied)
    : m_name(name), m_width(width), m_height(height), m_premultiplied(premultiplied) {}

Texture2D::~Texture2D() {
    GLuint name = m_name;
    glDeleteTextures(1, &name);
}

} // namespace engine
