/*
 * Two benchmarks that each time one fixed physics step of a driving vehicle, so that the gap
 * between them shows what the engine adds. One steps the engine's physics world with a
 * TestVehicle, the other steps a BareVehicle that repeats the set-up with plain Box2D calls. Both
 * move the vehicle back at the same interval with the timer paused. A change to the test vehicle
 * has to be repeated in BareVehicle, or the two no longer compare.
 */
#include "Engine/Physics/Private/PhysicsWorld.h"
#include "Engine/Scene/Time.h"
#include "Tests/Engine/Physics/TestVehicle.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

// The test vehicle's physics step through the engine, against the same bodies stepped by Box2D alone.
namespace Axle {
namespace {

// Steps between two rewinds, which bound how far the vehicle drives along the finite track.
constexpr int k_stepsPerRun = 1000;
constexpr float k_trackLength = 400.0f;

void VehicleStepThroughTheEngine(benchmark::State& state) {
    TemporaryFolder folder;
    // Declared after the folder, so the World is destroyed before the folder that holds its data.
    World world(WorldOptions{folder.Get()});
    LayTrack(k_trackLength, [](float) { return 0.0f; });
    const TestVehicle vehicle = TestVehicle::Make({0.0f, 1.1f});
    vehicle.Gas();
    auto& physics = PhysicsDetail::PhysicsWorld2D::Get();
    int steps = 0;
    for (auto _ : state) {
        if (++steps % k_stepsPerRun == 0) {
            state.PauseTiming();
            Transform& root = vehicle.root->GetTransform();
            // Only x changes: with near at x = 120 the root moves back by 120 and keeps its
            // height.
            root.SetPosition(root.Position() - Vec3(vehicle.near->Position().x, 0.0f, 0.0f));
            state.ResumeTiming();
        }
        physics.Step(Time::k_fixedStep);
    }
}
BENCHMARK(VehicleStepThroughTheEngine);

/// The vehicle's bodies, shapes and joints made directly in Box2D.
struct BareVehicle {
    b2World world{{0.0f, -9.81f}};
    std::vector<b2Body*> bodies;

    BareVehicle() {
        b2Body* ground = world.CreateBody(ToDef(b2_staticBody, {0.0f, 0.0f}));
        // Starts run from -25 to 375, giving 17 pieces of 51 points, 0.5 apart, that join up to x
        // = 400.
        for (float start = -25.0f; start < k_trackLength; start += 25.0f) {
            std::vector<b2Vec2> points;
            for (int i = 0; i <= 50; ++i) {
                points.push_back({start + i * 0.5f, 0.0f});
            }
            // Box2D chains collide on one side only, so each piece is added twice with its points
            // in opposite order.
            for (int winding = 0; winding < 2; ++winding) {
                std::ranges::reverse(points);
                b2ChainShape chain;
                // The ghost vertices continue the line by one spacing, as from 0 and 0.5 to -0.5,
                // so that a wheel does not catch on the joint between two pieces.
                chain.CreateChain(points.data(), static_cast<int32>(points.size()), 2 * points[0] - points[1],
                                  2 * points.back() - points[points.size() - 2]);
                ground->CreateFixture(&chain, 0.0f);
            }
        }
        for (int side = 0; side < 2; ++side) {
            b2Body* shell = world.CreateBody(ToDef(b2_dynamicBody, {0.0f, 1.1f}));
            b2PolygonShape box;
            box.SetAsBox(1.6f, 0.25f);
            b2FixtureDef shape;
            shape.shape = &box;
            shape.density = 1.0f;
            // The sides get categories 1 and 2 but collide only with 0x4, the ground. They can
            // therefore overlap at the same position without touching each other or their own
            // wheels.
            shape.filter.categoryBits = static_cast<uint16>(1u << side);
            shape.filter.maskBits = 0x4;
            shell->CreateFixture(&shape);
            b2MassData mass{1.5f, {0.0f, -0.2f}, 0.0f};
            // Box2D expects the inertia about the body's origin: the 3.2 by 0.5 box gives about
            // 1.311, and the centre of mass lying 0.2 lower adds 0.06, about 1.371 in all.
            mass.I = 1.5f * (3.2f * 3.2f + 0.25f) / 12.0f + 1.5f * 0.04f;
            // Comes after CreateFixture, which recomputes the mass from the density and would
            // overwrite these values.
            shell->SetMassData(&mass);
            bodies.push_back(shell);
            for (const float x : {1.1f, -1.1f}) {
                b2Body* wheel = world.CreateBody(ToDef(b2_dynamicBody, {x, 0.5f}));
                b2CircleShape circle;
                circle.m_radius = 0.5f;
                b2FixtureDef tyre = shape;
                tyre.shape = &circle;
                tyre.friction = 1.0f;
                wheel->CreateFixture(&tyre);
                // The inertia of a solid disc, half of mass times radius squared: 0.2 * 0.125 =
                // 0.025.
                b2MassData wheelMass{0.2f, {0.0f, 0.0f}, 0.2f * 0.125f};
                wheel->SetMassData(&wheelMass);
                b2WheelJointDef joint;
                joint.Initialize(shell, wheel, wheel->GetPosition(), {0.0f, 1.0f});
                // Turns 6 Hz and a damping ratio of 0.7 into spring values using the masses of
                // both bodies, so both masses must be set before.
                b2LinearStiffness(joint.stiffness, joint.damping, 6.0f, 0.7f, shell, wheel);
                joint.enableMotor = true;
                // Negative is clockwise, which drives towards +x: about -27.9 radians per second,
                // or 14 units per second at the rim of a 0.5 wheel.
                joint.motorSpeed = -1600.0f * k_degreesToRadians;
                joint.maxMotorTorque = 200.0f;
                world.CreateJoint(&joint);
                bodies.push_back(wheel);
            }
        }
        // Without this category the vehicle's mask would reject the ground and the vehicle would
        // fall through.
        for (b2Fixture* f = ground->GetFixtureList(); f; f = f->GetNext()) {
            b2Filter filter;
            filter.categoryBits = 0x4;
            f->SetFilterData(filter);
        }
    }

    // Returns the one shared member, overwritten by each call. CreateBody copies it at once, so
    // the pointer must not be kept.
    b2BodyDef* ToDef(b2BodyType type, b2Vec2 position) {
        m_definition = b2BodyDef();
        m_definition.type = type;
        m_definition.position = position;
        return &m_definition;
    }

    /// Back to the start of the track, keeping the pose.
    void Rewind() {
        // Read before the loop, which moves this first shell too. Every body shifts by the same
        // distance, so the joints stay unstrained, and SetTransform leaves the velocities alone.
        const float back = bodies.front()->GetPosition().x;
        for (b2Body* body : bodies) {
            body->SetTransform({body->GetPosition().x - back, body->GetPosition().y}, body->GetAngle());
        }
    }

private:
    b2BodyDef m_definition;
};

void VehicleStepInBareBox2D(benchmark::State& state) {
    BareVehicle vehicle;
    int steps = 0;
    for (auto _ : state) {
        if (++steps % k_stepsPerRun == 0) {
            state.PauseTiming();
            vehicle.Rewind();
            state.ResumeTiming();
        }
        vehicle.world.Step(Time::k_fixedStep, Physics2D::k_velocityIterations, Physics2D::k_positionIterations);
    }
}
BENCHMARK(VehicleStepInBareBox2D);

} // namespace
} // namespace Axle
