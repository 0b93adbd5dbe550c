/*
 * Paints known areas on a board, writes reference pictures with known opaque areas, and checks
 * what share of the opaque pixels measure finds painted. Each parameter case sends one pair of
 * areas through measure and isCovered, and expects the pass mark to lie at 0.9. The remaining
 * tests cover the log output, clipping, reuse of a decoded reference and missing input. Picture
 * areas count rows from the top while the board counts from the bottom, so paintArea turns rows
 * over before painting.
 */
#include "Custom/GraphicsBoardCoverage.h"

#include "BoardFixture.h"

#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// A rectangle of pixels counted from the picture's top-left corner, right and bottom edges excluded.
struct Area {
    int x0, y0, x1, y1;
};

struct CoverageCase {
    const char* name;
    Area visible;  // where the reference picture is opaque; the rest is fully transparent
    Area painted;  // where paint lies on the board
    uint8_t alpha; // the paint's opacity
    float rate;
};

class GraphicsBoardCoverageTest : public fixtures::BoardTest, public ::testing::WithParamInterface<CoverageCase> {
protected:
    static constexpr int Width = 32;
    static constexpr int Height = 16;

    // A reference picture file of the board's size, opaque only over `visible` (empty: nowhere).
    std::string reference(const std::string& name, Area visible) const {
        engine::Image image(Width, Height, false);
        for (int y = visible.y0; y < visible.y1; ++y) {
            for (int x = visible.x0; x < visible.x1; ++x) {
                image.setPixel(x, y, {10, 20, 30, 255});
            }
        }
        EXPECT_TRUE(image.savePng(folder() + "/" + name));
        // The bare name goes back to the caller, because measure is given the name and not the
        // folder path.
        return name;
    }

    // Paints a picture area, whose rows count from the top, in the board's local y-up space.
    static void paintArea(GraphicsBoard* target, Area area) {
        if (area.x1 > area.x0) {
            // Subtracting from Height swaps the two edges, so the old bottom becomes the lower
            // bound: rows 0 to 4 at the top become y 12 to 16.
            paint(target, area.x0, Height - area.y1, area.x1, Height - area.y0);
        }
    }
};

TEST_P(GraphicsBoardCoverageTest, CountsPaintOverVisibleReferencePixels) {
    GraphicsBoard* target = board(Width, Height);
    target->SetBrush(nullptr, {255, 255, 255, GetParam().alpha});
    paintArea(target, GetParam().painted);
    // A file name per case matters, because a second picture saved under a name already measured
    // is not read again, as DecodesAReferenceOnce shows.
    const std::string file = reference(std::string(GetParam().name) + ".png", GetParam().visible);
    const float rate = GraphicsBoardCoverage::measure(file, {Width, Height}, target->render_texture());
    // NaN is unequal to itself, so EXPECT_FLOAT_EQ could not accept it and the empty reference
    // needs a branch of its own.
    if (std::isnan(GetParam().rate)) {
        EXPECT_TRUE(std::isnan(rate));
    } else {
        EXPECT_FLOAT_EQ(rate, GetParam().rate);
    }
    // The expected verdict is worked out in double from the case's float: 0.95f passes, 0.9f
    // widens to just under 0.9 and fails, and a comparison with NaN is false.
    EXPECT_EQ(GraphicsBoardCoverage::isCovered(file, {Width, Height}, target->render_texture()),
              static_cast<double>(GetParam().rate) >= 0.9);
}

constexpr Area Nowhere{0, 0, 0, 0};
constexpr Area LeftHalf{0, 0, 16, 16};
constexpr Area RightHalf{16, 0, 32, 16};
constexpr Area TopRows{0, 0, 32, 4};
constexpr Area Everywhere{0, 0, 32, 16};

INSTANTIATE_TEST_SUITE_P(
    Cases, GraphicsBoardCoverageTest,
    ::testing::Values(CoverageCase{"TransparentPixelsDoNotCount", LeftHalf, RightHalf, 255, 0.0f},
                      CoverageCase{"PaintOverTheVisiblePartCoversAll", LeftHalf, {0, 0, 16, 16}, 255, 1.0f},
                      CoverageCase{"AnyAlphaCovers", {5, 5, 6, 6}, {5, 5, 6, 6}, 2, 1.0f},
                      CoverageCase{"NineteenOfTwentyPass", {0, 0, 20, 1}, {0, 0, 19, 1}, 255, 0.95f},
                      // 9 / 10 in single precision lies just below 0.9 in double precision.
                      CoverageCase{"NineTenthsFallJustShort", {0, 0, 10, 1}, {0, 0, 9, 1}, 255, 0.9f},
                      CoverageCase{"LessFails", {0, 0, 10, 1}, {0, 0, 8, 1}, 255, 0.8f},
                      // Paint at the top of the picture covers the top of the reference, not its mirror image.
                      CoverageCase{"RowsMatchFromTheTop", TopRows, TopRows, 255, 1.0f},
                      CoverageCase{"EmptyReferenceNeverPasses", Nowhere, Everywhere, 255, NAN}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphicsBoardCoverageTest, LogsTheMaskAndTheRate) {
    GraphicsBoard* target = board(Width, Height);
    paintArea(target, LeftHalf);
    const std::string file = reference("log.png", Everywhere);
    support::LogCapture log;
    EXPECT_FALSE(GraphicsBoardCoverage::isCovered(file, {Width, Height}, target->render_texture()));
    ASSERT_EQ(log.lines().size(), 2u);
    // The pointer is narrowed to int just as in the logged text, so on a 64-bit platform only its
    // low part is compared.
    EXPECT_EQ(log.lines()[0],
              "render = " + std::to_string(static_cast<int>(reinterpret_cast<intptr_t>(target->render_texture()))));
    // Half of the fully opaque reference is painted, 256 of 512 pixels. This line ends in a
    // newline and the first does not.
    EXPECT_EQ(log.lines()[1], "rate = 0.500000\n");
}

TEST_F(GraphicsBoardCoverageTest, CountsOnlyWithinViewReferenceAndMask) {
    GraphicsBoard* target = board(Width, Height);
    paintArea(target, LeftHalf);
    const std::string file = reference("bounds.png", Everywhere);
    // A 16 × 8 view holds only painted columns, hence 1.0. The 500 × 500 view is cut down to the
    // 32 × 16 picture, hence 256 / 512.
    EXPECT_FLOAT_EQ(GraphicsBoardCoverage::measure(file, {16, 8}, target->render_texture()), 1.0f);
    EXPECT_FLOAT_EQ(GraphicsBoardCoverage::measure(file, {500, 500}, target->render_texture()), 0.5f);
}

TEST_F(GraphicsBoardCoverageTest, DecodesAReferenceOnce) {
    GraphicsBoard* target = board(Width, Height);
    paintArea(target, Everywhere);
    const std::string file = reference("once.png", LeftHalf);
    EXPECT_FLOAT_EQ(GraphicsBoardCoverage::measure(file, {Width, Height}, target->render_texture()), 1.0f);
    // The file now has no opaque pixel, so decoding it again would give NaN instead of the 1.0
    // expected below.
    reference("once.png", Nowhere);
    EXPECT_FLOAT_EQ(GraphicsBoardCoverage::measure(file, {Width, Height}, target->render_texture()), 1.0f);
}

TEST_F(GraphicsBoardCoverageTest, MissingReferenceOrMaskNeverPasses) {
    GraphicsBoard* target = board(Width, Height);
    paintArea(target, Everywhere);
    support::LogCapture log;
    EXPECT_FALSE(GraphicsBoardCoverage::isCovered("no_such.png", {Width, Height}, target->render_texture()));
    EXPECT_FALSE(GraphicsBoardCoverage::isCovered(reference("mask.png", Everywhere), {Width, Height}, nullptr));
    EXPECT_TRUE(log.contains("Classes/Custom/GraphicsBoardCoverage function:measure line:"));
}

} // namespace
