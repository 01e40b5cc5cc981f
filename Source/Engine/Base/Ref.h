#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <typeinfo>

namespace Axle {

class Object;

/// Names an Object for as long as it lives. The default handle names nothing.
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

/// Base of everything that a Ref can point at or an Event can watch. Main thread only.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle GetHandle() const { return m_handle; }

    static Object* Resolve(Handle handle) {
        if (handle.generation == 0 || s_slots[handle.index].generation != handle.generation) {
            return nullptr;
        }
        return s_slots[handle.index].object;
    }

protected:
    /// Empties every Ref to this object now, ahead of the destructor.
    void Retire();

private:
    struct Slot {
        Object* object;
        std::uint32_t generation;
        std::uint32_t nextFree;
    };
    static Slot* s_slots;

    Handle m_handle;
};

class EmptyRefError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

[[noreturn]] void ThrowEmptyRef(const std::type_info& type);

/// A handle that reads as empty once its target is destroyed. It owns nothing; using an empty one throws.
/// Any thread may copy a Ref, but only the main thread may look through it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_handle(target ? target->GetHandle() : Handle{}) {}
    Ref(T& target) : m_handle(target.GetHandle()) {}

    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : m_handle(other.GetHandle()) {}

    /// The target, or null. The pointer is good until the end of the frame.
    T* Get() const { return static_cast<T*>(Object::Resolve(m_handle)); }

    T& operator*() const {
        T* target = Get();
        if (!target) {
            ThrowEmptyRef(typeid(T));
        }
        return *target;
    }
    T* operator->() const { return &**this; }

    explicit operator bool() const { return Object::Resolve(m_handle) != nullptr; }
    bool operator==(const Ref& other) const { return Object::Resolve(m_handle) == Object::Resolve(other.m_handle); }

    /// The same target as a U; empty when it is none.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    Handle GetHandle() const { return m_handle; }

private:
    Handle m_handle;
};

} // namespace Axle
