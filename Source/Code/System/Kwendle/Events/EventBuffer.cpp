#include "Code/System/Kwendle/Events/EventBuffer.h"

#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(EventBuffer, Component);

void EventBuffer::BufferEvent(std::string eventType, std::any parameter) {
    m_eventQueue.emplace_back(RoutedStringEvent{{std::move(parameter)}, std::move(eventType)});
}

void EventBuffer::BufferEvent(EventValue eventType, std::any parameter) {
    m_eventQueue.emplace_back(RoutedEnumEvent{{std::move(parameter)}, eventType});
}

void EventBuffer::SendEvents() {
    while (!m_eventQueue.empty()) {
        const auto routed = std::move(m_eventQueue.front());
        m_eventQueue.pop_front();
        std::visit([](const auto& event) { EventRouter::Global().RouteEvent(event.eventType, event.parameter); },
                   routed);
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
