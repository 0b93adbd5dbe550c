#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

#include <ostream>

// gtest finds these through argument-dependent lookup, so failures print values instead of bytes.
namespace engine {

void PrintTo(const Vec2& v, std::ostream* os);
void PrintTo(const Size& s, std::ostream* os);
void PrintTo(const Rect& r, std::ostream* os);
void PrintTo(const AffineTransform& t, std::ostream* os);
void PrintTo(const Color3B& c, std::ostream* os);
void PrintTo(const Color4B& c, std::ostream* os);
void PrintTo(const Color4F& c, std::ostream* os);
void PrintTo(const BlendFunc& b, std::ostream* os);

} // namespace engine
