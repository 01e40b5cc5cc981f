#pragma once

#include "Engine/Base/Curve.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Axle {

class AudioClip;
class AudioSource;
class Collider2D;
class ParticleSystem;
class RigidBody2D;

/// One plank of a crumbling bridge: it holds until a truck touches it, shakes and sheds dust for its delay, then
/// drops and is switched off once it has fallen far enough or for long enough. Enabling it again makes it whole.
/// Its delays are counted in frame time.
class CrumbleBridgeSection : public Component, public IContactListener2D {
public:
    /// A scale of the delay for one truck type.
    struct TruckModifier {
        AXLE_FIELDS(m_truckName, m_crumbleDelayScale)

        std::string m_truckName;
        float m_crumbleDelayScale = 1.0f;
    };

    AXLE_FIELDS(m_masterMesh, m_brokenMesh, m_crumbleParticles, m_crumbleDelay, m_jiggleFrequency, m_jiggleAmplitude,
                m_jiggleCurve, m_crumbleAudio, m_crumblePitchRange, m_crumbleVolumeRange, m_truckModifiers,
                m_crumbledTimer, m_disableThreshold, m_lowQuality)

    /// Whole, held, idle; runs on every enable.
    void ResetCrumbleBridge();
    /// Takes the delay scale of the truck type that drives in this plank's lane.
    void UpdateTruckType(const std::string& truckType);

    /// Seconds from the first touch to the fall.
    float CrumbleDelay() const { return m_crumbleDelay; }
    void SetCrumbleDelay(float delay) { m_crumbleDelay = delay; }
    float CrumbleDelayScale() const { return m_crumbleDelayScale; }
    bool IsPrimed() const { return m_primed; }
    bool HasCrumbled() const { return m_crumbled; }
    bool IsDisabled() const { return m_disabled; }
    const Ref<RigidBody2D>& Body() const { return m_rigidbody; }
    const Ref<Collider2D>& Collider() const { return m_collider; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnCollisionEnter2D(const Contact2D& contact) override { Touch(contact); }
    void OnCollisionStay2D(const Contact2D& contact) override { Touch(contact); }

private:
    void OnUpdate() override;
    void Touch(const Contact2D& contact);
    void Shake();
    void Fall();
    void SwitchOff();
    void SetDust(bool on);

    Ref<SceneObject> m_masterMesh;
    Ref<SceneObject> m_brokenMesh;
    std::string m_crumbleParticles;
    float m_crumbleDelay = 2.0f;
    float m_jiggleFrequency = 20.0f;
    /// Degrees per unit of the curve.
    float m_jiggleAmplitude = 8.0f;
    Curve m_jiggleCurve{{{0.0f, 0.0f}, {1.0f, 0.0f}}};
    std::shared_ptr<AudioClip> m_crumbleAudio;
    float m_crumblePitchRange = 0.0f;
    float m_crumbleVolumeRange = 0.0f;
    std::vector<TruckModifier> m_truckModifiers;

    Ref<RigidBody2D> m_rigidbody;
    Ref<Collider2D> m_collider;
    Ref<AudioSource> m_audioSource;
    float m_time = -1.0f;
    float m_crumbledTime = -1.0f;
    /// Seconds a fallen plank stays before it is switched off.
    float m_crumbledTimer = 3.0f;
    float m_startY = -1000.0f;
    /// Metres of fall below the start that switch it off at once.
    float m_disableThreshold = 20.0f;
    bool m_primed = false;
    bool m_crumbled = false;
    bool m_disabled = false;
    std::string m_truckType;
    float m_crumbleDelayScale = 1.0f;
    bool m_lowQuality = false;
    Ref<ParticleSystem> m_crumbleParticlesInstance;
};

} // namespace Axle
