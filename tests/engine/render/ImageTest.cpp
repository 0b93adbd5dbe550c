/*
 * Checks PNG encoding and decoding, reading a size from the header, and the in-place pixel
 * operations, all in memory or through temporary files. The encoder supplies the input for most
 * decoding tests, which then cut or patch its output to make damaged files. Failures are expected
 * as an empty image or size plus a log line, which LogCapture collects. These are plain tests that
 * do not use the GL fixture, so they open no view.
 */
#include "engine/render/Image.h"

#include "GlTestFixture.h"
#include "engine/core/FileSystem.h"
#include "support/TempFolder.h"

#include <zlib.h>

#include <filesystem>
#include <vector>

namespace engine::test {
namespace {

// The name does double duty: it ends the generated test's name and is the source name given to the
// decoder, so it must be unique and contain no spaces.
struct SizeCase {
    const char* name;
    int width;
    int height;
};

class ImageRoundTrip : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ImageRoundTrip, EncodeThenDecodeGivesTheSameBytes) {
    const SizeCase c = GetParam();
    Image image(c.width, c.height, true);
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            // Each channel follows x and y differently, so swapped axes or channels change the
            // bytes. With sizes up to 5 x 17 no value wraps: the largest red is 4 * 37 = 148 and
            // the largest green 16 * 11 = 176.
            image.setPixel(x, y, {uint8_t(x * 37), uint8_t(y * 11), uint8_t(x + y), uint8_t(255 - x * 7)});
        }
    }
    const std::vector<uint8_t> png = image.encodePng();
    ASSERT_FALSE(png.empty());
    const Image decoded = Image::decodePng(png.data(), png.size(), c.name);
    ASSERT_EQ(decoded.getWidth(), c.width);
    ASSERT_EQ(decoded.getHeight(), c.height);
    // The source was marked premultiplied, but the decoded picture comes back marked straight. The
    // bytes still match below, so encoding neither converts the colours nor carries the mark over;
    // a caller has to know what the file holds.
    EXPECT_FALSE(decoded.isPremultiplied());
    EXPECT_EQ(std::vector<uint8_t>(decoded.getData(), decoded.getData() + c.width * c.height * 4),
              std::vector<uint8_t>(image.getData(), image.getData() + c.width * c.height * 4));
}

INSTANTIATE_TEST_SUITE_P(Image, ImageRoundTrip,
                         ::testing::Values(SizeCase{"one_pixel", 1, 1}, SizeCase{"odd_width", 3, 2},
                                           SizeCase{"tall", 5, 17}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Image, BrokenBytesGiveAnEmptyImageAndOneLogLine) {
    LogCapture logs;
    const std::vector<uint8_t> notPng = {0x89, 'P', 'N', 'G', 1, 2, 3};
    const Image image = Image::decodePng(notPng.data(), notPng.size(), "broken.png");
    EXPECT_TRUE(image.isEmpty());
    ASSERT_EQ(logs.lines().size(), 1u);
    // Finding the text at position 0 makes this a prefix check, which leaves the decoder's own
    // reason after the colon free to vary.
    EXPECT_EQ(logs.lines()[0].rfind("IMAGE: cannot decode (broken.png): ", 0), 0u) << logs.lines()[0];
}

// A header claiming 100000 x 100000 pixels would ask for tens of gigabytes; it is refused before any buffer.
TEST(Image, HugeClaimedSizeIsRefusedWithALogLine) {
    std::vector<uint8_t> png = Image(1, 1, true).encodePng();
    // The signature (8), length (4), type (4), data (13) and CRC (4) take 33 bytes, so the patches
    // below, up to index 32, stay inside the buffer.
    ASSERT_GT(png.size(), 33u);
    // IHDR: length at 8, type at 12, width and height (big-endian) at 16 and 20, its CRC over type and data at 29.
    for (const size_t at : {size_t(16), size_t(20)}) {
        const uint32_t side = 100000;
        // 100000 is 0x000186A0, stored as 00 01 86 A0.
        png[at] = uint8_t(side >> 24), png[at + 1] = uint8_t(side >> 16), png[at + 2] = uint8_t(side >> 8),
        png[at + 3] = uint8_t(side);
    }
    // Covers 4 bytes of type and 13 of data, and must run after both sides are patched. With a
    // stale CRC the decoder could refuse the file for its checksum and never reach the size limit.
    const uint32_t crc = static_cast<uint32_t>(crc32(0, png.data() + 12, 17));
    png[29] = uint8_t(crc >> 24), png[30] = uint8_t(crc >> 16), png[31] = uint8_t(crc >> 8), png[32] = uint8_t(crc);
    LogCapture logs;
    EXPECT_TRUE(Image::decodePng(png.data(), png.size(), "huge.png").isEmpty());
    EXPECT_TRUE(logs.contains("IMAGE: cannot decode (huge.png): 100000x100000 pixels, more than 8192 a side"));
}

TEST(Image, MissingFileGivesAnEmptyImage) {
    LogCapture logs;
    EXPECT_TRUE(Image::load("/nonexistent/picture.png").isEmpty());
    EXPECT_TRUE(logs.contains("IMAGE: picture missing (/nonexistent/picture.png)"));
}

// The size comes from the header alone: a file cut short after its header still has one, and a file that is
// not a PNG or too short to hold a header has none.
TEST(Image, ReadSizeReadsOnlyTheHeader) {
    const support::TempFolder folder;
    const std::vector<uint8_t> png = Image(7, 3, false).encodePng();
    // Height ends at byte 24, so 24 bytes are just enough and 23 lose its last byte. The text case
    // is also 24 bytes long, with IHDR at offset 12 and a plausible 1 x 1 after it, so only a
    // check of the signature can turn it down.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        Size size;
    } cases[] = {
        {"whole.png", png, {7, 3}},
        {"header_only.png", {png.begin(), png.begin() + 24}, {7, 3}},
        {"too_short.png", {png.begin(), png.begin() + 23}, {}},
        {"text.png",
         {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', 'I', 'H', 'D', 'R', 0, 0, 0, 1, 0, 0, 0, 1},
         {}},
    };
    for (const auto& c : cases) {
        const std::string path = folder.path() + "/" + c.name;
        ASSERT_TRUE(FileSystem::instance().writeBytes(path, c.bytes.data(), c.bytes.size()));
        LogCapture logs;
        EXPECT_EQ(Image::readSize(path), c.size) << c.name;
        // Compares two truths, so the log line must appear for the cases without a size and must
        // be absent for those with one. The capture is new in each round, which keeps earlier
        // lines out.
        EXPECT_EQ(logs.contains(std::string("IMAGE: cannot decode (") + path + "): no PNG header"), c.size == Size())
            << c.name;
    }
    LogCapture logs;
    EXPECT_EQ(Image::readSize("/nonexistent/picture.png"), Size());
    EXPECT_TRUE(logs.contains("IMAGE: picture missing (/nonexistent/picture.png)"));
}

TEST(Image, FlipVerticalSwapsRows) {
    Image image(1, 3, false);
    image.setPixel(0, 0, {1, 0, 0, 255});
    image.setPixel(0, 1, {2, 0, 0, 255});
    image.setPixel(0, 2, {3, 0, 0, 255});
    image.flipVertical();
    EXPECT_EQ(image.getPixel(0, 0).r, 3);
    EXPECT_EQ(image.getPixel(0, 1).r, 2);
    EXPECT_EQ(image.getPixel(0, 2).r, 1);
}

TEST(Image, PremultiplyRoundsAndHappensOnce) {
    Image image(3, 1, false);
    image.setPixel(0, 0, {255, 128, 10, 255});
    image.setPixel(1, 0, {255, 128, 10, 128});
    image.setPixel(2, 0, {255, 255, 255, 0});
    image.premultiply();
    // The second call must change nothing. At alpha 128 the green goes from 128 to 128 * 128 / 255
    // = 64; multiplying again would bring it down to 32.
    image.premultiply();
    EXPECT_EQ(image.getPixel(0, 0), (Color4B{255, 128, 10, 255}));
    EXPECT_EQ(image.getPixel(1, 0), (Color4B{128, 64, 5, 128}));
    EXPECT_EQ(image.getPixel(2, 0), (Color4B{0, 0, 0, 0}));
    EXPECT_TRUE(image.isPremultiplied());
}

TEST(Image, SavePngWritesADecodableFile) {
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "image-save-test.png").string();
    Image image(2, 2, false);
    image.setPixel(1, 0, {10, 20, 30, 40});
    ASSERT_TRUE(image.savePng(path));
    const Image loaded = Image::load(path);
    ASSERT_FALSE(loaded.isEmpty());
    // The marked pixel is off the diagonal, so a flip or swapped axes would move it. Its colour
    // returns unscaled by alpha 40, which shows that loading does not premultiply.
    EXPECT_EQ(loaded.getPixel(1, 0), (Color4B{10, 20, 30, 40}));
    std::filesystem::remove(path);
}

} // namespace
} // namespace engine::test
