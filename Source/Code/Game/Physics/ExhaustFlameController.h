#pragma once

#include "Engine/Render/ParticleSystem.h"
#include "Engine/Scene/Component.h"

#include <array>

namespace Axle {

/// The flame of one exhaust, shown while the gas is held (the truck switches the whole object on and off). It
/// flickers by noise, picks a small, medium or large flame by its authored size and stretches it, bursts when it
/// lights, and leans toward the camera if asked.
class ExhaustFlameController : public Component {
public:
    AXLE_FIELDS(m_oExhaustSmall, m_oExhaustMedium, m_oExhaustLarge, m_oExhaustSmallBoost, m_oExhaustMediumBoost,
                m_oExhaustLargeBoost, m_oExhaustBurstEffect, m_oExhaustBurstEffectBoost, m_oExhaustSparks, m_useBoost,
                m_useSparks, m_continuous, m_randomiseFrequency, m_fEmitRatio, m_fFrequency, m_fSize,
                m_bFudgeTowardsCamera, m_fFudgeAngle, m_bFudgeAroundZ, m_vExhaustBurstLocalPosition)

    /// The flames that show, in the order small, medium, large, then the same while boosting, then the sparks.
    enum Slot { Small, Medium, Large, SmallBoost, MediumBoost, LargeBoost, Sparks, k_slots };

    /// Hides the flames of the bands asked for, and of the other kind (boost or not) than the one in use.
    void DisableEffects(bool small, bool medium, bool large, bool usingBoost, bool sparks);
    /// Shows the flame stretched along z, but only from the frame after the burst.
    void EnableEffect(const Ref<SceneObject>& instance, Vec3 localScale);
    void PlayBurstEffect(const Ref<ParticleSystem>& burst);

    const Ref<SceneObject>& Instance(Slot slot) const { return m_instances[slot]; }
    bool IsFirstEmit() const { return m_bFirstEmit; }
    float Frequency() const { return m_fFrequency; }
    void SetSize(float size) { m_fSize = size; }
    void SetContinuous(bool continuous) { m_continuous = continuous; }
    void SetUseSparks(bool sparks) { m_useSparks = sparks; }

protected:
    void OnCreate() override;
    void OnAfterFrame() override;

private:
    void Emit();
    void Lean();
    Ref<SceneObject> Place(const Ref<SceneObject>& flameTemplate);

    Ref<SceneObject> m_oExhaustSmall;
    Ref<SceneObject> m_oExhaustMedium;
    Ref<SceneObject> m_oExhaustLarge;
    Ref<SceneObject> m_oExhaustSmallBoost;
    Ref<SceneObject> m_oExhaustMediumBoost;
    Ref<SceneObject> m_oExhaustLargeBoost;
    Ref<SceneObject> m_oExhaustBurstEffect;
    Ref<SceneObject> m_oExhaustBurstEffectBoost;
    Ref<SceneObject> m_oExhaustSparks;
    bool m_useBoost = false;
    bool m_useSparks = false;
    bool m_continuous = false;
    bool m_randomiseFrequency = false;
    /// Emits while the noise is below this.
    float m_fEmitRatio = 0.5f;
    float m_fFrequency = 1.0f;
    /// 0 to 3: below 1 the small flame, up to 2.2 the medium one, up to 3 the large one.
    float m_fSize = 0.0f;
    bool m_bFudgeTowardsCamera = false;
    /// Degrees of lean when the truck faces the camera square on.
    float m_fFudgeAngle = 15.0f;
    bool m_bFudgeAroundZ = false;
    Vec3 m_vExhaustBurstLocalPosition{0.0f, 0.0f, 0.5f};

    Ref<SceneObject> m_tViewDirectionTest;
    Vec3 m_vInitialRotation{0.0f};
    std::array<Ref<SceneObject>, k_slots> m_instances;
    Ref<ParticleSystem> m_pExhaustBurstEffect;
    Ref<ParticleSystem> m_pExhaustBurstEffectBoost;
    Range m_fExhaustBurstFlameSpeed;
    Range m_fExhaustBurstFlameSize;
    bool m_bFirstEmit = true;
};

} // namespace Axle
