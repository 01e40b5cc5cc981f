#pragma once

#include "Code/Game/PoolItem.h"

#include <string>

namespace Axle {

namespace UI {
class Animator;
}
class SpriteRenderer;
class TextMesh;

/// The floating "+N" over a collected coin or fuel can: taken from the effect pool by the race HUD, it drifts with
/// the camera's speed and goes back to its pool after its duration.
class PickupFX : public PoolItem {
public:
    AXLE_FIELDS(m_background, m_icon, m_text, m_animator, m_duration, m_truckType)

    /// Prepares a coin label: the amount, and the icon of that truck's currency.
    void SetCoinData(const std::string& truckType, int amount);
    const std::string& TruckType() const { return m_truckType; }
    float Duration() const { return m_duration; }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    Ref<SpriteRenderer> m_background;
    Ref<SpriteRenderer> m_icon;
    Ref<TextMesh> m_text;
    Ref<UI::Animator> m_animator;
    float m_startTime = 0.0f;
    /// Seconds the label stays.
    float m_duration = 0.75f;
    std::string m_truckType = "Micro";
};

} // namespace Axle
