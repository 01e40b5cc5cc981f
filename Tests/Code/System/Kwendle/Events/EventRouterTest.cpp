/*
 * Pins down how events travel through the router: which handlers an event reaches, in which phase
 * order, and what happens when handlers subscribe, unsubscribe, route or throw while a dispatch is
 * running. Handlers append to a shared list, and the tests compare that list with the expected
 * call order. A subscription lasts as long as its handle, so the tests keep handles in locals even
 * where they never use them again. The last two tests go through the global router, where the
 * buffer delivers its events and the waiter listens.
 */
#include "Code/System/Kwendle/Events/EventRouter.h"

#include "Code/Game/GameEventCode.h"
#include "Code/System/Kwendle/Events/EventBuffer.h"
#include "Code/System/Kwendle/Events/EventWaiter.h"
#include "Code/System/Kwendle/Events/RouterSubscription.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {
namespace {

// The numbers matter in the payload test, where a handler prints the raw value of B as 4.
enum class UiCode { A = 3, B = 4 };

using Handler0 = EventRouter::Handler0;
using Handler1 = EventRouter::Handler1;
using Handler2 = EventRouter::Handler2;

class EventRouterTest : public WorldTest {
protected:
    /// A handler that notes its name when called.
    Handler0 Note(std::string name) {
        // The handler keeps a pointer to the fixture, so it writes to the list of the test that
        // made it.
        return Handler0([this, name = std::move(name)] { calls.push_back(name); });
    }

    EventRouter router;
    std::vector<std::string> calls;
};

/// A receiver whose handlers are methods, so that a fresh handler for one of them removes the registration.
struct Listener {
    std::vector<std::string>* calls;
    void OnEvent() { calls->push_back("method"); }
};

TEST_F(EventRouterTest, PhasesRunValueThenTypeThenCatchAllAndEventsOfOtherEnumsDoNotMatch) {
    // Subscribed from the widest to the narrowest, the reverse of the expected order, so the
    // result cannot stem from the order of registration.
    const auto all = Subscribe(router, Note("all"));
    const auto type = Subscribe<UiCode>(router, Note("type"));
    const auto value = Subscribe(router, Note("value"), {UiCode::A});
    const auto other = Subscribe(router, Note("game 3"), {GameEventCode::Level_Quit});
    router.RouteEvent(UiCode::A);
    EXPECT_EQ(calls, (std::vector<std::string>{"value", "type", "all"}));
    calls.clear();
    router.RouteEvent(UiCode::B);
    EXPECT_EQ(calls, (std::vector<std::string>{"type", "all"}));
    calls.clear();
    router.RouteEvent(GameEventCode::Level_Quit);
    EXPECT_EQ(calls, (std::vector<std::string>{"game 3", "all"}));
    router.RouteEvent(GameEventCode::None); // nobody listens: nothing happens
}

TEST_F(EventRouterTest, EachKindServesItsOwnFormAndCarriesThePayload) {
    std::vector<std::string> seen;
    // Handlers that take an event value hear only enum events and those that take a string hear
    // only named ones, while the handler without parameters hears both. That is why "0" appears
    // twice in the expected list, at the end of each event's calls.
    const RouterSubscription one(router,
                                 Handler1([&](EventValue v) { seen.push_back("1:" + std::to_string(v.value)); }));
    const RouterSubscription two(router, Handler2([&](EventValue, const std::any& p) {
                                     seen.push_back("2:" + std::to_string(std::any_cast<int>(p)));
                                 }));
    const RouterSubscription text1(
        router, EventRouter::HandlerString1([&](const std::string& n) { seen.push_back("s1:" + n); }));
    const RouterSubscription text2(router, EventRouter::HandlerString2([&](const std::string& n, const std::any& p) {
                                       seen.push_back("s2:" + n + std::any_cast<std::string>(p));
                                   }));
    const auto none = Subscribe(router, Handler0([&] { seen.emplace_back("0"); }));
    // The payload travels as std::any, so a handler must cast to the exact type that was routed:
    // int here, std::string for the named event.
    router.RouteEvent(UiCode::B, 7);
    router.RouteEvent("Go", std::string("!"));
    EXPECT_EQ(seen, (std::vector<std::string>{"1:4", "2:7", "0", "s1:Go", "s2:Go!", "0"}));
}

TEST_F(EventRouterTest, NamesMatchExactly) {
    const auto exact = Subscribe(router, Note("exact"), std::vector<std::string>{"EndOfRunSelectButton"});
    router.RouteEvent("endofrunselectbutton");
    EXPECT_TRUE(calls.empty());
    router.RouteEvent("EndOfRunSelectButton");
    EXPECT_EQ(calls.size(), 1U);
}

TEST_F(EventRouterTest, DuplicatesCountTwiceAndDisposingOneHandleLeavesOne) {
    // One handler object is registered twice, so removal by handle must take away one entry and
    // not every equal one.
    const Handler0 handler = Note("x");
    auto first = Subscribe(router, handler, {UiCode::A});
    const auto second = Subscribe(router, handler, {UiCode::A});
    router.RouteEvent(UiCode::A);
    EXPECT_EQ(calls.size(), 2U);
    first.Dispose();
    // A second dispose of the same handle must do nothing. If it removed the equal entry of the
    // other handle, the count below would stay at 2 instead of reaching 3.
    first.Dispose();
    router.RouteEvent(UiCode::A);
    EXPECT_EQ(calls.size(), 3U);
}

TEST_F(EventRouterTest, AFreshHandlerForTheSameMethodRemovesTheRegistration) {
    Listener listener{&calls};
    router.AddHandlerForValues(Handler0(&listener, &Listener::OnEvent), std::vector<EventValue>{UiCode::A});
    // This handler is a new object, equal to the registered one only through its receiver and
    // method. Lambda handlers have no such identity to rebuild, which is why the other tests
    // remove through handles.
    router.RemoveHandlerForValues(Handler0(&listener, &Listener::OnEvent), std::vector<EventValue>{UiCode::A});
    router.RouteEvent(UiCode::A);
    EXPECT_TRUE(calls.empty());
    router.RemoveHandlerForType(Note("never added"), typeid(UiCode)); // nothing to remove: no error
}

TEST_F(EventRouterTest, DroppedHandlesLeaveNothingBehind) {
    {
        const auto all = Subscribe(router, Note("all"));
        const auto named = Subscribe(router, Note("named"), std::vector<std::string>{"N"});
        auto moved = Subscribe(router, Note("moved"), {UiCode::A});
        // The registration moves along with the handle, so it must end when the new owner leaves
        // the scope; the emptied source has nothing left to remove.
        const RouterSubscription kept = std::move(moved);
    }
    router.RouteEvent(UiCode::A);
    router.RouteEvent("N");
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventRouterTest, RemovalsDuringDispatchWaitForTheLoopButReachLaterPhases) {
    // Declared before they are assigned, so that the first handler can capture all three by
    // reference and dispose them, its own handle included.
    RouterSubscription later;
    RouterSubscription all;
    RouterSubscription self;
    self = Subscribe(router, Handler0([&] {
                         calls.emplace_back("self");
                         self.Dispose();
                         later.Dispose();
                         all.Dispose();
                     }),
                     {UiCode::A});
    later = Subscribe(router, Note("later"), {UiCode::A});
    all = Subscribe(router, Note("all"));
    router.RouteEvent(UiCode::A);
    // The value phase has already begun when the three are removed, so "later" still runs. The
    // catch-all phase has not begun, so "all" is gone by then.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "later"})) << "removed in the loop, still called by it";
    router.RouteEvent(UiCode::A);
    // The second event finds no handler, so the count stays at the two calls of the first.
    EXPECT_EQ(calls.size(), 2U);
    EXPECT_EQ(router.HandlingDepth(), 0);
}

TEST_F(EventRouterTest, AdditionsDuringDispatchWaitForTheirOwnPhase) {
    // The handles must outlive the handler that creates them; as locals in the lambda they would
    // unsubscribe again before any later phase.
    std::vector<RouterSubscription> added;
    const auto adder = Subscribe(router, Handler0([&] {
                                     calls.emplace_back("adder");
                                     added.push_back(Subscribe(router, Note("same value"), {UiCode::A}));
                                     added.push_back(Subscribe(router, Note("catch-all")));
                                 }),
                                 {UiCode::A});
    router.RouteEvent(UiCode::A);
    // "same value" joins a phase that is already running and misses this event, while the
    // catch-all phase comes later and picks up its new handler.
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "catch-all"}));
}

TEST_F(EventRouterTest, ANestedEventIsDispatchedWholeBeforeTheOuterLoopGoesOn) {
    const auto outer = Subscribe(router, Handler0([&] {
                                     calls.emplace_back("outer");
                                     router.RouteEvent(UiCode::B);
                                 }),
                                 {UiCode::A});
    const auto next = Subscribe(router, Note("next"), {UiCode::A});
    const auto inner = Subscribe(router, Note("inner"), {UiCode::B});
    const auto type = Subscribe<UiCode>(router, Note("type"));
    router.RouteEvent(UiCode::A);
    // Event A calls "outer", which routes B; B runs its value phase ("inner") and its type phase
    // ("type") to the end. Only then does A go on with "next" and its own type phase, which gives
    // the second "type".
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner", "type", "next", "type"}));
}

TEST_F(EventRouterTest, AThrowingHandlerIsLoggedAndTheRestStillRun) {
    const auto thrower = Subscribe(router, Handler0([] { throw std::runtime_error("handler broke"); }), {UiCode::A});
    const auto after = Subscribe(router, Note("after"), {UiCode::A});
    EXPECT_NO_THROW(router.RouteEvent(UiCode::A));
    EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
    // Takes the logged exception out of the fixture's record and shows that it was reported once,
    // not swallowed.
    EXPECT_EQ(TakeExceptions().size(), 1U);
}

TEST_F(EventRouterTest, AHandlerWhoseReceiverIsGoneIsSkipped) {
    const Ref<SceneObject> receiver = SceneObject::Create("Receiver");
    // The scene object passed first is the handler's receiver. The lambda never uses it, so only
    // its destruction can silence the handler, as the subscription handle is still alive.
    const auto handle = Subscribe(router, Handler0(receiver.Get(), [&] { calls.emplace_back("gone"); }), {UiCode::A});
    receiver->DestroyNow();
    router.RouteEvent(UiCode::A);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventRouterTest, AValueWhoseListEmptiesIsForgottenAndStartsAfresh) {
    // Disposing the only handler empties the list for this value; the next subscription must build
    // a working one again.
    auto first = Subscribe(router, Note("first"), {UiCode::A});
    first.Dispose();
    const auto again = Subscribe(router, Note("again"), {UiCode::A});
    router.RouteEvent(UiCode::A);
    EXPECT_EQ(calls, (std::vector<std::string>{"again"}));
}

TEST_F(EventRouterTest, ABufferRoutesInOrderAndAlsoWhatItsHandlersBuffer) {
    const Ref<EventBuffer> buffer = Make<EventBuffer>();
    // The buffer routes into the global router, so the handlers subscribe there and not on the
    // fixture's own router.
    const auto a = Subscribe(EventRouter::Global(), Handler0([&] {
                                 calls.emplace_back("A");
                                 // Buffered while the buffer is being emptied, yet the single step
                                 // below delivers it too, after the "B" that was already waiting.
                                 buffer->BufferEvent("C");
                             }),
                             {UiCode::A});
    const auto named =
        Subscribe(EventRouter::Global(), EventRouter::HandlerString1([&](const std::string& n) { calls.push_back(n); }),
                  std::vector<std::string>{"B", "C"});
    buffer->BufferEvent(UiCode::A);
    buffer->BufferEvent("B");
    EXPECT_TRUE(calls.empty());
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(EventRouterTest, AWaiterEndsAtTheFirstFrameAfterTheEventWithItsPayload) {
    // The buffer serves here only as a component that can run the routine.
    const Ref<EventBuffer> owner = Make<EventBuffer>();
    EventWaiter waiter;
    const RoutineHandle wait = owner->StartRoutine(waiter.WaitForValues({GameEventCode::Level_Reset}));
    Step(2);
    EXPECT_TRUE(wait.IsRunning());
    // A different value of the same enum must not end the wait.
    EventRouter::Global().RouteEvent(GameEventCode::Level_Quit);
    EventRouter::Global().RouteEvent(GameEventCode::Level_Reset, 5);
    // Routing only records the event; the routine notices it when it is resumed in the next frame.
    EXPECT_TRUE(wait.IsRunning());
    Step();
    EXPECT_FALSE(wait.IsRunning());
    ASSERT_TRUE(waiter.Resut().has_value());
    EXPECT_TRUE(waiter.Resut()->Is(GameEventCode::Level_Reset));
    EXPECT_EQ(std::any_cast<int>(waiter.Parameter()), 5);
    EventRouter::Global().RouteEvent(GameEventCode::Level_Reset, 6); // no longer subscribed
    EXPECT_EQ(std::any_cast<int>(waiter.Parameter()), 5);
}

} // namespace
} // namespace Axle
