#include "Code/Game/Physics/Rotations.h"
#include "Code/Game/Physics/TruckController.h"
#include "Code/Game/Physics/TruckRace.h"
#include "Engine/Input/Input.h"
#include "Engine/Scene/Application.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

namespace {

constexpr float k_mascotWaitBeforeFinish = 0.75f;
constexpr float k_mascotWaitBeforeResults = 0.25f;
constexpr float k_waitBeforeFinish = 0.2f;
constexpr float k_waitBeforeResults = 0.1f;

std::string_view CauseName(Player::CauseOfDeath cause) {
    switch (cause) {
    case Player::CauseOfDeath::None: return "None";
    case Player::CauseOfDeath::Mascot: return "Mascot";
    case Player::CauseOfDeath::NoFuel: return "NoFuel";
    case Player::CauseOfDeath::Fell: return "Fell";
    case Player::CauseOfDeath::Restart: return "Restart";
    case Player::CauseOfDeath::Exploded: return "Exploded";
    case Player::CauseOfDeath::VIPSelect: return "VIPSelect";
    }
    return "None";
}

} // namespace

void TruckController::OnAfterFrame() {
    if (m_environmentType != m_previousEnvironmentType) {
        LoadWheelEffect();
        SetFrictionScale();
        SetTorqueScale();
    }
    m_previousEnvironmentType = m_environmentType;
    PoseArtShell();
    PoseAxles();
    if (!m_dead && PlayerPosition() > m_courseDistance) {
        m_courseDistance = PlayerPosition();
    }
}

// The body is drawn half-way between the two shells, facing from the near one to the far one, so that it leans as
// the two sides of the truck part on rough ground. Only the height between them leans it: when one side runs ahead
// of the other, after a flip or a hard landing, a turn about the vertical would show the body's nose to the camera.
void TruckController::PoseArtShell() {
    if (!m_artShell || !m_nearPhysicsShell || !m_farPhysicsShell) {
        return;
    }
    const Transform& near = m_nearPhysicsShell->GetTransform();
    const Transform& far = m_farPhysicsShell->GetTransform();
    Transform& art = m_artShell->GetTransform();
    const Vec3 centre = (near.Position() + far.Position()) * 0.5f;
    art.SetPose(centre, near.Rotation());
    Vec3 across = far.Position() - near.Position();
    across.x = 0.0f;
    if (across.z <= 0.0f) {
        return;
    }
    art.SetRotation(LookRotation(across, art.Up()));
}

void TruckController::PoseAxles() {
    for (const Axle& axle : m_axles) {
        const Ref<SceneObject>& left = axle.wheelColliderLeft;
        const Ref<SceneObject>& right = axle.wheelColliderRight;
        if (axle.axleTransform) {
            Transform& shown = axle.axleTransform->GetTransform();
            if (left && right) {
                const Vec3 rightAt = right->GetTransform().Position();
                shown.SetPosition((left->GetTransform().Position() + rightAt) * 0.5f);
                shown.SetLocalRotation(k_noRotation);
                shown.SetLocalRotation(FromToRotation({0.0f, 0.0f, -1.0f}, shown.PointToLocal(rightAt)));
            }
            for (const auto& [wheel, body] : {std::pair{axle.wheelLeft, left}, {axle.wheelRight, right}}) {
                if (wheel && body) {
                    wheel->GetTransform().SetLocalEuler({0.0f, 0.0f, body->GetTransform().Euler().z});
                }
            }
            continue;
        }
        for (const auto& [wheel, body] : {std::pair{axle.wheelLeft, left}, {axle.wheelRight, right}}) {
            if (wheel && body) {
                wheel->GetTransform().SetPose(body->GetTransform().Position(), body->GetTransform().Rotation());
            }
        }
    }
}

Routine TruckController::DeathCoroutine() {
    WexelCore::LogWarning("YOU ARE DEAD - " + std::string(CauseName(m_causeOfDeath)));
    DisableFlame();
    m_motor = {0.0f, 0.0f};
    for (const Ref<WheelJoint2D>& joint : m_wheelJoints) {
        joint->SetMotor(m_motor);
        joint->SetUseMotor(false);
    }
    m_reversing = false;
    const bool mascot = m_causeOfDeath == Player::CauseOfDeath::Mascot;
    if (ITruckRace* race = TruckRace::Game()) {
        race->HideInGameHUD(true);
        race->DisablePlayerRecorder();
    }
    co_await Seconds(mascot ? k_mascotWaitBeforeFinish : k_waitBeforeFinish);
    // A restart or a quit from the pause menu while the wreck plays out revives the truck: that run is over
    // already, so it is neither finished nor shown, and the race screen gets its HUD back.
    if (m_dead) {
        if (ITruckRace* race = TruckRace::Game()) {
            race->FinishRace();
        }
        co_await Seconds(mascot ? k_mascotWaitBeforeResults : k_waitBeforeResults);
    }
    if (m_dead) {
        if (ITruckRace* race = TruckRace::Game()) {
            race->ShowEndOfRun(m_causeOfDeath);
        }
        co_await EndOfFrame();
    }
    if (ITruckRace* race = TruckRace::Game()) {
        race->HideInGameHUD(false);
    }
}

void TruckController::UpdateInput() {
    const std::span<const Touch> touches = k_input.Touches();
    const float half = static_cast<float>(Display::Width()) * 0.5f;
    m_rightInput = k_input.IsHeld(Key::Right) || (!touches.empty() && touches.front().position.x > half);
    m_leftInput = k_input.IsHeld(Key::Left) || (!touches.empty() && touches.front().position.x < half);
}

} // namespace Axle
