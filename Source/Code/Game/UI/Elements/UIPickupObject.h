#pragma once

#include "Code/Game/UI/UIElement.h"
#include "Engine/Base/Maths.h"

#include <string>
#include <vector>

namespace Axle {

class UIPickupItem;

/// Screen-space feedback of a collected coin or fuel can: fully shown for a moment, then faded out; its
/// animation's end hides it.
class UIPickupObject : public UIElement {
public:
    enum class PickupType { Coin = 0, Fuel = 1 };

    /// What a pickup reports as the truck takes it; made per pickup.
    struct PickupData {
        explicit PickupData(PickupType type) : m_type(type) {}
        Vec3 m_position{0.0f};
        Quat m_rotation{1.0f, 0.0f, 0.0f, 0.0f};
        PickupType m_type;
        /// The truck whose coins a coin paid into.
        std::string m_truckType;
        int m_amount = 0;
    };

    /// One look per kind of pickup; any of its graphics may be missing.
    struct PickupInfo {
        AXLE_FIELDS(m_type, m_image, m_animator, m_animation, m_truckIcon, m_amountText)
        PickupType m_type = PickupType::Coin;
        Ref<UI::Image> m_image;
        Ref<UI::Animator> m_animator;
        std::string m_animation;
        Ref<UI::Image> m_truckIcon;
        Ref<UI::Text> m_amountText;
    };

    AXLE_FIELDS(m_pickups)

    static constexpr float k_fadeDelay = 0.35f;
    static constexpr float k_fadeDuration = 0.5f;

    void SetPickupData(const PickupData& data);

protected:
    void StartCallback() override;
    void UpdateCallback() override;

private:
    std::vector<PickupInfo> m_pickups;
    std::optional<PickupData> m_pickupData;
    float m_startTime = 0.0f;
    std::vector<Ref<UI::Graphic>> m_tintTargets;
};

/// On the feedback's animated child: its animation's end event hides the feedback.
class UIPickupItem : public Component {
public:
    AXLE_FIELDS()
    AXLE_METHODS(OnAnimationComplete)

    void SetParent(Ref<UIPickupObject> parent) { m_parent = parent; }
    void OnAnimationComplete();

private:
    Ref<UIPickupObject> m_parent;
};

/// The gameplay-recording switch.
class UIRecordButton : public UIElement {
public:
    static constexpr std::string_view k_onAnimation = "On";
    static constexpr std::string_view k_offAnimation = "Off";
    AXLE_FIELDS()
    AXLE_METHODS(OnToggle, UpdateDisplay)

    void Enable(bool enable);
    void UpdateDisplay();
    /// Turning recording off discards what was recorded.
    void OnToggle();

protected:
    void AwakeCallback() override;
    void OnEnableCallback() override { UpdateDisplay(); }

private:
    Ref<UI::Button> m_button;
    Ref<UI::Animator> m_animator;
};

/// Shows the last recording.
class UIPreviewButton : public UIElement {
public:
    AXLE_FIELDS(m_iconImage)
    AXLE_METHODS(OnPreview)

    void Enable(bool enable);
    void OnPreview();

protected:
    void AwakeCallback() override;

private:
    Ref<UI::Image> m_iconImage;
    Ref<UI::Button> m_button;
};

} // namespace Axle
