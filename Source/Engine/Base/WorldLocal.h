#pragma once

#include <functional>
#include <memory>

namespace Axle {

namespace Detail {
void OnWorldEnd(std::function<void()> reset);
void ResetWorldLocals();
} // namespace Detail

/// Process-wide state that returns to its initial value when the World ends, so that one process can start the
/// program again and again. Every mutable static is one of these; they must have static storage duration.
///
///     inline static WorldLocal<int> g_nPower{-1};   // *g_nPower = 2;
template <class T>
class WorldLocal {
public:
    template <class... Args>
    explicit WorldLocal(Args... initial) : m_value(initial...) {
        Detail::OnWorldEnd([this, initial...] {
            std::destroy_at(&m_value);
            std::construct_at(&m_value, initial...);
        });
    }
    WorldLocal(const WorldLocal&) = delete;
    WorldLocal& operator=(const WorldLocal&) = delete;

    T& operator*() { return m_value; }
    T* operator->() { return &m_value; }

private:
    T m_value;
};

} // namespace Axle
