/*
 * Stacks several GraphicsBoard layers in an OverlayGraphicsBoard and checks that painting and
 * erasing reach the newest one. Create makes the first layer and ChangeGraphicsBoard adds each
 * further one as the last child, whose picture becomes the current native. Points given to the
 * overlay are converted by its position, anchor and picture size before the layer stamps them.
 * Other tests cover dropping layers at once or slowly, copying a whole stack, and calls on an
 * overlay without layers.
 */
#include "Custom/OverlayGraphicsBoard.h"

#include "BoardFixture.h"

#include "Custom/GraphicsBoard.h"

#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderState.h"
#include "engine/scene/Sprite.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

class OverlayGraphicsBoardTest : public fixtures::BoardTest {
protected:
    static constexpr engine::Color4B White{255, 255, 255, 255};

    // An overlay of `layers` layers of 64 × 32 on the running scene, each a picture of its own.
    OverlayGraphicsBoard* overlay(int layers) {
        OverlayGraphicsBoard* created = OverlayGraphicsBoard::Create(layer(0), Dot, White);
        for (int i = 1; i < layers; ++i) {
            created->ChangeGraphicsBoard(layer(i), Dot, White);
        }
        scene().addChild(created);
        return created;
    }
    std::string layer(int index) {
        // The index sets both the file name and the red value, so layers differ in name and
        // content. The cast holds up to index 5, as 50 · 6 = 300 no longer fits a byte.
        return pictureFile("test/overlay_layer" + std::to_string(index) + ".png", 64, 32,
                           {static_cast<uint8_t>(50 * index), 0, 0, 255});
    }
    static std::vector<engine::Node*> layers(const OverlayGraphicsBoard* target) { return target->getChildren(); }
};

TEST_F(OverlayGraphicsBoardTest, LayersStackNewestOnTopAndUseTheStencilProgram) {
    OverlayGraphicsBoard* target = overlay(3);
    ASSERT_EQ(layers(target).size(), 3u);
    EXPECT_EQ(target->getLatestGraphicsBoard(), layers(target).back());
    EXPECT_TRUE(target->IsCurrentNative(layer(2)));
    EXPECT_FALSE(target->IsCurrentNative(layer(1)));
    EXPECT_EQ(target->getLatestGraphicsBoard()->native_sprite()->getShaderState()->getProgram()->getName(),
              "res/Shaders/GraphicsBoard_Stencil.vsh, res/Shaders/GraphicsBoard_Stencil.fsh");
}

TEST_F(OverlayGraphicsBoardTest, PointsAreConvertedByPositionAnchorAndPictureSize) {
    OverlayGraphicsBoard* target = overlay(2);
    target->setPosition(100.0f, 50.0f);
    target->setAnchorPoint({0.5f, 0.5f});
    // The picture's lower-left corner lies at (100, 50) − (64, 32) · 0.5 = (68, 34).
    target->BrushClick({78.5f, 39.5f});
    target->BrushMove({68.5f, 34.5f}, {70.5f, 34.5f});
    // Less the corner at (68, 34), the click is (10.5, 5.5) and the stroke runs from 0.5 to 2.5 in
    // row 0, which stamps columns 0 and 1.
    EXPECT_THAT(paintedColumns(target->getLatestGraphicsBoard(), 5), ElementsAre(10));
    EXPECT_THAT(paintedColumns(target->getLatestGraphicsBoard(), 0), ElementsAre(0, 1));
    // The older layer stays blank, since paint goes to the newest one only.
    EXPECT_EQ(paintedCount(static_cast<GraphicsBoard*>(layers(target).front())), 0);
}

TEST_F(OverlayGraphicsBoardTest, EraserMoveKeepsOnlyTheNewestLayerAndErasesOnIt) {
    OverlayGraphicsBoard* target = overlay(3);
    GraphicsBoard* newest = target->getLatestGraphicsBoard();
    target->SetEraser(nullptr, true);
    target->EraserMove({0.5f, 0.5f}, {4.5f, 0.5f});
    ASSERT_EQ(layers(target).size(), 1u);
    EXPECT_EQ(target->getLatestGraphicsBoard(), newest);
    // SetEraser filled the layer's 2048 pixels and the stroke took 4 away. The older layers have
    // to go, or their pictures would show through the erased places.
    EXPECT_EQ(paintedCount(newest), 64 * 32 - 4);
}

TEST_F(OverlayGraphicsBoardTest, EmptyOverlayIgnoresEveryCall) {
    OverlayGraphicsBoard* target = overlay(2);
    target->ClearGraphicsBoards();
    EXPECT_EQ(target->getLatestGraphicsBoard(), nullptr);
    EXPECT_TRUE(target->IsCurrentNative(""));
    support::LogCapture log;
    target->SetBrush(nullptr, White);
    target->SetEraser(nullptr, true);
    target->BrushClick({1, 1});
    target->BrushMove({1, 1}, {20, 1});
    target->EraserMove({1, 1}, {20, 1});
    // A board without a picture logs each painting call, so an empty log shows that the overlay
    // returns before it reaches a board.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(target->getChildrenCount(), 0u);
}

TEST_F(OverlayGraphicsBoardTest, FailedLayerAddsNothing) {
    OverlayGraphicsBoard* target = overlay(1);
    support::LogCapture log;
    EXPECT_EQ(target->ChangeGraphicsBoard("test/no_such.png", Dot, White), nullptr);
    EXPECT_EQ(layers(target).size(), 1u);
    // The current name must change only once a layer has been made. Otherwise it would name a
    // picture that is not on show.
    EXPECT_TRUE(target->IsCurrentNative(layer(0)));
    EXPECT_TRUE(log.contains("Classes/Custom/OverlayGraphicsBoard function:ChangeGraphicsBoard line:"));
}

TEST_F(OverlayGraphicsBoardTest, SlowClearingFadesThenDropsEveryLayer) {
    OverlayGraphicsBoard* target = overlay(2);
    paint(target->getLatestGraphicsBoard(), 0, 0, 64, 32);
    target->ClearGraphicsBoardsSlowly();
    // Fading and dropping are separate steps: at 75 frames both layers are still children, and by
    // 80 frames, about 1.33 s, they are gone. Only the centre is checked because clearing works on
    // a disc.
    support::runFrames(75); // 1.25 s: faded out, not yet dropped
    ASSERT_EQ(layers(target).size(), 2u);
    EXPECT_EQ(alphaAt(target->getLatestGraphicsBoard()->render_texture()->newImage(), 32, 16), 0);
    support::runFrames(5);
    EXPECT_EQ(target->getLatestGraphicsBoard(), nullptr);
    EXPECT_EQ(target->getChildrenCount(), 0u);
    EXPECT_TRUE(target->IsCurrentNative(""));
}

TEST_F(OverlayGraphicsBoardTest, CopyRebuildsEveryLayerAndTheCurrentName) {
    OverlayGraphicsBoard* source = overlay(2);
    paint(source->getLatestGraphicsBoard(), 2, 3, 9, 7);
    // The missing picture leaves an overlay without layers, so the two found after copying both
    // come from the source.
    OverlayGraphicsBoard* copy = OverlayGraphicsBoard::Create("test/no_such.png", Dot, White);
    scene().addChild(copy);
    copy->CopyFrom(source);
    // Copying from null must leave the layers just copied in place.
    copy->CopyFrom(nullptr);
    ASSERT_EQ(layers(copy).size(), 2u);
    EXPECT_TRUE(copy->IsCurrentNative(layer(1)));
    // The painted rectangle spans (9 − 2) · (7 − 3) = 28 pixels, so the mask came along with the
    // picture.
    EXPECT_EQ(paintedCount(copy->getLatestGraphicsBoard()), 7 * 4);
    EXPECT_EQ(copy->getLatestGraphicsBoard()->native_sprite()->getTexture(),
              source->getLatestGraphicsBoard()->native_sprite()->getTexture());
}

} // namespace
