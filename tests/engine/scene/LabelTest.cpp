/*
 * Checks text labels both by their measured content size and by the pixels they light. The fixture
 * points the file system at the asset folder named by an environment variable, which has to happen
 * before a font can be loaded. The tests then create labels, change outline, colour, width or
 * wrapping, and compare sizes with those of a reference label or draw at (100, 100) and collect
 * the matching pixels with coverage. Expectations about glyph shapes are loose, since they depend
 * on the font, while those about box sizes and line counts are mostly exact.
 */
#include "engine/scene/Label.h"

#include "engine/core/FileSystem.h"
#include "engine/render/GlTestFixture.h"
#include "engine/render/GlyphAtlas.h"
#include "support/LogCapture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace engine::test {
namespace {

// The pixels a drawing lit (alpha above zero), as a box in scene coordinates, and their count.
struct Coverage {
    // These start values lie outside the picture on the opposite side, so an empty result keeps
    // maxX at -1 and count at 0.
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
    int count = 0;
};

// The test for a pixel is a plain function pointer, so a lambda passed here must not capture
// anything.
Coverage coverage(const Image& image, bool (*match)(Color4B)) {
    Coverage c;
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            // Image rows count down from the top and scene coordinates up from the bottom, so in a
            // picture 480 high scene row 0 is image row 479.
            if (match(image.getPixel(x, image.getHeight() - 1 - y))) {
                // The whole list is evaluated before the assignment, so each minimum and maximum
                // still compares with the old values.
                c = {std::min(c.minX, x), std::min(c.minY, y), std::max(c.maxX, x), std::max(c.maxY, y), c.count + 1};
            }
        }
    }
    return c;
}

bool lit(Color4B c) {
    return c.a > 0;
}
// The exact match leaves out blended edge pixels, so fill and outline can be measured apart from
// each other.
bool white(Color4B c) {
    return c.a == 255 && c.r == 255 && c.g == 255 && c.b == 255;
}
bool red(Color4B c) {
    return c.a == 255 && c.r == 255 && c.g == 0 && c.b == 0;
}

class LabelTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        const char* assets = std::getenv("MAKEOVER_ASSETS");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on without
        // its fonts.
        ASSERT_NE(assets, nullptr);
        FileSystem::instance().setSearchPaths({assets});
    }
};

TEST_F(LabelTest, GlyphsLieInsideTheTextBox) {
    Label* label = Label::create("Hello", Label::DefaultFont, 32);
    const Size box = label->getContentSize();
    EXPECT_GT(box.width, 40.0f);
    EXPECT_GE(box.height, 32.0f);
    const Coverage c = coverage(drawnAt(*label, {100, 100}), lit);
    ASSERT_GT(c.count, 100);
    EXPECT_GE(c.minX, 100);
    EXPECT_GE(c.minY, 100);
    EXPECT_LT(c.maxX, 100 + box.width);
    EXPECT_LT(c.maxY, 100 + box.height);
    // "H" starts at the left edge of the box and rises well above its lower half.
    EXPECT_LE(c.minX, 105);
    EXPECT_GT(c.maxY, 100 + box.height / 2);
}

TEST_F(LabelTest, OutlineSurroundsTheGlyphsInItsColour) {
    Label* plain = Label::create("O", Label::DefaultFont, 40);
    Label* outlined = Label::create("O", Label::DefaultFont, 40);
    outlined->enableOutline({255, 0, 0, 255}, 3);
    // A stroke of 3 is added on both sides, which makes 3 + 3 = 6 in each direction.
    EXPECT_EQ(outlined->getContentSize().width, plain->getContentSize().width + 6);
    EXPECT_EQ(outlined->getContentSize().height, plain->getContentSize().height + 6);

    const Image image = drawnAt(*outlined, {100, 100});
    const Coverage fill = coverage(image, white);
    const Coverage stroke = coverage(image, red);
    // Without these checks an empty coverage would feed its start values into the distances below.
    ASSERT_GT(fill.count, 50);
    ASSERT_GT(stroke.count, 50);
    // The stroke reaches about its width beyond the glyph on every side.
    EXPECT_NEAR(fill.minX - stroke.minX, 3, 1);
    EXPECT_NEAR(stroke.maxX - fill.maxX, 3, 1);
    EXPECT_NEAR(fill.minY - stroke.minY, 3, 1);
    EXPECT_NEAR(stroke.maxY - fill.maxY, 3, 1);
}

TEST_F(LabelTest, WholeOutlinedTextGoesOutInOneDrawCall) {
    Label* label = Label::create("The quick brown fox 跳过懒狗 0123456789", Label::DefaultFont, 28);
    label->enableOutline({0, 0, 0, 255}, 2);
    // Setting the counter back right before drawing leaves out calls made earlier. Fill, outline
    // and both scripts must then share a single call.
    renderer().resetDrawCallCount();
    drawnAt(*label, {10, 10});
    EXPECT_EQ(renderer().getDrawCallCount(), 1);
}

TEST_F(LabelTest, TextColourAndOpacityTintTheGlyphs) {
    Label* label = Label::create("I", Label::DefaultFont, 40);
    label->setTextColor({0, 0, 255, 255});
    label->setOpacity(128);
    // Opacity 128 gives an alpha of 128 and takes blue from 255 down to 128, because the picture
    // holds colour multiplied by alpha.
    const Coverage c =
        coverage(drawnAt(*label, {100, 100}), [](Color4B p) { return p.a == 128 && p.b == 128 && p.r == 0; });
    EXPECT_GT(c.count, 20);
}

TEST_F(LabelTest, ChineseTextRendersGlyphs) {
    // Four characters at size 30 should measure about 4 * 30 = 120.
    Label* label = Label::create("你好世界", Label::DefaultFont, 30);
    // Chinese characters are about one em wide each.
    EXPECT_NEAR(label->getContentSize().width, 120.0f, 8.0f);
    const Coverage c = coverage(drawnAt(*label, {100, 100}), lit);
    EXPECT_GT(c.count, 300);
    EXPECT_GT(c.maxX - c.minX, 100);
}

TEST_F(LabelTest, AlignmentPlacesLinesInsideAFixedWidth) {
    struct Case {
        TextAlignment alignment;
        int expectedMinX; // within the 300 point box at x = 100
    };
    for (const Case& c :
         {Case{TextAlignment::Left, 100}, Case{TextAlignment::Center, 240}, Case{TextAlignment::Right, 380}}) {
        // Each case needs an empty picture, or the letter of the case before could count as lit.
        renderer().clear({0, 0, 0, 0});
        Label* label = Label::create("I", Label::DefaultFont, 40);
        // This has to be measured before the width is fixed, because the content width is 300 from
        // then on and no longer tells that of the glyph.
        const float glyphWidth = label->getContentSize().width;
        label->setDimensions(300, 0);
        label->setAlignment(c.alignment);
        EXPECT_EQ(label->getContentSize().width, 300.0f);
        const Coverage box = coverage(drawnAt(*label, {100, 100}), lit);
        // For a glyph 12 wide the left edges would be 100, 100 + 288 / 2 = 244 and 400 - 12 = 388.
        const float expected = c.alignment == TextAlignment::Left     ? 100.0f
                               : c.alignment == TextAlignment::Center ? 100.0f + (300.0f - glyphWidth) / 2
                                                                      : 400.0f - glyphWidth;
        EXPECT_NEAR(box.minX, expected, glyphWidth) << int(c.alignment);
        // The second check uses plain numbers, so a wrongly measured glyph width cannot hide a
        // misplaced line.
        EXPECT_NEAR(box.minX, c.expectedMinX, 20) << int(c.alignment);
    }
}

struct WrapCase {
    const char* name;
    const char* text;
    float width; // in ems of the 20 point font; 0: no fixed width
    bool wrap;
    std::size_t lines;
};

class LabelWrapping : public LabelTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(LabelWrapping, BreaksLinesWhereTheyNoLongerFit) {
    const WrapCase& c = GetParam();
    Label* label = Label::create(c.text, Label::DefaultFont, 20);
    label->setWrapEnabled(c.wrap);
    // Four ems of 20 points make a box 80 wide and 2.5 ems make one of 50, while 0 leaves the
    // width free.
    label->setDimensions(c.width * 20, 0);
    EXPECT_EQ(label->getLineCount(), c.lines);
    const Size one = Label::create("x", Label::DefaultFont, 20)->getContentSize();
    // The height is an exact multiple of one line, so empty lines count in full and nothing is
    // added between lines.
    EXPECT_EQ(label->getContentSize().height, one.height * static_cast<float>(c.lines));
}

// The empty line in "a\nb\n\nc" counts, which makes four. At 2.5 ems two Chinese characters fit on
// a line, so six of them need three lines, although there is no space to break at.
INSTANTIATE_TEST_SUITE_P(Label, LabelWrapping,
                         ::testing::Values(WrapCase{"one_line", "hello world", 0, true, 1},
                                           WrapCase{"newlines", "a\nb\n\nc", 0, true, 4},
                                           WrapCase{"between_words", "hello world again", 4, true, 3},
                                           WrapCase{"wrap_switched_off", "hello world again", 4, false, 1},
                                           WrapCase{"between_chinese_characters", "你好世界你好", 2.5f, true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelTest, WordWiderThanTheBoxBreaksBetweenLetters) {
    const std::string word = "abcdefghijklmnopqrstuvwxyz";
    const float unwrapped = Label::create(word, Label::DefaultFont, 20)->getContentSize().width;
    Label* label = Label::create(word, Label::DefaultFont, 20);
    label->setDimensions(60, 0);
    // A word 250 wide would need at least ceil(250 / 60) = 5 lines. One more is allowed, because
    // letters are not cut and each line may leave some width unused.
    const auto least = static_cast<std::size_t>(std::ceil(unwrapped / 60));
    EXPECT_GE(label->getLineCount(), least);
    EXPECT_LE(label->getLineCount(), least + 1);
}

TEST_F(LabelTest, WindowsLineEndsCountAsPlainOnes) {
    // The carriage return must add neither a glyph's width nor a second line.
    EXPECT_EQ(Label::create("ab\r\ncd", Label::DefaultFont, 20)->getContentSize(),
              Label::create("ab\ncd", Label::DefaultFont, 20)->getContentSize());
}

TEST_F(LabelTest, FixedDimensionsAreTheContentSize) {
    Label* label = Label::create("hi", Label::DefaultFont, 20);
    label->setDimensions(200, 80);
    EXPECT_EQ(label->getContentSize(), Size(200, 80));
    // Zero lifts the fixed size, so the box follows the text again.
    label->setDimensions(0, 0);
    EXPECT_LT(label->getContentSize().width, 200.0f);
}

TEST_F(LabelTest, UnreadableFontFallsBackToTheDefaultFont) {
    support::LogCapture log;
    Label* label = Label::create("12", "imgs/common/missing.TTF", 30);
    EXPECT_TRUE(log.contains("imgs/common/missing.TTF"));
    EXPECT_GT(coverage(drawnAt(*label, {100, 100}), lit).count, 50);
    // The same size as a label made with the default font shows that the fallback keeps the
    // requested 30 points.
    EXPECT_EQ(label->getContentSize(), Label::create("12", Label::DefaultFont, 30)->getContentSize());
}

TEST_F(LabelTest, AFontFileCopiedUnderAnotherNameSharesTheFaceAndItsAtlases) {
    const std::string folder = (std::filesystem::temp_directory_path() / "makeover-font-copy").string();
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(FileSystem::instance().resolve(Label::DefaultFont), folder + "/copy.ttc",
                               std::filesystem::copy_options::overwrite_existing);
    // The added search path makes "copy.ttc" resolve to another file with the same bytes, so a
    // match by path alone would not find it.
    FileSystem::instance().addSearchPath(folder);
    for (const bool copyFirst : {true, false}) {
        // Atlases left from the first round would answer for the second, whose point is that the
        // other name comes first.
        GlyphAtlas::clearAll();
        const std::string first = copyFirst ? "copy.ttc" : Label::DefaultFont;
        const std::string second = copyFirst ? Label::DefaultFont : "copy.ttc";
        GlyphAtlas* atlas = GlyphAtlas::get(first, 31);
        ASSERT_NE(atlas, nullptr);
        EXPECT_EQ(GlyphAtlas::get(second, 31), atlas) << first << " first";
        // At 33 neither name has been asked for yet, so sharing must also hold for a size made
        // after the two names were matched.
        EXPECT_EQ(GlyphAtlas::get(second, 33), GlyphAtlas::get(first, 33)) << first << " first";
    }
    std::filesystem::remove_all(folder);
}

TEST_F(LabelTest, MalformedUtf8DrawsReplacementGlyphs) {
    // The literal is split because a hex escape takes in all hex digits that follow, so the "b"
    // would become part of it. 0xff is not valid in UTF-8, and 0xc3 opens a two-byte sequence that
    // "b" does not continue.
    Label* label = Label::create(std::string("a\xff\xc3") + "b", Label::DefaultFont, 20);
    EXPECT_EQ(label->getLineCount(), 1u);
    EXPECT_GT(label->getContentSize().width, Label::create("ab", Label::DefaultFont, 20)->getContentSize().width);
}

TEST_F(LabelTest, SetStringChangesTheBox) {
    Label* label = Label::create("1", Label::DefaultFont, 20);
    const float narrow = label->getContentSize().width;
    label->setString("1000");
    EXPECT_EQ(label->getString(), "1000");
    EXPECT_GT(label->getContentSize().width, narrow * 3);
}

} // namespace
} // namespace engine::test
