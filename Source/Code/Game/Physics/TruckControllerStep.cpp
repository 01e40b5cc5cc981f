/*
 * Runs the truck's fixed step, from contacts to forces. The ground detectors are read first into
 * shared flags for grounded wheels, grounded shells and the two death triggers, and axles pressed
 * from above are broken and reseated on the way. The antenna and these flags then decide whether
 * the truck dies, which may explode it and start the death routine. After that come wheel slip,
 * fuel, the motor command and the wheel joints, with air control when no wheel touches the ground.
 * Later stages use what earlier ones left in the members, so the order of the calls must be kept.
 */
#include "Code/Game/Audio/TruckAudio.h"
#include "Code/Game/Physics/AntennaSection.h"
#include "Code/Game/Physics/ExplosionController.h"
#include "Code/Game/Physics/GroundDetector.h"
#include "Code/Game/Physics/TruckController.h"
#include "Code/Game/Physics/TruckRace.h"
#include "Code/Game/Physics/UnderCarriageController.h"
#include "Code/Game/Utilities/TouchLook.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Random.h"
#include "Engine/Scene/Time.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

namespace {

/// The axle breaks only while its wheel hangs this far below its anchor, in metres per metre of wheel radius.
constexpr float k_breakStretchFactor = -0.1f;
constexpr float k_smallestBreakRadius = 0.55f;
// A broken axle has to be stretched further than this before its wheels are reseated again.
constexpr float k_brokenBreakStretch = -0.15f;
/// The contact must lie within about 53 degrees of the truck's up direction: the wheel is pressed from above.
constexpr float k_breakContactDot = 0.6f;
constexpr float k_brokenWheelMassFactor = 0.5f;
// Multiplied by the mass of the piece, so it works as a change of speed: the left wheel leaves at
// 3 and the right at 2, whatever they weigh.
constexpr float k_leftDebrisImpulse = 3.0f;
constexpr float k_rightDebrisImpulse = 2.0f;
// The ray starts 2 above the anchor and is 3 long, so it finds ground down to 1 below the anchor,
// and also ground that the wheel has sunk under.
constexpr float k_reseatRayStart = 2.0f;
constexpr float k_reseatRayLength = 3.0f;
constexpr float k_reseatMissLift = 0.5f;
constexpr float k_resetKeyLift = 0.5f;
constexpr float k_debrisSpin = 720.0f;
constexpr float k_blastSeconds = 0.1f;
constexpr float k_slipAimReach = 5.0f;
constexpr float k_slipSizeRange = 10.0f;
constexpr float k_slipSpeedFactor = 0.5f;
// Just enough to drag on the turning of a broken wheel without locking it.
constexpr float k_brokenAxleTorque = 0.05f;
constexpr float k_airControlFactor = 0.5f;
constexpr float k_airControlWhileTouching = 0.75f;

} // namespace

// The flags are cleared first because the sensing functions only add to them. Without this, one
// touch would count in all later steps.
void TruckController::OnFixedStep() {
    m_wheelsGrounded = false;
    m_shellsGrounded = false;
    m_ravineDeathTrigger = false;
    m_explosionDeathTrigger = false;
    // The impact is the square of a speed, not the speed itself.
    if (const float impact = SenseShells(); impact > 0.0f && m_truckAudio) {
        m_truckAudio->Impact(impact);
    }
    SenseAndBreakAxles();
    bool antennaBroken = CheckAntenna();
    // The keys are read on the left of the ||, so they still work in a step in which the antenna
    // is already broken.
    antennaBroken = ReadTestKeys() || antennaBroken;

    // Not tied to m_dead: a truck that died earlier and then drops into a ravine also lets go of
    // the camera.
    if (m_ravineDeathTrigger && IsPlayer() && m_touchLook && m_touchLook->TrackTarget()) {
        m_touchLook->SetTrackTarget(false);
    }
    // Die runs once in a run, since m_dead stays set until ResetPosition clears it.
    if (!m_dead && (m_ravineDeathTrigger || antennaBroken || m_explosionDeathTrigger)) {
        Die(antennaBroken);
    }
    UpdateWheelSlip();
    BurnFuel();
    // Comes after BurnFuel, which clears the input of a dead or empty truck, and after sensing,
    // which tells the brake whether a wheel is on the ground.
    DriveWheels(CommandMotor());
    if (!m_wheelsGrounded) {
        ControlInAir();
    }
}

// Returns the largest squared contact speed among the shell detectors: a relative velocity of (3,
// 4) gives 25. Zero means no impact, so no sound is played.
float TruckController::SenseShells() {
    float largest = 0.0f;
    for (const Ref<GroundDetector>& detector : m_groundDetectorsShell) {
        const Vec2 velocity = detector->RelativeVelocity();
        largest = std::max(largest, glm::dot(velocity, velocity));
        m_shellsGrounded |= detector->IsGrounded();
        m_ravineDeathTrigger |= detector->IsTouchingRavineDeathTrigger();
        m_explosionDeathTrigger |= detector->IsTouchingExplosionDeathTrigger();
    }
    return largest;
}

void TruckController::SenseAndBreakAxles() {
    for (Axle& axle : m_axles) {
        for (const Ref<GroundDetector>& detector : {axle.groundDetectorLeft, axle.groundDetectorRight}) {
            if (detector) {
                m_wheelsGrounded |= detector->IsGrounded();
                m_ravineDeathTrigger |= detector->IsTouchingRavineDeathTrigger();
                m_explosionDeathTrigger |= detector->IsTouchingExplosionDeathTrigger();
            }
        }
        // Both limits are negative, as a wheel below its anchor has a negative translation. A
        // whole wheel of radius 0.8 passes at anything under -0.08, a broken one under -0.15.
        const float threshold = axle.broken ? k_brokenBreakStretch
                                            : k_breakStretchFactor * std::max(axle.wheelRadius, k_smallestBreakRadius);
        const auto pressed = [&](const Ref<WheelJoint2D>& joint, const Ref<GroundDetector>& detector) {
            return joint && detector && joint->JointTranslation() < threshold && detector->IsGrounded();
        };
        Vec2 contact{0.0f};
        Vec2 wheel{0.0f};
        // One pressed wheel is enough for the whole axle. The right one is looked at only when the
        // left is not pressed.
        if (pressed(axle.wheelJointLeft, axle.groundDetectorLeft)) {
            contact = Vec2(axle.groundDetectorLeft->Contact());
            wheel = axle.groundDetectorLeft->Rbody()->Position();
        } else if (pressed(axle.wheelJointRight, axle.groundDetectorRight)) {
            contact = Vec2(axle.groundDetectorRight->Contact());
            wheel = axle.groundDetectorRight->Rbody()->Position();
        } else {
            continue;
        }
        // Points from the wheel's centre to what it touches. On ordinary ground this is opposite
        // to the truck's up, a dot near -1, and the axle is left alone. Only a surface over the
        // wheel gets past the test.
        const Vec2 direction = Normalised(contact - wheel);
        if (glm::dot(direction, m_rigidbodyNear->Up()) <= k_breakContactDot) {
            continue;
        }
        // A tank's axles never break, but their wheels are still reseated.
        if (!axle.broken && !m_tank) {
            BreakAxle(axle);
        }
        ReseatWheels(axle);
        axle.broken = !m_tank;
    }
}

// Shrinks the colliders to the bare axle, hides the visible wheels and throws debris in their
// place. ResetWheelPositions and ResetPosition undo it.
void TruckController::BreakAxle(Axle& axle) {
    for (const Ref<SceneObject>& wheel : {axle.wheelColliderRight, axle.wheelColliderLeft}) {
        if (!wheel) {
            continue;
        }
        if (const Ref<CircleCollider2D> circle = wheel->Find<CircleCollider2D>()) {
            circle->SetRadius(k_axleRadius);
        }
        if (const Ref<RigidBody2D> body = wheel->Find<RigidBody2D>()) {
            // The small circle could pass through thin ground between two steps, which continuous
            // detection prevents.
            body->SetCollisionDetection(CollisionDetection2D::Continuous);
            body->SetMass(body->Mass() * k_brokenWheelMassFactor);
        }
    }
    for (const Ref<SceneObject>& shown : {axle.wheelRight, axle.wheelLeft}) {
        if (shown) {
            shown->SetActive(false);
        }
    }
    const Vec2 down = -m_rigidbodyNear->Up();
    const auto throwOff = [&](const Ref<SceneObject>& debris, const Ref<SceneObject>& shown, float impulse) {
        if (!debris || !shown) {
            return;
        }
        // Placed before it is activated, so the piece does not appear for a moment where it last
        // lay. The visible wheel is hidden by now, but its transform still gives the place.
        debris->GetTransform().SetPosition(shown->GetTransform().Position());
        debris->SetActive(true);
        if (const Ref<RigidBody2D> body = debris->Find<RigidBody2D>()) {
            body->AddForce(down * body->Mass() * impulse, ForceMode2D::Impulse);
        }
    };
    throwOff(axle.wheelDebrisLeft, axle.wheelLeft, k_leftDebrisImpulse);
    throwOff(axle.wheelDebrisRight, axle.wheelRight, k_rightDebrisImpulse);
}

// A wheel pressed from above is put back under the truck, on the ground below its anchor, so it cannot end up
// on the wrong side of the track's surface.
void TruckController::ReseatWheels(const Axle& axle) {
    // The right joint's anchor serves for both wheels, so an axle without that joint is not
    // reseated.
    if (!axle.wheelJointRight) {
        return;
    }
    const Vec2 near = m_rigidbodyNear->Position();
    const Vec2 right = m_rigidbodyNear->Right();
    const Vec2 up = m_rigidbodyNear->Up();
    const Vec2 anchor = axle.wheelJointRight->Anchor();
    // For an upright truck at (10, 5) with an anchor of (1, -0.5), the ray starts at (11, 6.5) and
    // ends at (11, 3.5).
    const Vec2 start = near + right * anchor.x + up * anchor.y + up * k_reseatRayStart;
    const std::optional<RaycastHit2D> hit =
        Physics2D::Raycast(start, -up, k_reseatRayLength, LayerMask::Of({"Default"}));
    // On a hit the centre lies one axle radius off the surface, along its normal. On a miss the
    // anchor's height is ignored and the wheel goes half a metre above the truck's own position,
    // here (11, 5.5).
    const Vec2 target = hit ? hit->point + hit->normal * k_axleRadius : near + right * anchor.x + up * k_reseatMissLift;
    for (const Ref<SceneObject>& wheel : {axle.wheelColliderRight, axle.wheelColliderLeft}) {
        const Ref<RigidBody2D> body = wheel ? wheel->Find<RigidBody2D>() : Ref<RigidBody2D>();
        if (!body) {
            continue;
        }
        body->SetKinematic(true);
        body->SetPosition(target);
        body->SetVelocity(Vec2(0.0f));
        body->SetAngularVelocity(0.0f);
        body->SetKinematic(false);
    }
}

// Must run after the sensing, as a forced break is held back in a ravine.
bool TruckController::CheckAntenna() {
    bool broken = false;
    for (const Ref<AntennaSection>& section : m_antennaSections) {
        if (m_forceMascotBreak == 0 && !m_ravineDeathTrigger) {
            section->SetForceBreak(true);
            broken = true;
        } else {
            broken |= section->IsBroken();
        }
    }
    // Counts down to the break at 0 and then rests at -1, which means that none is due. A break
    // held back by a ravine is dropped too, not put off.
    m_forceMascotBreak = std::max(m_forceMascotBreak - 1, -1);
    return broken;
}

// F puts the truck back on its wheels, Space fills the tank, B snaps the mascot. On a desktop these are keys a
// player has (Space also presses a focused button), so only a development build listens to them.
bool TruckController::ReadTestKeys() {
    if (!WexelCore::IsDevelopmentBuild()) {
        return false;
    }
    if (k_input.IsHeld(Key::F) && m_rigidbodyNear) {
        const Vec2 at = m_rigidbodyNear->Position();
        // Passing false frees the shells again after the move. The key is read as held, so the
        // truck rises and resets in each step until it is let go.
        ResetPosition({at.x, at.y + k_resetKeyLift}, false);
    }
    if (k_input.IsHeld(Key::Space)) {
        RefillFuel();
    }
    // Only reports a broken antenna. The sections themselves snap in the next step, through the
    // count that Die sets to 0.
    return k_input.IsHeld(Key::B);
}

void TruckController::Die(bool antennaBroken) {
    m_dead = true;
    if (antennaBroken) {
        SetAntennaInvincibility(false);
        // The next CheckAntenna then breaks every section, not just the one that gave way.
        m_forceMascotBreak = 0;
    }
    // A fall into a ravine leaves the truck whole, even if another cause came in the same step.
    if (m_deathEffect && !m_ravineDeathTrigger) {
        Explode();
    }
    // A ghost, a replay or a truck past the finish still dies and may explode, but does not end
    // the race.
    if (IsPlayer() && !m_isReplay && !m_hasFinished) {
        // Several causes can fall in one step: the mascot comes before the explosion, and the
        // explosion before the fall.
        m_causeOfDeath = antennaBroken             ? Player::CauseOfDeath::Mascot
                         : m_explosionDeathTrigger ? Player::CauseOfDeath::Exploded
                                                   : Player::CauseOfDeath::Fell;
        // A routine still waiting from an earlier death would find m_dead set again and finish the
        // race a second time.
        m_deathSequence.Stop();
        m_deathSequence = StartRoutine(DeathCoroutine());
    }
}

// Needs m_deathEffect, which Die has checked. What it switches off here is switched on again by
// ResetPosition.
void TruckController::Explode() {
    if (!m_antennaSections.empty()) {
        // The last antenna section marks the centre of the blast. Without sections the effect
        // stays where it was.
        m_deathEffect->GetTransform().SetPosition(m_antennaSections.back()->GetTransform().Position());
    }
    // The parts drawn between the wheels go with them: nothing is left to span.
    if (m_underCarriage && m_underCarriage->Renderer()) {
        m_underCarriage->Renderer()->SetEnabled(false);
    }
    for (const Axle& axle : m_axles) {
        for (const Ref<SceneObject>& wheel : {axle.wheelColliderLeft, axle.wheelColliderRight}) {
            if (!wheel) {
                continue;
            }
            // With the collider off the wheel would fall through the ground, so its body is made
            // kinematic as well.
            if (const Ref<Collider2D> collider = wheel->Find<Collider2D>()) {
                collider->SetEnabled(false);
            }
            if (const Ref<RigidBody2D> body = wheel->Find<RigidBody2D>()) {
                body->SetKinematic(true);
            }
        }
        // The visible axle goes with its wheels, so no spring is left hanging from the wreck.
        for (const Ref<SceneObject>& shown : {axle.wheelLeft, axle.wheelRight, axle.axleTransform}) {
            if (shown) {
                shown->SetActive(false);
            }
        }
        for (const Ref<WheelJoint2D>& joint : {axle.wheelJointLeft, axle.wheelJointRight}) {
            if (joint) {
                joint->SetEnabled(false);
            }
        }
    }
    for (const Ref<SkinnedMeshRenderer>& track : m_tankTracks) {
        if (track) {
            track->SetEnabled(false);
        }
    }
    const Transform& near = m_nearPhysicsShell->GetTransform();
    for (std::size_t i = 0; i < m_debrisTransforms.size(); ++i) {
        const Ref<SceneObject>& piece = m_debrisTransforms[i];
        if (!piece || piece->IsActiveSelf()) {
            continue;
        }
        // The offsets are in the near shell's space and share the index of m_debrisTransforms.
        piece->GetTransform().SetPosition(near.PointToWorld(m_debrisPositions[i]));
        piece->SetActive(true);
        if (const Ref<RigidBody2D> body = piece->Find<RigidBody2D>()) {
            // The pieces carry on at the truck's speed. Set after activation, like the random spin
            // of up to 720 either way.
            body->SetVelocity(m_rigidbodyNear->Velocity());
            body->SetAngularVelocity(Random::Shared().Range(-k_debrisSpin, k_debrisSpin));
        }
    }
    for (const Ref<ParticleSystem>& particles : m_deathEffect->FindAllInChildren<ParticleSystem>()) {
        particles->Play(false);
    }
    if (m_truckAudio) {
        m_truckAudio->Explode();
    }
    if (const Ref<ExplosionController> blast = m_deathEffect->Find<ExplosionController>()) {
        const std::string side = IsPlayer() ? "Player" : "Opponent";
        const std::string only = side + " Only";
        const std::string nearLayer = side + " Near";
        const std::string farLayer = side + " Far";
        // The mask names only this side's layers, so the blast of one truck does not push the
        // other side's.
        blast->TriggerExplosionForce(LayerMask::Of({only, nearLayer, farLayer}), k_blastSeconds);
    }
}

void TruckController::UpdateWheelSlip() {
    float sum = 0.0f;
    float slowestSpin = std::numeric_limits<float>::infinity();
    bool keptSpin = false;
    for (const Axle& axle : m_axles) {
        for (const Ref<GroundDetector>& detector : {axle.groundDetectorLeft, axle.groundDetectorRight}) {
            if (!detector) {
                continue;
            }
            // For a tank, the slowest wheel sets the pace. While some wheel is grounded only
            // grounded ones count; in the air all do.
            if (m_tank && (!m_wheelsGrounded || detector->IsGrounded()) && detector->Rbody()) {
                const float spin = detector->Rbody()->AngularVelocity();
                // Compared by size but kept with its sign: of 300 and -200, -200 is kept.
                if (std::abs(spin) < std::abs(slowestSpin)) {
                    slowestSpin = spin;
                    keptSpin = true;
                }
            }
            const Ref<SceneObject>& instance = detector->WheelSlipInstance();
            if (!instance) {
                continue;
            }
            instance->GetTransform().SetPosition(detector->Contact());
            const Vec3 slip = detector->Slip();
            const float speed = glm::length(slip);
            sum += speed;
            const bool slipping = detector->IsGrounded() && speed > m_wheelSlipThreshold && !m_dead && !axle.broken;
            if (slipping) {
                // Adding five ground normals to the slip lifts the spray off the surface instead
                // of sending it flat along the ground.
                instance->GetTransform().LookAt(detector->Contact() + slip + detector->GroundNormal() * k_slipAimReach);
            }
            // With a threshold of 2, a slip of 7 gives 0.5, half-way between the smallest and
            // largest size. From 12 on the size stays at the largest.
            const float t = Clamp01((speed - m_wheelSlipThreshold) / k_slipSizeRange);
            const float size = slipping ? Lerp(m_wheelSlipMinSize, m_wheelSlipMaxSize, t) : m_wheelSlipMaxSize;
            for (const Ref<ParticleSystem>& particles : detector->WheelSlipParticles()) {
                if (particles) {
                    particles->SetStartSpeed({speed * k_slipSpeedFactor, speed * k_slipSpeedFactor});
                    particles->SetStartSize({size, size});
                    particles->SetEmitting(slipping);
                }
            }
        }
    }
    // Divides by two wheels to an axle, even if one has no effect and added nothing: slips of 4,
    // 2, 0 and 2 on two axles average 2.
    m_averageWheelSlip = m_axles.empty() ? 0.0f : sum / (2.0f * static_cast<float>(m_axles.size()));
    // Only a kept spin is shared out: with none kept it would be infinite.
    if (m_tank && keptSpin) {
        for (const Axle& axle : m_axles) {
            for (const Ref<SceneObject>& wheel : {axle.wheelColliderRight, axle.wheelColliderLeft}) {
                if (const Ref<RigidBody2D> body = wheel ? wheel->Find<RigidBody2D>() : Ref<RigidBody2D>()) {
                    body->SetAngularVelocity(slowestSpin);
                }
            }
        }
    }
}

void TruckController::BurnFuel() {
    if (!m_dead && m_currentFuel > 0.0f) {
        const ITruckRace* race = TruckRace::Game();
        if (IsPlayer() && race && !race->UnlimitedFuel() && race->HasRaceStarted() && !race->WatchingVIPReplay()) {
            // The last step may take the fuel slightly below zero, so emptiness is tested with <=
            // 0.
            m_currentFuel -= Time::Delta();
        }
    }
    if (m_dead || m_currentFuel <= 0.0f) {
        // Repeated in each step, because UpdateInput sets both flags afresh from keys and touches.
        m_leftInput = false;
        m_rightInput = false;
    }
}

// Turns the input into one motor command for the whole truck and returns whether the motors should
// run. Right wins when both sides are held.
bool TruckController::CommandMotor() {
    const Vec2 velocity = m_rigidbodyNear->Velocity();
    const Vec2 right = m_rigidbodyNear->Right();
    // The absolute value keeps the sign of the travel when the truck is upside down. Standing on
    // its nose it counts as not travelling.
    m_xTravel = velocity.x * std::abs(right.x);
    m_reverseSpeed = m_forwardSpeed * m_reverseSpeedScalar;
    const float target = m_maxTorque * m_torqueScale;
    // Torque builds up over m_throttleTime: with a target of 100, a time of 0.5 s and steps of
    // 0.02 s it gains 4 a step. The floor on the time avoids a division by zero.
    const float ramped = m_motor.maxTorque < target
                             ? m_motor.maxTorque + target * Time::Delta() / std::max(m_throttleTime, 1e-4f)
                             : target;
    bool motorOn = false;
    bool flames = false;
    if (m_rightInput) {
        // Negative speed drives forward, positive backward.
        m_motor = {-m_forwardSpeed, ramped};
        m_reversing = false;
        flames = true;
        motorOn = true;
    } else if (m_leftInput && m_xTravel > m_reverseThreshold) {
        m_reversing = false;
        motorOn = m_wheelsGrounded;
        // Braking: a motor held at zero speed with the full torque at once, with no build-up. In
        // the air the wheels are left to turn freely.
        m_motor = {0.0f, motorOn ? target : 0.0f};
    } else if (m_leftInput) {
        // The first reversing step has no torque, so the build-up starts from zero and not from
        // the brake's full torque. That is why m_reversing is read before it is set.
        m_motor = {m_reverseSpeed, m_reversing ? ramped : 0.0f};
        m_reversing = true;
        motorOn = true;
    } else {
        m_motor = {0.0f, 0.0f};
        m_reversing = false;
    }
    SetFlames(flames);
    if (m_leftInput) {
        m_usedBrake = true;
    }
    return motorOn;
}

void TruckController::DriveWheels(bool motorOn) {
    for (const Axle& axle : m_axles) {
        for (const Ref<WheelJoint2D>& joint : {axle.wheelJointLeft, axle.wheelJointRight}) {
            if (!joint) {
                continue;
            }
            JointMotor2D motor = m_motor;
            bool on = motorOn;
            if (axle.broken) {
                motor = {0.0f, k_brokenAxleTorque};
                on = true;
            } else {
                const Ref<RigidBody2D> wheel = joint->ConnectedBody();
                const Ref<CircleCollider2D> circle = WheelCircle(wheel);
                // The command is meant for a wheel of diameter 1. At a radius of 0.4, a speed of
                // 800 becomes 1000 and a torque of 100 becomes 80. Without a circle the values
                // stay as they are.
                const float radius = circle ? circle->Radius() : 0.0f;
                const float diameter = radius > 0.0f ? 2.0f * radius : 1.0f;
                motor.speed = m_motor.speed / diameter;
                motor.maxTorque = m_motor.maxTorque * diameter;
                const float spin = wheel ? wheel->AngularVelocity() : 0.0f;
                // A wheel already turning faster than asked gets no torque, so the motor does not
                // slow it: at -1200 against -1000 it runs free. In braking this spares only wheels
                // that roll backward.
                if ((m_rightInput && spin < motor.speed) || (m_leftInput && spin > motor.speed)) {
                    motor.maxTorque = 0.0f;
                }
            }
            joint->SetMotor(motor);
            joint->SetUseMotor(on);
        }
    }
}

// Runs only while no wheel is grounded. A shell that touches something cuts the turning force to
// three quarters.
void TruckController::ControlInAir() {
    const float factor = m_shellsGrounded ? k_airControlWhileTouching : 1.0f;
    const ITruckRace* race = TruckRace::Game();
    const bool inverted = race && race->InvertedControls();
    const bool noseUp = inverted ? m_leftInput : m_rightInput;
    const bool noseDown = inverted ? m_rightInput : m_leftInput;
    const float spin = m_rigidbodyNear->AngularVelocity();
    const auto push = [&](float sign) {
        for (const Ref<RigidBody2D>& body : {m_rigidbodyNear, m_rigidbodyFar}) {
            if (body) {
                // Scaled by the mass, so both shells are pushed in proportion to their weight. A
                // torque of 10 on a mass of 2 gives 10, or 7.5 while a shell touches.
                body->AddTorque(sign * factor * m_midAirTorque * body->Mass() * k_airControlFactor);
            }
        }
    };
    // The limit holds only in the direction of the push, so a truck spinning too fast can still be
    // slowed by the opposite input.
    if (noseUp && spin < m_midAirMaxRotate) {
        push(1.0f);
    }
    if (noseDown && spin > -m_midAirMaxRotate) {
        push(-1.0f);
    }
}

} // namespace Axle
