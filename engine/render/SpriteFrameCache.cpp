/*
 * Loads sprite sheets into a map from frame name to frame. addSheet parses the property list,
 * loads the texture and checks every frame into a temporary list, and touches the maps only when
 * all of that has succeeded. m_frames holds the frames under their names and aliases, while
 * m_sheets remembers which names a sheet brought, so that removeSheet can find them again. Sheets
 * share one name space, so getFrame needs no sheet.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/core/FileSystem.h"
#include "engine/core/Geometry.h"
#include "engine/core/Log.h"
#include "engine/render/PlistValue.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <cstdlib>
#include <utility>

namespace engine {

namespace {

// Reads the floats of "{x,y}" or "{{x,y},{w,h}}"; false unless exactly `count` numbers are there.
bool readNumbers(const std::string& text, float* out, int count) {
    // Braces and spaces are dropped, not matched: "{{2,3},{10,20}}" becomes "2,3,10,20".
    std::string cleaned;
    for (char c : text) {
        if (c != '{' && c != '}' && c != ' ') {
            cleaned += c;
        }
    }
    const char* p = cleaned.c_str();
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        out[i] = std::strtof(p, &end);
        // strtof leaves end at p when it finds no number. Each number but the last must be
        // followed by a comma, and the last by the end of the text, so "1,2,3" fails for a count
        // of 2. Numbers read before a failure are already in out.
        if (end == p || (i + 1 < count ? *end != ',' : *end != '\0')) {
            return false;
        }
        p = end + (i + 1 < count ? 1 : 0);
    }
    return true;
}

// Formats 2 and 3 store the same four facts under different keys, so parseFrame takes the key
// names as data.
struct FrameKeys {
    const char* rect;
    const char* offset;
    const char* rotated;
    const char* sourceSize;
};

constexpr FrameKeys Format2Keys{"frame", "offset", "rotated", "sourceSize"};
constexpr FrameKeys Format3Keys{"textureRect", "spriteOffset", "textureRotated", "spriteSourceSize"};

// Keeps the slash, so a file name can be appended directly: "ui/menu.plist" gives "ui/". A path
// without a folder gives an empty string.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Takes the first name present in the metadata, relative to the sheet's folder. With neither, the
// sheet's own path is used with its extension replaced: "ui/menu.plist" gives "ui/menu.png".
std::string texturePathOf(const std::string& plistPath, const PlistValue& metadata) {
    std::string name = metadata.stringOr("textureFileName", "");
    if (name.empty()) {
        name = metadata.stringOr("realTextureFileName", "");
    }
    if (name.empty()) {
        const std::size_t dot = plistPath.find_last_of('.');
        return (dot == std::string::npos ? plistPath : plistPath.substr(0, dot)) + ".png";
    }
    return folderOf(plistPath) + name;
}

// A frame as read from the sheet, before any SpriteFrame exists, so a bad entry later in the sheet
// can still abandon the whole load.
struct ParsedFrame {
    std::string name;
    std::vector<std::string> aliases;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size sourceSize;
};

// Empty `error` on success.
ParsedFrame parseFrame(const std::string& name, const PlistValue& dict, const FrameKeys& keys, Size textureSize,
                       std::string& error) {
    // error is set on failure but not cleared on success, so it must be empty on entry.
    ParsedFrame frame;
    frame.name = name;
    float r[4] = {};
    float o[2] = {};
    float s[2] = {};
    // The offset may be absent and then counts as zero. The rectangle and source size have an
    // empty default, which readNumbers refuses, so they are required.
    if (!dict.isDict() || !readNumbers(dict.stringOr(keys.rect, ""), r, 4) ||
        !readNumbers(dict.stringOr(keys.offset, "{0,0}"), o, 2) ||
        !readNumbers(dict.stringOr(keys.sourceSize, ""), s, 2)) {
        error = "frame \"" + name + "\" lacks a readable " + keys.rect + ", " + keys.offset + " or " + keys.sourceSize;
        return frame;
    }
    if (dict.find("vertices") || dict.find("triangles")) {
        error = "frame \"" + name + "\" is polygon-packed, which is not supported";
        return frame;
    }
    frame.rect = Rect(r[0], r[1], r[2], r[3]);
    frame.rotated = dict.boolOr(keys.rotated, false);
    frame.offset = Vec2(o[0], o[1]);
    frame.sourceSize = Size(s[0], s[1]);
    // The sheet gives the size in the picture's own orientation, but a rotated picture lies on its
    // side in the texture. A 30 by 10 frame that is rotated covers 10 by 30 pixels there, and the
    // bounds test has to use those numbers.
    const float packedWidth = frame.rotated ? r[3] : r[2];
    const float packedHeight = frame.rotated ? r[2] : r[3];
    // Compares unrotated sizes, since the source size is in the picture's orientation too.
    // Touching the source size or the texture edge exactly is allowed.
    if (r[2] < 0 || r[3] < 0 || r[2] > s[0] || r[3] > s[1]) {
        error = "frame \"" + name + "\" is larger than its source size";
    } else if (r[0] < 0 || r[1] < 0 || r[0] + packedWidth > textureSize.width ||
               r[1] + packedHeight > textureSize.height) {
        error = "frame \"" + name + "\" lies outside the texture";
    }
    if (const PlistValue* aliases = dict.find("aliases")) {
        // Only the entries' values are alias names; their keys are ignored.
        for (const auto& alias : aliases->getEntries()) {
            frame.aliases.push_back(alias.second.getString());
        }
    }
    return frame;
}

} // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSheet(const std::string& plistPath) {
    const FileSystem& files = FileSystem::instance();
    if (!files.exists(plistPath)) {
        log("SHEET: sheet missing (%s): not in any search folder", plistPath.c_str());
        return false;
    }
    const std::string text = files.readText(plistPath);
    std::string error;
    const PlistValue root = PlistValue::parse(text, error);
    if (!root.isDict()) {
        log("SHEET: sheet unreadable (%s): %s", plistPath.c_str(), error.c_str());
        return false;
    }
    const PlistValue* frames = root.find("frames");
    if (!frames || !frames->isDict()) {
        log("SHEET: frame list missing (%s): no \"frames\" dict", plistPath.c_str());
        return false;
    }
    // Lets a sheet without metadata go through the same lookups, which then give format 2 and a
    // texture named after the sheet.
    static const PlistValue noMetadata;
    const PlistValue* metadata = root.find("metadata");
    metadata = metadata ? metadata : &noMetadata;
    const int format = static_cast<int>(metadata->numberOr("format", 2));
    if (format != 2 && format != 3) {
        log("SHEET: format unsupported (%s): format %d, only 2 and 3 are read", plistPath.c_str(), format);
        return false;
    }
    const std::string texturePath = texturePathOf(plistPath, *metadata);
    if (!files.exists(texturePath)) {
        log("SHEET: texture missing (%s): %s is not in any search folder", plistPath.c_str(), texturePath.c_str());
        return false;
    }
    Texture2D* texture = TextureCache::instance().load(texturePath);
    if (!texture) {
        return false; // the picture's own log line says why
    }

    // Nothing is stored while frames are being parsed, so a malformed frame leaves an earlier load
    // of this sheet in place.
    std::vector<ParsedFrame> parsed;
    for (const auto& [name, dict] : frames->getEntries()) {
        parsed.push_back(
            parseFrame(name, dict, format == 3 ? Format3Keys : Format2Keys, texture->getContentSize(), error));
        if (!error.empty()) {
            log("SHEET: frame malformed (%s): %s", plistPath.c_str(), error.c_str());
            return false;
        }
    }

    // Comes after the last check and before the new names go in. Names that the sheet no longer
    // contains would otherwise remain from the earlier load.
    removeSheet(plistPath);
    std::vector<std::string>& names = m_sheets[plistPath];
    for (const ParsedFrame& p : parsed) {
        // An alias gets the same SpriteFrame object as the main name, not a copy. Each name is
        // recorded so that removeSheet erases the aliases as well.
        SpriteFrame* frame = SpriteFrame::create(texture, p.rect, p.rotated, p.offset, p.sourceSize);
        names.push_back(p.name);
        addFrame(p.name, frame);
        for (const std::string& alias : p.aliases) {
            names.push_back(alias);
            addFrame(alias, frame);
        }
    }
    return true;
}

void SpriteFrameCache::removeSheet(const std::string& plistPath) {
    auto sheet = m_sheets.find(plistPath);
    if (sheet == m_sheets.end()) {
        return;
    }
    for (const std::string& name : sheet->second) {
        m_frames.erase(name);
    }
    m_sheets.erase(sheet);
}

void SpriteFrameCache::addFrame(const std::string& name, SpriteFrame* frame) {
    if (frame) {
        m_frames[name] = frame;
    }
}

// Logs each miss, so hasFrame is the way to ask whether a name exists. The caller must retain the
// frame to keep it beyond its removal from the cache.
SpriteFrame* SpriteFrameCache::getFrame(const std::string& name) const {
    auto found = m_frames.find(name);
    if (found == m_frames.end()) {
        log("SHEET: frame not found (%s): no loaded sheet has it", name.c_str());
        return nullptr;
    }
    return found->second.get();
}

void SpriteFrameCache::purgeUnused() {
    // A frame with aliases is held once per name.
    std::map<const SpriteFrame*, int> cacheReferences;
    for (const auto& entry : m_frames) {
        ++cacheReferences[entry.second.get()];
    }
    for (auto it = m_frames.begin(); it != m_frames.end();) {
        const bool unused = it->second->getReferenceCount() == cacheReferences[it->second.get()];
        it = unused ? m_frames.erase(it) : std::next(it);
    }
}

// Both maps go together, so hasSheet does not report sheets whose frames are gone. Frames retained
// elsewhere live on.
void SpriteFrameCache::clear() {
    m_frames.clear();
    m_sheets.clear();
}

} // namespace engine
