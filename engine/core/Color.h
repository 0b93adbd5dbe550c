/*
 * Plain value types for byte and float colours and for blend factors, compared member by member.
 * They are filled by position, as in {r, g, b, a}, so reordering their fields would silently swap
 * channels at the places that build them.
 */
#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(Color3B o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(Color3B o) const { return !(*this == o); }
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(Color4B o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(Color4B o) const { return !(*this == o); }
};

struct Color4F {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    // Exact float comparison: colours that differ only by rounding are unequal.
    constexpr bool operator==(Color4F o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(Color4F o) const { return !(*this == o); }
};

// Source and destination factors of glBlendFunc, as the GL enum values (GL_ONE, GL_SRC_ALPHA, ...).
struct BlendFunc {
    // The defaults match alphaPremultiplied(), so a default BlendFunc already suits premultiplied
    // textures.
    uint32_t src = 1;      // GL_ONE
    uint32_t dst = 0x0303; // GL_ONE_MINUS_SRC_ALPHA
    constexpr bool operator==(BlendFunc o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(BlendFunc o) const { return !(*this == o); }

    static constexpr uint32_t Zero = 0;
    static constexpr uint32_t One = 1;
    static constexpr uint32_t SrcAlpha = 0x0302;
    static constexpr uint32_t OneMinusSrcAlpha = 0x0303;
    static constexpr uint32_t DstAlpha = 0x0304;
    static constexpr uint32_t OneMinusDstAlpha = 0x0305;
    static constexpr uint32_t DstColor = 0x0306;
    static constexpr uint32_t OneMinusDstColor = 0x0307;
    static constexpr uint32_t SrcColor = 0x0300;
    static constexpr uint32_t OneMinusSrcColor = 0x0301;

    // Premultiplied alpha, the default for every textured or coloured quad.
    static constexpr BlendFunc alphaPremultiplied() { return {One, OneMinusSrcAlpha}; }
    // For straight alpha: a source of 0.8 at alpha 0.5 adds 0.4. A premultiplied source, already
    // 0.4, would be scaled again to 0.2; {One, One} adds that kind.
    static constexpr BlendFunc additive() { return {SrcAlpha, One}; }
    // Source * 1 + destination * 0: the source replaces what was there, whatever its alpha.
    static constexpr BlendFunc disabled() { return {One, Zero}; }
};

// Keeps these types copyable as raw bytes; a member such as a std::string would stop the build
// here.
static_assert(std::is_trivially_copyable_v<Color3B>);
static_assert(std::is_trivially_copyable_v<Color4B>);
static_assert(std::is_trivially_copyable_v<Color4F>);
static_assert(std::is_trivially_copyable_v<BlendFunc>);

} // namespace engine
