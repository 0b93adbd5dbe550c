/*
 * Reshapes the progress of an inner action with a curve. The helpers give basic shapes, mostly the
 * in or the out half, and apply derives the rest by mirroring or by joining two halves. An Ease is
 * driven as an interval action and hands the reshaped value straight to the inner action's update,
 * so the inner action is started and stopped here but does not keep its own time.
 */
#include "engine/actions/Ease.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine {

namespace {

constexpr float Pi = 3.14159265358979f;
// The classic overshoot of back easing: about 10% past the end.
constexpr float BackOvershoot = 1.70158f;

// Four parabolas of equal steepness that meet at 1. Since 7.5625 is 2.75 squared, the first
// reaches 1 at t = 1/2.75; the later ones dip to 0.75, 0.9375 and 0.984375 in between.
float bounceOut(float t) {
    if (t < 1.0f / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// A sine around 1 that dies away. The quarter-period shift makes it start at 0; at t = 1 a
// remainder of up to about 0.001 is left, which apply's exact ends hide. The period is a divisor
// and must not be 0.
float elasticOut(float t, float period) {
    return std::pow(2.0f, -10.0f * t) * std::sin((t - period / 4.0f) * 2.0f * Pi / period) + 1.0f;
}

// Negative until t passes s / (s + 1): with s = 1.70158, t = 0.5 gives about -0.088.
float backIn(float t, float s) {
    return t * t * ((s + 1.0f) * t - s);
}

// An in-out curve from its in half: the in curve scaled into the first half, mirrored into the second.
template <class In> float inOut(float t, In in) {
    // With a square as the in curve, 0.25 gives 0.125 and 0.75 gives 0.875.
    return t < 0.5f ? 0.5f * in(2.0f * t) : 1.0f - 0.5f * in(2.0f - 2.0f * t);
}

} // namespace

float Ease::apply(EaseCurve curve, float t, float parameter) {
    // Exact ends whatever the floating point does in between.
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    auto powIn = [parameter](float x) { return std::pow(x, parameter); };
    auto expoIn = [](float x) { return std::pow(2.0f, 10.0f * (x - 1.0f)); };
    auto sineIn = [](float x) { return 1.0f - std::cos(x * Pi / 2.0f); };
    auto bounceIn = [](float x) { return 1.0f - bounceOut(1.0f - x); };
    auto elasticIn = [parameter](float x) { return 1.0f - elasticOut(1.0f - x, parameter); };
    switch (curve) {
    case EaseCurve::In:
        return powIn(t);
    case EaseCurve::Out:
        // The inverse power, not the mirror of In: at rate 2, t = 0.25 gives 0.5, where the mirror
        // would give 0.4375. The rate must not be 0.
        return std::pow(t, 1.0f / parameter);
    case EaseCurve::InOut:
        return inOut(t, powIn);
    case EaseCurve::ExponentialIn:
        return expoIn(t);
    case EaseCurve::ExponentialOut:
        return 1.0f - expoIn(1.0f - t);
    case EaseCurve::ExponentialInOut:
        return inOut(t, expoIn);
    case EaseCurve::SineIn:
        return sineIn(t);
    case EaseCurve::SineOut:
        return std::sin(t * Pi / 2.0f);
    case EaseCurve::SineInOut:
        return 0.5f * (1.0f - std::cos(t * Pi));
    case EaseCurve::BackIn:
        return backIn(t, BackOvershoot);
    case EaseCurve::BackOut:
        return 1.0f - backIn(1.0f - t, BackOvershoot);
    case EaseCurve::BackInOut:
        // inOut halves the curve, and the larger factor makes up for it: the dip grows to about
        // 0.2, so half of it is again about 10%.
        return inOut(t, [](float x) { return backIn(x, BackOvershoot * 1.525f); });
    case EaseCurve::BounceIn:
        return bounceIn(t);
    case EaseCurve::BounceOut:
        return bounceOut(t);
    case EaseCurve::BounceInOut:
        return inOut(t, bounceIn);
    case EaseCurve::ElasticIn:
        return elasticIn(t);
    case EaseCurve::ElasticOut:
        return elasticOut(t, parameter);
    case EaseCurve::ElasticInOut:
        return inOut(t, elasticIn);
    }
    // A value outside the enum leaves the progress linear.
    return t;
}

float Ease::defaultParameter(EaseCurve curve) {
    switch (curve) {
    case EaseCurve::In:
    case EaseCurve::Out:
    case EaseCurve::InOut:
        return 2.0f;
    case EaseCurve::ElasticIn:
    case EaseCurve::ElasticOut:
    case EaseCurve::ElasticInOut:
        return 0.3f;
    default:
        return 0.0f;
    }
}

Ease* Ease::create(EaseCurve curve, IntervalAction* action) {
    return create(curve, action, defaultParameter(curve));
}

Ease* Ease::create(EaseCurve curve, IntervalAction* action, float parameter) {
    if (!action) {
        log("ACTIONS: easing not created (curve %d): null action", static_cast<int>(curve));
        return nullptr;
    }
    return createAutoreleased<Ease>(curve, action, parameter);
}

// Reads the inner action's duration, so it must not be null; both factories go through the check
// in create.
Ease::Ease(EaseCurve curve, IntervalAction* action, float parameter)
    : IntervalAction(action->getDuration()), m_curve(curve), m_action(action), m_parameter(parameter) {}

Ease* Ease::clone() const {
    // The inner action is cloned too, because it holds the state of one run and two eases cannot
    // share it.
    return create(m_curve, m_action->clone(), m_parameter);
}

void Ease::start(Node* target) {
    IntervalAction::start(target);
    m_action->start(target);
}

void Ease::stop() {
    // The inner action may have been stopped already, or never started.
    if (m_action->getTarget()) {
        m_action->stop();
    }
    IntervalAction::stop();
}

void Ease::update(float progress) {
    // Back and elastic curves pass values below 0 or above 1, so the inner update has to cope with
    // them, as FadeTo does by clamping.
    m_action->update(apply(m_curve, progress, m_parameter));
}

} // namespace engine
