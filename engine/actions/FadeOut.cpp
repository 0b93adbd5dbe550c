/*
 * Creates the autoreleased action; FadeTo does the fading towards 0.
 */
#include "engine/actions/FadeOut.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased<FadeOut>(duration);
}

} // namespace engine
