#pragma once

#include <utility>

// Builds a T, runs its init() and hands it out autoreleased, the shape of the game's scene and form
// factories; null, with the object freed, when init() fails.
template <class T, class... Args> [[nodiscard]] T* createInitialised(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    if (!object->init()) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}
