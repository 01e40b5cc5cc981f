/*
 * Checks that a Ref notices when its object is gone, by way of a handle made of a slot index and a
 * generation. Destroying or retiring the object empties its refs and frees the slot for the next
 * object, which gets another generation, so an old handle can't reach the newcomer. The slot
 * checks rely on no other Object being made or destroyed between their steps.
 */
#include "Engine/Base/Ref.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Axle {
namespace {

struct Thing : Object {
    int number = 0;
    // Lets a test retire the object while it still exists, which separates emptying the refs from
    // running the destructor.
    void RetireNow() { Retire(); }
};

struct Other : Object {};

TEST(Ref, EmptiesWhenItsTargetIsDestroyed) {
    auto thing = std::make_unique<Thing>();
    const Ref<Thing> ref = thing.get();
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref.Get(), thing.get());
    thing.reset();
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    // Access through an empty ref throws, while Get returns null for callers that want to test it.
    EXPECT_THROW(ref->number = 1, EmptyRefError);
    EXPECT_THROW(*ref, EmptyRefError);
}

TEST(Ref, AReusedSlotHasANewGenerationAndOldRefsStayEmpty) {
    auto first = std::make_unique<Thing>();
    const Handle old = first->GetHandle();
    const Ref<Thing> ref = first.get();
    first.reset();
    // The freed slot is the next one handed out.
    const auto second = std::make_unique<Thing>();
    EXPECT_EQ(second->GetHandle().index, old.index);
    EXPECT_NE(second->GetHandle().generation, old.generation);
    EXPECT_NE(second->GetHandle().generation, 0u);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Object::Resolve(old), nullptr);
}

TEST(Ref, RetireEmptiesRefsBeforeTheDestructorAndFreesTheSlotOnce) {
    auto thing = std::make_unique<Thing>();
    const Ref<Thing> ref = thing.get();
    thing->RetireNow();
    EXPECT_FALSE(ref);
    // Takes the slot that retiring gave up. If the destructor below freed it again, `after` would
    // get the same index as `next`.
    const auto next = std::make_unique<Thing>();
    thing.reset(); // must not free the slot that `next` now holds
    EXPECT_EQ(Ref<Thing>(next.get()).Get(), next.get());
    const auto after = std::make_unique<Thing>();
    EXPECT_NE(after->GetHandle().index, next->GetHandle().index);
}

TEST(Ref, SurvivesTheTableGrowing) {
    std::vector<std::unique_ptr<Thing>> things;
    std::vector<Ref<Thing>> refs;
    // Refs made early must still resolve after the table has grown, so they can't depend on where
    // its entries lie in memory.
    for (int i = 0; i < 5000; ++i) {
        things.push_back(std::make_unique<Thing>());
        things.back()->number = i;
        refs.emplace_back(things.back().get());
    }
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(refs[i]->number, i);
    }
}

TEST(Ref, DefaultAndNullAreEmptyAndEqual) {
    EXPECT_FALSE(Ref<Thing>());
    EXPECT_FALSE(Ref<Thing>(nullptr));
    EXPECT_EQ(Ref<Thing>(), Ref<Thing>(nullptr));
    EXPECT_EQ(Object::Resolve(Handle{}), nullptr);
}

TEST(Ref, ConvertsToBaseAndCastsDown) {
    Thing thing;
    const Ref<Object> base = Ref<Thing>(thing);
    EXPECT_EQ(base.As<Thing>().Get(), &thing);
    // A cast to a type the object does not have gives an empty ref instead of throwing.
    EXPECT_FALSE(base.As<Other>());
    EXPECT_EQ(base, Ref<Object>(&thing));
}

} // namespace
} // namespace Axle
