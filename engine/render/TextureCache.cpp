#include "engine/render/TextureCache.h"

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::load(const std::string& path) {
    if (Texture2D* cached = get(path)) {
        return cached;
    }
    Image image = Image::load(path);
    return image.isEmpty() ? nullptr : add(path, image);
}

Texture2D* TextureCache::add(const std::string& key, const Image& image) {
    Texture2D* texture = Texture2D::create(image);
    if (texture) {
        m_textures[key] = texture;
    }
    return texture;
}

Texture2D* TextureCache::get(const std::string& key) const {
    auto found = m_textures.find(key);
    return found == m_textures.end() ? nullptr : found->second.get();
}

void TextureCache::remove(const std::string& key) {
    m_textures.erase(key);
}

void TextureCache::purgeUnused() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        it = it->second->getReferenceCount() == 1 ? m_textures.erase(it) : std::next(it);
    }
}

void TextureCache::clear() {
    m_textures.clear();
}

} // namespace engine
