/*
 * Checks who gets called when an Event fires, in what order, and what happens when the listeners
 * change meanwhile. Listeners append to the fixture's log, so one string shows both the calls and
 * their order. An Event does not keep its receivers alive: entries whose Object is gone are
 * skipped.
 */
#include "Engine/Base/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace Axle {
namespace {

// Marks its calls in a log it does not own, so log has to be set before the first call.
struct Listener : Object {
    std::string* log = nullptr;
    char mark = '?';
    void Hear(int) { *log += mark; }
    void Other(int) { *log += '*'; }
};

// Listeners point at this log, so the fixture must stay in place and outlive their use.
struct Fixture {
    std::string log;
    Event<int> event;
    std::unique_ptr<Listener> Make(char mark) {
        auto listener = std::make_unique<Listener>();
        listener->log = &log;
        listener->mark = mark;
        return listener;
    }
};

TEST(Event, CallsListenersInTheOrderTheyWereAdded) {
    Fixture f;
    auto a = f.Make('a');
    auto b = f.Make('b');
    f.event.Add(a.get(), &Listener::Hear);
    f.event.Add(b.get(), &Listener::Hear);
    f.event.Add([&f](int n) { f.log += std::to_string(n); });
    f.event(7);
    EXPECT_EQ(f.log, "ab7");
}

TEST(Event, RemovesByReceiverAndMethod) {
    Fixture f;
    auto a = f.Make('a');
    auto b = f.Make('b');
    f.event.Add(a.get(), &Listener::Hear);
    f.event.Add(a.get(), &Listener::Other);
    f.event.Add(b.get(), &Listener::Hear);
    f.event.Remove(a.get(), &Listener::Hear);
    f.event(0);
    EXPECT_EQ(f.log, "*b");
    f.event.RemoveAll(a.get());
    f.log.clear();
    f.event(0);
    EXPECT_EQ(f.log, "b");
    f.event.Remove(b.get(), &Listener::Other); // not added: nothing changes
    EXPECT_TRUE(f.event.HasListeners());
}

TEST(Event, SkipsReceiversThatAreGone) {
    Fixture f;
    auto a = f.Make('a');
    auto b = f.Make('b');
    f.event.Add(a.get(), &Listener::Hear);
    f.event.Add(b.get(), [log = &f.log](int) { *log += 'l'; }); // lasts as long as b
    a.reset();
    b.reset();
    f.event(0);
    EXPECT_EQ(f.log, "");
    EXPECT_FALSE(f.event.HasListeners());
}

TEST(Event, ChangesDuringDispatchApplyToTheNextOneExceptRemovals) {
    Fixture f;
    auto a = f.Make('a');
    auto b = f.Make('b');
    auto late = f.Make('l');
    f.event.Add([&](int) {
        f.log += '1';
        // b has not had its turn yet, so the removal takes effect at once, while the added
        // listener waits for the next round.
        f.event.Remove(b.get(), &Listener::Hear);
        f.event.Add(late.get(), &Listener::Hear);
    });
    f.event.Add(b.get(), &Listener::Hear);
    f.event(0);
    EXPECT_EQ(f.log, "1");
    f.log.clear();
    f.event.Clear();
    f.event.Add(a.get(), &Listener::Hear);
    f.event.Add([&](int) { a.reset(); }); // destroys a receiver that was already called
    // Clearing removes late before its turn, so the log holds a alone.
    f.event.Add([&](int) { f.event.Clear(); });
    f.event.Add(late.get(), &Listener::Hear);
    f.event(0);
    EXPECT_EQ(f.log, "a");
}

TEST(Event, AListenersExceptionReachesTheCaller) {
    Fixture f;
    auto a = f.Make('a');
    // The throw ends the round, so the listener after it is not called.
    f.event.Add([](int) { throw std::runtime_error("boom"); });
    f.event.Add(a.get(), &Listener::Hear);
    EXPECT_THROW(f.event(0), std::runtime_error);
    EXPECT_EQ(f.log, "");
}

TEST(Event, DestroyingTheEventDuringDispatchIsSafe) {
    auto event = std::make_unique<Event<int>>();
    int calls = 0;
    // Destroying the Event does not end the round as Clear does: the second listener still runs,
    // so the callables must outlive the Event object.
    event->Add([&](int) { event.reset(); });
    event->Add([&](int) { ++calls; });
    (*event)(0);
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace Axle
