/*
 * Turns the JSON text of a layout file into a widget tree or into timeline data. Each load makes
 * one Reader: parse checks the outline of the document, then readTree builds nodes recursively or
 * readTimeline collects animations and tracks. The field readers record the first problem instead
 * of throwing, and results are handed back after a failed() check, so one bad field discards the
 * whole file, while an unknown node type or a missing resource is logged and costs just that node
 * or picture. Nested files go back through LayoutLoader with a Reader of their own, guarded by a
 * shared stack of file names.
 */
#include "engine/ui/LayoutLoader.h"

#include "engine/anim/SkeletonNode.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Timeline.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <initializer_list>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace engine::ui {

namespace {

using Value = rapidjson::Value;
using Property = TimelineData::Property;

// Depth counts from 0 at the root of a file, so 65 levels are accepted and the 66th fails.
// readNode recurses once per level, which makes this the bound on its recursion within one file; a
// nested file starts again at 0.
constexpr int MaxDepth = 64;
// Coordinates, sizes and frames beyond this are taken for broken content rather than converted.
constexpr double MaxMagnitude = 1e7;
// fontSize spells this limit out as 500 in its message, so the two have to change together.
constexpr float MaxFontSize = 500.0f;

// The names of the files whose trees are being read, outermost first; a nested file named as one of them
// would nest itself forever. Names are compared as written: every file's text names finitely many, so any
// endless chain of nesting repeats a name.
std::vector<std::string>& filesBeingRead() {
    // Shared by all Readers, because a nested file gets a new Reader that could not otherwise know
    // which files surround it. Nothing locks it, which is one reason loading has to stay on one
    // thread.
    static std::vector<std::string> files;
    return files;
}

// `object` must be a JSON object, as FindMember requires one; callers test IsObject first. The
// pointer refers into the document and is valid no longer than that.
const Value* member(const Value& object, const char* key) {
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// The limit is inclusive and holds for both signs: -10000000 passes and 10000001 does not. Whole
// numbers in this range survive the later conversion to float exactly, since float holds integers
// up to 16777216.
bool isFiniteNumber(const Value& value) {
    return value.IsNumber() && std::abs(value.GetDouble()) <= MaxMagnitude;
}

// Reads one layout document. The first problem found is kept; a reader that failed reads nothing more.
class Reader {
public:
    explicit Reader(std::string file) : m_file(std::move(file)) {}

    // Trees and timelines both pass through these checks, so a file read for its timeline alone
    // still needs a "root" object. Success is what lets readTree dereference the "root" member
    // without testing it again.
    bool parse(const std::string& text) {
        // The iterative parser keeps its state on the heap rather than recursing, so deeply nested
        // brackets cannot exhaust the call stack before readNode gets to apply MaxDepth.
        m_document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
        if (m_document.HasParseError()) {
            fail("not JSON (error at byte " + std::to_string(m_document.GetErrorOffset()) + ")");
        } else if (!m_document.IsObject()) {
            fail("the document is not an object");
        } else if (!member(m_document, "root") || !member(m_document, "root")->IsObject()) {
            fail("no \"root\" node object");
        }
        return !failed();
    }

    // Call after a successful parse. Null can mean two things: the reader failed, or the root node
    // was left out. In the second case failed() stays false and the reason has already been
    // logged.
    Widget* readTree() {
        Node* root = readNode(*member(m_document, "root"), 0);
        auto* widget = dynamic_cast<Widget*>(root);
        if (root && !widget) {
            fail("the root node is not a widget");
        }
        return failed() ? nullptr : widget;
    }

    std::shared_ptr<TimelineData> readTimeline();

    [[nodiscard]] bool failed() const { return !m_problem.empty(); }
    void logFailure() const { log("LAYOUT: layout not loaded (%s): %s", m_file.c_str(), m_problem.c_str()); }

private:
    // Later problems are dropped, since they are often consequences of the first. With m_where
    // set, a message reads like: node "title": "size" must be two numbers.
    void fail(const std::string& problem) {
        if (m_problem.empty()) {
            m_problem = m_where.empty() ? problem : m_where + ": " + problem;
        }
    }
    void fieldFails(const char* key, const char* expected) { fail(std::string("\"") + key + "\" must be " + expected); }

    // Optional fields: false when absent; a present field of the wrong kind fails the reader.
    bool number(const Value& object, const char* key, float& out);
    bool integer(const Value& object, const char* key, int& out, int lowest, int highest);
    bool boolean(const Value& object, const char* key, bool& out);
    bool string(const Value& object, const char* key, std::string& out);
    bool pair(const Value& object, const char* key, float& first, float& second);
    bool color(const Value& object, const char* key, Color3B& out);
    // A font size in points; glyph pages of absurd sizes would not fit any texture.
    bool fontSize(const Value& object, const char* key, float& out);
    // An optional string naming one of `names`: its index, or -1 when absent or another string.
    int choice(const Value& object, const char* key, std::initializer_list<const char*> names);
    bool textureType(const Value& object, TextureType& out);
    // A string field the node's type cannot do without; its absence fails the reader.
    bool requiredString(const Value& object, const char* key, std::string& out) {
        if (string(object, key, out)) {
            return true;
        }
        // string() is also false for a value of the wrong kind. It has then recorded its own
        // message, and because fail keeps the first one, this one has no effect.
        fieldFails(key, "given");
        return false;
    }
    // Logs without calling fail, so the rest of the layout goes on loading. The caller returns
    // null to make readNode skip the node.
    void leftOut(const std::string& why) const {
        log("LAYOUT: node left out (%s): %s %s", m_file.c_str(), m_where.c_str(), why.c_str());
    }
    void missingPicture(const std::string& picture) const {
        log("LAYOUT: picture not found (%s): %s names \"%s\"", m_file.c_str(), m_where.c_str(), picture.c_str());
    }

    Node* readNode(const Value& value, int depth);
    Node* createNode(const std::string& type, const Value& value);
    // One per node type: the node made from its own fields, or null when it is left out.
    Node* readGroup(const Value& value);
    Node* readLayout(const Value& value);
    Node* readScrollView(const Value& value);
    Node* readListView(const Value& value);
    Node* readImage(const Value& value);
    Node* readButton(const Value& value);
    Node* readText(const Value& value);
    Node* readTextAtlas(const Value& value);
    Node* readLoadingBar(const Value& value);
    Node* readSprite(const Value& value);
    Node* readParticle(const Value& value);
    Node* readSkeleton(const Value& value);
    Node* readNestedFile(const Value& value);
    void readPanel(const Value& value, Layout& panel);
    void readScrollFields(const Value& value, ScrollView& view);
    // "texture" and "textureType" of a widget with loadTexture.
    template <class T> void readPicture(const Value& value, T& widget);
    template <class T> void readFlips(const Value& value, T& node);
    void readCommon(const Value& value, Node& node);
    bool readTrack(const Value& value, TimelineData::Track& track);
    bool readKey(const Value& value, Property property, TimelineData::Key& key);

    std::string m_file;
    std::string m_where; // the node or timeline part being read, for messages
    std::string m_problem;
    rapidjson::Document m_document;
};

// `out` is written on success alone, so callers store the default there first and may ignore the
// result. The other field readers that fill in a variable keep the same rule; a problem shows up
// later through failed().
bool Reader::number(const Value& object, const char* key, float& out) {
    const Value* value = member(object, key);
    if (!value) {
        return false;
    }
    if (!isFiniteNumber(*value)) {
        fieldFails(key, "a number");
        return false;
    }
    out = static_cast<float>(value->GetDouble());
    return true;
}

bool Reader::integer(const Value& object, const char* key, int& out, int lowest, int highest) {
    const Value* value = member(object, key);
    if (!value) {
        return false;
    }
    // RapidJSON stores 3.0 as a double, for which IsInt is false, so a whole value written with a
    // decimal point is refused. IsInt also has to come before GetInt, which requires an int.
    if (!value->IsInt() || value->GetInt() < lowest || value->GetInt() > highest) {
        fieldFails(key, ("a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest)).c_str());
        return false;
    }
    out = value->GetInt();
    return true;
}

bool Reader::boolean(const Value& object, const char* key, bool& out) {
    const Value* value = member(object, key);
    if (!value) {
        return false;
    }
    if (!value->IsBool()) {
        fieldFails(key, "true or false");
        return false;
    }
    out = value->GetBool();
    return true;
}

bool Reader::string(const Value& object, const char* key, std::string& out) {
    const Value* value = member(object, key);
    if (!value) {
        return false;
    }
    if (!value->IsString()) {
        fieldFails(key, "a string");
        return false;
    }
    // The explicit length keeps text after an embedded null character, which a plain C string copy
    // would cut off.
    out.assign(value->GetString(), value->GetStringLength());
    return true;
}

bool Reader::pair(const Value& object, const char* key, float& first, float& second) {
    const Value* value = member(object, key);
    if (!value) {
        return false;
    }
    if (!value->IsArray() || value->Size() != 2 || !isFiniteNumber((*value)[0]) || !isFiniteNumber((*value)[1])) {
        fieldFails(key, "two numbers");
        return false;
    }
    first = static_cast<float>((*value)[0].GetDouble());
    second = static_cast<float>((*value)[1].GetDouble());
    return true;
}

bool Reader::color(const Value& object, const char* key, Color3B& out) {
    const Value* value = member(object, key);
    if (!value) {
        return false;
    }
    // Checking the range here is what makes the narrowing to uint8_t below lossless: [255, 128, 0]
    // is taken, while 256 or 128.5 in any place fails the reader instead of wrapping or being
    // rounded.
    auto channel = [](const Value& v) { return v.IsInt() && v.GetInt() >= 0 && v.GetInt() <= 255; };
    if (!value->IsArray() || value->Size() != 3 || !channel((*value)[0]) || !channel((*value)[1]) ||
        !channel((*value)[2])) {
        fieldFails(key, "three whole numbers from 0 to 255");
        return false;
    }
    out = {static_cast<uint8_t>((*value)[0].GetInt()), static_cast<uint8_t>((*value)[1].GetInt()),
           static_cast<uint8_t>((*value)[2].GetInt())};
    return true;
}

bool Reader::fontSize(const Value& object, const char* key, float& out) {
    float size = 0.0f;
    if (!number(object, key, size)) {
        return false;
    }
    if (size < 1.0f || size > MaxFontSize) {
        fieldFails(key, "a font size from 1 to 500");
        return false;
    }
    out = size;
    return true;
}

int Reader::choice(const Value& object, const char* key, std::initializer_list<const char*> names) {
    std::string chosen;
    if (!string(object, key, chosen)) {
        return -1;
    }
    // The index and the message grow together. For "left", "center" and "right", the text "center"
    // returns 1, while "middle" matches nothing and fails with: one of "left", "center", "right".
    // An absent field gives -1 without failing.
    int index = 0;
    std::string expected;
    for (const char* name : names) {
        if (chosen == name) {
            return index;
        }
        expected += (index++ ? ", \"" : "one of \"") + std::string(name) + "\"";
    }
    fieldFails(key, expected.c_str());
    return -1;
}

bool Reader::textureType(const Value& object, TextureType& out) {
    int type = 0;
    // The number is cast straight to the enum, so these limits have to fit the values of
    // TextureType. A new kind of texture needs a higher limit here.
    if (!integer(object, "textureType", type, 0, 1)) {
        return false;
    }
    out = static_cast<TextureType>(type);
    return true;
}

// Builds one node with everything below it. Null with failed() set ends the whole read; null
// without it means the node was left out, and its parent carries on with the next child. The
// children of a node that was left out are not read at all.
Node* Reader::readNode(const Value& value, int depth) {
    if (!value.IsObject()) {
        fail("a child node is not an object");
        return nullptr;
    }
    if (depth > MaxDepth) {
        fail("nodes nest deeper than " + std::to_string(MaxDepth));
        return nullptr;
    }
    const Value* type = member(value, "type");
    const Value* name = member(value, "name");
    const Value* children = member(value, "children");
    if (!name || !name->IsString()) {
        fail("a node has no \"name\" string");
        return nullptr;
    }
    // Set before the remaining checks so that their messages can name the node. It is not restored
    // after the children have been read.
    m_where = std::string("node \"") + name->GetString() + "\"";
    if (!type || !type->IsString()) {
        fail("no \"type\" string");
        return nullptr;
    }
    if (!children || !children->IsArray()) {
        fail("no \"children\" array");
        return nullptr;
    }
    Node* node = createNode(type->GetString(), value);
    // The type readers may hand back a node even though one of its fields was bad, so a non-null
    // result is not enough to go on.
    if (!node || failed()) {
        return nullptr;
    }
    // For a "File" node this is the root of the nested layout. Its name is replaced, and common
    // fields present here override those the nested file gave it, while absent ones leave them
    // alone. The scroll fields and children below are applied to that root in the same way.
    node->setName(name->GetString());
    readCommon(value, *node);
    if (auto* view = dynamic_cast<ScrollView*>(node)) {
        readScrollFields(value, *view);
    }
    for (const Value& childValue : children->GetArray()) {
        Node* child = readNode(childValue, depth + 1);
        if (failed()) {
            return nullptr;
        }
        if (child) {
            int z = 0;
            // The z-order is read from the child's value but by the parent, because addChild takes
            // it. It stays 0 when absent. A bad one is caught by the check after the next child or
            // by the final return.
            integer(childValue, "zOrder", z, -100000, 100000);
            node->addChild(child, z);
        }
    }
    return failed() ? nullptr : node;
}

Node* Reader::createNode(const std::string& type, const Value& value) {
    using Read = Node* (Reader::*)(const Value&);
    // Types are matched by exact, case-sensitive name. A new node type needs a row here and a
    // member function of the same signature; the common fields, name and children are then handled
    // by readNode.
    static const std::pair<const char*, Read> readers[] = {
        {"Node", &Reader::readGroup},
        {"Layout", &Reader::readLayout},
        {"ScrollView", &Reader::readScrollView},
        {"ListView", &Reader::readListView},
        {"ImageView", &Reader::readImage},
        {"Button", &Reader::readButton},
        {"Text", &Reader::readText},
        {"TextAtlas", &Reader::readTextAtlas},
        {"LoadingBar", &Reader::readLoadingBar},
        {"Sprite", &Reader::readSprite},
        {"Particle", &Reader::readParticle},
        {"Skeleton", &Reader::readSkeleton},
        {"File", &Reader::readNestedFile},
    };
    for (const auto& [name, read] : readers) {
        if (type == name) {
            return (this->*read)(value);
        }
    }
    leftOut("has the unknown type \"" + type + "\"");
    return nullptr;
}

Node* Reader::readGroup(const Value&) {
    // "Node" gives a plain Widget rather than a bare Node, so such a group can be the root of a
    // layout and accepts "size" and "touchEnabled".
    return Widget::create();
}

Node* Reader::readLayout(const Value& value) {
    Layout* panel = Layout::create();
    readPanel(value, *panel);
    return panel;
}

// The scroll view's own fields are read after the common ones (readScrollFields): its inner size needs its
// size.
Node* Reader::readScrollView(const Value& value) {
    ScrollView* view = ScrollView::create();
    readPanel(value, *view);
    return view;
}

Node* Reader::readListView(const Value& value) {
    ListView* list = ListView::create();
    // Only the panel fields are read here. "itemsMargin" and the fields shared with a scroll view
    // follow in readScrollFields, once the size is known.
    readPanel(value, *list);
    return list;
}

template <class T> void Reader::readPicture(const Value& value, T& widget) {
    std::string texture;
    TextureType type = TextureType::File;
    // Read before the picture because loadTexture needs it; an absent "textureType" leaves File. A
    // picture that cannot be loaded is logged, and the widget stays in the tree without failing
    // the reader.
    textureType(value, type);
    if (string(value, "texture", texture) && !widget.loadTexture(texture, type)) {
        missingPicture(texture);
    }
}

template <class T> void Reader::readFlips(const Value& value, T& node) {
    bool flipped = false;
    if (boolean(value, "flipX", flipped)) {
        node.setFlippedX(flipped);
    }
    if (boolean(value, "flipY", flipped)) {
        node.setFlippedY(flipped);
    }
}

Node* Reader::readImage(const Value& value) {
    ImageView& image = *ImageView::create();
    readPicture(value, image);
    readFlips(value, image);
    return &image;
}

Node* Reader::readButton(const Value& value) {
    Button& button = *Button::create();
    TextureType type = TextureType::File;
    // One "textureType" covers all three pictures, so a button cannot mix files and sprite frames.
    // Each picture is optional and is loaded on its own: a missing "pressed" does not stop
    // "disabled".
    textureType(value, type);
    std::string picture;
    if (string(value, "normal", picture) && !button.loadTextureNormal(picture, type)) {
        missingPicture(picture);
    }
    if (string(value, "pressed", picture) && !button.loadTexturePressed(picture, type)) {
        missingPicture(picture);
    }
    if (string(value, "disabled", picture) && !button.loadTextureDisabled(picture, type)) {
        missingPicture(picture);
    }
    std::string title;
    std::string font;
    float size = 24.0f;
    // Read ahead of the condition so that the short circuit of || cannot skip it. Either field
    // alone triggers setTitleFont: a font without "titleSize" gets 24, and a size without
    // "titleFont" is passed with an empty font name.
    const bool hasFont = string(value, "titleFont", font);
    if (fontSize(value, "titleSize", size) || hasFont) {
        button.setTitleFont(font, size);
    }
    if (string(value, "title", title)) {
        button.setTitleText(title);
    }
    Color3B titleColor;
    if (color(value, "titleColor", titleColor)) {
        button.setTitleColor(titleColor);
    }
    readFlips(value, button);
    return &button;
}

Node* Reader::readText(const Value& value) {
    Text& text = *Text::create();
    std::string font;
    if (string(value, "font", font)) {
        text.setFontFile(font);
    }
    float size = 0.0f;
    if (fontSize(value, "fontSize", size)) {
        text.setFontSize(size);
    }
    // The index is cast to TextAlignment below, so the order of these names has to follow the
    // values of that enum. "direction" of loading bars and scroll views depends on order in the
    // same way.
    const int align = choice(value, "align", {"left", "center", "right"});
    if (align >= 0) {
        text.setAlignment(static_cast<TextAlignment>(align));
    }
    float width = 0.0f;
    float height = 0.0f;
    if (pair(value, "size", width, height)) {
        text.setTextAreaSize({width, height});
    }
    std::string content;
    if (string(value, "text", content)) {
        text.setString(content);
    }
    return &text;
}

Node* Reader::readTextAtlas(const Value& value) {
    TextAtlas& atlas = *TextAtlas::create();
    std::string text;
    std::string sheet;
    std::string first = "0";
    float width = 0.0f;
    float height = 0.0f;
    string(value, "text", text);
    string(value, "startChar", first);
    // size() counts bytes, so a character outside ASCII, which takes two or more bytes in UTF-8,
    // is refused. The check also guarantees that first[0] below is the whole string.
    if (first.size() != 1) {
        fieldFails("startChar", "one character");
    }
    const bool hasSize = pair(value, "itemSize", width, height);
    if (!string(value, "charMap", sheet) || !hasSize) {
        fail("a text atlas needs \"charMap\" and \"itemSize\"");
    }
    // Skipped after any problem, so setProperty never sees a missing sheet or an unread item size.
    // The conversion to int cuts off fractions: an item size of 12.5 by 20 becomes 12 by 20.
    if (!failed() && !atlas.setProperty(text, sheet, static_cast<int>(width), static_cast<int>(height), first[0])) {
        missingPicture(sheet);
    }
    return &atlas;
}

Node* Reader::readLoadingBar(const Value& value) {
    LoadingBar& bar = *LoadingBar::create();
    readPicture(value, bar);
    float percent = 100.0f;
    if (number(value, "percent", percent)) {
        bar.setPercent(percent);
    }
    const int direction = choice(value, "direction", {"leftToRight", "rightToLeft"});
    if (direction >= 0) {
        bar.setDirection(static_cast<LoadingBar::Direction>(direction));
    }
    return &bar;
}

void Reader::readPanel(const Value& value, Layout& panel) {
    Color3B background;
    int opacity = 255;
    // The opacity is passed on together with the colour, so without "backgroundColor" it is
    // checked but has no effect. It has to be read first, and is 255 when absent.
    integer(value, "backgroundOpacity", opacity, 0, 255);
    if (color(value, "backgroundColor", background)) {
        panel.setBackgroundColor(background, static_cast<uint8_t>(opacity));
    }
    bool clipping = false;
    if (boolean(value, "clipping", clipping)) {
        panel.setClippingEnabled(clipping);
    }
}

void Reader::readScrollFields(const Value& value, ScrollView& view) {
    const int direction = choice(value, "direction", {"vertical", "horizontal"});
    if (direction >= 0) {
        view.setDirection(static_cast<ScrollView::Direction>(direction));
    }
    float width = 0.0f;
    float height = 0.0f;
    // In a ListView this size lasts until the next refreshView, which replaces it with one worked
    // out from the items.
    if (pair(value, "innerSize", width, height)) {
        view.setInnerContainerSize({width, height});
    }
    bool on = false;
    if (boolean(value, "bounce", on)) {
        view.setBounceEnabled(on);
    }
    if (boolean(value, "inertia", on)) {
        view.setInertiaEnabled(on);
    }
    if (boolean(value, "scrollBar", on)) {
        view.setScrollBarEnabled(on);
    }
    float margin = 0.0f;
    auto* list = dynamic_cast<ListView*>(&view);
    // The cast decides first, so "itemsMargin" on a plain scroll view is neither read nor checked.
    // Setting it makes the list lay itself out again.
    if (list && number(value, "itemsMargin", margin)) {
        list->setItemsMargin(margin);
    }
}

Node* Reader::readSprite(const Value& value) {
    std::string texture;
    TextureType type = TextureType::File;
    textureType(value, type);
    if (!string(value, "texture", texture)) {
        // No picture is a legal sprite, as it can still carry children. A "texture" of the wrong
        // kind also ends up here, but has failed the reader, so readNode drops this sprite.
        return Sprite::create();
    }
    Sprite* sprite =
        type == TextureType::SpriteFrame ? Sprite::createWithSpriteFrameName(texture) : Sprite::create(texture);
    if (!sprite) {
        missingPicture(texture);
        // An empty sprite stands in for the lost picture, so that the node's children, position
        // and name stay in the tree.
        return Sprite::create();
    }
    readFlips(value, *sprite);
    return sprite;
}

Node* Reader::readParticle(const Value& value) {
    std::string file;
    if (!requiredString(value, "file", file)) {
        return nullptr;
    }
    ParticleEmitter* emitter = ParticleEmitter::create(file);
    if (!emitter) {
        // Unlike a sprite without its picture, an emitter without its file is dropped together
        // with its children; the null returned below tells readNode so.
        leftOut("names the unreadable particle file \"" + file + "\"");
    }
    return emitter;
}

Node* Reader::readSkeleton(const Value& value) {
    std::string json;
    std::string atlas;
    if (!requiredString(value, "json", json) || !requiredString(value, "atlas", atlas)) {
        return nullptr;
    }
    float scale = 1.0f;
    number(value, "scale", scale);
    std::string animation;
    bool loop = true;
    string(value, "animation", animation);
    boolean(value, "loop", loop);
    // Stops before the skeleton's files are loaded when an optional field above was bad, since the
    // result would be thrown away anyway.
    if (failed()) {
        return nullptr;
    }
    SkeletonNode* skeleton = SkeletonNode::create(json, atlas, scale);
    if (!skeleton) {
        leftOut("names the unreadable skeleton \"" + json + "\"");
        return nullptr;
    }
    // Without "animation" the skeleton is left as created, and "loop" has no effect. With it, the
    // animation loops unless "loop" is false.
    if (!animation.empty()) {
        skeleton->setAnimation(0, animation, loop);
    }
    return skeleton;
}

Node* Reader::readNestedFile(const Value& value) {
    std::string file;
    if (!requiredString(value, "file", file)) {
        return nullptr;
    }
    const std::vector<std::string>& reading = filesBeingRead();
    // If a.json nests b.json and b.json names a.json, the list holds both when the second a.json
    // is met, so that node is left out and the rest of b.json still loads. Naming one file twice
    // side by side is allowed, because its name is removed after each read.
    if (std::find(reading.begin(), reading.end(), file) != reading.end()) {
        leftOut("nests \"" + file + "\" inside itself");
        return nullptr;
    }
    // The nested file gets its own Reader, so its failure does not fail this one. It logs its own
    // problem, and the line below adds which node here is affected.
    Widget* tree = LayoutLoader::loadNodeTree(file);
    if (!tree) {
        leftOut("names the unreadable layout \"" + file + "\"");
    }
    return tree;
}

// Runs after the type's own reader and before the children are added. An absent field leaves the
// node as that reader made it.
void Reader::readCommon(const Value& value, Node& node) {
    float x = 0.0f;
    float y = 0.0f;
    int number = 0;
    bool flag = false;
    if (integer(value, "tag", number, -2147483647, 2147483647)) {
        node.setTag(number);
    }
    if (pair(value, "anchor", x, y)) {
        node.setAnchorPoint({x, y});
    }
    // Text takes its size as its text box; the other kinds that size themselves ignore it.
    const bool sized = dynamic_cast<Widget*>(&node) && !dynamic_cast<Text*>(&node) && !dynamic_cast<TextAtlas*>(&node);
    // pair comes first in the condition so that a malformed "size" fails the reader even on a node
    // that ignores the field.
    if (pair(value, "size", x, y) && sized) {
        // Negative sizes become 0 one by one: [-5, 20] gives 0 by 20.
        node.setContentSize({std::max(x, 0.0f), std::max(y, 0.0f)});
    }
    if (pair(value, "position", x, y)) {
        node.setPosition(x, y);
    }
    if (pair(value, "scale", x, y)) {
        node.setScale(x, y);
    }
    float rotation = 0.0f;
    // The local variable `number` hides the member function of that name, hence `this->`.
    if (this->number(value, "rotation", rotation)) {
        node.setRotation(rotation);
    }
    if (boolean(value, "visible", flag)) {
        node.setVisible(flag);
    }
    if (integer(value, "opacity", number, 0, 255)) {
        node.setOpacity(static_cast<uint8_t>(number));
    }
    Color3B tint;
    if (color(value, "color", tint)) {
        node.setColor(tint);
    }
    auto* widget = dynamic_cast<Widget*>(&node);
    // Here the kind is tested first, so on a node that is not a widget the field is not even
    // checked.
    if (widget && boolean(value, "touchEnabled", flag)) {
        widget->setTouchEnabled(flag);
    }
}

std::shared_ptr<TimelineData> Reader::readTimeline() {
    auto data = std::make_shared<TimelineData>();
    data->file = m_file;
    const Value* timeline = member(m_document, "timeline");
    if (!timeline) {
        return data;
    }
    m_where = "timeline";
    const Value* animations = timeline->IsObject() ? member(*timeline, "animations") : nullptr;
    if (!animations || !animations->IsArray()) {
        fail("no \"animations\" array");
        return nullptr;
    }
    number(*timeline, "framesPerSecond", data->framesPerSecond);
    // An absent field leaves the default from TimelineData, which this check covers as well. The
    // reading goes on after a failure here, and the final failed() check discards the data.
    if (data->framesPerSecond <= 0.0f) {
        fieldFails("framesPerSecond", "above 0");
    }
    for (const Value& value : animations->GetArray()) {
        TimelineData::Animation animation;
        // The && stops at the first bad field. If that field has the wrong kind or range, its own
        // message is already recorded and wins; the general one below shows up for absent fields
        // and for an end before the start.
        const bool complete = value.IsObject() && string(value, "name", animation.name) &&
                              integer(value, "start", animation.start, 0, static_cast<int>(MaxMagnitude)) &&
                              integer(value, "end", animation.end, 0, static_cast<int>(MaxMagnitude));
        if (!complete || animation.end < animation.start) {
            fail("every animation needs \"name\", \"start\" and \"end\" frames with start <= end");
            return nullptr;
        }
        data->lastFrame = std::max(data->lastFrame, animation.end);
        data->animations.push_back(animation);
    }
    const Value* tracks = member(*timeline, "tracks");
    if (tracks && !tracks->IsArray()) {
        fieldFails("tracks", "an array");
        return nullptr;
    }
    if (tracks) {
        for (const Value& value : tracks->GetArray()) {
            TimelineData::Track track;
            if (!readTrack(value, track)) {
                return nullptr;
            }
            // back() is the latest key because readTrack refuses empty tracks and sorts the keys
            // by frame. An animation ending at 60 and a last key at 75 raise lastFrame to at least
            // 75.
            data->lastFrame = std::max(data->lastFrame, track.keys.back().frame);
            data->tracks.push_back(std::move(track));
        }
    }
    // Read last, so that a "lastFrame" in the file replaces the value gathered from animations and
    // keys, which otherwise stands.
    integer(*timeline, "lastFrame", data->lastFrame, 0, static_cast<int>(MaxMagnitude));
    return failed() ? nullptr : data;
}

bool Reader::readTrack(const Value& value, TimelineData::Track& track) {
    static const std::pair<const char*, Property> properties[] = {
        {"position", Property::Position}, {"scale", Property::Scale},     {"rotation", Property::Rotation},
        {"opacity", Property::Opacity},   {"visible", Property::Visible}, {"texture", Property::Texture}};
    std::string property;
    const Value* keys = value.IsObject() ? member(value, "keys") : nullptr;
    if (!keys || !keys->IsArray() || keys->Empty() || !string(value, "node", track.node) ||
        !string(value, "property", property)) {
        fail("every track needs \"node\", \"property\" and a non-empty \"keys\" array");
        return false;
    }
    auto known = std::find_if(std::begin(properties), std::end(properties),
                              [&](const auto& entry) { return property == entry.first; });
    if (known == std::end(properties)) {
        fail("unknown track property \"" + property + "\"");
        return false;
    }
    track.property = known->second;
    for (const Value& keyValue : keys->GetArray()) {
        TimelineData::Key key;
        if (!readKey(keyValue, track.property, key)) {
            return false;
        }
        track.keys.push_back(std::move(key));
    }
    // Keys may be written in any order. The stable sort keeps the file's order among keys on the
    // same frame: frames 30, 0, 30 become 0, then the first 30, then the second.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const TimelineData::Key& a, const TimelineData::Key& b) { return a.frame < b.frame; });
    return true;
}

// Which fields of the key are filled depends on the track's property, so that has to be known
// first. x and y hold pairs, x alone holds rotation, opacity and visibility, and texture keys use
// the two texture fields.
bool Reader::readKey(const Value& value, Property property, TimelineData::Key& key) {
    if (!value.IsObject() || !integer(value, "frame", key.frame, 0, static_cast<int>(MaxMagnitude)) ||
        !member(value, "value")) {
        fail("every key needs a \"frame\" and a \"value\"");
        return false;
    }
    boolean(value, "stepped", key.stepped);
    bool visible = false;
    switch (property) {
    case Property::Position:
    case Property::Scale:
        pair(value, "value", key.x, key.y);
        break;
    case Property::Rotation:
        number(value, "value", key.x);
        break;
    case Property::Opacity:
        number(value, "value", key.x);
        if (key.x < 0.0f || key.x > 255.0f) {
            fieldFails("value", "an opacity from 0 to 255");
        }
        break;
    case Property::Visible:
        boolean(value, "value", visible);
        // Visibility is stored as a number, 1 for true and 0 for false, so it shares x with the
        // numeric properties.
        key.x = visible ? 1.0f : 0.0f;
        break;
    case Property::Texture:
        string(value, "value", key.texture);
        textureType(value, key.textureType);
        break;
    }
    // The results of the readers above are ignored, so this is where a value of the wrong kind for
    // the property is noticed.
    return !failed();
}

// The text of a layout file; nothing (logged) when it is missing.
std::optional<std::string> readLayoutText(const std::string& file) {
    // Logged here because no Reader exists yet to report the problem.
    if (!FileSystem::instance().exists(file)) {
        log("LAYOUT: layout not loaded (%s): no such file", file.c_str());
        return std::nullopt;
    }
    return FileSystem::instance().readText(file);
}

} // namespace

Widget* LayoutLoader::loadNodeTree(const std::string& file) {
    const std::optional<std::string> text = readLayoutText(file);
    return text ? readNodeTree(*text, file) : nullptr;
}

Timeline* LayoutLoader::loadTimeline(const std::string& file) {
    const std::optional<std::string> text = readLayoutText(file);
    return text ? readTimeline(*text, file) : nullptr;
}

Widget* LayoutLoader::readNodeTree(const std::string& text, const std::string& file) {
    Reader reader(file);
    // The name has to be in the list before any node is read, or a file naming itself would not be
    // noticed. Push and pop must stay paired around the read; a name left behind would keep that
    // file from being nested later.
    filesBeingRead().push_back(file);
    // On failure the nodes made so far are just dropped, which relies on their being autoreleased.
    Widget* tree = reader.parse(text) ? reader.readTree() : nullptr;
    filesBeingRead().pop_back();
    if (reader.failed()) {
        reader.logFailure();
    }
    return tree;
}

Timeline* LayoutLoader::readTimeline(const std::string& text, const std::string& file) {
    Reader reader(file);
    // The list of files being read is not touched, since a timeline follows no nested files.
    std::shared_ptr<TimelineData> data = reader.parse(text) ? reader.readTimeline() : nullptr;
    if (reader.failed()) {
        reader.logFailure();
    }
    return data ? Timeline::create(std::move(data)) : nullptr;
}

} // namespace engine::ui
