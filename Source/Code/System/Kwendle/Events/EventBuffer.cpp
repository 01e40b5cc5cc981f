#include "Code/System/Kwendle/Events/EventBuffer.h"

#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(EventBuffer, Component);

void EventBuffer::BufferEvent(std::string eventType, std::any parameter) {
    m_eventQueue.push_back({std::move(eventType), std::move(parameter)});
}

void EventBuffer::BufferEvent(EventValue eventType, std::any parameter) {
    m_eventQueue.push_back({eventType, std::move(parameter)});
}

void EventBuffer::SendEvents() {
    while (!m_eventQueue.empty()) {
        const RoutedEvent routed = std::move(m_eventQueue.front());
        m_eventQueue.pop_front();
        std::visit([&](const auto& eventType) { EventRouter::Global().RouteEvent(eventType, routed.parameter); },
                   routed.eventType);
    }
}

void EventBuffer::OnUpdate() {
    if (routeEachFrame) {
        SendEvents();
    }
}

void EventBuffer::OnAfterFrame() {
    if (routeAfterFrame) {
        SendEvents();
    }
}

} // namespace Axle
