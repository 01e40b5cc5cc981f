/*
 * Runs the Box2D simulation for a scene and keeps its bodies and the scene's transforms in
 * agreement. Step takes in outside changes with BeforeStep, solves, writes the results back with
 * AfterStep, and then collects and delivers contact pairs. Interpolate later writes poses between
 * the last two steps for drawing. Body, collider, joint and effector objects enter and leave plain
 * pointer lists through Add and Remove, so each must be removed before it dies. Box2D calls back
 * into the class to filter pairs, to note velocities before solving and to report joints and
 * fixtures it destroys itself.
 */
#include "Engine/Physics/Private/PhysicsWorld.h"

#include "Engine/Base/Console.h"
#include "Engine/Base/WorldLocal.h"
#include "Engine/Scene/Time.h"

namespace Axle::PhysicsDetail {
namespace {

// Set by the constructor and cleared by the destructor, so Find can answer null where Get has to
// return a world.
WorldLocal<PhysicsWorld2D*> g_current{nullptr};

template <class T>
T* UserData(b2Fixture* fixture) {
    return reinterpret_cast<T*>(fixture->GetUserData().pointer);
}

} // namespace

// Generation in the high half, index in the low: generation 2 and index 5 give 0x0000000200000005.
// An index used again under a new generation gets a new key, so a new collider is not mistaken for
// one that was already touching.
std::uint64_t KeyOf(const Object& object) {
    const Handle handle = object.GetHandle();
    return (std::uint64_t{handle.generation} << 32) | handle.index;
}

Pose2D PoseOf(const Transform& transform) {
    const Vec3 position = transform.Position();
    // The turn is read from where the x axis ends up: a quarter turn about z sends it to (0, 1),
    // and atan2 gives pi/2. The result lies between -pi and pi, however often the object has
    // turned.
    const Vec3 right = transform.Rotation() * Vec3(1.0f, 0.0f, 0.0f);
    return {{position.x, position.y}, std::atan2(right.y, right.x)};
}

PhysicsWorld2D::PhysicsWorld2D() : m_world(ToB2(Physics2D::k_defaultGravity)) {
    // All layers collide until LoadSettings, called last, clears single bits.
    m_matrix.fill(~0u);
    m_world.SetContactFilter(this);
    m_world.SetContactListener(this);
    m_world.SetDestructionListener(this);
    b2BodyDef ground;
    m_ground = m_world.CreateBody(&ground);
    *g_current = this;
    LoadSettings();
}

PhysicsWorld2D::~PhysicsWorld2D() {
    if (*g_current == this) {
        *g_current = nullptr;
    }
}

PhysicsWorld2D& PhysicsWorld2D::Get() {
    return World::Use<PhysicsWorld2D>();
}

PhysicsWorld2D* PhysicsWorld2D::Find() {
    return *g_current;
}

// The document "Physics" may set {"gravity": [x, y], "ignore": [["Layer A", "Layer B"], ...]}.
void PhysicsWorld2D::LoadSettings() {
    const Value& settings = Resources::LoadDocument("Physics");
    // Without a map the default gravity and the full matrix stay in force.
    if (!settings.IsMap()) {
        return;
    }
    // Values take effect as they are read, so an unknown layer name leaves the gravity and the
    // pairs before it applied.
    Console::Guarded([&] {
        const ValueMap& map = settings.AsMap();
        if (const Value* gravity = map.Find("gravity")) {
            const ValueList& xy = gravity->AsList();
            m_world.SetGravity({static_cast<float>(xy.at(0).AsDouble()), static_cast<float>(xy.at(1).AsDouble())});
        }
        if (const Value* ignore = map.Find("ignore")) {
            for (const Value& pair : ignore->AsList()) {
                const std::optional<int> a = Layers::Find(pair.AsList().at(0).AsText());
                const std::optional<int> b = Layers::Find(pair.AsList().at(1).AsText());
                if (!a || !b) {
                    throw SetupError("Physics: no layer named " + pair.AsList().at(a ? 1 : 0).AsText());
                }
                SetLayersCollide(*a, *b, false);
            }
        }
    });
}

void PhysicsWorld2D::SetLayersCollide(int a, int b, bool collide) {
    // The matrix is kept symmetric, so LayersCollide may be asked in either order. Switching off 1
    // and 3 clears bit 3 of row 1 and bit 1 of row 3.
    const auto set = [collide](std::uint32_t& row, int bit) { row = collide ? row | (1u << bit) : row & ~(1u << bit); };
    set(m_matrix[a], b);
    set(m_matrix[b], a);
    // Box2D does not ask the filter again by itself about a pair already in contact, so the
    // colliders are told.
    for (ColliderState* collider : m_colliders) {
        collider->Refilter();
    }
}

void PhysicsWorld2D::Run(FrameStage stage) {
    if (stage == FrameStage::Simulate) {
        const float delta = Time::Delta();
        // The step length is divided by before and after the solve, so a delta of zero gives way
        // to the fixed step.
        Step(delta > 0.0f ? delta : Time::k_fixedStep);
    } else if (stage == FrameStage::Interpolate) {
        Interpolate(Time::StepFraction());
    }
}

void PhysicsWorld2D::Step(float seconds) {
    m_stepLength = seconds;
    BeforeStep();
    // The entries hold raw contact pointers, which mean nothing beyond the step that noted them.
    m_approach.clear();
    m_world.Step(seconds, Physics2D::k_velocityIterations, Physics2D::k_positionIterations);
    AfterStep();
    // Handlers may change the scene in any way, so the step's pairs are settled before the first call.
    std::swap(m_previousPairs, m_pairs);
    // After the swap this holds the pairs from two steps back.
    m_pairs.clear();
    CollectPairs(m_pairs);
    Deliver(m_pairs, m_previousPairs);
}

void PhysicsWorld2D::SortBodies() {
    if (m_bodiesSorted) {
        return;
    }
    for (BodyState* state : m_bodies) {
        // Depth counts ancestors: 0 for a root object, 2 for one with a parent and a grandparent.
        state->depth = 0;
        for (Ref<SceneObject> up = state->owner.Owner().Parent(); up; up = up->Parent()) {
            ++state->depth;
        }
    }
    // Parents are written before their children, whose world pose would otherwise move with them afterwards.
    std::ranges::stable_sort(m_bodies, {}, [](const BodyState* state) { return state->depth; });
    m_bodiesSorted = true;
}

void PhysicsWorld2D::FindContactsSoon() {
    // The body stays where it is; the call is made for its side effect of flagging a search for
    // new contacts.
    m_ground->SetTransform(m_ground->GetPosition(), 0.0f);
}

void PhysicsWorld2D::BeforeStep() {
    bool retyped = false;
    for (BodyState* state : m_bodies) {
        // Not a short-circuiting or: each body must apply its type even after one has reported a
        // change.
        retyped |= state->ApplyType();
    }
    if (retyped) {
        // Box2D drops a retyped body's contacts and would only find them again after this step's solve.
        FindContactsSoon();
    }
    WakeJoints();
    for (BodyState* state : m_bodies) {
        state->PullTransform();
    }
    // Follows the bodies' own update, since a collider's placement is measured against its body.
    for (ColliderState* collider : m_colliders) {
        collider->CheckTransform();
    }
    for (BodyState* state : m_bodies) {
        b2Body* body = state->body;
        // A disabled body keeps its requested move until a step finds it enabled.
        if (!body->IsEnabled() || (!state->movePosition && !state->moveAngle)) {
            continue;
        }
        // A move becomes a velocity for one step, so that joints and contacts see the body sweep there.
        const Vec2 from = FromB2(body->GetPosition());
        const Vec2 to = state->movePosition.value_or(from);
        // The remainder picks the shorter way round: from 350 degrees to 10 the difference of -340
        // becomes a turn of 20.
        const float turn = state->moveAngle ? std::remainder(*state->moveAngle - body->GetAngle(), 2.0f * k_pi) : 0.0f;
        // A move of 1 unit in a step of 0.02 seconds becomes a velocity of 50. With only an angle
        // requested, the target equals the start and this is zero.
        body->SetLinearVelocity(ToB2((to - from) / m_stepLength));
        body->SetAngularVelocity(turn / m_stepLength);
        body->SetAwake(true);
        state->moved = true;
    }
    // Effectors come last, so they act on the poses and velocities settled above.
    for (Effector2D* effector : m_effectors) {
        Console::Guarded([effector] { effector->Apply(); });
    }
}

void PhysicsWorld2D::AfterStep() {
    SortBodies();
    for (BodyState* state : m_bodies) {
        b2Body* body = state->body;
        if (state->moved) {
            // Land exactly on the target, which a recorded ghost depends on.
            const float angle =
                state->moveAngle ? body->GetAngle() - std::remainder(body->GetAngle() - *state->moveAngle, 2.0f * k_pi)
                                 : body->GetAngle();
            // The angle is the target in the turn nearest to the body's own: at 725 degrees with a
            // target of 10, the body is set to 730. Jumping back to 10 would make Interpolate spin
            // it through two whole turns.
            body->SetTransform(ToB2(state->movePosition.value_or(FromB2(body->GetPosition()))), angle);
            // The velocity served only to carry the body to its target and would otherwise keep it
            // moving in the next step.
            body->SetLinearVelocity({0.0f, 0.0f});
            body->SetAngularVelocity(0.0f);
            state->movePosition.reset();
            state->moveAngle.reset();
            state->moved = false;
        }
        // Shifted at each step, also for bodies that are not written, so Interpolate has the last
        // two poses.
        state->previous = state->current;
        state->current = {FromB2(body->GetPosition()), body->GetAngle()};
        if (body->IsEnabled() && body->GetType() != b2_staticBody) {
            state->WriteTransform(state->current);
        }
    }
    // A separate pass, because writing a parent also moves its children. Recording before all the
    // writes are done would make our own changes look like moves from outside.
    for (BodyState* state : m_bodies) {
        state->RecordTransform();
    }
    for (ColliderState* collider : m_colliders) {
        collider->RecordTransform();
    }
    const float inverseStep = 1.0f / m_stepLength;
    for (JointState* state : m_joints) {
        // Box2D stores an impulse and divides it by the step: 2 over 0.02 seconds is a force of
        // 100. A joint with a disabled body is not solved, so its left-over impulse must not break
        // it.
        if (state->joint && state->BothSimulated() &&
            state->joint->GetReactionForce(inverseStep).Length() > state->owner.BreakForce()) {
            state->owner.SetEnabled(false);
        }
    }
}

void PhysicsWorld2D::Interpolate(float fraction) {
    bool wrote = false;
    // An object may have been given a new parent since the step.
    SortBodies();
    for (BodyState* state : m_bodies) {
        if (state->owner.GetInterpolation() == Interpolation2D::Interpolate && state->body->IsEnabled() &&
            state->body->GetType() != b2_staticBody) {
            // A fraction of 0 gives the previous pose and 1 the current one. Plain blending suits
            // the angle because body angles are unwrapped: halfway from 3.1 to 3.3 is 3.2, with no
            // jump at pi.
            const Pose2D pose{Lerp(state->previous.position, state->current.position, fraction),
                              state->previous.angle + (state->current.angle - state->previous.angle) * fraction};
            state->WriteTransform(pose);
            // Only what the drawing wrote counts as seen. Any other body keeps a move given to it since the step,
            // such as a restart's or that of a switched-off body carried along by its set piece, for the step that
            // takes it from its transform.
            state->RecordTransform();
            wrote = true;
        }
    }
    if (wrote) {
        // Colliders moved along with the written transforms, and the next CheckTransform should
        // not take that for a change.
        for (ColliderState* collider : m_colliders) {
            collider->RecordTransform();
        }
    }
}

void PhysicsWorld2D::Add(BodyState& body) {
    m_bodies.push_back(&body);
    m_bodiesSorted = false;
    // The new body may be the one that a dormant joint is waiting for.
    m_jointsWaiting = true;
}

void PhysicsWorld2D::Remove(BodyState& body) {
    // Erasing keeps the order of the rest, so no new sort is needed.
    std::erase(m_bodies, &body);
}

void PhysicsWorld2D::Add(ColliderState& collider) {
    m_colliders.push_back(&collider);
}

void PhysicsWorld2D::Remove(ColliderState& collider) {
    std::erase(m_colliders, &collider);
}

void PhysicsWorld2D::Add(JointState& joint) {
    m_joints.push_back(&joint);
    m_jointsWaiting = true;
}

void PhysicsWorld2D::Remove(JointState& joint) {
    std::erase(m_joints, &joint);
}

void PhysicsWorld2D::Add(Effector2D& effector) {
    m_effectors.push_back(&effector);
}

void PhysicsWorld2D::Remove(Effector2D& effector) {
    std::erase(m_effectors, &effector);
}

void PhysicsWorld2D::WakeJoints() {
    if (!m_jointsWaiting) {
        return;
    }
    // Cleared before the loop and set again by any joint that still lacks a body, so later steps
    // skip the loop once none is waiting.
    m_jointsWaiting = false;
    for (JointState* state : m_joints) {
        if (!state->joint && !state->TryCreate()) {
            m_jointsWaiting = true;
        }
    }
}

void PhysicsWorld2D::OnMassChanged(b2Body& body) {
    for (b2JointEdge* edge = body.GetJointList(); edge; edge = edge->next) {
        if (auto* state = reinterpret_cast<JointState*>(edge->joint->GetUserData().pointer)) {
            // Stiffness and damping were worked out from the old masses.
            state->ApplySettings();
        }
    }
}

void PhysicsWorld2D::OnMaterialChanged(const PhysicsMaterial2D& material) {
    for (ColliderState* collider : m_colliders) {
        if (collider->owner.Material().get() == &material) {
            collider->ApplyMaterial();
        }
    }
}

void PhysicsWorld2D::WakeTouching(b2Body& body) {
    body.SetAwake(body.GetType() != b2_staticBody);
    // The list also holds neighbours whose bounds merely overlap, so a few more bodies may wake
    // than really touch.
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
        edge->other->SetAwake(true);
    }
}

// Replaces Box2D's default filter, so the layer matrix decides here. A fixture without a
// ColliderState collides with everything.
bool PhysicsWorld2D::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const auto* first = UserData<ColliderState>(a);
    const auto* second = UserData<ColliderState>(b);
    return !first || !second || LayersCollide(first->layer, second->layer);
}

// Runs before the solver, while the bodies still have their speed of impact; after the step, a
// ball that hit the floor at 5 might read 0. CollectPairs looks the value up by contact.
void PhysicsWorld2D::PreSolve(b2Contact* contact, const b2Manifold*) {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const b2Vec2 point = manifold.points[0];
    const b2Vec2 a = contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(point);
    const b2Vec2 b = contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(point);
    m_approach.emplace_back(contact, FromB2(a - b));
}

// Called when Box2D destroys a joint along with one of its bodies. The pointer is dropped because
// the joint is about to be freed, and the joint waits for a body again.
void PhysicsWorld2D::SayGoodbye(b2Joint* joint) {
    if (auto* state = reinterpret_cast<JointState*>(joint->GetUserData().pointer)) {
        state->joint = nullptr;
        m_jointsWaiting = true;
    }
}

void PhysicsWorld2D::SayGoodbye(b2Fixture* fixture) {
    if (auto* state = UserData<ColliderState>(fixture)) {
        // The fixture goes with its body; keeping the pointer would leave the collider with a
        // fixture that no longer exists.
        std::erase(state->fixtures, fixture);
    }
}

} // namespace Axle::PhysicsDetail
