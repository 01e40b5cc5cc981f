/*
 * Checks the object tree: poses under a changing parent, sibling order, searches by type, name,
 * path and tag, copying, messages by method name, and templates. Most tests build a small tree,
 * change it and compare either the tree itself or the journal that the probes fill. Take() is
 * called after the setup where its callbacks would otherwise mix with those under test. Copying
 * needs registered component classes, and the registration of Probe and Ticker stands in
 * ObjectModelLifecycleTest.cpp.
 */
#include "Engine/Scene/Private/TemplateAccess.h"
#include "Engine/Scene/Register.h"
#include "Tests/Engine/Scene/Probe.h"

namespace Axle {
namespace {

using testing::ElementsAre;

class ObjectModelTreeTest : public JournalTest {
protected:
    // Compares by distance with a tolerance of 0.0001, since poses that pass through rotations and
    // inverses pick up rounding errors.
    static void ExpectNear(Vec3 actual, Vec3 expected) {
        EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-4f) << actual.x << ", " << actual.y << ", " << actual.z;
    }

    // Keeps the order found. A probe's name is that of its object, so two objects called "Deep"
    // look the same here.
    static std::vector<std::string> NamesOf(const std::vector<Ref<Probe>>& probes) {
        std::vector<std::string> names;
        for (const Ref<Probe>& probe : probes) {
            names.push_back(probe->Name());
        }
        return names;
    }
};

TEST_F(ObjectModelTreeTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    const Ref<SceneObject> frame = SceneObject::Create("Frame");
    frame->GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    frame->GetTransform().SetLocalEuler({0.0f, 0.0f, 90.0f});
    frame->GetTransform().SetLocalScale(Vec3(2.0f));
    const Ref<SceneObject> box = SceneObject::Create("Box");
    box->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});

    box->SetParent(frame);
    ExpectNear(box->GetTransform().Position(), {1.0f, 2.0f, 3.0f});
    ExpectNear(box->GetTransform().Scale(), Vec3(1.0f));
    // The world scale stays 1 under a parent scaled by 2, so the local scale becomes 1 / 2.
    ExpectNear(box->GetTransform().LocalScale(), Vec3(0.5f));
    // (1, 2) is (-9, 2) from the frame; unturning 90 degrees and halving gives (1, 4.5).
    ExpectNear(box->GetTransform().LocalPosition(), {1.0f, 4.5f, 1.5f});

    // Only a difference counts, not the number itself. The box's own local pose is not touched
    // before the second reading.
    const std::uint32_t version = box->GetTransform().Version();
    frame->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    EXPECT_NE(box->GetTransform().Version(), version) << "a parent's move reaches the child";

    // Keeping the local pose makes the old local position (1, 4.5, 1.5) the world position, as
    // there is no parent any more. The box joins the roots at the end.
    box->SetParent({}, Keep::LocalPose);
    ExpectNear(box->GetTransform().Position(), {1.0f, 4.5f, 1.5f});
    EXPECT_EQ(World::Roots().back(), box.Get());
}

TEST_F(ObjectModelTreeTest, PointsGoToLocalThroughTheParentAsItIsNow) {
    const Ref<SceneObject> frame = SceneObject::Create("Frame");
    const Ref<SceneObject> box = SceneObject::Create("Box", frame);
    // The step from 10 to 20 would expose an inverse kept from the earlier pose; the second 20
    // sets the same pose once more.
    for (const float x : {10.0f, 20.0f, 20.0f}) {
        frame->GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
        frame->GetTransform().SetLocalEuler({0.0f, 0.0f, x});
        const Vec3 world{x + 1.0f, 2.0f, 3.0f};
        const Vec3 expected(glm::inverse(frame->GetTransform().LocalToWorld()) * Vec4(world, 1.0f));
        // An exact comparison, so PointToLocal has to round just as this inverse and product do.
        // Another formula could fail here even if it were equally accurate.
        EXPECT_EQ(frame->GetTransform().PointToLocal(world), expected) << "at " << x;
        // Setting a world position on a child also has to go through the parent's present pose.
        box->GetTransform().SetPosition(world);
        ExpectNear(box->GetTransform().Position(), world);
    }
}

namespace {

struct Sized {
    virtual ~Sized() = default;
    virtual float Size() const = 0;
};
struct Coloured {
    virtual ~Coloured() = default;
    // Read through the found pointer below: a pointer that was not moved to this base would not
    // give 7.
    int colour = 7;
};
/// An interface that lies away from the start of the object, so that a found pointer must be moved to it.
class Crate : public Component, public Sized, public Coloured {
public:
    float Size() const override { return 2.0f; }
};
class BigCrate final : public Crate {
public:
    // Differs from the 2 of Crate, so the size tells which class answered.
    float Size() const override { return 5.0f; }
};

} // namespace

TEST_F(ObjectModelTreeTest, FindingByTypeOrInterfaceAnswersTheSamePartEveryTime) {
    const Ref<SceneObject> shelf = SceneObject::Create("Shelf");
    const Ref<Probe> probe = shelf->Add<Probe>();
    const Ref<BigCrate> big = shelf->Add<BigCrate>();
    const Ref<SceneObject> floor = SceneObject::Create("Floor");
    const Ref<Crate> crate = floor->Add<Crate>();
    // Twice each, since the second answer comes from what the first one learnt.
    for (int round = 0; round < 2; ++round) {
        // The cast moves the pointer to the Coloured part, and FindInterface must return that same
        // address, not the start of the object.
        EXPECT_EQ(shelf->FindInterface<Coloured>(), static_cast<Coloured*>(big.Get()));
        EXPECT_EQ(shelf->FindInterface<Coloured>()->colour, 7);
        EXPECT_EQ(shelf->FindInterface<Sized>()->Size(), 5.0f);
        EXPECT_EQ(floor->FindInterface<Sized>(), static_cast<Sized*>(crate.Get()));
        EXPECT_EQ(floor->FindInterface<Sized>()->Size(), 2.0f);
        EXPECT_EQ(shelf->Find<Crate>(), big) << "a derived type is found as its base";
        EXPECT_FALSE(floor->Find<BigCrate>()) << "a base is not taken for a derived type";
        EXPECT_EQ(shelf->Find<Probe>(), probe);
        EXPECT_FALSE(floor->Find<Probe>());
        EXPECT_EQ(shelf->FindAll<Component>().size(), 2u);
    }
}

TEST_F(ObjectModelTreeTest, NamingThePresentParentKeepsTheSiblingIndex) {
    const Ref<SceneObject> parent = SceneObject::Create("Parent");
    const Ref<SceneObject> a = SceneObject::Create("A", parent);
    const Ref<SceneObject> b = SceneObject::Create("B", parent);
    // Does not count as a move, so A stays at 0 instead of going behind B.
    a->SetParent(parent);
    EXPECT_EQ(a->SiblingIndex(), 0);
    // Indices are clamped: 99 becomes 1, the last place of two, and -3 below becomes 0.
    a->SetSiblingIndex(99);
    EXPECT_EQ(parent->Child(1), a);
    b->SetSiblingIndex(-3);
    EXPECT_EQ(b->SiblingIndex(), 0);
    // The new parent is its own child, which would close a loop in the tree.
    EXPECT_THROW(parent->SetParent(a), std::logic_error);
}

TEST_F(ObjectModelTreeTest, MovingUnderAnInactiveParentDeactivatesAndTellsTheMoved) {
    const Ref<SceneObject> shelf = SceneObject::Create("Shelf");
    shelf->SetActive(false);
    const Ref<Probe> item = MakeProbe("Item");
    const Ref<Probe> watcher = MakeProbe("Watcher");
    Take();
    // The moved object hears of it before its new parent does.
    item->Owner().SetParent(watcher->Owner());
    EXPECT_THAT(Take(), ElementsAre("Item.ParentChanged", "Watcher.ChildrenChanged"));
    // An item that goes inactive by the move gets Disable and no ParentChanged. The parent it
    // leaves is still told.
    item->Owner().SetParent(shelf);
    EXPECT_THAT(Take(), ElementsAre("Item.Disable", "Watcher.ChildrenChanged"));
    EXPECT_FALSE(item->Owner().IsActive());
    // The object's own switch stays on, which is why activating the shelf is enough to bring the
    // item back.
    EXPECT_TRUE(item->Owner().IsActiveSelf());
    // Changing the layer while inactive leaves no LayerChanged behind: the next look at the
    // journal shows only Enable.
    item->Owner().SetLayer(3);
    shelf->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("Item.Enable"));
    EXPECT_THROW(item->Owner().SetLayer(32), std::out_of_range);
}

TEST_F(ObjectModelTreeTest, SearchesGoDepthFirstWithOrWithoutInactiveObjects) {
    // Root ─┬─ A ─── Deep
    //       ├─ B (inactive) ─── Hidden
    //       └─ Deep
    const Ref<Probe> root = MakeProbe("Root");
    const Ref<Probe> a = MakeProbe("A", root->Owner());
    const Ref<Probe> deep = MakeProbe("Deep", a->Owner());
    const Ref<Probe> b = MakeProbe("B", root->Owner());
    const Ref<Probe> hidden = MakeProbe("Hidden", b->Owner());
    const Ref<Probe> shallow = MakeProbe("Deep", root->Owner());
    b->Owner().SetActive(false);
    // Both this object and the deep one carry the tag, but only the active one is counted below.
    hidden->Owner().SetTag("Loot");
    deep->Owner().SetTag("Loot");

    EXPECT_THAT(NamesOf(root->Owner().FindAllInChildren<Probe>()), ElementsAre("Root", "A", "Deep", "Deep"));
    EXPECT_THAT(NamesOf(root->Owner().FindAllInChildren<Probe>(Inactive::Include)),
                ElementsAre("Root", "A", "Deep", "B", "Hidden", "Deep"));
    EXPECT_EQ(b->Owner().FindInChildren<Probe>(), b) << "the object itself counts even when inactive";
    EXPECT_EQ(hidden->Owner().FindInParents<Probe>(), hidden);
    EXPECT_EQ(SceneObject::FindActive("Deep").Get(), &deep->Owner()) << "depth first finds the deeper one first";
    // Each part of a path must be a direct child of the one before, so this passes over the Deep
    // below A.
    EXPECT_EQ(SceneObject::FindActive("Root/Deep").Get(), &shallow->Owner());
    // A leading slash ties the first name to a root, so "/A" finds nothing although A is active.
    EXPECT_EQ(SceneObject::FindActive("/Root/A/Deep").Get(), &deep->Owner());
    EXPECT_FALSE(SceneObject::FindActive("/A"));
    EXPECT_FALSE(SceneObject::FindActive("Hidden"));
    // FindChild reaches inactive objects, unlike FindActive, but a bare name matches direct
    // children only.
    EXPECT_EQ(root->Owner().FindChild("B/Hidden").Get(), &hidden->Owner());
    EXPECT_FALSE(root->Owner().FindChild("Hidden"));
    EXPECT_EQ(SceneObject::FindTagged("Loot").size(), 1u);
    EXPECT_EQ(hidden->Owner().FullName(), "Root/B/Hidden");

    shallow->Owner().Destroy();
    EXPECT_FALSE(SceneObject::FindActive("Root/Deep")) << "what awaits destruction is not found";
}

TEST_F(ObjectModelTreeTest, CopyRemapsReferencesInsideTheSubtreeAndKeepsThoseOutside) {
    const Ref<SceneObject> outside = SceneObject::Create("Outside");
    const Ref<Probe> root = MakeProbe("Truck");
    const Ref<Probe> wheel = MakeProbe("Wheel", root->Owner());
    // The two probes point at each other, so neither can be copied with final references before
    // the other exists.
    root->m_target = wheel->Owner();
    root->m_partner = wheel;
    root->m_order = 7;
    wheel->m_target = outside;
    wheel->m_partner = root;
    wheel->SetEnabled(false);
    root->Owner().SetTag("Vehicle");
    root->Owner().SetLayer(4);
    wheel->Owner().GetTransform().SetLocalPosition({1.0f, -0.5f, 0.0f});
    Take();

    // Wheel comes first because its Order is 0 against 7. It was disabled, so it gets Create
    // without Enable.
    const Ref<SceneObject> copy = root->Owner().Instantiate({5.0f, 0.0f, 0.0f}, k_noRotation);
    EXPECT_THAT(Take(), ElementsAre("Wheel.Create", "Truck.Create", "Truck.Enable"));
    const Ref<Probe> copiedRoot = copy->Find<Probe>();
    const Ref<Probe> copiedWheel = copy->FindChild("Wheel")->Find<Probe>();
    ASSERT_TRUE(copiedRoot && copiedWheel);
    EXPECT_EQ(copiedRoot->m_target.Get(), &copiedWheel->Owner());
    EXPECT_EQ(copiedRoot->m_partner, copiedWheel);
    EXPECT_EQ(copiedWheel->m_partner, copiedRoot);
    // The target lies outside the copied subtree, so both wheels share it.
    EXPECT_EQ(copiedWheel->m_target, outside);
    EXPECT_EQ(copiedRoot->m_order, 7);
    EXPECT_FALSE(copiedWheel->IsEnabled());
    EXPECT_EQ(copy->Tag(), "Vehicle");
    EXPECT_EQ(copy->Layer(), 4);
    // The root stands at x = 5 without rotation, so the wheel's local x of 1 gives 6.
    ExpectNear(copiedWheel->GetTransform().Position(), {6.0f, -0.5f, 0.0f});

    // The copy ends up with its wheel and the nested object, 2 children. The nested one has only a
    // wheel, so it did not copy itself.
    const Ref<SceneObject> nested = copy->Instantiate(copy);
    EXPECT_EQ(copy->ChildCount(), 2) << "a copy into itself copies the subtree as it was";
    EXPECT_EQ(nested->ChildCount(), 1);
}

/// Has no registration line, so it cannot be copied.
class Unlisted : public Component {};

TEST_F(ObjectModelTreeTest, CopyOfAnUnregisteredComponentFailsAndLeavesNothingBehind) {
    const Ref<SceneObject> root = SceneObject::Create("Root");
    // Stands before the object that cannot be copied, so a half-finished copy would show up as a
    // second Fine probe or a second root.
    MakeProbe("Fine", root);
    SceneObject::Create("Odd", root)->Add<Unlisted>();
    EXPECT_THROW(root->Instantiate(), std::logic_error);
    EXPECT_EQ(World::Roots().size(), 1u);
    EXPECT_EQ(FindAllByType<Probe>().size(), 1u);
    // Runs a frame to show that the failed copy left nothing that disturbs it.
    Step();
}

TEST_F(ObjectModelTreeTest, MessagesByMethodNameReachDeclaredMethods) {
    const Ref<Probe> root = MakeProbe("Root");
    const Ref<Ticker> child = MakeProbe<Ticker>("Child", root->Owner());
    const Ref<Probe> off = MakeProbe("Off", root->Owner());
    off->Owner().SetActive(false);
    Take();
    EXPECT_TRUE(root->Owner().Send("Ping"));
    // No method of that name is declared, and Send reports this by returning false, not by
    // throwing.
    EXPECT_FALSE(root->Owner().Send("Pong"));
    // Bump writes nothing into the journal, so its effect is read from the counters.
    EXPECT_TRUE(root->Owner().Broadcast("Bump", Value(3)));
    EXPECT_EQ(child->m_bumps, 3) << "a method that a base declares is found";
    EXPECT_EQ(off->m_bumps, 0) << "broadcasts skip inactive objects";
    // Probe does not list this method itself, yet the message finds it and passes the value on as
    // a bool.
    EXPECT_TRUE(root->Owner().Send("SetEnabled", Value(false)));
    EXPECT_FALSE(root->IsEnabled());
    EXPECT_THAT(Take(), ElementsAre("Root.Ping", "Root.Disable"));
}

TEST_F(ObjectModelTreeTest, TemplatesGetNoCallbacksAndAreNeverFound) {
    // Builds the tree by hand as a template, without the world taking it in.
    const Ref<SceneObject> node = TemplateAccess::CreateNode("Crate", nullptr);
    TemplateAccess::Attach(*node, std::make_unique<Probe>());
    const Ref<SceneObject> lid = TemplateAccess::CreateNode("Lid", node.Get());
    TemplateAccess::Attach(*lid, std::make_unique<Probe>());
    TemplateAccess::SetActiveSelf(*lid, false);
    EXPECT_TRUE(node->IsTemplate());
    EXPECT_FALSE(node->IsActive());
    EXPECT_FALSE(SceneObject::FindActive("Crate"));
    // Even a search that includes inactive objects passes over templates.
    EXPECT_FALSE(FindByType<Probe>(Inactive::Include));
    EXPECT_TRUE(World::Roots().empty());
    // Templates refuse the ordinary Destroy; DestroyNode below removes one.
    EXPECT_THROW(node->Destroy(), std::logic_error);
    Step();
    EXPECT_TRUE(journal.empty());

    // The copy is an ordinary active object, so callbacks start with it. Lid keeps its own switch
    // off and stays silent.
    const Ref<SceneObject> copy = node->Instantiate();
    EXPECT_FALSE(copy->IsTemplate());
    EXPECT_THAT(Take(), ElementsAre("Crate.Create", "Crate.Enable"));
    EXPECT_FALSE(copy->FindChild("Lid")->IsActiveSelf());
    // Removes just this node; its parent stays.
    TemplateAccess::DestroyNode(*lid);
    EXPECT_FALSE(lid);
    EXPECT_TRUE(node);
}

} // namespace
} // namespace Axle
