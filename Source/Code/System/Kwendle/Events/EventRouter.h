#pragma once

#include "Engine/Base/Event.h"
#include "Engine/Base/Names.h"
#include "Engine/Base/WorldLocal.h"

#include <any>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace Axle {

/// An enumerator together with its enumeration: UIEventCode 3 and GameEventCode 3 are different events.
struct EventValue {
    std::type_index type;
    std::int32_t value;

    template <Enumeration E>
    EventValue(E enumerator) : type(typeid(E)), value(static_cast<std::int32_t>(enumerator)) {}

    template <Enumeration E>
    bool Is(E enumerator) const {
        return *this == EventValue(enumerator);
    }
    bool operator==(const EventValue&) const = default;
};

/// The game's publish/subscribe bus. Routing calls, at once and in order, the handlers of the exact event value,
/// then of its enumeration type, then the catch-all ones; a named event reaches the handlers of its name, then the
/// catch-all ones. Each phase walks a copy of its list, so handlers may add and remove handlers and route further
/// events; a removal during dispatch takes effect when the running loop ends. A handler that throws is logged and
/// the rest still run. Main thread only.
class EventRouter {
public:
    using Handler0 = Delegate<>;
    using Handler1 = Delegate<EventValue>;
    using Handler2 = Delegate<EventValue, const std::any&>;
    using HandlerString1 = Delegate<const std::string&>;
    using HandlerString2 = Delegate<const std::string&, const std::any&>;

    /// One registered handler of any kind. Two are equal when they are of one kind and bind one method to one
    /// receiver, or when one is a copy of the other (a lambda has no method to compare).
    class Handler {
    public:
        template <class Kind>
            requires std::constructible_from<std::variant<Handler0, Handler1, Handler2, HandlerString1, HandlerString2>,
                                             Kind>
        Handler(Kind handler) : m_handler(std::move(handler)), m_serial(++*s_serials) {}

        bool operator==(const Handler& other) const;
        /// Calls it when its kind serves the event's form; a gone receiver or an empty handler is skipped.
        void CallEnum(EventValue value, const std::any& parameter) const;
        void CallNamed(const std::string& name, const std::any& parameter) const;

    private:
        std::variant<Handler0, Handler1, Handler2, HandlerString1, HandlerString2> m_handler;
        std::uint64_t m_serial;
        inline static WorldLocal<std::uint64_t> s_serials{0};
    };
    using HandlerList = std::vector<Handler>;

    EventRouter() = default;
    EventRouter(const EventRouter&) = delete;
    EventRouter& operator=(const EventRouter&) = delete;

    /// The process-wide router that the game uses.
    static EventRouter& Global();

    void AddHandlerForAll(Handler handler);
    void RemoveHandlerForAll(const Handler& handler);
    void AddHandlerForType(Handler handler, std::type_index type);
    void RemoveHandlerForType(const Handler& handler, std::type_index type);
    /// A value given twice registers twice.
    void AddHandlerForValues(Handler handler, std::span<const EventValue> values);
    /// Forgets a value whose list it empties outside dispatch.
    void RemoveHandlerForValues(const Handler& handler, std::span<const EventValue> values);
    void AddHandlerForStrings(Handler handler, std::span<const std::string> strings);
    void RemoveHandlerForStrings(const Handler& handler, std::span<const std::string> strings);

    void RouteEvent(EventValue eventValue, const std::any& parameter = {});
    void RouteEvent(std::string_view eventString, const std::any& parameter = {});
    void RouteEvent(const char* eventString, const std::any& parameter = {}) {
        RouteEvent(std::string_view(eventString), parameter);
    }

    /// Handler loops running at this moment.
    int HandlingDepth() const { return m_handlingDepth; }

private:
    using List = std::shared_ptr<HandlerList>;
    struct ValueHash {
        std::size_t operator()(const EventValue& value) const {
            return value.type.hash_code() ^ (std::hash<std::int32_t>()(value.value) << 1U);
        }
    };
    struct RemovalData {
        Handler handlerToRemove;
        List delegateList;
    };

    /// Removes at once outside dispatch, else when the running loop ends.
    void Remove(const Handler& handler, const List& list);
    template <class Call>
    void HandlerLoop(const List& list, const Call& call);

    std::unordered_map<std::type_index, List> m_typeHandlers;
    std::unordered_map<EventValue, List, ValueHash> m_valueHandlers;
    std::unordered_map<std::string, List> m_stringHandlers;
    List m_everythingHandler = std::make_shared<HandlerList>();
    std::int32_t m_handlingDepth = 0;
    std::deque<RemovalData> m_removalList;

    inline static WorldLocal<std::unique_ptr<EventRouter>> g_global{};
};

} // namespace Axle
