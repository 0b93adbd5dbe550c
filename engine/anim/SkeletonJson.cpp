/*
 * Turns skeleton JSON text into SkeletonData, either one skeleton per document or several
 * armatures from one. The text is parsed first, then a DocumentReader walks the tree and resolves
 * names to indices as it goes, which fixes the order: bones, slots, skins, events, animations.
 * Problems that make the data unusable stop the reading with one logged message and a null or
 * empty result. Features that can be left out are collected and logged once, and the rest of the
 * skeleton is still returned.
 */
#include "engine/anim/SkeletonJson.h"

#include "engine/anim/SkeletonData.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

namespace engine {

namespace {

using rapidjson::Value;

constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;

// Reads one skeleton document. Every read* method returns false after recording why in m_error, so the
// first problem found is the one reported.
class DocumentReader {
public:
    // Keeps a reference to the lookup, so the lookup must outlive the reader; readDocument only
    // uses a reader as a local variable.
    DocumentReader(float scale, const SkeletonJson::RegionLookup& regions) : m_scale(scale), m_regions(regions) {}

    bool read(const Value& root, SkeletonData& data);
    [[nodiscard]] const std::string& getError() const { return m_error; }
    [[nodiscard]] const std::set<std::string>& getUnsupported() const { return m_unsupported; }

private:
    // Returns false so that a caller can record the reason and leave in one statement. Callers
    // stop at the first false, which keeps a later message from replacing this one.
    bool fail(const std::string& why) {
        m_error = why;
        return false;
    }
    // Notes a feature that is ignored and lets reading go on. The set keeps one entry per feature
    // however often it occurs.
    void unsupported(const std::string& feature) { m_unsupported.insert(feature); }

    bool readHeader(const Value& root, SkeletonData& data);
    bool readBones(const Value& bones, SkeletonData& data);
    bool readSlots(const Value& slots, SkeletonData& data);
    bool readSkins(const Value& skins, SkeletonData& data);
    bool readSkin(const std::string& name, const Value& attachments, SkeletonData& data);
    // A true result with skipped set means the attachment is of an unsupported kind: the document
    // stays usable, but out must not be stored.
    bool readAttachment(const std::string& key, const Value& value, const std::string& where, Attachment& out,
                        bool& skipped);
    bool readRegion(const Value& value, const std::string& where, Attachment& out);
    bool readBoundingBox(const Value& value, const std::string& where, Attachment& out, bool& skipped);
    bool readEvents(const Value& events, SkeletonData& data);
    bool readAnimation(const std::string& name, const Value& value, const SkeletonData& data, SkeletonAnimation& out);
    bool readBoneTimelines(const Value& bones, const SkeletonData& data, SkeletonAnimation& out,
                           const std::string& where);
    bool readSlotTimelines(const Value& slots, const SkeletonData& data, SkeletonAnimation& out,
                           const std::string& where);
    bool readEventTimeline(const Value& keys, const SkeletonData& data, SkeletonAnimation& out,
                           const std::string& where);
    bool readDrawOrderTimeline(const Value& keys, const SkeletonData& data, SkeletonAnimation& out,
                               const std::string& where);
    bool readCurve(const Value& key, const std::string& where, Curve& out);
    bool readKeyTime(const Value& key, const std::string& where, float& time);

    // Optional members: absent keeps `out` as it is; present with the wrong type fails.
    bool number(const Value& object, const char* key, const std::string& where, float& out);
    bool integer(const Value& object, const char* key, const std::string& where, int& out);
    bool text(const Value& object, const char* key, const std::string& where, std::string& out);
    bool boolean(const Value& object, const char* key, const std::string& where, bool& out);
    bool color(const Value& object, const char* key, const std::string& where, Color4F& out);
    bool array(const Value& object, const char* key, const std::string& where, const Value*& out);
    bool object(const Value& object, const char* key, const std::string& where, const Value*& out);

    // Multiplies lengths and positions while reading; angles and scale factors are not touched by
    // it.
    float m_scale;
    const SkeletonJson::RegionLookup& m_regions;
    std::string m_error;
    std::set<std::string> m_unsupported;
};

std::string quoted(const std::string& name) {
    return "\"" + name + "\"";
}

// The value must be a JSON object, because FindMember may not be called on other kinds. Callers
// check IsObject first.
const Value* member(const Value& object, const char* key) {
    auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// Takes two hex digits per channel and leaves alpha at 1 when only six are given. For example,
// ff8000 gives 255/255 = 1, 128/255 = about 0.502, 0 and alpha 1. On failure out is not changed.
bool parseHexColor(const std::string& hex, Color4F& out) {
    if (hex.size() != 6 && hex.size() != 8) {
        return false;
    }
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int value = 0;
        for (std::size_t j = i; j < i + 2; ++j) {
            char c = hex[j];
            int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
            if (digit < 0) {
                return false;
            }
            value = value * 16 + digit;
        }
        channels[i / 2] = static_cast<float>(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// Accepts whole numbers as well as fractions, since GetDouble converts both.
bool DocumentReader::number(const Value& object, const char* key, const std::string& where, float& out) {
    const Value* value = member(object, key);
    if (!value) {
        return true;
    }
    if (!value->IsNumber() || !std::isfinite(value->GetDouble())) {
        return fail(where + ": \"" + key + "\" is not a number");
    }
    out = static_cast<float>(value->GetDouble());
    return true;
}

// IsInt is true only for values stored as whole numbers that fit an int, so 2.0 and 3000000000
// both fail.
bool DocumentReader::integer(const Value& object, const char* key, const std::string& where, int& out) {
    const Value* value = member(object, key);
    if (!value) {
        return true;
    }
    if (!value->IsInt()) {
        return fail(where + ": \"" + key + "\" is not an integer");
    }
    out = value->GetInt();
    return true;
}

bool DocumentReader::text(const Value& object, const char* key, const std::string& where, std::string& out) {
    const Value* value = member(object, key);
    if (!value) {
        return true;
    }
    // An explicit null means an empty string, which is not the same as an absent member. That is
    // how a slot or an attachment key says that nothing is shown: the name becomes empty instead
    // of keeping a default.
    if (value->IsNull()) {
        out.clear();
        return true;
    }
    if (!value->IsString()) {
        return fail(where + ": \"" + key + "\" is not a string");
    }
    out.assign(value->GetString(), value->GetStringLength());
    return true;
}

bool DocumentReader::boolean(const Value& object, const char* key, const std::string& where, bool& out) {
    const Value* value = member(object, key);
    if (!value) {
        return true;
    }
    if (!value->IsBool()) {
        return fail(where + ": \"" + key + "\" is not true or false");
    }
    out = value->GetBool();
    return true;
}

bool DocumentReader::color(const Value& object, const char* key, const std::string& where, Color4F& out) {
    std::string hex;
    if (!text(object, key, where, hex)) {
        return false;
    }
    // Presence is tested again because text also succeeds for an absent member, where the default
    // colour must stay. A null colour is present but gives an empty string, so it fails as a
    // malformed colour.
    if (member(object, key) && !parseHexColor(hex, out)) {
        return fail(where + ": \"" + key + "\" is not a colour RRGGBB[AA]");
    }
    return true;
}

// Unlike the scalar readers this one always overwrites out: an absent member gives null, and the
// caller decides whether that is allowed.
bool DocumentReader::array(const Value& object, const char* key, const std::string& where, const Value*& out) {
    out = member(object, key);
    if (out && !out->IsArray()) {
        return fail(where + ": \"" + key + "\" is not an array");
    }
    return true;
}

bool DocumentReader::object(const Value& object, const char* key, const std::string& where, const Value*& out) {
    out = member(object, key);
    if (out && !out->IsObject()) {
        return fail(where + ": \"" + key + "\" is not an object");
    }
    return true;
}

// On failure data may be partly filled, so the caller has to discard it.
bool DocumentReader::read(const Value& root, SkeletonData& data) {
    if (!root.IsObject()) {
        return fail("the document is not a JSON object");
    }
    const Value* bones = nullptr;
    const Value* slots = nullptr;
    const Value* events = nullptr;
    const Value* animations = nullptr;
    // The kinds of these members are checked before any of them is read, so the steps below can
    // iterate over them without checking again.
    if (!readHeader(root, data) || !array(root, "bones", "skeleton", bones) ||
        !array(root, "slots", "skeleton", slots) || !object(root, "events", "skeleton", events) ||
        !object(root, "animations", "skeleton", animations)) {
        return false;
    }
    if (!bones || bones->Empty()) {
        return fail("it has no bones");
    }
    // Slots refer to bones by name and are resolved at once, so the bones must be complete by
    // then.
    if (!readBones(*bones, data) || (slots && !readSlots(*slots, data))) {
        return false;
    }
    // Gives every slot a map, even an empty one, before the skins are read. readSkin indexes this
    // list by slot without a range check of its own.
    data.skin.resize(data.slots.size());
    if (const Value* skins = member(root, "skins"); skins && !readSkins(*skins, data)) {
        return false;
    }
    if (events && !readEvents(*events, data)) {
        return false;
    }
    // A constraint list counts as a used feature only when it has entries; an empty list has no
    // effect on the pose and isn't worth a message.
    for (const char* constraints : {"ik", "transform", "path"}) {
        if (const Value* list = member(root, constraints); list && list->IsArray() && !list->Empty()) {
            unsupported(std::string(constraints) + " constraints");
        }
    }
    // Animations come last because their timelines name bones, slots and events, and event keys
    // copy values from the events already read.
    if (animations) {
        for (const auto& entry : animations->GetObject()) {
            SkeletonAnimation animation;
            if (!readAnimation(entry.name.GetString(), entry.value, data, animation)) {
                return false;
            }
            data.animations.push_back(std::move(animation));
        }
    }
    return true;
}

bool DocumentReader::readHeader(const Value& root, SkeletonData& data) {
    const Value* header = nullptr;
    if (!object(root, "skeleton", "skeleton", header)) {
        return false;
    }
    if (!header) {
        // The header is optional; without it the setup bounds stay at their default.
        return true;
    }
    std::string version;
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    if (!text(*header, "spine", "header", version) || !number(*header, "x", "header", x) ||
        !number(*header, "y", "header", y) || !number(*header, "width", "header", width) ||
        !number(*header, "height", "header", height)) {
        return false;
    }
    // 4.x changed the curve and key encodings, so reading such a file as 3.x would pose it wrongly.
    int major = std::atoi(version.c_str());
    // Only the leading number counts: 3.8.99 gives 3 and is read, 4.1.20 gives 4 and is refused. A
    // missing version gives 0 and is accepted.
    if (major >= 4) {
        return fail("version " + version + " is not supported (3.x expected)");
    }
    data.setupBounds = {x * m_scale, y * m_scale, width * m_scale, height * m_scale};
    return true;
}

// Appends bones in file order and looks names up only among those already appended. This gives the
// rule that Skeleton::updateWorldTransform depends on: a parent's index is smaller than its
// child's, so a parent's matrix is ready when the child needs it.
bool DocumentReader::readBones(const Value& bones, SkeletonData& data) {
    for (const Value& value : bones.GetArray()) {
        BoneData bone;
        // The number of bones stored so far is also the position of this one, so messages can name
        // a bone before its name is known.
        std::string where = "bone " + std::to_string(data.bones.size());
        if (!value.IsObject()) {
            return fail(where + " is not an object");
        }
        std::string parent;
        std::string transform = "normal";
        bool skinBone = false;
        if (!text(value, "name", where, bone.name) || !text(value, "parent", where, parent) ||
            !number(value, "length", where, bone.length) || !number(value, "x", where, bone.x) ||
            !number(value, "y", where, bone.y) || !number(value, "rotation", where, bone.rotation) ||
            !number(value, "scaleX", where, bone.scaleX) || !number(value, "scaleY", where, bone.scaleY) ||
            !number(value, "shearX", where, bone.shearX) || !number(value, "shearY", where, bone.shearY) ||
            !text(value, "transform", where, transform) || !boolean(value, "skin", where, skinBone)) {
            return false;
        }
        // An empty name is refused because an empty string stands for no parent below.
        if (bone.name.empty()) {
            return fail(where + " has no name");
        }
        if (data.findBone(bone.name) >= 0) {
            return fail("bone " + quoted(bone.name) + " is defined twice");
        }
        if (!parent.empty()) {
            // A bone that names itself, a later bone or an unknown one gets -1 here. Cycles
            // therefore can't arise.
            bone.parent = data.findBone(parent);
            if (bone.parent < 0) {
                return fail("bone " + quoted(bone.name) + ": parent " + quoted(parent) + " is not defined before it");
            }
        } else if (!data.bones.empty()) {
            return fail("bone " + quoted(bone.name) + " has no parent (only the first bone may be the root)");
        }
        // Other modes are noted but not stored, so such a bone is posed as if its mode were
        // normal.
        if (transform != "normal") {
            unsupported("bone transform mode " + transform);
        }
        if (skinBone) {
            unsupported("skin bones");
        }
        // Rotation, shear and scale are free of units and stay as read. With a load scale of 0.5,
        // a bone at x 40 is stored at 20 while its rotation of 90 stays 90.
        bone.length *= m_scale;
        bone.x *= m_scale;
        bone.y *= m_scale;
        data.bones.push_back(std::move(bone));
    }
    return true;
}

// The list order is kept, because a slot's index is also its place in the setup draw order and in
// the skin list.
bool DocumentReader::readSlots(const Value& slots, SkeletonData& data) {
    for (const Value& value : slots.GetArray()) {
        SlotData slot;
        std::string where = "slot " + std::to_string(data.slots.size());
        if (!value.IsObject()) {
            return fail(where + " is not an object");
        }
        std::string bone;
        std::string blend = "normal";
        if (!text(value, "name", where, slot.name) || !text(value, "bone", where, bone) ||
            !color(value, "color", where, slot.color) || !text(value, "attachment", where, slot.attachment) ||
            !text(value, "blend", where, blend)) {
            return false;
        }
        if (slot.name.empty()) {
            return fail(where + " has no name");
        }
        if (data.findSlot(slot.name) >= 0) {
            return fail("slot " + quoted(slot.name) + " is defined twice");
        }
        // A slot without a bone looks up the empty name, which readBones never stores, so it fails
        // here as well.
        slot.bone = data.findBone(bone);
        if (slot.bone < 0) {
            return fail("slot " + quoted(slot.name) + ": bone " + quoted(bone) + " is not defined");
        }
        if (blend == "additive") {
            slot.blend = SlotBlendMode::Additive;
        } else if (blend == "multiply") {
            slot.blend = SlotBlendMode::Multiply;
        } else if (blend == "screen") {
            slot.blend = SlotBlendMode::Screen;
        } else if (blend != "normal") {
            // An unknown blend mode stops the reading, unlike unknown attachment types or
            // timelines, which are only noted.
            return fail("slot " + quoted(slot.name) + ": unknown blend mode " + quoted(blend));
        }
        if (member(value, "dark")) {
            unsupported("two-colour tinting");
        }
        data.slots.push_back(std::move(slot));
    }
    return true;
}

// Accepts two layouts and passes both to readSkin: an object whose members are skins, or an array
// of objects with a name and an optional attachments member.
bool DocumentReader::readSkins(const Value& skins, SkeletonData& data) {
    // Older exports write skins as an object keyed by skin name.
    if (skins.IsObject()) {
        for (const auto& entry : skins.GetObject()) {
            if (!readSkin(entry.name.GetString(), entry.value, data)) {
                return false;
            }
        }
        return true;
    }
    if (!skins.IsArray()) {
        return fail("\"skins\" is neither an array nor an object");
    }
    for (const Value& skin : skins.GetArray()) {
        std::string name;
        const Value* attachments = nullptr;
        if (!skin.IsObject()) {
            return fail("a skin is not an object");
        }
        if (!text(skin, "name", "skin", name) || !object(skin, "attachments", "skin " + quoted(name), attachments)) {
            return false;
        }
        // A skin without attachments is valid and adds nothing.
        if (attachments && !readSkin(name, *attachments, data)) {
            return false;
        }
    }
    return true;
}

bool DocumentReader::readSkin(const std::string& name, const Value& attachments, SkeletonData& data) {
    // The name is tested before the contents, so the contents of other skins are not checked at
    // all. A skin without a name in the array layout also ends up here.
    if (name != "default") {
        unsupported("skins other than default");
        return true;
    }
    if (!attachments.IsObject()) {
        return fail("skin " + quoted(name) + " is not an object");
    }
    for (const auto& slotEntry : attachments.GetObject()) {
        std::string slotName = slotEntry.name.GetString();
        int slot = data.findSlot(slotName);
        // The slot must exist, because its index selects the map that the attachment is stored in.
        if (slot < 0) {
            return fail("skin " + quoted(name) + ": slot " + quoted(slotName) + " is not defined");
        }
        if (!slotEntry.value.IsObject()) {
            return fail("skin " + quoted(name) + ": slot " + quoted(slotName) + " is not an object");
        }
        for (const auto& entry : slotEntry.value.GetObject()) {
            std::string key = entry.name.GetString();
            Attachment attachment;
            bool skipped = false;
            if (!readAttachment(key, entry.value, "attachment " + quoted(key) + " of slot " + quoted(slotName),
                                attachment, skipped)) {
                return false;
            }
            // A skipped attachment gets no entry, so a later findAttachment with its key returns
            // null and the slot shows nothing. The document itself still loads.
            if (!skipped) {
                data.skin[slot][key] = std::move(attachment);
            }
        }
    }
    return true;
}

// The key is what slots and timelines refer to; the name is only the attachment's own label and
// falls back to the key. A missing type means a region.
bool DocumentReader::readAttachment(const std::string& key, const Value& value, const std::string& where,
                                    Attachment& out, bool& skipped) {
    if (!value.IsObject()) {
        return fail(where + " is not an object");
    }
    std::string type = "region";
    out.name = key;
    if (!text(value, "type", where, type) || !text(value, "name", where, out.name)) {
        return false;
    }
    if (type == "region") {
        return readRegion(value, where, out);
    }
    if (type == "boundingbox") {
        return readBoundingBox(value, where, out, skipped);
    }
    unsupported(type + " attachments");
    skipped = true;
    return true;
}

bool DocumentReader::readRegion(const Value& value, const std::string& where, Attachment& out) {
    // The picture is chosen by path, then name, then key. With key head, name head-front and no
    // path, the lookup is asked for head-front.
    std::string path = out.name;
    float x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
    // Negative values mark a size that the document doesn't give.
    float width = -1.0f, height = -1.0f;
    if (!text(value, "path", where, path) || !number(value, "x", where, x) || !number(value, "y", where, y) ||
        !number(value, "rotation", where, rotation) || !number(value, "scaleX", where, scaleX) ||
        !number(value, "scaleY", where, scaleY) || !number(value, "width", where, width) ||
        !number(value, "height", where, height) || !color(value, "color", where, out.color)) {
        return false;
    }
    // With no lookup, or a lookup that finds nothing, the whole document fails, because a region
    // can't be drawn without its picture.
    const TextureRegion* region = m_regions ? m_regions(path) : nullptr;
    if (!region) {
        return fail(where + ": picture " + quoted(path) + " not found");
    }
    out.type = Attachment::Type::Region;
    // The region is copied into the attachment, so the pointer from the lookup is needed only
    // during this call.
    out.region = *region;
    Size original = region->originalSize;
    // Both sizes are divisors further down, so zero must be refused here.
    if (original.width <= 0.0f || original.height <= 0.0f) {
        return fail(where + ": picture " + quoted(path) + " has no size");
    }
    // Without a size the picture is shown at its original pixel size.
    float w = (width < 0.0f ? original.width : width) * m_scale;
    // Width and height fall back separately, so a document may give one of them and take the other
    // from the picture.
    float h = (height < 0.0f ? original.height : height) * m_scale;
    // Ratio of shown size to picture size. For a 100 by 50 picture shown with width 200, no height
    // and load scale 0.5, w is 100 and h is 25, so kx is 1 and ky is 0.5.
    float kx = w / original.width;
    float ky = h / original.height;
    // The full picture is centred on the attachment's origin, and the quad covers only its packed
    // part. Continuing with offset (10, 0) and packed size 80 by 50: left is -50 + 10 = -40, right
    // is 40, bottom is -12.5 and top is -12.5 + 25 = 12.5.
    float left = -w / 2.0f + region->offset.x * kx;
    float bottom = -h / 2.0f + region->offset.y * ky;
    float right = left + region->packedSize.width * kx;
    float top = bottom + region->packedSize.height * ky;
    float cosR = std::cos(rotation * DegreesToRadians);
    float sinR = std::sin(rotation * DegreesToRadians);
    // The order must match Attachment::corners: bottom-left, bottom-right, top-right, top-left.
    Vec2 local[4] = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    for (int i = 0; i < 4; ++i) {
        float px = local[i].x * scaleX;
        float py = local[i].y * scaleY;
        // Scale comes first, then rotation, then the offset; another order would turn or stretch
        // the offset too. Only x and y take the load scale here, since the corners already contain
        // it. With rotation 90 and scale 1, the corner (40, 12.5) becomes (-12.5, 40) plus the
        // offset.
        out.corners[i] = {px * cosR - py * sinR + x * m_scale, px * sinR + py * cosR + y * m_scale};
    }
    return true;
}

bool DocumentReader::readBoundingBox(const Value& value, const std::string& where, Attachment& out, bool& skipped) {
    int vertexCount = 0;
    const Value* vertices = nullptr;
    if (!integer(value, "vertexCount", where, vertexCount) || !array(value, "vertices", where, vertices)) {
        return false;
    }
    // Fewer than three points enclose no area. The test also rules out negative counts before the
    // casts to unsigned below.
    if (vertexCount < 3 || !vertices) {
        return fail(where + ": a bounding box needs \"vertexCount\" of at least 3 and \"vertices\"");
    }
    // More than two numbers per point means the vertices carry bone weights. For 4 points, 8
    // numbers are a plain polygon and 20 are weighted; the latter is skipped rather than failed,
    // since the rest of the skeleton can be used without it.
    if (vertices->Size() > 2u * static_cast<unsigned>(vertexCount)) {
        unsupported("weighted bounding boxes");
        skipped = true;
        return true;
    }
    // From here on the size is exactly twice the count, so the loop below can read vertices in
    // pairs without running past the end.
    if (vertices->Size() != 2u * static_cast<unsigned>(vertexCount)) {
        return fail(where + ": \"vertices\" does not hold " + std::to_string(vertexCount) + " points");
    }
    out.type = Attachment::Type::BoundingBox;
    for (unsigned i = 0; i < vertices->Size(); i += 2) {
        const Value& vx = (*vertices)[i];
        const Value& vy = (*vertices)[i + 1];
        if (!vx.IsNumber() || !vy.IsNumber()) {
            return fail(where + ": a vertex is not a number");
        }
        // Vertices stay in the space of the slot's bone; SkeletonBounds moves them to skeleton
        // space for each pose.
        out.vertices.push_back(
            {static_cast<float>(vx.GetDouble()) * m_scale, static_cast<float>(vy.GetDouble()) * m_scale});
    }
    return true;
}

// The member name is the event's name, and absent values keep the defaults of EventData. Keys in
// animations start from the values stored here.
bool DocumentReader::readEvents(const Value& events, SkeletonData& data) {
    for (const auto& entry : events.GetObject()) {
        EventData event;
        event.name = entry.name.GetString();
        std::string where = "event " + quoted(event.name);
        if (!entry.value.IsObject()) {
            return fail(where + " is not an object");
        }
        if (!integer(entry.value, "int", where, event.intValue) ||
            !number(entry.value, "float", where, event.floatValue) ||
            !text(entry.value, "string", where, event.stringValue)) {
            return false;
        }
        // Sound settings are noted but not stored; the event itself is kept.
        if (member(entry.value, "audio")) {
            unsupported("event audio");
        }
        data.events.push_back(std::move(event));
    }
    return true;
}

// Checks that the key is an object before the callers read more members from it, so it has to be
// called first for every key.
bool DocumentReader::readKeyTime(const Value& key, const std::string& where, float& time) {
    if (!key.IsObject()) {
        return fail(where + ": a key is not an object");
    }
    // A key without a time is at 0.
    time = 0.0f;
    if (!number(key, "time", where, time)) {
        return false;
    }
    if (time < 0.0f) {
        return fail(where + ": a key has a negative time");
    }
    return true;
}

// Tells the forms apart by the JSON type of the curve member: absent is linear, the string stepped
// holds the value, and a number or an array of four numbers is a Bezier.
bool DocumentReader::readCurve(const Value& key, const std::string& where, Curve& out) {
    const Value* curve = member(key, "curve");
    if (!curve) {
        out = Curve::linear();
        return true;
    }
    if (curve->IsString() && std::strcmp(curve->GetString(), "stepped") == 0) {
        out = Curve::stepped();
        return true;
    }
    if (curve->IsNumber()) {
        // In this form the curve member is the first control value and the others have defaults. A
        // key with only curve 0.25 gives the control points (0.25, 0) and (1, 1).
        float c2 = 0.0f, c3 = 1.0f, c4 = 1.0f;
        if (!number(key, "c2", where, c2) || !number(key, "c3", where, c3) || !number(key, "c4", where, c4)) {
            return false;
        }
        out = Curve::bezier(static_cast<float>(curve->GetDouble()), c2, c3, c4);
        return true;
    }
    // Exports before 3.8 write the four control values as an array.
    if (curve->IsArray() && curve->Size() == 4 &&
        std::all_of(curve->Begin(), curve->End(), [](const Value& v) { return v.IsNumber(); })) {
        out = Curve::bezier(static_cast<float>((*curve)[0].GetDouble()), static_cast<float>((*curve)[1].GetDouble()),
                            static_cast<float>((*curve)[2].GetDouble()), static_cast<float>((*curve)[3].GetDouble()));
        return true;
    }
    // Reached by other strings, by arrays of another length and by arrays with an entry that is
    // not a number.
    return fail(where + ": a key has an unknown \"curve\"");
}

// Sampling uses a binary search, which needs the keys in order. The sort is stable, so keys with
// equal times keep their file order and the later one takes effect in keyAtOrBefore.
template <class Key> void sortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Gives the latest time only because the keys were sorted before; a list without keys counts as 0.
template <class Key> float lastTime(const std::vector<Key>& keys) {
    return keys.empty() ? 0.0f : keys.back().time;
}

// Handles the sections in whatever order the file has them, since none depends on another. An
// unknown section is noted and ignored, while a known one of the wrong kind fails.
bool DocumentReader::readAnimation(const std::string& name, const Value& value, const SkeletonData& data,
                                   SkeletonAnimation& out) {
    std::string where = "animation " + quoted(name);
    out.name = name;
    if (!value.IsObject()) {
        return fail(where + " is not an object");
    }
    for (const auto& section : value.GetObject()) {
        std::string sectionName = section.name.GetString();
        bool ok = true;
        if (sectionName == "bones") {
            ok = section.value.IsObject() ? readBoneTimelines(section.value, data, out, where)
                                          : fail(where + ": \"bones\" is not an object");
        } else if (sectionName == "slots") {
            ok = section.value.IsObject() ? readSlotTimelines(section.value, data, out, where)
                                          : fail(where + ": \"slots\" is not an object");
        } else if (sectionName == "events") {
            ok = section.value.IsArray() ? readEventTimeline(section.value, data, out, where)
                                         : fail(where + ": \"events\" is not an array");
        } else if (sectionName == "drawOrder" || sectionName == "draworder") {
            // Two spellings of this section are accepted, and the message repeats the one the file
            // used.
            ok = section.value.IsArray() ? readDrawOrderTimeline(section.value, data, out, where)
                                         : fail(where + ": \"" + sectionName + "\" is not an array");
        } else if (sectionName == "loop") {
            ok = boolean(value, "loop", where, out.loop);
        } else {
            unsupported(sectionName + " timelines");
        }
        if (!ok) {
            return false;
        }
    }
    // The length isn't read from the file but taken from the latest key of any kind. With a last
    // bone key at 1.5 and an event at 2, the duration is 2; without any keys it is 0.
    float duration = 0.0f;
    for (const BoneTimeline& timeline : out.boneTimelines) {
        duration = std::max(duration, lastTime(timeline.keys));
    }
    for (const AttachmentTimeline& timeline : out.attachmentTimelines) {
        duration = std::max(duration, lastTime(timeline.keys));
    }
    for (const ColorTimeline& timeline : out.colorTimelines) {
        duration = std::max(duration, lastTime(timeline.keys));
    }
    out.duration = std::max({duration, lastTime(out.events), lastTime(out.drawOrder)});
    return true;
}

// Builds one timeline per bone and property. The data is only read here, to turn bone names into
// indices.
bool DocumentReader::readBoneTimelines(const Value& bones, const SkeletonData& data, SkeletonAnimation& out,
                                       const std::string& where) {
    static const std::pair<const char*, BoneTimeline::Property> properties[] = {
        {"rotate", BoneTimeline::Property::Rotate},
        {"translate", BoneTimeline::Property::Translate},
        {"scale", BoneTimeline::Property::Scale},
        {"shear", BoneTimeline::Property::Shear}};
    for (const auto& boneEntry : bones.GetObject()) {
        std::string boneName = boneEntry.name.GetString();
        std::string boneWhere = where + ", bone " + quoted(boneName);
        int bone = data.findBone(boneName);
        if (bone < 0) {
            return fail(boneWhere + " is not defined");
        }
        if (!boneEntry.value.IsObject()) {
            return fail(boneWhere + " is not an object");
        }
        for (const auto& timelineEntry : boneEntry.value.GetObject()) {
            std::string type = timelineEntry.name.GetString();
            auto property = std::find_if(std::begin(properties), std::end(properties),
                                         [&](const auto& p) { return type == p.first; });
            // An unknown property is dropped before its kind is checked, so its contents can't
            // fail the document.
            if (property == std::end(properties)) {
                unsupported("bone " + type + " timelines");
                continue;
            }
            if (!timelineEntry.value.IsArray()) {
                return fail(boneWhere + ": \"" + type + "\" is not an array");
            }
            BoneTimeline timeline;
            timeline.bone = bone;
            timeline.property = property->second;
            bool isScale = timeline.property == BoneTimeline::Property::Scale;
            bool isRotate = timeline.property == BoneTimeline::Property::Rotate;
            // Only translation is a length. Angles and scale factors are multiplied by 1, which
            // leaves them unchanged.
            float unit = timeline.property == BoneTimeline::Property::Translate ? m_scale : 1.0f;
            for (const Value& keyValue : timelineEntry.value.GetArray()) {
                BoneTimeline::Key key;
                // Members that a key leaves out keep these neutral values, because scale is
                // multiplied with the setup pose and the others are added. A scale key with only x
                // 2 is stored as (2, 1), so the height stays the same.
                key.value = isScale ? Vec2{1.0f, 1.0f} : Vec2{};
                if (!readKeyTime(keyValue, boneWhere, key.time) || !readCurve(keyValue, boneWhere, key.curve)) {
                    return false;
                }
                // A rotation uses one member and is stored in value.x, where applyBone expects it.
                bool read = isRotate ? number(keyValue, "angle", boneWhere, key.value.x)
                                     : number(keyValue, "x", boneWhere, key.value.x) &&
                                           number(keyValue, "y", boneWhere, key.value.y);
                if (!read) {
                    return false;
                }
                key.value *= unit;
                timeline.keys.push_back(key);
            }
            sortByTime(timeline.keys);
            // A timeline without keys would have no effect, so it is not stored.
            if (!timeline.keys.empty()) {
                out.boneTimelines.push_back(std::move(timeline));
            }
        }
    }
    return true;
}

// Attachment keys carry no curve and are read separately from colour keys, which do. Both kinds of
// two-colour and plain colour timelines end up as a ColorTimeline.
bool DocumentReader::readSlotTimelines(const Value& slots, const SkeletonData& data, SkeletonAnimation& out,
                                       const std::string& where) {
    for (const auto& slotEntry : slots.GetObject()) {
        std::string slotName = slotEntry.name.GetString();
        std::string slotWhere = where + ", slot " + quoted(slotName);
        int slot = data.findSlot(slotName);
        if (slot < 0) {
            return fail(slotWhere + " is not defined");
        }
        if (!slotEntry.value.IsObject()) {
            return fail(slotWhere + " is not an object");
        }
        for (const auto& timelineEntry : slotEntry.value.GetObject()) {
            std::string type = timelineEntry.name.GetString();
            if (type != "attachment" && type != "color" && type != "twoColor") {
                unsupported("slot " + type + " timelines");
                continue;
            }
            if (!timelineEntry.value.IsArray()) {
                return fail(slotWhere + ": \"" + type + "\" is not an array");
            }
            if (type == "attachment") {
                AttachmentTimeline timeline;
                timeline.slot = slot;
                for (const Value& keyValue : timelineEntry.value.GetArray()) {
                    AttachmentTimeline::Key key;
                    // A null name becomes empty and hides the slot from this key on. Names aren't
                    // checked against the skin, so one whose attachment was skipped still loads
                    // and shows nothing.
                    if (!readKeyTime(keyValue, slotWhere, key.time) || !text(keyValue, "name", slotWhere, key.name)) {
                        return false;
                    }
                    timeline.keys.push_back(std::move(key));
                }
                sortByTime(timeline.keys);
                // Stored even without keys: keyAtOrBefore then gives -1 and apply does nothing,
                // though restoreSetup still resets the slot.
                out.attachmentTimelines.push_back(std::move(timeline));
                continue;
            }
            // A two-colour key tints with its light colour; the dark one is not drawn.
            const char* colorKey = type == "color" ? "color" : "light";
            if (type == "twoColor") {
                unsupported("two-colour tinting");
            }
            ColorTimeline timeline;
            timeline.slot = slot;
            for (const Value& keyValue : timelineEntry.value.GetArray()) {
                // A key without the colour member keeps the default value of Color4F.
                ColorTimeline::Key key;
                if (!readKeyTime(keyValue, slotWhere, key.time) || !readCurve(keyValue, slotWhere, key.curve) ||
                    !color(keyValue, colorKey, slotWhere, key.color)) {
                    return false;
                }
                timeline.keys.push_back(key);
            }
            sortByTime(timeline.keys);
            out.colorTimelines.push_back(std::move(timeline));
        }
    }
    return true;
}

// Event keys need a defined event. A key without a name looks up the empty string and fails unless
// an event has that name.
bool DocumentReader::readEventTimeline(const Value& keys, const SkeletonData& data, SkeletonAnimation& out,
                                       const std::string& where) {
    for (const Value& keyValue : keys.GetArray()) {
        EventKey key;
        std::string name;
        if (!readKeyTime(keyValue, where, key.time) || !text(keyValue, "name", where, name)) {
            return false;
        }
        key.event = data.findEvent(name);
        if (key.event < 0) {
            return fail(where + ": event " + quoted(name) + " is not defined");
        }
        const EventData& setup = data.events[key.event];
        // The setup values are copied first and then overwritten by what the key gives. With a
        // setup int of 5 and a key that only has float 2, the stored key has int 5 and float 2.
        key.intValue = setup.intValue;
        key.floatValue = setup.floatValue;
        key.stringValue = setup.stringValue;
        if (!integer(keyValue, "int", where, key.intValue) || !number(keyValue, "float", where, key.floatValue) ||
            !text(keyValue, "string", where, key.stringValue)) {
            return false;
        }
        out.events.push_back(std::move(key));
    }
    // Events with the same time stay in file order.
    sortByTime(out.events);
    return true;
}

// Turns relative moves into a full list of slot indices per key, so that apply can copy it into
// the skeleton. A key without offsets keeps an empty list, which stands for the setup order.
bool DocumentReader::readDrawOrderTimeline(const Value& keys, const SkeletonData& data, SkeletonAnimation& out,
                                           const std::string& where) {
    int slotCount = static_cast<int>(data.slots.size());
    for (const Value& keyValue : keys.GetArray()) {
        DrawOrderKey key;
        const Value* offsets = nullptr;
        if (!readKeyTime(keyValue, where, key.time) || !array(keyValue, "offsets", where, offsets)) {
            return false;
        }
        if (offsets) {
            // Listed slots move by their offset from their setup place; the others fill the remaining
            // places in setup order.
            std::vector<int> order(slotCount, -1);
            std::vector<int> unchanged;
            // The next setup place not dealt with yet. It only grows, so each slot goes either
            // into the moved places or into unchanged, and never into both.
            int original = 0;
            for (const Value& offsetValue : offsets->GetArray()) {
                std::string slotName;
                int offset = 0;
                if (!offsetValue.IsObject()) {
                    return fail(where + ": a draw-order offset is not an object");
                }
                if (!text(offsetValue, "slot", where, slotName) || !integer(offsetValue, "offset", where, offset)) {
                    return false;
                }
                int slot = data.findSlot(slotName);
                // Covers two cases: an unknown name gives -1, which is below any value of
                // original, and a slot listed before or twice has a smaller index than the one
                // reached. Without this test the loop below would never meet the slot and would
                // run on.
                if (slot < original) {
                    return fail(where + ": draw-order slot " + quoted(slotName) + " is unknown or out of order");
                }
                // Slots passed over on the way to the listed one have no offset and are kept for
                // the free places.
                while (original != slot) {
                    unchanged.push_back(original++);
                }
                int place = original + offset;
                // The place must lie inside the list and be free. Two slots moved to the same
                // place would lose one of them.
                if (place < 0 || place >= slotCount || order[place] != -1) {
                    return fail(where + ": draw-order offset of slot " + quoted(slotName) + " is out of range");
                }
                order[place] = original++;
            }
            while (original < slotCount) {
                unchanged.push_back(original++);
            }
            // Fills the free places from the back, taking the last unmoved slot first, which keeps
            // the setup order among them. With four slots and slot 0 moved by 2, order starts as
            // (-1, -1, 0, -1) and unchanged is (1, 2, 3), so the result is (1, 2, 0, 3). The
            // number of free places equals the size of unchanged, so back is never called on an
            // empty list.
            for (int i = slotCount - 1; i >= 0; --i) {
                if (order[i] == -1) {
                    order[i] = unchanged.back();
                    unchanged.pop_back();
                }
            }
            key.order = std::move(order);
        }
        out.drawOrder.push_back(std::move(key));
    }
    sortByTime(out.drawOrder);
    return true;
}

// The set is sorted, so the features appear in alphabetical order whatever their order in the
// file.
std::string joined(const std::set<std::string>& items) {
    std::string result;
    for (const std::string& item : items) {
        result += (result.empty() ? "" : ", ") + item;
    }
    return result;
}

bool parseDocument(const std::string& text, const std::string& file, const char* what, rapidjson::Document& document) {
    // Iterative parsing: a deeply nested file must not exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    // Only the syntax is checked here. A valid document may still be an array or a number, so
    // callers have to test the kind of the root themselves.
    if (document.HasParseError()) {
        log("SKELETON: cannot read %s (%s): JSON error at offset %zu: %s", what, file.c_str(),
            document.GetErrorOffset(), rapidjson::GetParseError_En(document.GetParseError()));
        return false;
    }
    return true;
}

// Reads one document; logs the failure (or the unsupported features) under `what`.
std::shared_ptr<SkeletonData> readDocument(const Value& root, const std::string& file, const std::string& what,
                                           float scale, const SkeletonJson::RegionLookup& regions) {
    auto data = std::make_shared<SkeletonData>();
    DocumentReader reader(scale, regions);
    // The partly filled data is dropped on failure, so callers get either a complete skeleton or
    // null.
    if (!reader.read(root, *data)) {
        log("SKELETON: cannot read %s (%s): %s", what.c_str(), file.c_str(), reader.getError().c_str());
        return nullptr;
    }
    if (!reader.getUnsupported().empty()) {
        log("SKELETON: unsupported features ignored in %s (%s): %s", what.c_str(), file.c_str(),
            joined(reader.getUnsupported()).c_str());
    }
    // Many regions may share one texture, and the set keeps it once. Bounding boxes are passed
    // over when they have no texture.
    std::set<Texture2D*> textures;
    for (const auto& slotAttachments : data->skin) {
        for (const auto& entry : slotAttachments) {
            if (entry.second.region.texture) {
                textures.insert(entry.second.region.texture);
            }
        }
    }
    // Done after all skins are read, so the list covers the textures of the attachments that were
    // stored.
    data->textures.assign(textures.begin(), textures.end());
    return data;
}

} // namespace

// Returns null on a syntax or content error, which has been logged by then. The scale is applied
// while reading, so the result needs no further scaling.
std::shared_ptr<SkeletonData> SkeletonJson::readSkeleton(const std::string& text, const std::string& file, float scale,
                                                         const RegionLookup& regions) {
    rapidjson::Document document;
    if (!parseDocument(text, file, "skeleton", document)) {
        return nullptr;
    }
    std::shared_ptr<SkeletonData> data = readDocument(document, file, "skeleton", scale, regions);
    if (data) {
        // A single skeleton takes the file as its name.
        data->name = file;
    }
    return data;
}

// Each member of the armatures object is read as a skeleton document of its own, with separate
// bones, slots and animations. Results follow the order of the members.
std::vector<std::shared_ptr<SkeletonData>> SkeletonJson::readArmatures(const std::string& text, const std::string& file,
                                                                       const RegionLookup& regions) {
    rapidjson::Document document;
    if (!parseDocument(text, file, "armatures", document)) {
        return {};
    }
    // The root is tested first because member may only be called on an object. A missing object
    // and an empty one are treated the same way, as an error.
    const Value* armatures = document.IsObject() ? member(document, "armatures") : nullptr;
    if (!armatures || !armatures->IsObject() || armatures->MemberCount() == 0) {
        log("SKELETON: cannot read armatures (%s): no \"armatures\" object with at least one armature", file.c_str());
        return {};
    }
    std::vector<std::shared_ptr<SkeletonData>> result;
    for (const auto& entry : armatures->GetObject()) {
        std::string name = entry.name.GetString();
        // Armatures are read at scale 1, so their lengths stay as written in the file.
        std::shared_ptr<SkeletonData> data = readDocument(entry.value, file, "armature " + quoted(name), 1.0f, regions);
        if (!data) {
            // One bad armature rejects the whole file: those already read are dropped, and the
            // caller never gets a partial list.
            return {};
        }
        data->name = name;
        result.push_back(std::move(data));
    }
    return result;
}

} // namespace engine
