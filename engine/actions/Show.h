#pragma once

#include "engine/actions/InstantAction.h"

namespace engine {

// Makes the target visible.
class Show : public InstantAction {
public:
    [[nodiscard]] static Show* create();

    [[nodiscard]] Show* clone() const override { return create(); }

protected:
    void execute() override;
};

} // namespace engine
