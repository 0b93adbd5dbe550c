#pragma once

#include "engine/scene/Node.h"

// The plain node base of tools, targets and the room menu bar. Subclasses override init() to build
// themselves; create() factories hand them out autoreleased.
class BaseControl : public engine::Node {
public:
    virtual bool init() { return true; }
};
