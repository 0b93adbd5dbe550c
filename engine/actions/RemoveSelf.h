#pragma once

#include "engine/actions/InstantAction.h"

namespace engine {

// Removes the target from its parent (with cleanup unless told otherwise); usually the last step of a
// sequence. The action manager keeps the node alive until the step is over.
class RemoveSelf : public InstantAction {
public:
    [[nodiscard]] static RemoveSelf* create(bool cleanup = true);
    explicit RemoveSelf(bool cleanup) : m_cleanup(cleanup) {}

    [[nodiscard]] RemoveSelf* clone() const override { return create(m_cleanup); }

protected:
    void execute() override;

private:
    bool m_cleanup;
};

} // namespace engine
