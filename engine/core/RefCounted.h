#pragma once

#include <utility>

namespace engine {

// Intrusive reference count. A new object starts with one reference owned by its creator; factories hand
// objects out autoreleased (that reference is dropped at the end of the frame unless someone retained it).
// Not copyable: clone() is the only copy a subclass may offer.
class RefCounted {
public:
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    void retain();
    void release();
    // Hands the creator's reference to the autorelease pool, drained at the end of every frame.
    RefCounted* autorelease();
    [[nodiscard]] int getReferenceCount() const { return m_referenceCount; }

protected:
    RefCounted() = default;
    virtual ~RefCounted();

private:
    int m_referenceCount = 1;
};

// Builds a T with `new` and autoreleases it: the shape of every create() factory.
template <class T, class... Args> T* createAutoreleased(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

// A retaining pointer for members that must keep an object alive.
template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : m_object(object) {
        if (m_object) {
            m_object->retain();
        }
    }
    RefPtr(const RefPtr& other) : RefPtr(other.m_object) {}
    RefPtr(RefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    ~RefPtr() { reset(); }
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }
    void reset() {
        if (m_object) {
            std::exchange(m_object, nullptr)->release();
        }
    }
    [[nodiscard]] T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const T* other) const { return m_object == other; }
    bool operator!=(const T* other) const { return m_object != other; }

private:
    T* m_object = nullptr;
};

// A boxed int, the object that notifications and user data carry.
class IntegerBox : public RefCounted {
public:
    [[nodiscard]] static IntegerBox* create(int value) { return createAutoreleased<IntegerBox>(value); }
    explicit IntegerBox(int value) : m_value(value) {}
    [[nodiscard]] int getValue() const { return m_value; }

private:
    int m_value;
};

} // namespace engine
