/*
 * Shifts the target's colour by signed amounts, working out a clamped end colour at each start and
 * leaving the fade to TintTo.
 */
#include "engine/actions/TintBy.h"

#include <algorithm>

namespace engine {

namespace {

uint8_t shift(uint8_t channel, int delta) {
    // The sum is an int, so 200 + 100 clamps to 255 instead of wrapping round to 44.
    return static_cast<uint8_t>(std::clamp(channel + delta, 0, 255));
}

} // namespace

TintBy* TintBy::create(float duration, int deltaRed, int deltaGreen, int deltaBlue) {
    return createAutoreleased<TintBy>(duration, deltaRed, deltaGreen, deltaBlue);
}

TintBy::TintBy(float duration, int deltaRed, int deltaGreen, int deltaBlue)
    : TintTo(duration, Color3B{}), m_deltaRed(deltaRed), m_deltaGreen(deltaGreen), m_deltaBlue(deltaBlue) {}

TintBy* TintBy::clone() const {
    return create(getDuration(), m_deltaRed, m_deltaGreen, m_deltaBlue);
}

void TintBy::start(Node* target) {
    TintTo::start(target);
    m_end = {shift(m_start.r, m_deltaRed), shift(m_start.g, m_deltaGreen), shift(m_start.b, m_deltaBlue)};
}

} // namespace engine
