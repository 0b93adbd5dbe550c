#pragma once

#include "engine/core/Geometry.h"

// The adapted design area and its scales, written once at launch and read everywhere: the design size (W, H),
// its scale over 640 x 960, and the screen pixels per design point (for the host's native ads).
extern float GAME_DEFAULT_W;
extern float GAME_DEFAULT_H;
extern float GAME_SCALE_X;
extern float GAME_SCALE_Y;
extern float GAME_DESTINY_X;
extern float GAME_DESTINY_Y;

// Where the customer stands and how large she is drawn in each room and view (design points).
inline constexpr engine::Vec2 SUP_ROLE_VECSPAPOS{340.0f, 190.0f};
inline constexpr engine::Vec2 SUP_ROLE_VECDRESSPOSFAR{310.0f, 670.0f};
inline constexpr engine::Vec2 SUP_ROLE_VECDRESSPOSFARIN{320.0f, 670.0f};
inline constexpr engine::Vec2 SUP_ROLE_VECDRESSPOSNEAR{320.0f, 300.0f};
inline constexpr engine::Vec2 SUP_ROLE_VECDRESSPOSCAR{310.0f, 690.0f};
inline constexpr float SUP_ROLE_SCALE_SPA = 0.88f;
inline constexpr float SUP_ROLE_SCALE_DRESSFAR = 0.25f;
inline constexpr float SUP_ROLE_SCALE_DRESSFARIN = 0.25f;
inline constexpr float SUP_ROLE_SCALE_DRESSNEAR = 0.7f;
inline constexpr float SUP_ROLE_SCALE_DRESSCAR = 0.26f;
