#pragma once

#include "engine/actions/IntervalAction.h"

namespace engine {

// The shapes an easing can give to an action's progress. In/Out/InOut take a rate (power of the curve,
// default 2); the elastic curves take a period (default 0.3); the others take no parameter.
enum class EaseCurve {
    In,
    Out,
    InOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    SineIn,
    SineOut,
    SineInOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
};

// Runs an action with its progress reshaped by a curve. Every curve maps 0 to 0 and 1 to 1; back and elastic
// curves overshoot in between.
class Ease : public IntervalAction {
public:
    [[nodiscard]] static Ease* create(EaseCurve curve, IntervalAction* action);
    [[nodiscard]] static Ease* create(EaseCurve curve, IntervalAction* action, float parameter);
    Ease(EaseCurve curve, IntervalAction* action, float parameter);

    // The curve's value at progress t in [0, 1].
    [[nodiscard]] static float apply(EaseCurve curve, float t, float parameter);
    [[nodiscard]] static float defaultParameter(EaseCurve curve);

    [[nodiscard]] Ease* clone() const override;
    void start(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    EaseCurve m_curve;
    RefPtr<IntervalAction> m_action;
    float m_parameter;
};

} // namespace engine
