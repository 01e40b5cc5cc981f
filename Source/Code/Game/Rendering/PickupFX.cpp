/*
 * Shows a short pickup effect and gives it back to the pool when its time is up. Items are reused,
 * so enabling one resets its clock, colours and drift instead of relying on a fresh object. The
 * amount and icon come separately through SetCoinData.
 */
#include "Code/Game/Rendering/PickupFX.h"

#include "Code/Game/Game.h"
#include "Code/Game/PoolManager.h"
#include "Code/Game/UI/ScreenManager.h"
#include "Code/Game/Utilities/TouchLook.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Scene/Register.h"
#include "Engine/Scene/Resources.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Animator.h"

namespace Axle {

AXLE_REGISTER(PickupFX, PoolItem);

namespace {

constexpr std::string_view k_iconPrefix = "Currency";
constexpr float k_driftPerSpeed = 0.1f;

} // namespace

void PickupFX::OnEnable() {
    m_startTime = Time::Now();
    if (m_text) {
        m_text->SetColour(k_white);
    }
    if (m_icon) {
        m_icon->SetColour(k_white);
    }
    if (Type() == PoolType::CoinFX && m_background) {
        if (const Ref<ScreenManager> screens = Game::Service(&Game::ScreenManager)) {
            m_background->SetColour(screens->MenuColour1());
        }
    }
    const Ref<Camera> camera = Camera::Main();
    if (m_animator && camera) {
        const Ref<TouchLook> look = camera->Owner().Find<TouchLook>();
        const float speed = look ? look->SpringVelocity().x : 0.0f;
        // The drift follows the camera's sideways spring speed: 4 gives 0.4, 10 or more gives 1,
        // and movement the other way gives 0.
        m_animator->SetFloat("Blend", std::clamp(speed * k_driftPerSpeed, 0.0f, 1.0f));
    }
}

void PickupFX::OnUpdate() {
    PoolItem::OnUpdate();
    if ((Time::Now() - m_startTime) / m_duration <= 1.0f) {
        return;
    }
    // With no pool manager the item stays active and tries again on the next update.
    if (const Ref<PoolManager> pools = Game::Service(&Game::PoolManager)) {
        pools->ReturnItem(Ref<PoolItem>(this));
    }
}

void PickupFX::SetCoinData(const std::string& truckType, int amount) {
    if (m_text) {
        m_text->SetText("+" + std::to_string(amount));
    }
    // The icon is loaded only when the truck type changes, so a reused item for the same truck
    // skips the load while its amount is still updated.
    if (truckType != m_truckType) {
        if (m_icon) {
            m_icon->SetSprite(Resources::Load<Sprite>(std::string(k_iconPrefix) + truckType));
        }
        m_truckType = truckType;
    }
}

} // namespace Axle
