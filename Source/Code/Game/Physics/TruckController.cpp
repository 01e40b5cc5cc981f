/*
 * Builds a truck's physics from its authored parts and manages its tuning. Creation copies the
 * authored tunables to base values, takes the two shells, ties the wheel joints to their axle
 * slots and records where the loose pieces sit. Tuning then has three stages: the base values are
 * loaded from saved or remote numbers, ResetUpgrades copies them over the working fields, and the
 * setters push working values into bodies, joints and wheel materials. Loading a base value alone
 * therefore changes nothing in the physics.
 */
#include "Code/Game/Physics/TruckController.h"

#include "Code/Game/Audio/TruckAudio.h"
#include "Code/Game/Physics/AntennaSection.h"
#include "Code/Game/Physics/ExhaustFlameController.h"
#include "Code/Game/Physics/GroundDetector.h"
#include "Code/Game/Physics/TankTrackController.h"
#include "Code/Game/Physics/TruckRace.h"
#include "Code/Game/Physics/UnderCarriageController.h"
#include "Code/Game/Truck/TruckServices.h"
#include "Code/Game/Utilities/TouchLook.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Register.h"
#include "Plugins/WexelCore/WexelCore.h"
#include "Plugins/WexelCore/WexelPlayerPrefs.h"

namespace Axle {

AXLE_REGISTER(TruckController, Component);

namespace {

/// Centres of mass that every session writes over whatever was saved before, by truck type.
struct FixedCentreOfMass {
    std::string_view key;
    float value;
};
// Each key is a truck type and a suffix joined as TuningKey joins them, so
// SetBaseUpgradesFromPrefs asks for these same entries. All six are written whenever a truck with
// wheel joints is created, whatever its own type.
constexpr FixedCentreOfMass k_fixedCentresOfMass[] = {
    {"BigRig.ComX", -0.5f}, {"BigRig.ComY", -0.1f}, {"Buggy.ComX", 0.0f},
    {"Buggy.ComY", 0.1f},   {"Micro.ComY", 0.3f},   {"MonsterRod.ComY", 0.4f},
};

/// Frequency and damping ratio of a wheel that must not bounce, at creation and once the tuning has run.
constexpr float k_rigidAtCreation = 10000.0f;
constexpr float k_rigidFrequency = 1000.0f;
constexpr float k_rigidDamping = 100.0f;
constexpr float k_suspensionAngle = 90.0f;

// The tag is the only mark of a rigid wheel, and the suspension setters ask for it again on every
// call, so it has to survive set-up.
bool IsRigidWheel(const Ref<RigidBody2D>& wheel) {
    return wheel && wheel->Owner().Tag() == TruckController::k_noSuspensionTag;
}

/// The body made kinematic while its mass is changed, so that the physics takes the new mass as it wakes.
void SetWheelBodyMass(RigidBody2D& body, float mass) {
    body.SetKinematic(true);
    body.SetMass(mass);
    body.SetKinematic(false);
}

} // namespace

TruckController::TruckController() = default;
TruckController::~TruckController() = default;

void TruckController::OnCreate() {
    const bool hasShells = m_nearPhysicsShell && m_farPhysicsShell && m_nearPhysicsShell->Find<RigidBody2D>() &&
                           m_farPhysicsShell->Find<RigidBody2D>();
    if (!hasShells) {
        WexelCore::LogWarning("Disabling TruckController - Missing physics shell components.");
        SetEnabled(false);
    }
    // The base copies and the fuel are set even when the shells are missing. They start at zero,
    // so ResetUpgrades on such a disabled truck would otherwise wipe its authored tuning.
    m_centreOfMassOffsetBase = m_centreOfMassOffset;
    m_forwardSpeedBase = m_forwardSpeed;
    m_maxTorqueBase = m_maxTorque;
    m_wheelFrictionBase = m_wheelFriction;
    m_throttleTimeBase = m_throttleTime;
    m_suspensionStiffnessBase = m_suspensionStiffness;
    m_suspensionDampingBase = m_suspensionDamping;
    m_midAirTorqueBase = m_midAirTorque;
    m_midAirMaxRotateBase = m_midAirMaxRotate;
    m_wheelMassBase = m_wheelMass;
    m_currentFuel = m_maxFuel;
    // Everything below dereferences the shells, so a truck without them stops here.
    if (!hasShells) {
        return;
    }
    TakeShells();
    m_antennaSections = Owner().FindAllInChildren<AntennaSection>();
    if (m_axles.empty()) {
        WexelCore::LogWarning("Disabling TruckController - No axles set up.");
        SetEnabled(false);
    }
    m_wheelJoints = Owner().FindAllInChildren<WheelJoint2D>();
    // Runs parallel to m_wheelJoints: the same index means the same wheel, with an empty entry
    // where the wheel has no circle collider.
    m_wheelCircles.assign(m_wheelJoints.size(), {});
    for (std::size_t i = 0; i < m_wheelJoints.size(); ++i) {
        SetUpWheelJoint(m_wheelJoints[i]);
        m_wheelCircles[i] = WheelCircle(m_wheelJoints[i]->ConnectedBody());
    }
    if (!m_wheelJoints.empty()) {
        for (const FixedCentreOfMass& fixed : k_fixedCentresOfMass) {
            WexelPlayerPrefs::SetFloat(std::string(fixed.key), fixed.value, true);
        }
    }
    m_previousEnvironmentType = m_environmentType;
    LoadDeathEffect();
    SetFrictionScale();
    SetTorqueScale();
    RememberPieces();
    MakeAudio();
}

void TruckController::MakeAudio() {
    if (!m_truckAudio || !m_artShell) {
        return;
    }
    // From here on the field holds the truck's own instance and no longer the template, so a
    // second call would copy the instance. Without an art shell the template stays in the field.
    const Ref<SceneObject> instance =
        m_truckAudio->Owner().Instantiate(m_artShell->GetTransform().Position(), k_noRotation, m_artShell);
    m_truckAudio = instance->Find<TruckAudio>();
}

void TruckController::TakeShells() {
    // The near shell comes first, so detector 0 is the near one and detector 1 the far one. The
    // list is appended to, so this must run once per truck.
    for (const Ref<SceneObject>& shell : {m_nearPhysicsShell, m_farPhysicsShell}) {
        const Ref<GroundDetector> detector = shell->Add<GroundDetector>();
        m_groundDetectorsShell.push_back(detector);
    }
    m_rigidbodyNear = m_nearPhysicsShell->Find<RigidBody2D>();
    m_rigidbodyFar = m_farPhysicsShell->Find<RigidBody2D>();
    for (const Ref<RigidBody2D>& body : {m_rigidbodyNear, m_rigidbodyFar}) {
        if (body) {
            body->SetCentreOfMass(m_centreOfMassOffset);
            body->Owner().SetTag(std::string(k_truckColliderTag));
            body->SetInterpolation(Interpolation2D::Interpolate);
        }
    }
}

Ref<CircleCollider2D> TruckController::WheelCircle(const Ref<RigidBody2D>& wheel) const {
    return wheel ? wheel->Owner().Find<CircleCollider2D>() : Ref<CircleCollider2D>();
}

void TruckController::SetUpWheelJoint(const Ref<WheelJoint2D>& joint) {
    const Ref<RigidBody2D> wheel = joint->ConnectedBody();
    // Fills an axle's slot only if its collider object is the very one this joint holds. Each
    // joint is offered to all the slots and leaves those of other wheels untouched.
    const auto take = [&](const Ref<SceneObject>& collider, Ref<WheelJoint2D>& jointSlot,
                          Ref<GroundDetector>& detectorSlot, float& radius) {
        if (!wheel || collider.Get() != &wheel->Owner()) {
            return;
        }
        jointSlot = joint;
        detectorSlot = collider->Find<GroundDetector>();
        // A detector already on the wheel is reused, so the object does not end up with two.
        if (!detectorSlot) {
            detectorSlot = collider->Add<GroundDetector>();
        }
        detectorSlot->SetWheel(true);
        if (const Ref<CircleCollider2D> circle = WheelCircle(wheel)) {
            // Both sides of an axle write the same radius, so where the two wheels differ the one
            // set up last counts.
            radius = circle->Radius();
        }
    };
    for (Axle& axle : m_axles) {
        take(axle.wheelColliderLeft, axle.wheelJointLeft, axle.groundDetectorLeft, axle.wheelRadius);
        take(axle.wheelColliderRight, axle.wheelJointRight, axle.groundDetectorRight, axle.wheelRadius);
        // Does not depend on the joint: every call stores these again for all axles, which is
        // harmless only while nothing has moved the visible wheels yet.
        axle.wheelLeftStartPos = axle.wheelLeft ? axle.wheelLeft->GetTransform().LocalPosition() : Vec3(0.0f);
        axle.wheelRightStartPos = axle.wheelRight ? axle.wheelRight->GetTransform().LocalPosition() : Vec3(0.0f);
    }
    if (const Ref<CircleCollider2D> circle = WheelCircle(wheel)) {
        // A material of the wheel's own, so that tuning one truck's grip changes no other's.
        circle->SetEnabled(false);
        // The grip is a product: a scale of 0.5 and a wheel friction of 1.2 give 0.6. The
        // bounciness is carried over from the collider.
        circle->SetMaterial(
            std::make_shared<PhysicsMaterial2D>(m_frictionScale * m_wheelFriction, circle->Bounciness()));
        circle->SetEnabled(true);
    }
    const bool rigid = IsRigidWheel(wheel);
    // The angle is set only here. The stiffness and damping setters read the joint's suspension
    // back and change one field of it.
    joint->SetSuspension({rigid ? k_rigidAtCreation : m_suspensionStiffness,
                          rigid ? k_rigidAtCreation : m_suspensionDamping, k_suspensionAngle});
    if (wheel) {
        SetWheelBodyMass(*wheel, m_wheelMass);
        // Retagging a rigid wheel would make IsRigidWheel false from then on, and the next
        // stiffness or damping change would give it a soft spring.
        if (!rigid) {
            wheel->Owner().SetTag(std::string(k_truckColliderTag));
        }
        wheel->SetInterpolation(Interpolation2D::Interpolate);
    }
}

void TruckController::RememberPieces() {
    const Transform& near = m_nearPhysicsShell->GetTransform();
    if (m_debrisGroup) {
        for (const Ref<SceneObject>& piece : m_debrisGroup->Children()) {
            m_debrisTransforms.push_back(piece);
            // Kept in the near shell's space, so the piece can be placed relative to the truck
            // wherever it is later. Entry i of the positions belongs to entry i of the pieces.
            m_debrisPositions.push_back(near.PointToLocal(piece->GetTransform().Position()));
            piece->SetActive(false);
        }
    }
    if (m_presentsGroup) {
        for (const Ref<SceneObject>& piece : m_presentsGroup->Children()) {
            m_presentTransforms.push_back(piece);
            m_presentPositions.push_back(near.PointToLocal(piece->GetTransform().Position()));
            // The rotation relative to the shell: multiplying the shell's rotation by it gives
            // back the piece's. With the shell at 90 degrees and the piece at 120 about the same
            // axis, 30 is stored. Unlike the debris, the presents stay visible.
            m_presentRotations.push_back(glm::inverse(near.Rotation()) * piece->GetTransform().Rotation());
        }
    }
    for (Axle& axle : m_axles) {
        for (const Ref<SceneObject>& debris : {axle.wheelDebrisLeft, axle.wheelDebrisRight}) {
            if (debris) {
                debris->SetActive(false);
            }
        }
    }
    CollectVisuals();
}

void TruckController::CollectVisuals() {
    // Inactive objects are searched too, since a flame, undercarriage or track may be switched off
    // when the truck is created.
    m_exhaustFlameControllers = Owner().FindAllInChildren<ExhaustFlameController>(Inactive::Include);
    const std::vector<Ref<UnderCarriageController>> underCarriages =
        Owner().FindAllInChildren<UnderCarriageController>(Inactive::Include);
    m_underCarriage = underCarriages.empty() ? Ref<UnderCarriageController>() : underCarriages.front();
    for (const Ref<TankTrackController>& track : Owner().FindAllInChildren<TankTrackController>(Inactive::Include)) {
        if (const Ref<SkinnedMeshRenderer> renderer = track->Owner().Find<SkinnedMeshRenderer>()) {
            // Appended without clearing, unlike the flames above, so a second call would list each
            // track twice.
            m_tankTracks.push_back(renderer);
        }
    }
}

void TruckController::OnFirstFrame() {
    if (!TruckRace::Game()) {
        return;
    }
    // Registration needs both a running game and a camera; without either the truck simply goes
    // unregistered.
    if (const Ref<TouchLook> camera = TruckRace::Camera()) {
        camera->RegisterTruck(*this, IsPlayer());
    }
}

void TruckController::OnDestroy() {
    UnloadWheelEffect();
    UnloadDeathEffect();
}

bool TruckController::IsPlayer() const {
    const ITruckRace* race = TruckRace::Game();
    if (!race) {
        return false;
    }
    const TruckController* player = race->PlayerTruckController();
    return !player || player == this;
}

float TruckController::PlayerPosition() const {
    return m_rigidbodyNear ? m_rigidbodyNear->Position().x : 0.0f;
}

float TruckController::PlayerHeight() const {
    return m_rigidbodyNear ? m_rigidbodyNear->Position().y : 0.0f;
}

float TruckController::NormalizedEngineLoad() const {
    // The full torque includes the environment's scale: a motor at 120 with 200 and a scale of 1.5
    // gives 120 / 300 = 0.4. The ratio is not clamped, and a full torque of zero yields 0.
    const float full = m_maxTorque * m_torqueScale;
    return full != 0.0f ? m_motor.maxTorque / full : 0.0f;
}

// Tuning.

void TruckController::SetWheelFriction(float friction) {
    m_wheelFriction = friction;
    for (const Ref<WheelJoint2D>& joint : m_wheelJoints) {
        const Ref<RigidBody2D> wheel = joint ? joint->ConnectedBody() : Ref<RigidBody2D>();
        const Ref<CircleCollider2D> circle = WheelCircle(wheel);
        // Changes the material that SetUpWheelJoint made for this wheel alone. The environment's
        // scale is the one in force at the time of the call, so a later change of scale needs the
        // product set again.
        if (circle && circle->Material()) {
            circle->SetEnabled(false);
            circle->Material()->SetFriction(m_frictionScale * m_wheelFriction);
            circle->SetEnabled(true);
        }
    }
}

void TruckController::SetCentreOfMassOffset(Vec2 offset) {
    m_centreOfMassOffset = offset;
    // Both shells take the same offset, as they do in TakeShells.
    for (const Ref<RigidBody2D>& body : {m_rigidbodyNear, m_rigidbodyFar}) {
        if (body) {
            body->SetCentreOfMass(offset);
        }
    }
}

void TruckController::SetSuspensionStiffness(float stiffness) {
    m_suspensionStiffness = stiffness;
    for (const Ref<WheelJoint2D>& joint : m_wheelJoints) {
        // Read, changed and written back whole, so that the damping and the angle survive.
        Suspension2D suspension = joint->Suspension();
        // A rigid wheel gets its fixed frequency whatever is asked for, while
        // SuspensionStiffness() still returns the requested value.
        suspension.frequency = IsRigidWheel(joint->ConnectedBody()) ? k_rigidFrequency : stiffness;
        joint->SetSuspension(suspension);
    }
}

void TruckController::SetSuspensionDamping(float damping) {
    m_suspensionDamping = damping;
    for (const Ref<WheelJoint2D>& joint : m_wheelJoints) {
        Suspension2D suspension = joint->Suspension();
        // The counterpart of the stiffness setter: only the damping changes, and rigid wheels keep
        // their own.
        suspension.dampingRatio = IsRigidWheel(joint->ConnectedBody()) ? k_rigidDamping : damping;
        joint->SetSuspension(suspension);
    }
}

void TruckController::SetWheelMass(float mass) {
    m_wheelMass = mass;
    for (const Ref<WheelJoint2D>& joint : m_wheelJoints) {
        // Rigid wheels are not exempt here: every wheel body takes the new mass.
        if (const Ref<RigidBody2D> wheel = joint->ConnectedBody()) {
            SetWheelBodyMass(*wheel, mass);
        }
    }
}

std::string TruckController::TuningKey(const std::string& truckType, std::string_view suffix) const {
    return truckType + std::string(suffix);
}

void TruckController::SetBaseUpgradesFromPrefs(const std::string& truckType) {
    // The present base value is handed over as the default. Only the base is written; the working
    // fields follow at ResetUpgrades.
    const auto read = [&](float& value, std::string_view suffix) {
        value = WexelPlayerPrefs::GetFloat(TuningKey(truckType, suffix), value, true);
    };
    read(m_centreOfMassOffsetBase.x, ".ComX");
    read(m_centreOfMassOffsetBase.y, ".ComY");
    read(m_forwardSpeedBase, ".TopSpeed");
    read(m_maxTorqueBase, ".MaxTorque");
    read(m_wheelFrictionBase, ".Friction");
    read(m_throttleTimeBase, ".ThrottleTime");
    read(m_suspensionStiffnessBase, ".SuspensionStiffness");
    read(m_suspensionDampingBase, ".SuspensionDamping");
    read(m_midAirTorqueBase, ".MidAirTorque");
    read(m_midAirMaxRotateBase, ".MaxRotateSpeed");
    read(m_wheelMassBase, ".WheelMass");
}

void TruckController::SetBaseUpgradesFromABTestData(const std::string& truckType) {
    // The suffixes must stay the same as in SetBaseUpgradesFromPrefs, because the values are saved
    // under these keys and read back there.
    SetValueFromFuse(m_centreOfMassOffsetBase.x, TuningKey(truckType, ".ComX"));
    SetValueFromFuse(m_centreOfMassOffsetBase.y, TuningKey(truckType, ".ComY"));
    SetValueFromFuse(m_forwardSpeedBase, TuningKey(truckType, ".TopSpeed"));
    SetValueFromFuse(m_maxTorqueBase, TuningKey(truckType, ".MaxTorque"));
    SetValueFromFuse(m_wheelFrictionBase, TuningKey(truckType, ".Friction"));
    SetValueFromFuse(m_throttleTimeBase, TuningKey(truckType, ".ThrottleTime"));
    SetValueFromFuse(m_suspensionStiffnessBase, TuningKey(truckType, ".SuspensionStiffness"));
    SetValueFromFuse(m_suspensionDampingBase, TuningKey(truckType, ".SuspensionDamping"));
    SetValueFromFuse(m_midAirTorqueBase, TuningKey(truckType, ".MidAirTorque"));
    SetValueFromFuse(m_midAirMaxRotateBase, TuningKey(truckType, ".MaxRotateSpeed"));
    SetValueFromFuse(m_wheelMassBase, TuningKey(truckType, ".WheelMass"));
}

void TruckController::SetValueFromFuse(float& value, const std::string& key) const {
    // The present value is the fallback, and the result is saved either way, so the base value and
    // the saved entry agree afterwards. Entries listed in k_fixedCentresOfMass are overwritten
    // again when the next truck with wheel joints is created.
    value = TruckServices::RemoteFloat(key, value);
    WexelPlayerPrefs::SetFloat(key, value, true);
}

// The wheel mass comes back with the other nine, so that reloading a truck does not pile its upgrades up again.
void TruckController::ResetUpgrades() {
    // Only the fields go back; shells, joints and wheel materials keep their present values until
    // the matching setters run. A torque upgraded from 200 to 260 returns to 200, so the next
    // upgrade starts from the base.
    m_centreOfMassOffset = m_centreOfMassOffsetBase;
    m_forwardSpeed = m_forwardSpeedBase;
    m_maxTorque = m_maxTorqueBase;
    m_wheelFriction = m_wheelFrictionBase;
    m_throttleTime = m_throttleTimeBase;
    m_suspensionStiffness = m_suspensionStiffnessBase;
    m_suspensionDamping = m_suspensionDampingBase;
    m_midAirTorque = m_midAirTorqueBase;
    m_midAirMaxRotate = m_midAirMaxRotateBase;
    m_wheelMass = m_wheelMassBase;
}

} // namespace Axle
