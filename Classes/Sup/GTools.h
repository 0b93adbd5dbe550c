#pragma once

#include "Sup/Singleton.h"

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Image;
class Node;
} // namespace engine

// Game-level helpers: random draws, time texts, list look-ups and splitting, the bookkeeping of the random
// pop-up ad, and the layout operations that keep nodes of a 640 x 960 layout glued to the edges of the adapted
// window (design points). Made on first use and never destroyed.
class GTools : public sup::Singleton<GTools> {
public:
    // a + (lrand48() mod n), as Tools::random.
    [[nodiscard]] static int random(int a, int n);
    // Seconds since the epoch.
    [[nodiscard]] static int64_t currentMachineTime();
    // The local time as "hh/mm".
    [[nodiscard]] static std::string currentTime();
    // "m:ss": minutes are taken modulo 60 and not padded (3605 gives "0:05").
    [[nodiscard]] static std::string intToTime(int seconds);
    // Index of the first element equal to value, or -1.
    [[nodiscard]] static int findValueInList(const std::vector<int>& list, int value);
    // count distinct indices into list in draw order, each drawn as lrand48() mod size and drawn again while
    // taken. Empty when count is not smaller than the list size.
    [[nodiscard]] static std::vector<int> randomIndexFromList(const std::vector<int>& list, int count);

    // The pixel at column (int)x - 1 and row (int)y - 1 (row 0 at the top); a point that falls outside the image
    // gives transparent black and a log line.
    [[nodiscard]] static engine::Color4B getSpriteColor4BByPixel(const engine::Image& image, engine::Vec2 point);
    // Caches under name the animation of the loaded sprite frames prefix01.png, prefix02.png, ... up to
    // count - 1 or the first one missing, 0.1 s a frame, played once. False when not even the first is loaded.
    static bool addAnimation(const std::string& prefix, const std::string& name, int count);
    static void removeAnimation(const std::string& name);

    [[nodiscard]] bool canShowRandomPopAd() const { return true; }
    void endRandomPopAd();
    [[nodiscard]] int64_t getLastRandomPopAdTime() const { return m_lastRandomPopAdTime; }

    // A native ad over half of the window: 0 lower, 1 upper, 2 left, 3 right; other positions show none. The
    // host takes the rectangle in screen pixels and -1 as its full extent. flag is not read.
    static void showNativeAd(int position, bool flag, bool withMessage);
    // The native ad over a rectangle in design points; fullWidth leaves x to the host.
    static void showNativeWithRect(const engine::Rect& rect, bool fullWidth);
    static void showOptAdWithRect(const engine::Rect& rect);

    // Consuming split: text goes on one byte after the start of each separator, so only one-byte separators
    // split cleanly; a trailing separator adds no empty piece.
    [[nodiscard]] static std::vector<std::string> splitString(const std::string& text, const std::string& sep);
    // Plain split: "a,b," gives "a", "b", ""; the empty text gives one empty piece; an empty separator none.
    [[nodiscard]] static std::vector<std::string> split(const std::string& text, const std::string& sep);
    // Piece `index` of split(text, sep), or "" when there is no such piece.
    [[nodiscard]] static std::string getStrInPatternString(const std::string& text, const std::string& sep, int index);

    // Scale multiplied by GAME_SCALE_X and/or GAME_SCALE_Y.
    static void layoutScale(engine::Node* node);
    static void layoutScaleX(engine::Node* node);
    static void layoutScaleY(engine::Node* node);
    // Position and content size multiplied by the GAME scales.
    static void nodeReLayout(engine::Node* node);
    // Keeps the distance from the top (right) edge that the node had in the 640 x 960 layout.
    static void layoutTop(engine::Node* node);
    static void layoutRight(engine::Node* node);
    // The bottom and left distances are kept as they are.
    static void layoutBottom(engine::Node* /*node*/) {}
    static void layoutLeft(engine::Node* /*node*/) {}
    static void layoutCenter(engine::Node* node);
    static void adjustLayoutPostion(engine::Node* /*node*/) {}
    // The node's position, and its bounding box, in world space; a node without a parent is its own world.
    // No node gives the origin and an empty rectangle, with a log line.
    [[nodiscard]] static engine::Vec2 toWorldPoint(engine::Node* node);
    [[nodiscard]] static engine::Rect toWorldRect(engine::Node* node);
    // Sets the local z-order of the node called `name` anywhere under root, when there is one.
    static void setWidgetZOrder(engine::Node* root, const std::string& name, int z);
    // A white flash over the running scene that fades out in 0.5 s.
    static void screenSplash();

    // Applies layout codes in order up to the first one that is 0 or negative, skipping unknown ones:
    // 1 top, 2 bottom, 3 left, 4 right, 5 centre, 6 x centred, 7 y centred, 8 x centred and top, 9 x centred
    // and bottom, 10 y centred and left, 11 y centred and right, 12 scale, 13 scale x, 14 scale y,
    // 15 position scaled, 16 content size scaled. autoLayoutNode(node, 12, 1, 0) scales, then pins to the top.
    template <class... Codes> static void autoLayoutNode(engine::Node* node, Codes... codes) {
        applyLayoutCodes(node, {codes...});
    }
    static void applyLayoutCodes(engine::Node* node, const std::vector<int>& codes);

private:
    int64_t m_lastRandomPopAdTime = 0;
    int m_randomPopAdCounter = 0;
};
