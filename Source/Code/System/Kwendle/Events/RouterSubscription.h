#pragma once

#include "Code/System/Kwendle/Events/EventRouter.h"

namespace Axle {

/// One registration on a router, removed by Dispose or when the handle is destroyed. Keep it as a member of the
/// receiver, so that the registration ends with it. The router must outlive the handle.
class [[nodiscard]] RouterSubscription {
public:
    enum class SubscriptionType { All = 0, Type = 1, Values = 2, String = 3 };

    /// Catch-all.
    RouterSubscription(EventRouter& router, EventRouter::Handler handler);
    RouterSubscription(EventRouter& router, EventRouter::Handler handler, std::type_index type);
    RouterSubscription(EventRouter& router, EventRouter::Handler handler, std::vector<EventValue> values);
    RouterSubscription(EventRouter& router, EventRouter::Handler handler, std::vector<std::string> strings);
    RouterSubscription() = default;
    RouterSubscription(RouterSubscription&& other) noexcept;
    RouterSubscription& operator=(RouterSubscription&& other) noexcept;
    RouterSubscription(const RouterSubscription&) = delete;
    RouterSubscription& operator=(const RouterSubscription&) = delete;
    virtual ~RouterSubscription();

    /// Removes the registration; a second call does nothing.
    virtual void Dispose();

    bool IsRegistered() const { return m_router != nullptr; }
    SubscriptionType Type() const { return m_subscriptionType; }

private:
    SubscriptionType m_subscriptionType = SubscriptionType::All;
    EventRouter* m_router = nullptr;
    std::optional<EventRouter::Handler> m_handler;
    std::optional<std::type_index> m_type;
    std::vector<EventValue> m_values;
    std::vector<std::string> m_strings;
};

// Registrations that end with their handle. Catch-all text handlers have no Subscribe: make a RouterSubscription.

inline RouterSubscription Subscribe(EventRouter& router, EventRouter::Handler0 handler) {
    return {router, std::move(handler)};
}
inline RouterSubscription Subscribe(EventRouter& router, EventRouter::Handler1 handler) {
    return {router, std::move(handler)};
}
inline RouterSubscription Subscribe(EventRouter& router, EventRouter::Handler2 handler) {
    return {router, std::move(handler)};
}

/// Every event of the enumeration E.
template <Enumeration E, class Kind>
RouterSubscription Subscribe(EventRouter& router, Kind handler) {
    static_assert(std::is_same_v<Kind, EventRouter::Handler0> || std::is_same_v<Kind, EventRouter::Handler1> ||
                  std::is_same_v<Kind, EventRouter::Handler2>);
    return {router, std::move(handler), std::type_index(typeid(E))};
}

template <class Kind>
    requires std::same_as<Kind, EventRouter::Handler0> || std::same_as<Kind, EventRouter::Handler1> ||
             std::same_as<Kind, EventRouter::Handler2>
RouterSubscription Subscribe(EventRouter& router, Kind handler, std::type_index type) {
    return {router, std::move(handler), type};
}

template <class Kind>
    requires std::same_as<Kind, EventRouter::Handler0> || std::same_as<Kind, EventRouter::Handler1> ||
             std::same_as<Kind, EventRouter::Handler2>
RouterSubscription Subscribe(EventRouter& router, Kind handler, std::vector<EventValue> values) {
    return {router, std::move(handler), std::move(values)};
}

template <class Kind>
    requires std::same_as<Kind, EventRouter::Handler0> || std::same_as<Kind, EventRouter::HandlerString1> ||
             std::same_as<Kind, EventRouter::HandlerString2>
RouterSubscription Subscribe(EventRouter& router, Kind handler, std::vector<std::string> strings) {
    return {router, std::move(handler), std::move(strings)};
}

} // namespace Axle
