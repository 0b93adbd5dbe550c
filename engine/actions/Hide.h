#pragma once

#include "engine/actions/InstantAction.h"

namespace engine {

// Makes the target invisible.
class Hide : public InstantAction {
public:
    [[nodiscard]] static Hide* create();

    [[nodiscard]] Hide* clone() const override { return create(); }

protected:
    void execute() override;
};

} // namespace engine
