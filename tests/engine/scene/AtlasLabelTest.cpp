/*
 * Draws labels made from a digit sheet and checks by pixel colour which sheet cell each character
 * picked, counting from the start character. The fixture paints a sheet whose cells differ in red
 * level and registers it in the shared texture cache under the key "digits". The tests create
 * labels by that key, so they depend on SetUp having run, then draw at (100, 100) and read pixels
 * back in scene coordinates. Characters and sheets that cannot be found must leave gaps and a log
 * line, not a failed creation.
 */
#include "engine/scene/AtlasLabel.h"

#include "engine/render/GlTestFixture.h"
#include "engine/render/TextureCache.h"
#include "support/LogCapture.h"

namespace engine::test {
namespace {

// A sheet of ten 4 × 8 cells in two rows of five, cell k all of red level 20 + 20 k.
constexpr int CellWidth = 4;
constexpr int CellHeight = 8;

// Ten cells reach level 200 at most, so the cast cannot overflow and no two cells look alike.
Color4B cellColor(int cell) {
    return {static_cast<uint8_t>(20 + 20 * cell), 0, 0, 255};
}

class AtlasLabelTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        Image sheet(5 * CellWidth, 2 * CellHeight, false);
        for (int y = 0; y < sheet.getHeight(); ++y) {
            for (int x = 0; x < sheet.getWidth(); ++x) {
                // Integer division picks the cell: pixel (9, 10) is in row 10 / 8 = 1 and column 9
                // / 4 = 2, which is cell 1 * 5 + 2 = 7.
                sheet.setPixel(x, y, cellColor(y / CellHeight * 5 + x / CellWidth));
            }
        }
        ASSERT_NE(TextureCache::instance().add("digits", sheet), nullptr);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, so the sheet does not stay behind in the shared
        // cache.
        TextureCache::instance().remove("digits");
        GlTest::TearDown();
    }
};

TEST_F(AtlasLabelTest, EachCharacterShowsItsCell) {
    AtlasLabel* label = AtlasLabel::create("3097", "digits", CellWidth, CellHeight, '0');
    EXPECT_EQ(label->getContentSize(), Size(4 * CellWidth, CellHeight));
    const Image image = drawnAt(*label, {100, 100});
    const int cells[4] = {3, 0, 9, 7};
    for (int i = 0; i < 4; ++i) {
        for (int y = 0; y < CellHeight; ++y) {
            for (int x = 0; x < CellWidth; ++x) {
                ASSERT_EQ(pixelUp(image, 100 + i * CellWidth + x, 100 + y), cellColor(cells[i]))
                    << "character " << i << " at " << x << ", " << y;
            }
        }
    }
    // Column 116 is the first one past the fourth cell.
    EXPECT_EQ(pixelUp(image, 100 + 4 * CellWidth, 100), Clear);
}

TEST_F(AtlasLabelTest, SetStringRelaysTheCharacters) {
    AtlasLabel* label = AtlasLabel::create("1", "digits", CellWidth, CellHeight, '0');
    label->setString("42");
    EXPECT_EQ(label->getString(), "42");
    EXPECT_EQ(label->getContentSize(), Size(2 * CellWidth, CellHeight));
    const Image image = drawnAt(*label, {100, 100});
    // Columns 100 to 103 belong to the first character and 104 to 107 to the second.
    EXPECT_EQ(pixelUp(image, 101, 104), cellColor(4));
    EXPECT_EQ(pixelUp(image, 105, 104), cellColor(2));
}

TEST_F(AtlasLabelTest, CharacterOffTheSheetLeavesItsCellEmpty) {
    support::LogCapture log;
    // In ASCII ':' comes right after '9', so it asks for cell 10, one past the last. It still
    // takes up a cell's width, which keeps the "2" in third place.
    AtlasLabel* label = AtlasLabel::create("1:2", "digits", CellWidth, CellHeight, '0');
    EXPECT_TRUE(log.contains("not on the sheet"));
    EXPECT_EQ(label->getContentSize(), Size(3 * CellWidth, CellHeight));
    const Image image = drawnAt(*label, {100, 100});
    EXPECT_EQ(pixelUp(image, 101, 104), cellColor(1));
    EXPECT_EQ(pixelUp(image, 105, 104), Clear);
    EXPECT_EQ(pixelUp(image, 109, 104), cellColor(2));
}

TEST_F(AtlasLabelTest, MissingSheetDrawsNothing) {
    // The capture has to exist before the label does, because the message is logged during
    // creation.
    support::LogCapture log;
    AtlasLabel* label = AtlasLabel::create("12", "no/such/sheet.png", CellWidth, CellHeight, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(log.contains("no/such/sheet.png"));
    EXPECT_EQ(pixelUp(drawnAt(*label, {100, 100}), 101, 104), Clear);
}

} // namespace
} // namespace engine::test
