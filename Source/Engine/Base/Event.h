#pragma once

#include "Engine/Base/Ref.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace Axle {

/// A method or function bound to a receiver. Two delegates are equal when they bind the same method to the same
/// receiver. A receiver that derives from Object is watched: once it is gone, calls do nothing.
template <class... Args>
class Delegate {
public:
    Delegate() = default;

    template <class Receiver, class Callable>
    Delegate(Receiver* receiver, Callable callable) : m_receiver(IdentityOf(receiver)) {
        if constexpr (std::derived_from<Receiver, Object>) {
            m_watched = receiver->GetHandle();
        }
        if constexpr (std::is_member_function_pointer_v<Callable>) {
            static_assert(sizeof callable == sizeof m_method);
            std::memcpy(m_method.data(), &callable, sizeof callable);
            m_call = [receiver, callable](Args... args) { (receiver->*callable)(args...); };
        } else {
            m_call = std::move(callable);
        }
    }

    /// A function without a receiver. Only plain function pointers compare equal.
    template <class Callable>
        requires(!std::same_as<Callable, Delegate> && std::invocable<Callable&, Args...>)
    Delegate(Callable callable) {
        if constexpr (std::is_pointer_v<Callable>) {
            std::memcpy(m_method.data(), &callable, sizeof callable);
        }
        m_call = std::move(callable);
    }

    /// True while there is something to call.
    explicit operator bool() const { return m_call && (m_watched.generation == 0 || Object::Resolve(m_watched)); }

    void operator()(Args... args) const {
        if (*this) {
            m_call(args...);
        }
    }

    bool operator==(const Delegate& other) const {
        return m_method != Method{} && m_method == other.m_method && m_receiver == other.m_receiver &&
               m_watched.generation == other.m_watched.generation;
    }

    template <class Receiver>
    bool IsBoundTo(const Receiver* receiver) const {
        return m_receiver == IdentityOf(receiver);
    }

private:
    using Method = std::array<std::uintptr_t, 2>;

    template <class Receiver>
    static const void* IdentityOf(const Receiver* receiver) {
        if constexpr (std::derived_from<Receiver, Object>) {
            return static_cast<const Object*>(receiver);
        } else {
            return receiver;
        }
    }

    std::function<void(Args...)> m_call;
    const void* m_receiver = nullptr;
    Handle m_watched;
    Method m_method{};
};

/// A multicast notification. Listeners run in the order they were added; those whose receiver is gone are skipped.
/// A listener may change or destroy the event: one added during a dispatch waits for the next, one removed is not
/// called any more. A listener's exception reaches the caller. Main thread only.
template <class... Args>
class Event {
public:
    using Listener = Delegate<Args...>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) = default;
    Event& operator=(Event&&) = default;

    void Add(Listener listener) {
        auto entries = LiveEntries();
        entries->push_back(std::make_shared<Entry>(Entry{std::move(listener)}));
        m_entries = std::move(entries);
    }

    /// Adds a method of the receiver, or a function that lasts as long as the receiver.
    template <class Receiver, class Callable>
    void Add(Receiver* receiver, Callable callable) {
        Add(Listener(receiver, std::move(callable)));
    }

    /// Removes the latest equal listener, if there is one.
    void Remove(const Listener& listener) {
        for (std::size_t i = m_entries ? m_entries->size() : 0; i-- > 0;) {
            if (Entry& entry = *(*m_entries)[i]; !entry.removed && entry.listener == listener) {
                entry.removed = true;
                return;
            }
        }
    }

    template <class Receiver, class Method>
    void Remove(Receiver* receiver, Method method) {
        Remove(Listener(receiver, method));
    }

    template <class Receiver>
    void RemoveAll(const Receiver* receiver) {
        RemoveIf([receiver](const Listener& listener) { return listener.IsBoundTo(receiver); });
    }

    void Clear() {
        RemoveIf([](const Listener&) { return true; });
        m_entries.reset();
    }

    bool HasListeners() const { return m_entries && std::ranges::any_of(*m_entries, IsLive); }

    void operator()(Args... args) const {
        if (const auto entries = m_entries) {
            for (const auto& entry : *entries) {
                if (!entry->removed) {
                    entry->listener(args...);
                }
            }
        }
    }

private:
    struct Entry {
        Listener listener;
        bool removed = false;
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;

    static bool IsLive(const std::shared_ptr<Entry>& entry) { return !entry->removed && entry->listener; }

    std::shared_ptr<Entries> LiveEntries() const {
        auto live = std::make_shared<Entries>();
        if (m_entries) {
            std::ranges::copy_if(*m_entries, std::back_inserter(*live), IsLive);
        }
        return live;
    }

    void RemoveIf(auto matches) {
        if (m_entries) {
            for (const auto& entry : *m_entries) {
                entry->removed |= matches(entry->listener);
            }
        }
    }

    // Copied on adding, so that a dispatch allocates nothing and keeps the list it began with.
    std::shared_ptr<const Entries> m_entries;
};

} // namespace Axle
