/*
 * Parses atlas text and checks the pages, the regions and their texture coordinates. One test
 * reads the fixture atlas, the others pass short texts written inline, so that each expected
 * number can be worked out from the text beside it. Parsing needs no picture files: coordinates
 * come from the page size given in the text. Malformed text gives a null atlas and a single log
 * line that says why.
 */
#include "engine/anim/Atlas.h"

#include "Fixtures.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using engine::Atlas;
using engine::Vec2;

namespace {

TEST(Atlas, ReadsPagesAndRegions) {
    support::LogCapture log;
    std::unique_ptr<Atlas> atlas = Atlas::parse(anim_test::readFixture("skeleton.atlas"), "skeleton.atlas");
    ASSERT_NE(atlas, nullptr);
    EXPECT_TRUE(log.lines().empty());
    ASSERT_EQ(atlas->getPages().size(), 1u);
    EXPECT_EQ(atlas->getPages()[0].name, "skeleton.png");
    EXPECT_EQ(atlas->getPages()[0].size, engine::Size(256, 256));
    EXPECT_EQ(atlas->getRegionCount(), 2u);

    const engine::TextureRegion* body = atlas->findRegion("body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->packedSize, engine::Size(100, 150));
    EXPECT_EQ(body->originalSize, engine::Size(120, 160));
    // The offset counts from the bottom-left of the original picture: 10 of the 120 - 100 = 20
    // trimmed columns lie to the left, and 4 of the 160 - 150 = 10 trimmed rows lie below.
    EXPECT_EQ(body->offset, Vec2(10, 4));
    EXPECT_EQ(body->texture, nullptr) << "parse loads no pictures";
    EXPECT_EQ(atlas->findRegion("missing"), nullptr);
}

struct UvCase {
    const char* name;
    const char* atlas;
    std::array<Vec2, 4> uvs; // bottom-left, bottom-right, top-right, top-left of the picture, in pixels
};

// Sizes in the text are those of the upright picture. Unrotated, 10 x 6 at (4, 2) covers x 4 to 14
// and y 2 to 8; rotated, it covers 6 across and 10 down, so x 4 to 10 and y 2 to 12. Texture y
// grows downwards, which makes the larger y the bottom edge.
TEST(Atlas, TextureCoordinatesFollowRotation) {
    const UvCase cases[] = {
        {"unrotated",
         "p.png\nsize: 64,32\nr\n  rotate: false\n  xy: 4, 2\n  size: 10, 6\n",
         {{{4, 8}, {14, 8}, {14, 2}, {4, 2}}}},
        // Stored a quarter turn counter-clockwise: the picture's top-left is at the region's bottom-left.
        {"rotated",
         "p.png\nsize: 64,32\nr\n  rotate: true\n  xy: 4, 2\n  size: 10, 6\n",
         {{{10, 12}, {10, 2}, {4, 2}, {4, 12}}}},
        {"newer spelling",
         "p.png\nsize: 64,32\nr\n  bounds: 4, 2, 10, 6\n  rotate: 90\n  offsets: 1, 2, 12, 9\n",
         {{{10, 12}, {10, 2}, {4, 2}, {4, 12}}}},
    };
    for (const UvCase& c : cases) {
        auto atlas = Atlas::parse(c.atlas, "uv.atlas");
        ASSERT_NE(atlas, nullptr) << c.name;
        const engine::TextureRegion* region = atlas->findRegion("r");
        ASSERT_NE(region, nullptr) << c.name;
        for (int i = 0; i < 4; ++i) {
            // The coordinates are fractions of the page, so they are multiplied by its 64 x 32 to
            // compare in pixels.
            EXPECT_FLOAT_EQ(region->uvs[i].x * 64, c.uvs[i].x) << c.name << " corner " << i;
            EXPECT_FLOAT_EQ(region->uvs[i].y * 32, c.uvs[i].y) << c.name << " corner " << i;
        }
    }
    // In the newer spelling "bounds" holds position and size, and "offsets" holds the offset
    // followed by the original size.
    auto newer = Atlas::parse(cases[2].atlas, "uv.atlas");
    EXPECT_EQ(newer->findRegion("r")->offset, Vec2(1, 2));
    EXPECT_EQ(newer->findRegion("r")->originalSize, engine::Size(12, 9));
}

TEST(Atlas, UntrimmedRegionTakesItsPackedSizeAsOriginal) {
    // The blank line ends page "a.png", which has no regions, and the next name starts a second
    // page.
    auto atlas = Atlas::parse("a.png\nsize: 8,8\n\nb.png\nsize: 16,16\nr\n  xy: 0, 0\n  size: 5, 7\n", "two.atlas");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getPages().size(), 2u);
    EXPECT_EQ(atlas->findRegion("r")->originalSize, engine::Size(5, 7));
    // The right edge is 5 of 16 pixels; measured against the first page, 8 wide, it would be 5 /
    // 8.
    EXPECT_FLOAT_EQ(atlas->findRegion("r")->uvs[1].x, 5.0f / 16.0f) << "regions belong to the page above them";
}

// The field why is a part of the expected message, not the whole of it.
struct BrokenAtlas {
    const char* name;
    const char* text;
    const char* why;
};

TEST(Atlas, MalformedAtlasYieldsNullWithOneLogLine) {
    const BrokenAtlas cases[] = {
        {"empty", "", "no pages"},
        {"region without size", "p.png\nsize: 8,8\nr\n  xy: 0, 0\n", "region \"r\" has no size"},
        {"bad number", "p.png\nsize: 8,8\nr\n  xy: 0, x\n  size: 1, 1\n", "bad value \"0, x\" for \"xy\""},
        {"too few numbers", "p.png\nsize: 8,8\nr\n  size: 1\n", "bad value \"1\" for \"size\""},
        {"odd rotation", "p.png\nr\n  size: 1, 1\n  rotate: 45\n", "bad value \"45\" for \"rotate\""},
        {"bad page size", "p.png\nsize: 0,8\n", "bad page size"},
    };
    for (const BrokenAtlas& c : cases) {
        // A new capture for each case, so the count below covers this parse alone.
        support::LogCapture log;
        EXPECT_EQ(Atlas::parse(c.text, "broken.atlas"), nullptr) << c.name;
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // line begins with the prefix and names the atlas.
        EXPECT_EQ(log.lines()[0].rfind("SKELETON: cannot read atlas (broken.atlas): ", 0), 0u) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.why), std::string::npos) << c.name << ": " << log.lines()[0];
    }
}

} // namespace
