/*
 * Creates the flame, spark and burst objects once under its own object, then decides after each
 * frame which of them is visible. Noise sampled over time is compared with the emit ratio to light
 * the flame or put it out, unless sparks or continuous mode override it. The first-emit flag links
 * the frames: going dark sets it, and the next lighting plays the burst and clears it. The lean is
 * applied last, whatever is showing.
 */
#include "Code/Game/Physics/ExhaustFlameController.h"

#include "Engine/Base/Noise.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/Random.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Time.h"
#include "Plugins/WexelCore/WexelCore.h"

namespace Axle {

AXLE_REGISTER(ExhaustFlameController, Component);

namespace {

constexpr float k_frequencyJitter = 0.1f;

Range Scaled(Range range, float factor) {
    return {range.min * factor, range.max * factor};
}

} // namespace

Ref<SceneObject> ExhaustFlameController::Place(const Ref<SceneObject>& flameTemplate) {
    if (!flameTemplate) {
        return {};
    }
    const Transform& own = GetTransform();
    return flameTemplate->Instantiate(own.Position(), own.Rotation(), Ref<SceneObject>(&Owner()));
}

void ExhaustFlameController::OnCreate() {
    // The grandparent gives the facing direction that Lean compares with the camera; without one,
    // Lean keeps the initial rotation.
    if (const Ref<SceneObject> parent = Owner().Parent()) {
        m_tViewDirectionTest = parent->Parent();
    }
    m_vInitialRotation = GetTransform().LocalEuler();
    const std::array<const Ref<SceneObject>*, 6> flames{&m_oExhaustSmall,       &m_oExhaustMedium,
                                                        &m_oExhaustLarge,       &m_oExhaustSmallBoost,
                                                        &m_oExhaustMediumBoost, &m_oExhaustLargeBoost};
    // A missing template leaves its slot empty, which the methods that show and hide flames skip.
    for (std::size_t i = 0; i < flames.size(); ++i) {
        m_instances[i] = Place(*flames[i]);
    }
    m_instances[Sparks] = Place(m_oExhaustSparks ? m_oExhaustSparks : m_oExhaustSmallBoost);
    bool anyBurst = false;
    for (const auto& [burstTemplate, slot] : {std::pair{&m_oExhaustBurstEffect, &m_pExhaustBurstEffect},
                                              std::pair{&m_oExhaustBurstEffectBoost, &m_pExhaustBurstEffectBoost}}) {
        const Ref<SceneObject> burst = Place(*burstTemplate);
        if (!burst) {
            continue;
        }
        anyBurst = true;
        burst->GetTransform().SetLocalPosition(m_vExhaustBurstLocalPosition);
        *slot = burst->Find<ParticleSystem>();
        if (*slot) {
            // The unscaled ranges are kept because PlayBurstEffect overwrites the particle
            // system's own; scaling those again at each burst would compound the growth.
            m_fExhaustBurstFlameSpeed = (*slot)->StartSpeed();
            m_fExhaustBurstFlameSize = (*slot)->StartSize();
        }
    }
    const bool anyFlame = std::any_of(m_instances.begin(), m_instances.end(), [](const auto& i) { return bool(i); });
    if (!anyFlame && !anyBurst) {
        WexelCore::Log("No exhaust flame objects created for " + Owner().Name() +
                       ". Disabling Exhaust Flame Controller.");
        SetEnabled(false);
        return;
    }
    // The offset keeps exhausts with the same authored frequency from flickering in step: 1.0
    // becomes something between 0.9 and 1.1.
    if (m_randomiseFrequency) {
        m_fFrequency += Random::Shared().Range(-k_frequencyJitter, k_frequencyJitter);
    }
}

void ExhaustFlameController::OnAfterFrame() {
    const float t = Time::Now() * m_fFrequency;
    const float noise = PerlinNoise(t, t);
    if (m_useSparks) {
        // With all three bands asked for, both the normal and the boost flames are hidden; only
        // the sparks are left alone.
        DisableEffects(true, true, true, true, false);
        EnableEffect(m_instances[Sparks], {1.0f, 1.0f, (m_fSize - 2.0f) * 0.1f + 1.0f});
        // Sparks have no burst to wait for: without this an idle flame switched to sparks would never show them.
        m_bFirstEmit = false;
    } else if (m_continuous || noise < m_fEmitRatio) {
        Emit();
    } else {
        DisableEffects(true, true, true, m_useBoost, true);
        m_bFirstEmit = true;
    }
    Lean();
}

void ExhaustFlameController::Emit() {
    const int boost = m_useBoost ? 3 : 0;
    if (m_fSize >= 0.0f && m_fSize < 1.0f) {
        DisableEffects(false, true, true, m_useBoost, true);
        EnableEffect(m_instances[Small + boost], {1.0f, 1.0f, m_fSize * 0.8f + 1.0f});
    } else if (m_fSize >= 1.0f && m_fSize < 2.2f) {
        DisableEffects(true, false, true, m_useBoost, true);
        EnableEffect(m_instances[Medium + boost], {1.0f, 1.0f, (m_fSize - 1.1f) * 0.5f + 1.0f});
    } else if (m_fSize >= 2.2f && m_fSize <= 3.0f) {
        DisableEffects(true, true, false, m_useBoost, true);
        EnableEffect(m_instances[Large + boost], {1.0f, 1.0f, (m_fSize - 2.0f) * 0.1f + 1.0f});
    }
    // This has to follow EnableEffect, which holds the flame back while the flag is set. Cleared
    // any earlier, the flame would appear in the same frame as its burst.
    if (m_bFirstEmit) {
        PlayBurstEffect(m_useBoost ? m_pExhaustBurstEffectBoost : m_pExhaustBurstEffect);
        m_bFirstEmit = false;
    }
}

void ExhaustFlameController::DisableEffects(bool small, bool medium, bool large, bool usingBoost, bool sparks) {
    const auto hide = [this](Slot slot) {
        if (m_instances[slot]) {
            m_instances[slot]->SetActive(false);
        }
    };
    // A band that is asked for loses both of its flames, while one that is not loses just the kind
    // not in use. For (false, true, true, true, true) that leaves SmallBoost as the one slot not
    // hidden.
    const std::array<bool, 3> asked{small, medium, large};
    for (int band = 0; band < 3; ++band) {
        if (asked[static_cast<std::size_t>(band)] || usingBoost) {
            hide(static_cast<Slot>(Small + band));
        }
        if (asked[static_cast<std::size_t>(band)] || !usingBoost) {
            hide(static_cast<Slot>(SmallBoost + band));
        }
    }
    if (sparks) {
        hide(Sparks);
    }
}

void ExhaustFlameController::EnableEffect(const Ref<SceneObject>& instance, Vec3 localScale) {
    if (!instance) {
        return;
    }
    instance->GetTransform().SetLocalScale(localScale);
    if (!m_bFirstEmit) {
        instance->SetActive(true);
    }
}

void ExhaustFlameController::PlayBurstEffect(const Ref<ParticleSystem>& burst) {
    if (!burst) {
        return;
    }
    // The burst grows with the flame: size 0 keeps the authored ranges and size 3 multiplies them
    // by 1.6.
    const float growth = m_fSize * 0.2f + 1.0f;
    burst->SetStartSize(Scaled(m_fExhaustBurstFlameSize, growth));
    burst->SetStartSpeed(Scaled(m_fExhaustBurstFlameSpeed, growth));
    burst->Play(true);
}

void ExhaustFlameController::Lean() {
    Transform& own = GetTransform();
    const Ref<Camera> camera = Camera::Main();
    if (!m_bFudgeTowardsCamera || !m_tViewDirectionTest || !camera) {
        own.SetLocalEuler(m_vInitialRotation);
        return;
    }
    // The dot product runs from 1, looking the same way, to -1, looking opposite ways, so at a
    // fudge angle of 15 an alignment of 0.5 adds 7.5 degrees. Adding to the initial rotation
    // instead of the current one keeps the lean from building up over the frames.
    const float alignment = glm::dot(camera->GetTransform().Forward(), m_tViewDirectionTest->GetTransform().Forward());
    Vec3 euler = m_vInitialRotation;
    (m_bFudgeAroundZ ? euler.z : euler.y) += alignment * m_fFudgeAngle;
    own.SetLocalEuler(euler);
}

} // namespace Axle
