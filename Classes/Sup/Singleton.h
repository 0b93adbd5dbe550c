#pragma once

#include "Sup/SingletonBase.h"

namespace sup {

// Base of every manager singleton: instance() makes the one T on first use and never frees it, so it lives
// until the process ends. Base is SingletonBase or engine::RefCounted. No locking: main thread only.
template <class T, class Base = SingletonBase> class Singleton : public Base {
public:
    [[nodiscard]] static T* instance() {
        if (s_instance == nullptr) {
            s_instance = new T();
        }
        return s_instance;
    }

protected:
    Singleton() = default;

private:
    static inline T* s_instance = nullptr;
};

} // namespace sup
