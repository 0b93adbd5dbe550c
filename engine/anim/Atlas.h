#pragma once

#include "engine/anim/TextureRegion.h"
#include "engine/core/RefCounted.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A text atlas: page pictures and the named regions packed into them (rotated or trimmed). A malformed file
// gives null and one log line "SKELETON: cannot read atlas (file): why".
class Atlas {
public:
    struct Page {
        std::string name; // the picture's file name, relative to the atlas file's folder
        Size size;        // pixels; zero when the file does not say (then taken from the loaded picture)
        RefPtr<Texture2D> texture;
    };

    // Reads the text without loading any picture: regions have no texture yet.
    [[nodiscard]] static std::unique_ptr<Atlas> parse(const std::string& text, const std::string& file);
    // Reads the file through the FileSystem and loads its pages through the TextureCache; null when the file
    // or one of its pictures cannot be loaded.
    [[nodiscard]] static std::unique_ptr<Atlas> load(const std::string& file);

    // The first region of that name, or null.
    [[nodiscard]] const TextureRegion* findRegion(const std::string& name) const;
    [[nodiscard]] const std::vector<Page>& getPages() const { return m_pages; }
    [[nodiscard]] std::size_t getRegionCount() const { return m_regions.size(); }

private:
    struct Region {
        std::string name;
        std::size_t page = 0;
        Vec2 position; // top-left corner on the page, pixels, y down
        bool rotated = false;
        TextureRegion picture;
    };

    void updatePicture(Region& region) const;

    std::vector<Page> m_pages;
    std::vector<Region> m_regions;
};

} // namespace engine
