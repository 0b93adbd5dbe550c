#pragma once

namespace engine {
class RefCounted;
}

// The button chosen in a message box: the OK or yes button, or the no button.
enum MBCLICK_TYPE { MBCLICK_YES = 0, MBCLICK_NO = 1 };

// The caller's reaction to a message-box click, copied by value into the box. A plain callback wins over a
// member of `target`; without either the click is ignored. The target is not retained: a box lives in the
// running scene, so it dies with the screen whose form handles its clicks.
struct AlertHandler {
    using Selector = void (engine::RefCounted::*)(MBCLICK_TYPE click, void* userData);
    using Callback = void (*)(MBCLICK_TYPE click, void* userData);

    engine::RefCounted* target = nullptr;
    Selector selector = nullptr;
    Callback callback = nullptr;
    void* userData = nullptr;

    // A handler that calls `method` on `object`.
    template <class T>
    [[nodiscard]] static AlertHandler of(T* object, void (T::*method)(MBCLICK_TYPE, void*), void* data = nullptr) {
        AlertHandler handler;
        handler.target = object;
        handler.selector = static_cast<Selector>(method);
        handler.userData = data;
        return handler;
    }

    void call(MBCLICK_TYPE click) const;
};
