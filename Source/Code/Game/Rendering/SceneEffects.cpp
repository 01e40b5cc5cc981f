/*
 * Small scene components that mostly act once, when their object is made: one picks a random
 * rotation, another removes its object according to the quality level. The particle colours only
 * count frames, marking themselves set on the first update and disabling themselves on the second.
 */
#include "Code/Game/Rendering/SceneEffects.h"

#include "Engine/Scene/Application.h"
#include "Engine/Scene/Random.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(BackgroundSettings, Component);
AXLE_REGISTER(RandomStartRotation, Component);
AXLE_REGISTER(DeactivateOnLowQuality, Component);
AXLE_REGISTER(EnvironmentParticleColour, Component);

namespace {

// Levels 0 and 1 count as low; 2 and above keep the object.
constexpr int k_fullQuality = 2;

float Between(Vec2 range) {
    // Both ends can come up: a turn of exactly the range's top is as likely as any other.
    return range.x + (range.y - range.x) *
                         (static_cast<float>(Random::Shared().Range(0, 1 << 20)) / static_cast<float>((1 << 20) - 1));
}

} // namespace

void RandomStartRotation::OnCreate() {
    // Starts from the authored angles, so an axis that is not chosen keeps its own.
    Vec3 euler = GetTransform().LocalEuler();
    if (m_randomiseX) {
        euler.x = Between(m_rangeX);
    }
    if (m_randomiseY) {
        euler.y = Between(m_rangeY);
    }
    if (m_randomiseZ) {
        euler.z = Between(m_rangeZ);
    }
    GetTransform().SetLocalEuler(euler);
}

void DeactivateOnLowQuality::OnCreate() {
    if (Application::QualityLevel() >= k_fullQuality) {
        return;
    }
    if (m_destroy) {
        Owner().Destroy();
    } else {
        Owner().SetActive(false);
    }
}

void EnvironmentParticleColour::OnUpdate() {
    if (m_set) {
        SetEnabled(false);
        return;
    }
    m_set = true;
}

} // namespace Axle
