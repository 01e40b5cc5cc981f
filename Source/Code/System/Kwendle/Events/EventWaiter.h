#pragma once

#include "Code/System/Kwendle/Events/RouterSubscription.h"
#include "Engine/Scene/Routine.h"

namespace Axle {

/// Turns a wait for one of a set of events into a routine that ends at the first frame after one arrived. The
/// waiter must outlive the routine; destroying it ends the subscription.
///
///     EventWaiter waiter;
///     co_await waiter.WaitForValues({GameEventCode::Level_Reset, GameEventCode::Level_Quit});
///     if (waiter.Resut()->Is(GameEventCode::Level_Quit)) ...
class EventWaiter {
public:
    Routine WaitForType(std::type_index type) { return WaitForType(EventRouter::Global(), type); }
    Routine WaitForType(EventRouter& router, std::type_index type);
    Routine WaitForValues(std::vector<EventValue> values) {
        return WaitForValues(EventRouter::Global(), std::move(values));
    }
    Routine WaitForValues(EventRouter& router, std::vector<EventValue> values);

    /// Keeps the latest event that arrived while the wait runs.
    void React(EventValue value, const std::any& parameter);

    /// The event received; empty until one arrives.
    const std::optional<EventValue>& Resut() const { return m_result; }
    /// The payload of the latest event; kept from an earlier wait until a new event arrives.
    const std::any& Parameter() const { return m_parameter; }

private:
    std::optional<EventValue> m_result;
    std::any m_parameter;
    std::optional<RouterSubscription> m_subscription;
};

} // namespace Axle
