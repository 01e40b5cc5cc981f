#pragma once

#include "Code/System/Kwendle/Events/EventRouter.h"
#include "Engine/Scene/Component.h"

#include <deque>

namespace Axle {

/// Holds events and routes them on the global router once a frame, in the order they came. Events still held when
/// the component is destroyed are lost; nothing is sent while its object is inactive.
class EventBuffer : public Component {
public:
    AXLE_FIELDS(routeEachFrame, routeAfterFrame)

    struct RoutedEvent {
        std::any parameter;
    };
    /// Goes through the router's named dispatch.
    struct RoutedStringEvent : RoutedEvent {
        std::string eventType;
    };
    /// Goes through the router's enum dispatch.
    struct RoutedEnumEvent : RoutedEvent {
        EventValue eventType;
    };

    void BufferEvent(std::string eventType, std::any parameter = {});
    void BufferEvent(EventValue eventType, std::any parameter = {});
    /// Routes until the queue is empty, also what the handlers buffer meanwhile.
    void SendEvents();

    /// Send in the frame's update pass.
    bool routeEachFrame = false;
    /// Send after the frame's update pass.
    bool routeAfterFrame = true;

private:
    void OnUpdate() override;
    void OnAfterFrame() override;

    std::deque<std::variant<RoutedStringEvent, RoutedEnumEvent>> m_eventQueue;
};

} // namespace Axle
