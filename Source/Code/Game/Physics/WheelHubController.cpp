#include "Code/Game/Physics/WheelHubController.h"

#include "Engine/Render/Camera.h"
#include "Engine/Scene/Register.h"

namespace Axle {

AXLE_REGISTER(WheelHubBlurMesh, Component);
AXLE_REGISTER(WheelHubController, Component);

namespace {

constexpr float k_closest = 0.00001f;
/// A blurred hub turns plain again only well below the step that blurred it, so that a wheel near that speed does
/// not swap its mesh every frame.
constexpr float k_unblurFraction = 0.75f;

/// Degrees between two rotations.
float DegreesBetween(const Quat& a, const Quat& b) {
    const float cosine = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return 2.0f * std::acos(cosine) * k_radiansToDegrees;
}

WheelHubBlurMesh::BlurType TypeOf(const SceneObject& child, bool& tagged) {
    const Ref<WheelHubBlurMesh> tag = child.Find<WheelHubBlurMesh>();
    tagged = static_cast<bool>(tag);
    return tag ? tag->Type() : WheelHubBlurMesh::BlurType::Standard;
}

} // namespace

void WheelHubController::OnEnable() {
    using Type = WheelHubBlurMesh::BlurType;
    m_allChildren = Owner().Children();
    m_hubMain = {};
    m_hubBlur = {};
    bool tagged = false;
    if (m_lowResHubs) {
        for (const Ref<SceneObject>& child : m_allChildren) {
            const Type type = TypeOf(*child, tagged);
            if (tagged && type == Type::StandardLow) {
                m_hubMain = child;
            } else if (tagged && type == Type::BlurredLow) {
                m_hubBlur = child;
            }
        }
    }
    for (const Ref<SceneObject>& child : m_allChildren) {
        const Type type = TypeOf(*child, tagged);
        if (!m_hubMain && tagged && type == Type::Standard) {
            m_hubMain = child;
        }
        if (!m_hubBlur && tagged && type == Type::Blurred) {
            m_hubBlur = child;
        }
        child->SetActive(false);
    }
    m_lastRotation.reset();
    SetBlurState(m_blurOn);
}

void WheelHubController::SetBlurState(bool on) {
    if (!m_hubMain || !m_hubBlur) {
        return;
    }
    m_hubBlur->SetActive(on);
    m_hubMain->SetActive(!on);
}

void WheelHubController::HideAll() {
    for (const Ref<SceneObject>& child : m_allChildren) {
        if (child) {
            child->SetActive(false);
        }
    }
}

// Spinning fast, the hub's bolts turn so far a frame that the eye sees them jump about or stand still: from there on
// the smeared hub stands in for them.
void WheelHubController::FollowSpin() {
    const Quat rotation = GetTransform().Rotation();
    if (m_blurStep > 0.0f && m_lastRotation) {
        const float step = DegreesBetween(rotation, *m_lastRotation);
        if (step >= m_blurStep) {
            m_blurOn = true;
        } else if (step < m_blurStep * k_unblurFraction) {
            m_blurOn = false;
        }
    }
    m_lastRotation = rotation;
}

void WheelHubController::OnAfterFrame() {
    FollowSpin();
    const Ref<Camera> camera = Camera::Main();
    if (!camera) {
        return;
    }
    const Transform& own = GetTransform();
    const Vec3 offset = own.Position() - camera->GetTransform().Position();
    const Vec3 direction = glm::length(offset) < k_closest ? Vec3(0.0f) : glm::normalize(offset);
    if (glm::dot(direction, camera->GetTransform().Forward()) <= 0.0f) {
        return;
    }
    SetBlurState(m_blurOn);
    if (glm::dot(direction, own.Right() * own.Scale().x) >= m_viewDirectionDisableThreshold) {
        HideAll();
    }
}

} // namespace Axle
