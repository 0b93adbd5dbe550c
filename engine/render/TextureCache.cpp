/*
 * Keeps one retained texture per key and fills the map on demand. Both loaders ask get() first
 * and, when it has nothing they can use, decode, premultiply and upload the picture, then store
 * the result. A failed decode or upload stores nothing, so the next request for that path tries
 * again.
 */
#include "engine/render/TextureCache.h"

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Premultiplied here, in place, so that making the texture takes no second copy of a big picture.
Image decode(const std::string& path) {
    Image image = Image::load(path);
    image.premultiply();
    return image;
}

} // namespace

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::load(const std::string& path) {
    Texture2D* cached = get(path);
    // A trimmed entry lacks the picture's border, so it counts as a miss here and add() puts the
    // whole picture in its place under the same key.
    if (cached && !cached->isTrimmed()) {
        return cached;
    }
    const Image image = decode(path);
    return image.isEmpty() ? nullptr : add(path, image);
}

Texture2D* TextureCache::loadTrimmed(const std::string& path) {
    if (Texture2D* cached = get(path)) {
        return cached;
    }
    const Image image = decode(path);
    Texture2D* texture = image.isEmpty() ? nullptr : Texture2D::createTrimmed(image);
    if (texture) {
        m_textures[path] = texture;
    }
    return texture;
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
        // A count of 1 is the map's own reference. erase() returns the next iterator, so an erased
        // one is not advanced.
        it = it->second->getReferenceCount() == 1 ? m_textures.erase(it) : std::next(it);
    }
}

void TextureCache::clear() {
    m_textures.clear();
}

} // namespace engine
