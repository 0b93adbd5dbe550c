/*
 * Draws single widgets and reads back pixels to see where their pictures land. Nodes are visited
 * directly with an identity transform instead of being added to the running scene, so a node's
 * position is its place on the screen, counted from the lower left. The sample points lie a few
 * pixels to either side of an expected edge. A second group writes picture files to a temporary
 * folder and watches when they are decoded.
 */
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/UiFixture.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

constexpr Color4B Empty{0, 0, 0, 0};
constexpr Color4B Red{255, 0, 0, 255};
constexpr Color4B Blue{0, 0, 255, 255};

class WidgetDrawingTest : public ui_test::UiTest {
protected:
    // Draws over whatever the screen already holds; a test that draws more than once clears in
    // between when old pixels could mislead it.
    static Image drawn(Node& node) {
        node.visit(renderer(), AffineTransform::identity());
        return captureScreen();
    }
    // A red picture stretched over a box with its lower-left corner at `origin`.
    static ImageView* redBox(Vec2 origin, Size size) {
        ImageView* image = ImageView::create("red.png");
        // Anchoring at the lower-left corner makes `origin` that corner, so the box runs from
        // `origin` to `origin` plus `size`.
        image->setAnchorPoint({0, 0});
        image->setPosition(origin);
        image->setContentSize(size);
        return image;
    }
};

TEST_F(WidgetDrawingTest, PictureStretchesOverTheContentBox) {
    // The box covers x 100 to 300 and y 100 to 200, far more than the picture's own 40 × 20. Red
    // near two opposite corners shows the stretch; the other two points lie 5 pixels past the
    // right and top edges.
    ImageView* image = redBox({100, 100}, {200, 100});
    const Image screen = drawn(*image);
    EXPECT_EQ(pixelUp(screen, 105, 105), Red);
    EXPECT_EQ(pixelUp(screen, 295, 195), Red);
    EXPECT_EQ(pixelUp(screen, 305, 150), Empty);
    EXPECT_EQ(pixelUp(screen, 150, 205), Empty);
}

TEST_F(WidgetDrawingTest, LoadingBarShowsItsPercentFromEitherSide) {
    for (auto direction : {LoadingBar::Direction::LeftToRight, LoadingBar::Direction::RightToLeft}) {
        renderer().clear({0, 0, 0, 0});
        LoadingBar* bar = LoadingBar::create();
        bar->loadTexture("red.png");
        bar->setAnchorPoint({0, 0});
        bar->setPosition(100, 100);
        bar->setContentSize({100, 20});
        bar->setDirection(direction);
        // 30 percent of a width of 100 fills x 100 to 130 from the left or 170 to 200 from the
        // right. The samples at 110, 150 and 190 hit one strip, the gap and the other strip.
        bar->setPercent(30);
        const Image screen = drawn(*bar);
        const bool fromLeft = direction == LoadingBar::Direction::LeftToRight;
        EXPECT_EQ(pixelUp(screen, 110, 110), fromLeft ? Red : Empty);
        EXPECT_EQ(pixelUp(screen, 150, 110), Empty);
        EXPECT_EQ(pixelUp(screen, 190, 110), fromLeft ? Empty : Red);
    }
}

TEST_F(WidgetDrawingTest, ClippingPanelCutsItsChildrenAtItsEdges) {
    for (bool clipping : {true, false}) {
        renderer().clear({0, 0, 0, 0});
        Layout* panel = Layout::create();
        panel->setPosition(200, 200);
        panel->setContentSize({50, 50});
        panel->setClippingEnabled(clipping);
        // The child reaches from 200 to 300 on both axes, the panel only to 250. Points at 270 are
        // therefore red without clipping, which shows that the clip alone removes them.
        panel->addChild(redBox({0, 0}, {100, 100}));
        const Image screen = drawn(*panel);
        EXPECT_EQ(pixelUp(screen, 220, 220), Red);
        EXPECT_EQ(pixelUp(screen, 270, 220), clipping ? Empty : Red);
        EXPECT_EQ(pixelUp(screen, 220, 270), clipping ? Empty : Red);
    }
}

TEST_F(WidgetDrawingTest, PanelBackgroundFillsItsBox) {
    Layout* panel = Layout::create();
    panel->setPosition(300, 300);
    panel->setContentSize({30, 30});
    panel->setBackgroundColor({0, 0, 255});
    const Image screen = drawn(*panel);
    EXPECT_EQ(pixelUp(screen, 310, 310), Blue);
    EXPECT_EQ(pixelUp(screen, 340, 310), Empty);
}

TEST_F(WidgetDrawingTest, DisabledButtonDrawsItsDisabledPicture) {
    Button* button = Button::create();
    button->loadTextureNormal("red.png");
    button->loadTextureDisabled("blue.png");
    button->setPosition(100, 100); // 40 × 20 around its centre
    EXPECT_EQ(pixelUp(drawn(*button), 100, 100), Red);
    // Without this, red left from the first drawing could stay under the sample point.
    renderer().clear({0, 0, 0, 0});
    button->setEnabled(false);
    EXPECT_EQ(pixelUp(drawn(*button), 100, 100), Blue);
}

// A picture file is decoded when it first shows: a hidden one costs no texture, its size comes from the
// file's header, and one whose pixels turn out broken is logged once and draws nothing.
class LazyPictureTest : public WidgetDrawingTest {
protected:
    // The base SetUp comes first because it sets the search path list that this one extends. gtest
    // builds a new fixture object for each test, so the folder and both files are made afresh
    // every time.
    void SetUp() override {
        WidgetDrawingTest::SetUp();
        ASSERT_FALSE(m_folder.path().empty());
        FileSystem::instance().addSearchPath(m_folder.path());
        ASSERT_TRUE(solidImage(24, 12, Red).savePng(m_folder.path() + "/late.png"));
        std::vector<uint8_t> bytes = solidImage(24, 12, Red).encodePng();
        // A PNG ends with a 12-byte IEND chunk, so the byte 16 from the end begins the checksum of
        // the chunk before it. Flipping it breaks that checksum, while the size at the front of
        // the file stays readable.
        bytes[bytes.size() - 16] ^= 0xff; // inside the pixel data, past the header
        ASSERT_TRUE(FileSystem::instance().writeBytes(m_folder.path() + "/bad_pixels.png", bytes.data(), bytes.size()));
    }
    // A folder of this process's own: the tests run side by side.
    const support::TempFolder m_folder;
};

TEST_F(LazyPictureTest, APictureFileIsDecodedWhenItFirstShows) {
    Node* panel = Node::create();
    ImageView* image = ImageView::create("late.png");
    ASSERT_NE(image, nullptr);
    image->setAnchorPoint({0, 0});
    image->setPosition(100, 100);
    panel->addChild(image);
    // The size is already right although nothing has been drawn yet.
    EXPECT_EQ(image->getContentSize(), Size(24, 12));
    panel->setVisible(false);
    // Only the effect on the texture cache matters here, so the captured screen is dropped.
    static_cast<void>(drawn(*panel));
    EXPECT_EQ(TextureCache::instance().get("late.png"), nullptr) << "hidden: not decoded";
    panel->setVisible(true);
    const Image screen = drawn(*panel);
    EXPECT_NE(TextureCache::instance().get("late.png"), nullptr);
    // The picture covers x 100 to 124 and y 100 to 112: two samples lie just inside opposite
    // corners, the third one pixel past the right edge.
    EXPECT_EQ(pixelUp(screen, 101, 101), Red);
    EXPECT_EQ(pixelUp(screen, 123, 111), Red);
    EXPECT_EQ(pixelUp(screen, 125, 105), Empty);
}

TEST_F(LazyPictureTest, BrokenPixelsAreLoggedOnceAndDrawNothing) {
    support::LogCapture log;
    ImageView* image = ImageView::create("bad_pixels.png");
    ASSERT_NE(image, nullptr) << "the header is sound";
    image->setPosition(100, 100);
    EXPECT_EQ(pixelUp(drawn(*image), 100, 100), Empty);
    // Counted after the first drawing, so the second one must add no line at all.
    const std::size_t lines = log.lines().size();
    EXPECT_TRUE(log.contains("bad_pixels.png"));
    EXPECT_EQ(pixelUp(drawn(*image), 100, 100), Empty);
    EXPECT_EQ(log.lines().size(), lines) << "not read again";
}

} // namespace
