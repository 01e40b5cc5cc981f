#include "Code/System/Kwendle/Events/EventWaiter.h"

namespace Axle {

// The subscription begins when the routine is started, not when it is made.

Routine EventWaiter::WaitForType(EventRouter& router, std::type_index type) {
    m_result.reset();
    m_subscription.emplace(Subscribe(router, EventRouter::Handler2(this, &EventWaiter::React), type));
    while (!m_result) {
        co_await NextFrame();
    }
    m_subscription.reset();
}

Routine EventWaiter::WaitForValues(EventRouter& router, std::vector<EventValue> values) {
    m_result.reset();
    m_subscription.emplace(Subscribe(router, EventRouter::Handler2(this, &EventWaiter::React), std::move(values)));
    while (!m_result) {
        co_await NextFrame();
    }
    m_subscription.reset();
}

void EventWaiter::React(EventValue value, const std::any& parameter) {
    m_result = value;
    m_parameter = parameter;
}

} // namespace Axle
