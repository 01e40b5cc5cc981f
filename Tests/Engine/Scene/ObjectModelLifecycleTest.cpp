/*
 * Checks when component callbacks run and what destruction does to objects and the references to
 * them. Probes write "Name.Callback" into the fixture's journal, and Take() empties it, so an
 * expected list covers just the calls since the previous Take(). MakeProbe and SetActive run their
 * callbacks before they return, while Step() drives the frame callbacks and carries out waiting
 * destructions. Later tests change objects from inside callbacks, through the probes' react and
 * onUpdate hooks.
 */
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Register.h"
#include "Tests/Engine/Scene/Probe.h"

namespace Axle {

// Instantiate throws for a component without such a line. ObjectModelTreeTest.cpp copies probes
// too but does not register them, so it relies on these lines being linked into the same program.
AXLE_REGISTER(Probe, Component);
AXLE_REGISTER(Ticker, Probe);

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ObjectModelLifecycleTest : public JournalTest {};

TEST_F(ObjectModelLifecycleTest, AddingRunsCreationAtOnceAndFirstFrameOnceBeforeTheFirstUpdate) {
    MakeProbe<Ticker>("T");
    EXPECT_THAT(Take(), ElementsAre("T.Create", "T.Enable"));
    // FirstFrame is held back until a frame runs, and then comes even before the fixed step of
    // that frame.
    Step();
    EXPECT_THAT(Take(), ElementsAre("T.FirstFrame", "T.FixedStep", "T.Update", "T.AfterFrame"));
    Step();
    EXPECT_THAT(Take(), ElementsAre("T.FixedStep", "T.Update", "T.AfterFrame"));
}

TEST_F(ObjectModelLifecycleTest, CopyRunsCallbacksOfTheWholeTreeInOrderBeforeReturning) {
    const Ref<SceneObject> original = SceneObject::Create("Root");
    // Switched off before any probe is added, since adding to an active object would run Create
    // and Enable at once and fill the journal.
    original->SetActive(false);
    original->Add<Probe>()->m_order = 5;
    const Ref<SceneObject> child = SceneObject::Create("Child", original);
    // The lower Order goes first, so the child at -5 is called before its parent at 5. Create and
    // Enable stay paired for each component; it is not all Creates and then all Enables.
    child->Add<Probe>()->m_order = -5;
    SceneObject::Create("Hidden", child)->Add<Probe>();
    // Switched off on its own account, so activating the root later must leave it silent until
    // line-by-line activation reaches it by name.
    child->Child(0)->SetActive(false);
    EXPECT_THAT(Take(), IsEmpty());

    const Ref<SceneObject> copy = original->Instantiate();
    EXPECT_THAT(Take(), IsEmpty()) << "the original was inactive, and so is its copy";
    copy->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("Child.Create", "Child.Enable", "Root.Create", "Root.Enable"));

    copy->FindChild("Child/Hidden")->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("Hidden.Create", "Hidden.Enable"));
}

TEST_F(ObjectModelLifecycleTest, OffThenOnFiresBothAtOnceAndFirstFrameStaysSingle) {
    const Ref<Probe> probe = MakeProbe("P");
    Step();
    Take();
    // Both calls happen between two frames, so a version that compared only the state at frame
    // ends would miss them.
    probe->Owner().SetActive(false);
    probe->Owner().SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("P.Disable", "P.Enable"));
    // A plain Probe hears no per-frame callbacks, so an empty journal here means that FirstFrame
    // was not repeated.
    Step();
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(ObjectModelLifecycleTest, DisabledComponentIsCreatedButEnabledOnlyWhenAskedAndThenHasItsFirstFrame) {
    const Ref<SceneObject> object = SceneObject::Create("D");
    object->SetActive(false);
    const Ref<Ticker> ticker = object->Add<Ticker>();
    // The object is still inactive, which leaves time to disable the component before its Create;
    // otherwise Add would already have enabled it.
    ticker->SetEnabled(false);
    object->SetActive(true);
    Step();
    EXPECT_THAT(Take(), ElementsAre("D.Create"));
    // Enable runs inside this call, but FirstFrame still waits for the next Step.
    ticker->SetEnabled(true);
    EXPECT_TRUE(ticker->IsRunning());
    Step();
    EXPECT_THAT(Take(), ElementsAre("D.Enable", "D.FirstFrame", "D.FixedStep", "D.Update", "D.AfterFrame"));
    ticker->SetEnabled(false);
    Step();
    EXPECT_THAT(Take(), ElementsAre("D.Disable"));
}

TEST_F(ObjectModelLifecycleTest, ComponentAddedInAFrameStartsItsStepsInTheNext) {
    const Ref<Ticker> first = MakeProbe<Ticker>("First");
    Ref<Ticker> late;
    // The check on late makes this spawn once, although the hook runs in both frames.
    first->onUpdate = [&](Ticker& self) {
        if (!late) {
            late = SceneObject::Create("Late", self.Owner())->Add<Ticker>();
        }
    };
    // The new ticker is added during the update phase and must not be updated in the same pass: 0
    // updates now, 1 after the next Step.
    Step();
    EXPECT_EQ(late->updates, 0);
    Step();
    EXPECT_EQ(late->updates, 1);
    EXPECT_EQ(late->fixedSteps, 1);
}

TEST_F(ObjectModelLifecycleTest, DestroyWaitsForTheFrameEndWhileDestroyNowEmptiesRefsAtOnce) {
    const Ref<Probe> later = MakeProbe("Later");
    const Ref<Probe> now = MakeProbe("Now");
    const Ref<SceneObject> child = SceneObject::Create("Child", later->Owner());
    Take();

    // Destroy only marks the object and its subtree. References stay filled and no callback runs
    // until the frame ends.
    later->Owner().Destroy();
    EXPECT_TRUE(later);
    EXPECT_TRUE(child->IsAwaitingDestruction());
    EXPECT_THAT(Take(), IsEmpty());
    now->Owner().DestroyNow();
    EXPECT_FALSE(now);
    EXPECT_THAT(Take(), ElementsAre("Now.Disable", "Now.Destroy"));

    // No frame has run since Later was made, so it still gets its FirstFrame in the very frame
    // that removes it.
    Step();
    EXPECT_FALSE(later);
    EXPECT_FALSE(child);
    EXPECT_THAT(Take(), ElementsAre("Later.FirstFrame", "Later.Disable", "Later.Destroy"));
    EXPECT_TRUE(World::Roots().empty());
}

TEST_F(ObjectModelLifecycleTest, DelayedDestroyCountsGameSeconds) {
    const Ref<Probe> probe = MakeProbe("P");
    probe->Owner().Destroy(0.1f);
    // At 0.08 of 0.1 seconds the object is not even marked yet; the next Step covers the remaining
    // 0.02.
    Advance(0.08);
    EXPECT_TRUE(probe);
    EXPECT_FALSE(probe->Owner().IsAwaitingDestruction());
    Step();
    EXPECT_FALSE(probe);
}

TEST_F(ObjectModelLifecycleTest, NeverActivatedObjectIsDestroyedWithoutCallbacks) {
    const Ref<SceneObject> object = SceneObject::Create("Sleeper");
    object->SetActive(false);
    object->Add<Probe>();
    // Without a Create there is nothing to pair with, so neither Disable nor Destroy is called.
    object->DestroyNow();
    EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(ObjectModelLifecycleTest, ComponentDestroyLeavesItsObject) {
    const Ref<Probe> probe = MakeProbe("P");
    // Both probes write as "P", so the single Disable and Destroy pair expected below also shows
    // that the second one stayed silent.
    const Ref<Probe> second = probe->Owner().Add<Probe>();
    // Held separately because the object must still be reachable once the reference to its first
    // probe is empty.
    const Ref<SceneObject> owner = probe->Owner();
    Step();
    Take();
    probe->Destroy();
    EXPECT_TRUE(probe);
    Step();
    EXPECT_FALSE(probe);
    EXPECT_THAT(Take(), ElementsAre("P.Disable", "P.Destroy"));
    ASSERT_TRUE(second);
    EXPECT_EQ(owner->Find<Probe>(), second);
    second->DestroyNow();
    EXPECT_FALSE(second);
    EXPECT_TRUE(owner->Components().empty());
}

TEST_F(ObjectModelLifecycleTest, FindByTypeSeesTheComponentInItsOwnCreateAndSkipsInactiveAndDoomed) {
    Ref<Probe> seen;
    // Turns off writing only; Note still calls react without a journal. The fixture's constructor
    // sets the pointer again for the next test.
    Probe::s_journal = nullptr;
    const Ref<SceneObject> object = SceneObject::Create("Single");
    object->SetActive(false);
    const Ref<Probe> probe = object->Add<Probe>();
    probe->react = [&](Probe&, std::string_view callback) {
        if (callback == "Create") {
            seen = FindByType<Probe>();
        }
    };
    EXPECT_FALSE(FindByType<Probe>());
    EXPECT_EQ(FindByType<Probe>(Inactive::Include), probe);
    object->SetActive(true);
    EXPECT_EQ(seen, probe);

    // A Ticker is also a Probe, so it counts in searches for either type.
    const Ref<Ticker> younger = MakeProbe<Ticker>("Younger");
    EXPECT_EQ(FindAllByType<Probe>().size(), 2u);
    EXPECT_EQ(FindByType<Probe>(), probe) << "oldest first";
    EXPECT_EQ(FindByType<Ticker>(), younger);
    // The mark alone hides the object from searches; no Step is needed in between.
    object->Destroy();
    EXPECT_EQ(FindByType<Probe>(), younger);
    younger->Destroy();
    EXPECT_FALSE(FindByType<Probe>());
}

TEST_F(ObjectModelLifecycleTest, CallbacksMayUndoTheBatchThatCallsThem) {
    // The first probe of an activation switches its object off again: the second must not hear of it.
    const Ref<SceneObject> object = SceneObject::Create("Flip");
    object->SetActive(false);
    const Ref<Probe> first = object->Add<Probe>();
    const Ref<Probe> second = object->Add<Probe>();
    first->react = [](Probe& self, std::string_view callback) {
        if (callback == "Enable") {
            self.Owner().SetActive(false);
        }
    };
    // SetActive(false) runs nested inside this call. All three entries come from the first probe,
    // so the second was not even created.
    object->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("Flip.Create", "Flip.Enable", "Flip.Disable"));
    EXPECT_FALSE(second->IsRunning());

    // A probe that switches its object back on while it goes off leaves everything running.
    first->react = [](Probe& self, std::string_view callback) {
        if (callback == "Disable") {
            self.Owner().SetActive(true);
        }
    };
    // The second probe gets its Create and Enable only now, since the first activation was cut
    // short.
    object->SetActive(true);
    Take();
    // The nested SetActive(true) has the last word: the outer call must not go on switching things
    // off after it returns.
    object->SetActive(false);
    EXPECT_TRUE(object->IsActive());
    EXPECT_TRUE(first->IsRunning());
    EXPECT_TRUE(second->IsRunning());
}

TEST_F(ObjectModelLifecycleTest, DestroyingInsideCallbacksAndDispatchIsSafe) {
    const Ref<Ticker> killer = MakeProbe<Ticker>("Killer");
    const Ref<Ticker> victim = MakeProbe<Ticker>("Victim");
    const Ref<Ticker> sleepy = MakeProbe<Ticker>("Sleepy");
    const Ref<Ticker> self = MakeProbe<Ticker>("Self");
    // Gives each ticker one update, so a count that still reads 1 after the next Step means its
    // second turn was skipped.
    Step();
    // Killer was made first and runs first, so the others are changed while they still wait for
    // their turn in the same pass.
    killer->onUpdate = [&](Ticker& me) {
        victim->Owner().DestroyNow();
        sleepy->Owner().SetActive(false);
        // Born and gone within one update, while it waits for its first frame.
        SceneObject::Create("Ephemeral")->Add<Ticker>()->Owner().DestroyNow();
        me.onUpdate = nullptr;
    };
    self->onUpdate = [](Ticker& me) { me.Owner().DestroyNow(); };
    Step();
    EXPECT_FALSE(victim);
    EXPECT_FALSE(self);
    EXPECT_EQ(sleepy->updates, 1) << "deactivated before its turn, so it was skipped";
    EXPECT_EQ(sleepy->afterFrames, 1);

    // Listeners that leave while the event is being raised: destroyed, or unsubscribed as they are deactivated.
    Event<int> event;
    const Ref<Probe> listener = MakeProbe("Listener");
    const Ref<Probe> doomed = MakeProbe("Doomed");
    const Ref<Probe> leaving = MakeProbe("Leaving");
    int heard = 0;
    leaving->react = [&](Probe& self, std::string_view callback) {
        if (callback == "Disable") {
            event.RemoveAll(&self);
        }
    };
    // Runs first and removes all three listeners, itself included. The increment after DestroyNow
    // needs the handler to stay alive until it returns, which gives heard its only 1.
    event.Add(listener.Get(), [&](int) {
        doomed->Owner().DestroyNow();
        leaving->Owner().SetActive(false);
        listener->DestroyNow();
        ++heard;
    });
    event.Add(doomed.Get(), [&](int) { ++heard; });
    // This probe lives on, so only its own RemoveAll takes it off the event, whereas doomed has to
    // be dropped because it was destroyed.
    event.Add(leaving.Get(), [&](int) { ++heard; });
    event(1);
    event(2);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(event.HasListeners());
    Step();
}

TEST_F(ObjectModelLifecycleTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    const Ref<Ticker> thrower = MakeProbe<Ticker>("Thrower");
    const Ref<Ticker> bystander = MakeProbe<Ticker>("Bystander");
    thrower->onUpdate = [](Ticker&) { throw std::runtime_error("boom"); };
    // Each frame throws once. Only the throwing callback is cut short: the same component still
    // gets AfterFrame, and the other ticker its update.
    Step(2);
    EXPECT_EQ(bystander->updates, 2);
    EXPECT_EQ(thrower->afterFrames, 2);
    const std::vector<std::string> caught = TakeExceptions();
    ASSERT_EQ(caught.size(), 2u);
    EXPECT_THAT(caught[0], testing::HasSubstr("boom"));

    thrower->react = [](Probe&, std::string_view callback) {
        if (callback == "Disable") {
            throw EmptyRefError("gone");
        }
    };
    thrower->Owner().DestroyNow();
    EXPECT_FALSE(thrower) << "a failing callback does not stop the destruction";
    EXPECT_EQ(TakeExceptions().size(), 1u);
}

TEST_F(ObjectModelLifecycleTest, ApplicationStateReachesActiveComponentsThenItsEvent) {
    MakeProbe("P");
    const Ref<SceneObject> asleep = SceneObject::Create("Asleep");
    // Added while active and switched off afterwards, so this probe has been created and is silent
    // only because it is inactive.
    asleep->Add<Probe>();
    asleep->SetActive(false);
    Take();
    // Writes into the probes' journal, which makes the order between components and event
    // listeners visible.
    Application::PauseChanged().Add([&](bool paused) { journal.push_back(paused ? "Saved" : "Resumed"); });
    Application::SetPaused(true);
    // Repeating the present state adds no entries.
    Application::SetPaused(true);
    Application::SetPaused(false);
    // Shutting down while unpaused goes through a pause first, so whatever saves on pause also
    // runs before Quit.
    Application::Shutdown();
    EXPECT_THAT(Take(), ElementsAre("P.Pause", "Saved", "P.Resume", "Resumed", "P.Pause", "Saved", "P.Quit"));
}

} // namespace
} // namespace Axle
