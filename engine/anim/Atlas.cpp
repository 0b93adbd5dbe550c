/*
 * Reads a text atlas line by line into pages and regions, and works out each region's texture
 * coordinates. parse() needs only the text; load() runs it on a file's content, then loads the
 * page pictures and computes the coordinates a second time, now with textures and with page sizes
 * the text left out. Both passes use updatePicture(), which starts from the stored position, size
 * and rotation, so repeating it does not add up. An error in either step drops the whole atlas.
 * findRegion() hands out pointers into the atlas, which must outlive their use.
 */
#include "engine/anim/Atlas.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"

#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

// Strips "\r" too, because getline leaves it on lines ending in "\r\n". Text of nothing but such
// characters becomes empty, which parse() takes for a blank line.
std::string trimmed(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

// Reads exactly `count` comma-separated numbers.
bool readNumbers(const std::string& value, int count, float* out) {
    std::stringstream stream(value);
    std::string item;
    int read = 0;
    while (std::getline(stream, item, ',')) {
        item = trimmed(item);
        char* end = nullptr;
        double number = std::strtod(item.c_str(), &end);
        // Testing the count before the write below keeps `out` within bounds: "1,2,3" read for two
        // numbers fails at the third. "12px" fails because strtod stops before the end. After a
        // failure `out` may hold the numbers read so far.
        if (read == count || item.empty() || *end != '\0') {
            return false;
        }
        out[read++] = static_cast<float>(number);
    }
    return read == count;
}

} // namespace

std::unique_ptr<Atlas> Atlas::parse(const std::string& text, const std::string& file) {
    auto atlas = std::unique_ptr<Atlas>(new Atlas());
    // Returns a null that converts to the result type, so callers can log and leave in one
    // statement.
    auto fail = [&](int lineNumber, const std::string& why) {
        log("SKELETON: cannot read atlas (%s): line %d: %s", file.c_str(), lineNumber, why.c_str());
        return nullptr;
    };
    std::stringstream lines(text);
    std::string line;
    int lineNumber = 0;
    // `expectPage` and `region` decide what a line means. In "a.png", "size: 64,32", "head", "xy:
    // 2,4" the first line names a page, the second describes it while `region` is null, the third
    // opens a region and the fourth belongs to that region.
    bool expectPage = true;
    Region* region = nullptr;
    // One flag per region, at the same index as in m_regions: a stated size of 0 passes the final
    // check, a missing size does not.
    std::vector<bool> hasSize;
    while (std::getline(lines, line)) {
        ++lineNumber;
        std::string content = trimmed(line);
        if (content.empty()) {
            expectPage = true; // a blank line ends a page
            continue;
        }
        if (expectPage) {
            atlas->m_pages.push_back({content, {}, {}});
            expectPage = false;
            // Without this, the new page's keys would go to the last region of the page before.
            region = nullptr;
            continue;
        }
        // A region name is recognised by having no colon, so it cannot contain one. A page name
        // may, since its place after a blank line marks it.
        std::size_t colon = content.find(':');
        if (colon == std::string::npos) {
            atlas->m_regions.push_back({});
            // Taken anew after each push_back, which may move the regions and leave an older
            // pointer dangling.
            region = &atlas->m_regions.back();
            region->name = content;
            region->page = atlas->m_pages.size() - 1;
            hasSize.push_back(false);
            continue;
        }
        std::string key = trimmed(content.substr(0, colon));
        std::string value = trimmed(content.substr(colon + 1));
        float n[4] = {};
        if (!region) {
            if (key == "size") {
                // updatePicture() divides by the page size, so a stated size must be positive;
                // leaving the key out is allowed.
                if (!readNumbers(value, 2, n) || n[0] <= 0.0f || n[1] <= 0.0f) {
                    return fail(lineNumber, "bad page size \"" + value + "\"");
                }
                atlas->m_pages.back().size = {n[0], n[1]};
            }
            continue; // format, filter, repeat and newer page keys do not change how regions are cut
        }
        TextureRegion& picture = region->picture;
        // When numbers are bad, the condition that read them turns false and no later branch
        // matches the same key, so `ok` stays false until the check below. Unknown keys leave it
        // true and are skipped.
        bool ok = true;
        if (key == "rotate") {
            region->rotated = value == "true" || value == "90";
            ok = region->rotated || value == "false" || value == "0";
        } else if (key == "xy" && (ok = readNumbers(value, 2, n))) {
            region->position = {n[0], n[1]};
        } else if (key == "size" && (ok = readNumbers(value, 2, n))) {
            picture.packedSize = {n[0], n[1]};
            hasSize.back() = true;
        } else if (key == "bounds" && (ok = readNumbers(value, 4, n))) {
            // "bounds" combines "xy" and "size", just as "offsets" combines "offset" and "orig".
            region->position = {n[0], n[1]};
            picture.packedSize = {n[2], n[3]};
            hasSize.back() = true;
        } else if (key == "orig" && (ok = readNumbers(value, 2, n))) {
            picture.originalSize = {n[0], n[1]};
        } else if (key == "offset" && (ok = readNumbers(value, 2, n))) {
            picture.offset = {n[0], n[1]};
        } else if (key == "offsets" && (ok = readNumbers(value, 4, n))) {
            picture.offset = {n[0], n[1]};
            picture.originalSize = {n[2], n[3]};
        }
        if (!ok) {
            return fail(lineNumber,
                        "bad value \"" + value + "\" for \"" + key + "\" of region \"" + region->name + "\"");
        }
    }
    // Happens only when every line is blank, as the first line with content makes a page.
    if (atlas->m_pages.empty()) {
        return fail(lineNumber, "no pages");
    }
    // Sizes are checked only now because a region's keys may come in any order.
    for (std::size_t i = 0; i < atlas->m_regions.size(); ++i) {
        Region& r = atlas->m_regions[i];
        if (!hasSize[i] || r.picture.packedSize.width < 0.0f || r.picture.packedSize.height < 0.0f) {
            log("SKELETON: cannot read atlas (%s): region \"%s\" has no size", file.c_str(), r.name.c_str());
            return nullptr;
        }
        // Untrimmed regions often leave the original size out.
        if (r.picture.originalSize.width <= 0.0f || r.picture.originalSize.height <= 0.0f) {
            r.picture.originalSize = r.picture.packedSize;
        }
        atlas->updatePicture(r);
    }
    return atlas;
}

std::unique_ptr<Atlas> Atlas::load(const std::string& file) {
    std::string text = FileSystem::instance().readText(file);
    if (text.empty()) {
        log("SKELETON: cannot read atlas (%s): the file is missing or empty", file.c_str());
        return nullptr;
    }
    std::unique_ptr<Atlas> atlas = parse(text, file);
    if (!atlas) {
        return nullptr;
    }
    std::size_t slash = file.find_last_of('/');
    // Keeps the slash: "ui/hero.atlas" gives "ui/", and a path without a folder gives an empty
    // prefix.
    std::string folder = slash == std::string::npos ? "" : file.substr(0, slash + 1);
    for (Page& page : atlas->m_pages) {
        page.texture = TextureCache::instance().load(folder + page.name);
        if (!page.texture) {
            log("SKELETON: cannot read atlas (%s): page picture \"%s\" cannot be loaded", file.c_str(),
                page.name.c_str());
            return nullptr;
        }
        // Testing the width is enough, since parse() stores both sides as positive or neither. A
        // size stated in the text wins over the picture's own.
        if (page.size.width <= 0.0f) {
            page.size = page.texture->getContentSize();
        }
    }
    for (Region& region : atlas->m_regions) {
        atlas->updatePicture(region);
    }
    return atlas;
}

const TextureRegion* Atlas::findRegion(const std::string& name) const {
    for (const Region& region : m_regions) {
        if (region.name == name) {
            return &region.picture;
        }
    }
    return nullptr;
}

void Atlas::updatePicture(Region& region) const {
    const Page& page = m_pages[region.page];
    TextureRegion& picture = region.picture;
    picture.texture = page.texture.get();
    // Without a page size yet the coordinates stay in pixels until load() knows the picture's size.
    float pageWidth = page.size.width > 0.0f ? page.size.width : 1.0f;
    float pageHeight = page.size.height > 0.0f ? page.size.height : 1.0f;
    float w = picture.packedSize.width;
    float h = picture.packedSize.height;
    // A rotated region is stored turned a quarter counter-clockwise, so it covers h × w on the page.
    float left = region.position.x / pageWidth;
    float top = region.position.y / pageHeight;
    // A 30 × 40 region at (10, 20) on a 100 × 200 page spans 0.1 to 0.4 across and 0.1 to 0.3
    // down; rotated, it spans 0.1 to 0.5 and 0.1 to 0.25.
    float right = (region.position.x + (region.rotated ? h : w)) / pageWidth;
    float bottom = (region.position.y + (region.rotated ? w : h)) / pageHeight;
    if (region.rotated) {
        // Corners are listed as the upright picture's bottom left, bottom right, top right and top
        // left. Turned counter-clockwise, its bottom left lies at the bottom right of the stored
        // area.
        picture.uvs = {Vec2{right, bottom}, Vec2{right, top}, Vec2{left, top}, Vec2{left, bottom}};
    } else {
        picture.uvs = {Vec2{left, bottom}, Vec2{right, bottom}, Vec2{right, top}, Vec2{left, top}};
    }
}

} // namespace engine
