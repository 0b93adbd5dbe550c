/*
 * Checks how a particle effect's plist text becomes a ParticleConfig and how the picture embedded
 * in it is decoded. Good fixtures are parsed and compared value by value; broken ones are made by
 * editing the text of the gravity fixture, and must yield no config and an error that names the
 * cause. Picture data skips the plist: the tests build it in memory with the gzip and base64
 * helpers here, put it straight into textureImageData and call decodeEmbeddedImage. Parsing and
 * decoding are separate steps, each with its own error string.
 */
#include "engine/particles/ParticleConfig.h"

#include "ParticleFixtures.h"
#include "engine/render/Image.h"

#include <zlib.h>

#include <vector>

namespace engine {
namespace {

using particle_test::FixtureEdit;
using particle_test::readFixture;

// Stays usable when parsing fails: the failure is recorded with the fixture's name and the
// parser's error, and a default config comes back, so the caller's comparisons fail one by one
// instead of reading an empty optional.
ParticleConfig parseFixture(const std::string& name) {
    std::string error;
    std::optional<ParticleConfig> config = ParticleConfig::parse(readFixture(name), error);
    EXPECT_TRUE(config) << name << ": " << error;
    return config.value_or(ParticleConfig{});
}

// Packs three bytes into 24 bits and writes them as four 6-bit letters, with '=' for each byte the
// last group lacks. The single byte 'M' (0x4D) gives chunk 0x4D0000, whose top two groups are 19
// and 16, so the result is "TQ==". Empty input gives an empty string.
std::string base64(const std::string& bytes) {
    static const char* Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to uint8_t comes first because char may be signed: a byte such as 0x89 would
        // otherwise extend its sign over the whole chunk.
        uint32_t chunk = uint8_t(bytes[i]) << 16;
        chunk |= i + 1 < bytes.size() ? uint8_t(bytes[i + 1]) << 8 : 0;
        chunk |= i + 2 < bytes.size() ? uint8_t(bytes[i + 2]) : 0;
        out += Alphabet[chunk >> 18 & 63];
        out += Alphabet[chunk >> 12 & 63];
        out += i + 1 < bytes.size() ? Alphabet[chunk >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? Alphabet[chunk & 63] : '=';
    }
    return out;
}

std::string gzipped(const std::string& bytes) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
    // zlib wrapper.
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The whole input is compressed by one deflate call, so the buffer must hold the worst case
    // from the start; with too little room Z_FINISH would not return Z_STREAM_END. The unused tail
    // is cut off afterwards by total_out.
    std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

TEST(ParticleConfig, GravityFixtureGivesEveryValue) {
    const ParticleConfig c = parseFixture("gravity.plist");
    EXPECT_EQ(c.mode, ParticleConfig::Mode::Gravity);
    EXPECT_EQ(c.positionType, ParticleConfig::PositionType::Free);
    EXPECT_EQ(c.maxParticles, 40);
    EXPECT_FLOAT_EQ(c.duration, 0.5f);
    EXPECT_FLOAT_EQ(c.emissionRate, 50.0f); // 40 particles / 0.8 s
    EXPECT_EQ(c.sourcePosition, (Vec2{160, 240}));
    EXPECT_EQ(c.sourcePositionVariance, (Vec2{10, 0}));
    EXPECT_FLOAT_EQ(c.angle.base, 90.0f);
    EXPECT_FLOAT_EQ(c.angle.variance, 30.0f);
    EXPECT_FLOAT_EQ(c.lifespan.base, 0.8f);
    EXPECT_FLOAT_EQ(c.lifespan.variance, 0.2f);
    EXPECT_EQ(c.gravity, (Vec2{0, -200}));
    EXPECT_FLOAT_EQ(c.speed.base, 120.0f);
    EXPECT_FLOAT_EQ(c.speed.variance, 40.0f);
    EXPECT_FLOAT_EQ(c.startSize.base, 24.0f);
    EXPECT_FLOAT_EQ(c.startSize.variance, 6.0f);
    EXPECT_FLOAT_EQ(c.finishSize.base, 4.0f);
    EXPECT_FLOAT_EQ(c.startSpin.variance, 45.0f);
    EXPECT_FLOAT_EQ(c.finishSpin.base, 180.0f);
    EXPECT_EQ(c.startColor, (Color4F{1, 1, 0.6f, 1}));
    EXPECT_EQ(c.startColorVariance, (Color4F{0, 0, 0.2f, 0}));
    EXPECT_EQ(c.finishColor, (Color4F{1, 0.6f, 0.2f, 0}));
    EXPECT_EQ(c.blend, (BlendFunc{BlendFunc::SrcAlpha, BlendFunc::One}));
    EXPECT_EQ(c.textureFileName, "star.png");
    EXPECT_TRUE(c.textureImageData.empty());
}

TEST(ParticleConfig, RadiusFixtureGivesItsModeAndEmbeddedPicture) {
    const ParticleConfig c = parseFixture("radius.plist");
    EXPECT_EQ(c.mode, ParticleConfig::Mode::Radius);
    EXPECT_FLOAT_EQ(c.duration, -1.0f);
    EXPECT_FLOAT_EQ(c.maxRadius.base, 100.0f);
    EXPECT_FLOAT_EQ(c.minRadius.base, 20.0f);
    EXPECT_FLOAT_EQ(c.minRadius.variance, 5.0f);
    EXPECT_FLOAT_EQ(c.rotatePerSecond.base, 90.0f);
    EXPECT_FLOAT_EQ(c.rotatePerSecond.variance, 10.0f);
    EXPECT_FLOAT_EQ(c.finishSize.base, -1.0f);
    EXPECT_EQ(c.blend, BlendFunc::alphaPremultiplied());
    // parse only keeps the text of the embedded picture; the base64, gzip and PNG steps run in
    // this call, which is why it reports errors of its own.
    std::string error;
    const Image image = c.decodeEmbeddedImage(error);
    ASSERT_FALSE(image.isEmpty()) << error;
    EXPECT_EQ(image.getWidth(), 4);
    EXPECT_EQ(image.getHeight(), 4);
    EXPECT_EQ(image.getPixel(3, 3), (Color4B{0, 0, 255, 255}));
}

TEST(ParticleConfig, OptionalKeysOverrideTheDerivedValues) {
    std::string xml = readFixture("gravity.plist");
    // Replacing zero characters inserts the text, and 6 is the length of "<dict>", so the new keys
    // become the first ones in the dictionary.
    xml.replace(xml.find("<dict>") + 6, 0,
                "<key>emissionRate</key><real>12</real><key>positionType</key><integer>2</integer>"
                "<key>emitterType</key><integer></integer>");
    // The file's own emitterType comes later and wins; the empty <integer> before it reads as 0 anyway.
    std::string error;
    const std::optional<ParticleConfig> c = ParticleConfig::parse(xml, error);
    ASSERT_TRUE(c) << error;
    // Without the key the rate would be derived as 40 / 0.8 = 50.
    EXPECT_FLOAT_EQ(c->emissionRate, 12.0f);
    EXPECT_EQ(c->positionType, ParticleConfig::PositionType::Grouped);
}

class ParticleConfigBroken : public ::testing::TestWithParam<FixtureEdit> {};

// The expected message is only a part of the full error, usually the key at fault, so the wording
// around it can change without breaking the cases.
TEST_P(ParticleConfigBroken, YieldsNothingAndSaysWhy) {
    std::string error;
    EXPECT_FALSE(ParticleConfig::parse(GetParam().apply(), error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// An edit touches only the first place where its text occurs. The lifespan case renames the key
// and leaves its value in place, so the parser meets an unfamiliar key as well as a missing one.
INSTANTIATE_TEST_SUITE_P(
    ParticleConfig, ParticleConfigBroken,
    ::testing::Values(
        FixtureEdit{"not_xml", "<plist version=\"1.0\">", "<plist version=\"1.0\"><<", "not XML"},
        FixtureEdit{"missing_max_particles", "<key>maxParticles</key><integer>40</integer>", "", "maxParticles"},
        FixtureEdit{"missing_lifespan", "<key>particleLifespan</key>", "<key>lifespan</key>", "particleLifespan"},
        FixtureEdit{"text_for_a_number", "<real>0.5</real>", "<string>half</string>", "duration"},
        FixtureEdit{"unknown_mode", "<key>emitterType</key><real>0</real>", "<key>emitterType</key><real>3</real>",
                    "emitterType 3"},
        FixtureEdit{"no_texture", "<key>textureFileName</key><string>star.png</string>", "",
                    "neither textureFileName nor textureImageData"}),
    [](const auto& info) { return std::string(info.param.name); });

// One piece of bad picture data: `data` is the text as it would stand in the plist, `error` a part
// of the message it must cause.
struct EmbeddedCase {
    const char* name;
    std::string data;
    const char* error;
};

void PrintTo(const EmbeddedCase& c, std::ostream* os) {
    *os << c.name;
}

class ParticleConfigEmbedded : public ::testing::TestWithParam<EmbeddedCase> {};

TEST_P(ParticleConfigEmbedded, BrokenPictureDataGivesAnEmptyImage) {
    ParticleConfig config;
    config.textureImageData = GetParam().data;
    std::string error;
    EXPECT_TRUE(config.decodeEmbeddedImage(error).isEmpty());
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// A gzip stream ends in eight bytes, a checksum and the length of the unpacked data. Cutting just
// these leaves the compressed data whole, so the decoder has to notice the missing end itself. The
// input must be at least eight bytes long.
std::string withoutTrailer(const std::string& gzip) {
    return gzip.substr(0, gzip.size() - 8);
}

// The length is given because the text holds zero bytes, at the first of which a plain C string
// would end. The 16 bytes are the 8-byte PNG signature, a 4-byte chunk length and the chunk name:
// enough to be taken for a PNG, too little to decode.
const std::string PngHeader("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

INSTANTIATE_TEST_SUITE_P(
    ParticleConfig, ParticleConfigEmbedded,
    ::testing::Values(EmbeddedCase{"bad_base64", "H4sI*not*base64", "not base64"},
                      EmbeddedCase{"data_after_padding", "H4sI=AAAA", "not base64"},
                      EmbeddedCase{"bad_gzip", base64("\x1f\x8b\x08\x00garbage that is no deflate stream"),
                                   "not a complete gzip stream"},
                      EmbeddedCase{"cut_gzip", base64(withoutTrailer(gzipped("a picture that is cut short"))),
                                   "not a complete gzip stream"},
                      EmbeddedCase{"no_picture", base64(gzipped("just some text")), "holds no PNG picture"},
                      EmbeddedCase{"cut_picture", base64(gzipped(PngHeader)), "broken PNG picture"}),
    [](const auto& info) { return std::string(info.param.name); });

// The bytes of the PNG go in without gzip, so the decoder must tell the two forms apart by
// content.
TEST(ParticleConfig, EmbeddedPictureMayBeStoredUnzipped) {
    ParticleConfig config;
    config.textureImageData = base64(readFixture("star.png"));
    std::string error;
    const Image image = config.decodeEmbeddedImage(error);
    EXPECT_EQ(image.getWidth(), 8) << error;
}

} // namespace
} // namespace engine
