/*
 * Gives engine value types a readable form in test failure messages. Each function writes one
 * value to the stream gtest hands over, without a line break, so the text fits inside a longer
 * message.
 */
#include "support/Printers.h"

namespace engine {

void PrintTo(const Vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}

void PrintTo(const Size& s, std::ostream* os) {
    *os << s.width << " x " << s.height;
}

void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{origin (" << r.origin.x << ", " << r.origin.y << "), size " << r.size.width << " x " << r.size.height
        << "}";
}

void PrintTo(const AffineTransform& t, std::ostream* os) {
    *os << "[a " << t.a << " b " << t.b << " c " << t.c << " d " << t.d << " | tx " << t.tx << " ty " << t.ty << "]";
}

// The unary plus promotes each channel to int; a byte-sized channel would otherwise print as a
// character, 65 as "A".
void PrintTo(const Color3B& c, std::ostream* os) {
    *os << "rgb(" << +c.r << ", " << +c.g << ", " << +c.b << ")";
}

void PrintTo(const Color4B& c, std::ostream* os) {
    *os << "rgba(" << +c.r << ", " << +c.g << ", " << +c.b << ", " << +c.a << ")";
}

void PrintTo(const Color4F& c, std::ostream* os) {
    *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// std::hex stays set on the stream, so std::dec restores decimal for whatever gtest prints next.
void PrintTo(const BlendFunc& b, std::ostream* os) {
    *os << "blend(0x" << std::hex << b.src << ", 0x" << b.dst << std::dec << ")";
}

} // namespace engine
