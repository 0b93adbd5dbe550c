#pragma once

// Private to engine/render and engine/platform: the one place GL headers come in.
#include <GLES2/gl2.h>

namespace engine {

// Logs "MODULE: what failed (id): GL error 0x..." for every pending GL error; true when there was none.
bool checkGl(const char* module, const char* what, const char* id);

} // namespace engine
