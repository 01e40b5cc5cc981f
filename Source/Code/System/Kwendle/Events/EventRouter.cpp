#include "Code/System/Kwendle/Events/EventRouter.h"

#include "Engine/Base/Console.h"

#include <algorithm>

namespace Axle {

namespace {

/// Removes the first entry equal to the handler, if any; answers whether one was removed.
bool RemoveFirst(EventRouter::HandlerList& list, const EventRouter::Handler& handler) {
    const auto found = std::ranges::find(list, handler);
    if (found == list.end()) {
        return false;
    }
    list.erase(found);
    return true;
}

} // namespace

bool EventRouter::Handler::operator==(const Handler& other) const {
    return m_serial == other.m_serial || m_handler == other.m_handler;
}

void EventRouter::Handler::CallEnum(EventValue value, const std::any& parameter) const {
    if (const auto* handler = std::get_if<Handler0>(&m_handler)) {
        (*handler)();
    } else if (const auto* one = std::get_if<Handler1>(&m_handler)) {
        (*one)(value);
    } else if (const auto* two = std::get_if<Handler2>(&m_handler)) {
        (*two)(value, parameter);
    }
}

void EventRouter::Handler::CallNamed(const std::string& name, const std::any& parameter) const {
    if (const auto* handler = std::get_if<Handler0>(&m_handler)) {
        (*handler)();
    } else if (const auto* one = std::get_if<HandlerString1>(&m_handler)) {
        (*one)(name);
    } else if (const auto* two = std::get_if<HandlerString2>(&m_handler)) {
        (*two)(name, parameter);
    }
}

EventRouter& EventRouter::Global() {
    if (!*g_global) {
        *g_global = std::make_unique<EventRouter>();
    }
    return **g_global;
}

void EventRouter::AddHandlerForAll(Handler handler) {
    m_everythingHandler->push_back(std::move(handler));
}

void EventRouter::RemoveHandlerForAll(const Handler& handler) {
    Remove(handler, m_everythingHandler);
}

void EventRouter::AddHandlerForType(Handler handler, std::type_index type) {
    List& list = m_typeHandlers[type];
    if (!list) {
        list = std::make_shared<HandlerList>();
    }
    list->push_back(std::move(handler));
}

void EventRouter::RemoveHandlerForType(const Handler& handler, std::type_index type) {
    if (const auto found = m_typeHandlers.find(type); found != m_typeHandlers.end()) {
        Remove(handler, found->second);
    }
}

void EventRouter::AddHandlerForValues(Handler handler, std::span<const EventValue> values) {
    for (const EventValue& value : values) {
        List& list = m_valueHandlers[value];
        if (!list) {
            list = std::make_shared<HandlerList>();
        }
        list->push_back(handler);
    }
}

void EventRouter::RemoveHandlerForValues(const Handler& handler, std::span<const EventValue> values) {
    for (const EventValue& value : values) {
        const auto found = m_valueHandlers.find(value);
        if (found == m_valueHandlers.end()) {
            continue;
        }
        Remove(handler, found->second);
        if (found->second->empty()) {
            m_valueHandlers.erase(found);
        }
    }
}

void EventRouter::AddHandlerForStrings(Handler handler, std::span<const std::string> strings) {
    for (const std::string& name : strings) {
        List& list = m_stringHandlers[name];
        if (!list) {
            list = std::make_shared<HandlerList>();
        }
        list->push_back(handler);
    }
}

void EventRouter::RemoveHandlerForStrings(const Handler& handler, std::span<const std::string> strings) {
    for (const std::string& name : strings) {
        if (const auto found = m_stringHandlers.find(name); found != m_stringHandlers.end()) {
            Remove(handler, found->second);
        }
    }
}

void EventRouter::Remove(const Handler& handler, const List& list) {
    if (m_handlingDepth == 0) {
        RemoveFirst(*list, handler);
    } else {
        m_removalList.push_back({handler, list});
    }
}

template <class Call>
void EventRouter::HandlerLoop(const List& list, const Call& call) {
    if (!list) {
        return;
    }
    ++m_handlingDepth;
    // A copy, so that a handler may subscribe or unsubscribe while the list is walked.
    const HandlerList copy = *list; // NOLINT(performance-unnecessary-copy-initialization)
    for (const Handler& handler : copy) {
        Console::Guarded([&] { call(handler); });
    }
    --m_handlingDepth;
    while (!m_removalList.empty()) {
        const RemovalData removal = std::move(m_removalList.front());
        m_removalList.pop_front();
        RemoveFirst(*removal.delegateList, removal.handlerToRemove);
    }
}

void EventRouter::RouteEvent(EventValue eventValue, const std::any& parameter) {
    const auto call = [&](const Handler& handler) { handler.CallEnum(eventValue, parameter); };
    // Each phase looks its list up when it begins, so a handler added by an earlier phase is already seen.
    if (const auto found = m_valueHandlers.find(eventValue); found != m_valueHandlers.end()) {
        const List list = found->second;
        HandlerLoop(list, call);
    }
    if (const auto found = m_typeHandlers.find(eventValue.type); found != m_typeHandlers.end()) {
        const List list = found->second;
        HandlerLoop(list, call);
    }
    const List everything = m_everythingHandler;
    HandlerLoop(everything, call);
}

void EventRouter::RouteEvent(std::string_view eventString, const std::any& parameter) {
    const std::string name(eventString);
    const auto call = [&](const Handler& handler) { handler.CallNamed(name, parameter); };
    if (const auto found = m_stringHandlers.find(name); found != m_stringHandlers.end()) {
        const List list = found->second;
        HandlerLoop(list, call);
    }
    const List everything = m_everythingHandler;
    HandlerLoop(everything, call);
}

} // namespace Axle
