#pragma once

#include "engine/core/RefCounted.h"

#include <map>
#include <string>

namespace engine {

class Image;
class Texture2D;

// Textures by key (the picture's path, as the content names it). The cache retains what it holds; purge
// drops the textures nobody else retains. Main thread only; cleared when the view closes.
class TextureCache {
public:
    [[nodiscard]] static TextureCache& instance();

    // The cached texture, else the picture decoded through the FileSystem and premultiplied; null (logged)
    // when it cannot be loaded.
    // The texture holds the whole picture (one cached trimmed is loaded again whole, for pixel addressing).
    [[nodiscard]] Texture2D* load(const std::string& path);
    // Like load(), but a new texture is made with Texture2D::createTrimmed; any cached one is returned.
    [[nodiscard]] Texture2D* loadTrimmed(const std::string& path);
    // Caches a texture made from an image under `key` (replacing any); null when the upload fails.
    Texture2D* add(const std::string& key, const Image& image);
    [[nodiscard]] Texture2D* get(const std::string& key) const;
    void remove(const std::string& key);

    // Drops every texture that only the cache holds.
    void purgeUnused();
    void clear();
    [[nodiscard]] std::size_t size() const { return m_textures.size(); }

private:
    std::map<std::string, RefPtr<Texture2D>> m_textures;
};

} // namespace engine
