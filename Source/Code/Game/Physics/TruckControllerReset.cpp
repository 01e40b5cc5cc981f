/*
 * Brings the truck back to a drivable state and holds the setters for its layers, flames, fuel,
 * antenna and environment. ResetPosition does most of the work: it moves the two shells, has
 * ResetWheelPositions bring the wheels after them, then undoes what BreakAxle and Explode changed.
 * The environment functions look up friction and torque scales by name and build the wheels' slip
 * effects, which are handed to the ground detectors for UpdateWheelSlip to drive. The last
 * functions read, place, move and release the shells, so that a truck reset as a replay can follow
 * given poses.
 */
#include "Code/Game/Audio/TruckAudio.h"
#include "Code/Game/Physics/AntennaSection.h"
#include "Code/Game/Physics/ExhaustFlameController.h"
#include "Code/Game/Physics/GroundDetector.h"
#include "Code/Game/Physics/TruckController.h"
#include "Code/Game/Physics/UnderCarriageController.h"
#include "Code/Game/Utilities/TouchLook.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Resources.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

namespace {

void Still(RigidBody2D& body) {
    body.SetVelocity(Vec2(0.0f));
    body.SetAngularVelocity(0.0f);
}

/// Moves a body and its transform together, keeping the transform's depth.
void Teleport(RigidBody2D& body, Vec2 position, float degrees) {
    // The body knows only two dimensions, so the depth is read from the transform before SetPose
    // overwrites it.
    const float depth = body.GetTransform().Position().z;
    body.GetTransform().SetPose({position, depth}, AngleAxis(degrees, {0.0f, 0.0f, 1.0f}));
    body.SetPosition(position);
    body.SetRotation(degrees);
}

// Swaps the first match only and keeps the text around it: "Player Near" with "Player" to
// "Opponent" gives "Opponent Near". A name without a match comes back unchanged.
std::string SwapSide(const std::string& layer, std::string_view from, std::string_view to) {
    const std::size_t at = layer.find(from);
    return at == std::string::npos ? layer : layer.substr(0, at) + std::string(to) + layer.substr(at + from.size());
}

} // namespace

// The order matters: the shells move first, because the art shell, the wheels and the loose pieces
// are all placed from where the near shell ends up.
void TruckController::ResetPosition(Vec2 position, bool isReplay) {
    for (const Ref<RigidBody2D>& body : {m_rigidbodyNear, m_rigidbodyFar}) {
        if (body) {
            // Kinematic while it is moved, so forces and joints cannot pull on the body halfway
            // through the reset.
            body->SetKinematic(true);
            Teleport(*body, position, 0.0f);
            Still(*body);
        }
    }
    PoseArtShell();
    ResetWheelPositions();
    m_isReplay = isReplay;
    // A replayed truck keeps its shells kinematic, to be posed from outside, until Release frees
    // them.
    if (!isReplay) {
        for (const Ref<RigidBody2D>& body : {m_rigidbodyNear, m_rigidbodyFar}) {
            if (body) {
                body->SetKinematic(false);
            }
        }
    }
    // DeathCoroutine tests this flag after its waits, so clearing it here also keeps a sequence
    // still running from finishing the race or showing the results.
    m_dead = false;
    // OnAfterFrame only ever raises this distance, so a new run has to start it from zero.
    m_courseDistance = 0.0f;
    m_currentFuel = m_maxFuel;
    // A break still due from the last run (the links left after the mascot snapped) is not the new run's.
    m_forceMascotBreak = -1;
    ResetAntennaSections();
    if (m_underCarriage && m_underCarriage->Renderer()) {
        m_underCarriage->Renderer()->SetEnabled(true);
    }
    if (m_truckAudio) {
        m_truckAudio->StartUp();
    }

    if (m_nearPhysicsShell) {
        const Transform& near = m_nearPhysicsShell->GetTransform();
        for (std::size_t i = 0; i < m_presentTransforms.size(); ++i) {
            if (const Ref<SceneObject>& piece = m_presentTransforms[i]) {
                // The stored positions and rotations are relative to the near shell and share the
                // index of m_presentTransforms, so the three lists must stay the same length.
                piece->GetTransform().SetPose(near.PointToWorld(m_presentPositions[i]),
                                              near.Rotation() * m_presentRotations[i]);
                if (const Ref<RigidBody2D> body = piece->Find<RigidBody2D>()) {
                    Still(*body);
                }
            }
        }
    }
    // Explode switched off these colliders, joints and visible parts and made the wheel bodies
    // kinematic. All of that is reversed here, whether or not the truck did explode.
    for (const Axle& axle : m_axles) {
        for (const Ref<SceneObject>& wheel : {axle.wheelColliderLeft, axle.wheelColliderRight}) {
            if (!wheel) {
                continue;
            }
            if (const Ref<Collider2D> collider = wheel->Find<Collider2D>()) {
                collider->SetEnabled(true);
            }
            if (const Ref<RigidBody2D> body = wheel->Find<RigidBody2D>()) {
                body->SetKinematic(false);
            }
        }
        for (const Ref<SceneObject>& shown : {axle.wheelLeft, axle.wheelRight, axle.axleTransform}) {
            if (shown) {
                shown->SetActive(true);
            }
        }
        for (const Ref<WheelJoint2D>& joint : {axle.wheelJointLeft, axle.wheelJointRight}) {
            if (joint) {
                // ResetWheelPositions may have enabled the joint already, so enabling it alone
                // could change nothing. Switching it off first makes a real change of state after
                // the bodies were moved.
                joint->SetEnabled(false);
                joint->SetEnabled(true);
            }
        }
        for (const Ref<SceneObject>& debris : {axle.wheelDebrisLeft, axle.wheelDebrisRight}) {
            if (debris) {
                debris->SetActive(false);
            }
        }
    }
    for (const Ref<SkinnedMeshRenderer>& track : m_tankTracks) {
        if (track) {
            track->SetEnabled(true);
        }
    }
    // A death trigger still flagged from the last run would be read by the next fixed step and
    // could kill the new run at once.
    for (const Ref<GroundDetector>& detector : m_groundDetectorsShell) {
        detector->ClearFlags();
    }
    for (const Axle& axle : m_axles) {
        for (const Ref<GroundDetector>& detector : {axle.groundDetectorLeft, axle.groundDetectorRight}) {
            if (detector) {
                detector->ClearFlags();
            }
        }
    }
    // Explode skips pieces that are already active, so they must be hidden here for the next
    // explosion to throw them again.
    for (const Ref<SceneObject>& piece : m_debrisTransforms) {
        if (piece) {
            piece->SetActive(false);
        }
    }
    if (m_touchLook) {
        // OnFixedStep stops the tracking when the player falls into a ravine.
        m_touchLook->SetTrackTarget(true);
        m_touchLook->SetResetSpring(true);
    }
    m_leftInput = false;
    m_rightInput = false;
    m_usedBrake = false;
}

// Undoes BreakAxle on the wheels: the broken mark, the radius, the mass and the collision mode.
// Then it sets each wheel body at its joint's anchor. The shells must already be in place.
void TruckController::ResetWheelPositions() {
    for (Axle& axle : m_axles) {
        axle.broken = false;
        if (axle.wheelLeft) {
            axle.wheelLeft->GetTransform().SetLocalPosition(axle.wheelLeftStartPos);
        }
        if (axle.wheelRight) {
            axle.wheelRight->GetTransform().SetLocalPosition(axle.wheelRightStartPos);
        }
        for (const Ref<SceneObject>& wheel : {axle.wheelColliderRight, axle.wheelColliderLeft}) {
            if (const Ref<CircleCollider2D> circle =
                    wheel ? wheel->Find<CircleCollider2D>() : Ref<CircleCollider2D>()) {
                // Restored before the bodies are placed, because the height on the flat ground
                // below is taken from this radius.
                circle->SetRadius(axle.wheelRadius);
            }
        }
    }
    if (!m_rigidbodyNear) {
        return;
    }
    const Vec2 near = m_rigidbodyNear->Position();
    const Vec2 right = m_rigidbodyNear->Right();
    const Vec2 up = m_rigidbodyNear->Up();
    for (std::size_t i = 0; i < m_wheelJoints.size(); ++i) {
        const Ref<WheelJoint2D>& joint = m_wheelJoints[i];
        const Ref<RigidBody2D> wheel = joint->ConnectedBody();
        if (!wheel) {
            continue;
        }
        // The anchor is given in the truck's own axes. With the shell upright at (10, 5) and an
        // anchor of (1.5, -0.5), the wheel goes to (11.5, 4.5).
        Vec2 target = near + right * joint->Anchor().x + up * joint->Anchor().y;
        const Ref<CircleCollider2D> circle = WheelCircle(wheel);
        // Before the start line the ground is flat at zero: the wheels sit on it.
        if (wheel->Owner().Tag() != k_noSuspensionTag && near.x < 0.0f && circle) {
            target.y = circle->Radius();
        }
        wheel->SetKinematic(true);
        // The wheel keeps its own rotation, as only its place matters to the joint.
        Teleport(*wheel, target, wheel->Rotation());
        Still(*wheel);
        wheel->SetMass(m_wheelMass);
        wheel->SetCollisionDetection(CollisionDetection2D::Discrete);
        wheel->SetKinematic(false);
        joint->SetEnabled(true);
    }
}

// Moves the truck's colliders to the layers of the given side. An object already on that side does
// not contain the other side's name and is skipped, so a repeated call changes nothing.
void TruckController::SetCollisionLayers(PlayerType side) {
    const std::string_view from = side == PlayerType::Opponent ? "Player" : "Opponent";
    const std::string_view to = side == PlayerType::Opponent ? "Opponent" : "Player";
    for (const Ref<Collider2D>& collider : Owner().FindAllInChildren<Collider2D>(Inactive::Include)) {
        SceneObject& object = collider->Owner();
        const std::string& name = Layers::Name(object.Layer());
        if (name.find(from) == std::string::npos) {
            continue;
        }
        // An object whose swapped name matches no layer stays where it is.
        if (const std::optional<int> layer = Layers::Find(SwapSide(name, from, to))) {
            object.SetLayer(*layer);
        }
    }
}

// Shells and wheels get the same mode, so that they are not drawn at different moments of the
// physics step.
void TruckController::SetRBInterpolation(bool interpolate) {
    const Interpolation2D mode = interpolate ? Interpolation2D::Interpolate : Interpolation2D::None;
    for (const Ref<RigidBody2D>& body : {m_rigidbodyNear, m_rigidbodyFar}) {
        if (body) {
            body->SetInterpolation(mode);
        }
    }
    for (const Ref<WheelJoint2D>& joint : m_wheelJoints) {
        if (const Ref<RigidBody2D> wheel = joint->ConnectedBody()) {
            wheel->SetInterpolation(mode);
        }
    }
}

void TruckController::SetFlames(bool on) {
    for (const Ref<ExhaustFlameController>& flame : m_exhaustFlameControllers) {
        // CommandMotor calls this on every fixed step, so the object is touched only when its
        // state differs.
        if (flame && flame->Owner().IsActiveSelf() != on) {
            flame->Owner().SetActive(on);
        }
    }
}

void TruckController::RefillFuel() {
    m_currentFuel = m_maxFuel;
    if (m_truckAudio) {
        m_truckAudio->FuelRefill();
    }
}

void TruckController::SetAntennaInvincibility(bool invincible) {
    for (const Ref<AntennaSection>& section : m_antennaSections) {
        section->SetInvincible(invincible);
    }
}

void TruckController::ResetAntennaSections() {
    for (const Ref<AntennaSection>& section : m_antennaSections) {
        section->Reset();
    }
}

// The delay counts calls of CheckAntenna, one in each fixed step. With a delay of 2, two calls
// count down to 0 and the third breaks the sections.
void TruckController::ForceAntennaBreak(int delay) {
    SetAntennaInvincibility(false);
    m_forceMascotBreak = delay;
}

// Environments.

std::optional<std::pair<float, float>> TruckController::EnvironmentScales() const {
    struct Scales {
        std::string_view name;
        float friction;
        float torque;
    };
    // Built anew on each call, so it holds the present values of the members. A static table would
    // freeze the first ones.
    const Scales table[] = {
        {"Desert", m_desertFrictionScale, m_desertTorqueScale},
        {"Darodizud", m_darodizudFrictionScale, m_darodizudTorqueScale},
        {"Snow", m_snowFrictionScale, m_snowTorqueScale},
        {"Stadium", m_stadiumFrictionScale, m_stadiumTorqueScale},
        {"City", m_cityFrictionScale, m_cityTorqueScale},
        {"Lava", m_lavaFrictionScale, m_lavaTorqueScale},
    };
    for (const Scales& scales : table) {
        if (scales.name == m_environmentType) {
            return std::pair{scales.friction, scales.torque};
        }
    }
    // For an unlisted name the callers keep the scale they had.
    return std::nullopt;
}

void TruckController::SetFrictionScale() {
    if (const auto scales = EnvironmentScales()) {
        m_frictionScale = scales->first;
    }
    // Applied even when no scale was found, so the wheels are given their friction on each call.
    SetWheelFriction(m_wheelFriction);
}

void TruckController::SetTorqueScale() {
    if (const auto scales = EnvironmentScales()) {
        // Nothing is pushed to the joints here: CommandMotor multiplies the scale into its target
        // torque on each step.
        m_torqueScale = scales->second;
    }
}

// Effects.

void TruckController::LoadWheelEffect() {
    // Must come first, as the assign below drops the old handles without destroying their objects.
    UnloadWheelEffect();
    if (m_axles.empty()) {
        return;
    }
    const Ref<SceneObject> full = Resources::LoadTemplate(m_environmentType + "WheelEffect");
    const Ref<SceneObject> low = Resources::LoadTemplate(m_environmentType + "WheelEffectLow");
    // Two slots to an axle: the left wheel at 2 * i, the right at 2 * i + 1. A slot stays empty
    // when its wheel gets no effect.
    m_wheelSlipInstances.assign(m_axles.size() * 2, {});
    const auto make = [&](std::size_t slot, int quality, const Ref<GroundDetector>& detector, float offset) {
        // Quality 1 takes the low template, anything above it the full one, and zero or less none.
        const Ref<SceneObject>& source = quality == 1 ? low : full;
        if (quality <= 0 || !source || !detector) {
            return;
        }
        const Transform& at = detector->GetTransform();
        const Ref<SceneObject> instance = source->Instantiate(at.Position(), at.Rotation());
        instance->SetTag(std::string(k_truckAssetTag));
        instance->MarkPersistent();
        std::vector<Ref<ParticleSystem>> particles = instance->FindAllInChildren<ParticleSystem>(Inactive::Include);
        for (const Ref<ParticleSystem>& system : particles) {
            system->SetSortingOffset(system->SortingOffset() + offset);
        }
        // The detector keeps the instance and its particle systems, so UpdateWheelSlip need not
        // search for them in each step.
        detector->SetWheelSlipInstance(instance);
        detector->SetWheelSlipParticles(std::move(particles));
        m_wheelSlipInstances[slot] = instance;
    };
    for (std::size_t i = 0; i < m_axles.size(); ++i) {
        const Axle& axle = m_axles[i];
        // The player's slip draws in front of the ghost's, and a wheel's right side in front of its left.
        float base = IsPlayer() ? 0.0f : 5000.0f;
        // A larger offset draws further back. For a player whose left detector has a positive
        // local x, the left slip gets 3000 and the right 1000. The ghost starts at 5000, behind
        // both.
        if (axle.groundDetectorLeft && axle.groundDetectorLeft->GetTransform().LocalPosition().x > 0.0f) {
            base += 1000.0f;
        }
        make(2 * i, axle.wheelLeftParticleQuality, axle.groundDetectorLeft, base + 2000.0f);
        make(2 * i + 1, axle.wheelRightParticleQuality, axle.groundDetectorRight, base);
    }
}

void TruckController::UnloadWheelEffect() {
    for (const Ref<SceneObject>& instance : m_wheelSlipInstances) {
        if (instance) {
            instance->DestroyNow();
        }
    }
    m_wheelSlipInstances.clear();
}

void TruckController::LoadDeathEffect() {
    const Ref<SceneObject> effect = Resources::LoadTemplate(k_deathEffectName);
    if (!effect) {
        // Spelt out whole, as the log readers search for it.
        static_assert(k_deathEffectName == "ExplosionDeath");
        WexelCore::Log("No death effect found with name ExplosionDeath");
        return;
    }
    // Its place does not matter yet: Explode moves it to the truck. Unlike LoadWheelEffect, this
    // does not unload first, so UnloadDeathEffect has to come before a second load.
    m_deathEffect = effect->Instantiate(Vec3(0.0f), k_noRotation);
    m_deathEffect->SetTag(std::string(k_truckAssetTag));
    m_deathEffect->MarkPersistent();
}

void TruckController::UnloadDeathEffect() {
    if (m_deathEffect) {
        m_deathEffect->DestroyNow();
    }
    // Die tests this handle, so without an effect the truck dies without exploding.
    m_deathEffect = {};
}

// The ghost's recording.

Vec2 TruckController::NearPosition() const {
    // A missing shell reads as the origin, which a caller cannot tell from a shell that really is
    // there.
    return m_rigidbodyNear ? m_rigidbodyNear->Position() : Vec2(0.0f);
}

float TruckController::NearRotation() const {
    return m_rigidbodyNear ? m_rigidbodyNear->Rotation() : 0.0f;
}

Vec2 TruckController::FarPosition() const {
    return m_rigidbodyFar ? m_rigidbodyFar->Position() : Vec2(0.0f);
}

// Jumps at once, body and transform together. Both shells take the same rotation and differ only
// in position.
void TruckController::PlacePose(Vec2 nearPosition, Vec2 farPosition, float rotation) {
    if (m_rigidbodyNear) {
        Teleport(*m_rigidbodyNear, nearPosition, rotation);
    }
    if (m_rigidbodyFar) {
        Teleport(*m_rigidbodyFar, farPosition, rotation);
    }
}

// Unlike PlacePose, this leaves the transforms alone and hands the move to the bodies.
void TruckController::MovePose(Vec2 nearPosition, Vec2 farPosition, float rotation) {
    for (const auto& [body, position] : {std::pair{m_rigidbodyNear, nearPosition}, {m_rigidbodyFar, farPosition}}) {
        if (body) {
            body->MovePosition(position);
            body->MoveRotation(rotation);
        }
    }
}

// Ends the kinematic state that a replay reset leaves on the shells. The wheels get the same
// velocity, so the joints are not jerked by a difference in speed.
void TruckController::Release(Vec2 velocity) {
    for (const Ref<RigidBody2D>& body : {m_rigidbodyNear, m_rigidbodyFar}) {
        if (body) {
            body->SetKinematic(false);
            body->SetVelocity(velocity);
        }
    }
    for (const Ref<WheelJoint2D>& joint : m_wheelJoints) {
        if (const Ref<RigidBody2D> wheel = joint->ConnectedBody()) {
            wheel->SetVelocity(velocity);
        }
    }
}

} // namespace Axle
