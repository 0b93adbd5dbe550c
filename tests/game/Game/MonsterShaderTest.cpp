/*
 * Checks the areas that are painted with a finger: the hidden picture gives the shape, and a board
 * above it holds the paint. A stroke runs from beginDrawing through DrawBoard to endDrawing,
 * called directly or reached by dragging a tool across the area. The tests read the result as
 * coverage, the share of the picture that is painted, which also decides when the tool is done.
 * Brush and eraser, and the colour layers of the overlay kind, are switched on the area itself.
 */
#include "GUI/Game/Monster/MonsterShader.h"

#include "RoomsFixture.h"

#include "Custom/GraphicsBoard.h"
#include "Custom/GraphicsBoardCoverage.h"
#include "Custom/OverlayGraphicsBoard.h"

#include "engine/ui/ImageView.h"

namespace {

using rooms::TargetSetup;

constexpr engine::Vec2 kHome{100.0f, 100.0f};
constexpr engine::Vec2 kFace{320.0f, 560.0f};
// The spa's face mask and its brush; tool 15 is its brush.
constexpr const char* kMask = "res/spa/monster_mianmo.png";
constexpr const char* kRoundBrush = "res/spa/brush_round.png";
constexpr int kMaskBrushTool = 15;

class MonsterShaderTest : public rooms::RoomsTest {
protected:
    // Builds an endless area at the face, since painting is judged by coverage and not by a number
    // of hits. The mode picks the picture as well as the board: overlay areas start with the ivory
    // colour, others with the face mask. The result is null if the target was not built or is of
    // another class.
    MonsterShader* addArea(int type, int mode, const std::string& brush, std::vector<ItemBase*> tools = {}) {
        TargetSetup setup;
        setup.type = type;
        setup.doneNum = -1;
        setup.pos = kFace;
        setup.graphicsBoardMode = mode;
        setup.picture = mode == GBM_OVERLAY ? "res/makeup/makeup_fendi_ivory.png" : kMask;
        setup.brush = brush;
        return dynamic_cast<MonsterShader*>(addTarget(setup, std::move(tools)));
    }

    // Where the finger goes for the tool's tip to be at a world point: the tip is the middle of the tool's
    // trigger rectangle, measured from the icon's lower-left corner.
    static engine::Vec2 fingerFor(const ItemBase* tool, engine::Vec2 tip) {
        const engine::Size size = tool->getIcon()->getContentSize();
        const engine::Rect& trigger = tool->getItem()->m_trigger;
        return {tip.x + size.width * 0.5f - trigger.origin.x - trigger.size.width * 0.5f,
                tip.y + size.height * 0.5f - trigger.origin.y - trigger.size.height * 0.5f};
    }

    // The tip swept over the area's picture in rows 40 points apart, as a child colours a shape in.
    void paintOver(ItemBase* tool, const MonsterShader* area, float share) {
        const engine::Size size = area->getPicture()->getContentSize();
        const engine::Vec2 corner = area->convertToWorldSpace({-size.width * 0.5f, -size.height * 0.5f});
        const float top = corner.y + size.height * share;
        engine::Vec2 finger = fingerFor(tool, corner);
        // The icon's place is asked for anew on each call, so a second sweep can begin wherever
        // the tool has come to rest.
        press(iconCentre(tool));
        dragTo(iconCentre(tool), finger);
        for (float y = corner.y + 10.0f; y < top; y += 40.0f) {
            const engine::Vec2 left = fingerFor(tool, {corner.x, y});
            const engine::Vec2 right = fingerFor(tool, {corner.x + size.width, y});
            // Goes back to the left end of the next row with the finger still down. The way there
            // paints too, and the whole sweep stays one touch.
            dragTo(finger, left);
            dragTo(left, right);
            finger = right;
        }
        release(finger);
    }
};

} // namespace

TEST_F(MonsterShaderTest, ThePictureHidesUnderABoardOfItsPlaceAndScale) {
    MonsterShader* area = addArea(1, GBM_COLOR, kRoundBrush);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->getPicture()->getOpacity(), 0) << "the board shows the colour instead";
    // An area has one kind of board, and the getter for the other returns null, so callers have to
    // test before they use either.
    ASSERT_NE(area->getGraphicsBoard(), nullptr);
    EXPECT_EQ(area->getOverlayBoard(), nullptr);
    EXPECT_EQ(area->getGraphicsBoard()->getParent(), area);
    EXPECT_EQ(area->getGraphicsBoard()->getPosition(), area->getPicture()->getPosition());
    EXPECT_EQ(area->getGraphicsBoard()->getScaleX(), area->getPicture()->getScaleX());
    EXPECT_TRUE(area->isBrush());

    MonsterShader* layered = addArea(19, GBM_OVERLAY, "res/makeup/brush_soft.png");
    ASSERT_NE(layered, nullptr);
    ASSERT_NE(layered->getOverlayBoard(), nullptr);
    EXPECT_EQ(layered->getGraphicsBoard(), nullptr);
    EXPECT_NE(layered->getOverlayBoard()->getLatestGraphicsBoard(), nullptr);

    EXPECT_FALSE(addArea(4, GBM_COLOR, kRoundBrush)->isBrush()) << "the foundation's area starts as an eraser";
}

TEST_F(MonsterShaderTest, ABrushDraggedOverNinetyPercentOfTheMaskMakesTheToolDone) {
    ItemBase* brush = addTool(kMaskBrushTool, kHome);
    ASSERT_NE(brush, nullptr);
    MonsterShader* area = addArea(1, GBM_COLOR, kRoundBrush, {brush});
    ASSERT_NE(area, nullptr);

    // The lower half first, to show that a partly painted mask marks the tool as started and not
    // as done. The bounds are wide because the width of the brush decides how far the paint
    // reaches past the rows.
    paintOver(brush, area, 0.5f);
    const float half = GraphicsBoardCoverage::measure(kMask, area->getPicture()->getContentSize(),
                                                      area->getGraphicsBoard()->render_texture());
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.8f);
    EXPECT_FALSE(area->getCurrMonsterGraphicsNotZeroPixel());
    EXPECT_EQ(m_player->getItemUse(kMaskBrushTool), ITEM_USE_STARTED) << "painting has begun";

    // Adds to the paint that is already there; coverage is taken from the board as a whole and not
    // from one touch.
    paintOver(brush, area, 1.0f);
    EXPECT_TRUE(area->getCurrMonsterGraphicsNotZeroPixel());
    EXPECT_EQ(m_player->getItemUse(kMaskBrushTool), ITEM_USE_DONE);
    EXPECT_EQ(area->getParent(), m_customer) << "a painted area stays on the customer";

    // Resets the painted board while the area itself stays, so the coverage falls back to exactly
    // 0.
    area->initMonsterStatus();
    EXPECT_EQ(GraphicsBoardCoverage::measure(kMask, area->getPicture()->getContentSize(),
                                             area->getGraphicsBoard()->render_texture()),
              0.0f)
        << "a new page starts from a clean face";
}

TEST_F(MonsterShaderTest, MovesShorterThanFiveAreMergedIntoTheNextStroke) {
    MonsterShader* area = addArea(1, GBM_COLOR, kRoundBrush);
    const engine::Vec2 start = area->convertToWorldSpace({});
    area->beginDrawing(start);
    EXPECT_FALSE(area->DrawBoard(start + engine::Vec2{3.0f, 0.0f}));
    // 4.9 from the start but 1.9 from the last call. The skipped move must not become the new
    // starting point, or slow painting would never leave a mark.
    EXPECT_FALSE(area->DrawBoard(start + engine::Vec2{4.9f, 0.0f})) << "still measured from the start";
    EXPECT_TRUE(area->DrawBoard(start + engine::Vec2{6.0f, 0.0f}));
    // 4 away from the last painted point, though about 7.2 from the start, so the distance is now
    // measured from where the stroke ended.
    EXPECT_FALSE(area->DrawBoard(start + engine::Vec2{6.0f, 4.0f}));
    area->endDrawing();
    EXPECT_FALSE(area->DrawBoard(start + engine::Vec2{60.0f, 0.0f})) << "no drawing outside a touch";

    area->beginDrawing(start);
    // Far more than 5 from the start, so the refusal comes from leaving the picture and not from
    // the short distance.
    const engine::Vec2 outside = area->convertToWorldSpace({400.0f, 0.0f});
    EXPECT_FALSE(area->DrawBoard(outside)) << "off the picture nothing is painted";
}

TEST_F(MonsterShaderTest, BrushAndEraserSwapOnlyWithABrushPicture) {
    struct Case {
        const char* name;
        int type;
        std::string brush;
        bool startsAsBrush;
        bool swaps;
    };
    // The area type decides what it starts as: 1 is a brush and 4 an eraser. The brush entry of
    // the record decides whether the two can be swapped.
    const Case cases[] = {
        {"mask", 1, kRoundBrush, true, true},
        {"foundation", 4, kRoundBrush, false, true},
        {"no brush picture", 1, "NA", true, false},
    };
    for (const Case& c : cases) {
        MonsterShader* area = addArea(c.type, GBM_COLOR, c.brush == "NA" ? kRoundBrush : c.brush);
        ASSERT_NE(area, nullptr) << c.name;
        if (c.brush == "NA") {
            // The board needs a brush to be made; the record's "NA" is what the swap reads.
            const_cast<Monster*>(area->getMonster())->m_brushImg = "NA";
        }
        EXPECT_EQ(area->isBrush(), c.startsAsBrush) << c.name;
        // Asks for the opposite of the starting mode, so an area that ignores the call shows it by
        // staying as it was.
        area->SetBrushOrEraser(!c.startsAsBrush);
        EXPECT_EQ(area->isBrush(), c.swaps ? !c.startsAsBrush : c.startsAsBrush) << c.name;
    }
}

TEST_F(MonsterShaderTest, ErasingTakesPaintOff) {
    MonsterShader* area = addArea(1, GBM_COLOR, kRoundBrush);
    const engine::Vec2 centre = area->convertToWorldSpace({});
    // A line of 300 points through the middle in steps of 10. Each step is longer than the 5 that
    // a stroke needs, so each call has to paint. The lambda returns nothing, as ASSERT_TRUE
    // requires.
    const auto stroke = [&] {
        area->beginDrawing(centre + engine::Vec2{-150.0f, 0.0f});
        for (float x = -140.0f; x <= 150.0f; x += 10.0f) {
            ASSERT_TRUE(area->DrawBoard(centre + engine::Vec2{x, 0.0f}));
        }
        area->endDrawing();
    };
    const auto coverage = [&] {
        return GraphicsBoardCoverage::measure(kMask, area->getPicture()->getContentSize(),
                                              area->getGraphicsBoard()->render_texture());
    };
    stroke();
    const float painted = coverage();
    EXPECT_GT(painted, 0.03f);
    area->SetBrushOrEraser(false);
    // The same path again, now as an eraser. Up to a fifth of the paint may remain, so the check
    // does not depend on the edges of the stroke coming off completely.
    stroke();
    EXPECT_LT(coverage(), painted * 0.2f);
}

TEST_F(MonsterShaderTest, AColourChoicePushesALayerUnlessTheOverlayShowsItAlready) {
    MonsterShader* area = addArea(19, GBM_OVERLAY, "res/makeup/brush_soft.png");
    ASSERT_NE(area, nullptr);
    OverlayGraphicsBoard* overlay = area->getOverlayBoard();
    // Taken as the base because the overlay already has children after the build; the checks look
    // at how many are added.
    const size_t layers = overlay->getChildrenCount();
    // Entry 21 is the ivory the area starts with, 22 the rose.
    area->ChangeGraphicsBoard(22, true);
    EXPECT_EQ(overlay->getChildrenCount(), layers + 1);
    EXPECT_EQ(area->getPictureFile(), "res/makeup/makeup_fendi_rose.png");
    EXPECT_TRUE(overlay->IsCurrentNative("res/makeup/makeup_fendi_rose.png"));
    area->ChangeGraphicsBoard(22, true);
    EXPECT_EQ(overlay->getChildrenCount(), layers + 1) << "the same colour again adds nothing";
    area->SetBrushOrEraser(false);
    // Ivory was the first colour, but rose lies on top now, so choosing it again adds a layer.
    // What counts is the colour shown at present, not whether it was used before.
    area->ChangeGraphicsBoard(21, true);
    EXPECT_EQ(overlay->getChildrenCount(), layers + 2);
    EXPECT_TRUE(area->isBrush()) << "a new colour is painted with the brush";

    // A painting area with one board takes no colour layers.
    MonsterShader* single = addArea(1, GBM_COLOR, kRoundBrush);
    single->ChangeGraphicsBoard(22, true);
    EXPECT_EQ(single->getPictureFile(), kMask);
}
