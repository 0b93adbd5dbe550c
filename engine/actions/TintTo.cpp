/*
 * Fades each colour channel on its own from the colour read at start to the end colour.
 */
#include "engine/actions/TintTo.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

namespace {

uint8_t mix(uint8_t from, uint8_t to, float progress) {
    float value = from + (to - from) * progress;
    // Clamped before the cast because an easing can overshoot: 200 to 250 at progress 1.2 gives
    // 260, which a uint8_t cannot hold, so it becomes 255.
    return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(value, 0.0f), 255.0f)));
}

} // namespace

TintTo* TintTo::create(float duration, Color3B color) {
    return createAutoreleased<TintTo>(duration, color);
}

TintTo::TintTo(float duration, Color3B color) : IntervalAction(duration), m_end(color) {}

TintTo* TintTo::clone() const {
    return create(getDuration(), m_end);
}

void TintTo::start(Node* target) {
    IntervalAction::start(target);
    m_start = target->getColor();
}

void TintTo::update(float progress) {
    getTarget()->setColor(
        {mix(m_start.r, m_end.r, progress), mix(m_start.g, m_end.g, progress), mix(m_start.b, m_end.b, progress)});
}

} // namespace engine
