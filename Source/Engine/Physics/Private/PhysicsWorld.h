#pragma once

#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Effector2D.h"
#include "Engine/Physics/Joint2D.h"
#include "Engine/Physics/RigidBody2D.h"
#include "Engine/Scene/World.h"

#include <box2d/box2d.h>

namespace Axle::PhysicsDetail {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}
inline bool IsFinite(float value) {
    return std::isfinite(value);
}
inline bool IsFinite(Vec2 value) {
    return std::isfinite(value.x) && std::isfinite(value.y);
}

/// A place in the plane; the angle in radians, unwrapped.
struct Pose2D {
    Vec2 position{0.0f};
    float angle = 0.0f;
};

/// The x, y and turn about z of a transform.
Pose2D PoseOf(const Transform& transform);

/// The pieces that a collider is made of, in its object's space with scale applied.
struct ShapeSink {
    struct Circle {
        Vec2 centre;
        float radius;
    };
    struct Convex {
        std::vector<Vec2> corners;
    };
    struct Chain {
        std::vector<Vec2> points;
    };
    std::vector<std::variant<Circle, Convex, Chain>> pieces;

    void AddCircle(Vec2 centre, float radius);
    /// Any simple outline; concave ones are cut up.
    void AddOutline(std::span<const Vec2> outline);
    void AddChain(std::span<const Vec2> points);
};

struct BodyState {
    explicit BodyState(RigidBody2D& owner);
    ~BodyState();

    /// Recomputes mass, inertia and centre of mass from the component's fields and the fixtures, which Box2D
    /// forgets whenever the type or the fixtures change, and retunes the springs of the joints on the body.
    void ApplyMass();
    /// Hands a changed body type to Box2D; answers whether it changed.
    bool ApplyType();
    /// Takes the pose from the transform when something else has moved it.
    void PullTransform();
    void WriteTransform(const Pose2D& pose);
    void RecordTransform();
    void SetPose(const Pose2D& pose);
    /// Fixtures of colliders that belong to this body.
    void AdoptColliders();

    RigidBody2D& owner;
    b2Body* body = nullptr;
    Pose2D previous;
    Pose2D current;
    Pose2D written;
    std::uint32_t writtenVersion = 0;
    std::optional<Vec2> movePosition;
    std::optional<float> moveAngle;
    /// The transform's pose as read back after the last write, to tell its own moves from ours.
    Pose2D seen;
    std::uint32_t seenVersion = 0;
    /// The transform's version just after the last write of `written`; 0 before the first.
    std::uint32_t writtenAt = 0;
    bool moved = false;
    /// The body type waits for the step, so that switching it off and on again within one costs nothing.
    bool typeChanged = false;
    int depth = 0;
};

struct ColliderState {
    explicit ColliderState(Collider2D& owner);
    ~ColliderState();

    /// Builds the fixtures on the collider's body, or on a static body of its own.
    void Attach();
    void Detach();
    void Rebuild();
    /// Rebuilds when the collider's scale or its place on its body has changed.
    void CheckTransform();
    void RecordTransform();
    void ApplyMaterial();
    void Refilter();
    /// False, with a logged error, for a transform that Box2D must not see.
    bool IsUsable(const Transform& transform) const;

    Collider2D& owner;
    /// Empty for scenery.
    Ref<RigidBody2D> attached;
    b2Body* body = nullptr;
    b2Body* ownStatic = nullptr;
    std::vector<b2Fixture*> fixtures;
    int layer = 0;
    std::uint32_t version = 0;
    Vec2 scale{1.0f};
    Pose2D placement;
};

struct JointState {
    explicit JointState(Joint2D& owner);
    ~JointState();

    /// Takes hold when both bodies are ready; answers whether it no longer waits. The connected anchor is
    /// measured anew only when the joint takes hold after being switched on.
    bool TryCreate(bool measureAnchor = true);
    /// Takes hold again with the same anchors, for settings that Box2D fixes when a joint is made.
    void Recreate();
    void Destroy();
    void ApplySettings();
    void MoveWorldAnchor();
    bool BothSimulated() const;

    Joint2D& owner;
    b2Joint* joint = nullptr;
    /// Stands for the world when there is no connected body; moving it moves the connected anchor.
    b2Body* worldAnchor = nullptr;
    /// Between the component's OnEnable and OnDisable.
    bool wanted = false;
    /// Its settings cannot make a joint; said once until they change.
    bool refused = false;
};

/// The 2D physics of one World: steps Box2D at each fixed step, keeps transforms and bodies in agreement, filters
/// contacts by the layer matrix and delivers contact callbacks after each step.
class PhysicsWorld2D final : public System, b2ContactFilter, b2ContactListener, b2DestructionListener {
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D() override;

    static PhysicsWorld2D& Get();
    /// Null once the world has ended, as the scene's components are destroyed.
    static PhysicsWorld2D* Find();

    void Run(FrameStage stage) override;
    void Step(float seconds);
    void Interpolate(float fraction);

    b2World& Box2D() { return m_world; }
    float StepLength() const { return m_stepLength; }

    void Add(BodyState& body);
    /// The bodies are written parents first; call when one has a new parent.
    void Resort() { m_bodiesSorted = false; }
    void Remove(BodyState& body);
    void Add(ColliderState& collider);
    void Remove(ColliderState& collider);
    void Add(JointState& joint);
    void Remove(JointState& joint);
    void Add(Effector2D& effector);
    void Remove(Effector2D& effector);

    /// Retries the joints that wait for a body.
    void WakeJoints();
    /// Retunes the springs of the joints on this body.
    void OnMassChanged(b2Body& body);
    void OnMaterialChanged(const PhysicsMaterial2D& material);
    /// Wakes whatever touches these fixtures, before they go, so that nothing hangs in the air.
    static void WakeTouching(b2Body& body);
    /// Makes Box2D look for new contacts before the next solve rather than after it.
    void FindContactsSoon();
    b2Body& Ground() { return *m_ground; }

    bool LayersCollide(int a, int b) const { return (m_matrix[a] >> b) & 1u; }
    void SetLayersCollide(int a, int b, bool collide);
    std::uint32_t CollisionMask(int layer) const { return m_matrix[layer]; }

    std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask layers);

    /// The colliders that overlap a fixture of this one, each once.
    std::vector<Collider2D*> Touching(const ColliderState& collider) const;

private:
    struct Touch;
    struct PairKey {
        std::uint64_t a;
        std::uint64_t b;
        auto operator<=>(const PairKey&) const = default;
    };
    struct Pair {
        PairKey key;
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        bool trigger;
        Contact2D forA;
        Contact2D forB;
    };

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    void SortBodies();
    void BeforeStep();
    void AfterStep();
    void CollectPairs(std::vector<Pair>& pairs);
    void Deliver(const std::vector<Pair>& current, const std::vector<Pair>& previous);
    void LoadSettings();

    b2World m_world;
    /// The world's own static body; touching it makes Box2D look for new contacts before the next solve.
    b2Body* m_ground = nullptr;
    float m_stepLength = 0.02f;
    std::array<std::uint32_t, Layers::k_count> m_matrix;
    std::vector<BodyState*> m_bodies;
    bool m_bodiesSorted = true;
    std::vector<ColliderState*> m_colliders;
    std::vector<JointState*> m_joints;
    std::vector<Effector2D*> m_effectors;
    std::vector<std::pair<b2Contact*, Vec2>> m_approach;
    std::vector<Pair> m_pairs;
    std::vector<Pair> m_previousPairs;
    bool m_jointsWaiting = false;
};

std::uint64_t KeyOf(const Object& object);

} // namespace Axle::PhysicsDetail
