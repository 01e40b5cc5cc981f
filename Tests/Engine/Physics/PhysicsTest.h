/*
 * Gives the physics tests a listener that records its callbacks and a fixture that builds simple
 * bodies and ground. Tests call Line, Ball or Box, may add a ContactLog to an object, then step
 * the world and compare positions and recorded lines.
 */
#pragma once

#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Joint2D.h"
#include "Engine/Physics/RigidBody2D.h"
#include "Tests/Support/WorldTest.h"

namespace Axle {

/// Records what a contact listener hears, one line per call: "enter Ground", "stay Ground", "trigger-exit Line".
class ContactLog : public Component, public IContactListener2D {
public:
    std::vector<std::string> lines;
    // Filled by collisions alone, so its indices do not match those of lines once triggers are
    // heard too.
    std::vector<Contact2D> contacts;

    void OnCollisionEnter2D(const Contact2D& c) override { Note("enter", c); }
    void OnCollisionStay2D(const Contact2D& c) override { Note("stay", c); }
    void OnCollisionExit2D(const Contact2D& c) override { Note("exit", c); }
    void OnTriggerEnter2D(Collider2D& other) override { lines.push_back("trigger-enter " + other.Name()); }
    void OnTriggerStay2D(Collider2D& other) override { lines.push_back("trigger-stay " + other.Name()); }
    void OnTriggerExit2D(Collider2D& other) override { lines.push_back("trigger-exit " + other.Name()); }

    // Counts whole-line matches: "enter Ground" does not count "trigger-enter Ground".
    int Count(std::string_view line) const { return static_cast<int>(std::ranges::count(lines, line)); }

private:
    void Note(std::string_view what, const Contact2D& contact) {
        // A contact without a collider on the other side is logged as "?" instead of being
        // dereferenced.
        lines.push_back(std::string(what) + " " + (contact.otherCollider ? contact.otherCollider->Name() : "?"));
        contacts.push_back(contact);
    }
};

/// Scenes built in code for the physics tests.
class PhysicsTest : public WorldTest {
protected:
    /// A ground line through the points, as the track writes them: left to right, the last point repeated.
    Ref<EdgeCollider2D> Line(std::string name, std::vector<Vec2> points) {
        const Ref<SceneObject> object = SceneObject::Create(std::move(name));
        const Ref<EdgeCollider2D> edge = object->Add<EdgeCollider2D>();
        // Needs at least one point, since back() on an empty vector is undefined. Points()
        // therefore returns one more than the caller passed.
        points.push_back(points.back());
        edge->SetPoints(std::move(points));
        return edge;
    }

    Ref<RigidBody2D> Ball(std::string name, Vec2 at, float radius = 0.5f, float mass = 1.0f) {
        const Ref<SceneObject> object = SceneObject::Create(std::move(name));
        object->GetTransform().SetPosition({at.x, at.y, 0.0f});
        const Ref<RigidBody2D> body = object->Add<RigidBody2D>();
        body->SetMass(mass);
        object->Add<CircleCollider2D>()->SetRadius(radius);
        return body;
    }

    // The size is the full width and height: a box 1 high rests on y = 0 with its centre at 0.5.
    Ref<RigidBody2D> Box(std::string name, Vec2 at, Vec2 size, float mass = 1.0f) {
        const Ref<SceneObject> object = SceneObject::Create(std::move(name));
        object->GetTransform().SetPosition({at.x, at.y, 0.0f});
        const Ref<RigidBody2D> body = object->Add<RigidBody2D>();
        body->SetMass(mass);
        object->Add<BoxCollider2D>()->SetSize(size);
        return body;
    }

    // Allowed gap between a settled body and the exact geometry, in world units.
    static constexpr float k_tolerance = 0.02f;
};

} // namespace Axle
