/*
 * Serves the game screens with mostly stateless helpers; only the pop-up ad's stamp and counter
 * live in the instance. Layout requests run through applyLayoutCodes, which hands most codes to
 * the layout functions and calls itself for the combined ones. Most layout steps start from the
 * node's current position, size or scale, so repeating them on a node adds up. Ad rectangles go
 * from design points to pixels through toPixels and on to SupSDK, while getStrInPatternString
 * rests on split.
 */
#include "Sup/GTools.h"

#include "App/ScreenGlobals.h"
#include "Platform/SupSDK.h"
#include "Sup/Tools.h"

#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Stage.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Design points to the host's screen pixels, computed in double precision and truncated.
int toPixels(double points, float density) {
    // The cast drops the fraction: 100.5 points at a density of 1.5 are 150.75, which gives 150.
    return static_cast<int>(points * density);
}

} // namespace

int GTools::random(int a, int n) {
    return Tools::random(a, n);
}

int64_t GTools::currentMachineTime() {
    return engine::Clock::instance().nowSeconds();
}

std::string GTools::currentTime() {
    engine::Clock::LocalTime now = engine::Clock::toLocalTime(currentMachineTime());
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d", now.hour, now.minute);
    return buffer;
}

std::string GTools::intToTime(int seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d:%02d", seconds / 60 % 60, seconds % 60);
    return buffer;
}

int GTools::findValueInList(const std::vector<int>& list, int value) {
    auto found = std::find(list.begin(), list.end(), value);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

std::vector<int> GTools::randomIndexFromList(const std::vector<int>& list, int count) {
    std::vector<int> indices;
    // This guard also lets the loop below finish: with count smaller than the size there is always
    // a free index left to draw, and the modulus is never 0 when a draw happens.
    if (count >= static_cast<int>(list.size())) {
        return indices;
    }
    while (static_cast<int>(indices.size()) < count) {
        int index = static_cast<int>(lrand48() % static_cast<long>(list.size()));
        // A repeated index is thrown away and drawn anew, so the number of lrand48() calls can
        // exceed count, and it rises as count nears the list size.
        if (findValueInList(indices, index) < 0) {
            indices.push_back(index);
        }
    }
    return indices;
}

engine::Color4B GTools::getSpriteColor4BByPixel(const engine::Image& image, engine::Vec2 point) {
    // Coordinates count from 1: a point (1, 1) reads column 0, row 0, and so does (1.9, 1.9)
    // because the cast truncates. An x or y below 1 becomes -1 or less and ends in the check
    // below.
    int column = static_cast<int>(point.x) - 1;
    int row = static_cast<int>(point.y) - 1;
    if (column < 0 || column >= image.getWidth() || row < 0 || row >= image.getHeight()) {
        engine::log("GTOOLS: pixel (%d, %d) outside the %d x %d image: transparent instead", column, row,
                    image.getWidth(), image.getHeight());
        return {0, 0, 0, 0};
    }
    return image.getPixel(column, row);
}

bool GTools::addAnimation(const std::string& prefix, const std::string& name, int count) {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::instance();
    std::vector<engine::SpriteFrame*> found;
    // The numbering starts at 1 and stops before count, so a count of 5 asks for 01 to 04, and a
    // count of 1 asks for nothing and returns false.
    for (int i = 1; i < count; ++i) {
        char frameName[256];
        std::snprintf(frameName, sizeof frameName, "%s%02d.png", prefix.c_str(), i);
        // The first gap ends the search; later frames are left out even when they are loaded.
        if (!frames.hasFrame(frameName)) {
            break;
        }
        found.push_back(frames.getFrame(frameName));
    }
    if (found.empty()) {
        return false;
    }
    engine::AnimationCache::instance().add(name, engine::Animation::create(found, 0.1f, 1));
    return true;
}

void GTools::removeAnimation(const std::string& name) {
    engine::AnimationCache::instance().remove(name);
}

void GTools::endRandomPopAd() {
    m_lastRandomPopAdTime = currentMachineTime();
    m_randomPopAdCounter = 0;
}

void GTools::showNativeAd(int position, bool /*flag*/, bool withMessage) {
    const engine::Size window = engine::Stage::instance().getWindowSize();
    const int halfWidth = toPixels(window.width / 2.0, GAME_DESTINY_X);
    const int halfHeight = toPixels(window.height / 2.0, GAME_DESTINY_Y);
    // These defaults describe the upper left corner with full extent, and each case changes only
    // what differs. In a window 960 points high at density 2, position 0 sends y = 960 and height
    // = 960, with x and width left at -1.
    int x = -1, y = 0, width = -1, height = -1;
    switch (position) {
    case 0:
        y = halfHeight;
        height = halfHeight;
        break;
    case 1:
        height = halfHeight;
        break;
    case 2:
        x = 0;
        width = halfWidth;
        break;
    case 3:
        x = halfWidth;
        width = halfWidth;
        break;
    // Leaves before the host is called, so an unknown position has no effect at all.
    default:
        return;
    }
    if (withMessage) {
        SupSDK::instance()->showNativeAdWithMessageRect(x, y, width, height, 0);
    } else {
        SupSDK::instance()->showNativeAdWithRect(x, y, width, height, 0);
    }
}

// Only x gives way to -1 when fullWidth is set; the width sent is still the one of rect.
void GTools::showNativeWithRect(const engine::Rect& rect, bool fullWidth) {
    SupSDK::instance()->showNativeAdRect(
        fullWidth ? -1 : toPixels(rect.origin.x, GAME_DESTINY_X), toPixels(rect.origin.y, GAME_DESTINY_Y),
        toPixels(rect.size.width, GAME_DESTINY_X), toPixels(rect.size.height, GAME_DESTINY_Y), 0);
}

void GTools::showOptAdWithRect(const engine::Rect& rect) {
    SupSDK::instance()->showOptAD(toPixels(rect.origin.x, GAME_DESTINY_X), toPixels(rect.origin.y, GAME_DESTINY_Y),
                                  toPixels(rect.size.width, GAME_DESTINY_X),
                                  toPixels(rect.size.height, GAME_DESTINY_Y));
}

std::vector<std::string> GTools::splitString(const std::string& text, const std::string& sep) {
    std::vector<std::string> pieces;
    if (sep.empty()) {
        engine::log("GTOOLS: splitString refused (%s): empty separator", text.c_str());
        return pieces;
    }
    std::string rest = text;
    // Empty text never enters the loop and gives no pieces, where split gives one empty piece.
    // Separators next to each other do give an empty piece: "a,,b" becomes "a", "", "b".
    while (!rest.empty()) {
        size_t at = rest.find(sep);
        if (at == std::string::npos) {
            pieces.push_back(rest);
            break;
        }
        pieces.push_back(rest.substr(0, at));
        rest.erase(0, at + 1);
    }
    return pieces;
}

std::vector<std::string> GTools::split(const std::string& text, const std::string& sep) {
    std::vector<std::string> pieces;
    if (sep.empty()) {
        engine::log("GTOOLS: split refused (%s): empty separator", text.c_str());
        return pieces;
    }
    // The added separator closes the last piece like the others, so the loop needs no special case
    // for the tail: "a,b" is searched as "a,b,", with hits at 1 and 3.
    std::string rest = text + sep;
    // The search resumes after the whole separator, so separators of several bytes work here.
    for (size_t from = 0, at = rest.find(sep); at != std::string::npos;
         from = at + sep.size(), at = rest.find(sep, from)) {
        pieces.push_back(rest.substr(from, at - from));
    }
    return pieces;
}

std::string GTools::getStrInPatternString(const std::string& text, const std::string& sep, int index) {
    // The text is split again on each call, so a caller that wants several pieces does less work
    // by calling split once.
    std::vector<std::string> pieces = split(text, sep);
    return index < 0 || index >= static_cast<int>(pieces.size()) ? std::string() : pieces[static_cast<size_t>(index)];
}

// Multiplies the scale the node has now: with both GAME scales at 1.5, one call takes 1 to 1.5 and
// a second takes it to 2.25.
void GTools::layoutScale(engine::Node* node) {
    layoutScaleX(node);
    layoutScaleY(node);
}

void GTools::layoutScaleX(engine::Node* node) {
    if (node != nullptr) {
        node->setScaleX(node->getScaleX() * GAME_SCALE_X);
    }
}

void GTools::layoutScaleY(engine::Node* node) {
    if (node != nullptr) {
        node->setScaleY(node->getScaleY() * GAME_SCALE_Y);
    }
}

void GTools::nodeReLayout(engine::Node* node) {
    // Code 15 handles the position and 16 the content size; the node's own scale is not touched.
    applyLayoutCodes(node, {15, 16});
}

void GTools::layoutTop(engine::Node* node) {
    if (node != nullptr) {
        // In a window 1136 high, a node at y = 900 sat 60 below the old top edge and moves to
        // 1076. A second call would take 1076 for a layout position and add another 176.
        node->setPositionY(engine::Stage::instance().getWindowSize().height - (960.0f - node->getPosition().y));
    }
}

void GTools::layoutRight(engine::Node* node) {
    if (node != nullptr) {
        // With a window 720 wide, x = 600 lies 40 from the old right edge and becomes 680.
        node->setPositionX(engine::Stage::instance().getWindowSize().width - (640.0f - node->getPosition().x));
    }
}

void GTools::layoutCenter(engine::Node* node) {
    if (node != nullptr) {
        const engine::Size window = engine::Stage::instance().getWindowSize();
        // Ignores the old position, so unlike the edge functions it can be repeated without moving
        // the node further.
        node->setPosition(window.width / 2, window.height / 2);
    }
}

engine::Vec2 GTools::toWorldPoint(engine::Node* node) {
    if (node == nullptr) {
        engine::log("GTOOLS: toWorldPoint of no node: the origin instead");
        return {};
    }
    engine::Node* parent = node->getParent();
    // A node's position is given in its parent's space, so the parent does the conversion, not the
    // node.
    return parent != nullptr ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

engine::Rect GTools::toWorldRect(engine::Node* node) {
    if (node == nullptr) {
        engine::log("GTOOLS: toWorldRect of no node: an empty rectangle instead");
        return {};
    }
    engine::Rect box = node->getBoundingBox();
    if (engine::Node* parent = node->getParent()) {
        box.origin = parent->convertToWorldSpace(box.origin);
    }
    return box;
}

void GTools::setWidgetZOrder(engine::Node* root, const std::string& name, int z) {
    // A null root and a name that is not found both end as a null widget, and nothing changes.
    if (engine::Node* widget = root != nullptr ? root->findChildByName(name) : nullptr) {
        widget->setLocalZOrder(z);
    }
}

void GTools::screenSplash() {
    engine::Scene* scene = engine::Stage::instance().getRunningScene();
    if (scene == nullptr) {
        return;
    }
    engine::ColorLayer* flash = engine::ColorLayer::create({255, 255, 255, 255});
    scene->addChild(flash, 100);
    // RemoveSelf has to come after the fade; without it each flash would leave a faded layer
    // behind in the scene.
    flash->runAction(engine::Sequence::create({engine::FadeOut::create(0.5f), engine::RemoveSelf::create()}));
}

// Order matters, since each code works on what the previous ones left: scaling the position (15)
// and then pinning to the top (1) gives another y than the reverse.
void GTools::applyLayoutCodes(engine::Node* node, const std::vector<int>& codes) {
    if (node == nullptr) {
        return;
    }
    const engine::Size window = engine::Stage::instance().getWindowSize();
    for (int code : codes) {
        // Ends the whole list, not just this code: in {12, 0, 1} the 1 is not applied.
        if (code <= 0) {
            return;
        }
        switch (code) {
        case 1:
            layoutTop(node);
            break;
        case 4:
            layoutRight(node);
            break;
        case 5:
            layoutCenter(node);
            break;
        case 6:
            node->setPositionX(window.width / 2);
            break;
        case 7:
            node->setPositionY(window.height / 2);
            break;
        case 8: // centred across, then pinned to an edge
        case 9:
            // Subtracting 7 turns 8 into code 1 (top) and 9 into code 2 (bottom), which keeps y as
            // it is.
            applyLayoutCodes(node, {6, code - 7});
            break;
        case 10: // centred up and down, then pinned to an edge
        case 11:
            // The same subtraction turns 10 into code 3 (left), which keeps x, and 11 into code 4
            // (right).
            applyLayoutCodes(node, {7, code - 7});
            break;
        case 12:
            layoutScale(node);
            break;
        case 13:
            layoutScaleX(node);
            break;
        case 14:
            layoutScaleY(node);
            break;
        case 15:
            node->setPosition(node->getPosition().x * GAME_SCALE_X, node->getPosition().y * GAME_SCALE_Y);
            break;
        case 16:
            node->setContentSize(
                {node->getContentSize().width * GAME_SCALE_X, node->getContentSize().height * GAME_SCALE_Y});
            break;
        default: // 2 bottom and 3 left keep the position; unknown codes are skipped
            break;
        }
    }
}
