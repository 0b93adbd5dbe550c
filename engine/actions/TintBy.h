#pragma once

#include "engine/actions/TintTo.h"

namespace engine {

// Adds signed amounts (-255 to 255) to the target's colour channels over the duration; channels stop at 0 and
// 255.
class TintBy : public TintTo {
public:
    [[nodiscard]] static TintBy* create(float duration, int deltaRed, int deltaGreen, int deltaBlue);
    TintBy(float duration, int deltaRed, int deltaGreen, int deltaBlue);

    [[nodiscard]] TintBy* clone() const override;
    void start(Node* target) override;

private:
    int m_deltaRed;
    int m_deltaGreen;
    int m_deltaBlue;
};

} // namespace engine
