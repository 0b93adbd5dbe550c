/*
 * Turns the XML text of a particle effect into a ParticleConfig, and unpacks the picture that such
 * a file may embed. parse() rejects a file without the required numbers, a known emitter type or a
 * texture source; other absent numbers fall back to defaults. The picture stays as text until
 * decodeEmbeddedImage() is called, which takes it through base64, an optional gzip layer and the
 * PNG decoder. Failures are reported through the caller's `error` string.
 */
#include "engine/particles/ParticleConfig.h"

#include "engine/render/Image.h"
#include "engine/render/PlistValue.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

// Embedded particle pictures are a few kilobytes; the bound stops a compressed bomb from taking the memory.
constexpr std::size_t MaxEmbeddedImageBytes = 16u << 20;

// Without these the effect has no defined size, life or length.
constexpr const char* RequiredKeys[] = {"emitterType", "maxParticles", "particleLifespan", "duration"};

// Appends the decoded bytes to `out`. White space is skipped wherever it stands; after the first
// '=' only more '=' or white space may follow. Bits left over at the end that do not fill a byte
// are dropped, so "TQ==" gives the single byte 77. On failure `out` may already hold some bytes.
bool decodeBase64(const std::string& text, std::vector<uint8_t>& out, std::string& error) {
    uint32_t bits = 0;
    int bitCount = 0;
    bool padded = false;
    for (char c : text) {
        int value = -1;
        if (c >= 'A' && c <= 'Z') {
            value = c - 'A';
        } else if (c >= 'a' && c <= 'z') {
            value = c - 'a' + 26;
        } else if (c >= '0' && c <= '9') {
            value = c - '0' + 52;
        } else if (c == '+') {
            value = 62;
        } else if (c == '/') {
            value = 63;
        } else if (c == '=') {
            padded = true;
            continue;
        } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            continue;
        }
        if (value < 0 || padded) {
            error = "textureImageData is not base64";
            return false;
        }
        // Old bits shifted out at the top of the 32-bit word have already been written, so losing
        // them does no harm.
        bits = (bits << 6) | static_cast<uint32_t>(value);
        bitCount += 6;
        // For "TW" the values 19 and 22 make 12 bits with the value 1238; 1238 >> 4 gives 77, and
        // 4 bits wait for the next character.
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<uint8_t>(bits >> bitCount));
        }
    }
    return true;
}

// Inflates in steps of up to 16384 bytes until zlib reports something other than Z_OK. Only
// Z_STREAM_END counts as success: truncated input stops making progress and ends the loop with an
// error status. Anything after the end of the first gzip stream is ignored.
bool gunzip(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, std::string& error) {
    z_stream stream{};
    // 16 + MAX_WBITS: a gzip header and trailer around the deflate data.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        error = "textureImageData: zlib failed to start";
        return false;
    }
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    uint8_t chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        // Checked after each chunk, so `out` passes the bound by at most one chunk before the loop
        // stops. The overwritten status also turns a stream that ended in this very chunk into a
        // failure.
        if (out.size() > MaxEmbeddedImageBytes) {
            status = Z_MEM_ERROR;
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        error = status == Z_MEM_ERROR ? "textureImageData unpacks to more than 16 MB"
                                      : "textureImageData is not a complete gzip stream";
        return false;
    }
    return true;
}

// An absent key counts as 0, so an effect without the variance key gives all its particles the
// base value.
ParticleConfig::Varied varied(const PlistValue& dict, const char* base, const char* variance) {
    return {static_cast<float>(dict.numberOr(base, 0.0)), static_cast<float>(dict.numberOr(variance, 0.0))};
}

// Joins prefix and channel into keys such as "startColorRed". An absent channel is 0, which for
// alpha means fully transparent.
Color4F color(const PlistValue& dict, const std::string& prefix) {
    auto channel = [&](const char* name) { return static_cast<float>(dict.numberOr(prefix + name, 0.0)); };
    return {channel("Red"), channel("Green"), channel("Blue"), channel("Alpha")};
}

} // namespace

std::optional<ParticleConfig> ParticleConfig::parse(const std::string& xml, std::string& error) {
    const PlistValue dict = PlistValue::parse(xml, error);
    if (!dict.isDict()) {
        return std::nullopt;
    }
    // numberOr() would quietly replace an absent value with its default, so the required keys are
    // checked before anything is read.
    for (const char* key : RequiredKeys) {
        const PlistValue* value = dict.find(key);
        if (!value || value->getKind() != PlistValue::Kind::Number) {
            error = std::string("no number under \"") + key + "\"";
            return std::nullopt;
        }
    }
    ParticleConfig c;
    const long type = std::lround(dict.numberOr("emitterType", 0.0));
    if (type != 0 && type != 1) {
        error = "emitterType " + std::to_string(type) + " is neither 0 (gravity) nor 1 (radius)";
        return std::nullopt;
    }
    c.mode = type == 1 ? Mode::Radius : Mode::Gravity;
    // Unlike emitterType, an unknown or absent value is no error here: it falls back to Free.
    const long positionType = std::lround(dict.numberOr("positionType", 0.0));
    c.positionType = positionType == 1   ? PositionType::Relative
                     : positionType == 2 ? PositionType::Grouped
                                         : PositionType::Free;
    // Bounded so that a hostile count cannot reserve the memory of the machine.
    c.maxParticles = static_cast<int>(std::clamp(std::round(dict.numberOr("maxParticles", 0.0)), 0.0, 100000.0));
    c.duration = static_cast<float>(dict.numberOr("duration", 0.0));
    c.sourcePosition = {static_cast<float>(dict.numberOr("sourcePositionx", 0.0)),
                        static_cast<float>(dict.numberOr("sourcePositiony", 0.0))};
    c.sourcePositionVariance = {static_cast<float>(dict.numberOr("sourcePositionVariancex", 0.0)),
                                static_cast<float>(dict.numberOr("sourcePositionVariancey", 0.0))};
    c.angle = varied(dict, "angle", "angleVariance");
    c.lifespan = varied(dict, "particleLifespan", "particleLifespanVariance");
    // Without a positive rate in the file, the rate is chosen so that the count levels off near
    // maxParticles: 200 particles living 4 s give 50 per second. A lifespan of 0 or less gives a
    // rate of 0, which also avoids the division.
    const double rate = dict.numberOr("emissionRate", 0.0);
    c.emissionRate = static_cast<float>(rate > 0.0               ? rate
                                        : c.lifespan.base > 0.0f ? c.maxParticles / c.lifespan.base
                                                                 : 0.0);

    c.gravity = {static_cast<float>(dict.numberOr("gravityx", 0.0)),
                 static_cast<float>(dict.numberOr("gravityy", 0.0))};
    c.speed = varied(dict, "speed", "speedVariance");
    c.radialAcceleration = varied(dict, "radialAcceleration", "radialAccelVariance");
    c.tangentialAcceleration = varied(dict, "tangentialAcceleration", "tangentialAccelVariance");

    c.maxRadius = varied(dict, "maxRadius", "maxRadiusVariance");
    c.minRadius = varied(dict, "minRadius", "minRadiusVariance");
    c.rotatePerSecond = varied(dict, "rotatePerSecond", "rotatePerSecondVariance");

    c.startSize = varied(dict, "startParticleSize", "startParticleSizeVariance");
    c.finishSize = varied(dict, "finishParticleSize", "finishParticleSizeVariance");
    c.startSpin = varied(dict, "rotationStart", "rotationStartVariance");
    c.finishSpin = varied(dict, "rotationEnd", "rotationEndVariance");
    c.startColor = color(dict, "startColor");
    c.startColorVariance = color(dict, "startColorVariance");
    c.finishColor = color(dict, "finishColor");
    c.finishColorVariance = color(dict, "finishColorVariance");

    c.blend = {static_cast<uint32_t>(dict.numberOr("blendFuncSource", BlendFunc::One)),
               static_cast<uint32_t>(dict.numberOr("blendFuncDestination", BlendFunc::OneMinusSrcAlpha))};
    c.textureFileName = dict.stringOr("textureFileName", "");
    c.textureImageData = dict.stringOr("textureImageData", "");
    // One source is enough; when both are present the emitter's loader chooses between them.
    if (c.textureFileName.empty() && c.textureImageData.empty()) {
        error = "neither textureFileName nor textureImageData";
        return std::nullopt;
    }
    return c;
}

Image ParticleConfig::decodeEmbeddedImage(std::string& error) const {
    std::vector<uint8_t> bytes;
    if (!decodeBase64(textureImageData, bytes, error)) {
        return {};
    }
    // The gzip layer is recognised by its first two bytes. Data without them goes on unchanged, so
    // a PNG that was only base64-encoded is accepted too.
    if (bytes.size() >= 2 && bytes[0] == 0x1f && bytes[1] == 0x8b) {
        std::vector<uint8_t> unpacked;
        if (!gunzip(bytes, unpacked, error)) {
            return {};
        }
        bytes.swap(unpacked);
    }
    static const uint8_t PngMagic[4] = {0x89, 'P', 'N', 'G'};
    // The size test must come first, because std::equal reads four bytes. Empty image data decodes
    // to no bytes and is reported here.
    if (bytes.size() < 4 || !std::equal(PngMagic, PngMagic + 4, bytes.begin())) {
        error = "textureImageData holds no PNG picture";
        return {};
    }
    Image image = Image::decodePng(bytes.data(), bytes.size(), "textureImageData");
    if (image.isEmpty()) {
        error = "textureImageData holds a broken PNG picture";
    }
    return image;
}

} // namespace engine
