/*
 * Turns Box2D's touching contacts into pairs of colliders and tells the components on both sides
 * whether a contact began, goes on or ended. CollectPairs gives two colliders one pair under a key
 * that does not depend on their order; Deliver compares this step's keys with those of the step
 * before and uses Notify to carry an event to its listeners. Touching and Raycast answer queries
 * from the same Box2D world. They all get from a fixture to its collider through the ColliderState
 * pointer in the fixture's user data.
 */
#include "Engine/Base/Console.h"
#include "Engine/Physics/Private/PhysicsWorld.h"

// Contacts are read from Box2D's list after each step rather than from its begin and end callbacks: the list also
// holds contacts of bodies that have fallen asleep, which must go on reporting that they stay, and reading it after
// the step lets handlers change the scene freely.
namespace Axle::PhysicsDetail {
namespace {

// Null for a fixture that carries no user data, so callers test the result before using it.
ColliderState* StateOf(b2Fixture* fixture) {
    return reinterpret_cast<ColliderState*>(fixture->GetUserData().pointer);
}

/// The components that hear of the collider's contacts: those on its object, then those on its body's object.
template <class Call>
void Notify(Collider2D& collider, const Call& call) {
    SceneObject* objects[2] = {&collider.Owner(), nullptr};
    // A body on the collider's own object adds no second entry, or its listeners would hear the
    // same event twice.
    if (RigidBody2D* body = collider.AttachedBody().Get(); body && &body->Owner() != objects[0]) {
        objects[1] = &body->Owner();
    }
    // A handler may destroy the collider, its object or the component being called. These
    // references turn empty when that happens, which a plain pointer could not show.
    const Ref<Collider2D> alive = collider;
    for (SceneObject* object : objects) {
        if (!object) {
            continue;
        }
        const Ref<SceneObject> owner = *object;
        // Indexed, with the size read again on each turn, because a handler may add or remove
        // components and so invalidate an iterator.
        for (std::size_t i = 0; owner && i < owner->Components().size(); ++i) {
            Component* component = owner->Components()[i];
            auto* listener = Detail::CastComponent<IContactListener2D>(component);
            if (listener && component->IsRunning() && component->IsEnabled()) {
                const Ref<Component> keep = component;
                Console::Guarded([&] { call(*listener); });
                // With the collider or the called component gone, the event has lost its subject
                // or the index its place in the list, so the remaining listeners are skipped.
                if (!alive || !keep) {
                    return;
                }
            }
        }
    }
}

} // namespace

void PhysicsWorld2D::CollectPairs(std::vector<Pair>& pairs) {
    // Sorted by contact address for the binary search below.
    std::ranges::sort(m_approach, {}, [](const auto& entry) { return entry.first; });
    std::vector<PairKey> seen;
    for (b2Contact* contact = m_world.GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching()) {
            continue;
        }
        ColliderState* a = StateOf(contact->GetFixtureA());
        ColliderState* b = StateOf(contact->GetFixtureB());
        if (!a || !b) {
            continue;
        }
        PairKey key{KeyOf(a->owner), KeyOf(b->owner)};
        // Only the key is put in order. The pair's a and b stay in the contact's fixture order,
        // which the normal and the approach velocity rely on.
        if (key.b < key.a) {
            std::swap(key.a, key.b);
        }
        // A chain meets a body with one contact for each segment it touches: one report will do.
        if (std::ranges::find(seen, key) != seen.end()) {
            continue;
        }
        seen.push_back(key);

        Pair pair{key, a->owner, b->owner, contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()};
        // A trigger pair leaves forA and forB at their defaults, since Box2D works out no contact
        // points for sensors.
        if (!pair.trigger) {
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            const Vec2 point = FromB2(manifold.points[0]);
            const Vec2 normal = FromB2(manifold.normal); // from A towards B
            Vec2 approach{0.0f};
            const auto found = std::ranges::lower_bound(m_approach, contact, {}, [](const auto& e) { return e.first; });
            // PreSolve noted the velocity from before the solver changed it. A contact between
            // sleeping bodies gets no PreSolve call, so its velocity is taken from the bodies as
            // they are now.
            if (found != m_approach.end() && found->first == contact) {
                approach = found->second;
            } else {
                approach = FromB2(contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(ToB2(point)) -
                                  contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(ToB2(point)));
            }
            const int count = std::max(contact->GetManifold()->pointCount, 1);
            // Each side gets the normal that points towards itself and the other's motion removed
            // from its own. If A falls at (0, -5) onto a resting B, the normal from A to B is (0,
            // -1): A is told normal (0, 1) and approach (0, -5), B is told (0, -1) and (0, 5).
            pair.forA = {a->owner, b->owner, b->owner.AttachedBody(), point, -normal, approach, count};
            pair.forB = {b->owner, a->owner, a->owner.AttachedBody(), point, normal, -approach, count};
        }
        pairs.push_back(std::move(pair));
    }
}

// Ended contacts are reported before new and continuing ones. Both key lists are sorted copies, so
// the pairs themselves keep the order in which they were found.
void PhysicsWorld2D::Deliver(const std::vector<Pair>& current, const std::vector<Pair>& previous) {
    std::vector<PairKey> before;
    before.reserve(previous.size());
    for (const Pair& pair : previous) {
        before.push_back(pair.key);
    }
    std::ranges::sort(before);
    std::vector<PairKey> now;
    now.reserve(current.size());
    for (const Pair& pair : current) {
        now.push_back(pair.key);
    }
    std::ranges::sort(now);

    for (const Pair& pair : previous) {
        // A pair with a destroyed collider gets no exit call, as there is no longer a collider to
        // pass on.
        if (std::ranges::binary_search(now, pair.key) || !pair.a || !pair.b) {
            continue;
        }
        if (pair.trigger) {
            Notify(*pair.a, [&](IContactListener2D& l) { l.OnTriggerExit2D(*pair.b); });
            // Tested again because the handlers just called may have destroyed either collider.
            if (pair.a && pair.b) {
                Notify(*pair.b, [&](IContactListener2D& l) { l.OnTriggerExit2D(*pair.a); });
            }
        } else {
            // The contact no longer exists, so the exit carries the data saved in the last step
            // that found the pair touching.
            Notify(*pair.a, [&](IContactListener2D& l) { l.OnCollisionExit2D(pair.forA); });
            if (pair.a && pair.b) {
                Notify(*pair.b, [&](IContactListener2D& l) { l.OnCollisionExit2D(pair.forB); });
            }
        }
    }
    for (const Pair& pair : current) {
        const bool stays = std::ranges::binary_search(before, pair.key);
        if (!pair.a || !pair.b) {
            continue;
        }
        if (pair.trigger) {
            Notify(*pair.a,
                   [&](IContactListener2D& l) { stays ? l.OnTriggerStay2D(*pair.b) : l.OnTriggerEnter2D(*pair.b); });
            if (pair.a && pair.b) {
                Notify(*pair.b, [&](IContactListener2D& l) {
                    stays ? l.OnTriggerStay2D(*pair.a) : l.OnTriggerEnter2D(*pair.a);
                });
            }
        } else {
            Notify(*pair.a, [&](IContactListener2D& l) {
                stays ? l.OnCollisionStay2D(pair.forA) : l.OnCollisionEnter2D(pair.forA);
            });
            if (pair.a && pair.b) {
                Notify(*pair.b, [&](IContactListener2D& l) {
                    stays ? l.OnCollisionStay2D(pair.forB) : l.OnCollisionEnter2D(pair.forB);
                });
            }
        }
    }
}

std::vector<Collider2D*> PhysicsWorld2D::Touching(const ColliderState& collider) const {
    std::vector<Collider2D*> found;
    if (!collider.body) {
        return found;
    }
    // The body's list also covers its other colliders, so a contact counts only if one of its two
    // fixtures belongs to this collider. Several fixtures of one neighbour give a single entry.
    for (b2ContactEdge* edge = collider.body->GetContactList(); edge; edge = edge->next) {
        b2Contact* contact = edge->contact;
        if (!contact->IsTouching()) {
            continue;
        }
        ColliderState* a = StateOf(contact->GetFixtureA());
        ColliderState* b = StateOf(contact->GetFixtureB());
        ColliderState* other = a == &collider ? b : b == &collider ? a : nullptr;
        if (other && std::ranges::find(found, &other->owner) == found.end()) {
            found.push_back(&other->owner);
        }
    }
    return found;
}

std::optional<RaycastHit2D> PhysicsWorld2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask layers) {
    // Written as a negation so that NaN is refused along with negative distances. Infinity passes
    // and is shortened to 1e6 below, which keeps the ray's end finite.
    if (!IsFinite(origin) || !IsFinite(direction) || !(distance >= 0.0f)) {
        Console::Error("Physics2D: a ray cast with a non-finite origin, direction or distance was refused");
        return std::nullopt;
    }
    const Vec2 unit = Normalised(direction);
    // A zero direction or length is a plain miss, without an error.
    if (unit == Vec2(0.0f) || distance <= 0.0f) {
        return std::nullopt;
    }
    distance = std::min(distance, 1e6f);

    struct Nearest final : b2RayCastCallback {
        LayerMask layers;
        b2Fixture* fixture = nullptr;
        b2Vec2 point{0.0f, 0.0f};
        b2Vec2 normal{0.0f, 0.0f};
        float fraction = 1.0f;

        float ReportFixture(b2Fixture* hit, const b2Vec2& at, const b2Vec2& facing, float along) override {
            const ColliderState* state = StateOf(hit);
            if (hit->IsSensor() || !state || !layers.Contains(state->layer)) {
                // -1 tells Box2D to ignore this fixture and go on with the ray at its present
                // length.
                return -1.0f;
            }
            fixture = hit;
            point = at;
            normal = facing;
            fraction = along;
            // Returning the fraction cuts the ray off at this hit, so a later report can only be
            // nearer and the last one kept is the nearest. Box2D reports fixtures in no particular
            // order.
            return along;
        }
    } nearest;
    nearest.layers = layers;
    m_world.RayCast(&nearest, ToB2(origin), ToB2(origin + unit * distance));
    if (!nearest.fixture) {
        return std::nullopt;
    }
    Collider2D& collider = StateOf(nearest.fixture)->owner;
    // The fraction refers to the whole ray: 0.25 of a ray of length 10 is a hit at 2.5.
    return RaycastHit2D{collider, collider.AttachedBody(), FromB2(nearest.point), FromB2(nearest.normal),
                        nearest.fraction * distance};
}

} // namespace Axle::PhysicsDetail
