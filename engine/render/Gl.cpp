/*
 * Empties GL's error flags, which glGetError() returns and clears one at a time; an error left by
 * an earlier call is therefore logged under this caller's label.
 */
#include "engine/render/Gl.h"

#include "engine/core/Log.h"

namespace engine {

bool checkGl(const char* module, const char* what, const char* id) {
    bool clean = true;
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        log("%s: %s failed (%s): GL error 0x%04x", module, what, id, error);
        clean = false;
    }
    return clean;
}

} // namespace engine
