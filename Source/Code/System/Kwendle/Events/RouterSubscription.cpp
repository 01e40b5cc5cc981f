#include "Code/System/Kwendle/Events/RouterSubscription.h"

namespace Axle {

RouterSubscription::RouterSubscription(EventRouter& router, EventRouter::Handler handler)
    : m_subscriptionType(SubscriptionType::All), m_router(&router), m_handler(handler) {
    router.AddHandlerForAll(std::move(handler));
}

RouterSubscription::RouterSubscription(EventRouter& router, EventRouter::Handler handler, std::type_index type)
    : m_subscriptionType(SubscriptionType::Type), m_router(&router), m_handler(handler), m_type(type) {
    router.AddHandlerForType(std::move(handler), type);
}

RouterSubscription::RouterSubscription(EventRouter& router, EventRouter::Handler handler,
                                       std::vector<EventValue> values)
    : m_subscriptionType(SubscriptionType::Values), m_router(&router), m_handler(handler), m_values(std::move(values)) {
    router.AddHandlerForValues(std::move(handler), m_values);
}

RouterSubscription::RouterSubscription(EventRouter& router, EventRouter::Handler handler,
                                       std::vector<std::string> strings)
    : m_subscriptionType(SubscriptionType::String),
      m_router(&router),
      m_handler(handler),
      m_strings(std::move(strings)) {
    router.AddHandlerForStrings(std::move(handler), m_strings);
}

RouterSubscription::RouterSubscription(RouterSubscription&& other) noexcept
    : m_subscriptionType(other.m_subscriptionType),
      m_router(std::exchange(other.m_router, nullptr)),
      m_handler(std::move(other.m_handler)),
      m_type(other.m_type),
      m_values(std::move(other.m_values)),
      m_strings(std::move(other.m_strings)) {}

RouterSubscription& RouterSubscription::operator=(RouterSubscription&& other) noexcept {
    if (this != &other) {
        Dispose();
        m_subscriptionType = other.m_subscriptionType;
        m_router = std::exchange(other.m_router, nullptr);
        m_handler = std::move(other.m_handler);
        m_type = other.m_type;
        m_values = std::move(other.m_values);
        m_strings = std::move(other.m_strings);
    }
    return *this;
}

RouterSubscription::~RouterSubscription() {
    // Not virtual dispatch: a subclass has already been torn down here.
    RouterSubscription::Dispose();
}

void RouterSubscription::Dispose() {
    EventRouter* router = std::exchange(m_router, nullptr);
    if (!router || !m_handler) {
        return;
    }
    switch (m_subscriptionType) {
    case SubscriptionType::All: router->RemoveHandlerForAll(*m_handler); break;
    case SubscriptionType::Type: router->RemoveHandlerForType(*m_handler, *m_type); break;
    case SubscriptionType::Values: router->RemoveHandlerForValues(*m_handler, m_values); break;
    case SubscriptionType::String: router->RemoveHandlerForStrings(*m_handler, m_strings); break;
    }
}

} // namespace Axle
