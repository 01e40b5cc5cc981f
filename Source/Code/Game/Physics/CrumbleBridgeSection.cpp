/*
 * Takes a bridge plank through four stages: whole, primed, fallen and switched off. A truck
 * contact primes it through Touch, and from then on OnUpdate alone moves it forward, at most one
 * stage per update. m_time counts down to the fall and m_crumbledTime from the fall to the
 * switch-off. The final stage deactivates the object, and the next enable returns it to whole
 * through ResetCrumbleBridge.
 */
#include "Code/Game/Physics/CrumbleBridgeSection.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/RigidBody2D.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Random.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Resources.h"
#include "Engine/Scene/Time.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

AXLE_REGISTER(CrumbleBridgeSection, Component);

namespace {

constexpr std::string_view k_truckTag = "TruckCollider";

void Show(const Ref<SceneObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

} // namespace

void CrumbleBridgeSection::OnCreate() {
    m_rigidbody = Owner().Find<RigidBody2D>();
    m_collider = Owner().Find<Collider2D>();
    if (!m_rigidbody) {
        WexelCore::LogWarning("Disabling CrumbleBridgeSection because no Rigidbody2D was found");
        SetEnabled(false);
        return;
    }
    // Held in place until Fall; a dynamic body would drop under gravity straight away.
    m_rigidbody->SetKinematic(true);
    if (m_collider) {
        m_collider->SetEnabled(true);
    }
    Show(m_masterMesh, true);
    Show(m_brokenMesh, false);
    m_audioSource = Owner().FindInChildren<AudioSource>(Inactive::Include);
    // The lowest quality level forces low quality, while a plank already set to it stays so at
    // higher levels. Either way no dust is loaded, and SetDust then does nothing.
    if (Application::QualityLevel() <= 0) {
        m_lowQuality = true;
        if (m_audioSource) {
            m_audioSource->SetEnabled(false);
        }
    } else if (!m_lowQuality && !m_crumbleParticles.empty()) {
        if (const Ref<SceneObject> dust = Resources::LoadTemplate(m_crumbleParticles)) {
            const Transform& here = GetTransform();
            const Ref<SceneObject> instance =
                dust->Instantiate(here.Position(), here.Rotation(), Ref<SceneObject>(&Owner()));
            m_crumbleParticlesInstance = instance->FindInChildren<ParticleSystem>(Inactive::Include);
            instance->SetActive(false);
        }
    }
    m_startY = GetTransform().Position().y;
}

void CrumbleBridgeSection::OnEnable() {
    // Without a body OnCreate has given up, and the reset below uses the body unchecked.
    if (m_rigidbody) {
        ResetCrumbleBridge();
    }
}

// Leaves the position alone, so the plank has to be in place before it is enabled. m_crumbledTime
// needs no reset, since it counts only once Fall has set it together with m_crumbled.
void CrumbleBridgeSection::ResetCrumbleBridge() {
    m_rigidbody->SetKinematic(true);
    m_rigidbody->SetVelocity(Vec2(0.0f));
    m_rigidbody->SetAngularVelocity(0.0f);
    if (m_collider) {
        m_collider->SetEnabled(true);
    }
    m_primed = false;
    m_crumbled = false;
    m_disabled = false;
    m_time = -1.0f;
    Show(m_masterMesh, true);
    Show(m_brokenMesh, false);
    if (m_crumbleParticlesInstance && !m_lowQuality) {
        m_crumbleParticlesInstance->Stop(true);
        m_crumbleParticlesInstance->Clear();
        m_crumbleParticlesInstance->Owner().SetActive(false);
    }
    // Taken afresh because the drop is measured from wherever the plank now stands.
    m_startY = GetTransform().Position().y;
}

void CrumbleBridgeSection::UpdateTruckType(const std::string& truckType) {
    m_truckType = truckType;
    // A truck type without an entry gets 1, and the last of several matching entries wins. A
    // countdown already running is not changed, as Touch reads the scale only when it primes.
    m_crumbleDelayScale = 1.0f;
    for (const TruckModifier& modifier : m_truckModifiers) {
        if (modifier.m_truckName == truckType) {
            m_crumbleDelayScale = modifier.m_crumbleDelayScale;
        }
    }
}

void CrumbleBridgeSection::Touch(const Contact2D& contact) {
    // Contacts arrive for as long as the truck rests here; without the primed test each would
    // restart the countdown.
    if (m_crumbled || m_primed || !contact.otherCollider || contact.otherCollider->Owner().Tag() != k_truckTag) {
        return;
    }
    m_primed = true;
    // A delay of 2 s at a scale of 0.5 gives 1 s. Zero or less makes the next update go straight
    // to Fall, past the branch that swaps the meshes and starts the dust.
    m_time = std::max(m_crumbleDelay * m_crumbleDelayScale, 0.0f);
}

void CrumbleBridgeSection::SetDust(bool on) {
    if (!m_crumbleParticlesInstance || m_lowQuality) {
        return;
    }
    if (on) {
        // OnUpdate asks for dust on every frame of the countdown, so a system already playing is
        // left to run.
        if (!m_crumbleParticlesInstance->IsPlaying()) {
            m_crumbleParticlesInstance->Owner().SetActive(true);
            m_crumbleParticlesInstance->Play(true);
        }
    } else {
        m_crumbleParticlesInstance->Stop(true);
        m_crumbleParticlesInstance->Owner().SetActive(false);
    }
}

void CrumbleBridgeSection::Shake() {
    if (!m_brokenMesh) {
        return;
    }
    float degrees = 0.0f;
    if (m_primed) {
        // Adding x puts planks at different places at different points of the curve, so they do
        // not shake in step. A curve value of 0.5 at an amplitude of 8 turns the mesh by 4
        // degrees.
        const float phase = (m_brokenMesh->GetTransform().Position().x + Time::Now()) * m_jiggleFrequency;
        degrees = m_jiggleCurve.Evaluate(phase) * m_jiggleAmplitude;
    }
    // Once the plank is no longer primed the angle is 0, which also straightens the mesh after the
    // shake.
    m_brokenMesh->GetTransform().SetLocalRotation(AngleAxis(degrees, {0.0f, 0.0f, 1.0f}));
}

void CrumbleBridgeSection::Fall() {
    m_primed = false;
    m_crumbled = true;
    if (!m_lowQuality && m_audioSource && m_crumbleAudio) {
        Random& random = Random::Shared();
        // The range only lowers the pitch: a random 0.5 with a range of 0.2 gives 0.9. The volume
        // below works alike.
        m_audioSource->SetPitch(1.0f - random.Unit() * m_crumblePitchRange);
        m_audioSource->PlayOneShot(m_crumbleAudio, 1.0f - random.Unit() * m_crumbleVolumeRange);
    }
    m_rigidbody->SetKinematic(false);
    m_crumbledTime = m_crumbledTimer;
}

void CrumbleBridgeSection::SwitchOff() {
    m_crumbledTime = -1.0f;
    m_rigidbody->SetKinematic(true);
    if (m_collider) {
        m_collider->SetEnabled(false);
    }
    Show(m_masterMesh, false);
    Show(m_brokenMesh, false);
    SetDust(false);
    m_disabled = true;
    // Comes last, after meshes, collider and dust are off, because it ends this object's updates.
    Owner().SetActive(false);
}

void CrumbleBridgeSection::OnUpdate() {
    Shake();
    if (m_time > 0.0f && m_primed) {
        SetDust(true);
        Show(m_masterMesh, false);
        Show(m_brokenMesh, true);
        m_time -= Time::Delta();
    } else if (m_time <= 0.0f && m_primed && !m_crumbled) {
        Fall();
    } else if (m_crumbledTime > 0.0f && m_crumbled) {
        // With a start height of 5 and a threshold of 20, passing below -15 ends the wait early,
        // and the next update switches the plank off.
        if (GetTransform().Position().y < m_startY - m_disableThreshold) {
            m_crumbledTime = -1.0f;
        } else {
            m_crumbledTime -= Time::Delta();
        }
    } else if (m_crumbledTime <= 0.0f && m_crumbled && !m_disabled) {
        SwitchOff();
    }
}

} // namespace Axle
