#pragma once

#include "engine/actions/ScaleTo.h"

namespace engine {

// Multiplies the target's x and y scale by the given factors over the duration.
class ScaleBy : public ScaleTo {
public:
    [[nodiscard]] static ScaleBy* create(float duration, float factor);
    [[nodiscard]] static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy(float duration, float factorX, float factorY);

    [[nodiscard]] ScaleBy* clone() const override;
    void start(Node* target) override;

private:
    float m_factorX;
    float m_factorY;
};

} // namespace engine
