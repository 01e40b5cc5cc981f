#pragma once

#include "Engine/Scene/Component.h"

#include <optional>
#include <vector>

namespace Axle {

/// Tags one of a wheel hub's meshes: the plain one, its motion-blurred twin, and the low-detail pair.
class WheelHubBlurMesh : public Component {
public:
    enum class BlurType { Standard = 0, Blurred = 1, StandardLow = 2, BlurredLow = 3 };

    AXLE_FIELDS(m_type)

    BlurType Type() const { return m_type; }

private:
    BlurType m_type = BlurType::Standard;
};

/// A wheel hub whose children are its meshes: shows the blurred one while the wheel spins fast, the plain one
/// otherwise, and hides both when the camera sees the hub from behind its wheel.
class WheelHubController : public Component {
public:
    AXLE_FIELDS(m_viewDirectionDisableThreshold, m_blurOn, m_lowResHubs, m_blurStep)

    /// With both hubs known, shows the blurred one (on) or the plain one (off) and hides the other.
    void SetBlurState(bool on);
    void SetBlurOn(bool on) { m_blurOn = on; }
    bool BlurOn() const { return m_blurOn; }
    const Ref<SceneObject>& MainHub() const { return m_hubMain; }
    const Ref<SceneObject>& BlurredHub() const { return m_hubBlur; }

protected:
    void OnEnable() override;
    void OnAfterFrame() override;

private:
    void HideAll();
    void FollowSpin();

    /// Dot product of the view direction and the hub's outward axis at and above which the hub is hidden.
    float m_viewDirectionDisableThreshold = 0.0f;
    bool m_blurOn = false;
    bool m_lowResHubs = false;
    /// Degrees a frame from which the hub turns blurred; it turns plain again below three quarters of that. At 0 the
    /// blur stays as set.
    float m_blurStep = 0.0f;

    std::vector<Ref<SceneObject>> m_allChildren;
    Ref<SceneObject> m_hubMain;
    Ref<SceneObject> m_hubBlur;
    std::optional<Quat> m_lastRotation;
};

} // namespace Axle
