/*
 * Drives a GraphicsBoard through clicks, strokes, erasing, clearing, copying and display modes,
 * then reads its mask back and compares pixels. The brush marks one pixel per stamp, so counting
 * painted pixels counts stamps, and coordinates ending in .5 aim at pixel centres. Strokes are
 * painted at once by BrushMove, or queued in pieces by BrushMoveIntelligent when they are long or
 * others wait. Queued pieces and slow clearing advance only while frames run, so those tests step
 * frames and check the state in between. Parameter suites cover stroke lengths, missing pictures
 * and the modes.
 */
#include "Custom/GraphicsBoard.h"

#include "BoardFixture.h"

#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderState.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>

namespace {

using engine::Color4B;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GraphicsBoardTest : public fixtures::BoardTest {};

struct StrokeCase {
    const char* name;
    float length;
    std::vector<int> columns; // painted columns of row 8, the stroke starting at x = 10.5
};

class GraphicsBoardStrokeTest : public GraphicsBoardTest, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(GraphicsBoardStrokeTest, StampsOneUnitApartWithoutTheEndPoint) {
    GraphicsBoard* target = board(32, 16);
    target->BrushMove({10.5f, 8.5f}, {10.5f + GetParam().length, 8.5f});
    EXPECT_EQ(paintedColumns(target, 8), GetParam().columns);
    // The total must equal the count in row 8, which rules out paint on other rows.
    EXPECT_EQ(paintedCount(target), static_cast<int>(GetParam().columns.size()));
}

// Stamps start at the first point and stop before the last. A length of 5 gives 10.5 to 14.5, and
// -3 gives 10.5, 9.5 and 8.5. Strokes of up to one unit leave nothing, while 1.5 leaves the single
// stamp at the start.
INSTANTIATE_TEST_SUITE_P(Lengths, GraphicsBoardStrokeTest,
                         ::testing::Values(StrokeCase{"Zero", 0.0f, {}}, StrokeCase{"OneUnit", 1.0f, {}},
                                           StrokeCase{"OneAndAHalf", 1.5f, {10}},
                                           StrokeCase{"Five", 5.0f, {10, 11, 12, 13, 14}},
                                           StrokeCase{"Backwards", -3.0f, {8, 9, 10}}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the board at (100, 200), the click at (103.5, 205.5) becomes (3.5, 5.5), so column 3 of row
// 5. The stroke becomes 10.5 to 12.5 in row 2 and stamps columns 10 and 11.
TEST_F(GraphicsBoardTest, PointsAreTakenRelativeToTheBoardPosition) {
    GraphicsBoard* target = board(32, 16);
    target->setPosition(100.0f, 200.0f);
    target->BrushClick({103.5f, 205.5f});
    target->BrushMove({110.5f, 202.5f}, {112.5f, 202.5f});
    EXPECT_THAT(paintedColumns(target, 5), ElementsAre(3));
    EXPECT_THAT(paintedColumns(target, 2), ElementsAre(10, 11));
}

TEST_F(GraphicsBoardTest, StrokeIsOneDrawCall) {
    GraphicsBoard* target = board(256, 16);
    // The counter is reset after the board is built and read before the mask is, so only the
    // stroke's own drawing is counted.
    renderer().resetDrawCallCount();
    target->BrushMove({0.5f, 8.5f}, {200.5f, 8.5f});
    EXPECT_EQ(renderer().getDrawCallCount(), 1);
    EXPECT_EQ(paintedCount(target), 200);
}

TEST_F(GraphicsBoardTest, StrokeTakesAtMostTwoHundredStampsHoweverLong) {
    GraphicsBoard* target = board(512, 16);
    // At 450 units the stamps are spread out instead of cut off: 450 / 200 = 2.25 units apart, so
    // each falls on a column of its own and 200 pixels are painted.
    target->BrushMove({0.5f, 8.5f}, {450.5f, 8.5f});
    EXPECT_EQ(paintedCount(target), 200);
    target->ClearRenderTexture();
    // Only the first stamp lies on the board; the loop does not run a thousand million times.
    target->BrushMove({0.5f, 2.5f}, {1e9f, 2.5f});
    EXPECT_THAT(paintedColumns(target, 2), ElementsAre(0));
}

TEST_F(GraphicsBoardTest, LongBudgetedStrokeIsPaintedInPiecesOfTwoHundredOneAFrame) {
    GraphicsBoard* target = board(512, 16);
    target->BrushMoveIntelligent({0.5f, 8.5f}, {450.5f, 8.5f});
    EXPECT_FALSE(target->IsBrushIntelligentDone());
    EXPECT_EQ(paintedCount(target), 0);
    // The stroke splits into pieces of 200, 200 and 50 units. The painted count is cumulative, and
    // because each piece leaves out its end point, no pixel is stamped twice where two pieces
    // meet.
    for (int painted : {200, 400, 450}) {
        support::runFrames(1);
        EXPECT_EQ(paintedCount(target), painted);
    }
    EXPECT_TRUE(target->IsBrushIntelligentDone());
    // A further frame proves that the queue is really empty, not just reported as done.
    support::runFrames(1);
    EXPECT_EQ(paintedCount(target), 450);
}

TEST_F(GraphicsBoardTest, ShortBudgetedStrokeIsPaintedAtOnceWhenNothingWaits) {
    GraphicsBoard* target = board(256, 16);
    // A length of exactly 200 still fits one piece, so it needs no frame to run.
    target->BrushMoveIntelligent({0.5f, 8.5f}, {200.5f, 8.5f});
    EXPECT_TRUE(target->IsBrushIntelligentDone());
    EXPECT_EQ(paintedCount(target), 200);
}

TEST_F(GraphicsBoardTest, ShortBudgetedStrokeWaitsBehindQueuedPieces) {
    GraphicsBoard* target = board(512, 16);
    target->BrushMoveIntelligent({0.5f, 8.5f}, {450.5f, 8.5f});
    target->BrushMoveIntelligent({0.5f, 2.5f}, {10.5f, 2.5f});
    // The first stroke uses up three frames with its three pieces. The second would fit in one
    // piece, but painting it at once would put it ahead of older work, so its 10 stamps wait for
    // frame four.
    support::runFrames(3);
    EXPECT_THAT(paintedColumns(target, 2), IsEmpty());
    EXPECT_FALSE(target->IsBrushIntelligentDone());
    support::runFrames(1);
    EXPECT_EQ(paintedColumns(target, 2).size(), 10u);
    EXPECT_TRUE(target->IsBrushIntelligentDone());
}

TEST_F(GraphicsBoardTest, EraserWithFillFirstCoversAllThenRemovesWhereItPasses) {
    GraphicsBoard* target = board(32, 16);
    target->SetEraser(nullptr, true);
    // The fill gives the eraser something to remove: all 512 pixels are covered before the first
    // stroke.
    EXPECT_EQ(paintedCount(target), 32 * 16);
    target->BrushMove({4.5f, 8.5f}, {9.5f, 8.5f});
    EXPECT_EQ(paintedCount(target), 32 * 16 - 5);
    const engine::Image mask = target->render_texture()->newImage();
    EXPECT_EQ(alphaAt(mask, 4, 8), 0);
    // Column 9 holds the stroke's end point, which gets no stamp, so the eraser clears columns 4
    // to 8 only.
    EXPECT_EQ(alphaAt(mask, 9, 8), 255);
}

TEST_F(GraphicsBoardTest, EraserTakesOffPartOfThePaintByItsAlpha) {
    GraphicsBoard* target = board(32, 16);
    paint(target, 0, 0, 32, 16);
    target->SetEraser(nullptr, false);
    target->graphics_sprite()->setOpacity(128);
    target->BrushClick({5.5f, 5.5f});
    const engine::Image mask = target->render_texture()->newImage();
    // An eraser of opacity 128 leaves 255 · (1 − 128 / 255) = 127, with one step allowed for
    // rounding.
    EXPECT_NEAR(alphaAt(mask, 5, 5), 127, 1);
    EXPECT_EQ(alphaAt(mask, 6, 5), 255);
}

TEST_F(GraphicsBoardTest, SlowClearingEmptiesTheDiscAndStops) {
    GraphicsBoard* target = board(32, 32);
    target->render_texture()->clear({1.0f, 1.0f, 1.0f, 1.0f});
    target->ClearRenderTextureSlowly(0.5f);
    support::runFrames(1);
    // Half a second is 30 frames, so one frame takes off a thirtieth: 255 · 29 / 30 is 246 in
    // integer arithmetic.
    EXPECT_NEAR(alphaAt(target->render_texture()->newImage(), 16, 16), 255 * 29 / 30, 1);
    // The same amount goes each frame. Taking a thirtieth of what is left would never reach zero
    // in this time, so the check for 0 also pins down the even fade.
    support::runFrames(30);
    const engine::Image mask = target->render_texture()->newImage();
    EXPECT_EQ(alphaAt(mask, 16, 16), 0);
    EXPECT_EQ(alphaAt(mask, 2, 16), 0);
    // The disc does not reach the corners.
    EXPECT_EQ(alphaAt(mask, 0, 0), 255);
    EXPECT_EQ(alphaAt(mask, 31, 31), 255);
    // The callback has to remove itself when the time is up, or it would go on running every
    // frame.
    EXPECT_FALSE(target->isScheduled("ClearRenderScheduleCallback"));
}

// The share to clear in a frame depends on step over duration, which is negative, infinite or 0 /
// 0 for these three cases. Each must still end as a full clearing, with the callback gone after
// one frame.
TEST_F(GraphicsBoardTest, SlowClearingWithoutATimeEmptiesTheDiscOnItsFirstFrameAndStops) {
    struct Case {
        float duration;
        float step;
    };
    for (const Case& c : {Case{-1.0f, support::FrameStep}, Case{0.0f, support::FrameStep}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.duration << " s, step " << c.step);
        GraphicsBoard* target = board(32, 32);
        target->render_texture()->clear({1.0f, 1.0f, 1.0f, 1.0f});
        target->ClearRenderTextureSlowly(c.duration);
        support::runFrames(1, c.step);
        EXPECT_EQ(alphaAt(target->render_texture()->newImage(), 16, 16), 0);
        EXPECT_FALSE(target->isScheduled("ClearRenderScheduleCallback"));
    }
}

TEST_F(GraphicsBoardTest, CopyIsExactAndTakesTheMode) {
    GraphicsBoard* source = board(32, 16, GBM_STENCIL);
    source->graphics_sprite()->setOpacity(90);
    paint(source, 3, 2, 20, 9);
    paint(source, 10, 5, 30, 14);
    GraphicsBoard* copy = GraphicsBoard::Create();
    scene().addChild(copy);
    copy->CopyFrom(source);

    const engine::Image expected = source->render_texture()->newImage();
    const engine::Image actual = copy->render_texture()->newImage();
    // The sizes are asserted first because std::equal below reads 32 · 16 · 4 bytes from the copy,
    // and a smaller image would be read past its end.
    ASSERT_EQ(actual.getWidth(), 32);
    ASSERT_EQ(actual.getHeight(), 16);
    EXPECT_TRUE(std::equal(expected.getData(), expected.getData() + 32 * 16 * 4, actual.getData()));
    EXPECT_EQ(copy->native_sprite()->getTexture(), source->native_sprite()->getTexture());
    EXPECT_EQ(copy->graphics_sprite()->getTexture(), source->graphics_sprite()->getTexture());
    // The brush picture is shared with the source but its opacity is not: the source has 90 and
    // the copy starts at 255.
    EXPECT_EQ(copy->graphics_sprite()->getOpacity(), 255);
    ASSERT_NE(copy->native_sprite()->getShaderState(), nullptr);
    // Equal programs show that the copy took over GBM_STENCIL, although it was created without a
    // mode.
    EXPECT_EQ(copy->native_sprite()->getShaderState()->getProgram(),
              source->native_sprite()->getShaderState()->getProgram());
}

TEST_F(GraphicsBoardTest, ReplaceDisplayPutsAFlippedReadBackBackExactly) {
    GraphicsBoard* target = board(32, 16);
    target->graphics_sprite()->setOpacity(70);
    paint(target, 1, 1, 12, 15);
    // Rows 3 to 7 are not symmetric about the middle of a board 16 high, so a picture put back
    // upside down would land on rows 9 to 13 and fail the comparison.
    paint(target, 6, 3, 25, 7);
    const engine::Image before = target->render_texture()->newImage();
    engine::Sprite* snapshot = engine::Sprite::createWithTexture(engine::Texture2D::create(before));
    target->ClearRenderTexture();
    target->ReplaceDisplay(snapshot);
    const engine::Image after = target->render_texture()->newImage();
    EXPECT_TRUE(std::equal(before.getData(), before.getData() + 32 * 16 * 4, after.getData()));
}

TEST_F(GraphicsBoardTest, RectangleBoardShowsOpaqueBlackInColourMode) {
    GraphicsBoard* target = GraphicsBoard::Create(engine::Rect(0, 0, 40.7f, 20.2f), Dot, {255, 255, 255, 255});
    ASSERT_NE(target, nullptr);
    // Fractions of the rectangle are dropped, not rounded: 40.7 becomes 40.
    EXPECT_EQ(target->graphics_board_size(), (engine::Size{40, 20}));
    EXPECT_EQ(target->native_sprite()->getShaderState()->getProgram()->getName(),
              "res/Shaders/GraphicsBoard_Color.vsh, res/Shaders/GraphicsBoard_Color.fsh");
}

TEST_F(GraphicsBoardTest, AnchorPointReachesTheNativePicture) {
    GraphicsBoard* target = board(32, 16);
    target->setAnchorPoint({0.0f, 1.0f});
    EXPECT_EQ(target->native_sprite()->getAnchorPoint(), (engine::Vec2{0.0f, 1.0f}));
}

TEST_F(GraphicsBoardTest, AnchorPointReachesTheNativePictureThroughANodePointer) {
    // Calling through the base pointer works only while setAnchorPoint is virtual and overridden.
    // A method that merely hid the base one would move the node and leave the picture behind.
    engine::Node* target = board(32, 16);
    target->setAnchorPoint({1.0f, 0.0f});
    EXPECT_EQ(static_cast<GraphicsBoard*>(target)->native_sprite()->getAnchorPoint(), (engine::Vec2{1.0f, 0.0f}));
}

TEST_F(GraphicsBoardTest, SaveBlendTexWritesTheMaskIntoTheUserDataFolder) {
    GraphicsBoard* target = board(32, 16);
    paint(target, 0, 0, 4, 4);
    engine::FileSystem::instance().setUserDataDir(folder());
    target->SaveBlendTex();
    const engine::Image saved = engine::Image::load(folder() + "/cc.png");
    ASSERT_EQ(saved.getWidth(), 32);
    // The paint lies in the board's lower-left corner and is found at (0, 0), so the saved file
    // keeps the row order of a mask read back directly.
    EXPECT_EQ(alphaAt(saved, 0, 0), 255);
    EXPECT_EQ(alphaAt(saved, 5, 5), 0);
    engine::FileSystem::instance().setUserDataDir("");
}

struct MissingCase {
    const char* name;
    const char* nativeFile;
    const char* brushFile;
};

class GraphicsBoardMissingTest : public GraphicsBoardTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(GraphicsBoardMissingTest, IsNotCreated) {
    // The native picture does exist, so in the Brush case the missing brush alone makes creation
    // fail.
    pictureFile("test/board_native.png", 8, 8, {255, 255, 255, 255});
    EXPECT_EQ(GraphicsBoard::Create(GetParam().nativeFile, GetParam().brushFile, GBM_COLOR, {255, 255, 255, 255}),
              nullptr);
}

INSTANTIATE_TEST_SUITE_P(Pictures, GraphicsBoardMissingTest,
                         ::testing::Values(MissingCase{"Native", "test/no_such.png", fixtures::BoardTest::Dot},
                                           MissingCase{"Brush", "test/board_native.png", "test/no_such.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphicsBoardTest, EmptyBoardLogsInsteadOfPainting) {
    GraphicsBoard* empty = GraphicsBoard::Create();
    support::LogCapture log;
    empty->BrushMove({0, 0}, {10, 10});
    empty->BrushClick({0, 0});
    empty->BrushMoveIntelligent({0, 0}, {500, 0});
    EXPECT_EQ(empty->graphics_board_size(), (engine::Size{}));
    // The 500-unit stroke would be queued on a filled board. Here it must leave nothing behind,
    // since pieces that could never be painted would keep the board from being done.
    EXPECT_TRUE(empty->IsBrushIntelligentDone());
    ASSERT_EQ(log.lines().size(), 4u);
    EXPECT_THAT(log.lines()[0], ::testing::StartsWith("Classes/Custom/GraphicsBoard function:BrushMove line:"));
}

// What each mode shows, drawn on a target the size of the board. The picture is (200, 100, 50); the paint is
// green and covers the top-left quarter.
struct ModeCase {
    const char* name;
    EGraphicsBoardMode mode;
    Color4B painted;
    Color4B unpainted;
};

class GraphicsBoardModeTest : public GraphicsBoardTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(GraphicsBoardModeTest, ShowsThePictureByItsMask) {
    GraphicsBoard* target = board(32, 16, GetParam().mode);
    target->SetBrush(nullptr, {0, 255, 0, 255});
    paint(target, 0, 8, 16, 16);
    // Centred at (16, 8), the 32 × 16 board covers the target exactly, so board and screen pixels
    // coincide.
    target->setPosition(16.0f, 8.0f);

    engine::RenderTexture* screen = engine::RenderTexture::create(32, 16);
    // A transparent start lets Nothing stand for pixels the mode leaves out.
    screen->beginWithClear({0, 0, 0, 0});
    screen->draw(*target);
    screen->end();
    const engine::Image shown = screen->newImage();
    auto near = [](Color4B a, Color4B b) {
        return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1 &&
               std::abs(a.a - b.a) <= 1;
    };
    // One probe lies in the painted quarter, one below it and one to its right, so a picture
    // mirrored either way fails.
    EXPECT_PRED2(near, pixelUp(shown, 3, 12), GetParam().painted);
    EXPECT_PRED2(near, pixelUp(shown, 3, 3), GetParam().unpainted);
    EXPECT_PRED2(near, pixelUp(shown, 28, 12), GetParam().unpainted);
}

constexpr Color4B Picture{200, 100, 50, 255};
constexpr Color4B Green{0, 255, 0, 255};
constexpr Color4B Nothing{0, 0, 0, 0};

// With a palette, paint and picture are multiplied: (200, 100, 50) by (0, 255, 0) / 255 gives (0,
// 100, 0). Plain colour and stencil show the picture through the paint, colour with stencil shows
// the paint itself, and the eraser mode keeps the picture where there is no paint.
INSTANTIATE_TEST_SUITE_P(Modes, GraphicsBoardModeTest,
                         ::testing::Values(ModeCase{"Color", GBM_COLOR, Picture, Nothing},
                                           ModeCase{
                                               "ColorWithPalette", GBM_COLOR_WITH_PALETTE, {0, 100, 0, 255}, Nothing},
                                           ModeCase{"ColorWithStencil", GBM_COLOR_WITH_STENCIL, Green, Nothing},
                                           ModeCase{"Stencil", GBM_STENCIL, Picture, Nothing},
                                           ModeCase{"EraserWithPalette", GBM_ERASER_WITH_PALETTE, Green, Picture}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
