/*
 * Writes small property lists and a sheet image to a temporary folder, loads them through
 * SpriteFrameCache and checks the frames that come out. Good sheets are tested by frame data and
 * by drawn pixels, covering rotation, trimming and aliases. Bad sheets run as a table of cases,
 * each of which must add nothing and log one line. The caches are shared singletons, so the
 * fixture empties them after each test, and a test must write its property list before calling
 * addSheet.
 */
#include "engine/render/SpriteFrameCache.h"

#include "GlTestFixture.h"
#include "engine/core/FileSystem.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace engine::test {
namespace {

// A property list with the given frames (key/value XML) and metadata.
std::string plist(const std::string& frames, int format = 2, const std::string& texture = "sheet.png") {
    // The frames text is pasted in as it is, so callers can pass format 3 entries or broken ones
    // as easily as good ones.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>frames</key><dict>)" +
           frames + "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
           "</integer><key>textureFileName</key><string>" + texture + "</string></dict></dict></plist>";
}

// Builds one format 2 entry. The rectangle is given in upright size even when rotated is true, and
// extra goes in just before the closing dict, which lets a case add a key that ordinary frames
// lack.
std::string frame2(const std::string& name, const std::string& rect, bool rotated = false,
                   const std::string& offset = "{0,0}", const std::string& source = "{8,8}",
                   const std::string& extra = "") {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + rect + "</string><key>offset</key><string>" +
           offset + "</string><key>rotated</key>" + (rotated ? "<true/>" : "<false/>") +
           "<key>sourceSize</key><string>" + source + "</string>" + extra + "</dict>";
}

// A 16 × 16 sheet: "plain.png" (8 × 8, red over green) at the top-left, and "turned.png" (4 × 8, blue over
// yellow) stored turned clockwise as 8 × 4 pixels to its right.
class SpriteFrameCacheTest : public GlTest {
protected:
    // The sheet image has to be on disk and its folder on the search path before a test adds a
    // property list, since the lists name their texture simply as sheet.png.
    void SetUp() override {
        GlTest::SetUp();
        // Tests of several builds may run at once: each process gets a folder of its own.
        m_folder = std::filesystem::temp_directory_path() / ("makeover-sheet-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
        Image sheet(16, 16, false);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                sheet.setPixel(x, y, y < 4 ? Red : Green);
            }
        }
        // Turning the upright picture clockwise moves its top to the right, so the blue upper half
        // lands at x 12 to 15 and the yellow lower half at x 8 to 11.
        for (int y = 0; y < 4; ++y) {
            for (int x = 8; x < 16; ++x) {
                sheet.setPixel(x, y, x < 12 ? Yellow : Blue);
            }
        }
        ASSERT_TRUE(sheet.savePng((m_folder / "sheet.png").string()));
        FileSystem::instance().setSearchPaths({m_folder.string()});
    }
    // Every test reuses names such as plain.png and sheet.png, so entries left in the caches could
    // answer for the next test's files. They are emptied while the base fixture is still set up.
    void TearDown() override {
        SpriteFrameCache::instance().clear();
        TextureCache::instance().clear();
        std::filesystem::remove_all(m_folder);
        GlTest::TearDown();
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the caller goes on to load it.
    void write(const std::string& name, const std::string& text) const { std::ofstream(m_folder / name) << text; }

    std::filesystem::path m_folder;
};

TEST_F(SpriteFrameCacheTest, Format2SheetGivesPlainRotatedAndTrimmedFrames) {
    write("good.plist",
          plist(frame2("plain.png", "{{0,0},{8,8}}") + frame2("turned.png", "{{8,0},{4,8}}", true, "{0,0}", "{4,8}") +
                frame2("trimmed.png", "{{0,8},{4,4}}", false, "{1,-2}", "{10,12}")));
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addSheet("good.plist"));
    SpriteFrame* turned = cache.getFrame("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    // The rectangle keeps the upright 4 × 8 size although the pixels take up 8 × 4 in the sheet;
    // the rotated flag carries the difference.
    EXPECT_EQ(turned->getRect(), Rect(8, 0, 4, 8));
    SpriteFrame* trimmed = cache.getFrame("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getOffset(), Vec2(1, -2));
    EXPECT_EQ(trimmed->getOriginalSize(), Size(10, 12));
    // A trimmed frame's sprite takes the untrimmed source size, 10 × 12, and not the 4 × 4 pixels
    // stored in the sheet, so layout is unaffected by trimming.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("trimmed.png")->getContentSize(), Size(10, 12));

    // Both sprites show their pictures upright.
    Sprite* plain = Sprite::createWithSpriteFrameName("plain.png");
    Sprite* upright = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_NE(upright, nullptr);
    EXPECT_EQ(upright->getContentSize(), Size(4, 8));
    for (Sprite* sprite : {plain, upright}) {
        sprite->setAnchorPoint({0, 0});
    }
    plain->setPosition({50, 100});
    upright->setPosition({100, 100});
    plain->visit(renderer(), AffineTransform::identity());
    upright->visit(renderer(), AffineTransform::identity());
    // Both sprites are in this one capture. Each is 8 high from y = 100, so y 106 samples the
    // upper half and y 101 the lower. The turned sprite is 4 wide and ends before x 104, which
    // would be painted if it were drawn 8 × 4 as stored.
    const Image image = captureScreen();
    EXPECT_EQ(pixelUp(image, 52, 106), Red);
    EXPECT_EQ(pixelUp(image, 52, 101), Green);
    EXPECT_EQ(pixelUp(image, 101, 106), Blue);
    EXPECT_EQ(pixelUp(image, 101, 101), Yellow);
    EXPECT_EQ(pixelUp(image, 104, 101), (Color4B{0, 0, 0, 0}));
}

// Format 3 uses other keys than format 2, such as textureRect for the rectangle, so the entry is
// spelled out here instead of coming from frame2.
TEST_F(SpriteFrameCacheTest, Format3SheetRegistersAliases) {
    write("three.plist",
          plist("<key>plain.png</key><dict><key>aliases</key><array><string>other.png</string></array>"
                "<key>spriteOffset</key><string>{0,0}</string><key>spriteSize</key><string>{8,8}</string>"
                "<key>spriteSourceSize</key><string>{8,8}</string><key>textureRect</key>"
                "<string>{{0,0},{8,8}}</string><key>textureRotated</key><false/></dict>",
                3));
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addSheet("three.plist"));
    // Compares pointers: the alias must lead to the same frame object, not to an equal copy.
    EXPECT_EQ(cache.getFrame("other.png"), cache.getFrame("plain.png"));
    // Removing the sheet has to drop the alias along with the frame's own name, or the alias would
    // outlive its sheet.
    cache.removeSheet("three.plist");
    EXPECT_FALSE(cache.hasFrame("other.png"));
    EXPECT_FALSE(cache.hasFrame("plain.png"));
}

// The members are borrowed pointers, so the strings behind them must outlive the tests. Literals
// and the namespace-level constants below do.
struct MalformedSheet {
    const char* name;
    const char* text; // null: the file is not there
    const char* reason;
};

class SpriteFrameCacheMalformed : public SpriteFrameCacheTest, public ::testing::WithParamInterface<MalformedSheet> {};

TEST_P(SpriteFrameCacheMalformed, AddsNothingAndLogsOneLine) {
    const MalformedSheet& c = GetParam();
    // With no text nothing is written, and as the folder is removed after each test, no bad.plist
    // from an earlier case can be found instead.
    if (c.text) {
        write("bad.plist", c.text);
    }
    SpriteFrameCache& cache = SpriteFrameCache::instance();
    LogCapture log;
    EXPECT_FALSE(cache.addSheet("bad.plist"));
    // An assertion that ends the test, because the next lines index the first log line and there
    // may be none.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("bad.plist"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];
    EXPECT_FALSE(cache.hasFrame("plain.png")) << "the good frame of a bad sheet is not added either";
    EXPECT_FALSE(cache.hasSheet("bad.plist"));
}

// The valid frame that goes into the bad sheets. It comes first in each, so a loader that
// registered frames while still reading would leave plain.png behind and fail the test. It must be
// defined before the strings built from it.
const std::string Good = frame2("plain.png", "{{0,0},{8,8}}");
// 12 + 8 = 20 runs past the 16 pixel sheet in both directions.
const std::string Outside = plist(Good + frame2("out.png", "{{12,12},{8,8}}"));
// An 8 × 8 rectangle cannot have been cut from a 4 × 4 source.
const std::string TooLarge = plist(Good + frame2("big.png", "{{0,0},{8,8}}", false, "{0,0}", "{4,4}"));
// The size has one number where two are needed.
const std::string BadRect = plist(Good + frame2("odd.png", "{{0,0},{8}}"));
// Valid in every other respect, so the vertices key alone has to cause the refusal.
const std::string Polygon = plist(Good + frame2("mesh.png", "{{0,0},{8,8}}", false, "{0,0}", "{8,8}",
                                                "<key>vertices</key><string>0 0 8 0 8 8</string>"));
// Well-formed XML with metadata but no frames key, unlike the broken_xml case, which cannot be
// parsed at all.
const std::string NoFrames =
    R"(<?xml version="1.0"?><plist version="1.0"><dict><key>metadata</key><dict/></dict></plist>)";
const std::string Format1 = plist(Good, 1);
const std::string NoTexture = plist(Good, 2, "nothere.png");

// The third value is a fragment expected in the log line; for the missing texture it is that
// file's name. The first value becomes the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    SpriteFrameCache, SpriteFrameCacheMalformed,
    ::testing::Values(MalformedSheet{"missing_file", nullptr, "sheet missing"},
                      MalformedSheet{"broken_xml", "<plist><dict><key>frames", "sheet unreadable"},
                      MalformedSheet{"no_frames", NoFrames.c_str(), "frame list missing"},
                      MalformedSheet{"format_1", Format1.c_str(), "format unsupported"},
                      MalformedSheet{"missing_texture", NoTexture.c_str(), "nothere.png"},
                      MalformedSheet{"frame_outside_texture", Outside.c_str(), "outside the texture"},
                      MalformedSheet{"frame_larger_than_source", TooLarge.c_str(), "larger than its source"},
                      MalformedSheet{"unreadable_rect", BadRect.c_str(), "lacks a readable"},
                      MalformedSheet{"polygon_packed", Polygon.c_str(), "polygon-packed"}),
    [](const auto& info) { return std::string(info.param.name); });

// An unknown name is an ordinary result and not a crash: the lookup gives null and logs the name,
// and creating a sprite from that name gives null as well.
TEST_F(SpriteFrameCacheTest, UnknownFrameIsNullWithALogLine) {
    LogCapture log;
    EXPECT_EQ(SpriteFrameCache::instance().getFrame("nowhere.png"), nullptr);
    EXPECT_TRUE(log.contains("nowhere.png"));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nowhere.png"), nullptr);
}

} // namespace
} // namespace engine::test
