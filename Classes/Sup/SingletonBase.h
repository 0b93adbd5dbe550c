#pragma once

namespace sup {

// The plain base of manager singletons that need no reference count.
class SingletonBase {
public:
    virtual ~SingletonBase() = default;
};

} // namespace sup
