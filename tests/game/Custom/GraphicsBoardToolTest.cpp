/*
 * Uses GraphicsBoardTool as an undo stack for a board's mask: PushRender stores a snapshot, and
 * PopRender puts the newest one back and drops it. The tests paint and erase between these calls
 * and compare the board's bytes with copies taken at each push. They also check clearing the stack
 * with and without the board, and a tool that has no board.
 */
#include "Custom/GraphicsBoardTool.h"

#include "BoardFixture.h"

#include "engine/scene/Sprite.h"
#include "support/LogCapture.h"

#include <algorithm>

namespace {

class GraphicsBoardToolTest : public fixtures::BoardTest {
protected:
    static std::vector<uint8_t> pixels(GraphicsBoard* target) {
        const engine::Image image = target->render_texture()->newImage();
        const uint8_t* data = image.getData();
        // Two pointers in braces select the vector's range constructor. The bytes are copied out
        // because the image ends with this function.
        return {data, data + image.getWidth() * image.getHeight() * 4};
    }
};

TEST_F(GraphicsBoardToolTest, PopRestoresEachPushedMaskExactly) {
    GraphicsBoard* target = board(48, 24);
    GraphicsBoardTool* tool = GraphicsBoardTool::Create(target);
    ASSERT_NE(tool, nullptr);
    target->SetBrush(nullptr, {255, 128, 0, 100});
    paint(target, 2, 1, 30, 20);
    tool->PushRender();
    const std::vector<uint8_t> first = pixels(target);
    paint(target, 10, 5, 47, 23);
    tool->PushRender();
    const std::vector<uint8_t> second = pixels(target);
    // Erasing after the second push removes paint that no later drawing would restore, so the pop
    // has to bring it back from the snapshot.
    target->SetEraser(nullptr, false);
    paint(target, 0, 0, 48, 12);
    ASSERT_EQ(tool->render_sprites().size(), 2u);

    EXPECT_NE(tool->PopRender(), nullptr);
    EXPECT_EQ(pixels(target), second);
    EXPECT_NE(tool->PopRender(), nullptr);
    EXPECT_EQ(pixels(target), first);
    EXPECT_TRUE(tool->render_sprites().empty());
    // Popping an empty stack returns null and leaves the mask as the last pop left it.
    EXPECT_EQ(tool->PopRender(), nullptr);
    EXPECT_EQ(pixels(target), first);
}

TEST_F(GraphicsBoardToolTest, ClearRendersDropsSnapshotsAndClearsTheBoardOnRequest) {
    GraphicsBoard* target = board(16, 16);
    GraphicsBoardTool* tool = GraphicsBoardTool::Create(target);
    paint(target, 0, 0, 8, 8);
    tool->PushRender();
    tool->ClearRenders(false);
    EXPECT_TRUE(tool->render_sprites().empty());
    EXPECT_EQ(paintedCount(target), 64);
    tool->PushRender();
    tool->ClearRenders(true);
    EXPECT_TRUE(tool->render_sprites().empty());
    EXPECT_EQ(paintedCount(target), 0);
}

TEST_F(GraphicsBoardToolTest, NeedsABoard) {
    EXPECT_EQ(GraphicsBoardTool::Create(nullptr), nullptr);
}

TEST_F(GraphicsBoardToolTest, ToolLeftWithoutABoardLogsInsteadOfUsingIt) {
    GraphicsBoardTool* tool = GraphicsBoardTool::Create(board(16, 16));
    ASSERT_NE(tool, nullptr);
    // A failed Init leaves an existing tool without its board, the state the calls below must
    // withstand.
    EXPECT_FALSE(tool->Init(nullptr));
    support::LogCapture log;
    tool->PushRender();
    EXPECT_TRUE(tool->render_sprites().empty());
    EXPECT_EQ(tool->PopRender(), nullptr);
    tool->ClearRenders(true);
    // PopRender finds no snapshot and returns without logging, so only PushRender and
    // ClearRenders(true) add a line.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].rfind("Classes/Custom/GraphicsBoardTool function:PushRender line:", 0), 0u);
    EXPECT_EQ(log.lines()[1].rfind("Classes/Custom/GraphicsBoardTool function:ClearRenders line:", 0), 0u);
}

} // namespace
